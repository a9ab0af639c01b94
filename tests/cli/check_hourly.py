#!/usr/bin/env python3
"""The hourly medians recomputed apart from the program: generated series (irregular sample times,
scores, ties, values of one to three decimals, gaps, months crossed by the local day) written as
CSV, and hourly series also as aswfc and iiwg files (tests/cli/wdc_writers.py), are run through
`fof2trend hourly-medians`; its hourly_medians.csv must be the text computed here with exact
rationals (fractions.Fraction): per local day and hour the accepted sample nearest to the hour
within the window (then the higher score, no score lowest, then the earlier, then the smaller
value), per year, month and hour the median and the medians of the lower and upper halves.
Usage: check_hourly.py PROGRAM WORK_DIR
       check_hourly.py golden SERIES.csv UTC_OFFSET WINDOW_MINUTES HOURLY_MEDIANS.csv
(the second form: a committed golden recomputed from its CSV series, time,fof2[,score])"""

import datetime
import decimal
import os
import random
import subprocess
import sys
from fractions import Fraction

sys.path.insert(0, os.path.dirname(__file__))
import wdc_writers  # noqa: E402

HOUR = 3600


def shortest(x):
    with decimal.localcontext() as context:
        context.prec = 60
        d = (decimal.Decimal(x.numerator) / decimal.Decimal(x.denominator)).normalize()
    return format(d, "f")


def median(v):
    n = len(v)
    return v[n // 2] if n % 2 else (v[n // 2 - 1] + v[n // 2]) / 2


def statistics(values):
    v = sorted(values)
    half = len(v) // 2
    if len(v) == 1:
        return v[0], v[0], v[0]
    return median(v), median(v[:half]), median(v[len(v) - half:])


def acceptable(score, min_score, accept_unknown):
    if score is None or score == 999:
        return True
    if score == -1:
        return accept_unknown
    return score >= min_score


def expected_csv(samples, offset_seconds, window_seconds, min_score=50, accept_unknown=False):
    """samples: (UT seconds since 1970, Fraction MHz or None, score or None)."""
    best = {}
    for (t, value, score) in samples:
        if value is None or value <= 0 or not acceptable(score, min_score, accept_unknown):
            continue
        local = t + offset_seconds
        first = -((window_seconds - local) // HOUR)  # ceil((local - window) / HOUR)
        last = (local + window_seconds) // HOUR
        for k in range(first, last + 1):
            rank = (abs(local - k * HOUR), -(score if score is not None else -10**9), t, value)
            if k not in best or rank < best[k][0]:
                best[k] = (rank, value)
    cells = {}
    for k, (_, value) in best.items():
        day = datetime.date(1970, 1, 1) + datetime.timedelta(days=k // 24)
        cells.setdefault((day.year, day.month, k % 24), []).append(value)
    lines = ["year,month,hour,median_mhz,count,lower_quartile_mhz,upper_quartile_mhz"]
    for (year, month, hour) in sorted(cells):
        values = cells[(year, month, hour)]
        m, lq, uq = statistics(values)
        lines.append(f"{year},{month},{hour},{shortest(m)},{len(values)},{shortest(lq)},{shortest(uq)}")
    return "\n".join(lines) + "\n"


def seconds(when):
    return int((when - datetime.datetime(1970, 1, 1)).total_seconds())


def generated_samples(seed):
    rng = random.Random(seed)
    start = datetime.datetime(2003, 1, 17, 0, 0, 0)
    t = seconds(start)
    end = t + 40 * 86400
    samples = []
    while t < end:
        cadence = 900 if t < seconds(start) + 20 * 86400 else 300
        t += cadence + rng.choice([0, 0, 0, 1, -1, 37, -59])
        if rng.random() < 0.05:
            t += rng.randint(1, 6) * HOUR  # a gap
        decimals = rng.choice([1, 1, 2, 3])
        units = rng.randint(15 * 10 ** decimals, 130 * 10 ** decimals) // 10
        value = Fraction(units, 10 ** (decimals - 1)) / 10
        if rng.random() < 0.03:
            value = Fraction(0) if rng.random() < 0.5 else None
        score = rng.choice([None, -1, 999, 10, 49, 50, 51, 75, 100])
        samples.append((t, value, score))
        if rng.random() < 0.05:
            # A second sample as far from the next full hour on the other side.
            hour = (t // HOUR + 1) * HOUR
            samples.append((2 * hour - t, value + Fraction(1, 10) if value else value,
                            rng.choice([score, score, None, 60, 999])))
    rng.shuffle(samples)
    return samples


def write_csv(path, samples):
    with open(path, "w") as f:
        f.write("time,fof2,score\n")
        for (t, value, score) in samples:
            when = datetime.datetime(1970, 1, 1) + datetime.timedelta(seconds=t)
            text = "" if value is None else shortest(value) if value else "0.0"
            f.write(f"{when:%Y-%m-%dT%H:%M:%SZ},{text},{'' if score is None else score}\n")


def run(program, folder, arguments):
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, "hourly_medians.csv")
    if os.path.exists(path):
        os.remove(path)
    subprocess.run([program, "-C", folder, "hourly-medians", *arguments], check=True,
                   stdout=subprocess.DEVNULL)
    with open(path) as f:
        return f.read()


def compare(name, ours, theirs):
    if ours != theirs:
        a, b = ours.splitlines(), theirs.splitlines()
        first = next((i for i in range(min(len(a), len(b))) if a[i] != b[i]), min(len(a), len(b)))
        sys.exit(f"{name}: line {first + 1} differs: program "
                 f"{a[first] if first < len(a) else 'nothing'!r}, recomputed "
                 f"{b[first] if first < len(b) else 'nothing'!r}")
    print(f"{name}: {len(ours.splitlines()) - 1} cells as recomputed")


def hourly_series(seed):
    """Hourly UT values in units of 0.1 MHz across 1999/2000, some hours and days without."""
    rng = random.Random(seed)
    series = {}
    day = datetime.datetime(1999, 11, 25)
    while day < datetime.datetime(2000, 2, 5):
        for hour in range(24):
            when = day + datetime.timedelta(hours=hour)
            value = None if rng.random() < 0.15 or day.day == 3 else rng.randint(18, 140)
            series[when] = (value, rng.choice("  DEU"), rng.choice("  ACS"))
        day += datetime.timedelta(days=1)
    return series


def write_wdc(folder, series):
    """The series as aswfc yearly files and an iiwg file in UT."""
    os.makedirs(folder, exist_ok=True)
    files = []
    for year in sorted({w.year for w in series}):
        lines = []
        for d in sorted({w.date() for w in series if w.year == year}):
            fields = [wdc_writers.aswfc_field(*series[datetime.datetime(d.year, d.month, d.day, h)])
                      for h in range(24)]
            lines.append(wdc_writers.aswfc_record(3999, "00", d, fields))
        path = os.path.join(folder, f"399900.{year % 100:02d}")
        wdc_writers.write_lines(path, lines)
        files.append(path)
    records = []
    for (year, month) in sorted({(w.year, w.month) for w in series}):
        import calendar
        m = calendar.monthrange(year, month)[1]
        days, values = [], []
        for d in range(1, m + 1):
            hours = [h for h in range(24) if datetime.datetime(year, month, d, h) in series]
            days.append([(h, 0, 0) for h in hours])
            values.append([series[datetime.datetime(year, month, d, h)] for h in hours])
        blank = [[None] * 24, [(None, None)] * 24] + [[None] * 24] * 4
        records += wdc_writers.iiwg_record("GENERATED", "GN399", 0, -34.0, 150.7, year, month,
                                           [("foF2", "0.1 MHz", "00", values, blank)], days)
    iiwg = os.path.join(folder, "generated.iiwg")
    wdc_writers.write_lines(iiwg, records)
    return files, iiwg


def read_csv(path):
    samples = []
    with open(path) as f:
        next(f)
        for line in f:
            fields = line.rstrip("\n").split(",")
            when = datetime.datetime.strptime(fields[0], "%Y-%m-%dT%H:%M:%SZ")
            value = Fraction(decimal.Decimal(fields[1])) if fields[1] else None
            score = int(fields[2]) if len(fields) > 2 and fields[2] else None
            samples.append((seconds(when), value, score))
    return samples


def main():
    if sys.argv[1] == "golden":
        series, offset, window, golden = sys.argv[2:6]
        with open(golden) as f:
            ours = f.read()
        compare(golden, ours, expected_csv(read_csv(series), int(Fraction(offset) * HOUR),
                                           int(window) * 60))
        return
    program, work = sys.argv[1], sys.argv[2]
    os.makedirs(work, exist_ok=True)
    samples = generated_samples(2003)
    csv = os.path.join(work, "generated.csv")
    write_csv(csv, samples)
    for name, offset, window, extra, min_score, unknown in (
            ("offset 5.75, window 30", Fraction(23, 4), 30, [], 50, False),
            ("offset -3, window 1", Fraction(-3), 1, [], 50, False),
            ("offset 10, window 45, unknown scores, min score 0", Fraction(10), 45,
             ["--accept-unknown-score", "--min-score", "0"], 0, True)):
        ours = run(program, os.path.join(work, "csv"),
                   ["--format", "csv", "--utc-offset", str(float(offset)), "--window", str(window),
                    *extra, csv])
        compare(name, ours, expected_csv(samples, int(offset * HOUR), window * 60, min_score,
                                         unknown))
    series = hourly_series(1999)
    aswfc, iiwg = write_wdc(os.path.join(work, "wdc"), series)
    hourly = [(seconds(w), Fraction(v, 10) if v is not None else None, None)
              for w, (v, _, _) in series.items()]
    for offset in (10, -4.5):
        expected = expected_csv(hourly, int(offset * HOUR), 30 * 60)
        compare(f"aswfc at offset {offset}",
                run(program, os.path.join(work, "aswfc"),
                    ["--format", "aswfc", "--utc-offset", str(offset), *reversed(aswfc)]), expected)
        compare(f"iiwg at offset {offset}",
                run(program, os.path.join(work, "iiwg"),
                    ["--format", "iiwg", "--utc-offset", str(offset), iiwg]), expected)


if __name__ == "__main__":
    main()
