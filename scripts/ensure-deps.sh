#!/usr/bin/env bash
# Installs the Debian packages Ternivo needs to build, test and run, when any is missing.
set -euo pipefail

packages=(
  build-essential cmake git clang-format
  libsqlite3-dev libssl-dev
  nlohmann-json3-dev
  libxlsxwriter-dev unzip
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-base-dev-tools
  fonts-wqy-zenhei
  qt6-translations-l10n
  xdg-utils
  poppler-utils
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "Installing missing packages: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
