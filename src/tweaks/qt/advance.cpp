#include "advance.h"

#include "lang/qt/FollowLanguage.h"
#include "lang/qt/QtModTrans.h"
#include "lang/qt/QtTexts.h"
#include "platform/System.h"
#include "tweaks/AdvancedActions.h"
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
#include <atomic>
#include <thread>

namespace {

constexpr Qt::WindowFlags kToolWindowFlags =
    Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

Q_LOGGING_CATEGORY(lcAdvance, "pelmar.tweaks", QtWarningMsg)

// The one advanced window, from its creation until it closes.
QPointer<advance> s_window;

// The kernel actions of an "&Appliquer" run here, off the interface thread; the program's
// end waits for them. One at a time, whichever window started it.
std::thread s_worker;
std::atomic<bool> s_working{false};

QString messageOf(const tweaks::ReclaimOutcome& outcome)
{
    QStringList lines;
    for (const std::string& line : outcome.lines)
        lines << QString::fromStdString(line);
    return lines.join(QLatin1Char('\n'));
}

// The message beside `parent` (or alone), not modal: the program goes on meanwhile.
void showMessage(QWidget* parent, const QString& message)
{
    auto* box = new QMessageBox(QMessageBox::Information, lang::qText(lang::Text::ReclaimTitle), message,
                                QMessageBox::Ok, parent);
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->show();
}

// The message of an ended run, on the interface thread: the swap armed if it says so, the
// lines logged, and shown over the window if it is still open.
void finishApply(const QPointer<advance>& window, const tweaks::ReclaimOutcome& outcome)
{
    if (outcome.armSwap)
        tweaks::armSwapAtQuit();
    for (const std::string& line : outcome.lines)
        qCDebug(lcAdvance).noquote() << "advanced actions:" << QString::fromStdString(line);
    if (window)
        window->showOutcome(messageOf(outcome));
    else
        showMessage(nullptr, messageOf(outcome));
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

advance::advance(QWidget* parent) : QWidget(parent, kToolWindowFlags), m_ui(std::make_unique<Ui::advance>())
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

    connect(m_ui->PelmarCmd1, &QAbstractButton::clicked, this, &advance::PelmarCmd1_Click);
    connect(m_ui->ReyCommand1, &QAbstractButton::clicked, this, &advance::ReyCommand1_Click);
    lang::followLanguageChanges(this);
}

advance::~advance() = default;

void advance::load(const QString& programFolder)
{
    ModTrans::translateAtLoad(this, programFolder);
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

// The ticked boxes' actions: the L2 line and the swap's arming at once, the kernel actions
// on a worker (the helper may ask for a password and take seconds), then one message.
void advance::PelmarCmd1_Click()
{
    tweaks::OptionTicks ticks{};
    for (int index = 0; index < kOptionCount; ++index)
        ticks[static_cast<std::size_t>(index)] = PelmarCB1(index)->isChecked();
    const tweaks::ReclaimPlan plan = tweaks::planReclaim(ticks);
    if (plan.now.empty()) {
        if (plan.l2Cache || plan.swapAtQuit)
            finishApply(this, tweaks::reclaimOutcome(plan, {}));
        return;
    }
    if (s_working.exchange(true))
        return;
    if (s_worker.joinable())
        s_worker.join();
    m_ui->PelmarCmd1->setEnabled(false);
    setCursor(Qt::BusyCursor);
    QPointer<advance> window = this;
    s_worker = std::thread([window, plan] {
        const platform::ReclaimRun run = platform::System::instance().reclaim(plan.now);
        const tweaks::ReclaimOutcome outcome = tweaks::reclaimOutcome(plan, run);
        if (!run.detail.empty())
            qCDebug(lcAdvance).noquote() << "advanced actions:" << QString::fromStdString(run.detail);
        QMetaObject::invokeMethod(qApp, [window, outcome] {
            s_working = false;
            finishApply(window, outcome);
        }, Qt::QueuedConnection);
    });
}

void advance::showOutcome(const QString& message)
{
    m_ui->PelmarCmd1->setEnabled(true);
    unsetCursor();
    showMessage(this, message);
    emit advancedActionsApplied(message);
}

// Unload first (the deletion waits for the event loop), then bring the main window back.
void advance::ReyCommand1_Click()
{
    close();
    emit mainWindowWanted();
}

void finishAdvancedActions()
{
    if (s_worker.joinable())
        s_worker.join();
    const std::string done = tweaks::runSwapAtQuit(platform::System::instance());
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
