#!/usr/bin/env bash
# Installs what is missing, builds the tests, tools, benchmarks and the
# readers' fuzz targets with AddressSanitizer and UndefinedBehaviorSanitizer,
# and runs the tests all headless. On CI (CI set) the fuzz targets run first,
# QV_FUZZ_SECONDS each (fuzz/run.sh).
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
source scripts/testbuild.sh
qv_install_missing
qv_configure_test_build
# Qt's code generator can miss a header that gained its first Q_OBJECT after the
# last run in an incremental build; its stamps are cheap to redo.
find "$QV_TEST_BUILD" -path "*_autogen/timestamp" -delete
cmake --build "$QV_TEST_BUILD"
export QT_QPA_PLATFORM=offscreen
# The fuzz targets first, so that the run ends with ctest's summary; a fault
# they find fails the run after the tests have run.
fuzz_status=0
case "${CI:-}" in
  "" | 0 | false) echo "fuzz: not run outside CI (CI=true ./test.sh runs them)" ;;
  *) ./fuzz/run.sh --built || fuzz_status=$? ;;
esac
cd "$QV_TEST_BUILD"
ctest --output-on-failure -j "$(nproc)"
exit "$fuzz_status"
