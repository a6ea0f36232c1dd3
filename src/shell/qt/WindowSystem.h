#pragma once

class QPainterPath;
class QSizeF;

// What the window system in use lets a borderless window do, asked once at start: whether
// it composites (a translucent window shows what lies beneath: Wayland, and X11 with a
// compositing manager), whether it can keep a window above the others (X11 managers that
// list _NET_WM_STATE_ABOVE; never Wayland), whether the system's move of a window follows
// whichever button is held (Wayland and XWayland; an X11 window manager is asked for a
// left-button move) and whether a program places its own window (not on Wayland).
struct WindowSystem {
    bool composites = false;
    bool keepsAbove = true;
    bool movesOnAnyButton = false;
    bool placesWindows = true;

    static WindowSystem detect();
};

// On X11, room for a repaint's pictures in the display connection's send queue (as much of
// 1 MiB as the system allows): with the default queue the pictures of one repaint of the
// graphs fill it and the interface thread sleeps until the server has read them. Nothing
// elsewhere.
void widenDisplayQueue();

// The main window's rounded outline: its rectangle with corners of a 20 x 20 ellipse.
QPainterPath roundedOutline(const QSizeF& size);
