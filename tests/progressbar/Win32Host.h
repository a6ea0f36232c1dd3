#pragma once

// A hidden top-level window for the painted controls of a Windows test, and a child of a
// class in it.

#include <windows.h>

#include <string>

namespace win32test {

inline LRESULT CALLBACK hostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

class Host {
public:
    Host()
    {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.lpfnWndProc = hostProc;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"PelmarTestHost";
        RegisterClassExW(&windowClass);
        m_hwnd = CreateWindowExW(0, L"PelmarTestHost", L"host", WS_OVERLAPPEDWINDOW, 0, 0, 640, 480, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
    }
    ~Host()
    {
        if (m_hwnd)
            DestroyWindow(m_hwnd);
    }
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    HWND hwnd() const { return m_hwnd; }

    // A child of the class, width x height device pixels at the window's top-left.
    HWND child(const wchar_t* className, int width, int height, const wchar_t* text = L"") const
    {
        return CreateWindowExW(0, className, text, WS_CHILD | WS_VISIBLE, 0, 0, width, height, m_hwnd, HMENU(1),
                               GetModuleHandleW(nullptr), nullptr);
    }

    // Delivers what is posted (paints, timers) until none is left.
    static void pump()
    {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }

private:
    HWND m_hwnd = nullptr;
};

} // namespace win32test
