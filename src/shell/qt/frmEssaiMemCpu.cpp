#include "frmEssaiMemCpu.h"

#include "shell/HelpFile.h"
#include "shell/Navigation.h"
#include "shell/SystemInfo.h"
#include "lang/qt/FollowLanguage.h"
#include "lang/qt/LanguageList.h"
#include "lang/qt/QtModTrans.h"
#include "lang/qt/QtTexts.h"
#include "lang/RunTimeTexts.h"
#include "monitor/qt/PropertySheet.h"
#include "optimiser/UpTime.h"
#include "platform/Desktop.h"
#include "platform/System.h"
#include "runtime/qt/ControlAccess.h"
#include "runtime/qt/EventLoop.h"
#include "runtime/ProgramFolder.h"
#include "runtime/PropertyBag.h"
#include "runtime/RunTimeError.h"
#include "settings/Application.h"
#include "tray/qt/TrayIcon.h"
#include "tweaks/ShutdownTweaks.h"
#include "tweaks/qt/advance.h"
#include "widgets/Artwork.h"
#include "widgets/Links.h"
#include "widgets/Mnemonic.h"
#include "ui_frmEssaiMemCpu.h"

#include <QApplication>
#include <QBitmap>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <cstdio>

Q_LOGGING_CATEGORY(lcShell, "pelmar.shell", QtWarningMsg)

// The form data is compiled into this static library: its resources must be registered.
static void initShellResources()
{
    Q_INIT_RESOURCE(shell);
}

namespace {

constexpr int kTimer1IntervalMs = 500;
constexpr int kTimer3IntervalMs = 1000;
constexpr int kTimer4IntervalMs = 250;
constexpr int kCornerEllipse = 20; // width and height of the rounded corners, in pixels

std::string toStd(const QString& s)
{
    return s.toStdString();
}

QString fromStd(const std::string& s)
{
    return QString::fromStdString(s);
}

QTimer* makeTimer(QObject* parent, const char* name, int interval)
{
    auto* timer = new QTimer(parent);
    timer->setObjectName(QLatin1String(name));
    timer->setInterval(interval);
    return timer;
}

} // namespace

frmEssaiMemCpu::frmEssaiMemCpu(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      m_ui(std::make_unique<Ui::frmEssaiMemCpu>()),
      m_opener(platform::Desktop::instance()),
      m_run(*this, m_block),
      m_scheduleTimer(makeTimer(this, "ScheduleTimer", 0)),
      m_timed(*this, [] { return std::chrono::steady_clock::now(); })
{
    initShellResources();
    m_ui->setupUi(this);
    setFixedSize(size());
    setWindowIcon(artwork::applicationIcon());
    artwork::decorate(this);
    m_ui->Label15->setText(QString::fromLatin1(links::kHomePage));
    m_ui->Label16->setText(QString::fromLatin1(links::kMailAddress));

    m_timer1 = makeTimer(this, "Timer1", kTimer1IntervalMs);
    m_timer2 = makeTimer(this, "Timer2", optimiser::OptimisationRun::kDesignIntervalMs);
    m_timer3 = makeTimer(this, "Timer3", kTimer3IntervalMs);
    m_timer4 = makeTimer(this, "Timer4", kTimer4IntervalMs);
    connect(m_timer1, &QTimer::timeout, this, &frmEssaiMemCpu::Timer1_Timer);
    connect(m_timer3, &QTimer::timeout, this, &frmEssaiMemCpu::Timer3_Timer);
    connect(m_timer2, &QTimer::timeout, this, &frmEssaiMemCpu::Timer2_Timer);
    connect(m_timer4, &QTimer::timeout, this, &frmEssaiMemCpu::Timer4_Timer);
    m_scheduleTimer->setSingleShot(true);
    connect(m_scheduleTimer, &QTimer::timeout, this, [this] {
        switch (m_timed.timerFired()) {
        case optimiser::TimedRun::NotDue:
        case optimiser::TimedRun::Started:
            break;
        case optimiser::TimedRun::SkippedRunning:
            qCDebug(lcShell) << "timed run skipped: a run is in progress";
            break;
        case optimiser::TimedRun::SkippedDisabled:
            qCDebug(lcShell) << "timed run skipped: the window waits for the Boost progress";
            break;
        case optimiser::TimedRun::SkippedAdvanced:
            qCDebug(lcShell) << "timed run skipped: the advanced window is open";
            break;
        }
    });
    m_settleTimer = new QTimer(this);
    m_settleTimer->setSingleShot(true);
    connect(m_settleTimer, &QTimer::timeout, this, [this] { m_run.settled(); });

    loadUserControls();
    connectControls();

    m_tray = new tray::TrayIcon(this, m_opener, programFolder());
    connect(m_tray, &tray::TrayIcon::quitRequested, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    lang::followLanguageChanges(this, [this] { retranslate(); });
}

void frmEssaiMemCpu::connectControls()
{
    auto& ui = *m_ui;
    for (const PanelButton& row : kNavigation) {
        auto* button = findChild<QAbstractButton*>(QLatin1String(row.button));
        auto* panel = findChild<QWidget*>(QLatin1String(row.panel));
        connect(button, &QAbstractButton::clicked, this, [this, panel] { showPanel(panel); });
    }

    connect(ui.ReyCommand1, &QAbstractButton::clicked, this, [this] {
        close();
        QCoreApplication::quit();
    });
    connect(ui.ReyCommand3, &QAbstractButton::clicked, this, &frmEssaiMemCpu::hideToTray);
    connect(ui.image2, &QAbstractButton::clicked, this, [this] {
        m_ui->Shape4->show();
        m_ui->Label24->show();
        m_ui->Label25->show();
    });
    connect(ui.ReyCommand2, &QAbstractButton::clicked, this, &frmEssaiMemCpu::ReyCommand2_Click);
    connect(ui.PelmarCmd2, &QAbstractButton::clicked, this, &frmEssaiMemCpu::PelmarCmd2_Click);
    connect(ui.PelmarCmd1, &QAbstractButton::clicked, this, &frmEssaiMemCpu::PelmarCmd1_Click);
    connect(ui.Slider1, &QSlider::valueChanged, this, &frmEssaiMemCpu::Slider1_Change);
    connect(ui.xpcmdbutton1, &QAbstractButton::clicked, this, &frmEssaiMemCpu::xpcmdbutton1_Click);
    connect(ui.Text3, &QLineEdit::textEdited, ui.lblMinutesError, &QWidget::hide);
    connect(ui.Check7, &QAbstractButton::clicked, this, [this] {
        lang::check7Click(m_ui->Check7->checkState() == Qt::Checked, m_ui->File1, programFolder());
    });
    connect(ui.ButtonPlus1, &QAbstractButton::clicked, this, [this] {
        lang::buttonPlus1Click(m_ui->Check7->checkState() == Qt::Checked, m_ui->File1, programFolder());
    });

    for (QWidget* clickable : {ui.Image4, ui.Label22, ui.Label15, ui.Label16, ui.Label24, ui.Label25})
        clickable->installEventFilter(this);
    for (QLabel* line : systemLineLabels())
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
    m_timer1->start();
    m_timer3->start();
    m_timer4->start(); // its first progress runs unseen from the bar's design position

    // One instance only: a second one ends at once and shows nothing. A lock that cannot be
    // made is no copy that runs: the program starts, and says so.
    switch (platform::Desktop::instance().acquireInstanceLock(settings::kApplicationTitle)) {
    case platform::InstanceLock::HeldElsewhere:
        close();
        return false;
    case platform::InstanceLock::Unavailable:
        std::fprintf(stderr, "%s\n", lang::text(lang::Text::InstanceLockUnavailable).c_str());
        break;
    case platform::InstanceLock::Acquired:
        break;
    }
    askOpeners();
    showSystemLines();
    m_timer2->stop(); // no optimisation run yet
    // The monitor's histories cleared, and its refresh switched on by toggling Enabled.
    m_ui->aiMemCpu1->RABgraph();
    m_ui->aiMemCpu1->setEnabled_(!m_ui->aiMemCpu1->Enabled());
    setIdleOptimisationPanel();
    readTweakState();
    applyWindowShape();
    translateAtLoad();
    fillLanguageList();
    restoreConfiguration();

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    return true;
}

void frmEssaiMemCpu::showAtStart()
{
    if (m_configuration.startHidden)
        hideToTray();
    else
        show();
}

void frmEssaiMemCpu::showSystemLines()
{
    std::string platformName, versionText, servicePack;
    GetSystemInfo(platformName, versionText, servicePack);
    auto& desktop = platform::Desktop::instance();
    const SystemLines lines =
        systemLines(platformName, versionText, servicePack, desktop.localHostName(), desktop.localHostAddress());
    m_ui->Label2->setText(lines.updateInfo);
    m_ui->Label1->setText(lines.version);
    m_ui->Label7->setText(lines.system);
    m_ui->Label11->setText(lines.machineName);
    m_ui->Label12->setText(lines.address);
}

void frmEssaiMemCpu::setIdleOptimisationPanel()
{
    setBarShown(false);
    setProgressCaptionShown(false);
    m_ui->Rey3->setChecked(true);
}

QList<QCheckBox*> frmEssaiMemCpu::tweakBoxes() const
{
    return {m_ui->PelmarCB6, m_ui->PelmarCB7, m_ui->PelmarCB8, m_ui->PelmarCB9, m_ui->PelmarCB10};
}

// A box counts as ticked only in its checked state.
tweaks::TweakTicks frmEssaiMemCpu::tweakTicks() const
{
    const QList<QCheckBox*> boxes = tweakBoxes();
    tweaks::TweakTicks ticks{};
    for (std::size_t i = 0; i < ticks.size(); ++i)
        ticks[i] = boxes[int(i)]->checkState() == Qt::Checked;
    return ticks;
}

// Ticks the boxes whose setting the registry holds; a box ticked at design stays ticked.
void frmEssaiMemCpu::readTweakState()
{
    const QList<QCheckBox*> boxes = tweakBoxes();
    const tweaks::TweakTicks ticks = tweaks::ReadTweakState(tweakTicks());
    for (std::size_t i = 0; i < ticks.size(); ++i)
        if (ticks[i])
            boxes[int(i)]->setChecked(true);
}

void frmEssaiMemCpu::PelmarCmd2_Click()
{
    tweaks::applyTweaks(tweakTicks());
    m_ui->PelmarPBar1->setValue(tweaks::kApplyProgressStart);
    m_ui->Label23->show();
    m_ui->PelmarPBar1->show();
    m_timer4->start();
    setEnabled(false); // no input until the progress ends; the timers keep running
}

void frmEssaiMemCpu::Timer4_Timer()
{
    XP_ProgressBar* bar = m_ui->PelmarPBar1;
    try {
        bar->setValue(tweaks::applyProgressStep(bar->Value()));
    } catch (const runtime::RunTimeError& e) {
        qCDebug(lcShell) << "apply progress step failed:" << e.what();
    }
    if (tweaks::applyProgressDone(bar->Value())) {
        bar->hide();
        m_ui->Label23->hide();
        m_timer4->stop();
        setEnabled(true);
    }
}

// The rounded-rectangle region over the client area, computed once: the window never
// changes size. Drawn without antialiasing, so the mask is exactly the region's pixels.
void frmEssaiMemCpu::applyWindowShape()
{
    const QSize client = size();
    QBitmap mask(client);
    mask.fill(Qt::color0);
    QPainter painter(&mask);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::color1);
    painter.drawRoundedRect(QRect(QPoint(0, 0), client), kCornerEllipse / 2.0, kCornerEllipse / 2.0);
    painter.end();
    setMask(mask);
}

// Export the run-time texts and the built-in texts, read the language setting, import:
// the window is never seen untranslated.
void frmEssaiMemCpu::translateAtLoad()
{
    ModTrans::SaveRunTimeTexts(ModTrans::masterFile(programFolder()));
    ModTrans::translateAtLoad(this, programFolder());
    showComposedTexts();
}

// The texts the window composes itself, after an import gave its controls the file's
// captions: the system lines always describe this machine, Label17 the slider's value.
void frmEssaiMemCpu::showComposedTexts()
{
    showSystemLines();
    Slider1_Change(m_ui->Slider1->value());
    m_run.retranslate();
    nameForAssistiveTechnology();
    showApplyMessages();
}

// The messages of the last "&Appliquer" of the Configuration panel, in the language in force.
void frmEssaiMemCpu::showApplyMessages()
{
    m_ui->lblApplyStatus->setText(m_applyStatus ? lang::qText(*m_applyStatus) : QString());
    m_ui->lblMinutesError->setText(m_minutesError ? lang::qText(*m_minutesError) : QString());
    m_ui->lblMinutesError->setVisible(m_minutesError.has_value());
}

// Controls without a caption of their own are named after the text that labels them on
// screen (a frame's caption, the box before a field, a picture's tool tip), so that their
// names follow the language too.
void frmEssaiMemCpu::nameForAssistiveTechnology()
{
    static const QRegularExpression trailingColon(QStringLiteral("\\s*:\\s*$"));
    const auto spoken = [](const QString& caption) { return withoutMnemonic(caption).remove(trailingColon).trimmed(); };
    auto& ui = *m_ui;
    for (QLabel* picture : {ui.Image1, ui.Image3, ui.Image5})
        picture->setAccessibleName(picture->toolTip());
    ui.Slider1->setAccessibleName(spoken(ui.FramePlus9->title()));
    ui.Text3->setAccessibleName(spoken(ui.Check1->text()));
    ui.Text3->setAccessibleDescription(spoken(ui.Label18->text()));
    ui.File1->setAccessibleName(spoken(ui.FramePlus1->title()));
}

// A change of language, after the import into this window: the composed texts, the tray
// menu, and the figures of the memory and up-time ticks at once rather than at their next
// tick.
void frmEssaiMemCpu::retranslate()
{
    showComposedTexts();
    m_tray->retranslate();
    Timer1_Timer();
    Timer3_Timer();
}

// From here on errors are ignored: a missing "Lang" folder leaves the list empty.
void frmEssaiMemCpu::fillLanguageList()
{
    lang::fillLanguageList(m_ui->File1, programFolder());
}

void frmEssaiMemCpu::showPanel(QWidget* panel)
{
    for (const PanelButton& row : kNavigation) {
        QWidget* frame = findChild<QWidget*>(QLatin1String(row.panel));
        frame->setVisible(frame == panel);
    }
}

// The icon goes to the notification area and the window hides; where there is no
// notification area the window is minimised instead, so it can always come back.
void frmEssaiMemCpu::hideToTray()
{
    m_tray->hideToTray();
}

// Which help files and links the system can open, asked once, early and off the interface
// thread: a click never waits on another program.
void frmEssaiMemCpu::askOpeners()
{
    const std::string folder = toStd(programFolder());
    std::vector<std::string> targets;
    for (const HelpLanguage language : {HelpLanguage::French, HelpLanguage::English}) {
        targets.push_back(compiledHelp(folder, language));
        targets.push_back(helpPages(folder, language));
    }
    targets.push_back(links::kHomePage);
    targets.push_back(links::mailLink({}));
    m_opener.ask(std::move(targets));
}

void frmEssaiMemCpu::openHelp(HelpLanguage language)
{
    m_opener.open(helpFile(toStd(programFolder()), language,
                           [this](const std::string& path) { return m_opener.canOpen(path).value_or(false); },
                           [](const std::string& path) { return QFile::exists(fromStd(path)); }),
                  this);
}

// The background and the subtitle drag the window, with any mouse button. The window
// manager moves it for the left button; otherwise, or without a window manager, the
// window follows the mouse until the button is released.
bool frmEssaiMemCpu::dragWindow(QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    switch (type) {
    case QEvent::MouseButtonPress:
        if (mouse->button() == Qt::LeftButton && windowHandle() && windowHandle()->startSystemMove())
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

QList<QLabel*> frmEssaiMemCpu::systemLineLabels() const
{
    return {m_ui->Label7, m_ui->Label1, m_ui->Label11, m_ui->Label12, m_ui->Label2};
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
        if (auto* label = qobject_cast<QLabel*>(watched); label && systemLineLabels().contains(label)) {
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

    if (watched == ui.Label15) {
        m_opener.open(links::kHomePage, this);
    } else if (watched == ui.Label16) {
        m_opener.open(links::mailLink(lang::text(lang::Text::MailSubject)), this);
    } else if (watched == ui.Label24 || watched == ui.Label25) {
        openHelp(watched == ui.Label24 ? HelpLanguage::English : HelpLanguage::French);
        ui.Shape4->hide();
        ui.Label24->hide();
        ui.Label25->hide();
    }
    return true;
}

// "&Options Avancées": the advanced window opens and the main window steps aside until
// its "&Fermer" brings it back.
void frmEssaiMemCpu::PelmarCmd1_Click()
{
    m_advance = openAdvanceWindow(this, [this] { showMainWindow(); }, programFolder());
    hideToTray();
}

void frmEssaiMemCpu::showMainWindow()
{
    showNormal();
    raise();
    activateWindow();
}

void frmEssaiMemCpu::ReyCommand2_Click()
{
    if (m_run.holdsBlock()) {
        qCDebug(lcShell) << "optimisation click ignored: a block is being made or held";
        return;
    }
    for (const std::string& failure : cleanUpForRun(m_configuration, platform::Desktop::instance()))
        qCDebug(lcShell) << "run clean-up:" << failure.c_str();
    auto& system = platform::System::instance();
    if (const auto bytes = m_run.start(runtime::decimalSeparator(), {system.obtainableMemory(), system.memoryLimit()}))
        qCDebug(lcShell) << "optimisation block of" << *bytes << "bytes being written";
}

void frmEssaiMemCpu::Timer2_Timer()
{
    const bool filling = m_run.isFilling();
    const bool complete = m_run.tick();
    if (filling && !m_run.isFilling())
        qCDebug(lcShell) << "optimisation block written, being given back";
    if (complete)
        qCDebug(lcShell) << "optimisation run complete";
}

void frmEssaiMemCpu::Slider1_Change(int value)
{
    const QString text = fromStd(optimiser::sliderCaption(value));
    m_ui->Label17->setText(text);
    m_ui->Slider1->setToolTip(text);
}

// "&Appliquer": nothing changes while Text3 is refused; otherwise the choices are saved and
// put in force, and the panel says what could not be.
void frmEssaiMemCpu::xpcmdbutton1_Click()
{
    const ApplyResult result = applyConfiguration(configurationControls(), platform::Desktop::instance(), *this,
                                                  toStd(QCoreApplication::applicationFilePath()));
    m_minutesError = result.minutesError;
    m_applyStatus = result.status;
    showApplyMessages();
    if (result.minutesError) {
        m_ui->Text3->setFocus();
        m_ui->Text3->selectAll();
    }
    if (result.applied) {
        m_configuration = *result.applied;
        showConfiguration(panelControls(m_configuration));
    }
    if (result.problems.empty())
        return;
    // The panel's line has room for one short sentence; what could not be applied, with its
    // folder or file, is said in full beside it, without stopping the window.
    QString text;
    for (const std::string& problem : result.problems) {
        qCDebug(lcShell) << "apply:" << problem.c_str();
        text += (text.isEmpty() ? QString() : QStringLiteral("\n")) + fromStd(problem);
    }
    auto* box = new QMessageBox(QMessageBox::Warning, windowTitle(), text, QMessageBox::Ok, this);
    box->setObjectName(QStringLiteral("ConfigurationProblems"));
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

// The saved choices, shown after the language import (which would otherwise set Text3) and
// put in force without a click.
void frmEssaiMemCpu::restoreConfiguration()
{
    std::vector<std::string> problems;
    const std::optional<settings::Configuration> saved = ::restoreConfiguration(
        platform::Desktop::instance(), *this, toStd(QCoreApplication::applicationFilePath()), problems);
    for (const std::string& problem : problems)
        qCDebug(lcShell) << "configuration at start:" << problem.c_str();
    if (!saved)
        return;
    m_configuration = *saved;
    showConfiguration(panelControls(m_configuration));
}

void frmEssaiMemCpu::showConfiguration(const PanelControls& controls)
{
    auto& ui = *m_ui;
    // Neither option chosen is the design state, which an exclusive group cannot go back to.
    ui.Option1->setAutoExclusive(false);
    ui.Option2->setAutoExclusive(false);
    ui.Option1->setChecked(controls.option1);
    ui.Option2->setChecked(controls.option2);
    ui.Option1->setAutoExclusive(true);
    ui.Option2->setAutoExclusive(true);
    ui.Check4->setChecked(controls.check4);
    ui.Check5->setChecked(controls.check5);
    ui.Check6->setChecked(controls.check6);
    ui.Check3->setChecked(controls.check3);
    ui.Check2->setChecked(controls.check2);
    ui.Check1->setChecked(controls.check1);
    ui.Text3->setText(fromStd(controls.text3));
}

PanelControls frmEssaiMemCpu::configurationControls() const
{
    const auto& ui = *m_ui;
    const auto ticked = [](const QCheckBox* box) { return box->checkState() == Qt::Checked; };
    PanelControls controls;
    controls.option1 = ui.Option1->isChecked();
    controls.option2 = ui.Option2->isChecked();
    controls.check4 = ticked(ui.Check4);
    controls.check5 = ticked(ui.Check5);
    controls.check6 = ticked(ui.Check6);
    controls.check3 = ticked(ui.Check3);
    controls.check2 = ticked(ui.Check2);
    controls.check1 = ticked(ui.Check1);
    controls.text3 = toStd(ui.Text3->text());
    return controls;
}

// The window manager's "above" state. Changing the flag of a shown window hides it; it is
// shown again as it was.
void frmEssaiMemCpu::setAlwaysOnTop(bool above)
{
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) == above)
        return;
    const bool shown = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, above);
    if (shown)
        show();
}

void frmEssaiMemCpu::setTimedRuns(bool timed, int minutes)
{
    m_timed.configure(timed, minutes);
}

optimiser::RunConditions frmEssaiMemCpu::runConditions()
{
    return {m_timer2->isActive() || m_run.holdsBlock(), !isEnabled(), m_advance && m_advance->isVisible()};
}

void frmEssaiMemCpu::startTimedRun()
{
    qCDebug(lcShell) << "timed optimisation run";
    ReyCommand2_Click();
}

void frmEssaiMemCpu::armScheduleTimer(std::chrono::milliseconds delay)
{
    m_scheduleTimer->start(static_cast<int>(delay.count()));
}

void frmEssaiMemCpu::stopScheduleTimer()
{
    m_scheduleTimer->stop();
}

// The background picture leaves the window's last pixel row; it takes the picture's colour.
void frmEssaiMemCpu::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), QColor::fromRgb(artwork::palette::kNight));
}

void frmEssaiMemCpu::closeEvent(QCloseEvent* event)
{
    // A block being written is given back before anything else ends.
    m_run.abandon();
    m_tray->removeIcon();
    event->accept();
    // Whatever closes the main window ends the program, hidden windows included.
    QCoreApplication::quit();
}

void frmEssaiMemCpu::Timer1_Timer()
{
    optimiser::memoryTick(platform::System::instance().memoryStatus(), runtime::decimalSeparator(), *this);
}

void frmEssaiMemCpu::Timer3_Timer()
{
    m_ui->Label13->setText(fromStd(optimiser::upTimeCaption(platform::System::instance().tickCount())));
}

void frmEssaiMemCpu::setTotalMegabytesSlot(const std::string& text)
{
    runtime::setTag(m_timer1, fromStd(text));
}

void frmEssaiMemCpu::setTotalText(const std::string& caption)
{
    m_ui->Label8->setText(fromStd(caption));
}

void frmEssaiMemCpu::setUsedText(const std::string& caption)
{
    m_ui->Label9->setText(fromStd(caption));
}

void frmEssaiMemCpu::setTotalBytesSlot(const std::string& text)
{
    runtime::setTag(m_ui->Bar, fromStd(text));
}

void frmEssaiMemCpu::setFreeText(const std::string& caption)
{
    m_ui->Label10->setText(fromStd(caption));
}

void frmEssaiMemCpu::setFreeBarValue(std::int32_t value)
{
    m_ui->RamLibre->setValue(value);
}

std::int32_t frmEssaiMemCpu::freeBarValue()
{
    return m_ui->RamLibre->Value();
}

void frmEssaiMemCpu::setUsedBarValue(std::int32_t value)
{
    m_ui->RamOqp->setValue(value);
}

// The tray menu's statistics entries follow Label10 and Label9; the first copy loads the
// tray menu window, hidden.
void frmEssaiMemCpu::copyFiguresToTrayMenu()
{
    m_tray->setStatistics(m_ui->Label10->text(), m_ui->Label9->text());
}

void frmEssaiMemCpu::repaintWindow()
{
    qCDebug(lcShell) << "memory tick ended on its error path";
    update();
}

void frmEssaiMemCpu::setProgressCaptionShown(bool shown)
{
    m_ui->Label14->setVisible(shown);
    m_ui->Image3->setVisible(!shown);
    m_ui->Shape1->setVisible(!shown);
}

void frmEssaiMemCpu::setProgressCaption(const std::string& caption)
{
    m_ui->Label14->setText(fromStd(caption));
}

void frmEssaiMemCpu::setBarShown(bool shown)
{
    m_ui->Bar->setVisible(shown);
}

void frmEssaiMemCpu::setBarValue(int value)
{
    m_ui->Bar->setValue(value);
}

int frmEssaiMemCpu::barValue()
{
    return m_ui->Bar->Value();
}

void frmEssaiMemCpu::setMonitorEnabled(bool enabled)
{
    m_ui->aiMemCpu1->setEnabled_(enabled);
}

bool frmEssaiMemCpu::turboTicked()
{
    return m_ui->Rey4->checkState() == Qt::Checked;
}

bool frmEssaiMemCpu::optimisedTicked()
{
    return m_ui->Reybox3->checkState() == Qt::Checked;
}

std::string frmEssaiMemCpu::totalMegabytesSlot()
{
    return toStd(runtime::tag(m_timer1));
}

std::string frmEssaiMemCpu::totalBytesSlot()
{
    return toStd(runtime::tag(m_ui->Bar));
}

void frmEssaiMemCpu::startProgressTimer()
{
    if (!m_timer2->isActive())
        m_timer2->start();
}

void frmEssaiMemCpu::setProgressInterval(int milliseconds)
{
    m_timer2->setInterval(milliseconds);
}

void frmEssaiMemCpu::stopProgressTimer()
{
    m_timer2->stop();
}

optimiser::MemorySample frmEssaiMemCpu::sampleMemory()
{
    const platform::MemoryStatus status = platform::System::instance().memoryStatus();
    qCDebug(lcShell) << "memory sample: free" << status.freePhys << "available" << status.availPhys;
    return {status.freePhys, status.availPhys};
}

void frmEssaiMemCpu::startSettleWait(int milliseconds)
{
    m_settleTimer->start(milliseconds);
}

// In the tray, the window is out of sight: the icon says how the run went.
void frmEssaiMemCpu::announce(const std::string& text)
{
    const QString message = fromStd(text);
    const bool inTray = isHidden() && m_tray->showMessage(message);
    qCDebug(lcShell).noquote() << "optimisation outcome:" << message << (inTray ? "(tray message)" : "");
}

void frmEssaiMemCpu::repaintAfterError(const std::string& reason)
{
    qCDebug(lcShell) << "optimisation click ended on its error path:" << reason.c_str();
    update();
}
