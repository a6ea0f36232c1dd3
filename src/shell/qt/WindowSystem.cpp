/*
 * Finds out what the running window system allows a borderless window, and supplies the outline
 * for its rounded shape. WindowSystem::detect answers from the Qt platform name alone on Wayland;
 * on X11 it asks the server over Qt's own xcb connection, through the helpers below. Both detect
 * and widenDisplayQueue need the QGuiApplication to exist already.
 */
#include "WindowSystem.h"

#include <QGuiApplication>
#include <QPainterPath>
#include <QScreen>
#include <QSizeF>

#include <xcb/xcb.h>

#include <sys/socket.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr double kCornerRadius = 10.0; // half the 20 x 20 corner ellipse

// Waits for the server's answer. The 0 asks for the atom to be created when missing, so
// XCB_ATOM_NONE here means that the request failed, not that the name is unknown. xcb replies are
// malloc'ed and belong to the caller, hence std::free as the deleter.
xcb_atom_t internAtom(xcb_connection_t* connection, const std::string& name)
{
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::uint16_t(name.size()), name.c_str()), nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// A compositing manager owns the selection _NET_WM_CM_S<screen>.
bool compositingManagerRuns(xcb_connection_t* connection, int screen)
{
    const xcb_atom_t selection = internAtom(connection, "_NET_WM_CM_S" + std::to_string(screen));
    if (selection == XCB_ATOM_NONE)
        return false;
    const std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&std::free)> reply(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr), &std::free);
    // The atom existing proves nothing, since internAtom creates it; only an owner shows that a
    // manager is running.
    return reply && reply->owner != XCB_WINDOW_NONE;
}

// The window manager lists the states it honours in _NET_SUPPORTED on the root window.
bool managerKeepsAbove(xcb_connection_t* connection, xcb_window_t root)
{
    const xcb_atom_t supported = internAtom(connection, "_NET_SUPPORTED");
    const xcb_atom_t above = internAtom(connection, "_NET_WM_STATE_ABOVE");
    if (supported == XCB_ATOM_NONE || above == XCB_ATOM_NONE)
        return false;
    // The length is counted in 32-bit units: at most 4096 atoms, or 16 KiB, are read.
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, root, supported, XCB_ATOM_ATOM, 0, 4096), nullptr),
        &std::free);
    // A property that is not set comes back with format 0, so a root window without the list ends
    // here.
    if (!reply || reply->format != 32)
        return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    // xcb gives the length in bytes: 240 bytes are 60 atoms.
    const int count = xcb_get_property_value_length(reply.get()) / int(sizeof(xcb_atom_t));
    for (int i = 0; i < count; ++i)
        if (atoms[i] == above)
            return true;
    return false;
}

// XWayland names its screens XWAYLAND0, XWAYLAND1, ...
bool isXWayland()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen && screen->name().startsWith(QLatin1String("XWAYLAND"));
}

} // namespace

void widenDisplayQueue()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return;
    // 1 << 20 is 1,048,576 bytes. The result is ignored because a refusal only leaves the queue as
    // it was.
    const int bytes = 1 << 20;
    ::setsockopt(xcb_get_file_descriptor(connection), SOL_SOCKET, SO_SNDBUF, &bytes, sizeof bytes);
}

WindowSystem WindowSystem::detect()
{
    WindowSystem system;
    const QString platform = QGuiApplication::platformName();
    if (platform.startsWith(QLatin1String("wayland"))) {
        system.composites = true;
        system.keepsAbove = false;
        system.movesOnAnyButton = true;
        system.placesWindows = false;
        return system;
    }
    // Other platforms keep the defaults of the struct.
    if (platform != QLatin1String("xcb"))
        return system;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return system;
    // The window goes to the display's first screen.
    const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    // rem counts the screens left; at 0, data points to no screen and must not be read.
    if (!screens.rem)
        return system;
    // XWayland's windows are composited by the Wayland compositor, which owns no X
    // selection for it.
    const bool xwayland = isXWayland();
    // Under XWayland the selection is not queried. Screen 0 is the one whose root is used on the
    // next line.
    system.composites = xwayland || compositingManagerRuns(connection, 0);
    system.keepsAbove = managerKeepsAbove(connection, screens.data->root);
    system.movesOnAnyButton = xwayland;
    return system;
}

QPainterPath roundedOutline(const QSizeF& size)
{
    QPainterPath path;
    // The outline starts at (0, 0), so a caller painting in a child's coordinates has to translate
    // it.
    path.addRoundedRect(QRectF(QPointF(0, 0), size), kCornerRadius, kCornerRadius);
    return path;
}
