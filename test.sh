#!/usr/bin/env bash
# Installs what is missing, builds and runs every test twice, headless:
# - build/test: clang, Debug, AddressSanitizer and UndefinedBehaviorSanitizer,
#   with the readers' fuzz targets (on CI, where CI is set, they run first,
#   QV_FUZZ_SECONDS each: fuzz/run.sh);
# - build/release: the program exactly as run.sh builds it (default compiler,
#   Release), its tests and tools beside it, since an optimiser may break code
#   that the sanitizers pass.
# A fault in either, or a compiler warning, fails the run; both always run.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
source scripts/testbuild.sh
source scripts/releasebuild.sh
qv_install_missing
qv_configure_test_build
qv_configure_release_build ON
# Qt's code generator can miss a header that gained its first Q_OBJECT after the
# last run in an incremental build; its stamps are cheap to redo.
find "$QV_TEST_BUILD" "$QV_RELEASE_BUILD" -path "*_autogen/timestamp" -delete
# A compiler warning in either build fails the run too, once the tests have
# run (only what is compiled again is seen: a fresh clone sees them all).
warnings=0
for build in "$QV_TEST_BUILD" "$QV_RELEASE_BUILD"; do
  cmake --build "$build" 2>&1 | tee "$build/last-build.log"
  if grep -q "warning:" "$build/last-build.log"; then warnings=1; fi
done
export QT_QPA_PLATFORM=offscreen
# The fuzz targets first, so that the run ends with ctest's summaries; a fault
# they find fails the run after the tests have run.
status=0
case "${CI:-}" in
  "" | 0 | false) echo "fuzz: not run outside CI (CI=true ./test.sh runs them)" ;;
  *) ./fuzz/run.sh --built || status=$? ;;
esac
# The release build's suite runs in a random order, so that a test that
# leans on another's leftovers (settings, files, a home folder) fails here
# rather than at random in a later run.
for build in "$QV_TEST_BUILD" "$QV_RELEASE_BUILD"; do
  order=()
  if [ "$build" = "$QV_RELEASE_BUILD" ]; then order=(--schedule-random); fi
  echo "== tests of $build ${order[*]}"
  (cd "$build" && ctest --output-on-failure -j "$(nproc)" "${order[@]}") || status=1
done
if [ "$warnings" -ne 0 ]; then
  echo "== compiler warnings:"
  grep -h "warning:" "$QV_TEST_BUILD/last-build.log" "$QV_RELEASE_BUILD/last-build.log" | sort -u
  status=1
fi
exit "$status"
