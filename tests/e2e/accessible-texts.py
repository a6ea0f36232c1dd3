#!/usr/bin/python3
"""Prints what assistive technology reads of a running program, through AT-SPI.

Usage: accessible-texts.py APPLICATION tree
           every object of the program's open windows, one line each:
           "role<TAB>name<TAB>description<TAB>text"
       accessible-texts.py APPLICATION showing
           the same, of the objects on screen only (what a sighted user sees)
       accessible-texts.py APPLICATION listen SECONDS
           the objects that get the focus or are selected during SECONDS (the items of a
           pop-up menu as the keyboard walks it), one line each, in the same form

APPLICATION is the name the program gives itself. Pop-up menus are no part of an
application's window tree; a screen reader learns their items from focus events, as the
"listen" mode does.
"""
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

MAX_OBJECTS = 20000


def describe(node):
    role = node.get_role_name() or ""
    name = node.get_name() or ""
    description = node.get_description() or ""
    text = ""
    try:
        if "Text" in node.get_interfaces():
            text = Atspi.Text.get_text(node, 0, Atspi.Text.get_character_count(node))
    except GLib.Error:
        pass
    return "\t".join(part.replace("\n", " ").replace("\t", " ") for part in (role, name, description, text))


# Process ids are no help here: the bus may see the program in another pid namespace. A
# program that has just started registers with the accessibility bus a moment later.
def application(name, wait_seconds=10):
    deadline = time.monotonic() + wait_seconds
    while True:
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            try:
                if app is not None and app.get_name() == name:
                    return app
            except GLib.Error:
                continue
        if time.monotonic() >= deadline:
            return None
        time.sleep(0.2)


def tree(name, showing_only=False):
    app = application(name)
    if app is None:
        print(f"no accessible application named {name}", file=sys.stderr)
        return 1
    seen = 0
    stack = [app]
    while stack and seen < MAX_OBJECTS:
        node = stack.pop()
        seen += 1
        try:
            if showing_only and node is not app and not node.get_state_set().contains(Atspi.StateType.SHOWING):
                continue
            print(describe(node))
            count = node.get_child_count()
        except GLib.Error:
            continue
        for i in reversed(range(count)):
            child = node.get_child_at_index(i)
            if child is not None:
                stack.append(child)
    return 0


def listen(name, seconds):
    def on_event(event):
        source = event.source
        try:
            if source is not None and event.detail1 and source.get_application().get_name() == name:
                print(describe(source), flush=True)
        except GLib.Error:
            pass

    listener = Atspi.EventListener.new(on_event)
    for kind in ("object:state-changed:focused", "object:state-changed:selected"):
        listener.register(kind)
    print("listening", file=sys.stderr, flush=True)
    GLib.timeout_add(int(seconds * 1000), Atspi.event_quit)
    Atspi.event_main()
    return 0


def main():
    name = sys.argv[1]
    mode = sys.argv[2]
    try:
        if mode == "tree":
            return tree(name)
        if mode == "showing":
            return tree(name, showing_only=True)
        if mode == "listen":
            return listen(name, float(sys.argv[3]))
    except BrokenPipeError:
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main())
