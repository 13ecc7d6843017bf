#!/usr/bin/env bash
# Builds the tests and the benchmarks with AddressSanitizer and UndefinedBehaviorSanitizer in
# build-sanitize/ and runs every test headless through CTest: any memory fault, leak of our own
# or undefined behaviour fails its test. Each benchmark program runs there too, once, every
# benchmark one iteration at its smallest size: one that ends with an error fails its test
# (the figures come from a build without sanitizers). The program of scripts/run.sh is built
# apart, in build/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh"
cmake -S "$root" -B "$root/build-sanitize" -DCMAKE_BUILD_TYPE=Debug -DCORVELTA_SANITIZE=ON \
      -DCORVELTA_BUILD_TESTS=ON -DCORVELTA_BUILD_BENCH=ON >/dev/null
cmake --build "$root/build-sanitize" -j"$(nproc)"
cd "$root/build-sanitize"
ctest --output-on-failure -j"$(nproc)" "$@"
