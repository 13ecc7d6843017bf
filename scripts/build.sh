#!/usr/bin/env bash
# Installs what is missing and builds the program alone (no tests, no benchmarks) in build/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh" program
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCORVELTA_BUILD_TESTS=OFF -DCORVELTA_BUILD_BENCH=OFF >/dev/null
cmake --build "$root/build" --target Corvelta -j"$(nproc)"
