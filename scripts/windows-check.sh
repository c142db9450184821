#!/usr/bin/env bash
# Builds the libraries and ternivo-cli for 64-bit Windows with MinGW-w64 and runs their tests under
# Wine. The libraries the program needs (SQLite, zlib, libxlsxwriter, GoogleTest) are built for
# Windows from Debian's own sources of them, fetched with apt from the machine's package registry;
# the header-only nlohmann-json is taken from its Debian package.
#
#   scripts/windows-check.sh [extra cmake options...]
#
# Everything goes into build-windows/ (TERNIVO_WINDOWS_BUILD names another folder): sources/ and
# deps/ are kept between runs, so a second run rebuilds only the project.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=${TERNIVO_WINDOWS_BUILD:-$root/build-windows}
jobs=$(nproc)
start=$SECONDS
stage() { echo "=== windows: $1 ($((SECONDS - start)) s)"; }

stage "packages"
scripts/ensure-deps.sh
packages=(g++-mingw-w64-x86-64 wine64 wine tcl xz-utils bzip2 make pkg-config)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
if ((${#missing[@]})); then
  echo "Installing missing packages: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

mkdir -p "$out"
sources=$out/sources
deps=$out/deps
toolchain=$root/cmake/mingw-w64-x86_64.cmake
cc=x86_64-w64-mingw32-gcc-posix

# Debian's source packages, from the registries the machine installs from: its own apt sources,
# each turned into the matching deb-src entry, in a private list with its own package lists, so the
# machine's apt configuration stays untouched.
fetch_sources() {
  local apt=$sources/apt
  rm -rf "$apt/parts"
  mkdir -p "$apt/parts" "$apt/lists/partial" "$apt/cache/archives/partial"
  local f n=0
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    n=$((n + 1))
    sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" >"$apt/parts/$n.list"
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    n=$((n + 1))
    sed 's/^Types:.*$/Types: deb-src/' "$f" >"$apt/parts/$n.sources"
  done
  if ((n == 0)); then
    echo "windows-check: the machine has no apt sources to fetch Debian's source packages from" >&2
    exit 1
  fi
  local opts=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$apt/parts"
    -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o APT::Sandbox::User=root)
  apt-get "${opts[@]}" -q update
  # The sources of the versions the machine has installed: the headers the Linux build uses, and
  # versions every mirror of the machine's suites still holds.
  local wanted
  mapfile -t wanted < <(dpkg-query -W -f='${source:Package}=${source:Version}\n' zlib1g libsqlite3-0 libxlsxwriter-dev)
  (cd "$sources" && apt-get "${opts[@]}" -q source --download-only "${wanted[@]}")
}

# Unpacks the upstream tarball of a source package into $sources/<name> (emptied first).
unpack() {
  local name=$1 tarball
  tarball=$(ls "$sources"/"$name"_*.orig.tar.* | grep -v -- '-www' | head -1)
  rm -rf "${sources:?}/$name"
  mkdir -p "$sources/$name"
  tar -xf "$tarball" -C "$sources/$name" --strip-components=1
}

build_zlib() {
  unpack zlib
  (cd "$sources/zlib" && CHOST=x86_64-w64-mingw32 CC=$cc ./configure --static >/dev/null &&
    make libz.a -j"$jobs" >/dev/null)
  mkdir -p "$deps/include" "$deps/lib"
  cp "$sources/zlib/zlib.h" "$sources/zlib/zconf.h" "$deps/include/"
  cp "$sources/zlib/libz.a" "$deps/lib/"
}

# SQLite's one-file form is generated with the build machine's own compiler and tclsh, then
# compiled for Windows.
build_sqlite() {
  unpack sqlite3
  (cd "$sources/sqlite3" && ./configure --disable-tcl >/dev/null && make sqlite3.c >/dev/null)
  "$cc" -O2 -DSQLITE_THREADSAFE=1 -DSQLITE_ENABLE_FTS5 -c "$sources/sqlite3/sqlite3.c" -o "$sources/sqlite3/sqlite3.o"
  x86_64-w64-mingw32-ar rcs "$deps/lib/libsqlite3.a" "$sources/sqlite3/sqlite3.o"
  cp "$sources/sqlite3/sqlite3.h" "$sources/sqlite3/sqlite3ext.h" "$deps/include/"
}

build_xlsxwriter() {
  unpack libxlsxwriter
  cmake -S "$sources/libxlsxwriter" -B "$sources/libxlsxwriter/build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$deps" -DCMAKE_FIND_ROOT_PATH="$deps" \
    -DZLIB_LIBRARY="$deps/lib/libz.a" -DZLIB_INCLUDE_DIR="$deps/include" -DBUILD_SHARED_LIBS=OFF >/dev/null
  cmake --build "$sources/libxlsxwriter/build" --parallel "$jobs" >/dev/null
  cmake --install "$sources/libxlsxwriter/build" >/dev/null
}

# GoogleTest from the sources Debian installs with its googletest package.
build_googletest() {
  cmake -S /usr/src/googletest -B "$sources/googletest-build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$deps" -Dgtest_disable_pthreads=OFF >/dev/null
  cmake --build "$sources/googletest-build" --parallel "$jobs" >/dev/null
  cmake --install "$sources/googletest-build" >/dev/null
}

if [ ! -f "$deps/.complete" ]; then
  stage "sources"
  rm -rf "$deps"
  mkdir -p "$sources" "$deps"
  fetch_sources
  stage "zlib"
  build_zlib
  stage "sqlite"
  build_sqlite
  stage "libxlsxwriter"
  build_xlsxwriter
  stage "googletest"
  build_googletest
  touch "$deps/.complete"
fi

# nlohmann-json is header-only: Debian's own headers and CMake files, copied where the cross build
# finds them, named outright: a Windows build searches no prefix of the Linux kind (the build does
# not search the machine's /usr either, whose headers are Linux's).
mkdir -p "$deps/include" "$deps/share/cmake"
rm -rf "$deps/include/nlohmann" "$deps/share/cmake/nlohmann_json"
cp -r /usr/include/nlohmann "$deps/include/"
cp -r /usr/share/cmake/nlohmann_json "$deps/share/cmake/"

# The Linux ternivo-cli whose output the Windows one must match: the one of the Linux build when there
# is one (CI has just built it), else one built here without Qt.
linux_cli=${TERNIVO_LINUX_CLI:-$root/build/src/cli/ternivo-cli}
if [ ! -x "$linux_cli" ]; then
  stage "linux ternivo-cli"
  cmake -S . -B "$out/linux" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTERNIVO_BUILD_GUI=OFF -DTERNIVO_BUILD_NET=OFF \
    -DTERNIVO_BUILD_TESTS=OFF -DTERNIVO_BUILD_BENCH=OFF >/dev/null
  cmake --build "$out/linux" --parallel "$jobs" --target ternivo-cli
  linux_cli=$out/linux/src/cli/ternivo-cli
fi

stage "configure"
cmake -S . -B "$out/project" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_FIND_ROOT_PATH="$deps;/usr/x86_64-w64-mingw32" -DGTest_DIR="$deps/lib/cmake/GTest" \
  -Dnlohmann_json_DIR="$deps/share/cmake/nlohmann_json" -DSQLite3_INCLUDE_DIR="$deps/include" -DSQLite3_LIBRARY="$deps/lib/libsqlite3.a" \
  -DXLSXWRITER_INCLUDE_DIR="$deps/include" -DXLSXWRITER_LIBRARY="$deps/lib/libxlsxwriter.a" \
  -DZLIB_INCLUDE_DIR="$deps/include" -DZLIB_LIBRARY="$deps/lib/libz.a" \
  -DTERNIVO_BUILD_GUI=OFF -DTERNIVO_BUILD_NET=OFF -DTERNIVO_BUILD_BENCH=OFF -DTERNIVO_WERROR=ON \
  -DTERNIVO_LINUX_CLI="$linux_cli" "$@" >/dev/null

stage "build"
cmake --build "$out/project" --parallel "$jobs"

stage "wine prefix"
export WINEPREFIX=$out/wine
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
wineboot --init >/dev/null 2>&1 || true
wineserver --wait || true

stage "tests under wine"
ctest --test-dir "$out/project" --output-on-failure --parallel "$jobs"

stage "done"
