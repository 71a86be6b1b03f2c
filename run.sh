#!/usr/bin/env bash
# Installs what is missing, builds the program (release) and starts it.
# Usage: ./run.sh [document.qv5]
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
source scripts/releasebuild.sh
qv_install_missing program
qv_configure_release_build OFF >/dev/null
cmake --build "$QV_RELEASE_BUILD" --target qorvela
exec "$QV_RELEASE_BUILD/app/qorvela" "$@"
