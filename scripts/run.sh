#!/usr/bin/env bash
# Builds the program and starts it from its program folder build/Corvelta/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/build.sh"
exec "$root/build/Corvelta/Corvelta" "$@"
