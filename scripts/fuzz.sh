#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan and UBSan) and runs each for SECONDS (default 60) on its seed
# corpus. Any crash, sanitizer report or leak stops the script with its reproducer saved under
# build/fuzz/findings/<target>/; add that file to fuzz/corpus/<target>/ once mended.
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_EACH="${1:-60}"
bash scripts/deps.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${QC_JOBS:-8}"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:allocator_may_return_null=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
failed=0
for corpus in fuzz/corpus/*/; do
  name="$(basename "$corpus")"
  bin="build/fuzz/fuzz/qc_fuzz_${name}"
  work="build/fuzz/work/${name}"
  findings="build/fuzz/findings/${name}"
  mkdir -p "$work" "$findings"
  echo "== ${name}: ${SECONDS_EACH} s"
  # New inputs go to the work folder, so the checked-in seeds stay small.
  if ! "$bin" -max_total_time="$SECONDS_EACH" -max_len=65536 -rss_limit_mb=2048 -timeout=10 \
      -artifact_prefix="${findings}/" -print_final_stats=1 "$work" "$corpus" >"build/fuzz/${name}.log" 2>&1; then
    echo "FAILED: ${name} (see build/fuzz/${name}.log and ${findings}/)"
    tail -n 40 "build/fuzz/${name}.log"
    failed=1
  else
    grep -E "^stat::number_of_executed_units|^#[0-9]+.*DONE" "build/fuzz/${name}.log" | tail -n 1 || true
  fi
done
exit "$failed"
