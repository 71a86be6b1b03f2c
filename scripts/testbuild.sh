#!/usr/bin/env bash
# The one build of the tests, tools, benchmarks and fuzz targets (build/test):
# clang, Debug, AddressSanitizer and UndefinedBehaviorSanitizer, the core
# layers with the fuzzer's coverage. Sourced by test.sh and fuzz/run.sh.

QV_TEST_BUILD=build/test

# Configures build/test, or brings its configuration up to date.
qv_configure_test_build() {
  # A folder that an older test.sh configured with g++ starts afresh: CMake
  # does not switch the compiler of an existing build.
  if [ -f "$QV_TEST_BUILD/CMakeCache.txt" ] \
      && ! grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*clang++' "$QV_TEST_BUILD/CMakeCache.txt"; then
    rm -rf "$QV_TEST_BUILD"
  fi
  cmake -S . -B "$QV_TEST_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ -DQV_FUZZ=ON
}
