#include "frmEssaiMemCpu.h"

#include "shell/Navigation.h"
#include "lang/qt/FollowLanguage.h"
#include "lang/qt/LanguageList.h"
#include "lang/qt/QtModTrans.h"
#include "links/Links.h"
#include "monitor/qt/PropertySheet.h"
#include "platform/Desktop.h"
#include "platform/System.h"
#include "runtime/qt/ControlAccess.h"
#include "runtime/qt/EventLoop.h"
#include "runtime/ProgramFolder.h"
#include "runtime/PropertyBag.h"
#include "settings/Configuration.h"
#include "tray/qt/TrayIcon.h"
#include "tweaks/qt/advance.h"
#include "widgets/Artwork.h"
#include "widgets/CannotOpen.h"
#include "widgets/Mnemonic.h"
#include "widgets/WholePixelStyle.h"
#include "ui_frmEssaiMemCpu.h"

#include <QApplication>
#include <QBitmap>
#include <QCloseEvent>
#include <QHideEvent>
#include <QShowEvent>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QCheckBox>
#include <QSlider>
#include <QScreen>
#include <QTimer>
#include <QValidator>
#include <QWindow>

Q_LOGGING_CATEGORY(lcShell, "pelmar.shell", QtWarningMsg)

// The form data is compiled into this static library: its resources must be registered.
static void initShellResources()
{
    Q_INIT_RESOURCE(shell);
}

namespace {

std::string toStd(const QString& s)
{
    return s.toStdString();
}

QString fromStd(const std::string& s)
{
    return QString::fromStdString(s);
}

// The labels of the system lines, which are elided.
bool isSystemLine(const QObject* label)
{
    for (const char* name : {"Label7", "Label1", "Label11", "Label12", "Label2"})
        if (label->objectName() == QLatin1String(name))
            return true;
    return false;
}

// Text3 takes the keys that can make a number of minutes, nothing else.
class MinutesValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        switch (settings::checkMinutesInput(input.toStdString())) {
        case settings::MinutesInput::Acceptable: return Acceptable;
        case settings::MinutesInput::Intermediate: return Intermediate;
        case settings::MinutesInput::Invalid: break;
        }
        return Invalid;
    }
};

} // namespace

frmEssaiMemCpu::frmEssaiMemCpu(QWidget* parent, WindowSystem windowSystem)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      m_windowSystem(windowSystem),
      m_ui(std::make_unique<Ui::frmEssaiMemCpu>()),
      m_presenter(*this, platform::Desktop::instance(), platform::System::instance(), toStd(programFolder()),
                  toStd(QCoreApplication::applicationFilePath()))
{
    initShellResources();
    m_ui->setupUi(this);
    setFixedSize(size());
    setWindowIcon(artwork::applicationIcon());
    artwork::decorate(this);
    // The maker's addresses are the two labels' design texts, kept in one place.
    m_ui->Label15->setText(QString::fromLatin1(links::kHomePage));
    m_ui->Label16->setText(QString::fromLatin1(links::kMailAddress));
    m_ui->Text3->setValidator(new MinutesValidator(m_ui->Text3));

    const struct { Timer timer; const char* name; } timers[] = {
        {Timer::Timer1, "Timer1"}, {Timer::Timer2, "Timer2"}, {Timer::Timer3, "Timer3"},
        {Timer::Timer4, "Timer4"}, {Timer::Settle, "SettleTimer"}, {Timer::Schedule, "ScheduleTimer"},
    };
    for (const auto& [id, name] : timers) {
        auto* made = new QTimer(this);
        made->setObjectName(QLatin1String(name));
        made->setInterval(designInterval(id));
        made->setSingleShot(id == Timer::Settle || id == Timer::Schedule);
        m_timers[static_cast<std::size_t>(id)] = made;
    }
    for (std::size_t i = 0; i < kControlNames.size(); ++i)
        m_controls[i] = findChild<QObject*>(QLatin1String(kControlNames[i]));

    loadUserControls();
    connectControls();
    // Where no window can be kept above the others the box cannot be used; the presenter
    // gives it its reason.
    m_ui->Check4->setEnabled(m_windowSystem.keepsAbove);
    // The language list's frame and the slider's marks stay whole at fractional scales.
    widgets::drawInWholePixels(this, {m_ui->File1, m_ui->Slider1});

    m_tray = new tray::TrayIcon(this, m_presenter.opener(), programFolder());
    // Every end goes through the window's close, hidden or not: the toolkit's own quit closes
    // only the windows in view, and ends the session's program without one.
    connect(m_tray, &tray::TrayIcon::quitRequested, this, [this] { QWidget::close(); }, Qt::QueuedConnection);
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { m_presenter.Form_Unload(); });
    lang::followLanguageChanges(this, [this] { m_presenter.languageChanged(); });
}

void frmEssaiMemCpu::connectControls()
{
    auto& ui = *m_ui;
    auto& p = m_presenter;
    for (const PanelButton& row : kNavigation)
        connect(static_cast<QAbstractButton*>(control(row.button)), &QAbstractButton::clicked, this,
                [&p, button = row.button] { p.navigationClick(button); });
    const struct { Timer timer; void (MainPresenter::*routine)(); } ticks[] = {
        {Timer::Timer1, &MainPresenter::Timer1_Timer}, {Timer::Timer2, &MainPresenter::Timer2_Timer},
        {Timer::Timer3, &MainPresenter::Timer3_Timer}, {Timer::Timer4, &MainPresenter::Timer4_Timer},
        {Timer::Settle, &MainPresenter::SettleTimer_Timer}, {Timer::Schedule, &MainPresenter::ScheduleTimer_Timer},
    };
    for (const auto& [id, routine] : ticks)
        connect(timer(id), &QTimer::timeout, this, [&p, routine] { (p.*routine)(); });

    connect(ui.ReyCommand1, &QAbstractButton::clicked, this, [this] {
        QWidget::close();
        QCoreApplication::quit();
    });
    const struct { QAbstractButton* button; void (MainPresenter::*routine)(); } clicks[] = {
        {ui.ReyCommand3, &MainPresenter::ReyCommand3_Click}, {ui.image2, &MainPresenter::image2_Click},
        {ui.ReyCommand2, &MainPresenter::ReyCommand2_Click}, {ui.PelmarCmd2, &MainPresenter::PelmarCmd2_Click},
        {ui.PelmarCmd1, &MainPresenter::PelmarCmd1_Click}, {ui.xpcmdbutton1, &MainPresenter::xpcmdbutton1_Click},
    };
    for (const auto& [button, routine] : clicks)
        connect(button, &QAbstractButton::clicked, this, [&p, routine] { (p.*routine)(); });
    connect(ui.Slider1, &QSlider::valueChanged, this, [&p](int value) { p.Slider1_Change(value); });
    connect(ui.Text3, &QLineEdit::textEdited, this, [&p] { p.Text3_Change(); });
    connect(ui.Check1, &QAbstractButton::clicked, this, [&p] { p.Check1_Click(); });
    connect(ui.Check7, &QAbstractButton::clicked, this, [&p] { p.Check7_Click(); });
    connect(ui.ButtonPlus1, &QAbstractButton::clicked, this, [&p] { p.ButtonPlus1_Click(); });

    for (QWidget* clickable : {ui.Image4, ui.Label22, ui.Label15, ui.Label16, ui.Label24, ui.Label25})
        clickable->installEventFilter(this);
    for (QLabel* line : {ui.Label7, ui.Label1, ui.Label11, ui.Label12, ui.Label2})
        line->installEventFilter(this);
}

frmEssaiMemCpu::~frmEssaiMemCpu() = default;

QString frmEssaiMemCpu::programFolder()
{
    return QString::fromStdString(runtime::programFolder().path);
}

// The saved design-time properties of the bars and the monitor.
void frmEssaiMemCpu::loadUserControls()
{
    QFile file(QStringLiteral(":/forms/frmEssaiMemCpu.bags"));
    if (!file.open(QIODevice::ReadOnly))
        return;
    const runtime::FormData data = runtime::parseFormData(file.readAll().toStdString());
    for (XP_ProgressBar* bar : {m_ui->RamLibre, m_ui->RamOqp, m_ui->Bar, m_ui->PelmarPBar1})
        if (const runtime::PropertyBag* bag = runtime::findBag(data, toStd(bar->objectName())))
            bar->ReadProperties(*bag);
    if (const runtime::PropertyBag* bag = runtime::findBag(data, "aiMemCpu1"))
        m_ui->aiMemCpu1->ReadProperties(*bag);
    offerPropertySheet(m_ui->aiMemCpu1);
}

bool frmEssaiMemCpu::load()
{
    return m_presenter.load();
}

void frmEssaiMemCpu::showAtStart()
{
    m_presenter.showAtStart();
}

// The background and the subtitle drag the window, with any mouse button. The window
// system moves it where it can for that button (any button on Wayland and XWayland, the
// left one elsewhere); otherwise, or without a window manager, the window follows the
// mouse until the button is released.
bool frmEssaiMemCpu::dragWindow(QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    switch (type) {
    case QEvent::MouseButtonPress:
        if ((mouse->button() == Qt::LeftButton || m_windowSystem.movesOnAnyButton) && windowHandle()
            && windowHandle()->startSystemMove())
            return true;
        m_dragging = true;
        m_dragOffset = mouse->globalPosition().toPoint() - pos();
        return true;
    case QEvent::MouseMove:
        if (m_dragging)
            move(mouse->globalPosition().toPoint() - m_dragOffset);
        return m_dragging;
    case QEvent::MouseButtonRelease:
        if (m_dragging && mouse->buttons() == Qt::NoButton)
            m_dragging = false;
        return true;
    default:
        return false;
    }
}

// A system line longer than its place (a distribution's long name) ends in an ellipsis
// instead of being cut; the label keeps its whole text for export and assistive technology.
static void paintElided(QLabel* label)
{
    QPainter painter(label);
    painter.setFont(label->font());
    painter.setPen(label->palette().color(label->foregroundRole()));
    const QRect room = label->contentsRect();
    const QString text = label->fontMetrics().elidedText(label->text(), Qt::ElideRight, room.width());
    painter.drawText(room, int(label->alignment()) | Qt::TextSingleLine, text);
}

bool frmEssaiMemCpu::eventFilter(QObject* watched, QEvent* event)
{
    auto& ui = *m_ui;
    if (event->type() == QEvent::Paint) {
        if (auto* label = qobject_cast<QLabel*>(watched); label && isSystemLine(label)) {
            paintElided(label);
            return true;
        }
        return QWidget::eventFilter(watched, event);
    }
    if (watched == ui.Image4 || watched == ui.Label22)
        return dragWindow(event) || QWidget::eventFilter(watched, event);

    // The labels that act as buttons: a click is a left press and release over the label.
    if (event->type() != QEvent::MouseButtonRelease)
        return QWidget::eventFilter(watched, event);
    auto* mouse = static_cast<QMouseEvent*>(event);
    auto* label = static_cast<QWidget*>(watched);
    if (mouse->button() != Qt::LeftButton || !label->rect().contains(mouse->position().toPoint()))
        return QWidget::eventFilter(watched, event);

    if (watched == ui.Label15)
        m_presenter.Label15_Click();
    else if (watched == ui.Label16)
        m_presenter.Label16_Click();
    else if (watched == ui.Label24)
        m_presenter.Label24_Click();
    else if (watched == ui.Label25)
        m_presenter.Label25_Click();
    return true;
}

// The background picture leaves the window's last pixel row; it takes the picture's colour.
// On a translucent window only the rounded outline is painted, its edge antialiased: the
// picture, clipped to the same outline, lies over it.
void frmEssaiMemCpu::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor night = QColor::fromRgb(artwork::palette::kNight);
    if (!testAttribute(Qt::WA_TranslucentBackground)) {
        painter.fillRect(rect(), night);
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(roundedOutline(size()), night);
}

void frmEssaiMemCpu::closeEvent(QCloseEvent* event)
{
    m_presenter.Form_Unload();
    event->accept();
    // Whatever closes the main window ends the program, hidden windows included.
    QCoreApplication::quit();
}

// Hidden by the program (in the tray), not minimised: the labels' texts wait for the show.
void frmEssaiMemCpu::hideEvent(QHideEvent* event)
{
    if (!event->spontaneous())
        m_holdingCaptions = true;
    QWidget::hideEvent(event);
}

void frmEssaiMemCpu::showEvent(QShowEvent* event)
{
    m_holdingCaptions = false;
    for (const auto& [c, text] : m_heldCaptions)
        qobject_cast<QLabel*>(control(c))->setText(fromStd(text));
    m_heldCaptions.clear();
    QWidget::showEvent(event);
}

QObject* frmEssaiMemCpu::control(Control c) const
{
    return m_controls[static_cast<std::size_t>(c)];
}

QTimer* frmEssaiMemCpu::timer(Timer t) const
{
    return m_timers[static_cast<std::size_t>(t)];
}

void frmEssaiMemCpu::setCaption(Control c, const std::string& text)
{
    QObject* target = control(c);
    if (auto* label = qobject_cast<QLabel*>(target); label && m_holdingCaptions)
        m_heldCaptions[c] = text;
    else if (label)
        label->setText(fromStd(text));
    else if (auto* edit = qobject_cast<QLineEdit*>(target))
        edit->setText(fromStd(text));
}

std::string frmEssaiMemCpu::caption(Control c)
{
    if (const auto held = m_heldCaptions.find(c); held != m_heldCaptions.end())
        return held->second;
    QObject* target = control(c);
    if (auto* label = qobject_cast<QLabel*>(target))
        return toStd(label->text());
    if (auto* edit = qobject_cast<QLineEdit*>(target))
        return toStd(edit->text());
    return {};
}

void frmEssaiMemCpu::setControlToolTip(Control c, const std::string& text)
{
    static_cast<QWidget*>(control(c))->setToolTip(runtime::plainToolTip(fromStd(text)));
}

void frmEssaiMemCpu::setControlVisible(Control c, bool visible)
{
    static_cast<QWidget*>(control(c))->setVisible(visible);
}

// The memory tick writes the same two tags twice a second: looking a dynamic property up by
// its name costs more than comparing the text with the one written last.
void frmEssaiMemCpu::setTag(Control c, const std::string& text)
{
    const auto [written, first] = m_tagsWritten.try_emplace(c, text);
    if (!first && written->second == text)
        return;
    written->second = text;
    runtime::setTag(control(c), fromStd(text));
}

std::string frmEssaiMemCpu::tag(Control c)
{
    return toStd(runtime::tag(control(c)));
}

bool frmEssaiMemCpu::isChecked(Control c)
{
    QObject* target = control(c);
    if (auto* box = qobject_cast<QCheckBox*>(target))
        return box->checkState() == Qt::Checked;
    return static_cast<QAbstractButton*>(target)->isChecked();
}

void frmEssaiMemCpu::setChecked(Control c, bool checked)
{
    auto* button = static_cast<QAbstractButton*>(control(c));
    // Neither option chosen is the design state, which an exclusive group cannot go back to.
    const bool exclusive = button->autoExclusive();
    button->setAutoExclusive(false);
    button->setChecked(checked);
    button->setAutoExclusive(exclusive);
}

void frmEssaiMemCpu::setValue(Control c, int value)
{
    QObject* target = control(c);
    if (auto* bar = qobject_cast<XP_ProgressBar*>(target))
        bar->setValue(value);
    else
        static_cast<QSlider*>(target)->setValue(value);
}

int frmEssaiMemCpu::value(Control c)
{
    QObject* target = control(c);
    if (auto* bar = qobject_cast<XP_ProgressBar*>(target))
        return bar->Value();
    return static_cast<QSlider*>(target)->value();
}

void frmEssaiMemCpu::setInterval(Timer t, int milliseconds)
{
    timer(t)->setInterval(milliseconds);
}

void frmEssaiMemCpu::start(Timer t)
{
    timer(t)->start();
}

void frmEssaiMemCpu::stop(Timer t)
{
    timer(t)->stop();
}

bool frmEssaiMemCpu::isActive(Timer t)
{
    return timer(t)->isActive();
}

void frmEssaiMemCpu::showWindow()
{
    QWidget::show();
}

void frmEssaiMemCpu::closeWindow()
{
    QWidget::close();
}

bool frmEssaiMemCpu::windowHidden()
{
    return QWidget::isHidden();
}

void frmEssaiMemCpu::showMainWindow()
{
    showNormal();
    raise();
    activateWindow();
}

// On Wayland the window is activated with the token the second start was given: Qt hands
// XDG_ACTIVATION_TOKEN to the compositor with the next activation. On X11 the activation is
// the usual _NET_ACTIVE_WINDOW request.
void frmEssaiMemCpu::bringForward(const std::string& activation)
{
    if (!activation.empty() && QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        qputenv("XDG_ACTIVATION_TOKEN", QByteArray::fromStdString(activation));
    showMainWindow();
}

void frmEssaiMemCpu::setWindowEnabled(bool enabled)
{
    setEnabled(enabled);
}

bool frmEssaiMemCpu::windowEnabled()
{
    return isEnabled();
}

// The window manager's "above" state, changed on the native window as it is: setting the
// widget's flags would make a new native window, hidden, and centre it again.
void frmEssaiMemCpu::setAlwaysOnTop(bool above)
{
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) == above)
        return;
    Qt::WindowFlags flags = windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, above);
    overrideWindowFlags(flags);
    if (QWindow* window = windowHandle())
        window->setFlags(flags);
}

bool frmEssaiMemCpu::canStayOnTop()
{
    return m_windowSystem.keepsAbove;
}

// The rounded corners. Where the window system composites, the window is translucent and the
// background picture is clipped to the outline, antialiased at the screen's pixel ratio;
// elsewhere the outline becomes the window's mask, drawn without antialiasing so that the
// mask is exactly the region's pixels. Computed once: the window never changes size.
void frmEssaiMemCpu::applyWindowShape()
{
    const QPainterPath outline = roundedOutline(size());
    if (!m_windowSystem.composites) {
        QBitmap mask(size());
        mask.fill(Qt::color0);
        QPainter painter(&mask);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::color1);
        painter.drawPath(outline);
        painter.end();
        setMask(mask);
        return;
    }
    setAttribute(Qt::WA_TranslucentBackground);
    QLabel* background = m_ui->Image4;
    QImage picture = background->pixmap().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // What lies outside the outline is taken away, its edge pixels in part; the picture's
    // device pixels may reach past the label's logical size.
    QPainterPath outside;
    outside.addRect(QRectF(QPointF(0, 0), QSizeF(picture.size()) / picture.devicePixelRatio()));
    painter.setCompositionMode(QPainter::CompositionMode_DestinationOut);
    painter.fillPath(outside.subtracted(outline.translated(-QPointF(background->pos()))), Qt::black);
    painter.end();
    background->setPixmap(QPixmap::fromImage(picture));
}

void frmEssaiMemCpu::centreOnScreen()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void frmEssaiMemCpu::repaintWindow()
{
    update();
}

void frmEssaiMemCpu::clearMonitorHistory()
{
    m_ui->aiMemCpu1->RABgraph();
}

void frmEssaiMemCpu::setMonitorEnabled(bool enabled)
{
    m_ui->aiMemCpu1->setEnabled_(enabled);
}

bool frmEssaiMemCpu::monitorEnabled()
{
    return m_ui->aiMemCpu1->Enabled();
}

// The run-time texts and the built-in texts exported, the language setting read, the file
// in use imported.
void frmEssaiMemCpu::translateAtLoad()
{
    ModTrans::SaveRunTimeTexts(ModTrans::masterFile(programFolder()));
    ModTrans::translateAtLoad(this, programFolder());
}

void frmEssaiMemCpu::showLanguageNames(const std::vector<std::string>& names)
{
    lang::showLanguageNames(m_ui->File1, names);
}

std::string frmEssaiMemCpu::selectedLanguageName()
{
    return lang::selectedLanguageName(m_ui->File1);
}

void frmEssaiMemCpu::setLanguageListEnabled(bool enabled)
{
    m_ui->File1->setEnabled(enabled);
}

// Controls without a caption of their own are named after the text that labels them on
// screen (a frame's caption, the box before a field, a picture's tool tip), so that their
// names follow the language too.
void frmEssaiMemCpu::nameForAssistiveTechnology()
{
    // The caption without its mnemonic and without the colon that ends it, blanks around
    // it included.
    const auto spoken = [](const QString& caption) {
        QString text = withoutMnemonic(caption).trimmed();
        if (text.endsWith(u':'))
            text.chop(1);
        return text.trimmed();
    };
    auto& ui = *m_ui;
    for (QLabel* picture : {ui.Image1, ui.Image3, ui.Image5})
        picture->setAccessibleName(picture->toolTip());
    ui.Slider1->setAccessibleName(spoken(ui.FramePlus9->title()));
    ui.Text3->setAccessibleName(spoken(ui.Check1->text()));
    ui.Text3->setAccessibleDescription(spoken(ui.Label18->text()));
    ui.File1->setAccessibleName(spoken(ui.FramePlus1->title()));
}

void frmEssaiMemCpu::hideToTray()
{
    m_tray->hideToTray();
}

bool frmEssaiMemCpu::showTrayMessage(const std::string& text)
{
    return m_tray->showMessage(fromStd(text));
}

// The first copy loads the tray menu window, hidden.
void frmEssaiMemCpu::setTrayStatistics(const std::string& freeText, const std::string& usedText)
{
    m_tray->setStatistics(fromStd(freeText), fromStd(usedText));
}

void frmEssaiMemCpu::retranslateTray()
{
    m_tray->retranslate();
}

void frmEssaiMemCpu::removeTrayIcon()
{
    m_tray->removeIcon();
}

void frmEssaiMemCpu::openAdvanceWindow()
{
    m_advance = ::openAdvanceWindow(this, [this] { m_presenter.advanceClosed(); }, programFolder());
}

bool frmEssaiMemCpu::advanceWindowOpen()
{
    return m_advance && m_advance->isVisible();
}

void frmEssaiMemCpu::tellCannotOpen(const std::string& target)
{
    widgets::tellCannotOpen(target, this);
}

namespace {

void openMessage(QWidget* parent, QMessageBox::Icon icon, const QString& name, const std::string& text)
{
    auto* box = new QMessageBox(icon, parent->windowTitle(), fromStd(text), QMessageBox::Ok, parent);
    box->setObjectName(name);
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

} // namespace

void frmEssaiMemCpu::showConfigurationProblems(const std::string& text)
{
    openMessage(this, QMessageBox::Warning, QStringLiteral("ConfigurationProblems"), text);
}

void frmEssaiMemCpu::showBoostOutcome(const std::string& text)
{
    openMessage(this, QMessageBox::Information, QStringLiteral("BoostOutcome"), text);
}

void frmEssaiMemCpu::selectText3()
{
    m_ui->Text3->setFocus();
    m_ui->Text3->selectAll();
}

std::string frmEssaiMemCpu::decimalSeparator()
{
    return runtime::decimalSeparator();
}

void frmEssaiMemCpu::log(const std::string& line)
{
    qCDebug(lcShell).noquote() << QString::fromStdString(line);
}
