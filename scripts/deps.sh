#!/usr/bin/env bash
# The one list of Debian packages the program, its tests and benchmarks need.
# Sourced by run.sh, test.sh and fuzz/run.sh; installs only what is missing.
set -euo pipefail

QV_PACKAGES=(
  g++ cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-svg-dev qt6-tools-dev qt6-tools-dev-tools qt6-qpa-plugins libgl-dev
  libcurl4-openssl-dev libzip-dev libxlsxwriter-dev zlib1g-dev libjpeg-dev libpng-dev
  fonts-liberation fonts-dejavu
  libgtest-dev libgmock-dev libbenchmark-dev
  ngspice poppler-utils
  clang libclang-rt-14-dev lld
)

# ccache may reuse objects compiled against a precompiled header: the header is
# rebuilt with the same macros and no timestamps (see CMakeLists.txt), and the
# headers it holds are hashed by content rather than by their file times.
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"

qv_install_missing() {
  local missing=()
  local p
  for p in "${QV_PACKAGES[@]}"; do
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
