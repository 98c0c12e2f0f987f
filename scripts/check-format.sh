#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails, naming each file and line, where a tracked C++ file is not as clang-format writes
# it with the root .clang-format; `git clang-format` formats just what a change touched.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh format
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
echo "Every C++ file is formatted."
