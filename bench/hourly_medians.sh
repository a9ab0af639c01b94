#!/usr/bin/env bash
# Times hourly-medians on 76 years of 5-minute GIRO data (the series of import.sh, about 8
# million rows) against `wc -l` on the same file, and on 76 years of aswfc yearly files
# (make_aswfc_series.py) against `wc -l` on those files. Usage: bench/hourly_medians.sh;
# settings by environment as import.sh: FOF2_BENCH_GIRO (default /tmp/fof2-bench-giro),
# FOF2_BENCH_RUNS (10), FOF2_BENCH_BUILD (build-bench/). See bench/README.md.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${FOF2_BENCH_BUILD:-$repo/build-bench}
data=${FOF2_BENCH_GIRO:-/tmp/fof2-bench-giro}
runs=${FOF2_BENCH_RUNS:-10}

echo "== $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo "== commit $(git -C "$repo" rev-parse --short HEAD 2>/dev/null || echo unknown)"
cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFOF2_BUILD_BENCH=ON \
  -DFOF2_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target fof2trend fof2_make_giro_series >/dev/null
tool=$build/fof2trend

mkdir -p "$data/hourly-giro" "$data/hourly-aswfc"
series=$data/series.txt
[ -f "$series" ] || "$build/bench/fof2_make_giro_series" "$series"
aswfc=$data/aswfc
[ -f "$aswfc/399900.23" ] || python3 "$repo/bench/make_aswfc_series.py" "$aswfc"
ls -l "$series" | awk '{print "   " $5 " bytes  " $NF}'
du -cb "$aswfc"/* | tail -1 | awk '{print "   " $1 " bytes  76 aswfc files"}'

giro=(-C "$data/hourly-giro" hourly-medians --format giro --utc-offset -5 "$series")
wdc=(-C "$data/hourly-aswfc" hourly-medians --format aswfc --utc-offset 10 "$aswfc"/399900.*)
"$tool" "${giro[@]}" | head -1
"$tool" "${wdc[@]}" | head -1

hyperfine -N --style basic --warmup 2 --runs "$runs" --export-json "$data/hourly.json" \
  -n "wc -l giro" "wc -l $series" -n "hourly-medians giro" "$tool ${giro[*]}" \
  -n "wc -l aswfc" "wc -l $(echo "$aswfc"/399900.*)" -n "hourly-medians aswfc" "$tool ${wdc[*]}"
python3 - "$data/hourly.json" <<'PY'
import json, sys
r = {x["command"]: x for x in json.load(open(sys.argv[1]))["results"]}
for kind in ("giro", "aswfc"):
    a, b = r[f"hourly-medians {kind}"]["median"], r[f"wc -l {kind}"]["median"]
    print(f"{kind}: hourly-medians {a * 1000:.0f} ms, wc -l {b * 1000:.1f} ms, ratio {a / b:.1f}")
PY
