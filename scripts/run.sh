#!/usr/bin/env bash
# Set-up and start: installs missing packages, builds, and starts Ternivo on the data root
# (default ~/Ternivo, or $TERNIVO_DATA). An empty history is filled with synthetic demo draws.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/ensure-deps.sh
scripts/build.sh
data="${TERNIVO_DATA:-$HOME/Ternivo}"
mkdir -p "$data"
cli=build/src/cli/ternivo-cli
if [ "$("$cli" --data "$data" rows | wc -l)" -le 1 ]; then
  "$cli" --data "$data" demo
  echo "The history above is synthetic demo data; import real draws with: $cli --data \"$data\" import FILE --replace"
fi
newest=$("$cli" --data "$data" rows | tail -n 1 | cut -f1)
echo "Newest draw $newest:"
"$cli" --data "$data" value --at "$newest" hm hz kd ac hmyl hzyl lgczt lwrtz
