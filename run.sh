#!/usr/bin/env bash
# Installs what is missing, builds the program (release) and starts it.
# Usage: ./run.sh [document.qv5]
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
qv_install_missing
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DQV_BUILD_TESTS=OFF -DQV_BUILD_BENCH=OFF
cmake --build build/release --target qorvela
exec build/release/app/qorvela "$@"
