#!/usr/bin/env bash
# The one build of the program users start (build/release): the machine's
# default compiler, Release, with the tests, the test tools and the benchmarks
# built beside the program with the same flags. Sourced by run.sh, which
# builds the program only, and by test.sh, which builds and runs it all, so
# that the tests run on exactly the code users run.

QV_RELEASE_BUILD=build/release

# Configures build/release, or brings its configuration up to date.
qv_configure_release_build() {
  # A folder configured with clang by hand starts afresh: CMake does not
  # switch the compiler of an existing build, and users' program is built by
  # the default one.
  if [ -f "$QV_RELEASE_BUILD/CMakeCache.txt" ] \
      && grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*clang++' "$QV_RELEASE_BUILD/CMakeCache.txt"; then
    rm -rf "$QV_RELEASE_BUILD"
  fi
  cmake -S . -B "$QV_RELEASE_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DQV_BUILD_TESTS=ON -DQV_BUILD_BENCH=ON -DQV_SANITIZE=OFF -DQV_FUZZ=OFF
}
