#!/usr/bin/env bash
# The Debian packages the program needs, and those its tests add. Sourced by
# run.sh (the program's), test.sh and fuzz/run.sh (both lists); installs only
# what is missing.
set -euo pipefail

# Building the program, and what it calls or shows at run time: the platform
# plugins, Qt's French texts, the desktop's opener and mail program, the
# association's database tools, the MIME reader the opener needs under a plain
# window manager (without it xdg-open asks file(1), which calls a document
# text), fonts metric-compatible with the documents', the simulator the
# circuit commands start (in a terminal: xterm where the desktop has none),
# the box it runs in (bubblewrap's namespaces, libseccomp's filter), and the
# nested display the simulator's plot window opens in (Xephyr) and Xlib with
# its SECURITY extension, through which the launcher otherwise gets the
# window an untrusted authorization of its own.
QV_PACKAGES_PROGRAM=(
  g++ cmake ninja-build ccache pkg-config lld
  qt6-base-dev qt6-svg-dev qt6-qpa-plugins qt6-translations-l10n libgl-dev
  libcurl4-openssl-dev libzip-dev libxlsxwriter-dev libqpdf-dev libpng-dev libacl1-dev
  fonts-liberation fonts-dejavu
  xdg-utils desktop-file-utils shared-mime-info libfile-mimeinfo-perl
  ngspice xterm bubblewrap libseccomp-dev libx11-dev libxext-dev libxau-dev xserver-xephyr
)
# The tests, benchmarks and fuzz targets: the sanitizer build's compiler and
# runtime, the test frameworks, the PDF tools they check the outputs with, the
# ACL tools they set and read back files' ACLs with, the spreadsheet readers
# they read the exported workbooks back with, a display of their own on which
# the confined simulator's plot window opens, the XTEST and RECORD headers of
# the probe that attacks it from inside, and the window manager and pointer
# tool of the tests of windows under it.
QV_PACKAGES_TESTS=(
  clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  poppler-utils qpdf acl
  python3-xlrd python3-openpyxl
  xvfb xauth x11-utils libxtst-dev openbox xdotool
)

# ccache may reuse objects compiled against a precompiled header: the header is
# rebuilt with the same macros and no timestamps (see CMakeLists.txt), and the
# headers it holds are hashed by content rather than by their file times.
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
# Paths inside the clone are hashed relative to it, and the debug build's
# working folder is left out of the hash, so that a clone in another folder
# (CI's) reuses what an earlier build of the same sources compiled.
# Every script sources this from the clone's root.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"

# qv_install_missing [program]: the program's packages only, or all of them.
qv_install_missing() {
  local wanted=("${QV_PACKAGES_PROGRAM[@]}")
  if [ "${1:-all}" != program ]; then wanted+=("${QV_PACKAGES_TESTS[@]}"); fi
  local missing=()
  local p
  for p in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  if [ ${#missing[@]} -eq 0 ]; then
    return 0
  fi
  echo "Installing: ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -q
  $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
}
