#pragma once

class QWidget;

// SIGTERM and SIGINT (the session's end, a terminal's Ctrl-C) close `window` from its event
// loop, as its own close does, instead of ending the process where it stands. Signals that
// come before the loop runs again are kept until it does.
void closeOnQuitSignals(QWidget* window);
