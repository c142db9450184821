#!/usr/bin/env bash
# Set-up and the whole test suite: installs missing packages, builds, runs every test.
# Arguments are passed to CMake (CI passes -DTERNIVO_WERROR=ON).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/ensure-deps.sh
scripts/build.sh "$@"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure --parallel "$(nproc)"
