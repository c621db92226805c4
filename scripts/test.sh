#!/usr/bin/env bash
# Builds everything (warnings are errors) and runs every test through CTest, then the whole suite
# again under AddressSanitizer and UndefinedBehaviorSanitizer, then every reader of outside bytes
# under libFuzzer for 10 seconds each.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset ci
cmake --build --preset ci -j "$(nproc)"
ctest --preset ci
cmake --preset asan
cmake --build --preset asan -j "$(nproc)"
ctest --preset asan
QC_JOBS="$(nproc)" bash scripts/fuzz.sh 10
