#!/usr/bin/env bash
# Installs what is missing, builds the tests with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs them all headless.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
qv_install_missing
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQV_SANITIZE=ON
# Qt's code generator can miss a header that gained its first Q_OBJECT after the
# last run in an incremental build; its stamps are cheap to redo.
[ -d build/test ] && find build/test -path "*_autogen/timestamp" -delete
cmake --build build/test
export QT_QPA_PLATFORM=offscreen
# The readers' fuzz targets first, so that the run ends with ctest's summary;
# a fault they find fails the run after the tests have run.
fuzz_status=0
./fuzz/run.sh || fuzz_status=$?
cd build/test
ctest --output-on-failure -j "$(nproc)"
exit "$fuzz_status"
