#!/usr/bin/env bash
# Times import-ionosonde on 76 years of 5-minute GIRO-format data (about 8 million rows, plain
# and gzip) against the write floor (the same record files written and synced, and nothing else:
# the goal), `wc -l` on the same file and the straightforward Python converter
# tests/cli/giro_converter.py, after checking that both write the same records. Usage:
# bench/import.sh; settings by environment: FOF2_BENCH_GIRO (default /tmp/fof2-bench-giro, the
# generated series is kept there), FOF2_BENCH_RUNS (10), FOF2_BENCH_PYTHON_RUNS (2),
# FOF2_BENCH_BUILD (build-bench/), FOF2_BENCH_RT=1 to run every timed command at real-time
# priority (chrt -f 10, as root), which keeps the other work of a busy machine from taking its
# cores (the Python converter, on one core, runs at normal priority). See bench/README.md.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${FOF2_BENCH_BUILD:-$repo/build-bench}
data=${FOF2_BENCH_GIRO:-/tmp/fof2-bench-giro}
runs=${FOF2_BENCH_RUNS:-10}
python_runs=${FOF2_BENCH_PYTHON_RUNS:-2}
rt=""
[ "${FOF2_BENCH_RT:-0}" = 1 ] && rt="chrt -f 10 "
python=/usr/bin/python3
[ -x "$python" ] || python=python3

echo "== $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores ($(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')), kernel $(uname -r)"
echo "== commit $(git -C "$repo" rev-parse --short HEAD 2>/dev/null || echo unknown), load average $(cut -d' ' -f1-3 /proc/loadavg)${rt:+, real-time priority}"

cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFOF2_BUILD_BENCH=ON \
  -DFOF2_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target fof2trend fof2_make_giro_series fof2_record_write_floor \
  fof2_no_sync >/dev/null
tool=$build/fof2trend

mkdir -p "$data"
series=$data/series.txt
if [ ! -f "$series.gz" ]; then
  echo "== generating $series and $series.gz"
  "$build/bench/fof2_make_giro_series" "$series"
  gzip -6 -k -f "$series"
fi
ls -l "$series" "$series.gz" | awk '{print "   " $5 " bytes  " $NF}'

import=(import-ionosonde --format giro --utc-offset -5)
echo "== one run of each, to check them: the same records from fof2trend (plain and gzip) and Python"
rm -rf "$data/out" "$data/out-gz" "$data/out-py"
"$tool" "${import[@]}" --drive-f "$data/out" "$series" >"$data/summary.txt"
head -2 "$data/summary.txt"
"$tool" "${import[@]}" --drive-f "$data/out-gz" "$series.gz" >/dev/null
diff -r -x import-log.csv "$data/out" "$data/out-gz"
"$python" "$repo/tests/cli/giro_converter.py" --utc-offset -5 --drive-f "$data/out-py" "$series"
diff -r -x import-log.csv "$data/out" "$data/out-py"
echo "   identical: $(find "$data/out" -name '*.dbi' | wc -l) record files"

# Every import writes into an empty root, as a first import does (--prepare is not timed).
# "read and check" is the same import refused at its end by an existing record: it reads and
# checks the whole input and chooses every slot, and writes nothing. "tmpfs" writes the records
# to /dev/shm, to show what the file system adds. "write floor" writes the same 27,759 files
# (temporary name, rename, by folder on 14 threads) and does nothing else.
mkdir -p "$data/refuse/d-disk/dbi/1948"
touch "$data/refuse/d-disk/dbi/1948/19480101.dbi"
shm=/dev/shm/fof2-bench-import

# The goal: the import against the write floor, both ending with the sync that makes the records
# durable, in alternation; each run into an empty root, removed and synced untimed before it. The
# same two with their syncs made no-ops show what each costs apart from the disk.
nosync="LD_PRELOAD=$build/bench/libfof2_no_sync.so"
floor_cmd="$build/bench/fof2_record_write_floor $data/floor 14"
import_cmd="$tool ${import[*]} --drive-f $data/out $series"
echo "== the write floor and the import, alternated: $runs runs each after 2 warm-up runs"
python3 "$repo/bench/alternate.py" "$runs" 2 --json "$data/floor.json" \
  -- "rm -rf $data/floor && sync ;; ${rt}$floor_cmd --sync" \
  -- "rm -rf $data/out && sync ;; ${rt}$import_cmd" \
  -- "rm -rf $data/floor && sync ;; ${rt}$floor_cmd" \
  -- "rm -rf $data/out && sync ;; $nosync ${rt}$import_cmd"
python3 - "$data/floor.json" <<'PY'
import json, sys
wall = [r["wall"] for r in json.load(open(sys.argv[1]))]
print(f"  import / write floor, both synced: {wall[1] / wall[0]:.2f} (goal: at most 1.2)")
print(f"  import / write floor, no sync:     {wall[3] / wall[2]:.2f}")
PY
rm -rf "$data/floor"

echo "== plain text: $runs runs each after 2 warm-up runs"
hyperfine -N -i --style basic --warmup 2 --runs "$runs" --export-json "$data/plain.json" \
  --prepare "true" -n "wc -l" "${rt}wc -l $series" \
  --prepare "rm -rf $data/out" -n "fof2trend" "${rt}$tool ${import[*]} --drive-f $data/out $series" \
  --prepare "rm -rf $shm" -n "fof2trend, tmpfs" "${rt}$tool ${import[*]} --drive-f $shm $series" \
  --prepare "true" -n "read and check" "${rt}$tool ${import[*]} --drive-f $data/refuse $series" \
  --prepare "rm -rf $data/floor" -n "write floor" "${rt}$build/bench/fof2_record_write_floor $data/floor"
rm -rf "$shm" "$data/floor"
echo "== gzip: $runs runs each after 2 warm-up runs"
hyperfine --style basic --warmup 2 --runs "$runs" --export-json "$data/gzip.json" \
  --prepare "true" -n "zcat | wc -l" "${rt}sh -c 'zcat $series.gz | wc -l'" \
  --prepare "rm -rf $data/out-gz" -n "fof2trend (.gz)" \
  "${rt}$tool ${import[*]} --drive-f $data/out-gz $series.gz"
echo "== Python converter: $python_runs runs"
hyperfine -N --style basic --runs "$python_runs" --export-json "$data/python.json" \
  --prepare "rm -rf $data/out-py" -n "giro_converter.py" \
  "$python $repo/tests/cli/giro_converter.py --utc-offset -5 --drive-f $data/out-py $series"

"$python" - "$data"/plain.json "$data"/gzip.json "$data"/python.json <<'PY'
import json, statistics, sys
medians = {}
for path in sys.argv[1:]:
    for r in json.load(open(path))["results"]:
        medians[r["command"]] = statistics.median(r["times"])
cpu = {}
for path in sys.argv[1:]:
    for r in json.load(open(path))["results"]:
        cpu[r["command"]] = r["user"] + r["system"]  # means: hyperfine keeps no list of them
print(f"  {'command':<20} {'median':>10} {'mean CPU (user+sys)':>21}")
for name, t in medians.items():
    print(f"  {name:<20} {t * 1e3:8.0f} ms {cpu[name] * 1e3:18.0f} ms")
for name in ("fof2trend", "fof2trend, tmpfs", "read and check", "write floor"):
    print(f"  {name + ' / wc -l:':<30} {medians[name] / medians['wc -l']:.1f}")
print(f"  {'fof2trend (.gz) / zcat|wc -l:':<30} {medians['fof2trend (.gz)'] / medians['zcat | wc -l']:.2f}")
print(f"  {'Python / fof2trend:':<30} {medians['giro_converter.py'] / medians['fof2trend']:.0f}")
PY
