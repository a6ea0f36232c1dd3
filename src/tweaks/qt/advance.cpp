#include "advance.h"

#include "lang/qt/FollowLanguage.h"
#include "lang/qt/QtModTrans.h"
#include "platform/System.h"
#include "tweaks/AdvancePresenter.h"
#include "runtime/ProgramFolder.h"
#include "runtime/qt/ControlAccess.h"
#include "widgets/Artwork.h"
#include "ui_advance.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QScreen>

#include <algorithm>
#include <array>

namespace {

constexpr Qt::WindowFlags kToolWindowFlags =
    Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

Q_LOGGING_CATEGORY(lcAdvance, "pelmar.tweaks", QtWarningMsg)

// The one advanced window, from its creation until it closes.
QPointer<advance> s_window;

// The message beside `parent` (or alone), not modal: the program goes on meanwhile.
void showMessageBox(QWidget* parent, const std::string& title, const std::string& text)
{
    auto* box = new QMessageBox(QMessageBox::Information, QString::fromStdString(title), QString::fromStdString(text),
                                QMessageBox::Ok, parent);
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->show();
}

// The worker's way back to the interface thread, for every window.
class QtAdvanceHost : public tweaks::AdvanceHost {
public:
    void post(std::function<void()> routine) override
    {
        QMetaObject::invokeMethod(qApp, std::move(routine), Qt::QueuedConnection);
    }
    void showMessageAlone(const std::string& title, const std::string& text) override
    {
        showMessageBox(nullptr, title, text);
    }
    void log(const std::string& line) override { qCDebug(lcAdvance).noquote() << QString::fromStdString(line); }
};

QtAdvanceHost& host()
{
    static QtAdvanceHost instance;
    return instance;
}

// Centred over the main window, kept inside the screen that holds it.
void placeOver(QWidget* window, const QWidget* mainWindow)
{
    if (!mainWindow)
        return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(mainWindow->frameGeometry().center());
    if (const QScreen* screen = mainWindow->screen()) {
        const QRect available = screen->availableGeometry();
        frame.moveRight(std::min(frame.right(), available.right()));
        frame.moveBottom(std::min(frame.bottom(), available.bottom()));
        frame.moveLeft(std::max(frame.left(), available.left()));
        frame.moveTop(std::max(frame.top(), available.top()));
    }
    window->move(frame.topLeft());
}

} // namespace

advance::advance(QWidget* parent)
    : QWidget(parent, kToolWindowFlags),
      m_ui(std::make_unique<Ui::advance>()),
      m_presenter(std::make_unique<tweaks::AdvancePresenter>(static_cast<tweaks::AdvanceView&>(*this), host(),
                                                                  platform::System::instance()))
{
    m_ui->setupUi(this);
    setFixedSize(size());
    setAttribute(Qt::WA_DeleteOnClose);
    // The main window may be in the tray meanwhile: closing this one never ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowIcon(artwork::applicationIcon());

    // A form cannot hold six widgets of one name: the boxes become the array PelmarCB1 here,
    // before any translation, so that their language keys are PelmarCB1(0) ... PelmarCB1(5).
    for (int index = 0; index < kOptionCount; ++index)
        runtime::joinControlArray(PelmarCB1(index), QStringLiteral("PelmarCB1"), index);

    connect(m_ui->PelmarCmd1, &QAbstractButton::clicked, this, [this] { m_presenter->PelmarCmd1_Click(); });
    connect(m_ui->ReyCommand1, &QAbstractButton::clicked, this, [this] { m_presenter->ReyCommand1_Click(); });
    lang::followLanguageChanges(this);
}

advance::~advance() = default;

void advance::load(const QString& programFolder)
{
    m_presenter->load(programFolder.toStdString());
}

QCheckBox* advance::PelmarCB1(int index) const
{
    const std::array<QCheckBox*, kOptionCount> boxes = {m_ui->PelmarCB1_0, m_ui->PelmarCB1_1, m_ui->PelmarCB1_2,
                                                        m_ui->PelmarCB1_3, m_ui->PelmarCB1_4, m_ui->PelmarCB1_5};
    return index >= 0 && index < kOptionCount ? boxes[static_cast<std::size_t>(index)] : nullptr;
}

void advance::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), QColor::fromRgb(artwork::palette::kNight));
}

// A closed window is no longer the open one, even before its deletion comes round.
void advance::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    if (s_window == this)
        s_window = nullptr;
}

void advance::translateAtLoad(const std::string& programFolder)
{
    ModTrans::translateAtLoad(this, QString::fromStdString(programFolder));
}

bool advance::isTicked(int index) const
{
    return PelmarCB1(index)->isChecked();
}

void advance::setApplyBusy(bool busy)
{
    m_ui->PelmarCmd1->setEnabled(!busy);
    if (busy)
        setCursor(Qt::BusyCursor);
    else
        unsetCursor();
}

void advance::showMessage(const std::string& title, const std::string& text)
{
    showMessageBox(this, title, text);
    emit advancedActionsApplied(QString::fromStdString(text));
}

// The deletion waits for the event loop.
void advance::closeWindow()
{
    close();
}

void advance::showMainWindow()
{
    emit mainWindowWanted();
}

void finishAdvancedActions()
{
    const std::string done = tweaks::finishAdvancedActions(platform::System::instance());
    qCDebug(lcAdvance).noquote() << QString::fromStdString(done);
}

advance* openAdvanceWindow(QWidget* mainWindow, std::function<void()> showMain, const QString& programFolder)
{
    if (s_window) {
        if (s_window->isVisible()) {
            s_window->raise();
            s_window->activateWindow();
        }
        return s_window;
    }

    // No parent: a tool window owned by the main window would go away with it when the main
    // window is minimised; its lifetime is tied to the main window's instead.
    QPointer<advance> window = new advance;
    s_window = window;
    if (mainWindow)
        QObject::connect(mainWindow, &QObject::destroyed, window, [w = window.data()] { delete w; });
    if (showMain)
        QObject::connect(window, &advance::mainWindowWanted, window, std::move(showMain));

    window->load(programFolder);
    if (!window)
        return nullptr;
    placeOver(window, mainWindow);
    window->show();
    return window;
}

advance* openAdvanceWindow(QWidget* mainWindow, std::function<void()> showMain)
{
    return openAdvanceWindow(mainWindow, std::move(showMain), QString::fromStdString(runtime::programFolder().path));
}
