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

# Reports go to files, so that a finding in a program a test starts is seen even when the test
# throws that program's output away. libmdb's own faults while the child reader reads a damaged
# Access file are left out by name (its leaks in lsan.supp; its crashes and the reader's memory
# bound in reader-faults.txt, matched only in the reader's reports); everything of ours is reported.
supp="$root/tests/sanitizers"
logs="$build/sanitizer-reports"
rm -rf "$logs"
mkdir -p "$logs"
export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:log_path=$logs/asan"
export LSAN_OPTIONS="suppressions=$supp/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:log_path=$logs/ubsan"
export QT_QPA_PLATFORM=offscreen
cd "$build"
status=0
ctest --output-on-failure --timeout 1500 -j"$jobs" "$@" || status=$?

findings=0
for report in "$logs"/*; do
  [ -e "$report" ] || continue
  if grep -q "/orvel-jetread" "$report" && grep -Eqf "$supp/reader-faults.txt" "$report"; then
    continue
  fi
  cat "$report"
  findings=$((findings + 1))
done
echo "Sanitizer reports of our own: $findings"
[ "$findings" -eq 0 ] || status=1
exit "$status"
