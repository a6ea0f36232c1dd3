// wl-pointer STEP...: moves and clicks a pointer of its own on a wlroots compositor (sway),
// through the virtual-pointer protocol (zwlr_virtual_pointer_manager_v1), for the Wayland
// end-to-end tests, where the headless compositor has no input device. Steps, in order:
//   move X Y      the pointer to (X, Y) of the output, WIDTHxHEIGHT given by --extent W H
//   press N       button N down (1 left, 2 middle, 3 right)
//   release N     button N up
//   wait MS       a pause, the events sent so far delivered
// The interfaces are declared here, as the protocol's XML describes them, so that no
// generated code is needed.
#define _POSIX_C_SOURCE 200809L
#define _DEFAULT_SOURCE
#include <wayland-client.h>

#include <linux/input-event-codes.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

// Declared ahead of its definition because the type table below needs its address.
extern const struct wl_interface zwlr_virtual_pointer_v1_interface;

// One array serves both create requests, each message pointing at the entry of its first argument:
// entries 0 and 1 are the seat and the new pointer, entries 2 to 4 the seat, the output and the
// new pointer.
static const struct wl_interface* manager_types[] = {&wl_seat_interface, &zwlr_virtual_pointer_v1_interface,
                                                     &wl_seat_interface, &wl_output_interface,
                                                     &zwlr_virtual_pointer_v1_interface};

// A message's position is its opcode, so the order must not change. In the signatures o is an
// object, n a new id, ? allows null for the argument after it, and a leading digit is the version
// that brought the request.
static const struct wl_message manager_requests[] = {
    {"create_virtual_pointer", "?on", manager_types},
    {"destroy", "", NULL},
    {"create_virtual_pointer_with_output", "2?o?on", manager_types + 2},
};

static const struct wl_interface zwlr_virtual_pointer_manager_v1_interface = {
    "zwlr_virtual_pointer_manager_v1", 2, 3, manager_requests, 0, NULL};

// libwayland looks up one entry per argument, NULL for those that carry no object. Five are enough
// for the longest request here, motion_absolute.
static const struct wl_interface* no_types[] = {NULL, NULL, NULL, NULL, NULL};

static const struct wl_message pointer_requests[] = {
    {"motion", "uff", no_types},        {"motion_absolute", "uuuuu", no_types}, {"button", "uuu", no_types},
    {"axis", "uuf", no_types},          {"frame", "", NULL},                    {"axis_source", "u", no_types},
    {"axis_stop", "uu", no_types},      {"axis_discrete", "uufi", no_types},    {"destroy", "", NULL},
};

const struct wl_interface zwlr_virtual_pointer_v1_interface = {"zwlr_virtual_pointer_v1", 2, 9, pointer_requests, 0,
                                                               NULL};

// Opcodes: each value is the position of its request in pointer_requests.
enum { MOTION_ABSOLUTE = 1, BUTTON = 2, FRAME = 4, DESTROY = 8 };

static struct wl_seat* seat;
static struct wl_proxy* manager;

// Runs once for each global the compositor announces, while main waits in its first roundtrip. The
// first seat is kept. The manager is bound at version 2 at most, which is what the tables
// describe, and lower if the compositor offers less, since binding above the announced version is
// a protocol error.
static void global(void* data, struct wl_registry* registry, uint32_t name, const char* interface, uint32_t version)
{
    (void)data;
    if (strcmp(interface, "wl_seat") == 0 && !seat)
        seat = wl_registry_bind(registry, name, &wl_seat_interface, 1);
    else if (strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0)
        manager = wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, version < 2 ? version : 2);
}

static void global_remove(void* data, struct wl_registry* registry, uint32_t name)
{
    (void)data, (void)registry, (void)name;
}

// Event timestamps need only a steady millisecond count with no fixed start. Cut to 32 bits, it
// wraps after about 49.7 days.
static uint32_t now_ms(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (uint32_t)(t.tv_sec * 1000 + t.tv_nsec / 1000000);
}

// Indexed by the button number of a step. Entry 0 is a filler, as main refuses numbers outside 1
// to 3.
static const uint32_t buttons[] = {0, BTN_LEFT, BTN_MIDDLE, BTN_RIGHT};

int main(int argc, char** argv)
{
    uint32_t width = 1280, height = 800;
    int i = 1;
    if (argc > 3 && strcmp(argv[1], "--extent") == 0) {
        width = (uint32_t)atoi(argv[2]);
        height = (uint32_t)atoi(argv[3]);
        i = 4;
    }
    struct wl_display* display = wl_display_connect(NULL);
    if (!display) {
        fprintf(stderr, "wl-pointer: no Wayland display\n");
        return 1;
    }
    static const struct wl_registry_listener listener = {global, global_remove};
    struct wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &listener, NULL);
    // Returns once the compositor has handled the registry request, so global() has filled seat
    // and manager if they are offered.
    wl_display_roundtrip(display);
    if (!seat || !manager) {
        fprintf(stderr, "wl-pointer: the compositor offers no virtual pointer\n");
        return 1;
    }
    // Opcode 0 is create_virtual_pointer. The NULL holds the place of the new id, which libwayland
    // fills in.
    struct wl_proxy* pointer = wl_proxy_marshal_constructor(manager, 0, &zwlr_virtual_pointer_v1_interface, seat, NULL);
    wl_display_roundtrip(display);
    for (; i < argc; ++i) {
        if (strcmp(argv[i], "move") == 0 && i + 2 < argc) {
            // The position is sent as a fraction of the extent: with 1280x800, "move 640 400" goes
            // to the middle of the output whatever its real size.
            wl_proxy_marshal(pointer, MOTION_ABSOLUTE, now_ms(), (uint32_t)atoi(argv[i + 1]), (uint32_t)atoi(argv[i + 2]),
                             width, height);
            i += 2;
        } else if ((strcmp(argv[i], "press") == 0 || strcmp(argv[i], "release") == 0) && i + 1 < argc) {
            const int n = atoi(argv[i + 1]);
            if (n < 1 || n > 3) {
                fprintf(stderr, "wl-pointer: no button %s\n", argv[i + 1]);
                return 2;
            }
            // Only "press" and "release" get here, so the first letter decides the state: 1 is
            // down, 0 is up.
            wl_proxy_marshal(pointer, BUTTON, now_ms(), buttons[n], argv[i][0] == 'p' ? 1u : 0u);
            i += 1;
        } else if (strcmp(argv[i], "wait") == 0 && i + 1 < argc) {
            wl_display_roundtrip(display);
            usleep((useconds_t)atoi(argv[i + 1]) * 1000);
            i += 1;
            // A pause sends no pointer event, so there is no frame to close.
            continue;
        } else {
            fprintf(stderr, "wl-pointer: cannot read the step \"%s\"\n", argv[i]);
            return 2;
        }
        // The frame marks the events before it as one complete group. The roundtrip then has the
        // compositor take in this step before the next is sent.
        wl_proxy_marshal(pointer, FRAME);
        wl_display_roundtrip(display);
    }
    // The request has to go out while the proxy still exists, as wl_proxy_destroy frees only the
    // client's side. The roundtrip delivers it before the connection closes.
    wl_proxy_marshal(pointer, DESTROY);
    wl_proxy_destroy(pointer);
    wl_display_roundtrip(display);
    wl_proxy_destroy(manager);
    wl_seat_destroy(seat);
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return 0;
}
