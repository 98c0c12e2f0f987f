#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a tour of every window (the switching test: every way from every window to every
# other) under valgrind and fails on a definite leak. What Qt, fontconfig and the display
# libraries keep until the process ends is suppressed in scripts/valgrind.supp.
# Needs a build with the tests (scripts/dev test); installs valgrind when it is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh valgrind
QT_QPA_PLATFORM=offscreen valgrind --leak-check=full --show-leak-kinds=definite \
  --errors-for-leak-kinds=definite --error-exitcode=1 \
  --suppressions=scripts/valgrind.supp ./build/tests/test_switching -silent
