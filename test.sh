#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: a normal build, then a build under
# AddressSanitizer and UndefinedBehaviorSanitizer, then each fuzz target briefly (clang, libFuzzer).
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/check-format.sh

jobs=$(nproc)
scripts/build.sh build
ctest --test-dir build --output-on-failure -j "$jobs"

scripts/build.sh build-sanitize -DVORB_SANITIZE=ON -DVORB_BENCHMARKS=OFF
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-sanitize --output-on-failure -j "$jobs"

scripts/build.sh build-fuzz -DVORB_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++
ctest --test-dir build-fuzz --output-on-failure -j "$jobs"
