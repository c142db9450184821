#!/usr/bin/env bash
# Set-up and start: installs missing packages, builds, and starts the Ternivo desktop program with
# the data root (default ~/Ternivo, or $TERNIVO_DATA) as its working directory. On the first start
# the program fills an empty history with synthetic demo draws and says how to import real ones.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/ensure-deps.sh
scripts/build.sh
program="$PWD/build/app/ternivo"
data="${TERNIVO_DATA:-$HOME/Ternivo}"
mkdir -p "$data"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display found. Start Ternivo from a desktop session, or under a virtual screen:" >&2
  echo "  xvfb-run -s \"-screen 0 1280x800x24\" scripts/run.sh" >&2
  exit 1
fi
cd "$data"
exec "$program" "$@"
