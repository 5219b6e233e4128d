#!/usr/bin/env bash
# Builds the fuzz targets with clang into build-fuzz and runs each for SECONDS (default 15)
# on a scratch copy of its seed corpus. A crash or a broken rule ends the script with status 1
# and leaves the input as build-fuzz/crash-* (add it to the regular tests).
#   fuzz/run-fuzzers.sh [SECONDS] [TARGET ...]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-15}
shift || true
targets=("$@")
[[ ${#targets[@]} -gt 0 ]] || targets=(script_line script_loader script_header firmware_summary)

CC=clang CXX=clang++ cmake -S . -B build-fuzz -DZEPA_BUILD_TESTS=OFF -DZEPA_BUILD_BENCHMARKS=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo --log-level=WARNING
cmake --build build-fuzz -j "$(nproc)" --target zepa_fuzz

status=0
for target in "${targets[@]}"; do
  corpus=$(mktemp -d)
  cp fuzz/corpus/"$target"/* "$corpus"/
  echo "fuzz: $target for ${seconds}s"
  if ! (cd build-fuzz && ASAN_OPTIONS=detect_leaks=0 ./fuzz_"$target" "$corpus" -max_total_time="$seconds" \
          -max_len=4096 -print_final_stats=1 > "fuzz_$target.log" 2>&1); then
    echo "fuzz: $target failed; see build-fuzz/fuzz_$target.log" >&2
    grep -E "rule broken|ERROR|SUMMARY" "build-fuzz/fuzz_$target.log" >&2 || true
    status=1
  fi
  rm -rf "$corpus"
done
exit $status
