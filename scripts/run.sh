#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program on the data folder named in its settings
# (a per-user default is created on the first start).
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/scripts/install-deps.sh"
"$top/scripts/build.sh"
exec "$top/build/src/app/vesk"
