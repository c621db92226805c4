#!/usr/bin/env bash
# Builds the game and starts it in a window; extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset release
cmake --build --preset release -j "$(nproc)" --target quizcrowd quizcrowd-content
exec ./build/release/quizcrowd "$@"
