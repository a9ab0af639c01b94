#!/usr/bin/env python3
"""Times the monthly median builder on 1, 2, 4, 8 ... cores against the single-threaded I/O floor,
in alternation (floor, then the builder on each core count, round after round), so that a load
that drifts during the sitting weighs on every row alike. Each command is started directly
(posix_spawn, no shell, no taskset process): the builder's N cores are an affinity mask of the N
CPUs that were least busy in the quarter second before the round (other work on a shared machine
moves between CPUs; a fixed mask of the first N would time whatever else runs there). Prints per row the
median wall time, the median CPU time of the child, the ratio of the medians to the floor's and
the goal.

usage: scaling.py RUNS WARMUP CORES FLOOR -- BUILDER...   (CORES: comma-separated, e.g. 1,2,4,8,15;
       several builders, each after a --, are timed side by side, the first one judged)
"""
import os
import statistics
import sys
import time

GOALS = {15: 0.25, 4: 0.5, 1: 1.3}  # builder / floor, at most


def busy_times():
    times = {}
    with open("/proc/stat") as stat:
        for line in stat:
            if line.startswith("cpu") and line[3] != " ":
                fields = line.split()
                values = [int(v) for v in fields[1:]]
                times[int(fields[0][3:])] = (sum(values), values[3] + values[4])
    return times


def least_busy_cpus():
    """The usable CPUs, least busy first, over a quarter second."""
    usable = os.sched_getaffinity(0)
    before = busy_times()
    time.sleep(0.25)
    after = busy_times()
    def busy(cpu):
        total = after[cpu][0] - before[cpu][0]
        return 1 - (after[cpu][1] - before[cpu][1]) / total if total else 0
    return sorted(usable, key=busy)


NULL = os.open(os.devnull, os.O_WRONLY)


def timed(argv, cpus, everything):
    os.sched_setaffinity(0, cpus)
    try:
        start = time.perf_counter()
        pid = os.posix_spawnp(argv[0], argv, os.environ,
                              file_actions=[(os.POSIX_SPAWN_DUP2, NULL, 1),
                                            (os.POSIX_SPAWN_DUP2, NULL, 2)])
        _, status, usage = os.wait4(pid, 0)
        wall = time.perf_counter() - start
    finally:
        os.sched_setaffinity(0, everything)
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{' '.join(argv)}: exit status {os.waitstatus_to_exitcode(status)}")
    return wall, usage.ru_utime + usage.ru_stime


def main():
    args = sys.argv[1:]
    if len(args) < 6 or "--" not in args:
        sys.exit(__doc__)
    runs, warmup, cores = int(args[0]), int(args[1]), [int(c) for c in args[2].split(",")]
    rest = " ".join(args[3:]).split(" -- ")
    floor, builders = rest[0].split(), [b.split() for b in rest[1:]]
    rows = [("floor", None, floor)]
    for b, builder in enumerate(builders):
        for n in sorted(cores):
            name = f"builder{'' if b == 0 else ' ' + str(b + 1)}, {n} cores"
            rows.append((name, (b, n), builder))
    wall = {r[0]: [] for r in rows}
    cpu = {r[0]: [] for r in rows}
    everything = os.sched_getaffinity(0)
    for i in range(warmup + runs):
        order = least_busy_cpus()
        for name, key, argv in rows:
            cpus = everything if key is None else set(order[:key[1]])
            w, c = timed(argv, cpus, everything)
            if i >= warmup:
                wall[name].append(w)
                cpu[name].append(c)
    base = statistics.median(wall["floor"])
    print(f"  {'run':<24} {'wall median':>12} {'CPU median':>11} {'/ floor':>8}  goal")
    previous = {}
    for name, key, _ in rows:
        med = statistics.median(wall[name])
        ratio = med / base
        goal = ""
        if key is not None:
            b, n = key
            if b == 0 and n in GOALS:
                goal = f"<= {GOALS[n]}: {'met' if ratio <= GOALS[n] else 'missed'}"
            # More cores are never slower: compared with the next smaller core count.
            if b in previous and med > previous[b]:
                goal += (", " if goal else "") + "slower than with fewer cores"
            previous[b] = med
        print(f"  {name:<24} {med * 1e3:9.1f} ms {statistics.median(cpu[name]) * 1e3:8.1f} ms"
              f" {ratio:8.2f}  {goal}")


if __name__ == "__main__":
    main()
