#!/usr/bin/env bash
# Runs a command on the X display it was given, or else on a private one (Xvfb with a
# window manager and a notification area) made for it and ended after it.
#   tests/tray/on-display.sh COMMAND...
set -euo pipefail
if [[ -n ${DISPLAY:-} ]]; then
  exec "$@"
fi
source "$(dirname "$0")/../../scripts/xsession.sh"
start_xsession
trap stop_xsession EXIT
"$@"
