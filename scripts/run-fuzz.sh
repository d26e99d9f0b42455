#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz and runs one for a time:
#   scripts/run-fuzz.sh TARGET [SECONDS] [JOBS]
# TARGET is one of tests/fuzz/*_fuzz.cpp without the extension. Its corpus grows in
# build-fuzz/corpus/TARGET from the seeds of tests/fuzz/corpus/TARGET (for access_file_fuzz
# also the Access files of the tests); a finding is written to build-fuzz/findings/TARGET.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
target="$1"
seconds="${2:-600}"
jobs="${3:-1}"
build="$root/build-fuzz"

mkdir -p "$build"
# Runs of several targets at once build one after the other.
(
  flock 9
  cmake -S "$root" -B "$build" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DORVEL_FUZZ=ON \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER_LAUNCHER=ccache >/dev/null
  cmake --build "$build" -j3 --target "$target" orvel-jetread >/dev/null
) 9>"$build/.build-lock"

corpus="$build/corpus/$target"
findings="$build/findings/$target"
mkdir -p "$corpus" "$findings"
cp -n "$root/tests/fuzz/corpus/$target/"* "$corpus/" 2>/dev/null || true
timeout=10
options=()
if [ "$target" = access_file_fuzz ]; then
  # libmdb runs under the fuzzer here: its known crashes, endless loops and leaks are kept as
  # findings without ending the run.
  options=(-ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 -rss_limit_mb=2048)
  export LSAN_OPTIONS="suppressions=$root/tests/fuzz/libmdb.supp"
  for fixture in "$root"/tests/fixtures/jet/*.qz; do
    python3 -c 'import sys, zlib; sys.stdout.buffer.write(zlib.decompress(open(sys.argv[1], "rb").read()[4:]))' \
      "$fixture" >"$corpus/$(basename "$fixture" .qz)"
  done
fi
cd "$findings"
exec "$build/bin/$target" -max_total_time="$seconds" -timeout="$timeout" -fork="$jobs" \
  "${options[@]}" -artifact_prefix="$findings/" "$corpus"
