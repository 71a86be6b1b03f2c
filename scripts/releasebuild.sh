#!/usr/bin/env bash
# The one build of the program users start (build/release): the machine's
# default compiler, Release. Sourced by run.sh, which builds the program only,
# and by test.sh, which adds the tests, the test tools and the benchmarks
# beside it, so that the tests run on exactly the code users run. Whether the
# tests are there changes no flag of the program's own code: switching
# between the two configures again but compiles nothing again.

QV_RELEASE_BUILD=build/release

# qv_configure_release_build ON|OFF: configures build/release, with or
# without the tests and benchmarks, or brings its configuration up to date.
qv_configure_release_build() {
  local tests="${1:-ON}"
  # A folder configured with clang by hand starts afresh: CMake does not
  # switch the compiler of an existing build, and users' program is built by
  # the default one.
  if [ -f "$QV_RELEASE_BUILD/CMakeCache.txt" ] \
      && grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*clang++' "$QV_RELEASE_BUILD/CMakeCache.txt"; then
    rm -rf "$QV_RELEASE_BUILD"
  fi
  cmake -S . -B "$QV_RELEASE_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DQV_BUILD_TESTS="$tests" -DQV_BUILD_BENCH="$tests" -DQV_SANITIZE=OFF -DQV_FUZZ=OFF
}
