#!/usr/bin/env bash
# Runs the scan of checkecritures.sh over a folder of planted writers and
# look-alikes: it must fail, and name exactly the lines marked "ECRIT".
# Usage: checkecritures_test.sh CHECKECRITURES_SH FIXTURE_ROOT
set -uo pipefail
scan=${1:?scan script}
racine=${2:?fixture root}
sortie=$(bash "$scan" "$racine")
code=$?
if [ "$code" -ne 1 ]; then
  echo "the scan of $racine ended with $code, not 1"
  echo "$sortie"
  exit 1
fi
trouves=$(printf '%s\n' "$sortie" | grep -E '^[^ ]+:[0-9]+: ' | cut -d: -f1,2 | sort -u)
attendus=$(cd "$racine" && grep -rn --include='*.cpp' 'ECRIT$' core gui app 2>/dev/null | cut -d: -f1,2 | sort -u)
if [ "$trouves" != "$attendus" ]; then
  echo "missed by the scan:"
  comm -13 <(printf '%s\n' "$trouves") <(printf '%s\n' "$attendus")
  echo "found by the scan, though no writer:"
  comm -23 <(printf '%s\n' "$trouves") <(printf '%s\n' "$attendus")
  exit 1
fi
echo "$(printf '%s\n' "$attendus" | wc -l) planted writers found, nothing else"
