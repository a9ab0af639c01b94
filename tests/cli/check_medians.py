#!/usr/bin/env python3
"""Recomputes the twelve monthly median files from an archive, independently of the tool, and
compares them with the files a run of build-medians wrote, so that the timings are of a right run.

usage: check_medians.py ARCHIVE_DIR MEDIANS_DIR [--years FIRST-LAST] [--proxy NAME]
  ARCHIVE_DIR as fof2_make_archive wrote it; the study's span (default 1948-2023) and solar
  index (f107, f107adj, f107p or sn; default f107) as given to build-medians. The study.conf
  that a run with either writes is compared too.

F10.7P is recomputed with exact rationals: the mean of the window's positive fluxes rounded once
to a 64-bit significand, the sum with the day's flux rounded once more, halved, stored as a float.
"""
import math
import os
import struct
import sys
from fractions import Fraction

LENGTHS = [31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31]


def f32(x):
    """x rounded to a 32-bit float."""
    return struct.unpack("f", struct.pack("f", x))[0]


def pick(values):
    """The (n div 2)-th largest value, equal values counted separately."""
    return sorted(values, reverse=True)[len(values) // 2 - 1]


def rnd(v, bits):
    """v rounded to nearest, ties to even, on `bits` significant bits (no subnormals: fluxes)."""
    v = Fraction(v)
    if v == 0:
        return v
    e = math.floor(math.log2(abs(v)))
    while Fraction(2) ** e > abs(v):
        e -= 1
    while Fraction(2) ** (e + 1) <= abs(v):
        e += 1
    ulp = Fraction(2) ** (e - bits + 1)
    q, r = divmod(abs(v), ulp)
    if r * 2 > ulp or (r * 2 == ulp and q % 2 == 1):
        q += 1
    return (1 if v > 0 else -1) * q * ulp


def ext(v):
    return rnd(v, 64)


POSITIONS = {"f107": 25, "f107adj": 26, "f107p": 25, "sn": 24}


def year_days(year):
    return 366 if year % 4 == 0 else 365


def read_index(index_dir, year, position):
    """The year's numbers at `position`, one per day, None where the file has no day; None for a
    year without a file."""
    path = os.path.join(index_dir, f"gfz_{year}.dat")
    if not os.path.exists(path):
        return None
    with open(path) as f:
        values = [f32(float(l.split()[position])) for l in f if l.strip() and not l.startswith("#")]
    return (values + [None] * year_days(year))[:year_days(year)]


def averaged(index_dir, year, flux):
    """F10.7P of each day: (F + mean of the positive F of the 81 days centred on it) / 2."""
    before = read_index(index_dir, year - 1, 25) or [None] * year_days(year - 1)
    after = read_index(index_dir, year + 1, 25) or [None] * year_days(year + 1)
    run = before[-40:] + flux + after[:40]
    result = []
    for d in range(len(flux)):
        window = [Fraction(v) for v in run[d:d + 81] if v is not None and v > 0]
        own = flux[d]
        if own is None or own <= 0 or len(window) < 41:
            result.append(None)
        else:
            mean = ext(sum(window) / len(window))
            result.append(float(rnd(ext(Fraction(own) + mean) / 2, 24)))
    return result


def expected_lines(root, first_year, last_year, proxy):
    index_dir = os.path.join(root, "drive_d", "2024", "zelvar.v53", "ggf", "gfz")
    record_dir = os.path.join(root, "drive_f", "d-disk", "dbi")
    lines = {m: [] for m in range(1, 13)}
    for year in range(first_year, last_year + 1):
        flux = read_index(index_dir, year, POSITIONS[proxy])
        if flux is None:
            continue
        if proxy == "f107p":
            flux = averaged(index_dir, year, flux)
        usable = (lambda v: v >= 0) if proxy == "sn" else (lambda v: v > 0)
        first = 0
        for month in range(1, 13):
            days = 29 if month == 2 and year % 4 == 0 else LENGTHS[month - 1]
            f107 = [v for v in flux[first:first + days] if v is not None and usable(v)]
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
    args = sys.argv[1:]
    options = {}
    while len(args) > 2 and args[-2] in ("--years", "--proxy"):
        options[args[-2]] = args[-1]
        args = args[:-2]
    if len(args) != 2 or options.get("--proxy", "f107") not in POSITIONS:
        sys.exit(__doc__)
    archive, medians = args
    first_year, last_year = map(int, options.get("--years", "1948-2023").split("-"))
    proxy = options.get("--proxy", "f107")
    expected = expected_lines(archive, first_year, last_year, proxy)
    config = os.path.join(medians, "study.conf")
    if (first_year, last_year, proxy) != (1948, 2023, "f107"):
        with open(config) as f:
            pairs = dict(l.split(" = ") for l in f.read().splitlines() if l and l[0] != "#")
        if pairs != {"years": f"{first_year}-{last_year}", "proxy": proxy}:
            sys.exit(f"check_medians: study.conf says {pairs}")
    elif os.path.exists(config):
        sys.exit("check_medians: a default run left a study.conf")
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
