// The end-to-end tests' hand inside Wine (a console program, run beside the program on the
// same Wine server):
//   probe dump [SECONDS]              waits up to SECONDS (10) for a window titled
//                                     "Pelmar Free" whose test hook answers; prints the JSON
//   probe post HWND MESSAGE WPARAM LPARAM   posts a message (numbers decimal or 0x...)
//   probe send HWND MESSAGE WPARAM LPARAM   sends it (5 s at most); prints the result
// Exit status: 0 done, 1 no answer or no such window, 2 wrong use.

#include "TestHook.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::string g_answer;
bool g_answered = false;

LRESULT CALLBACK receiverProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COPYDATA) {
        const auto* reply = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        if (reply && reply->dwData == e2e::kRequest) {
            g_answer.assign(static_cast<const char*>(reply->lpData), reply->cbData);
            g_answered = true;
            return TRUE;
        }
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

std::vector<HWND> windowsTitledPelmarFree()
{
    std::vector<HWND> found;
    EnumWindows([](HWND hwnd, LPARAM windows) {
        wchar_t title[32];
        if (GetWindowTextW(hwnd, title, 32) > 0 && std::wcscmp(title, L"Pelmar Free") == 0)
            reinterpret_cast<std::vector<HWND>*>(windows)->push_back(hwnd);
        return TRUE;
    }, reinterpret_cast<LPARAM>(&found));
    return found;
}

int dump(double seconds)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = receiverProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"PelmarProbe";
    RegisterClassExW(&windowClass);
    HWND receiver = CreateWindowExW(0, L"PelmarProbe", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                    windowClass.hInstance, nullptr);
    const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(seconds * 1000);
    COPYDATASTRUCT request{e2e::kRequest, 0, nullptr};
    for (;;) {
        for (HWND candidate : windowsTitledPelmarFree()) {
            SendMessageTimeoutW(candidate, WM_COPYDATA, reinterpret_cast<WPARAM>(receiver),
                                reinterpret_cast<LPARAM>(&request), SMTO_ABORTIFHUNG, 5000, nullptr);
            if (g_answered) {
                std::fwrite(g_answer.data(), 1, g_answer.size(), stdout);
                std::fputc('\n', stdout);
                return 0;
            }
        }
        if (GetTickCount64() >= deadline)
            break;
        Sleep(100);
    }
    std::fprintf(stderr, "probe: no window titled \"Pelmar Free\" answered\n");
    return 1;
}

bool number(const char* text, unsigned long long& value)
{
    char* end = nullptr;
    value = std::strtoull(text, &end, 0);
    return end != text && *end == '\0';
}

} // namespace

int main(int argc, char** argv)
{
    _setmode(_fileno(stdout), _O_BINARY); // "\n", not "\r\n", and the JSON's bytes as they are
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "dump" && argc <= 3)
        return dump(argc == 3 ? std::atof(argv[2]) : 10.0);
    unsigned long long hwnd = 0, message = 0, wParam = 0, lParam = 0;
    if ((command == "post" || command == "send") && argc == 6 && number(argv[2], hwnd) && number(argv[3], message)
        && number(argv[4], wParam) && number(argv[5], lParam)) {
        const auto window = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(hwnd));
        if (!IsWindow(window)) {
            std::fprintf(stderr, "probe: no window %llu\n", hwnd);
            return 1;
        }
        if (command == "post")
            return PostMessageW(window, static_cast<UINT>(message), wParam, static_cast<LPARAM>(lParam)) ? 0 : 1;
        DWORD_PTR result = 0;
        if (!SendMessageTimeoutW(window, static_cast<UINT>(message), wParam, static_cast<LPARAM>(lParam),
                                 SMTO_ABORTIFHUNG, 5000, &result))
            return 1;
        std::printf("%lld\n", static_cast<long long>(result));
        return 0;
    }
    std::fprintf(stderr, "usage: probe dump [SECONDS] | probe post|send HWND MESSAGE WPARAM LPARAM\n");
    return 2;
}
