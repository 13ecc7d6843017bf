#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need,
# only when one of them is missing. Safe to run again.
# "deps.sh program": only what the program alone is built and run with.
set -euo pipefail

packages=(cmake g++ pkg-config make qt6-base-dev qt6-base-dev-tools qt6-translations-l10n
          libsqlcipher-dev libzip-dev fonts-dejavu-core xdg-utils)
if [ "${1:-}" != "program" ]; then
    packages+=(libxlsxwriter-dev libbenchmark-dev)
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installazione dei pacchetti mancanti: ${missing[*]}"
    sudo_cmd=()
    if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
    export DEBIAN_FRONTEND=noninteractive
    "${sudo_cmd[@]}" apt-get update -q
    "${sudo_cmd[@]}" apt-get install -y -q "${missing[@]}"
fi
