#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Kills a process that keeps runs in a progress file (kill -9, somewhere into a save) many
# times over, and checks after each kill that every run it said was kept is in the file,
# that the file reads without a notice, that the next keep does not wait for the killed
# process's lock, and that nothing but the file is left in its folder (no lock, no
# temporary copy). Usage: scripts/kill-test.sh [rounds] (default 300), after a build.
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-300}
bin=build/tests/test_practice_store
[ -x "$bin" ] || { echo "FAIL: build the tests first ($bin)"; exit 1; }
data=$(mktemp -d)
out=$(mktemp)
trap 'rm -rf "$data" "$out"' EXIT
file="$data/progress.txt"
total=0
for round in $(seq "$rounds"); do
  "$bin" --save-loop "$file" >"$out" & keeper=$!
  for _ in $(seq 2000); do [ -s "$out" ] && break; sleep 0.005; done
  [ -s "$out" ] || { echo "FAIL: round $round: the keeper kept no run"; exit 1; }
  sleep "0.0$((RANDOM % 30))"
  kill -9 "$keeper"
  wait "$keeper" 2>/dev/null || true
  said=$(grep -c '^kept$' "$out" || true)
  runs=$("$bin" --check-after-kill "$file") ||
    { echo "FAIL: round $round: the file or its folder is not as it should be ($?)"; ls -la "$data"; exit 1; }
  [ "$runs" -ge $((total + said)) ] ||
    { echo "FAIL: round $round: $runs runs in the file, $((total + said)) were kept"; exit 1; }
  total=$((runs + 1))
done
echo "OK: $rounds kills, $total runs kept, nothing lost, nothing left beside the file"
