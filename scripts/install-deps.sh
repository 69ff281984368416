#!/bin/sh
# Installs what zog needs to build and test on Debian or Ubuntu.
# Quiet when everything is present; apt-get as root or through sudo otherwise.
set -e
PACKAGES="g++ cmake make pkg-config zlib1g-dev libsdl2-dev libx11-dev"
# `install-deps.sh play`: the game only; otherwise also what the tests and benchmarks need.
[ "$1" = play ] || PACKAGES="$PACKAGES libgtest-dev libgmock-dev libbenchmark-dev sox libebur128-dev libpng-dev nlohmann-json3-dev"
# The virtual X server that the window's full screen is tested under.
[ "$1" = play ] || PACKAGES="$PACKAGES xvfb"
# The board (zog-board) and the game's `--submit`: HTTP, SQLite and PostgreSQL's client
# library; `install-deps.sh board` also brings the PostgreSQL server its tests start.
BOARD="libcpp-httplib-dev libsqlite3-dev libpqxx-dev"
[ "$1" = play ] || PACKAGES="$PACKAGES $BOARD"
[ "$1" = board ] && PACKAGES="$PACKAGES postgresql"
# `install-deps.sh fuzz`: also what the fuzz targets need.
[ "$1" = fuzz ] && PACKAGES="$PACKAGES clang libclang-rt-14-dev"
# `install-deps.sh bench`: also the virtual X server that the window is measured under,
# and the PostgreSQL server that the board is measured on.
[ "$1" = bench ] && PACKAGES="$PACKAGES xvfb postgresql"
# `install-deps.sh web`: also Debian's emscripten with its optimiser's parser, and the
# headless browser that the page is tested in.
[ "$1" = web ] && PACKAGES="$PACKAGES emscripten node-acorn nodejs chromium"
# `install-deps.sh desktop`: also the validators of the launcher and the AppStream metadata.
[ "$1" = desktop ] && PACKAGES="$PACKAGES desktop-file-utils appstream"
# `install-deps.sh deb`: also what `make deb` needs to build and check the Debian package.
[ "$1" = deb ] && PACKAGES="$PACKAGES debhelper devscripts dpkg-dev fakeroot lintian"
missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done
[ -z "$missing" ] && exit 0
echo "zog: installing$missing"
if [ "$(id -u)" = 0 ]; then
    SUDO=""
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
    SUDO="sudo"
else
    echo "zog: missing build dependencies. Run this once, then try again:"
    echo "    sudo apt-get install -y$missing"
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq || true
$SUDO apt-get install -y -qq $missing
