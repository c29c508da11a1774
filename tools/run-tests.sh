#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite headless, then again under AddressSanitizer and
# UndefinedBehaviorSanitizer, followed by a short run of every fuzz target.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
bash tools/check-format.sh
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 600 -j "$(nproc)"
cd ..
# A bounded run of the kill test: the real program killed at random moments in a game.
bash tools/kill-test.sh 30 build
bash tools/sanitize.sh
