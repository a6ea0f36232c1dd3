#!/usr/bin/env bash
# Rounds of racing starts over the instance lock a copy killed with SIGKILL left: 20 copies
# ask for it at once each round; exactly one may get it. The test runs 5 rounds; this runs
# more.  Usage: racing-starts.sh BUILD_DIR [ROUNDS]
set -euo pipefail
PELMAR_RACE_ROUNDS=${2:-50} "$1/tests/qt_desktop_tests" \
  --gtest_filter='QtDesktop.OfCopiesStartedTogetherAfterAKillExactlyOneHoldsTheLock'
