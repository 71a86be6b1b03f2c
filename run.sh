#!/usr/bin/env bash
# Installs what is missing, builds the program (release) and starts it.
# Usage: ./run.sh [document.qv5]
# The build runs in the clone; the program starts in the caller's folder, so
# that the paths given mean what they mean there.
set -euo pipefail
appelant="$PWD"
cd "$(dirname "$0")"
clone="$PWD"
source scripts/deps.sh
source scripts/releasebuild.sh
qv_install_missing program
qv_configure_release_build OFF >/dev/null
cmake --build "$QV_RELEASE_BUILD" --target qorvela
cd "$appelant"
exec "$clone/$QV_RELEASE_BUILD/app/qorvela" "$@"
