#!/usr/bin/env python3
"""Recomputes the twelve monthly median files from an archive, independently of the tool, and
compares them with the files a run of build-medians wrote, so that the timings are of a right run.

usage: check_medians.py ARCHIVE_DIR MEDIANS_DIR [--years FIRST-LAST] [--proxy NAME]
  ARCHIVE_DIR as fof2_make_archive wrote it; the study's span (default 1948-2023) and solar
  index (f107, f107adj, f107p or sn; default f107; another name is a column of MEDIANS_DIR's
  indices.csv) as given to build-medians. The study.conf that a run with either writes is
  compared too. A day of an indices.csv column has a value when its cell is not empty, the
  decimal rounded once to the nearest float; the file's index field is compared as that float.

F10.7P is recomputed with exact rationals: the mean of the window's positive fluxes rounded once
to a 64-bit significand, the sum with the day's flux rounded once more, halved, stored as a float.
"""
import csv
import math
import os
import struct
import sys
from datetime import date
from decimal import Decimal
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


def nearest_float(text):
    """The decimal `text` rounded once to the nearest 32-bit float, ties to even."""
    return float(rnd(Fraction(Decimal(text)), 24))


def read_table(medians, proxy):
    """Day to value of the column `proxy` of indices.csv in MEDIANS_DIR."""
    with open(os.path.join(medians, "indices.csv"), newline="") as f:
        rows = list(csv.reader(f))
    at = rows[0].index(proxy)
    return {date.fromisoformat(r[0]): nearest_float(r[at]) for r in rows[1:] if r[at]}


def table_year(table, year):
    """The year's values, one per day, None where the table has none; None for a year without."""
    days = [table.get(date.fromordinal(date(year, 1, 1).toordinal() + d))
            for d in range(year_days(year))]
    return days if any(v is not None for v in days) else None


def expected_lines(root, first_year, last_year, proxy, table=None):
    index_dir = os.path.join(root, "drive_d", "2024", "zelvar.v53", "ggf", "gfz")
    record_dir = os.path.join(root, "drive_f", "d-disk", "dbi")
    lines = {m: [] for m in range(1, 13)}
    for year in range(first_year, last_year + 1):
        if table is not None:
            flux = table_year(table, year)
        else:
            flux = read_index(index_dir, year, POSITIONS[proxy])
        if flux is None:
            continue
        if proxy == "f107p":
            flux = averaged(index_dir, year, flux)
        usable = (lambda v: v >= 0) if proxy == "sn" else (lambda v: v > 0)
        if table is not None:
            usable = lambda v: True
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
            if fof2 and table is not None:
                lines[month].append((year, pick(f107), "%4.1f" % pick(fof2)))
            elif fof2:
                lines[month].append("%d %5.1f %4.1f\n" % (year, pick(f107), pick(fof2)))
    return lines


def main():
    args = sys.argv[1:]
    options = {}
    while len(args) > 2 and args[-2] in ("--years", "--proxy"):
        options[args[-2]] = args[-1]
        args = args[:-2]
    if len(args) != 2:
        sys.exit(__doc__)
    archive, medians = args
    first_year, last_year = map(int, options.get("--years", "1948-2023").split("-"))
    proxy = options.get("--proxy", "f107")
    table = None if proxy in POSITIONS else read_table(medians, proxy)
    expected = expected_lines(archive, first_year, last_year, proxy, table)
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
            lines = f.readlines()
        if table is not None:
            # The index as the float it reads back to; the year and fof2 as text.
            lines = [(int(l.split()[0]), float(rnd(Fraction(Decimal(l.split()[1])), 24)),
                      l.split()[2] if l.endswith("\n") else None) for l in lines]
            expected[month] = [(y, v, f.strip()) for y, v, f in expected[month]]
        if lines != expected[month]:
            wrong.append(month)
    total = sum(len(v) for v in expected.values())
    if wrong:
        sys.exit(f"check_medians: the files of months {wrong} differ from the recomputed medians")
    print(f"   the twelve files match the independently recomputed medians ({total} lines)")


if __name__ == "__main__":
    main()
