/*
 * Tests the hook against real windows on the test's own thread. SetUp makes a hooked fixture
 * window holding a push button and a check box; a test typically changes something through the
 * Windows API, sends a request through Asker and searches the JSON for the expected fragment. As
 * asker and target share a thread, both sends are direct calls, so the answer is there when ask
 * returns and no message loop is needed.
 */
#include "FixtureWindow.h"
#include "TestHook.h"
#include "progressbar/win32/BarWindow.h"

#include <gtest/gtest.h>

#include <string>

namespace e2e {
namespace {

// Asks a window the way the probe does, from a message-only window of this thread.
struct Asker {
    static LRESULT CALLBACK procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_COPYDATA) {
            const auto* reply = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
            auto* self = reinterpret_cast<Asker*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
            // The reply's bytes are valid only during this message, so they are copied; the length
            // is needed as no terminator is counted in.
            self->answer.assign(static_cast<const char*>(reply->lpData), reply->cbData);
            self->answered = reply->dwData == kRequest;
            return TRUE;
        }
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }

    Asker()
    {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = procedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"PelmarHookAsker";
        RegisterClassExW(&windowClass);
        window = CreateWindowExW(0, L"PelmarHookAsker", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                 windowClass.hInstance, nullptr);
        // Set only after creation; the messages sent while the window is being created go to
        // DefWindowProcW and do not touch this pointer.
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~Asker() { DestroyWindow(window); }

    LRESULT ask(HWND target, ULONG_PTR dwData = kRequest)
    {
        COPYDATASTRUCT request{dwData, 0, nullptr};
        return SendMessageW(target, WM_COPYDATA, reinterpret_cast<WPARAM>(window), reinterpret_cast<LPARAM>(&request));
    }

    HWND window = nullptr;
    std::string answer;
    bool answered = false;
};

class TestHook : public ::testing::Test {
protected:
    void SetUp() override
    {
        fixture = makeFixtureWindow(GetModuleHandleW(nullptr), {"ReyCommand1", "PelmarCB6"});
        ASSERT_NE(fixture.window, nullptr);
        ASSERT_EQ(fixture.children.size(), 2u);
        installTestHook(fixture.window);
    }
    void TearDown() override
    {
        DestroyWindow(fixture.window);
        // DestroyWindow made the fixture post a quit message; emptying the queue keeps it from
        // reaching the next test.
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        }
    }

    std::string answer()
    {
        Asker asker;
        // EXPECT rather than ASSERT, since a fatal assertion returns without a value and cannot
        // stand in a function with a result.
        EXPECT_EQ(asker.ask(fixture.window), TRUE);
        EXPECT_TRUE(asker.answered);
        return asker.answer;
    }

    Fixture fixture;
};

TEST_F(TestHook, DescribesTheMainWindowAndEveryMarkedControl)
{
    // A child without the property, to show that being a button in the window does not get it
    // listed.
    HWND stray = CreateWindowExW(0, L"BUTTON", L"unmarked", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, fixture.window,
                                 nullptr, nullptr, nullptr);
    SendMessageW(fixture.children[1], BM_SETCHECK, BST_CHECKED, 0);
    EnableWindow(fixture.children[0], FALSE);

    const std::string json = answer();
    EXPECT_NE(json.find(R"("title":"Pelmar Free","visible":true,"enabled":true,"main":true,)"
                        R"("rect":{"left":100,"top":100,"width":516,"height":328}})"), std::string::npos) << json;
    // The button was made as BUTTON, but the system reports its class as Button; checked is null
    // because a push button has no check state.
    EXPECT_NE(json.find(R"("form":"frmEssaiMemCpu","name":"ReyCommand1","index":-1,"kind":"ButtonPlus",)"
                        R"("class":"Button","caption":"&Quitter","visible":true,"enabled":false,"checked":null,)"
                        R"("value":null,"items":null,)"), std::string::npos) << json;
    EXPECT_NE(json.find(R"("name":"PelmarCB6","index":-1,"kind":"QCheckBox","class":"Button",)"
                        R"("caption":"Réduire le temps de fermeture des applications","visible":true,)"
                        R"("enabled":true,"checked":true,)"), std::string::npos) << json;
    EXPECT_NE(json.find("\"hwnd\":" + std::to_string(reinterpret_cast<std::uintptr_t>(fixture.children[1]))),
              std::string::npos) << json;
    EXPECT_EQ(json.find("unmarked"), std::string::npos) << json;
    // The tail is 13 characters long: the comma, six for the quoted tray, the colon, four for null
    // and the brace.
    EXPECT_EQ(json.substr(json.size() - 13), R"(,"tray":null})") << json; // no MainWindow here
    DestroyWindow(stray);
}

TEST_F(TestHook, GivesABarsValueAndWhatItsPictureIsDrawnFrom)
{
    const Fixture bars = makeFixtureWindow(GetModuleHandleW(nullptr), {"RamLibre"});
    ASSERT_EQ(bars.children.size(), 1u);
    installTestHook(bars.window);
    progressbar::win32::BarWindow* bar = progressbar::win32::barWindow(bars.children[0]);
    ASSERT_NE(bar, nullptr);
    // 0x00C000 is 192 times 256, the 49152 expected in the JSON.
    bar->setColor(0x00C000);
    bar->setScrolling(3);
    bar->setValue(37);
    Asker asker;
    asker.ask(bars.window);
    EXPECT_NE(asker.answer.find(R"("name":"RamLibre","index":-1,"kind":"XP_ProgressBar","class":"XP_ProgressBar",)"),
              std::string::npos) << asker.answer;
    EXPECT_NE(asker.answer.find(R"("value":37,"items":null,"bar":{"position":37,"color":49152,"scrolling":3,)"
                                R"("orientation":0,"showText":false,"dpi":96},)"), std::string::npos) << asker.answer;

    DestroyWindow(bars.window);
}

TEST_F(TestHook, TellsHiddenWindowsAndControlsFromShownOnes)
{
    ShowWindow(fixture.children[1], SW_HIDE);
    std::string json = answer();
    EXPECT_NE(json.find(R"("name":"PelmarCB6","index":-1,"kind":"QCheckBox","class":"Button",)"
                        R"("caption":"Réduire le temps de fermeture des applications","visible":false,)"),
              std::string::npos) << json;
    // Hiding the parent is enough: IsWindowVisible also looks at the ancestors, so the button
    // reports false though its own style still says visible.
    ShowWindow(fixture.window, SW_HIDE);
    json = answer();
    EXPECT_NE(json.find(R"("title":"Pelmar Free","visible":false,)"), std::string::npos) << json;
    EXPECT_NE(json.find(R"("caption":"&Quitter","visible":false,)"), std::string::npos) << json;
}

TEST_F(TestHook, EscapesCaptions)
{
    // The emoji is a surrogate pair in UTF-16 and must come back as one four-byte UTF-8 sequence,
    // not two three-byte ones.
    SetWindowTextW(fixture.children[0], L"a \"b\"\nc\\ \x1 \u00e9\u20ac \U0001F600");
    const std::string json = answer();
    EXPECT_NE(json.find("\"caption\":\"a \\\"b\\\"\\nc\\\\ \\u0001 é€ \xF0\x9F\x98\x80\","), std::string::npos) << json;
}

TEST_F(TestHook, LeavesOtherCopiesAndMessagesToTheWindow)
{
    Asker asker;
    EXPECT_EQ(asker.ask(fixture.window, 0x1234), FALSE); // the window's own answer
    EXPECT_FALSE(asker.answered);
    EXPECT_TRUE(asker.answer.empty());

    // The window's own procedure still runs: its "Quitter" destroys it.
    SendMessageW(fixture.children[0], BM_CLICK, 0, 0);
    // The click reaches the fixture through the hook, and the destruction runs the hook's
    // WM_NCDESTROY branch as well; DestroyWindow in TearDown then merely fails.
    EXPECT_FALSE(IsWindow(fixture.window));
}

TEST_F(TestHook, AnswersNobodyWhenTheAskerIsGone)
{
    COPYDATASTRUCT request{kRequest, 0, nullptr};
    // A handle that was real and is now destroyed makes IsWindow fail, so the hook returns TRUE
    // without building or sending an answer.
    HWND gone = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    DestroyWindow(gone);
    EXPECT_EQ(SendMessageW(fixture.window, WM_COPYDATA, reinterpret_cast<WPARAM>(gone), reinterpret_cast<LPARAM>(&request)),
              TRUE);
}

} // namespace
} // namespace e2e
