#!/usr/bin/env bash
# ternivo-cli built for Windows (run under Wine) prints, byte for byte, what the Linux build prints on
# the real 3D history, imported into a data root whose path holds Chinese characters.
#
#   compare_windows_output.sh WINE LINUX_CLI WINDOWS_CLI HISTORY_FILE
set -euo pipefail
wine=$1 linux_cli=$2 windows_cli=$3 history=$4
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Each build gets a data root of its own under a Chinese folder name, and its own copy of the history.
mkdir -p "$scratch/用户 张三/文档"
cp "$history" "$scratch/用户 张三/文档/福彩3D历史.txt"
linux_root="$scratch/用户 张三/数据 Linux"
windows_root="$scratch/用户 张三/数据 Windows"
windows_path() { "${wine%wine*}winepath" -w "$1" 2>/dev/null || echo "Z:${1//\//\\}"; }

failed=0
# Runs one command with both builds and compares what they print.
both() {
  local windows_args=() a
  for a in "$@"; do
    if [[ "$a" == "$scratch"* ]]; then windows_args+=("$(windows_path "$a")"); else windows_args+=("$a"); fi
  done
  "$linux_cli" --data "$linux_root" "$@" >"$scratch/linux.out" 2>"$scratch/linux.err" || true
  WINEDEBUG=-all "$wine" "$windows_cli" --data "$(windows_path "$windows_root")" "${windows_args[@]}" \
    >"$scratch/windows.out" 2>"$scratch/windows.err" || true
  if ! cmp -s "$scratch/linux.out" "$scratch/windows.out"; then
    echo "DIFFERENT: $1 ${2:-}"
    diff "$scratch/linux.out" "$scratch/windows.out" | head -20
    cat "$scratch/windows.err"
    failed=1
  elif [ ! -s "$scratch/linux.out" ]; then
    echo "NO OUTPUT: $1 ${2:-}"
    cat "$scratch/linux.err"
    failed=1
  else
    echo "same: $1 ${2:-} ($(wc -l <"$scratch/linux.out") lines)"
  fi
}

both import "$scratch/用户 张三/文档/福彩3D历史.txt"
both rows
# Every indicator of the catalogue, at a draw, at the first draws and at the next draw.
read -r -a keys <<<"$("$linux_cli" --data "$linux_root" catalogue | cut -f1 | tr '\n' ' ')"
both value --at 2026224 "${keys[@]}"
both value --at 2004010 "${keys[@]}"
both value --next 557 "${keys[@]}"
both filter --bet-type group --digits 0123456789/0123456789/0123456789 --rule 'D:不定位二码|88'
both filter --bet-type single --digits 13579/02468/0123456789 --rule 'R:直选十个位二码|12,19,40'
both backtest dzx --start 2026100 --count 60
both backtest fgz --start 2026150 --count 40
both backtest 012 --start 2026150 --count 40

[ -f "$windows_root/database/3dbasedata.db" ] || { echo "the Windows table is not under its Chinese folder name"; failed=1; }
exit $failed
