#!/bin/sh
# The trend map of a 76-year study (8 proxies × 3 models × 17 periods × 24 hours, 9,792 cells)
# and one cell's spans (1,653 of at least 20 years), on every core and on one:
# bench/trend_map.sh [PROGRAM]. Needs hyperfine, taskset and python3.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
program=${1:-$here/../build/fof2trend}
study=${FOF2_BENCH_MAP_STUDY:-/tmp/fof2-bench-map-study}
[ -f "$study/indices.csv" ] || python3 "$here/make_map_study.py" "$study"
map="$program -C $study trend-map --proxy f107obs,f107adj,f30,f15,f8,f3_2,sn,mgii --model linear,quadratic,ap --csv"
span="$program -C $study trend-span --proxy f30 --period JJA --hour 12 --csv"
hyperfine -N -w 2 -r "${FOF2_BENCH_RUNS:-10}" "$map" "taskset -c 0 $map" "$span" "taskset -c 0 $span"
