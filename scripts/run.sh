#!/usr/bin/env bash
# Installs what is missing of scripts/packages.txt (what building and running the program needs; the tests'
# packages are scripts/test.sh's), builds the program alone into build/, configured without the tests (they
# would need GoogleTest; scripts/test.sh turns them back on), and starts it on the data folder named in its
# settings (a per-user default is created on the first start). Says what it is doing at each step; the first
# build takes several minutes.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
settings="${XDG_CONFIG_HOME:-$HOME/.config}/Vesk/vesk.ini"

echo "1/3 Checking the Debian packages of scripts/packages.txt (installs what is missing)..."
"$top/scripts/install-deps.sh" packages.txt

if [ -f "$top/build/src/app/vesk" ]; then
  echo "2/3 Building the program into build/ (only what changed since the last build)..."
else
  echo "2/3 Building the program into build/ (a first build takes several minutes)..."
fi
VESK_TESTS=OFF "$top/scripts/build.sh" vesk

if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ]; then
  echo "3/3 No graphical session here (DISPLAY and WAYLAND_DISPLAY are unset): the program is built;" >&2
  echo "    start build/src/app/vesk from a desktop session." >&2
  exit 1
fi
echo "3/3 Starting build/src/app/vesk (settings: $settings)"
exec "$top/build/src/app/vesk"
