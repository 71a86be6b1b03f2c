#!/usr/bin/env bash
# Runs the fuzz targets of the file readers for a bounded time each
# (QV_FUZZ_SECONDS, 60 by default), seeded from the test fixtures. They are
# part of the test build (build/test, see scripts/testbuild.sh); this builds
# them there first unless --built says test.sh just did. Fails when a target
# finds a crash, a sanitizer error or a hang; the input that did it is kept
# under build/test/fuzz/artifacts/. Leaks are left to the test suite, which
# runs under LeakSanitizer: a bounded run stops at the first finding, and a
# leak would hide the crashes behind it.
set -uo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
source scripts/testbuild.sh

duree="${QV_FUZZ_SECONDS:-60}"
build="$QV_TEST_BUILD"
if [ "${1:-}" != "--built" ]; then
  qv_install_missing
  qv_configure_test_build >/dev/null || { echo "fuzz: configuration failed" >&2; exit 1; }
  cmake --build "$build" --target document_fuzz symbole_fuzz bloc_fuzz empreinte_fuzz image_fuzz page_fuzz || { echo "fuzz: build failed" >&2; exit 1; }
fi

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

statut=0
fuzzer() {
  local cible=$1 semences=$2 dictionnaire=${3:-$1}
  # $4: the seconds one input may take, 10 by default.
  local corpus="$build/fuzz/corpus/$cible" artefacts="$build/fuzz/artifacts"
  mkdir -p "$corpus" "$artefacts"
  local journal="$build/fuzz/$cible.log"
  echo "fuzz: $cible for ${duree}s"
  # A fixed seed makes a run repeatable: what passes here passes in CI.
  if "$build/fuzz/${cible}_fuzz" -seed=1 -max_total_time="$duree" -timeout="${4:-10}" -rss_limit_mb=2048 -detect_leaks=0 \
      -dict="fuzz/$dictionnaire.dict" -artifact_prefix="$artefacts/$cible-" -print_final_stats=1 \
      "$corpus" "$semences" >"$journal" 2>&1; then
    echo "fuzz: $cible: $(grep -E '^stat::number_of_executed_units' "$journal" | awk '{print $2}') inputs, no fault"
  else
    tail -n 60 "$journal"
    echo "fuzz: $cible FOUND A FAULT (log: $journal, input under $artefacts)" >&2
    statut=1
  fi
}
fuzzer document tests/data/documents
fuzzer symbole tests/data/symbols
# A block file holds the sections of a document, so it shares its words.
fuzzer bloc tests/data/blocks document
fuzzer empreinte tests/data/footprints
# What picture files say of themselves: the resolution and transparency the
# picture dialog shows.
fuzzer image tests/data/images
# Pages from outside: the help's own pages and the pages of the tests. Every
# page shows within a second, so an input taking longer than a few is a hang.
fuzzer page tests/data/pages page 5
exit $statut
