#!/usr/bin/env python3
"""A straightforward Python converter doing what `fof2trend import-ionosonde --format giro` does
with its defaults, for comparison only (bench/README.md): read the GIRO rows, take for each local
day the acceptable sample nearest to each of the five local hours within the window (then the
higher score, the earlier sample, the smaller value), and write one 2512-byte record per day that
has a value (with --overview-hour H, the value of local hour H also as its overview value, in
hundredths of a MHz).
Usage: giro_converter.py --utc-offset HOURS --drive-f DIR [--overview-hour H] FILE..."""

import argparse
import datetime
import gzip
import os
import struct
from decimal import Decimal, ROUND_HALF_EVEN

HOURS = (10, 11, 12, 13, 14)
WINDOW = datetime.timedelta(minutes=15)
MIN_SCORE = 50


def acceptable(score):
    return score == 999 or (score != -1 and score >= MIN_SCORE)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--utc-offset", type=float, required=True)
    parser.add_argument("--drive-f", required=True)
    parser.add_argument("--overview-hour", type=int, choices=HOURS)
    parser.add_argument("files", nargs="+")
    args = parser.parse_args()
    offset = datetime.timedelta(hours=args.utc_offset)

    best = {}  # (local date, slot) -> (distance, -score, time, khz)
    for path in args.files:
        opener = gzip.open if path.endswith(".gz") else open
        with opener(path, "rt") as f:
            columns = ["Time", "CS", "foF2", "QD"]
            for number, line in enumerate(f, 1):
                if line.startswith("#"):
                    names = line[1:].split()
                    if names and names[0] == "Time":
                        columns = names
                    continue
                fields = line.split()
                if not fields:
                    continue
                row = dict(zip(columns, fields))
                time = datetime.datetime.fromisoformat(row["Time"])
                score = int(row["CS"])
                value = row["foF2"]
                if set(value) == {"-"}:
                    continue
                khz = int((Decimal(value) * 1000).quantize(Decimal(1), rounding=ROUND_HALF_EVEN))
                if khz > 32767:
                    raise SystemExit(f"{path}: line {number}: fof2 {value} is too large")
                if khz <= 0:
                    continue
                local = time + offset
                for slot, hour in enumerate(HOURS):
                    # The day whose hour is nearest: half a day either side of it.
                    day = (local - datetime.timedelta(hours=hour - 12)).date()
                    target = datetime.datetime(day.year, day.month, day.day, hour,
                                               tzinfo=local.tzinfo)
                    distance = abs(local - target)
                    if distance > WINDOW or not acceptable(score):
                        continue
                    candidate = (distance, -score, time, khz)
                    if (day, slot) not in best or candidate < best[(day, slot)]:
                        best[(day, slot)] = candidate

    days = {}
    for (day, slot), (_, _, _, khz) in best.items():
        days.setdefault(day, [0] * 5)[slot] = khz
    for day, values in days.items():
        record = bytearray(2512)
        struct.pack_into("<hhh", record, 10, day.year, day.month, day.day)
        struct.pack_into("<5h", record, 1654, *values)
        if args.overview_hour is not None:
            khz = values[HOURS.index(args.overview_hour)]
            hundredths = (Decimal(khz) / 10).quantize(Decimal(1), rounding=ROUND_HALF_EVEN)
            struct.pack_into("<h", record, 1652, int(hundredths))
        folder = os.path.join(args.drive_f, "d-disk", "dbi", str(day.year))
        os.makedirs(folder, exist_ok=True)
        name = os.path.join(folder, f"{day.year}{day.month:02d}{day.day:02d}.dbi")
        with open(name + ".partial", "wb") as out:
            out.write(record)
        os.replace(name + ".partial", name)
    print(f"wrote {len(days)} daily records")


if __name__ == "__main__":
    main()
