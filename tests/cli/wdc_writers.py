#!/usr/bin/env python3
"""Writers of the World Data Centres' hourly tables, from their published layouts, for the tests:
the ASWFC WDC's yearly files of 132-character records ("Scaled Ionospheric Data Format",
sws.bom.gov.au/World_Data_Centre/2/8/1) and the URSI IIWG station-month records ("IIWG Format
Help", ukssdc.ac.uk/wdcc1/ionosondes/iiwg_format.html). Written apart from the program's readers.

Run as a script, it writes the small synthetic fixtures of tests/support/ionosonde/wdc (no data of
any real station): python3 wdc_writers.py OUTPUT_DIR
"""

import calendar
import datetime
import gzip
import os
import random
import sys
from fractions import Fraction


def aswfc_field(value, qualifier=" ", descriptor=" ", zeros=True):
    """QVVVD: a value in units of 0.1 MHz (None: blank digits)."""
    if value is None:
        digits = "   "
    else:
        digits = f"{value:03d}" if zeros else f"{value:3d}"
    return qualifier + digits + descriptor


def aswfc_record(station, code, date, fields):
    """One record: station number, URSI code, YYMMDD, 24 fields; trailing blanks dropped."""
    assert len(fields) == 24
    line = f"{station:>4}{code:>2}{date.year % 100:02d}{date.month:02d}{date.day:02d}" + "".join(fields)
    assert len(line) == 132
    return line.rstrip(" ")


def stream_lines(items, per_line):
    return ["".join(items[i:i + per_line]) for i in range(0, len(items), per_line)] or []


def iiwg_record(name, code, meridian, lat, lon, year, month, characteristics, days):
    """One station-month record.

    characteristics: list of (name, dimension, ursi_code, values, summary) where values[d] is the
    list of (value or None, qualifier, descriptor) of day d, and summary the six lines of 24 items
    each: medians, (count, range), upper and lower quartiles, upper and lower deciles (None for a
    blank item).
    days: list per day of the sample times (h, m, s) in meridian time.
    """
    lines = [f"{name:<30}{code:<5}{meridian:4d}{lat:5.1f}{lon:5.1f}{'Manual':<10}{'Edited':<10}"
             f"{'Synthetic':<30}".rstrip()]
    m = calendar.monthrange(year, month)[1]
    assert len(days) == m
    counts = [year, month, m, len(characteristics), sum(len(d) for d in days)] + [len(d) for d in days]
    lines += stream_lines([f"{c:4d}" for c in counts], 30)
    lines += stream_lines([f"{c[0]:<10}" for c in characteristics], 12)
    lines += stream_lines([f"{c[1]:<10}" for c in characteristics], 12)
    lines += stream_lines([f"{c[2]:>2}" for c in characteristics], 60)
    times = [f"{h:02d}{mi:02d}{s:02d}" for day in days for (h, mi, s) in day]
    lines += stream_lines(times, 20)
    for (_, _, _, values, summary) in characteristics:
        for d, day in enumerate(days):
            if not day:
                continue  # a day without measurements has no values line
            assert len(values[d]) == len(day)
            items = ["   " + q + ds if v is None else f"{v:3d}{q}{ds}" for (v, q, ds) in values[d]]
            lines += [line.rstrip(" ") for line in stream_lines(items, 24)]
        for k, row in enumerate(summary):
            if k == 1:
                items = [f"{c:2d}{r:3d}" if c is not None else "     " for (c, r) in row]
            else:
                items = ["     " if v is None else f"{v:3d}  " for v in row]
            lines.append("".join(items).rstrip(" "))
    return lines


def median(values):
    v = sorted(values)
    n = len(v)
    return v[n // 2] if n % 2 else (v[n // 2 - 1] + v[n // 2]) / 2


def published_summary(per_hour):
    """The six summary lines of 24 hours from the values (Fractions in the file's units) of each
    hour; medians rounded half up to the unit as a station would publish them."""
    def rounded(x):
        return int(x + Fraction(1, 2)) if x is not None else None
    med, cnt, uq, lq = [], [], [], []
    for values in per_hour:
        if not values:
            med.append(None), cnt.append((0, 0)), uq.append(None), lq.append(None)
            continue
        v = sorted(values)
        half = len(v) // 2
        med.append(rounded(median(v)))
        cnt.append((len(v), int(v[-1] - v[0])))
        lq.append(rounded(median(v[:half] or v)))
        uq.append(rounded(median(v[len(v) - half:] or v)))
    return [med, cnt, uq, lq, [None] * 24, [None] * 24]


def write_lines(path, lines, crlf=False, compress=False):
    text = ("\r\n" if crlf else "\n").join(lines) + ("\r\n" if crlf else "\n")
    data = text.encode("ascii")
    if compress:
        with gzip.GzipFile(path, "wb", mtime=0) as f:
            f.write(data)
    else:
        with open(path, "wb") as f:
            f.write(data)


# The round-trip series: hourly UT values (units of 0.1 MHz, None for none) from 1999-12-20 to
# 2000-01-10, one day (1999-12-25) without any value; with the letters the WDC files carry.
def round_trip_series():
    rng = random.Random(1938)
    series = {}
    day = datetime.date(1999, 12, 20)
    while day <= datetime.date(2000, 1, 10):
        for hour in range(24):
            when = datetime.datetime(day.year, day.month, day.day, hour)
            if day == datetime.date(1999, 12, 25) or rng.random() < 0.1:
                series[when] = (None, " ", rng.choice(" CS"))
                continue
            base = 40 + 60 * max(0.0, 1 - abs(((hour + 10) % 24) - 13) / 7)
            value = int(base + rng.randint(-8, 8))
            qualifier = rng.choice("      UDE")
            descriptor = rng.choice("     ASF")
            series[when] = (value, qualifier, descriptor)
        day += datetime.timedelta(days=1)
    return series


def write_round_trip(out):
    series = round_trip_series()
    # CSV: the values in MHz, spelled in several ways ("5", "5.0", "05.30").
    rows = ["time,fof2"]
    spellings = [lambda v: f"{v // 10}.{v % 10}", lambda v: f"{v / 10:.2f}", lambda v: str(Fraction(v, 10).numerator / Fraction(v, 10).denominator) if v % 10 else str(v // 10)]
    for i, (when, (value, _, _)) in enumerate(sorted(series.items(), reverse=True)):
        if value is None:
            continue
        rows.append(when.strftime("%Y-%m-%dT%H:%M:%SZ") + "," + spellings[i % 3](value))
    write_lines(os.path.join(out, "round_trip.csv"), rows)
    # aswfc: one yearly file per year, the second gzip; the first with CR LF, an M(3000)F2 record
    # on some days and a blank line.
    for year, compress in ((1999, False), (2000, True)):
        lines = []
        days = sorted({w.date() for w in series if w.year == year})
        for n, d in enumerate(days):
            fields = []
            for hour in range(24):
                value, q, ds = series[datetime.datetime(d.year, d.month, d.day, hour)]
                fields.append(aswfc_field(value, q, ds, zeros=(hour + n) % 2 == 0))
            lines.append(aswfc_record(3999, "00", d, fields))
            if n % 4 == 0:
                lines.append(aswfc_record(3999, "03", d, [aswfc_field(290 + h) for h in range(24)]))
            if n == 3:
                lines.append("")
        name = f"399900.{year % 100:02d}" + (".gz" if compress else "")
        write_lines(os.path.join(out, name), lines, crlf=not compress, compress=compress)
    # iiwg in UT: both months in one file, foF2 after M(3000)F2, with the sample times of the
    # missing hours left out on one day and given blank values on the others.
    records = []
    for (year, month) in ((1999, 12), (2000, 1)):
        m = calendar.monthrange(year, month)[1]
        days, fof2, m3000 = [], [], []
        per_hour = [[] for _ in range(24)]
        for d in range(1, m + 1):
            times, values, others = [], [], []
            for hour in range(24):
                when = datetime.datetime(year, month, d, hour)
                if when not in series:
                    continue
                value, q, ds = series[when]
                if value is None and d == 22:
                    continue  # on this day a missing hour has no sample time at all
                times.append((hour, 0, 0))
                values.append((value, q, ds))
                others.append((290 + hour, " ", " "))
                if value is not None:
                    per_hour[hour].append(Fraction(value))
            days.append(times)
            fof2.append(values)
            m3000.append(others)
        records += iiwg_record("SYNTHETIC ROUND TRIP", "RT399", 0, -34.0, 150.7, year, month,
                               [("M3000F2", "0.01", "03", m3000, [[None] * 24, [(None, None)] * 24] + [[None] * 24] * 4),
                                ("foF2", "0.1 MHz", "00", fof2, published_summary(per_hour))],
                               days)
    write_lines(os.path.join(out, "round_trip.iiwg"), records)


def write_meridian_15(out):
    """June 1960 of two stations in 15 degrees east meridian time (UT+1): the first with quarter-
    past soundings on one day, a day without values, '.1 MHZ' as its dimension and one published
    median misprinted; the second a few values only."""
    rng = random.Random(1960)
    records = []
    for code, name, wanted in (("XX015", "SYNTHETIC FIFTEEN EAST", 1.0), ("YY015", "SYNTHETIC OTHER", 0.2)):
        days, values = [], []
        per_hour = [[] for _ in range(24)]
        for d in range(1, 31):
            if d == 9 or rng.random() > wanted:
                days.append([]), values.append([])
                continue
            minute = 15 if d == 12 else 0
            times, vals = [], []
            for hour in range(24):
                v = int(50 + 50 * max(0.0, 1 - abs(hour - 13) / 8) + rng.randint(-6, 6))
                q = rng.choice("    UD")
                times.append((hour, minute, 0))
                vals.append((v, q, rng.choice("   A")))
                per_hour[hour].append(Fraction(v))
            days.append(times), values.append(vals)
        summary = published_summary(per_hour)
        if code == "XX015":
            summary[0][5] = (summary[0][5] or 0) + 3  # a misprint in the published table
        records += iiwg_record(name, code, 15, 54.6, 13.4, 1960, 6,
                               [("foF2", ".1 MHZ", "00", values, summary)], days)
    write_lines(os.path.join(out, "meridian_15.iiwg"), records)


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    write_round_trip(out)
    write_meridian_15(out)


if __name__ == "__main__":
    main()
