#!/usr/bin/env bash
# Builds the benchmarks in Release and runs them: the monthly median builder against the I/O
# floor (warm and, where the page cache can be dropped, cold), the core micro benchmarks and the
# window timing; `import` runs bench/import.sh (the ionosonde import against its write floor).
# Usage: bench/run.sh [builder|core|window|import|all] (default all); see bench/README.md.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${FOF2_BENCH_BUILD:-$repo/build-bench}
archive=${FOF2_BENCH_ARCHIVE:-/tmp/fof2-bench-archive}
seed=${FOF2_BENCH_SEED:-1948}
runs=${FOF2_BENCH_RUNS:-15}
cold_runs=${FOF2_BENCH_COLD_RUNS:-5}
what=${1:-all}
case $what in builder|core|window|import|all) ;; *)
  echo "usage: bench/run.sh [builder|core|window|import|all]" >&2; exit 2 ;;
esac
if [ "$what" = import ]; then exec "$(dirname "${BASH_SOURCE[0]}")/import.sh"; fi

cores=$(nproc)
echo "== $(date -u '+%Y-%m-%d %H:%M UTC'), $cores cores ($(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')), kernel $(uname -r)"
echo "== commit $(git -C "$repo" rev-parse --short HEAD 2>/dev/null || echo unknown), load average $(cut -d' ' -f1-3 /proc/loadavg)"

cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFOF2_BUILD_BENCH=ON \
  -DFOF2_BUILD_TESTS=OFF >/dev/null
targets=()
case $what in
  builder) targets=(fof2trend fof2_make_archive fof2_io_floor) ;;
  core) targets=(fof2_bench_core) ;;
  window) targets=(fof2trend fof2_bench_window) ;;
  all) targets=(fof2trend fof2_make_archive fof2_io_floor fof2_bench_core fof2_bench_window) ;;
esac
cmake --build "$build" --target "${targets[@]}" >/dev/null

scratch=$(mktemp -d /tmp/fof2-bench-run.XXXXXX)
trap 'rm -rf "$scratch"' EXIT

# Prints one row per command of a hyperfine JSON export: median, mean ± sd, and the ratio of
# the median to the median of the command named by $2.
summarise() {
  python3 - "$1" "$2" <<'EOF'
import json, statistics, sys
results = json.load(open(sys.argv[1]))["results"]
base = next((r for r in results if r["command"] == sys.argv[2]), None)
base_median = statistics.median(base["times"]) if base else None
print(f"  {'command':<34} {'median':>9} {'mean ± sd':>17} {'runs':>5} {'/ ' + sys.argv[2]:>14}")
for r in results:
    med = statistics.median(r["times"])
    ratio = f"{med / base_median:.2f}" if base_median else "-"
    print(f"  {r['command']:<34} {med * 1e3:7.1f} ms {r['mean'] * 1e3:8.1f} ± {r['stddev'] * 1e3:4.1f} ms "
          f"{len(r['times']):5d} {ratio:>14}")
EOF
}

run_builder() {
  local tool=$build/fof2trend floor=$build/bench/fof2_io_floor
  if [ "$(cat "$archive/.seed" 2>/dev/null)" != "$seed" ]; then
    echo "== generating the archive in $archive (seed $seed)"
    "$build/bench/fof2_make_archive" "$archive" --seed "$seed"
    echo "$seed" >"$archive/.seed"
  fi
  export FOF2TREND_DRIVE_F=$archive/drive_f FOF2TREND_DRIVE_D=$archive/drive_d
  local out=$scratch/medians
  mkdir -p "$out"
  echo "== one run of each, to check them"
  "$floor"
  /usr/bin/time -f "build-medians: %e s wall, %U s user, %S s system, %P CPU" \
    "$tool" -C "$out" build-medians >"$scratch/log.txt"
  echo "   $(wc -l <"$scratch/log.txt") log lines; $(cat "$out"/fof2_f107_*.dat | wc -l) lines in 12 files"
  python3 "$repo/tests/cli/check_medians.py" "$archive" "$out"

  # The same commands under every core count measured; the floor is single-threaded.
  local commands=(-n floor "$floor" -n builder "$tool -C $out build-medians")
  for n in 8 4 2 1; do
    if [ "$cores" -gt "$n" ]; then
      commands+=(-n "builder, $n cores" "taskset -c 0-$((n - 1)) $tool -C $out build-medians")
    fi
  done

  echo "== warm page cache: $runs runs each after 3 warm-up runs"
  hyperfine -N --style basic --warmup 3 --runs "$runs" --export-json "$scratch/warm.json" \
    "${commands[@]}" >"$scratch/warm.txt"
  summarise "$scratch/warm.json" floor

  # The scaling table and its goals: floor and builder on 1, 2, 4, 8 and all cores in alternation,
  # each core count on the CPUs least busy just before the round.
  local counts="" n
  for n in 1 2 4 8; do [ "$n" -ge "$cores" ] || counts+="$n,"; done
  counts+=$cores
  echo "== scaling: $runs rounds after 3 warm-up rounds, alternating, medians"
  python3 "$repo/bench/scaling.py" "$runs" 3 "$counts" "$floor" -- "$tool" -C "$out" build-medians

  # The progress bar is drawn only on a terminal: hyperfine runs with its standard error on a
  # pseudo terminal (drained by a thread, so no relay process competes), and the commands inherit
  # it; the arm without progress throws its standard error away. Both arms run through the shell.
  echo "== progress display on a terminal: $((2 * runs)) runs each"
  python3 - "$scratch/progress.json" "$((2 * runs))" "$tool -C $out build-medians" <<'EOF'
import os, subprocess, sys, threading
json_path, runs, command = sys.argv[1:]
master, slave = os.openpty()
drawn = [0]
def drain():
    try:
        while chunk := os.read(master, 65536):
            drawn[0] += len(chunk)
    except OSError:
        pass
threading.Thread(target=drain, daemon=True).start()
subprocess.run(["hyperfine", "--style", "basic", "--output=inherit", "--warmup", "3",
                "--runs", runs, "--export-json", json_path,
                "-n", "without progress", f"{command} >/dev/null 2>/dev/null",
                "-n", "with progress", f"{command} >/dev/null"],
               check=True, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=slave)
os.close(slave)
print(f"  {drawn[0]} bytes of progress display reached the terminal")
EOF
  summarise "$scratch/progress.json" "without progress"

  if [ -w /proc/sys/vm/drop_caches ] && (sync && echo 3 >/proc/sys/vm/drop_caches) 2>/dev/null; then
    echo "== cold page cache (dropped before every run): $cold_runs runs each"
    hyperfine -N --style basic --runs "$cold_runs" --export-json "$scratch/cold.json" \
      --prepare "sh -c 'sync && echo 3 > /proc/sys/vm/drop_caches'" \
      -n floor "$floor" -n builder "$tool -C $out build-medians" >"$scratch/cold.txt"
    summarise "$scratch/cold.json" floor
  else
    echo "== cold page cache: not measured (the page cache cannot be dropped here: needs root)"
  fi
}

run_core() {
  echo "== core micro benchmarks (median of 5 repetitions)"
  "$build/bench/fof2_bench_core" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_display_aggregates_only=true 2>/dev/null | grep -E '^(Benchmark|-|BM_.*_median)'
}

run_window() {
  local harness=$build/bench/fof2_bench_window
  export QT_QPA_PLATFORM=offscreen
  echo "== window timing in one process (offscreen, sample data)"
  "$harness" "$repo/sample" 2>/dev/null
  echo "== window start-up, one process per start: main() to all charts painted (median of 20)"
  for kind in form bare; do
    for _ in $(seq 20); do "$harness" "$repo/sample" --once "$kind" 2>/dev/null; done |
      sort -n | awk -v kind="$kind" '{ v[NR] = $1 } END {
        printf "  %-6s %7.2f ms\n", kind, NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
  done
  echo "== window start-up, whole processes: 30 runs each after 3 warm-up runs"
  hyperfine -N --style basic --warmup 3 --runs 30 --export-json "$scratch/window.json" \
    -n "window" "$harness $repo/sample --once form" \
    -n "bare window" "$harness $repo/sample --once bare" >"$scratch/window.txt"
  summarise "$scratch/window.json" "bare window"
  echo "== --plot, whole processes: July of the sample as one figure, 20 runs each after 3 warm-up runs"
  hyperfine -N --style basic --warmup 3 --runs 20 --export-json "$scratch/plot.json" \
    -n "plot png" "$build/fof2trend -C $repo/sample trend --month 7 --plot $scratch/july.png" \
    -n "plot pdf" "$build/fof2trend -C $repo/sample trend --month 7 --plot $scratch/july.pdf" \
    -n "plot svg" "$build/fof2trend -C $repo/sample trend --month 7 --plot $scratch/july.svg" \
    -n "trend --csv" "$build/fof2trend -C $repo/sample trend --month 7 --csv" >"$scratch/plot.txt"
  summarise "$scratch/plot.json" "trend --csv"
}

case $what in
  builder) run_builder ;;
  core) run_core ;;
  window) run_window ;;
  all) run_builder; run_core; run_window; "$repo/bench/import.sh" ;;
esac
