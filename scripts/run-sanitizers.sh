#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer in build-asan and runs
# every test there; a finding ends its test with the report, so the test fails. Not part of
# CI's test command (it takes several times as long):
#   scripts/run-sanitizers.sh [ctest arguments, such as -R test_dmsql]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-asan"
jobs="${JOBS:-$(nproc)}"

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVEL_SANITIZE=ON >/dev/null
cmake --build "$build" -j"$jobs"

# libmdb's own faults while the child reader reads a damaged Access file are suppressed by
# name; everything of ours is reported.
supp="$root/tests/sanitizers"
export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1"
export LSAN_OPTIONS="suppressions=$supp/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=offscreen
cd "$build"
ctest --output-on-failure --timeout 1500 -j"$jobs" "$@"
