#!/usr/bin/env bash
# Set-up and start: installs missing packages, builds, and starts the Ternivo desktop program with
# the data root (default ~/Ternivo, or $TERNIVO_DATA) as its working directory. On the first start
# the program fills each empty table with the real draw history that ships with it.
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
# The newest draw of the 3D history, read through the command-line front end.
cli="$PWD/build/src/cli/ternivo-cli"
newest=$("$cli" --data "$data" rows 2>/dev/null | tail -n +2 | tail -n 1 | cut -f1 || true)
if [ -n "$newest" ]; then
  echo "福彩3D, newest draw $newest:"
  "$cli" --data "$data" value --at "$newest" hm hz kd ac hmyl hzyl lgczt || true
fi
cd "$data"
exec "$program" "$@"
