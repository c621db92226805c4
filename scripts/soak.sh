#!/usr/bin/env bash
# Plays N bot levels headless (default 500) in one run of the game and prints its resident memory and
# live engine objects every 50 levels; in a sound build both stay flat.
set -euo pipefail
cd "$(dirname "$0")/.."
LEVELS="${1:-500}"
bash scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "${QC_JOBS:-8}" --target quizcrowd
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
# Simulated time is ample: a level lasts well under a minute of game time.
./build/release/quizcrowd --headless --bot perfect --seed 7 --levels "$LEVELS" --seconds $((LEVELS * 120)) \
  --report-every 50 --data-dir "$data" 2>/dev/null | grep '^soak '
