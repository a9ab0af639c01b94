#!/usr/bin/env python3
"""Recomputes the twelve monthly median files from an archive, independently of the tool, and
compares them with the files a run of build-medians wrote, so that the timings are of a right run.

usage: check_medians.py ARCHIVE_DIR MEDIANS_DIR   (ARCHIVE_DIR as fof2_make_archive wrote it)
"""
import os
import struct
import sys

LENGTHS = [31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31]


def f32(x):
    """x rounded to a 32-bit float."""
    return struct.unpack("f", struct.pack("f", x))[0]


def pick(values):
    """The (n div 2)-th largest value, equal values counted separately."""
    return sorted(values, reverse=True)[len(values) // 2 - 1]


def expected_lines(root):
    index_dir = os.path.join(root, "drive_d", "2024", "zelvar.v53", "ggf", "gfz")
    record_dir = os.path.join(root, "drive_f", "d-disk", "dbi")
    lines = {m: [] for m in range(1, 13)}
    for year in range(1948, 2024):
        path = os.path.join(index_dir, f"gfz_{year}.dat")
        if not os.path.exists(path):
            continue
        with open(path) as f:
            flux = [f32(float(l.split()[25])) for l in f if l.strip() and not l.startswith("#")]
        first = 0
        for month in range(1, 13):
            days = 29 if month == 2 and year % 4 == 0 else LENGTHS[month - 1]
            f107 = [v for v in flux[first:first + days] if v > 0]
            first += days
            if not f107:
                continue
            fof2 = []
            for day in range(1, days + 1):
                record = os.path.join(record_dir, str(year), f"{year}{month:02d}{day:02d}.dbi")
                if os.path.exists(record):
                    with open(record, "rb") as f:
                        values = struct.unpack_from("<5h", f.read(2512), 1654)
                    fof2 += [f32(v * 0.001) for v in values if v > 0]
            if fof2:
                lines[month].append("%d %5.1f %4.1f\n" % (year, pick(f107), pick(fof2)))
    return lines


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    archive, medians = sys.argv[1:]
    expected = expected_lines(archive)
    wrong = []
    for month in range(1, 13):
        with open(os.path.join(medians, f"fof2_f107_{month:02d}.dat")) as f:
            if f.readlines() != expected[month]:
                wrong.append(month)
    total = sum(len(v) for v in expected.values())
    if wrong:
        sys.exit(f"check_medians: the files of months {wrong} differ from the recomputed medians")
    print(f"   the twelve files match the independently recomputed medians ({total} lines)")


if __name__ == "__main__":
    main()
