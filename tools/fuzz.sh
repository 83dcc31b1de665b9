#!/bin/bash
# Runs every fuzz target of a fuzz build (make fuzz) for a fixed time, all
# at once, starting from its seeds in fuzz/corpus/<name>/. The seeds are
# only read: new inputs go to <build>/fuzz-run/<name>/corpus, and a finding
# (crash, sanitizer report, failed check, time-out, memory blow-up) to
# <build>/fuzz-run/<name>/ with its log. Exits non-zero on any finding.
#   tools/fuzz.sh [build folder] [seconds per target]
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-build-fuzz}" && pwd)
seconds=${2:-20}
work="$build/fuzz-run"
rm -rf "$work"
mkdir -p "$work"
export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

declare -A pids
for target in "$build"/fuzz/*_fuzz; do
  [ -x "$target" ] || continue
  name=$(basename "$target" _fuzz)
  mkdir -p "$work/$name/corpus"
  "$target" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$work/$name/" "$work/$name/corpus" "$root/fuzz/corpus/$name" \
    >"$work/$name/log" 2>&1 &
  pids[$name]=$!
done
[ ${#pids[@]} -gt 0 ] || { echo "fuzz: no targets in $build/fuzz"; exit 1; }

failed=0
for name in $(printf '%s\n' "${!pids[@]}" | sort); do
  if wait "${pids[$name]}"; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$name/log")
    echo "fuzz $name: ok (${runs:-?} runs in ${seconds} s)"
  else
    failed=1
    echo "fuzz $name: FINDING (log: $work/$name/log)"
    grep -E "ERROR:|runtime error:|check failed:|SUMMARY:|Test unit written" "$work/$name/log" | head -n 8
  fi
done
exit $failed
