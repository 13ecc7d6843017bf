#!/usr/bin/env bash
# Builds the tests with AddressSanitizer and UndefinedBehaviorSanitizer in build-sanitize/
# and runs every test headless through CTest: any memory fault, leak of our own or
# undefined behaviour fails its test. The benchmarks are not built here (nothing runs them);
# the program of scripts/run.sh is built apart, in build/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh"
cmake -S "$root" -B "$root/build-sanitize" -DCMAKE_BUILD_TYPE=Debug -DCORVELTA_SANITIZE=ON \
      -DCORVELTA_BUILD_TESTS=ON -DCORVELTA_BUILD_BENCH=OFF >/dev/null
cmake --build "$root/build-sanitize" -j"$(nproc)"
cd "$root/build-sanitize"
ctest --output-on-failure -j"$(nproc)" "$@"
