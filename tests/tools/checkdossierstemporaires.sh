#!/usr/bin/env bash
# Fails on any source that makes a folder to work in, or names the shared
# temporary folder, outside the one gate that holds folders by their
# descriptor (core/platform/dossiertenu.*) and the rule that says where they
# may lie (core/platform/dossierexecution.*). A folder made by its name in the
# temporary folder can be renamed away by another user and a link put in its
# place between its making and its use.
# Usage: checkdossierstemporaires.sh SOURCE_ROOT
set -uo pipefail
racine=${1:?source root}
cd "$racine" || exit 2

# What makes a temporary folder, or leads to the shared one by its name.
motif='mkdtemp|QTemporaryDir|QDir::tempPath|CheminDossierTemporaire|"TMPDIR"|"/tmp/?"|QStandardPaths::TempLocation|std::filesystem::temp_directory_path|tmpnam|tempnam'

# The gate, and the one definition of the shared folder's name it reads.
# The simulator's box names /tmp to put a folder of the run's own in its
# place (the run's folder made by the gate) and names that private /tmp, or
# the run's own tmp folder, to the simulator; inside, the confinement names
# the box's /tmp.
permis='^(core/platform/dossiertenu\.(h|cpp)|core/platform/dossierexecution\.(h|cpp)|core/platform/systemfolders\.(h|cpp)|core/platform/confinement\.cpp|core/platform/boitesimulateur\.cpp|core/platform/temporairessimulateur\.cpp|app/lanceursimulateur\.cpp):'

fautes=$(grep -rnE --include='*.cpp' --include='*.h' "$motif" core gui app \
  | grep -vE "$permis" \
  | grep -vE '^[^:]+:[0-9]+:[[:space:]]*//')
if [ -n "$fautes" ]; then
  echo "Folders made outside core/platform/dossiertenu (use DossierTenu or DossierSession):"
  echo "$fautes"
  exit 1
fi
exit 0
