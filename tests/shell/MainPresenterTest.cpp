// The main window's behaviour, driven through a recording view: no toolkit, no window.

#include "shell/MainPresenter.h"

#include "RecordingMainView.h"
#include "SlowReleaseSystem.h"

#include "lang/LanguageChange.h"
#include "lang/ModTrans.h"
#include "lang/ProfileDocument.h"
#include "lang/RunTimeTexts.h"
#include "links/Links.h"
#include "optimiser/FillMemory.h"
#include "platform/fake/FakeDesktop.h"
#include "platform/fake/FakeSystem.h"
#include "settings/Application.h"
#include "support/ChildProcess.h"
#include "support/TempFolder.h"
#include "tweaks/Registre.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

// Given to the presenter as the program's own path; the Apply test expects this same string as the
// program to launch at login.
constexpr const char* kProgram = "/app/pelmar-free";

// Tests call the timer and click handlers themselves: nothing fires on its own, since the view
// just records which timers are started, at what interval, and what the controls show. make()
// builds a presenter without starting it, loaded() also runs the start-up, and runToTheEnd() plays
// a memory run up to its result. The members are destroyed in reverse order, so the presenter goes
// before the view, desktop and system it was given.
class Presenter : public testing::Test {
protected:
    platform::FakeSystem system;
    platform::ScopedSystem systemScope{system};
    platform::FakeDesktop desktop;
    RecordingMainView view;
    // The presenter's clock, read through the lambda in make(). It stands still unless a test
    // moves it, so a due time does not depend on how fast the test runs.
    optimiser::TimePoint now{};
    std::unique_ptr<MainPresenter> presenter;

    void SetUp() override
    {
        // 7507000 ms are 7507 s: 7200 s make 2 hours, and the remaining 307 s are 5 minutes and 7
        // seconds, the up time the tests expect.
        system.ticks = 7507000;
        designState(view);
    }
    // Run-time texts are shared by the whole process, so texts loaded by one test would otherwise
    // reach the next.
    void TearDown() override { lang::resetTexts(); }

    // The form's design state of the controls the tests read.
    static void designState(RecordingMainView& v)
    {
        v.checked[Control::PelmarCB7] = true;
        v.captions[Control::Text3] = " 45";
        // Just the prefix, without the system's name: a test that still finds it knows the
        // start-up step that completes this line did not run.
        v.captions[Control::Label7] = "Système : ";
    }

    MainPresenter& make(const std::string& folder = "/app")
    {
        // In tests that loop over cases the new presenter is built while the previous one still
        // exists; the assignment then destroys the old one, before load() is called on the new.
        // The lambda reads now at each call, so a later change of the member is seen.
        presenter = std::make_unique<MainPresenter>(view, desktop, system, folder, kProgram, [this] { return now; });
        return *presenter;
    }
    MainPresenter& loaded(const std::string& folder = "/app")
    {
        MainPresenter& p = make(folder);
        // EXPECT and not ASSERT: ASSERT returns without a value, which a function returning a
        // reference cannot do.
        EXPECT_TRUE(p.load());
        // What opens the help and the links is answered on other threads. Waiting here makes a
        // later click find the answers known, instead of depending on timing.
        p.opener().waitForAnswers();
        return p;
    }

    // The run's timers fired until the run is over: its steps played and what it freed
    // measured, and in view. The block is written on other threads meanwhile.
    bool resultInView() const
    {
        // Settle serves two waits, first for the system to settle and then for the result to stay
        // in view; the interval tells them apart. The active check comes first, so at() is not
        // reached for a timer that is not running.
        return view.active(Timer::Settle) &&
               view.timers.at(Timer::Settle).interval == optimiser::OptimisationRun::kResultShownMs;
    }
    void runToTheEnd(MainPresenter& p)
    {
        const auto limit = std::chrono::steady_clock::now() + testsupport::kHangLimit;
        while ((view.active(Timer::Timer2) || (view.active(Timer::Settle) && !resultInView())) &&
               std::chrono::steady_clock::now() < limit) {
            if (view.active(Timer::Settle) && !resultInView()) {
                // Stopped before its handler is called, because the handler may start it again for
                // the result's wait; stopping it afterwards would cancel that.
                view.stop(Timer::Settle);
                p.SettleTimer_Timer();
            }
            if (view.active(Timer::Timer2))
                p.Timer2_Timer();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // A failed ASSERT in a helper leaves just the helper: the calling test goes on with its
        // own checks. On success Settle is still active, holding the result in view.
        ASSERT_TRUE(!view.active(Timer::Timer2) && resultInView()) << "the run did not end";
    }
};

} // namespace

TEST_F(Presenter, TheStartUpRunsItsStepsInOrderAndComposesItsTextsAfterTheImport)
{
    // The import gives the controls the file's captions: the design ones here.
    view.import = [](RecordingMainView& v) {
        v.captions[Control::Label7] = "Système : ";
        // Emptied by the import, so the "35 %" expected below shows that the percentage is written
        // after it.
        v.captions[Control::Label17] = "";
    };
    loaded();
    const std::vector<std::string> steps = {"applyWindowShape", "translateAtLoad", "nameForAssistiveTechnology",
                                            "showLanguageNames", "centreOnScreen"};
    EXPECT_EQ(view.steps, steps);
    EXPECT_EQ(view.captions[Control::Label7], "Système : Windows 2000/XP [NT]");
    EXPECT_EQ(view.captions[Control::Label1], "Version : 5.01.2600");
    EXPECT_EQ(view.captions[Control::Label2], "Update Info : Service Pack 2");
    EXPECT_EQ(view.captions[Control::Label11], "Nom Machine : TESTHOST");
    EXPECT_EQ(view.captions[Control::Label12], "Adresse IP : 192.0.2.10");
    EXPECT_EQ(view.captions[Control::Label17], "35 %");
    EXPECT_EQ(view.toolTips[Control::Slider1], "35 %");

    for (Timer running : {Timer::Timer1, Timer::Timer3, Timer::Timer4})
        EXPECT_TRUE(view.active(running));
    EXPECT_FALSE(view.active(Timer::Timer2));
    EXPECT_EQ(view.timers[Timer::Timer2].interval, 100);
    EXPECT_EQ(view.monitorClears, 1);
    EXPECT_TRUE(view.monitorOn);

    EXPECT_FALSE(view.isVisible(Control::Bar));
    EXPECT_FALSE(view.isVisible(Control::Label14));
    EXPECT_TRUE(view.isVisible(Control::Image3));
    EXPECT_TRUE(view.isVisible(Control::Shape1));
    EXPECT_TRUE(view.checked[Control::Rey3]);
    EXPECT_FALSE(view.isVisible(Control::lblMinutesError));
    EXPECT_EQ(view.captions[Control::lblApplyStatus], "");

    presenter->showAtStart();
    EXPECT_TRUE(view.shown);
}

TEST_F(Presenter, SecondInstanceClosesAtOnceAndShowsNothing)
{
    desktop.instanceLockFree = false; // the copy that runs holds it
    // The refusal has to come before the first start-up step: the view must have recorded none,
    // and the design caption must be untouched.
    EXPECT_FALSE(make().load());
    EXPECT_TRUE(view.closed);
    EXPECT_TRUE(view.steps.empty());
    EXPECT_EQ(view.captions[Control::Label7], "Système : "); // no further start-up step ran
    EXPECT_EQ(desktop.showAsks, 1); // the copy that runs was asked to show its window
    // The refused copy must not install a handler for show requests, since those are for the copy
    // that holds the lock.
    EXPECT_FALSE(desktop.showRequested);
}

// The copy that runs brings its window forward at each second start's request, with the
// request's token, until it ends.
TEST_F(Presenter, TheCopyThatRunsBringsItsWindowForwardWhenAskedBySecondStarts)
{
    loaded();
    ASSERT_TRUE(desktop.showRequested);
    // Drops the start-up's own steps, so that the exact comparison below sees what the two
    // requests did.
    view.steps.clear();
    desktop.showRequested("token-1");
    // An empty token is still a request: the window is shown and the empty token passed on as it
    // is.
    desktop.showRequested("");
    EXPECT_EQ(view.activations, (std::vector<std::string>{"token-1", ""}));
    EXPECT_EQ(view.steps, (std::vector<std::string>{"showMainWindow", "showMainWindow"}));
    // The handler leads into the presenter, so it has to be gone with it; a request arriving later
    // would otherwise call into a destroyed object.
    presenter.reset();
    EXPECT_FALSE(desktop.showRequested);
}

TEST_F(Presenter, ALockThatCannotBeMadeStartsTheProgramAndSaysSoOnStandardError)
{
    // Unlike a lock held by another copy, a lock that cannot be made does not stop the start:
    // load() answers true, the window stays open, and the changed system line proves that the
    // later steps ran.
    desktop.instanceLockMakeable = false;
    testing::internal::CaptureStderr();
    const bool started = make().load();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(started);
    EXPECT_FALSE(view.closed);
    EXPECT_NE(view.captions[Control::Label7], "Système : ");
    EXPECT_NE(said.find(lang::text(lang::Text::InstanceLockUnavailable)), std::string::npos) << said;
}

TEST_F(Presenter, EachNavigationButtonShowsExactlyItsPanel)
{
    MainPresenter& p = loaded();
    const Control panels[] = {Control::Frame1, Control::Frame2, Control::Frame3, Control::Frame4, Control::Frame5};
    // ButtonPlus4 comes twice in a row: a second click on the panel in view must leave it there,
    // not toggle it away. The last click returns to Frame1, and after each of the six clicks all
    // five panels are checked.
    const std::pair<Control, Control> clicks[] = {
        {Control::ButtonPlus5, Control::Frame2}, {Control::ButtonPlus4, Control::Frame3},
        {Control::ButtonPlus4, Control::Frame3}, {Control::ButtonPlus3, Control::Frame4},
        {Control::ButtonPlus2, Control::Frame5}, {Control::ButtonPlus6, Control::Frame1},
    };
    for (const auto& [button, panel] : clicks) {
        p.navigationClick(button);
        for (Control shown : panels)
            EXPECT_EQ(view.isVisible(shown), shown == panel) << controlName(button) << " -> " << controlName(shown);
    }
}

TEST_F(Presenter, MemoryAndUpTimeTicksFillTheHomePanelAndTheTrayMenu)
{
    MainPresenter& p = loaded();
    p.Timer1_Timer();
    EXPECT_EQ(view.tags[Control::Timer1], "512");
    // 536334336 bytes divided by 1048576 are about 511.49 MB, which the tag and the caption give
    // as 512. The bytes are kept with a trailing point.
    EXPECT_EQ(view.tags[Control::Bar], "536334336.");
    EXPECT_EQ(view.captions[Control::Label8], "RAM Totale  512 Mo");
    EXPECT_EQ(view.captions[Control::Label9], "Mémoire utilisée : 320.75 Mo");
    EXPECT_EQ(view.captions[Control::Label10], "Mémoire libre : 190.73 Mo");
    // 190.73 of 511.49 MB is 37.3 %, and 320.75 is 62.7 %: rounded, the two bars read 37 and 63
    // and add up to 100.
    EXPECT_EQ(view.values[Control::RamLibre], 37);
    EXPECT_EQ(view.values[Control::RamOqp], 63);
    EXPECT_EQ(view.trayStatistics, std::make_pair(view.captions[Control::Label10], view.captions[Control::Label9]));

    p.Timer3_Timer();
    EXPECT_EQ(view.captions[Control::Label13], "Temps de travail : 2h 5mn 7s");
}

TEST_F(Presenter, ALanguageChangeComposesTheWindowsOwnTextsAgain)
{
    MainPresenter& p = loaded();
    view.captions[Control::Text3] = "0";
    p.xpcmdbutton1_Click(); // refused: both messages of the panel are shown
    // The view has taken the new file's captions, which hold the design texts.
    view.captions[Control::Label7] = "Système : ";
    view.captions[Control::Label8] = "Mémoire Totale :";
    lang::loadTexts(lang::ProfileDocument::parse("[Texts]\r\nSystemPlatform=System: %1\r\n"
                                                 "MemoryTotal=Total RAM  %1 MB\r\nConfigNotApplied=Nothing applied\r\n"
                                                 "UpTime=Up %1h %2m %3s\r\n"));
    // No timer is fired in this test: the memory and up-time lines have to be composed again by
    // this call, or they would stay in the old language until their next tick.
    p.languageChanged();
    EXPECT_EQ(view.captions[Control::Label7], "System: Windows 2000/XP [NT]");
    EXPECT_EQ(view.captions[Control::Label8], "Total RAM  512 MB");
    EXPECT_EQ(view.captions[Control::Label13], "Up 2h 5m 7s");
    EXPECT_EQ(view.captions[Control::lblApplyStatus], "Nothing applied");
    // The document above has no text for this message, so the expected words are asked of
    // lang::text instead of being written out.
    EXPECT_EQ(view.captions[Control::lblMinutesError], lang::text(lang::Text::ConfigMinutesInvalid));
    EXPECT_EQ(view.trayRetranslations, 1);
}

namespace {

// A program folder of the test's own, with the help's HTML pages beside the compiled help.
class HelpFolder {
public:
    // The random number in the name keeps test runs that overlap from sharing a folder, where the
    // first to finish would delete the other's pages.
    HelpFolder()
    {
        std::random_device random;
        m_path = std::filesystem::temp_directory_path() / ("pelmar-help-" + std::to_string(random()));
        for (const char* language : {"en", "fr"}) {
            std::filesystem::create_directories(m_path / "Help" / language);
            std::ofstream(m_path / "Help" / language / "index.html") << "<html></html>";
        }
    }
    ~HelpFolder()
    {
        // With an error code remove_all reports a failed deletion instead of throwing, and an
        // exception leaving a destructor would end the whole test program.
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    // Forward slashes on every platform, so that paths made by appending "/Help/..." compare equal
    // to the ones opened.
    std::string path() const { return m_path.generic_string(); }

private:
    std::filesystem::path m_path;
};

} // namespace

TEST_F(Presenter, TheHelpChoiceOpensItsFileAndHidesItself)
{
    const HelpFolder folder;
    const struct {
        const char* what;
        bool compiledOpens;
        bool pages;
        void (MainPresenter::*click)();
        const char* opened;
    } cases[] = {
        {"FR", true, true, &MainPresenter::Label25_Click, "/Help/Hlp.chm"},
        {"EN", true, true, &MainPresenter::Label24_Click, "/Help/EnHlp.chm"},
        {"EN, nothing opens compiled help", false, true, &MainPresenter::Label24_Click, "/Help/en/index.html"},
        {"FR, nothing opens compiled help", false, true, &MainPresenter::Label25_Click, "/Help/fr/index.html"},
        {"FR, no pages either", false, false, &MainPresenter::Label25_Click, "/Help/Hlp.chm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        desktop.opened.clear();
        // Has to be in place before loaded(): the question is put during the start-up, and a later
        // change would not reach the click. ends_with limits the refusal to compiled help, so the
        // HTML pages can still be opened.
        desktop.canOpenAnswer = [&](const std::string& target) { return c.compiledOpens || !target.ends_with(".chm"); };
        const std::string programFolder = c.pages ? folder.path() : "/nowhere";
        // Assigned in place: the presenter keeps working on this same object, while hidden panels
        // and recorded failures of the previous case are wiped.
        view = RecordingMainView();
        MainPresenter& p = loaded(programFolder);
        p.image2_Click();
        for (Control choice : {Control::Shape4, Control::Label24, Control::Label25})
            EXPECT_TRUE(view.isVisible(choice));
        (p.*c.click)();
        // With neither a program for compiled help nor any pages, the compiled file is still the
        // one chosen, and it is named as what could not be opened.
        const std::string expected = programFolder + c.opened;
        if (c.compiledOpens || c.pages) {
            EXPECT_EQ(desktop.opened, std::vector<std::string>{expected});
        } else {
            EXPECT_TRUE(desktop.opened.empty()); // nothing opens it: not tried, and said
            EXPECT_EQ(view.cannotOpen, std::vector<std::string>{expected});
        }
        for (Control choice : {Control::Shape4, Control::Label24, Control::Label25})
            EXPECT_FALSE(view.isVisible(choice));
    }
}

TEST_F(Presenter, LinksOpenTheHomePageAndANewMail)
{
    MainPresenter& p = loaded();
    p.Label15_Click();
    p.Label16_Click();
    const std::vector<std::string> opened = {links::kHomePage,
                                             links::mailLink(lang::text(lang::Text::MailSubject))};
    EXPECT_EQ(desktop.opened, opened);
    EXPECT_TRUE(view.cannotOpen.empty());

    desktop.opens = false; // a program was there, and failed to start
    p.Label16_Click();
    EXPECT_EQ(view.cannotOpen, std::vector<std::string>{opened[1]});
}

// Whether anything opens the help and the links is asked once, at the start and off the
// interface thread; a click does not ask again, and what nothing opens is not tried.
TEST_F(Presenter, TheOpenersAreAskedOnceOffTheInterfaceThread)
{
    std::promise<void> release;
    const std::shared_future<void> released = release.get_future().share();
    // The test and the watchdog may both release the answers, and a second set_value on the same
    // promise would throw.
    std::once_flag releasedOnce;
    const auto releaseAnswers = [&] { std::call_once(releasedOnce, [&] { release.set_value(); }); };
    // Should the start wait for the answers, this lets it go on after a while, and says so.
    std::atomic<bool> startWaited = false;
    std::thread watchdog([&] {
        if (released.wait_for(testsupport::kHangLimit) == std::future_status::timeout) {
            startWaited = true;
            releaseAnswers();
        }
    });
    std::atomic<int> asked = 0;
    std::atomic<bool> onTheInterfaceThread = false;
    const std::thread::id interfaceThread = std::this_thread::get_id();
    desktop.canOpenAnswer = [&](const std::string&) {
        ++asked;
        onTheInterfaceThread = onTheInterfaceThread || std::this_thread::get_id() == interfaceThread;
        released.wait(); // another program that takes its time
        return false;
    };
    // make() and not loaded(), which would wait for answers that are still held back.
    MainPresenter& p = make();
    // The result is stored and asserted after the join: a failed ASSERT returns at once, and
    // destroying a std::thread not yet joined ends the program.
    const bool started = p.load();
    // Released first: the watchdog sleeps on the same future, so the join below then returns at
    // once instead of after the hang limit.
    releaseAnswers();
    watchdog.join();
    ASSERT_TRUE(started);
    EXPECT_FALSE(startWaited) << "the start waited for the answers";
    p.opener().waitForAnswers();
    p.Label15_Click();
    p.image2_Click();
    p.Label25_Click();
    EXPECT_TRUE(desktop.opened.empty());
    // No pages stand under /app, so the help click falls back to the compiled file. Both targets
    // are reported without an attempt to open them.
    EXPECT_EQ(view.cannotOpen, (std::vector<std::string>{links::kHomePage, "/app/Help/Hlp.chm"}));
    EXPECT_EQ(asked, 6); // two help files and two pages, the home page, the mail
    EXPECT_FALSE(onTheInterfaceThread);
}

TEST_F(Presenter, TweakBoxesAreTickedFromTheRegistryAtLoad)
{
    const auto hkcu = platform::registry::kHkeyCurrentUser;
    const char* key = "Control Panel\\Desktop";
    // Written before loaded(), which is when the boxes read the registry. The values cover a DWORD
    // and strings, some that tick their box and some that do not: AutoEndTasks "1" ticks,
    // MenuShowDelay "400" does not.
    Registre::WriteRegValue(hkcu, key, "HungAppTimeOut", std::int32_t(1000), platform::registry::kRegDword);
    Registre::WriteRegValue(hkcu, key, "WaitToKillAppTimeout", std::string("5000"), platform::registry::kRegSz);
    Registre::WriteRegValue(hkcu, key, "AutoEndTasks", std::string("1"), platform::registry::kRegSz);
    Registre::WriteRegValue(hkcu, key, "MenuShowDelay", std::string("400"), platform::registry::kRegSz);
    loaded();
    EXPECT_TRUE(view.checked[Control::PelmarCB6]);  // DWORD 1000
    EXPECT_TRUE(view.checked[Control::PelmarCB7]);  // ticked at design, absent from the registry
    EXPECT_FALSE(view.checked[Control::PelmarCB8]); // "5000"
    EXPECT_TRUE(view.checked[Control::PelmarCB9]);
    EXPECT_FALSE(view.checked[Control::PelmarCB10]);
}

TEST_F(Presenter, BoostApplyWritesTheTweaksAndDisablesTheWindowForItsProgress)
{
    MainPresenter& p = loaded();
    // The unseen progress of the load ends on its own and leaves the window enabled.
    for (int tick = 0; tick < 100 && view.active(Timer::Timer4); ++tick)
        p.Timer4_Timer();
    EXPECT_FALSE(view.active(Timer::Timer4));
    EXPECT_TRUE(view.enabled);

    view.checked[Control::PelmarCB10] = true;
    p.PelmarCmd2_Click();
    EXPECT_FALSE(view.enabled);
    EXPECT_TRUE(view.isVisible(Control::PelmarPBar1));
    EXPECT_TRUE(view.isVisible(Control::Label23));
    EXPECT_TRUE(view.active(Timer::Timer4));
    const auto menuDelay =
        Registre::ReadRegValue(platform::registry::kHkeyCurrentUser, "Control Panel\\Desktop", "MenuShowDelay");
    // The length 2 keeps the terminating zero: the value is written as two characters, '0' and
    // NUL, and a plain "0" would compare unequal.
    EXPECT_EQ(std::get<std::string>(menuDelay), std::string("0", 2));

    std::vector<int> steps;
    for (int tick = 0; tick < 100 && view.active(Timer::Timer4); ++tick) {
        p.Timer4_Timer();
        steps.push_back(view.values[Control::PelmarPBar1]);
    }
    // The bar advances by 8 a tick: twelve ticks reach 96, and the thirteenth would make 104 but
    // is held at 100, where the progress ends.
    EXPECT_EQ(steps.size(), 13u);
    EXPECT_EQ(steps.front(), 8);
    EXPECT_EQ(steps.back(), 100);
    EXPECT_TRUE(view.enabled);
    EXPECT_FALSE(view.isVisible(Control::PelmarPBar1));
    EXPECT_FALSE(view.isVisible(Control::Label23));
}

// Where the system has settings of its own (Linux): ticked at load when in force, and no
// hive written by an Apply.
TEST_F(Presenter, OnLinuxTheBoxesTickWhenTheirSettingIsInForceAndNoHiveIsWritten)
{
    system.shutdown = &platform::kLinuxShutdownOptions;
    system.inForce = {platform::ShutdownSetting::UserServiceStopWait};
    // The same value ticks PelmarCB6 in the registry test above; here it has to be ignored.
    Registre::WriteRegValue(platform::registry::kHkeyCurrentUser, "Control Panel\\Desktop", "HungAppTimeOut",
                            std::int32_t(1000), platform::registry::kRegDword);
    MainPresenter& p = loaded();
    EXPECT_FALSE(view.checked[Control::PelmarCB6]); // the hive is not Linux's
    EXPECT_TRUE(view.checked[Control::PelmarCB7]);  // ticked at design
    EXPECT_TRUE(view.checked[Control::PelmarCB8]);
    EXPECT_FALSE(view.checked[Control::PelmarCB10]); // no menu delay on Linux: not "0"

    p.PelmarCmd2_Click();
    for (int tick = 0; tick < 100 && view.active(Timer::Timer4); ++tick) {
        p.Timer4_Timer();
        // The work is done on another thread, and Timer4 runs on until it is back; the pause gives
        // that thread time within the 100 ticks.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    using platform::ShutdownSetting;
    ASSERT_EQ(system.shutdownCalls().size(), 1u);
    const auto changes = system.shutdownCalls()[0];
    // Five boxes give three changes, because two of them have no setting on Linux. The order is
    // that of the boxes: the first is off as PelmarCB6 was not ticked, the other two on.
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[0].setting, ShutdownSetting::HungWindowCheck);
    EXPECT_FALSE(changes[0].on);
    EXPECT_TRUE(changes[1].on);
    EXPECT_TRUE(changes[2].on);
    EXPECT_EQ(Registre::ReadRegValue(platform::registry::kHkeyCurrentUser, "Control Panel\\Desktop", "MenuShowDelay"),
              Registre::RegValue{});
}

// The message comes once the progress has ended and the work is back, whichever is last;
// meanwhile the window takes input again and a second Apply says the first is at work.
TEST_F(Presenter, OnLinuxOneMessageListsEachBoxOnceTheProgressAndTheWorkAreBothOver)
{
    using Outcome = platform::ShutdownResult::Outcome;
    using platform::ShutdownSetting;
    system.shutdown = &platform::kLinuxShutdownOptions;
    // Three different outcomes, one for each setting, so that a mix-up between their lines in the
    // message would show. The 10 in the second comes back as "attente de 10 s".
    system.shutdownAnswers = {
        {ShutdownSetting::HungWindowCheck, {ShutdownSetting::HungWindowCheck, Outcome::Unavailable}},
        {ShutdownSetting::ServiceStopWait, {ShutdownSetting::ServiceStopWait, Outcome::Set, 10}},
        {ShutdownSetting::UserServiceStopWait, {ShutdownSetting::UserServiceStopWait, Outcome::Refused}},
    };
    std::promise<void> password;
    // The work waits on this future, so the test decides when it ends.
    system.shutdownGate = password.get_future().share();
    MainPresenter& p = loaded();
    for (int tick = 0; tick < 100 && view.active(Timer::Timer4); ++tick)
        p.Timer4_Timer();

    p.PelmarCmd2_Click();
    // Thirteen ticks bring the bar to 100 as on the registry path, while the work is still held.
    for (int tick = 0; tick < 13; ++tick)
        p.Timer4_Timer();
    EXPECT_TRUE(view.enabled);
    EXPECT_FALSE(view.isVisible(Control::PelmarPBar1));
    EXPECT_TRUE(view.active(Timer::Timer4)); // still waiting for the work
    EXPECT_TRUE(view.problems.empty());
    p.PelmarCmd2_Click();
    EXPECT_EQ(view.problems, std::vector<std::string>{lang::text(lang::Text::BoostBusy)});
    view.problems.clear();

    password.set_value();
    const auto limit = std::chrono::steady_clock::now() + testsupport::kHangLimit;
    while (view.active(Timer::Timer4) && std::chrono::steady_clock::now() < limit)
        p.Timer4_Timer();
    ASSERT_EQ(view.problems.size(), 1u);
    // The last two boxes have no setting here and were never sent, yet they are listed too, in the
    // words used for an unavailable one.
    EXPECT_EQ(view.problems[0], "Applications qui ne répondent plus : aucun réglage de ce type sur ce système\n"
                                "Arrêt des services : attente de 10 s (au prochain démarrage)\n"
                                "Arrêt des services de votre session : droits d'administrateur refusés ; rien n'a changé\n"
                                "Fin automatique des tâches : aucun réglage de ce type sur ce système\n"
                                "Délai des menus : aucun réglage de ce type sur ce système");
    EXPECT_EQ(system.shutdownCalls().size(), 1u);
}

TEST_F(Presenter, ARunShowsTheFillThenTwentyStepsThenWhatItFreed)
{
    // 64 MiB of memory, of which only the reserve and 16 MiB can be had: a small real block.
    system.memory = {64 << 20, 40 << 20, 10 << 20};
    system.obtainable = optimiser::memoryReserve(64 << 20, std::nullopt) + (16 << 20);
    MainPresenter& p = loaded();
    p.Timer1_Timer();
    view.checked[Control::Rey4] = true;
    p.ReyCommand2_Click();
    EXPECT_EQ(view.captions[Control::Label14], "Remplissage de la mémoire : 0 %");
    EXPECT_TRUE(view.isVisible(Control::Bar));

    std::vector<std::string> steps;
    std::vector<bool> monitorOn;
    const auto limit = std::chrono::steady_clock::now() + testsupport::kHangLimit;
    while (view.active(Timer::Timer2) && std::chrono::steady_clock::now() < limit) {
        p.Timer2_Timer();
        const std::string& text = view.captions[Control::Label14];
        // rfind with position 0 tests for a prefix. While the fill lasts, the number of ticks
        // varies with the other thread's speed, so those ticks are not counted as steps.
        if (text.rfind("Remplissage de la mémoire : ", 0) == 0) {
            EXPECT_TRUE(steps.empty()) << "the fill shows before the steps";
            EXPECT_TRUE(view.monitorOn) << "the graphs go on during the fill";
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        if (steps.empty())
            system.memory.freePhys = 30 << 20; // the block given back: 20 MiB more free
        steps.push_back(text);
        monitorOn.push_back(view.monitorOn);
    }
    EXPECT_EQ(view.timers[Timer::Timer2].interval, 10);
    ASSERT_EQ(steps.size(), 20u);
    EXPECT_EQ(steps.front(), "Progression du Processus:  0 %");
    // Steps go up by 5 %, so the tenth, at index 9, reads 45 and the twentieth 95; the run ends
    // without showing 100.
    EXPECT_EQ(steps[9], "Progression du Processus:  45 %");
    EXPECT_EQ(steps.back(), "Progression du Processus:  95 %");
    // Index 18 is the nineteenth step: the graphs are still held there, one tick before they
    // resume.
    EXPECT_FALSE(monitorOn[18]);
    EXPECT_TRUE(monitorOn.back()); // the 20th tick brings it back

    // Once the system has settled, the gain stays in view, the bar hidden, for ten seconds;
    // then the logo comes back.
    runToTheEnd(p);
    EXPECT_EQ(view.captions[Control::Label14], "Libérés : 20 Mo");
    EXPECT_FALSE(view.isVisible(Control::Bar));
    EXPECT_TRUE(view.isVisible(Control::Label14));
    EXPECT_FALSE(view.isVisible(Control::Image3));
    EXPECT_EQ(view.timers[Timer::Settle].interval, 10000);
    view.stop(Timer::Settle);
    p.SettleTimer_Timer();
    EXPECT_FALSE(view.isVisible(Control::Label14));
    EXPECT_TRUE(view.isVisible(Control::Image3));
    EXPECT_TRUE(view.isVisible(Control::Shape1));
    EXPECT_FALSE(view.isVisible(Control::Bar));
}

TEST_F(Presenter, ARunThatFreesNothingSaysHowMuchTheWindowShowedFree)
{
    system.memory = {64 << 20, 40 << 20, 10 << 20};
    system.obtainable = optimiser::memoryReserve(64 << 20, std::nullopt) + (1 << 20);
    MainPresenter& p = loaded();
    p.Timer1_Timer();
    EXPECT_EQ(view.captions[Control::Label10], "Mémoire libre : 40. Mo");
    p.ReyCommand2_Click();
    runToTheEnd(p);
    // The free figure is not changed during this run, so the gain is nil. The 40 is the one shown
    // in Label10, not the 10 MiB the gain is measured from, and it loses the trailing point of
    // "40.".
    EXPECT_EQ(view.captions[Control::Label14], "Rien à libérer : 40 Mo étaient déjà libres");
}

TEST_F(Presenter, ModeBoxesSetTheProgressSpeed)
{
    system.memory = {64 << 20, 40 << 20};
    system.obtainable = optimiser::memoryReserve(64 << 20, std::nullopt) + (1 << 20);
    MainPresenter& p = loaded();
    p.Timer1_Timer();
    // With both boxes ticked the slower 250 wins over the turbo's 10.
    const struct { bool turbo, optimised; int interval; } cases[] = {
        {false, false, 100}, {true, false, 10}, {false, true, 250}, {true, true, 250},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.turbo) + std::to_string(c.optimised));
        view.checked[Control::Rey4] = c.turbo;
        view.checked[Control::Reybox3] = c.optimised;
        p.ReyCommand2_Click();
        ASSERT_EQ(view.captions[Control::Label14].rfind("Remplissage", 0), 0u) << view.captions[Control::Label14];
        const auto limit = std::chrono::steady_clock::now() + testsupport::kHangLimit;
        // The fill comes first and lasts as long as its thread needs; the interval is checked once
        // the first step text has appeared.
        while (view.captions[Control::Label14].rfind("Progression", 0) != 0 && std::chrono::steady_clock::now() < limit) {
            p.Timer2_Timer();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(view.timers[Timer::Timer2].interval, c.interval);
        runToTheEnd(p);
    }
}

TEST_F(Presenter, ARunThatCannotBeMadeSaysWhyAndPlaysNothing)
{
    const struct { const char* name; bool afterTheFirstTick; const char* text; } cases[] = {
        {"nothing to be had", true, "Mémoire insuffisante : rien n'a été libéré"},
        {"a click before the first memory tick", false, "Mesures pas encore prêtes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Nothing can be had in both cases, yet without a first memory tick the missing measures
        // are what is said: that check comes before the attempt.
        system.obtainable = 0;
        view = RecordingMainView();
        MainPresenter& p = loaded();
        if (c.afterTheFirstTick)
            p.Timer1_Timer();
        p.ReyCommand2_Click();
        EXPECT_EQ(view.captions[Control::Label14], c.text);
        EXPECT_TRUE(view.isVisible(Control::Label14));
        EXPECT_FALSE(view.isVisible(Control::Image3));
        EXPECT_FALSE(view.isVisible(Control::Bar));
        EXPECT_FALSE(view.active(Timer::Timer2)); // no steps
        EXPECT_TRUE(view.monitorOn);
    }
}

TEST_F(Presenter, InTheTrayTheIconSaysHowTheRunWent)
{
    system.obtainable = 0;
    MainPresenter& p = loaded();
    p.Timer1_Timer();
    p.ReyCommand3_Click();
    p.ReyCommand2_Click();
    EXPECT_EQ(view.trayMessages, std::vector<std::string>{"Mémoire insuffisante : rien n'a été libéré"});
}

TEST_F(Presenter, TheAdvancedWindowTakesTheMainWindowsPlaceUntilItCloses)
{
    MainPresenter& p = loaded();
    p.PelmarCmd1_Click();
    EXPECT_TRUE(view.advanceOpen);
    EXPECT_TRUE(view.hidden);
    p.advanceClosed();
    EXPECT_FALSE(view.hidden);
    const std::vector<std::string> after(view.steps.end() - 3, view.steps.end());
    EXPECT_EQ(after, (std::vector<std::string>{"openAdvanceWindow", "hideToTray", "showMainWindow"}));
}

TEST_F(Presenter, ClosingGivesTheTrayIconBack)
{
    MainPresenter& p = loaded();
    p.ReyCommand3_Click();
    p.Form_Unload();
    EXPECT_TRUE(view.trayIconRemoved);
}

// Whatever asks for the end, the close step leaves no block behind: the swap at quit that
// follows reads the memory figures once the block is back. A second close does nothing.
TEST(Closing, TheCloseStepDuringAFillReturnsOnceTheBlockIsBack)
{
    SlowReleaseSystem system;
    platform::ScopedSystem systemScope{system};
    system.memory = {64 << 20, 40 << 20, 10 << 20};
    system.obtainable = optimiser::memoryReserve(64 << 20, std::nullopt) + (16 << 20);
    platform::FakeDesktop desktop;
    RecordingMainView view;
    MainPresenter p(view, desktop, system, "/app", kProgram);
    ASSERT_TRUE(p.load());
    p.Timer1_Timer();
    p.ReyCommand2_Click();
    // Without a fill in progress the close would have no block to wait for and the test would
    // prove nothing.
    ASSERT_TRUE(view.active(Timer::Timer2)) << "the fill runs";

    p.Form_Unload();
    EXPECT_TRUE(system.released);
    EXPECT_TRUE(view.trayIconRemoved);
    EXPECT_FALSE(view.active(Timer::Timer2));
    // Stands for a new start: the instance lock can be had as soon as the close step returns,
    // although the closed presenter still exists.
    platform::FakeDesktop newStart;
    EXPECT_EQ(newStart.acquireInstanceLock(settings::kApplicationTitle), platform::InstanceLock::Acquired);
    view.trayIconRemoved = false;
    p.Form_Unload();
    EXPECT_FALSE(view.trayIconRemoved);
}

TEST_F(Presenter, ApplyPutsTheChoicesInForceAndSaysSo)
{
    MainPresenter& p = loaded();
    EXPECT_FALSE(view.active(Timer::Schedule));
    for (Control box : {Control::Check4, Control::Check5, Control::Option1, Control::Check1})
        view.checked[box] = true;
    view.captions[Control::Text3] = "20";
    p.xpcmdbutton1_Click();
    EXPECT_EQ(view.captions[Control::lblApplyStatus], lang::text(lang::Text::ConfigApplied));
    EXPECT_TRUE(view.above);
    EXPECT_EQ(desktop.launchAtLogin, true);
    EXPECT_EQ(desktop.launchProgram, kProgram);
    EXPECT_TRUE(view.active(Timer::Schedule));
    EXPECT_EQ(view.timers[Timer::Schedule].interval, 20 * 60 * 1000);
    EXPECT_EQ(view.captions[Control::Text3], " 20");
    EXPECT_TRUE(view.problems.empty());

    for (Control box : {Control::Check4, Control::Check5, Control::Option1})
        view.checked[box] = false;
    // Check1 stays ticked: choosing Option2 instead of Option1 is enough to stop the schedule.
    view.checked[Control::Option2] = true;
    p.xpcmdbutton1_Click();
    EXPECT_FALSE(view.above);
    EXPECT_EQ(desktop.launchAtLogin, false);
    EXPECT_FALSE(view.active(Timer::Schedule));
}

TEST_F(Presenter, TickingOptimiseEveryWithNoMethodChoosesAutomatiqueAndManuelleIsSaid)
{
    MainPresenter& p = loaded();
    view.checked[Control::Check1] = true;
    // With neither option ticked, the handler chooses Option1 itself; nothing in the view does it.
    p.Check1_Click();
    EXPECT_TRUE(view.checked[Control::Option1]);
    view.captions[Control::Text3] = "1";
    p.xpcmdbutton1_Click();
    EXPECT_EQ(view.captions[Control::lblApplyStatus], lang::text(lang::Text::ConfigApplied));
    EXPECT_TRUE(view.active(Timer::Schedule));

    // "Manuelle" chosen: the box leaves it, and Apply says why no run will come.
    view.checked[Control::Option1] = false;
    view.checked[Control::Option2] = true;
    // The box is unticked and ticked again by hand, because the recording view does not flip it on
    // a click. Option2 being ticked, the handler must now leave the choice alone.
    view.checked[Control::Check1] = false;
    p.Check1_Click();
    view.checked[Control::Check1] = true;
    p.Check1_Click();
    EXPECT_FALSE(view.checked[Control::Option1]);
    p.xpcmdbutton1_Click();
    EXPECT_EQ(view.captions[Control::lblApplyStatus], lang::text(lang::Text::ConfigTimedNeedsAutomatic));
    EXPECT_FALSE(view.active(Timer::Schedule));
    EXPECT_TRUE(view.checked[Control::Check1]);
    EXPECT_TRUE(view.checked[Control::Option2]);
}

TEST_F(Presenter, RefusedMinutesAreSaidBesideTheFieldAndNothingIsApplied)
{
    MainPresenter& p = loaded();
    view.checked[Control::Check4] = true;
    // One bad field refuses the whole panel: Check4 is ticked, but the window is not kept above,
    // nothing is saved and the login launch is not touched.
    view.captions[Control::Text3] = "4 5";
    p.xpcmdbutton1_Click();
    EXPECT_TRUE(view.isVisible(Control::lblMinutesError));
    EXPECT_EQ(view.captions[Control::lblMinutesError], lang::text(lang::Text::ConfigMinutesInvalid));
    EXPECT_EQ(view.captions[Control::lblApplyStatus], lang::text(lang::Text::ConfigNotApplied));
    EXPECT_EQ(view.text3Selections, 1);
    EXPECT_FALSE(view.above);
    EXPECT_EQ(desktop.launchCalls, 0);
    EXPECT_EQ(settings::readConfiguration(desktop), std::nullopt);

    // Typing in the field takes the message away; a good value then applies.
    p.Text3_Change();
    EXPECT_FALSE(view.isVisible(Control::lblMinutesError));
    view.captions[Control::Text3] = "45";
    p.xpcmdbutton1_Click();
    EXPECT_FALSE(view.isVisible(Control::lblMinutesError));
    EXPECT_TRUE(view.above);
}

TEST_F(Presenter, AChoiceThatCannotBeAppliedIsSaidInFull)
{
    desktop.launchOutcome = {platform::DesktopOutcome::Status::NotWritable, "/nowhere/autostart/pelmar-free.desktop",
                             ""};
    desktop.clipboardPresent = false;
    MainPresenter& p = loaded();
    view.checked[Control::Check5] = true;
    view.checked[Control::Check2] = true;
    p.xpcmdbutton1_Click();
    EXPECT_EQ(view.captions[Control::lblApplyStatus], lang::text(lang::Text::ConfigAppliedExcept));
    // The failed file is /nowhere/autostart/pelmar-free.desktop, but the message names its folder.
    // Two failures make one message, joined by a line break, not two.
    EXPECT_EQ(view.problems, std::vector<std::string>{lang::text(lang::Text::ConfigAutostartFailed, {"/nowhere/autostart"}) +
                                                      "\n" + lang::text(lang::Text::ConfigNoClipboard)});
}

// Where the desktop cannot keep a window above, "Toujours visible" says why, from the start
// and in the language in force, and is never reported as applied.
TEST_F(Presenter, StayOnTopWhereNoWindowCanBeKeptAboveSaysWhyAndIsNotApplied)
{
    view.keepsAbove = false;
    MainPresenter& p = loaded();
    EXPECT_EQ(view.toolTips[Control::Check4], lang::text(lang::Text::ConfigNoStayOnTop));
    // Emptied so that the tip found next can only have been set by languageChanged().
    view.toolTips.clear();
    p.languageChanged();
    EXPECT_EQ(view.toolTips[Control::Check4], lang::text(lang::Text::ConfigNoStayOnTop));

    view.checked[Control::Check4] = true;
    p.xpcmdbutton1_Click();
    EXPECT_FALSE(view.above);
    EXPECT_EQ(view.captions[Control::lblApplyStatus], lang::text(lang::Text::ConfigAppliedExcept));
    EXPECT_EQ(view.problems, std::vector<std::string>{lang::text(lang::Text::ConfigNoStayOnTop)});
}

TEST_F(Presenter, TheNextStartShowsTheSavedChoicesAndPutsThemInForce)
{
    {
        MainPresenter& first = loaded();
        for (Control box : {Control::Option1, Control::Check1, Control::Check4, Control::Check6})
            view.checked[box] = true;
        view.captions[Control::Text3] = "5";
        first.xpcmdbutton1_Click();
        first.Form_Unload();
    }
    // The old presenter goes before the view is wiped; the desktop is kept, and with it the saved
    // choices, as between two starts.
    presenter.reset();
    view = RecordingMainView();
    designState(view);
    MainPresenter& p = loaded();
    for (Control ticked : {Control::Option1, Control::Check1, Control::Check4, Control::Check6})
        EXPECT_TRUE(view.checked[ticked]) << controlName(ticked);
    for (Control unticked : {Control::Option2, Control::Check5, Control::Check2, Control::Check3})
        EXPECT_FALSE(view.checked[unticked]) << controlName(unticked);
    EXPECT_EQ(view.captions[Control::Text3], " 5");
    EXPECT_TRUE(view.above);
    EXPECT_TRUE(view.active(Timer::Schedule));
    EXPECT_EQ(desktop.launchAtLogin, false);

    // "Lancer réduit": the window goes to the tray instead of showing.
    p.showAtStart();
    EXPECT_FALSE(view.shown);
    EXPECT_EQ(view.steps.back(), "hideToTray");
}

TEST_F(Presenter, EachRunAlsoEmptiesTheClipboardAndTheRecentList)
{
    system.obtainable = 0; // each run ends at once
    MainPresenter& p = loaded();
    p.Timer1_Timer();
    p.ReyCommand2_Click();
    EXPECT_EQ(desktop.clipboardClears, 0);
    EXPECT_EQ(desktop.recentClears, 0);

    view.checked[Control::Check2] = true;
    view.checked[Control::Check3] = true;
    p.xpcmdbutton1_Click();
    p.ReyCommand2_Click();
    EXPECT_EQ(desktop.clipboardClears, 1);
    EXPECT_EQ(desktop.recentClears, 1);
}

TEST_F(Presenter, ATimedRunThatFallsDueWhileTheWindowCannotTakeItIsSkipped)
{
    const struct {
        const char* what;
        void (*busy)(RecordingMainView&);
        const char* said; // the debug log's line; none when the run starts
    } cases[] = {
        {"a window at rest", [](RecordingMainView&) {}, nullptr},
        {"a run in progress", [](RecordingMainView& v) { v.start(Timer::Timer2); }, "a run is in progress"},
        {"the Boost progress", [](RecordingMainView& v) { v.enabled = false; }, "the window waits for the Boost progress"},
        {"the advanced window", [](RecordingMainView& v) { v.advanceOpen = true; }, "the advanced window is open"},
    };
    system.obtainable = 0; // a run that starts ends at once, and says so
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        view = RecordingMainView();
        designState(view);
        MainPresenter& p = loaded();
        p.Timer1_Timer();
        view.checked[Control::Option1] = view.checked[Control::Check1] = true;
        view.captions[Control::Text3] = "1";
        p.xpcmdbutton1_Click();
        ASSERT_EQ(view.timers[Timer::Schedule].interval, 60 * 1000);
        c.busy(view);
        view.logLines.clear();
        // The timer's handler is called by hand, so the clock has to be moved to the due time as
        // well.
        now += std::chrono::minutes(1);
        p.ScheduleTimer_Timer();
        // With nothing obtainable a started run leaves this text at once, which makes it the sign
        // that the run was not skipped.
        const bool started = view.captions[Control::Label14] == "Mémoire insuffisante : rien n'a été libéré";
        EXPECT_EQ(started, c.said == nullptr);
        if (c.said) {
            EXPECT_NE(std::find(view.logLines.begin(), view.logLines.end(), std::string("timed run skipped: ") + c.said),
                      view.logLines.end());
        }
        EXPECT_TRUE(view.active(Timer::Schedule)); // the next one comes at its own time
        EXPECT_EQ(view.timers[Timer::Schedule].interval, 60 * 1000);
    }
}

// The language choice of "Les Langues": "Changer" makes the list usable and lists the files
// again, "&OK" puts the selected one in use at once and remembers it.
class LanguageChoice : public Presenter {
protected:
    TempFolder folder;
    // Read from folder, so it has to be declared after it.
    std::string programFolder = folder.path().string();
    std::vector<std::string> announced;
    lang::LanguageChange::Subscription subscription = lang::LanguageChange::instance().subscribe(
        {[this](const std::string& file) { announced.push_back(file); }, {}});

    void SetUp() override
    {
        Presenter::SetUp();
        std::filesystem::create_directory(folder / "Lang");
        writeBytes(folder / "Lang" / "Francais.lng", "[frmEssaiMemCpu]\r\nReyCommand1.Caption=&Quitter\r\n");
        writeBytes(folder / "Lang" / "English.lng", "[frmEssaiMemCpu]\r\nReyCommand1.Caption=&Quit\r\n");
    }
    void TearDown() override
    {
        // The instance is shared by the process and the lambda holds this fixture: left
        // subscribed, it would be called after the fixture is gone.
        lang::LanguageChange::instance().unsubscribe(subscription);
        Presenter::TearDown();
    }
    // operator[] adds an empty entry when the key is missing, so a test that expects no setting
    // looks at the map itself.
    std::string setting() { return desktop.settings["Pelmar Free/FILES/LNG"]; }
    std::string langFile(const std::string& name) { return programFolder + "/Lang/" + name; }
};

TEST_F(LanguageChoice, ChangerMakesTheListUsableAndListsTheFilesAddedSinceTheStart)
{
    MainPresenter& p = make(programFolder);
    writeBytes(folder / "Lang" / "catalan.LNG", "");
    writeBytes(folder / "Lang" / "Notes.txt", "");
    writeBytes(folder / "Lang" / ".hidden.lng", "");
    std::filesystem::create_directory(folder / "Lang" / "Old.lng");
    view.checked[Control::Check7] = true;
    p.Check7_Click();
    EXPECT_TRUE(view.languageListEnabled);
    // Extensions match in either case, and names sort without regard to case: by character code
    // "catalan" would come last. The text file, the hidden file and the folder named like a
    // language file are left out.
    EXPECT_EQ(view.languageNames, (std::vector<std::string>{"catalan.LNG", "English.lng", "Francais.lng"}));

    view.checked[Control::Check7] = false;
    writeBytes(folder / "Lang" / "Deutsch.lng", "");
    p.Check7_Click();
    EXPECT_FALSE(view.languageListEnabled);
    EXPECT_EQ(view.languageNames.size(), 3u) << "an unusable list is not listed again";

    std::filesystem::remove_all(folder / "Lang");
    view.checked[Control::Check7] = true;
    p.Check7_Click();
    // A folder that is gone gives an empty list, not a failure, and the earlier names do not
    // linger.
    EXPECT_TRUE(view.languageNames.empty());
}

TEST_F(LanguageChoice, OkPutsTheSelectedFileInUseAtOnceAndRemembersIt)
{
    MainPresenter& p = make(programFolder);
    view.checked[Control::Check7] = true;
    p.Check7_Click();
    view.selectedLanguage = "English.lng";
    p.ButtonPlus1_Click();
    EXPECT_EQ(setting(), langFile("English.lng"));
    // The choice is saved for the next start, in force for this one, and announced once to the
    // subscribers.
    EXPECT_EQ(ModTrans::LangFile(), langFile("English.lng"));
    EXPECT_EQ(announced, (std::vector<std::string>{langFile("English.lng")}));
}

TEST_F(LanguageChoice, OkDoesNothingWhileChangerIsNotTicked)
{
    MainPresenter& p = make(programFolder);
    view.selectedLanguage = "English.lng";
    p.ButtonPlus1_Click();
    EXPECT_TRUE(desktop.settings.empty());
    EXPECT_TRUE(announced.empty());
}

TEST_F(LanguageChoice, OkWithNothingSelectedSavesTheFolderAndAnnouncesIt)
{
    MainPresenter& p = make(programFolder);
    view.checked[Control::Check7] = true;
    p.Check7_Click();
    p.ButtonPlus1_Click();
    // With no name the path ends in the slash: that folder path is both saved and announced.
    const std::string path = langFile("");
    EXPECT_EQ(setting(), path);
    EXPECT_EQ(announced, (std::vector<std::string>{path}));
}
