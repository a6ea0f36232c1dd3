// The Qt window binds its controls and timers to the presenter and shows what it is told;
// the behaviour itself is tested on the presenter (MainPresenterTest.cpp).

#include "shell/qt/frmEssaiMemCpu.h"
#include "shell/qt/QuitSignals.h"

#include "HiveFolder.h"
#include "SlowReleaseSystem.h"
#include "support/PaintCounter.h"

#include "lang/LanguageChange.h"
#include "lang/qt/QtModTrans.h"
#include "lang/RunTimeTexts.h"
#include "optimiser/FillMemory.h"
#include "platform/fake/FakeDesktop.h"
#include "platform/fake/FakeSystem.h"
#include "monitor/MemoryPercent.h"
#include "monitor/qt/aiMemCpu.h"
#include "progressbar/qt/XP_ProgressBar.h"
#include "runtime/qt/ControlAccess.h"
#include "runtime/qt/EventLoop.h"
#include "runtime/NumberFormat.h"
#include "tray/qt/TrayIcon.h"
#include "tweaks/Registre.h"
#include "tweaks/qt/advance.h"


#include <QAccessible>
#include <QMessageBox>
#include <QApplication>
#include <QBitmap>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QRadioButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

// The window's controls and timers that the tests reach, found by their object names; a
// missing one fails the test.
struct Controls {
    explicit Controls(QObject& w) : window(w) {}

    // Searches the whole tree of children under the window. The exception reaches GoogleTest,
    // which reports the test as failed with the control's name in the message, so a null pointer
    // never gets into the fields below.
    template <class T>
    T* get(const char* name) const
    {
        T* found = window.findChild<T*>(QLatin1String(name));
        if (!found)
            throw std::runtime_error(std::string("no control named ") + name);
        return found;
    }

    // Stays ahead of the pointers: members are initialised in declaration order, and each get()
    // below reads window. The pointers belong to the window's object tree, so a Controls must not
    // be used after its window is destroyed.
    QObject& window;
    aiMemCpu* const aiMemCpu1 = get<aiMemCpu>("aiMemCpu1");
    XP_ProgressBar* const Bar = get<XP_ProgressBar>("Bar");
    QAbstractButton* const ButtonPlus2 = get<QAbstractButton>("ButtonPlus2");
    QAbstractButton* const ButtonPlus3 = get<QAbstractButton>("ButtonPlus3");
    QAbstractButton* const ButtonPlus4 = get<QAbstractButton>("ButtonPlus4");
    QAbstractButton* const ButtonPlus5 = get<QAbstractButton>("ButtonPlus5");
    QAbstractButton* const ButtonPlus6 = get<QAbstractButton>("ButtonPlus6");
    QWidget* const Frame1 = get<QWidget>("Frame1");
    QWidget* const Frame2 = get<QWidget>("Frame2");
    QWidget* const Frame3 = get<QWidget>("Frame3");
    QWidget* const Frame4 = get<QWidget>("Frame4");
    QWidget* const Frame5 = get<QWidget>("Frame5");
    QAbstractButton* const image2 = get<QAbstractButton>("image2");
    QLabel* const Image3 = get<QLabel>("Image3");
    QLabel* const Image4 = get<QLabel>("Image4");
    QLabel* const Label1 = get<QLabel>("Label1");
    QLabel* const Label2 = get<QLabel>("Label2");
    QLabel* const Label7 = get<QLabel>("Label7");
    QLabel* const Label8 = get<QLabel>("Label8");
    QLabel* const Label9 = get<QLabel>("Label9");
    QLabel* const Label10 = get<QLabel>("Label10");
    QLabel* const Label11 = get<QLabel>("Label11");
    QLabel* const Label12 = get<QLabel>("Label12");
    QLabel* const Label13 = get<QLabel>("Label13");
    QLabel* const Label14 = get<QLabel>("Label14");
    QLabel* const Label15 = get<QLabel>("Label15");
    QLabel* const Label16 = get<QLabel>("Label16");
    QLabel* const Label17 = get<QLabel>("Label17");
    QLabel* const Label23 = get<QLabel>("Label23");
    QLabel* const Label24 = get<QLabel>("Label24");
    QLabel* const Label25 = get<QLabel>("Label25");
    QCheckBox* const PelmarCB6 = get<QCheckBox>("PelmarCB6");
    QCheckBox* const PelmarCB7 = get<QCheckBox>("PelmarCB7");
    QCheckBox* const PelmarCB8 = get<QCheckBox>("PelmarCB8");
    QCheckBox* const PelmarCB9 = get<QCheckBox>("PelmarCB9");
    QCheckBox* const PelmarCB10 = get<QCheckBox>("PelmarCB10");
    QAbstractButton* const PelmarCmd1 = get<QAbstractButton>("PelmarCmd1");
    QAbstractButton* const PelmarCmd2 = get<QAbstractButton>("PelmarCmd2");
    XP_ProgressBar* const PelmarPBar1 = get<XP_ProgressBar>("PelmarPBar1");
    XP_ProgressBar* const RamLibre = get<XP_ProgressBar>("RamLibre");
    XP_ProgressBar* const RamOqp = get<XP_ProgressBar>("RamOqp");
    QCheckBox* const Rey3 = get<QCheckBox>("Rey3");
    QCheckBox* const Rey4 = get<QCheckBox>("Rey4");
    QCheckBox* const Reybox3 = get<QCheckBox>("Reybox3");
    QAbstractButton* const ReyCommand2 = get<QAbstractButton>("ReyCommand2");
    QWidget* const Shape1 = get<QWidget>("Shape1");
    QWidget* const Shape4 = get<QWidget>("Shape4");
    QSlider* const Slider1 = get<QSlider>("Slider1");
    QTimer* const Timer1 = get<QTimer>("Timer1");
    QTimer* const Timer2 = get<QTimer>("Timer2");
    QTimer* const Timer3 = get<QTimer>("Timer3");
    QTimer* const Timer4 = get<QTimer>("Timer4");
};

// Puts a fake system and a fake desktop in force for the length of one test. The tests build their
// windows as locals, so a window is gone before the fixture takes the fakes away.
class MainWindow : public ::testing::Test {
protected:
    platform::FakeSystem system;
    // The scope refers to the fake above rather than a copy, which is why a test can change
    // system.memory while the window runs and see the next tick pick it up. The fake has to be
    // declared first so that it outlives the scope.
    platform::ScopedSystem systemScope{system};
    platform::FakeDesktop desktop;
    platform::ScopedDesktop desktopScope{desktop};

    // 7507000 ms is 7507 s: 2 h take 7200 s, and the 307 s left are 5 mn 7 s, the up-time text
    // expected further down. The value stands still unless a test changes it.
    void SetUp() override { system.ticks = 7507000; }

    // The tag is empty until a tick writes to it, so a filled tag proves the first tick has run.
    // It says nothing of later ticks, as the tag stays filled; tests that wait for a second
    // reading watch a value instead.
    static bool waitForTick(QObject* slotOwner)
    {
        // qWaitFor runs the event loop while it polls, which is what lets the timers fire; a plain
        // sleep would leave them silent. It gives false after 5 s.
        return QTest::qWaitFor([&] { return !runtime::tag(slotOwner).isEmpty(); }, 5000);
    }
    // Loaded, in view, and past its first memory tick.
    static bool shownAfterATick(frmEssaiMemCpu& w)
    {
        if (!w.load())
            return false;
        w.show();
        // The temporary Controls goes at the end of the statement, while the timer it found lives
        // on in the window.
        return QTest::qWaitForWindowExposed(&w) && waitForTick(Controls(w).Timer1);
    }
};

} // namespace

TEST_F(MainWindow, StartsBorderlessRoundedWithItsSystemLines)
{
    frmEssaiMemCpu w;
    ASSERT_TRUE(w.load());
    const Controls ui(w);

    EXPECT_EQ(w.windowTitle(), QStringLiteral("Pelmar Free"));
    EXPECT_TRUE(w.windowFlags() & Qt::FramelessWindowHint);
    // With this size the last pixel is (515, 327), which is where the corner points below come
    // from.
    EXPECT_EQ(w.size(), QSize(516, 328));
    EXPECT_FALSE(w.windowIcon().isNull());
    // The size in device independent pixels is compared, so the check holds on a screen with a
    // scale factor too.
    EXPECT_EQ(ui.Image4->pixmap().deviceIndependentSize().toSize(), ui.Image4->size()); // its pictures are drawn
    EXPECT_FALSE(ui.image2->icon().isNull());

    // The 20 x 20 rounded corners cut the four corners; the rest is whole.
    const QRegion region = w.mask();
    // (1, 1) lies in the square around the first corner but outside its curve: a mask that took
    // away just the four extreme pixels would fail here.
    for (QPoint outside : {QPoint(0, 0), QPoint(515, 0), QPoint(0, 327), QPoint(515, 327), QPoint(1, 1)})
        EXPECT_FALSE(region.contains(outside)) << outside.x() << "," << outside.y();
    // Besides two points close to the curves, three points sit in the middle of the top, left and
    // bottom edges, so the mask must reach the full width and height of the window.
    for (QPoint inside : {QPoint(10, 10), QPoint(258, 0), QPoint(0, 164), QPoint(505, 317), QPoint(258, 327)})
        EXPECT_TRUE(region.contains(inside)) << inside.x() << "," << inside.y();

    EXPECT_EQ(ui.Label2->text(), QStringLiteral("Update Info : Service Pack 2"));
    EXPECT_EQ(ui.Label1->text(), QStringLiteral("Version : 5.01.2600"));
    EXPECT_EQ(ui.Label7->text(), QStringLiteral("Système : Windows 2000/XP [NT]"));
    EXPECT_EQ(ui.Label11->text(), QStringLiteral("Nom Machine : TESTHOST"));
    EXPECT_EQ(ui.Label12->text(), QStringLiteral("Adresse IP : 192.0.2.10"));
}

TEST_F(MainWindow, StartUpStateOfTimersPanelsAndRun)
{
    frmEssaiMemCpu w;
    ASSERT_TRUE(w.load());
    const Controls ui(w);

    EXPECT_TRUE(ui.Timer1->isActive());
    EXPECT_EQ(ui.Timer1->interval(), 500);
    // Timer2 drives the optimisation run and must rest until one is asked for. Its 100 ms are the
    // starting pace; a finished run leaves it at 10 ms.
    EXPECT_FALSE(ui.Timer2->isActive());
    EXPECT_EQ(ui.Timer2->interval(), 100);
    EXPECT_TRUE(ui.Timer3->isActive());
    EXPECT_EQ(ui.Timer3->interval(), 1000);
    EXPECT_TRUE(ui.aiMemCpu1->Enabled());

    // isVisible() would be false for every control here, as the window has not been shown.
    // isVisibleTo() asks instead whether the control would be seen if the given ancestor were,
    // which also leaves out that Frame2 is itself hidden.
    EXPECT_FALSE(ui.Bar->isVisibleTo(ui.Frame2));
    EXPECT_FALSE(ui.Label14->isVisibleTo(ui.Frame2));
    EXPECT_TRUE(ui.Image3->isVisibleTo(ui.Frame2));
    EXPECT_TRUE(ui.Shape1->isVisibleTo(ui.Frame2));
    EXPECT_TRUE(ui.Rey3->isChecked());

    EXPECT_TRUE(ui.Frame1->isVisibleTo(&w));
    for (QWidget* hidden : {ui.Frame2, ui.Frame3, ui.Frame4, ui.Frame5})
        EXPECT_FALSE(hidden->isVisibleTo(&w)) << hidden->objectName().toStdString();

    // Before the first tick: the design texts, empty slots, the bars' saved position.
    EXPECT_EQ(ui.Label8->text(), QStringLiteral("Mémoire Totale :"));
    EXPECT_EQ(ui.Label13->text(), QStringLiteral("Démarrage de windows"));
    // waitForTick() relies on these slots being empty at the start; a value written by load()
    // would make it return before any tick.
    EXPECT_TRUE(runtime::tag(ui.Timer1).isEmpty());
    EXPECT_TRUE(runtime::tag(ui.Bar).isEmpty());
    EXPECT_EQ(ui.RamLibre->position(), 25);
}

TEST_F(MainWindow, MemoryAndUpTimeTicksFillTheHomePanel)
{
    frmEssaiMemCpu w;
    ASSERT_TRUE(w.load());
    const Controls ui(w);
    // The window is not shown in this test, and its labels are still filled by the tick. Leaving
    // them alone is for a window that was shown and then hidden, as the tray test below checks.
    ASSERT_TRUE(waitForTick(ui.Timer1));

    EXPECT_EQ(runtime::tag(ui.Timer1), QStringLiteral("512"));
    // 536334336 bytes are 511.49 MiB, while the tag above and the total label say 512. Used and
    // free, 320.75 and 190.73, add up to the unrounded figure.
    EXPECT_EQ(runtime::tag(ui.Bar), QStringLiteral("536334336."));
    EXPECT_EQ(ui.Label8->text(), QStringLiteral("RAM Totale  512 Mo"));
    EXPECT_EQ(ui.Label9->text(), QStringLiteral("Mémoire utilisée : 320.75 Mo"));
    EXPECT_EQ(ui.Label10->text(), QStringLiteral("Mémoire libre : 190.73 Mo"));
    // 190.73 of 511.49 is 37.3 %, shown as 37, and the used part, 62.7 %, is shown as 63: the two
    // bars add up to 100.
    EXPECT_EQ(ui.RamLibre->Value(), 37);
    EXPECT_EQ(ui.RamOqp->Value(), 63);

    // 24 GiB with a gigabyte in use: the bars say so, as the monitor's graph does.
    system.memory = {25273753600, 24200000000};
    // 37 is the value left by the first reading, so any other value means a tick has read the new
    // memory.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ui.RamLibre->Value() != 37; }, 5000));
    EXPECT_EQ(ui.Label10->text(), QStringLiteral("Mémoire libre : 23078.92 Mo"));
    EXPECT_EQ(ui.RamLibre->Value(), 96);
    EXPECT_EQ(ui.RamOqp->Value(), 4);
    // A difference of one is allowed because the bar and the monitor may round the 95.75 %
    // differently.
    EXPECT_NEAR(ui.RamLibre->Value(), *freeMemoryPercent(system.memory), 1);

    // The up-time comes from the 1000 ms timer, not the memory timer, so the first memory tick
    // does not guarantee it and it needs its own wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ui.Label13->text().startsWith("Temps"); }, 5000));
    EXPECT_EQ(ui.Label13->text(), QStringLiteral("Temps de travail : 2h 5mn 7s"));
}

// In the tray the labels are left alone, but the figures go on: the window shows the latest.
TEST_F(MainWindow, LabelsOfTheWindowInTheTrayTakeTheLatestFiguresAsItShows)
{
    frmEssaiMemCpu w;
    // The window has to take one reading while in view: 190.73 in the labels is the old figure
    // that must still be there after hiding.
    ASSERT_TRUE(shownAfterATick(w));
    const Controls ui(w);
    w.hide();
    system.memory = {25273753600, 24200000000};
    // The bars follow the ticks even while the window is hidden, so they tell when the new memory
    // has been read.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ui.RamLibre->Value() == 96; }, 5000));
    // 600 ms is more than the 500 ms between memory ticks, so a full tick has had its chance to
    // touch the labels.
    QTest::qWait(600); // a memory tick after the bars'
    EXPECT_EQ(ui.Label10->text(), QStringLiteral("Mémoire libre : 190.73 Mo")) << "set while in the tray";

    w.show();
    // No event loop runs between show() and this line: the label has to be brought up to date
    // during show() itself, not by the next tick.
    EXPECT_EQ(ui.Label10->text(), QStringLiteral("Mémoire libre : 23078.92 Mo"));
}

// The machine's figures stand still, so the ticks change nothing on screen.
TEST_F(MainWindow, TicksThatChangeNoFigurePaintNothing)
{
    frmEssaiMemCpu w;
    ASSERT_TRUE(shownAfterATick(w));
    const Controls ui(w);
    // The first up-time tick replaces the design text and so does paint. It must be over before
    // counting starts.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ui.Label13->text().startsWith("Temps"); }, 5000));
    QTest::qWait(100);
    QList<QWidget*> widgets = w.findChildren<QWidget*>();
    PaintCounter counter{&w};
    for (QWidget* widget : widgets)
        widget->installEventFilter(&counter);
    // The result is dropped on purpose. Paints still pending from the start are used up here, so
    // that the figure asserted below belongs to the ticks alone.
    counter.settle();
    QTest::qWait(1100); // two memory ticks, one of the up-time and one of the monitor
    EXPECT_EQ(counter.settle(), 0);
    // Shows that the quiet comes from unchanged figures and not from labels that were never
    // filled.
    EXPECT_EQ(ui.Label9->text(), QStringLiteral("Mémoire utilisée : 320.75 Mo"));
}

TEST_F(MainWindow, BarsAreProgressBarsToAssistiveTechnology)
{
    frmEssaiMemCpu w;
    // The controls exist as soon as the window is constructed, so they can be looked up before
    // load(). The same pointers are used afterwards, so load() must not replace the controls.
    const Controls ui(w);
    ASSERT_TRUE(w.load());
    w.show();
    ASSERT_TRUE(waitForTick(ui.Timer1));
    // Qt keeps the interface in its own cache; the test must not delete it.
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(ui.RamLibre);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->role(), QAccessible::ProgressBar);
    ASSERT_NE(bar->valueInterface(), nullptr);
    // The value read by assistive technology must be the bar's live one, 37 after the first tick,
    // and not the 25 it starts with.
    EXPECT_EQ(bar->valueInterface()->currentValue().toInt(), 37);
}

TEST_F(MainWindow, FirstRunUsesTheMasterLanguageFile)
{
    frmEssaiMemCpu w;
    ASSERT_TRUE(w.load());
    // The fake desktop of this test holds no language saved by an earlier run, so load() has to
    // fall back on this file.
    EXPECT_EQ(QString::fromStdString(ModTrans::LangFile()), frmEssaiMemCpu::programFolder() + QStringLiteral("/Lang/Francais.lng"));
}

TEST_F(MainWindow, EachNavigationButtonShowsExactlyItsPanel)
{
    frmEssaiMemCpu w;
    ASSERT_TRUE(w.load());
    const Controls ui(w);
    const QList<QWidget*> panels{ui.Frame1, ui.Frame2, ui.Frame3, ui.Frame4, ui.Frame5};
    // ButtonPlus4 comes twice in a row: a click on the button of the panel in view must leave it
    // there, not toggle it. The last click goes back to Frame1, the panel of the start.
    const std::pair<QAbstractButton*, QWidget*> clicks[] = {
        {ui.ButtonPlus5, ui.Frame2}, {ui.ButtonPlus4, ui.Frame3}, {ui.ButtonPlus4, ui.Frame3},
        {ui.ButtonPlus3, ui.Frame4}, {ui.ButtonPlus2, ui.Frame5}, {ui.ButtonPlus6, ui.Frame1},
    };
    for (const auto& [button, panel] : clicks) {
        button->click();
        // Looking at the five panels after each click catches a former panel left in view as well
        // as a new one that does not appear.
        for (QWidget* p : panels)
            EXPECT_EQ(p->isVisibleTo(&w), p == panel) << button->objectName().toStdString() << " -> "
                                                      << p->objectName().toStdString();
    }
}

TEST_F(MainWindow, HelpChoiceOpensTheFileAndHidesItself)
{
    frmEssaiMemCpu w;
    ASSERT_TRUE(w.load());
    w.show();
    const Controls ui(w);
    // The window is shown in this test, so isVisible() is enough and isVisibleTo() is not needed.
    EXPECT_FALSE(ui.Label24->isVisible());
    ui.image2->click();
    EXPECT_TRUE(ui.Shape4->isVisible());
    EXPECT_TRUE(ui.Label24->isVisible());
    EXPECT_TRUE(ui.Label25->isVisible());

    // Label25 is a label without click(), so the test sends it real mouse events.
    QTest::mouseClick(ui.Label25, Qt::LeftButton);
    ASSERT_EQ(desktop.opened.size(), 1u);
    EXPECT_EQ(QString::fromStdString(desktop.opened[0]), frmEssaiMemCpu::programFolder() + "/Help/Hlp.chm");
    EXPECT_FALSE(ui.Shape4->isVisible());
    EXPECT_FALSE(ui.Label24->isVisible());
    EXPECT_FALSE(ui.Label25->isVisible());

}

namespace {

// The last message that nothing could open a target.
QMessageBox* cannotOpenMessage(const QWidget& window)
{
    const auto messages = window.findChildren<QMessageBox*>(QStringLiteral("cannotOpen"));
    return messages.isEmpty() ? nullptr : messages.last();
}

} // namespace

TEST_F(MainWindow, ALinkThatNoProgramCouldOpenIsToldInAMessage)
{
    // Makes the fake refuse to open. It still records the request, which is why opened has one
    // entry below although nothing could be opened.
    desktop.opens = false;
    frmEssaiMemCpu w;
    ASSERT_TRUE(w.load());
    w.show();
    const Controls ui(w);
    ui.ButtonPlus2->click();
    QTest::mouseClick(ui.Label16, Qt::LeftButton);
    ASSERT_EQ(desktop.opened.size(), 1u);
    // The test reaches this line because the message does not block: a modal exec() in the click
    // handler would hold it up until someone closed the box.
    QMessageBox* message = cannotOpenMessage(w);
    ASSERT_NE(message, nullptr);
    // The message names the target itself, so the user can still copy it and write by hand.
    EXPECT_TRUE(message->text().contains(QStringLiteral("mailto:contact@pelmarfree.example")));
}

TEST_F(MainWindow, LinksOpenTheHomePageAndANewMail)
{
    frmEssaiMemCpu w;
    const Controls ui(w);
    ASSERT_TRUE(w.load());
    w.show();
    ui.ButtonPlus2->click();
    QTest::mouseClick(ui.Label15, Qt::LeftButton);
    QTest::mouseClick(ui.Label16, Qt::LeftButton);
    QTest::mouseClick(ui.Label16, Qt::RightButton); // not a click
    // Three mouse clicks were sent and two targets are expected: the right button must add
    // nothing.
    ASSERT_EQ(desktop.opened.size(), 2u);
    EXPECT_EQ(desktop.opened[0], "https://www.pelmarfree.example/");
    // The spaces of the subject are written as %20, as a mailto link requires.
    EXPECT_EQ(desktop.opened[1], "mailto:contact@pelmarfree.example?subject=remarques%20sur%20Pelmar%20Free");
    EXPECT_EQ(ui.Label15->text(), QStringLiteral("https://www.pelmarfree.example/"));
}

TEST_F(MainWindow, SliderShowsItsValueInItsLabelAndToolTip)
{
    frmEssaiMemCpu w;
    const Controls ui(w);
    ASSERT_TRUE(w.load());
    EXPECT_EQ(ui.Label17->text(), QStringLiteral("10 %"));
    ui.Slider1->setValue(35);
    EXPECT_EQ(ui.Label17->text(), QStringLiteral("35 %"));
    EXPECT_EQ(ui.Slider1->toolTip(), QStringLiteral("35 %"));
}

TEST_F(MainWindow, OptimisationRunShowsTheFillThenTwentyStepsThenWhatItFreed)
{
    // 64 MiB of memory, of which only the reserve and 16 MiB can be had: a small real block.
    system.memory = {64 << 20, 40 << 20, 10 << 20};
    // What can be had is the reserve plus 16 MiB. The run leaves the reserve alone, so its block
    // stays at 16 MiB at most and the fill is short on any machine.
    system.obtainable = optimiser::memoryReserve(64 << 20, std::nullopt) + (16 << 20);
    frmEssaiMemCpu w;
    ASSERT_TRUE(w.load());
    const Controls ui(w);
    // The memory tick must have put its figure in the tag of Bar before a run is asked for;
    // MainWindowEnd waits for the same thing.
    ASSERT_TRUE(waitForTick(ui.Bar));

    QStringList steps;
    QList<bool> monitorEnabled;
    bool filled = false;
    // Qt calls slots in the order they were connected, so this one runs after those connected
    // during construction and load() and sees the text the window has just set. It holds the
    // locals by reference, and is called when a wait below lets the timer fire.
    QObject::connect(ui.Timer2, &QTimer::timeout, [&] {
        const QString text = ui.Label14->text();
        if (text.startsWith(QStringLiteral("Remplissage de la mémoire : "))) {
            EXPECT_TRUE(steps.isEmpty()) << "the fill shows before the steps";
            EXPECT_TRUE(ui.aiMemCpu1->Enabled()) << "the graphs go on during the fill";
            return;
        }
        // exchange() returns the former value, so the memory is changed once, on the first tick
        // that no longer shows the fill. Changing it at each tick would do no harm to the sum but
        // would hide when the block is given back.
        if (!std::exchange(filled, true))
            system.memory.freePhys = 30 << 20; // the block given back: 20 MiB more free
        steps << text;
        monitorEnabled << ui.aiMemCpu1->Enabled();
    });
    ui.Rey4->setChecked(true);
    ui.ReyCommand2->click();
    // Read before any event is handled: the click itself must set the text and the bar, without
    // waiting for the first tick of Timer2.
    EXPECT_EQ(ui.Label14->text(), QStringLiteral("Remplissage de la mémoire : 0 %"));
    EXPECT_TRUE(ui.Bar->isVisibleTo(ui.Frame2));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ui.Timer2->isActive(); }, 10000));
    // The interval was 100 at the start; the run has moved to the faster pace for its steps.
    EXPECT_EQ(ui.Timer2->interval(), 10);

    // The steps are 5 % apart: index 9 shows 9 x 5 = 45 and index 19 shows 95. A text with 100 %
    // is never seen, because the run ends after the twentieth tick.
    ASSERT_EQ(steps.size(), 20);
    EXPECT_EQ(steps.first(), QStringLiteral("Progression du Processus:  0 %"));
    EXPECT_EQ(steps[9], QStringLiteral("Progression du Processus:  45 %"));
    EXPECT_EQ(steps.last(), QStringLiteral("Progression du Processus:  95 %"));
    // The graphs stand still during the steps, up to and including the nineteenth tick, and come
    // back on the last one. A run that ended without this would leave the monitor off for good.
    EXPECT_FALSE(monitorEnabled[18]);
    EXPECT_TRUE(monitorEnabled.last()); // the 20th tick brings it back
    EXPECT_TRUE(ui.aiMemCpu1->Enabled());

    // Once the system has settled, the gain stays in view, the bar hidden, until the next run.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ui.Label14->text().startsWith(QStringLiteral("Libérés")); }, 5000));
    // The gain is the free memory after the run less that before it: 30 - 10 = 20 MiB. The middle
    // figure of system.memory, 40 MiB, has no part in it.
    EXPECT_EQ(ui.Label14->text(), QStringLiteral("Libérés : 20 Mo"));
    EXPECT_FALSE(ui.Bar->isVisibleTo(ui.Frame2));
    EXPECT_TRUE(ui.Label14->isVisibleTo(ui.Frame2));
    EXPECT_FALSE(ui.Image3->isVisibleTo(ui.Frame2));
    // Long enough for two memory ticks and one of the up-time, none of which may overwrite the
    // result or bring the bar back.
    QTest::qWait(1200);
    EXPECT_EQ(ui.Label14->text(), QStringLiteral("Libérés : 20 Mo"));
}

// The end asked for while the window is in the tray and a run fills its block: the hidden
// window's close step runs, and the block is back once it is over. Left to the run, the
// block would be back only after a tick of Timer2 and the system's own time.
class MainWindowEnd : public ::testing::Test {
protected:
    SlowReleaseSystem system;
    platform::ScopedSystem systemScope{system};
    platform::FakeDesktop desktop;
    platform::ScopedDesktop desktopScope{desktop};
    // Declared last so that it is destroyed first, while the fake system and desktop are still in
    // force.
    frmEssaiMemCpu window;

    void SetUp() override
    {
        system.memory = {64 << 20, 40 << 20, 10 << 20};
        system.obtainable = optimiser::memoryReserve(64 << 20, std::nullopt) + (16 << 20);
        ASSERT_TRUE(window.load());
        window.show();
        const Controls ui(window);
        // The run is started after a memory tick, as in the test of a whole run above.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !runtime::tag(ui.Bar).isEmpty(); }, 5000));
        window.findChild<QAbstractButton*>(QStringLiteral("ReyCommand3"))->click();
        ui.ReyCommand2->click();
        // A fatal failure in SetUp() makes GoogleTest skip the test body, so the tests below can
        // count on a fill in progress.
        ASSERT_TRUE(ui.Timer2->isActive()) << "the fill runs";
    }

    // The 100 ms limit is what tells a close that waits for the block from a run left to itself:
    // Timer2 alone takes 100 ms to tick, and the slow release comes on top. A longer limit would
    // let both pass.
    void expectClosedWithTheBlockBack()
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return system.released.load(); }, 100))
            << "the block is given back and waited for by the close";
        EXPECT_FALSE(Controls(window).Timer2->isActive());
    }
};

TEST_F(MainWindowEnd, QuiterFromTheTrayMenu)
{
    auto* tray = window.findChild<tray::TrayIcon*>();
    ASSERT_NE(tray, nullptr);
    // The signal is emitted directly, as there is no notification area offscreen whose menu could
    // be clicked.
    emit tray->quitRequested();
    expectClosedWithTheBlockBack();
}

TEST_F(MainWindowEnd, SigtermAndSigint)
{
    // Has to come before raise(): the default action of both signals is to end the process, and
    // the test program with it.
    closeOnQuitSignals(&window);
    ::raise(SIGTERM);
    expectClosedWithTheBlockBack();
    ::raise(SIGINT); // the window is closed already: nothing more happens, the process goes on
    // Gives the event loop time to deliver the second signal to the closed window while the test
    // still runs, so that a crash there would be seen.
    QTest::qWait(20);
}

TEST_F(MainWindow, ApplyWritesTheTweaksAndDisablesTheWindowForItsProgress)
{
    frmEssaiMemCpu w;
    ASSERT_TRUE(w.load());
    const Controls ui(w);
    // The unseen progress of the load ends on its own and leaves the window enabled.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ui.Timer4->isActive(); }, 10000));
    EXPECT_TRUE(w.isEnabled());

    ui.PelmarCB10->setChecked(true);
    ui.PelmarCmd2->click();
    // Checked right after the click, before any tick: the window is disabled at once, so a second
    // click cannot start the work again while the progress runs.
    EXPECT_FALSE(w.isEnabled());
    EXPECT_TRUE(ui.PelmarPBar1->isVisibleTo(ui.Frame4));
    EXPECT_TRUE(ui.Label23->isVisibleTo(ui.Frame4));
    const auto menuDelay = Registre::ReadRegValue(platform::registry::kHkeyCurrentUser, "Control Panel\\Desktop", "MenuShowDelay");
    // The length 2 takes in the terminating null of the literal: the value is stored with its null
    // character, and a plain std::string("0") would not be equal to it.
    EXPECT_EQ(std::get<std::string>(menuDelay), std::string("0", 2));

    QList<int> steps;
    // The first value seen is 8 and not 0, because this slot runs after the window's own has moved
    // the bar. Steps of 8 give 96 at the twelfth tick, and the thirteenth stops at 100.
    QObject::connect(ui.Timer4, &QTimer::timeout, [&] { steps << ui.PelmarPBar1->Value(); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ui.Timer4->isActive(); }, 10000));
    EXPECT_EQ(steps.size(), 13);
    EXPECT_EQ(steps.first(), 8);
    EXPECT_EQ(steps.last(), 100);
    EXPECT_TRUE(w.isEnabled());
    EXPECT_FALSE(ui.PelmarPBar1->isVisibleTo(ui.Frame4));
    EXPECT_FALSE(ui.Label23->isVisibleTo(ui.Frame4));
}

TEST_F(MainWindow, AdvancedOptionsOpenTheAdvancedWindowAndFermerBringsTheMainOneBack)
{
    frmEssaiMemCpu w;
    const Controls ui(w);
    ASSERT_TRUE(w.load());
    w.show();
    ui.PelmarCmd1->click();
    advance* window = nullptr;
    // The advanced window is a top-level one, so it is looked for among those of the application.
    // The visibility test leaves out an instance that exists without being shown.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* a = qobject_cast<advance*>(top); a && a->isVisible())
            window = a;
    ASSERT_NE(window, nullptr);
    // It steps aside to the notification area; offscreen there is none, and it stays in view.
    EXPECT_TRUE(w.isVisible());

    auto* fermer = window->findChild<QAbstractButton*>(QStringLiteral("ReyCommand1"));
    ASSERT_NE(fermer, nullptr);
    fermer->click();
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.isMinimized());
}

// The "Configuration :" panel's controls, by name.
struct ConfigurationControls {
    explicit ConfigurationControls(const Controls& ui) : ui(ui) {}
    // A reference, so the Controls must outlive this object; the tests declare it just before. It
    // also has to stay the first member, as the pointers below are initialised through it.
    const Controls& ui;
    QRadioButton* const Option1 = ui.get<QRadioButton>("Option1");
    QRadioButton* const Option2 = ui.get<QRadioButton>("Option2");
    QCheckBox* const Check1 = ui.get<QCheckBox>("Check1");
    QCheckBox* const Check2 = ui.get<QCheckBox>("Check2");
    QCheckBox* const Check3 = ui.get<QCheckBox>("Check3");
    QCheckBox* const Check4 = ui.get<QCheckBox>("Check4");
    QCheckBox* const Check5 = ui.get<QCheckBox>("Check5");
    QCheckBox* const Check6 = ui.get<QCheckBox>("Check6");
    QLineEdit* const Text3 = ui.get<QLineEdit>("Text3");
    QAbstractButton* const xpcmdbutton1 = ui.get<QAbstractButton>("xpcmdbutton1");
    QLabel* const lblApplyStatus = ui.get<QLabel>("lblApplyStatus");
    QLabel* const lblMinutesError = ui.get<QLabel>("lblMinutesError");
    QTimer* const ScheduleTimer = ui.get<QTimer>("ScheduleTimer");
};

TEST_F(MainWindow, ApplyPutsTheChoicesInForceAndSaysSo)
{
    frmEssaiMemCpu w;
    const Controls ui(w);
    const ConfigurationControls config(ui);
    ASSERT_TRUE(w.load());
    w.show();
    ui.ButtonPlus4->click();
    EXPECT_TRUE(config.lblApplyStatus->text().isEmpty());
    EXPECT_FALSE(config.ScheduleTimer->isActive());

    // These clicks change the controls and nothing else: stay on top (Check4), start at login
    // (Check5) and the schedule (Option1 with the minutes in Text3) take effect with the click on
    // xpcmdbutton1.
    config.Check4->click();
    config.Check5->click();
    config.Option1->click();
    config.Check1->click();
    config.Text3->setText(QStringLiteral("20"));
    config.xpcmdbutton1->click();
    EXPECT_EQ(config.lblApplyStatus->text().toStdString(), lang::text(lang::Text::ConfigApplied));
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Changing window flags through QWidget::setWindowFlags() hides the window, so it has to be in
    // view again after the change, and on the same panel.
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(ui.Frame3->isVisibleTo(&w));
    EXPECT_EQ(desktop.launchAtLogin, true);
    // The program to launch is the running one, here the test program itself, given with its
    // absolute path.
    EXPECT_EQ(desktop.launchProgram, QCoreApplication::applicationFilePath().toStdString());
    EXPECT_TRUE(config.ScheduleTimer->isActive());
    // The minutes become milliseconds: 20 x 60 x 1000 = 1200000.
    EXPECT_EQ(config.ScheduleTimer->interval(), 20 * 60 * 1000);
    // The applied number is written back with a space before it, so 20 reads as " 20"; a saved 5
    // comes back as " 5" in the same way.
    EXPECT_EQ(config.Text3->text(), QStringLiteral(" 20"));

    // A second click unticks each box, and Option2 takes over from Option1. Applying must undo
    // what was in force, and not just leave out the options that are off.
    config.Check4->click();
    config.Check5->click();
    config.Option2->click();
    config.xpcmdbutton1->click();
    EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(desktop.launchAtLogin, false);
    EXPECT_FALSE(config.ScheduleTimer->isActive());
}

// Changing "Toujours visible" keeps the window where it is, on the same native window.
TEST_F(MainWindow, StayOnTopChangesTheShownWindowInPlace)
{
    // The second argument states what the window system can do, so the outcome does not depend on
    // the platform the tests run on.
    frmEssaiMemCpu w(nullptr, WindowSystem{.keepsAbove = true});
    const Controls ui(w);
    const ConfigurationControls config(ui);
    ASSERT_TRUE(w.load());
    w.show();
    // Moves the window away from its default place. Otherwise a window put back at the default
    // would pass for one that had not moved.
    w.move(w.pos() + QPoint(37, 21));
    const QPoint where = w.pos();
    // The native handle would differ if the window were destroyed and made again, which is how a
    // change of flags through the widget can end.
    const WId native = w.winId();
    ui.ButtonPlus4->click();
    for (bool above : {true, false}) {
        config.Check4->click();
        config.xpcmdbutton1->click();
        EXPECT_EQ(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint), above);
        // The widget and its QWindow each hold their own flags. Both are checked, as setting one
        // alone would leave them saying different things.
        EXPECT_EQ(w.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint), above);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.pos(), where);
        EXPECT_EQ(w.winId(), native);
    }
}

// Where no window can be kept above, the box cannot be ticked and its tool tip says why.
TEST_F(MainWindow, StayOnTopIsDisabledWithItsReasonWhereNoWindowCanBeKeptAbove)
{
    frmEssaiMemCpu w(nullptr, WindowSystem{.keepsAbove = false});
    const Controls ui(w);
    const ConfigurationControls config(ui);
    ASSERT_TRUE(w.load());
    EXPECT_FALSE(config.Check4->isEnabled());
    EXPECT_EQ(config.Check4->toolTip().toStdString(), lang::text(lang::Text::ConfigNoStayOnTop));
    // The disabled box must not stand in the way of the other choices: applying still succeeds and
    // reports no problem.
    config.xpcmdbutton1->click();
    EXPECT_EQ(config.lblApplyStatus->text().toStdString(), lang::text(lang::Text::ConfigApplied));
    EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(MainWindow, RefusedMinutesAreSaidBesideTheFieldAndNothingIsApplied)
{
    frmEssaiMemCpu w;
    const Controls ui(w);
    const ConfigurationControls config(ui);
    ASSERT_TRUE(w.load());
    w.show();
    ui.ButtonPlus4->click();
    // A valid choice is made beside the bad minutes, to show that one refused field holds back the
    // whole panel.
    config.Check4->click();
    // setText() is not filtered by what the field accepts from the keyboard, so it can put in a
    // text that typing could not: typed, the 5 after the space would be refused.
    config.Text3->setText(QStringLiteral("4 5"));
    config.xpcmdbutton1->click();

    EXPECT_TRUE(config.lblMinutesError->isVisibleTo(&w));
    EXPECT_EQ(config.lblMinutesError->text().toStdString(), lang::text(lang::Text::ConfigMinutesInvalid));
    EXPECT_EQ(config.lblApplyStatus->text().toStdString(), lang::text(lang::Text::ConfigNotApplied));
    EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Three effects are ruled out: the window flag above, the call for the start at login here,
    // and the saved settings below, where no key of the CONFIGURATION section may exist.
    EXPECT_EQ(desktop.launchCalls, 0);
    for (const auto& [key, value] : desktop.settings)
        EXPECT_EQ(key.find("CONFIGURATION"), std::string::npos) << key;

    // Typing in the field takes the message away; a good value then applies.
    QTest::keyClick(config.Text3, Qt::Key_Backspace);
    EXPECT_FALSE(config.lblMinutesError->isVisibleTo(&w));
    config.Text3->setText(QStringLiteral("45"));
    config.xpcmdbutton1->click();
    EXPECT_FALSE(config.lblMinutesError->isVisibleTo(&w));
    // Check4 has been ticked since the first attempt. The refusal left the user's choices in the
    // controls, and the second click applies them.
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(MainWindow, Text3TakesOnlyTheDigitsOfANumberOfMinutes)
{
    frmEssaiMemCpu w;
    const Controls ui(w);
    const ConfigurationControls config(ui);
    ASSERT_TRUE(w.load());
    // Each key is judged by the text it would give. "ab99999" loses its letters, then stops at
    // 999, since 9999 is above 1440, the minutes of a day. "1441" loses its last 1 for the same
    // reason. A space may end the number, but no digit may follow it, so "12 3" keeps "12 " with
    // its space.
    const struct { const char* typed; const char* kept; } cases[] = {
        {"ab99999", "999"}, {"1440", "1440"}, {"1441", "144"}, {"4-5x", "45"}, {"12 3", "12 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        config.Text3->clear();
        QTest::keyClicks(config.Text3, QString::fromLatin1(c.typed));
        EXPECT_EQ(config.Text3->text(), QString::fromLatin1(c.kept));
    }
}

TEST_F(MainWindow, TheMinutesHintSitsInsideItsFrameInBothLanguages)
{
    frmEssaiMemCpu w;
    const Controls ui(w);
    const ConfigurationControls config(ui);
    ASSERT_TRUE(w.load());
    auto* frame = w.findChild<QWidget*>(QStringLiteral("FramePlus5"));
    ASSERT_TRUE(frame);
    // Gives a control's rectangle in the coordinates of the frame. Both origins are taken in the
    // window first, their common ancestor, so it works even if the control is not a direct child
    // of the frame.
    const auto inFrame = [&w, frame](QWidget* widget) {
        return QRect(widget->mapTo(&w, QPoint(0, 0)) - frame->mapTo(&w, QPoint(0, 0)), widget->size());
    };
    // Inside the frame's one-pixel border, below the box it speaks of.
    const QRect hint = inFrame(config.lblMinutesError);
    EXPECT_TRUE(frame->rect().adjusted(1, 1, -1, -1).contains(hint)) << hint.y() << " + " << hint.height();
    // QRect::bottom() is the last row inside the rectangle, so + 1 is the first row below the
    // field: the hint may touch the field but not overlap it.
    EXPECT_GE(hint.top(), inFrame(config.Text3).bottom() + 1);
    for (const bool inEnglish : {false, true}) {
        // The first pass measures the language in force at the start; the second switches to
        // English. The control must be measured after the switch, with the text that goes with it.
        if (inEnglish)
            lang::LanguageChange::instance().announce(PELMAR_SOURCE_DIR "/Lang/English.lng");
        const QString text = QString::fromStdString(lang::text(lang::Text::ConfigMinutesInvalid));
        const QFontMetrics metrics = config.lblMinutesError->fontMetrics();
        // The 6 pixels keep some room at the sides, so that the text does not run up to the edges
        // of the label.
        EXPECT_LE(metrics.horizontalAdvance(text), config.lblMinutesError->contentsRect().width() - 6) << text.toStdString();
        EXPECT_LE(metrics.height(), config.lblMinutesError->contentsRect().height()) << text.toStdString();
    }
    // The texts are shared by the whole test program. Without this the tests that follow would
    // find English where they expect French.
    lang::resetTexts();
}

TEST_F(MainWindow, AChoiceThatCannotBeAppliedIsSaidOnThePanel)
{
    // The outcome names the file that could not be written, but the message checked below names
    // its folder: the last part of the path is cut off.
    desktop.launchOutcome = {platform::DesktopOutcome::Status::NotWritable, "/nowhere/autostart/pelmar-free.desktop", ""};
    frmEssaiMemCpu w;
    const Controls ui(w);
    const ConfigurationControls config(ui);
    ASSERT_TRUE(w.load());
    config.Check5->click();
    config.xpcmdbutton1->click();
    EXPECT_EQ(config.lblApplyStatus->text().toStdString(), lang::text(lang::Text::ConfigAppliedExcept));
    // The whole message, with the folder, in a box that does not stop the window.
    auto* box = w.findChild<QMessageBox*>(QStringLiteral("ConfigurationProblems"));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->text().toStdString(), lang::text(lang::Text::ConfigAutostartFailed, {"/nowhere/autostart"}));
    // The memory timer runs on while the box is open, as the box is not a blocking one.
    EXPECT_TRUE(ui.Timer1->isActive());
    box->close();
}

TEST_F(MainWindow, TheNextStartShowsTheSavedChoicesAndPutsThemInForce)
{
    {
        frmEssaiMemCpu first;
        const Controls ui(first);
        const ConfigurationControls config(ui);
        ASSERT_TRUE(first.load());
        // The casts give the list one element type: radio buttons and check boxes have different
        // pointer types, from which none can be deduced.
        for (QAbstractButton* box : {static_cast<QAbstractButton*>(config.Option1), static_cast<QAbstractButton*>(config.Check1),
                                     static_cast<QAbstractButton*>(config.Check4), static_cast<QAbstractButton*>(config.Check6)})
            box->click();
        config.Text3->setText(QStringLiteral("5"));
        config.xpcmdbutton1->click();
    }
    frmEssaiMemCpu w;
    const Controls ui(w);
    const ConfigurationControls config(ui);
    ASSERT_TRUE(w.load());
    EXPECT_TRUE(config.Option1->isChecked());
    EXPECT_FALSE(config.Option2->isChecked());
    EXPECT_TRUE(config.Check1->isChecked());
    EXPECT_TRUE(config.Check4->isChecked());
    EXPECT_FALSE(config.Check5->isChecked());
    EXPECT_TRUE(config.Check6->isChecked());
    EXPECT_EQ(config.Text3->text(), QStringLiteral(" 5"));
    // load() alone has put the saved choices in force: the window has not been shown and nothing
    // has been clicked.
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(config.ScheduleTimer->isActive());
    EXPECT_EQ(desktop.launchAtLogin, false);

    // "Lancer réduit" with no notification area (offscreen): the window in view, saying why.
    w.showAtStart();
    // Hiding the window at the start would leave the user no way to reach it where there is no
    // tray icon, so it has to come up and give the reason.
    EXPECT_TRUE(w.isVisible());
    EXPECT_NE(w.findChild<QMessageBox*>(QStringLiteral("NoNotificationArea")), nullptr);
}

// The one check against this machine: the Home panel's total matches the memory status of
// the native system, and the free figure is within what can change between two readings.
// The desktop is a fake: the one-instance lock of a real one is shared with every other
// program run by this user.
TEST(MachineFigures, HomePanelMatchesTheMachinesMemoryStatus)
{
    const HiveFolder hives;
    const std::unique_ptr<platform::System> real = platform::createNativeSystem();
    // Declared after the native system and destroyed before it, so the system in force is never
    // one that is already gone. The window comes later still, for the same reason.
    const platform::ScopedSystem scoped(*real);
    platform::FakeDesktop desktop;
    const platform::ScopedDesktop desktopScope(desktop);
    frmEssaiMemCpu w;
    const Controls ui(w);
    ASSERT_TRUE(w.load());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !runtime::tag(ui.Timer1).isEmpty(); }, 5000));

    const platform::MemoryStatus status = real->memoryStatus();
    ASSERT_GT(status.totalPhys, 0);

    // The window adds 1 to the total before it writes it as a whole number, and the test does the
    // same: 536334336 bytes give 511.49 + 1 = 512.49, shown as 512.
    const std::string megabytes = runtime::formatWhole(double(status.totalPhys) / 1048576 + 1);
    EXPECT_EQ(ui.Label8->text().toStdString(), "RAM Totale  " + megabytes + " Mo");

    // Other programs (and tests running beside this one) move the free figure between the
    // tick and this reading: it must agree within 200 Mo in one of several tick-long tries.
    double shown = 0;
    double available = 0;
    bool agrees = false;
    // The first try compares at once; each later one waits 500 ms, the interval of Timer1, so that
    // the label can take a new figure. Ten tries wait 4.5 s at the most.
    for (int attempt = 0; attempt < 10 && !agrees; ++attempt) {
        if (attempt > 0)
            QTest::qWait(500);
        available = double(real->memoryStatus().availPhys) / 1048576;
        QString freeText = ui.Label10->text();
        freeText.remove(QStringLiteral("Mémoire libre : ")).remove(QStringLiteral(" Mo"));
        // The label is written with the decimal separator of the running locale, so it has to be
        // read back with the same one; a fixed point would fail on a machine that uses a comma.
        const auto shownFree = runtime::parseNumber(freeText.toStdString(), runtime::decimalSeparator());
        ASSERT_TRUE(shownFree);
        shown = *shownFree;
        agrees = std::abs(shown - available) <= 200.0;
    }
    EXPECT_TRUE(agrees) << "shown " << shown << " Mo free, the machine has " << available << " Mo available";
}

TEST_F(MainWindow, TheRunsTextsFitTheirLabelInBothLanguages)
{
    // During a run the text is one line above the bar; what the run ends with may take the
    // bar's place, which is hidden by then.
    frmEssaiMemCpu w;
    ASSERT_TRUE(w.load());
    const Controls ui(w);
    const QFontMetrics metrics = ui.Label14->fontMetrics();
    // The same alignment and word wrap as the label, so that the measured text breaks where the
    // drawn one does.
    const int flags = int(ui.Label14->alignment()) | Qt::TextWordWrap;
    // The height of a given number of lines in this font, measured on a sample: left(2 * lines -
    // 1) is "M" for one line and "M\nM" for two. It does not serve for more than two.
    const auto linesHigh = [&](int lines) {
        return metrics.boundingRect(ui.Label14->contentsRect(), flags, QStringLiteral("M\nM").left(2 * lines - 1)).height();
    };
    // The figures are chosen wide, so that shorter ones fit as well. The texts shown while the bar
    // is in view get one line, those that end a run get two.
    const struct { lang::Text text; const char* figure; int lines; } cases[] = {
        {lang::Text::OptimisationFilling, "99", 1},
        {lang::Text::OptimisationProgress, " 95", 1},
        {lang::Text::OptimisationFreed, "24576", 2},
        {lang::Text::OptimisationNothingToFree, "1048576", 2},
        {lang::Text::OptimisationNoMemory, "", 2},
        {lang::Text::OptimisationNotReady, "", 2},
    };
    for (const bool inEnglish : {false, true}) {
        if (inEnglish)
            lang::LanguageChange::instance().announce(PELMAR_SOURCE_DIR "/Lang/English.lng");
        for (const auto& c : cases) {
            const QString caption = QString::fromStdString(lang::text(c.text, {c.figure}));
            const QRect needed = metrics.boundingRect(ui.Label14->contentsRect(), flags, caption);
            // Wrapping cannot break a single long word, so the needed width can exceed the
            // rectangle given and has its own check.
            EXPECT_LE(needed.width(), ui.Label14->width()) << caption.toStdString();
            EXPECT_LE(needed.height(), linesHigh(c.lines)) << caption.toStdString();
            EXPECT_LE(needed.height(), ui.Label14->height()) << caption.toStdString();
        }
    }
    // Puts the shared texts back, so that the tests that follow do not find them in English.
    lang::resetTexts();
    // The bar stays below the first line.
    EXPECT_GE(ui.Bar->y(), ui.Label14->y() + linesHigh(1));
}

TEST_F(MainWindow, ChangerAndOkReachThePresenterWhichReadsTheSelectedName)
{
    frmEssaiMemCpu w;
    ASSERT_TRUE(w.load());
    auto* Check7 = w.findChild<QCheckBox*>(QStringLiteral("Check7"));
    auto* File1 = w.findChild<QListWidget*>(QStringLiteral("File1"));
    auto* ButtonPlus1 = w.findChild<QAbstractButton*>(QStringLiteral("ButtonPlus1"));
    // findChild() gives null for a missing control, so the three are checked together before the
    // first use.
    ASSERT_TRUE(Check7 && File1 && ButtonPlus1);

    const bool ticked = Check7->isChecked();
    Check7->click();
    // Compared with the state found at the start, so the test does not assume whether the box is
    // ticked by default: the list is enabled exactly when the box is ticked.
    EXPECT_EQ(File1->isEnabled(), !ticked);
    if (!Check7->isChecked())
        Check7->click();
    ASSERT_TRUE(File1->isEnabled());

    // The name is added by hand, so the test does not depend on which files the list holds. As the
    // newest item it is in the last row, which the next line selects.
    File1->addItem(QStringLiteral("English.lng"));
    File1->setCurrentRow(File1->count() - 1);
    ButtonPlus1->click();
    // The list holds the bare file name; the saved setting is the full path, made with the Lang
    // folder of the program.
    EXPECT_EQ(QString::fromStdString(desktop.settings["Pelmar Free/FILES/LNG"]),
              frmEssaiMemCpu::programFolder() + QStringLiteral("/Lang/English.lng"));
}
