#!/usr/bin/env python3
"""Times commands in alternation (A B C A B C ...), so that a machine whose load drifts during the
sitting weighs on every command alike; prints per command the median wall time, the median CPU
time (user + system of the child) and their ratios to the first command.

usage: alternate.py RUNS WARMUP [--json FILE] -- CMD1 -- CMD2 [-- CMD3 ...]
       (each CMD a shell command line; --json writes the medians, in seconds, command by command)

A CMD of the form "PREPARE ;; COMMAND" runs PREPARE untimed before each run of COMMAND (an empty
output folder, say).
"""
import json
import resource
import statistics
import subprocess
import sys
import time


def main():
    args = sys.argv[1:]
    json_path = None
    if len(args) > 3 and args[2] == "--json":
        json_path = args[3]
        del args[2:4]
    if len(args) < 5 or args[2] != "--":
        sys.exit(__doc__)
    runs, warmup = int(args[0]), int(args[1])
    commands = " ".join(args[3:]).split(" -- ")
    wall = {c: [] for c in commands}
    cpu = {c: [] for c in commands}
    for i in range(warmup + runs):
        for command in commands:
            prepare, _, timed = command.rpartition(" ;; ")
            if prepare:
                subprocess.run(prepare, shell=True, check=True)
            before = resource.getrusage(resource.RUSAGE_CHILDREN)
            start = time.perf_counter()
            subprocess.run(timed, shell=True, check=True, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)
            elapsed = time.perf_counter() - start
            after = resource.getrusage(resource.RUSAGE_CHILDREN)
            if i >= warmup:
                wall[command].append(elapsed)
                cpu[command].append(after.ru_utime - before.ru_utime +
                                    after.ru_stime - before.ru_stime)
    base_wall = statistics.median(wall[commands[0]])
    base_cpu = statistics.median(cpu[commands[0]])
    print(f"  {'wall median':>11} {'/ first':>8} {'cpu median':>11} {'/ first':>8}  command ({runs} runs each)")
    for command in commands:
        w, c = statistics.median(wall[command]), statistics.median(cpu[command])
        print(f"  {w * 1e3:8.1f} ms {w / base_wall:8.2f} {c * 1e3:8.1f} ms {c / base_cpu:8.2f}  {command}")
    if json_path:
        with open(json_path, "w") as out:
            json.dump([{"command": c, "wall": statistics.median(wall[c]),
                        "cpu": statistics.median(cpu[c])} for c in commands], out, indent=1)


if __name__ == "__main__":
    main()
