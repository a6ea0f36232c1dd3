// wm-ping WINDOW [SECONDS]: asks an X window whether its program still answers, the way a
// window manager does before it greys a window as "not responding" (_NET_WM_PING), again
// and again: a new ping 10 ms after each answer, until SECONDS have passed (60 by default)
// or the tool is sent SIGTERM. Prints how many pings were answered and the longest wait for
// an answer, a ping still unanswered at the end counting with its wait so far:
//   answered 412 pings, longest wait 23.4 ms
// Exit status 2 when no ping at all was answered.
#include <xcb/xcb.h>

#include <poll.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kPause = std::chrono::milliseconds(10);

volatile sig_atomic_t g_stop = 0;

xcb_atom_t atom(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return result;
}

double milliseconds(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: wm-ping WINDOW [SECONDS]\n");
        return 1;
    }
    const xcb_window_t window = xcb_window_t(std::strtoul(argv[1], nullptr, 0));
    const double seconds = argc > 2 ? std::atof(argv[2]) : 60;
    signal(SIGTERM, [](int) { g_stop = 1; });
    signal(SIGINT, [](int) { g_stop = 1; });

    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "wm-ping: no X display\n");
        return 1;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    const xcb_window_t root = screens.data->root;
    const xcb_atom_t protocols = atom(connection, "WM_PROTOCOLS");
    const xcb_atom_t ping = atom(connection, "_NET_WM_PING");
    // The answer goes to the root window, for whoever listens to its changes (Qt sends it so)
    // or to its children's (as the protocol's text has it).
    const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);

    const Clock::time_point end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    std::uint32_t serial = 0;
    long answered = 0;
    double longest = 0;
    while (!g_stop && Clock::now() < end) {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = protocols;
        message.data.data32[0] = ping;
        message.data.data32[1] = ++serial; // stands for the timestamp, which the answer carries back
        message.data.data32[2] = window;
        xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
        xcb_flush(connection);
        const Clock::time_point sent = Clock::now();

        bool back = false;
        while (!back && !g_stop && Clock::now() < end) {
            pollfd fd{xcb_get_file_descriptor(connection), POLLIN, 0};
            poll(&fd, 1, 5);
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
                if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
                    const auto* reply = reinterpret_cast<xcb_client_message_event_t*>(event);
                    back = back || (reply->window == root && reply->data.data32[0] == ping && reply->data.data32[1] == serial);
                }
                std::free(event);
            }
            if (xcb_connection_has_error(connection)) {
                std::fprintf(stderr, "wm-ping: the X connection broke\n");
                return 1;
            }
        }
        longest = std::max(longest, milliseconds(Clock::now() - sent));
        if (!back)
            break;
        ++answered;
        std::this_thread::sleep_for(kPause);
    }
    std::printf("answered %ld pings, longest wait %.1f ms\n", answered, longest);
    xcb_disconnect(connection);
    return answered > 0 ? 0 : 2;
}
