#include "frmEssaiMemCpu.h"

#include "lang/ModTrans.h"
#include "optimiser/FillMemory.h"
#include "platform/fake/FakePlatform.h"
#include "platform/linux/LinuxPlatform.h"
#include "platform/registry/ScopedRegistry.h"
#include "platform/registry/linux/FileRegistry.h"
#include "tweaks/Registre.h"
#include "tweaks/advance.h"
#include "progressbar/XP_ProgressBar.h"
#include "runtime/ControlAccess.h"
#include "runtime/EventLoop.h"
#include "runtime/NumberFormat.h"
#include "ui_frmEssaiMemCpu.h"

#include <QAccessible>
#include <QApplication>
#include <QBitmap>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using platform::FakePlatform;
using platform::ScopedPlatform;

namespace {

// The registry of a test: both hives in a folder of its own.
struct TestRegistry {
    QTemporaryDir folder;
    platform::registry::FileRegistry registry{{folder.path().toStdString(), folder.path().toStdString(), {}, {}}};
    platform::registry::ScopedRegistry scoped{registry};
};

class MainWindow : public ::testing::Test {
protected:
    FakePlatform fake;
    ScopedPlatform scoped{fake};
    TestRegistry registry;

    void SetUp() override { fake.ticks = 7507000; }

    static bool waitForTick(QObject* slotOwner)
    {
        return QTest::qWaitFor([&] { return !runtime::tag(slotOwner).isEmpty(); }, 5000);
    }
};

} // namespace

TEST_F(MainWindow, StartsBorderlessRoundedWithItsSystemLines)
{
    frmEssaiMemCpu w;
    ASSERT_TRUE(w.load());
    auto& ui = w.ui();

    EXPECT_EQ(w.windowTitle(), QStringLiteral("Pelmar Free"));
    EXPECT_TRUE(w.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(w.size(), QSize(516, 328));

    // The 20 x 20 rounded corners cut the four corners; the rest is whole.
    const QRegion region = w.mask();
    for (QPoint outside : {QPoint(0, 0), QPoint(515, 0), QPoint(0, 327), QPoint(515, 327), QPoint(1, 1)})
        EXPECT_FALSE(region.contains(outside)) << outside.x() << "," << outside.y();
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
    auto& ui = w.ui();

    EXPECT_TRUE(w.Timer1()->isActive());
    EXPECT_EQ(w.Timer1()->interval(), 500);
    EXPECT_FALSE(w.Timer2()->isActive());
    EXPECT_EQ(w.Timer2()->interval(), 100);
    EXPECT_TRUE(w.Timer3()->isActive());
    EXPECT_EQ(w.Timer3()->interval(), 1000);
    EXPECT_TRUE(ui.aiMemCpu1->Enabled());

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
    EXPECT_TRUE(runtime::tag(w.Timer1()).isEmpty());
    EXPECT_TRUE(runtime::tag(ui.Bar).isEmpty());
    EXPECT_EQ(ui.RamLibre->position(), 25);
}

TEST_F(MainWindow, MemoryAndUpTimeTicksFillTheHomePanel)
{
    frmEssaiMemCpu w;
    ASSERT_TRUE(w.load());
    auto& ui = w.ui();
    ASSERT_TRUE(waitForTick(w.Timer1()));

    EXPECT_EQ(runtime::tag(w.Timer1()), QStringLiteral("512"));
    EXPECT_EQ(runtime::tag(ui.Bar), QStringLiteral("536334336."));
    EXPECT_EQ(ui.Label8->text(), QStringLiteral("RAM Totale  512 Mo"));
    EXPECT_EQ(ui.Label9->text(), QStringLiteral("Mémoire utilisée : 336.33 Mo"));
    EXPECT_EQ(ui.Label10->text(), QStringLiteral("Mémoire libre : 200. Mo"));
    EXPECT_EQ(ui.RamLibre->Value(), 39);
    EXPECT_EQ(ui.RamOqp->Value(), 61);

    // Nearly everything free: the free bar holds 100 and the used bar 0.
    fake.memory = {1048576000, 1048000000};
    ASSERT_TRUE(QTest::qWaitFor([&] { return ui.RamLibre->Value() == 100; }, 5000));
    EXPECT_EQ(ui.RamOqp->Value(), 0);

    ASSERT_TRUE(QTest::qWaitFor([&] { return ui.Label13->text().startsWith("Temps"); }, 5000));
    EXPECT_EQ(ui.Label13->text(), QStringLiteral("Temps de travail : 2h 5mn 7s"));
}

TEST_F(MainWindow, BarsAreProgressBarsToAssistiveTechnology)
{
    frmEssaiMemCpu w;
    ASSERT_TRUE(w.load());
    w.show();
    ASSERT_TRUE(waitForTick(w.Timer1()));
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(w.ui().RamLibre);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->role(), QAccessible::ProgressBar);
    ASSERT_NE(bar->valueInterface(), nullptr);
    EXPECT_EQ(bar->valueInterface()->currentValue().toInt(), 39);
}

TEST_F(MainWindow, SecondInstanceClosesAtOnceAndShowsNothing)
{
    fake.instanceLockFree = false;
    frmEssaiMemCpu w;
    EXPECT_FALSE(w.load());
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.ui().Label7->text(), QStringLiteral("Système : ")); // no further start-up step ran
}

TEST_F(MainWindow, FirstRunUsesTheMasterLanguageFile)
{
    frmEssaiMemCpu w;
    ASSERT_TRUE(w.load());
    EXPECT_EQ(ModTrans::LangFile, frmEssaiMemCpu::programFolder() + QStringLiteral("/Lang/Francais.lng"));
}

TEST_F(MainWindow, EachNavigationButtonShowsExactlyItsPanel)
{
    frmEssaiMemCpu w;
    ASSERT_TRUE(w.load());
    auto& ui = w.ui();
    const QList<QWidget*> panels{ui.Frame1, ui.Frame2, ui.Frame3, ui.Frame4, ui.Frame5};
    const std::pair<QAbstractButton*, QWidget*> clicks[] = {
        {ui.ButtonPlus5, ui.Frame2}, {ui.ButtonPlus4, ui.Frame3}, {ui.ButtonPlus4, ui.Frame3},
        {ui.ButtonPlus3, ui.Frame4}, {ui.ButtonPlus2, ui.Frame5}, {ui.ButtonPlus6, ui.Frame1},
    };
    for (const auto& [button, panel] : clicks) {
        button->click();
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
    auto& ui = w.ui();
    EXPECT_FALSE(ui.Label24->isVisible());
    ui.image2->click();
    EXPECT_TRUE(ui.Shape4->isVisible());
    EXPECT_TRUE(ui.Label24->isVisible());
    EXPECT_TRUE(ui.Label25->isVisible());

    QTest::mouseClick(ui.Label25, Qt::LeftButton);
    ASSERT_EQ(fake.opened.size(), 1u);
    EXPECT_EQ(QString::fromStdString(fake.opened[0]), frmEssaiMemCpu::programFolder() + "/Help/Hlp.chm");
    EXPECT_FALSE(ui.Shape4->isVisible());
    EXPECT_FALSE(ui.Label24->isVisible());
    EXPECT_FALSE(ui.Label25->isVisible());

    // Where nothing opens compiled help, the HTML pages of the same help stand in.
    fake.filesOpenable = false;
    ui.image2->click();
    QTest::mouseClick(ui.Label24, Qt::LeftButton);
    ASSERT_EQ(fake.opened.size(), 2u);
    const QString html = frmEssaiMemCpu::programFolder() + "/Help/en/index.html";
    EXPECT_EQ(QString::fromStdString(fake.opened[1]),
              QFile::exists(html) ? html : frmEssaiMemCpu::programFolder() + "/Help/EnHlp.chm");
}

TEST_F(MainWindow, LinksOpenTheHomePageAndANewMail)
{
    frmEssaiMemCpu w;
    ASSERT_TRUE(w.load());
    w.show();
    w.ui().ButtonPlus2->click();
    QTest::mouseClick(w.ui().Label15, Qt::LeftButton);
    QTest::mouseClick(w.ui().Label16, Qt::LeftButton);
    QTest::mouseClick(w.ui().Label16, Qt::RightButton); // not a click
    ASSERT_EQ(fake.opened.size(), 2u);
    EXPECT_EQ(fake.opened[0], "https://www.pelmarfree.example/");
    EXPECT_EQ(fake.opened[1], "mailto:contact@pelmarfree.example?subject=remarques%20sur%20Pelmar%20Free");
    EXPECT_EQ(w.ui().Label15->text(), QStringLiteral("https://www.pelmarfree.example/"));
}

TEST_F(MainWindow, SliderShowsItsValueInItsLabelAndToolTip)
{
    frmEssaiMemCpu w;
    ASSERT_TRUE(w.load());
    EXPECT_EQ(w.ui().Label17->text(), QStringLiteral("10 %"));
    w.ui().Slider1->setValue(35);
    EXPECT_EQ(w.ui().Label17->text(), QStringLiteral("35 %"));
    EXPECT_EQ(w.ui().Slider1->toolTip(), QStringLiteral("35 %"));
}

TEST_F(MainWindow, OptimisationRunPlaysTwentyStepsWithTheMonitorPaused)
{
    // 64 MiB of memory, of which only the reserve and 16 MiB can be had: a small real block.
    fake.memory = {64 << 20, 40 << 20};
    fake.obtainable = optimiser::memoryReserve(64 << 20) + (16 << 20);
    frmEssaiMemCpu w;
    ASSERT_TRUE(w.load());
    auto& ui = w.ui();
    ASSERT_TRUE(waitForTick(ui.Bar));

    QStringList texts;
    QList<bool> monitorEnabled;
    QObject::connect(w.Timer2(), &QTimer::timeout, [&] {
        texts << ui.Label14->text();
        monitorEnabled << ui.aiMemCpu1->Enabled();
    });
    ui.Rey4->setChecked(true);
    ui.ReyCommand2->click();
    EXPECT_EQ(w.Timer2()->interval(), 10);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.Timer2()->isActive(); }, 10000));

    ASSERT_EQ(texts.size(), 20);
    EXPECT_EQ(texts.first(), QStringLiteral("Progression du Processus:  0 %"));
    EXPECT_EQ(texts[9], QStringLiteral("Progression du Processus:  45 %"));
    EXPECT_EQ(texts.last(), QStringLiteral("Progression du Processus:  95 %"));
    EXPECT_FALSE(monitorEnabled[18]);
    EXPECT_TRUE(monitorEnabled.last()); // the 20th tick brings it back
    EXPECT_TRUE(ui.aiMemCpu1->Enabled());
    EXPECT_FALSE(ui.Bar->isVisibleTo(ui.Frame2));
    EXPECT_FALSE(ui.Label14->isVisibleTo(ui.Frame2));
    EXPECT_TRUE(ui.Image3->isVisibleTo(ui.Frame2));
    EXPECT_TRUE(ui.Shape1->isVisibleTo(ui.Frame2));
}

TEST_F(MainWindow, ModeBoxesSetTheProgressSpeed)
{
    fake.memory = {64 << 20, 40 << 20};
    fake.obtainable = optimiser::memoryReserve(64 << 20) + (1 << 20);
    frmEssaiMemCpu w;
    ASSERT_TRUE(w.load());
    auto& ui = w.ui();
    ASSERT_TRUE(waitForTick(ui.Bar));
    const struct { bool turbo, optimised; int interval; } cases[] = {
        {false, false, 100}, {true, false, 10}, {false, true, 250}, {true, true, 250},
    };
    for (const auto& c : cases) {
        ui.Rey4->setChecked(c.turbo);
        ui.Reybox3->setChecked(c.optimised);
        ui.ReyCommand2->click();
        EXPECT_EQ(w.Timer2()->interval(), c.interval) << c.turbo << c.optimised;
        // A click while progress shows starts over; one tick may fall in the click's yield.
        EXPECT_LE(ui.Bar->Value(), 5);
    }
}

TEST_F(MainWindow, NothingToBeHadTakesTheErrorPath)
{
    fake.obtainable = 0;
    frmEssaiMemCpu w;
    ASSERT_TRUE(w.load());
    auto& ui = w.ui();
    ASSERT_TRUE(waitForTick(ui.Bar));
    ui.Reybox3->setChecked(true);
    ui.ReyCommand2->click();
    EXPECT_TRUE(w.Timer2()->isActive());
    EXPECT_EQ(w.Timer2()->interval(), 100);
}

TEST_F(MainWindow, ClickBeforeTheFirstTickStillPlaysTheProgressAt100ms)
{
    frmEssaiMemCpu w;
    ASSERT_TRUE(w.load());
    w.Timer1()->stop(); // the slots stay empty: the block cannot be sized
    auto& ui = w.ui();
    ui.Rey4->setChecked(true);
    ui.ReyCommand2->click();
    EXPECT_TRUE(ui.Bar->isVisibleTo(ui.Frame2));
    EXPECT_TRUE(ui.Label14->isVisibleTo(ui.Frame2));
    EXPECT_FALSE(ui.Image3->isVisibleTo(ui.Frame2));
    EXPECT_EQ(ui.Bar->Value(), 0);
    EXPECT_TRUE(w.Timer2()->isActive());
    EXPECT_EQ(w.Timer2()->interval(), 100); // the error path skips the mode boxes
}
TEST_F(MainWindow, TweakBoxesAreTickedFromTheRegistryAtLoad)
{
    const auto hkcu = platform::registry::kHkeyCurrentUser;
    const char* desktop = "Control Panel\\Desktop";
    Registre::WriteRegValue(hkcu, desktop, "HungAppTimeOut", std::int32_t(1000), platform::registry::kRegDword);
    Registre::WriteRegValue(hkcu, desktop, "WaitToKillAppTimeout", std::string("5000"), platform::registry::kRegSz);
    Registre::WriteRegValue(hkcu, desktop, "AutoEndTasks", std::string("1"), platform::registry::kRegSz);
    Registre::WriteRegValue(hkcu, desktop, "MenuShowDelay", std::string("400"), platform::registry::kRegSz);
    frmEssaiMemCpu w;
    ASSERT_TRUE(w.load());
    auto& ui = w.ui();
    EXPECT_TRUE(ui.PelmarCB6->isChecked());  // DWORD 1000
    EXPECT_TRUE(ui.PelmarCB7->isChecked());  // ticked at design, absent from the registry
    EXPECT_FALSE(ui.PelmarCB8->isChecked()); // "5000"
    EXPECT_TRUE(ui.PelmarCB9->isChecked());
    EXPECT_FALSE(ui.PelmarCB10->isChecked());
}

TEST_F(MainWindow, ApplyWritesTheTweaksAndDisablesTheWindowForItsProgress)
{
    frmEssaiMemCpu w;
    ASSERT_TRUE(w.load());
    auto& ui = w.ui();
    // The unseen progress of the load ends on its own and leaves the window enabled.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.Timer4()->isActive(); }, 10000));
    EXPECT_TRUE(w.isEnabled());

    ui.PelmarCB10->setChecked(true);
    ui.PelmarCmd2->click();
    EXPECT_FALSE(w.isEnabled());
    EXPECT_TRUE(ui.PelmarPBar1->isVisibleTo(ui.Frame4));
    EXPECT_TRUE(ui.Label23->isVisibleTo(ui.Frame4));
    const auto menuDelay = Registre::ReadRegValue(platform::registry::kHkeyCurrentUser, "Control Panel\\Desktop", "MenuShowDelay");
    EXPECT_EQ(std::get<std::string>(menuDelay), std::string("0", 2));

    QList<int> steps;
    QObject::connect(w.Timer4(), &QTimer::timeout, [&] { steps << ui.PelmarPBar1->Value(); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.Timer4()->isActive(); }, 10000));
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
    ASSERT_TRUE(w.load());
    w.show();
    w.ui().PelmarCmd1->click();
    advance* window = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* a = qobject_cast<advance*>(top); a && a->isVisible())
            window = a;
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(w.isMinimized() || !w.isVisible());

    auto* fermer = window->findChild<QAbstractButton*>(QStringLiteral("ReyCommand1"));
    ASSERT_NE(fermer, nullptr);
    fermer->click();
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.isMinimized());
}

// The one check against this machine: the Home panel's total matches /proc/meminfo, and
// the free figure is within what can change between two readings.
TEST(MachineFigures, HomePanelMatchesProcMeminfo)
{
    platform::LinuxPlatform real;
    ScopedPlatform scoped(real);
    TestRegistry registry;
    frmEssaiMemCpu w;
    ASSERT_TRUE(w.load());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !runtime::tag(w.Timer1()).isEmpty(); }, 5000));

    QFile meminfo(QStringLiteral("/proc/meminfo"));
    ASSERT_TRUE(meminfo.open(QIODevice::ReadOnly));
    const auto status = platform::LinuxPlatform::parseMeminfo(meminfo.readAll().toStdString());
    ASSERT_TRUE(status);

    const std::string megabytes = runtime::formatWhole(double(status->totalPhys) / 1048576 + 1);
    EXPECT_EQ(w.ui().Label8->text().toStdString(), "RAM Totale  " + megabytes + " Mo");
    QString freeText = w.ui().Label10->text();
    freeText.remove(QStringLiteral("Mémoire libre : ")).remove(QStringLiteral(" Mo"));
    const auto shownFree = runtime::parseNumber(freeText.toStdString(), runtime::decimalSeparator());
    ASSERT_TRUE(shownFree);
    EXPECT_NEAR(*shownFree, double(status->availPhys) / 1e6, 200.0); // 200 MB of drift at most
}
