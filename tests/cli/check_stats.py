#!/usr/bin/env python3
"""Recomputes the trend statistics of `fof2trend stats --csv` apart from the program and compares
them row by row.

The series of a month is recomputed from the files with the exact arithmetic of check_trend.py
(the deviations handed to Chart3 series 0 and the title slope from the 32-bit sums), ordered by
year (stable). The statistics then come from SciPy and numpy: scipy.stats.linregress for least
squares, scipy.stats.theilslopes(y, x, 0.95) for Sen's slope (which must agree to the bit),
numpy for r1, n_eff, Mann-Kendall and Hamed-Rao, written here from their published formulas.
Bounds built on Student's t quantile are compared at a relative 1e-8 of the interval's half
width, since SciPy's t.ppf is off by up to 5.5e-10.

usage: check_stats.py golden DATA_DIR CSV       compare a golden CSV of DATA_DIR
       check_stats.py generated PROGRAM WORKDIR  write generated months to WORKDIR, run PROGRAM
                                                 stats --csv there and compare
       check_stats.py spans PROGRAM DATA_DIR     run PROGRAM stats --csv --years over spans of
                                                 DATA_DIR and compare each with its records
"""
import csv
import io
import math
import os
import random
import subprocess
import sys
from fractions import Fraction

import numpy as np
from scipy import stats

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_trend as exact  # noqa: E402  (the exact arithmetic of the view)

COLUMNS = ("month,regression,n,title_slope,ols_slope,ols_intercept,ols_se,ols_p,ols_ci_low,"
           "ols_ci_high,r1,n_eff,eff_ci_low,eff_ci_high,sen_slope,sen_ci_low,sen_ci_high,mk_s,"
           "mk_var_s,mk_z,mk_p,mk_tau,hr_var_s,hr_z,hr_p,error").split(",")
NUMBERS = COLUMNS[2:-1]


def line_numerator(pairs):
    """N·Sxy − Sx·Sy over the 32-bit running sums of the straight line."""
    f32, ext = exact.f32, exact.ext
    sx = sy = sxy = n = Fraction(0)
    for x, y in pairs:
        sx, sy = f32(ext(sx + x)), f32(ext(sy + y))
        sxy, n = f32(ext(sxy + ext(x * y))), f32(n + 1)
    return ext(ext(n * sxy) - ext(sx * sy))


def month_series(data_dir, month, ne_regression, span=None):
    """The points (year, deviation in kHz) of Chart3 series 0 in file order and the title
    slope, or the error message that ends the view. With a span (first, last) only the records
    of its years are used."""
    name = "fof2_f107_%02d.dat" % month
    path = os.path.join(data_dir, name)
    if not os.path.exists(path):
        return None, None, name + ": "
    fields = exact.read_floats(path)
    records = [(int(fields[i]), exact.parse_decimal_f32(fields[i + 1]),
                exact.parse_decimal_f32(fields[i + 2])) for i in range(0, len(fields) - 2, 3)]
    read = len(records)
    if span:
        records = [r for r in records if span[0] <= r[0] <= span[1]]
    table = exact.load_table(os.path.join(data_dir, "ABCne.dat" if ne_regression else "ABCf2.dat"))
    a_m, b_m = table[month - 1][0], table[month - 1][1]
    c81 = exact.dbl(Fraction(81, 1000000))
    if not read:
        return None, None, name + ": no record could be read"
    points, pairs = [], []
    for year, f107, fof2 in records:
        model = exact.f32(exact.ext(exact.ext(a_m * f107) + b_m))
        if ne_regression:
            model = exact.f32(exact.sqrt_ext(exact.dbl(exact.ext(model * c81))))
        points.append((year, float(exact.dbl(exact.ext(exact.ext(fof2 - model) * 1000)))))
        pairs.append((Fraction(year), exact.ext(fof2 - model)))
    try:
        a, _ = exact.fit_line(pairs)
    except ZeroDivisionError:
        # A zero denominator: over 0 the invalid operation, else the division by zero; a single
        # year says so first.
        message = ("Invalid floating point operation" if line_numerator(pairs) == 0
                   else "Floating point division by zero")
        years = len({year for year, _, _ in records})
        if years < 2:
            message = "a trend needs at least 3 years; %s has %d: %s" % (name, years, message)
        return None, None, message
    return points, float(exact.dbl(exact.ext(a * 1000))), ""


def kendall_z(s, var):
    if not var > 0:
        return math.nan, math.nan
    z = (s - 1) / math.sqrt(var) if s > 0 else (s + 1) / math.sqrt(var) if s < 0 else 0.0
    return z, 2 * stats.norm.sf(abs(z))


def tie_sum(values):
    _, counts = np.unique(values, return_counts=True)
    return int(sum(int(t) * (int(t) - 1) * (2 * int(t) + 5) for t in counts))


def expected_statistics(points):
    """Every number of a row, by name; nan where not available."""
    e = {name: math.nan for name in NUMBERS}
    e["n"] = len(points)
    if len(points) < 3:
        return e
    order = np.argsort([p[0] for p in points], kind="stable")
    x = np.array([points[i][0] for i in order], dtype=float)
    y = np.array([points[i][1] for i in order], dtype=float)
    n = len(x)
    if x[0] == x[-1]:
        return e

    fit = stats.linregress(x, y)
    q = stats.t.ppf(0.975, n - 2)
    e.update(ols_slope=fit.slope, ols_intercept=fit.intercept, ols_se=fit.stderr,
             ols_ci_low=fit.slope - q * fit.stderr, ols_ci_high=fit.slope + q * fit.stderr)
    # The p of t = slope/se; SciPy gives 1 where both are 0, the definition leaves it open.
    e["ols_p"] = fit.pvalue if fit.stderr > 0 or fit.slope != 0 else math.nan
    residuals = y - (fit.intercept + fit.slope * x)
    d = residuals - residuals.mean()
    if np.sum(d * d) > 0:
        r1 = np.sum(d[:-1] * d[1:]) / np.sum(d * d)
        n_eff = n * (1 - r1) / (1 + r1) if r1 > 0 else float(n)
        e.update(r1=r1, n_eff=n_eff)
        if n_eff > 2:
            half = stats.t.ppf(0.975, n_eff - 2) * fit.stderr * math.sqrt((n - 2) / (n_eff - 2))
            e.update(eff_ci_low=fit.slope - half, eff_ci_high=fit.slope + half)

    sen = stats.theilslopes(y, x, 0.95)
    e.update(sen_slope=sen.slope, sen_ci_low=sen.low_slope, sen_ci_high=sen.high_slope)

    s = int(sum(np.sign(y[j] - y[i]) for i in range(n) for j in range(i + 1, n)))
    var = (n * (n - 1) * (2 * n + 5) - tie_sum(y)) / 18
    z, p = kendall_z(s, var)
    e.update(mk_s=s, mk_var_s=var, mk_z=z, mk_p=p, mk_tau=s / (n * (n - 1) / 2))

    detrended = y - sen.slope * x
    ranks = stats.rankdata(detrended) - (n + 1) / 2
    squares = np.sum(ranks * ranks)
    if squares > 0:
        limit = stats.norm.ppf(0.975) / math.sqrt(n)
        total = 0.0
        for k in range(1, n - 1):
            rho = np.sum(ranks[:n - k] * ranks[k:]) / squares
            if abs(rho) > limit:
                total += (n - k) * (n - k - 1) * (n - k - 2) * rho
        hr_var = var * (1 + 2 / (n * (n - 1) * (n - 2)) * total)
        hr_z, hr_p = kendall_z(s, hr_var)
        e.update(hr_var_s=hr_var, hr_z=hr_z, hr_p=hr_p)
    return e


# name: (relative tolerance, exact); t-based bounds are checked apart.
TOLERANCE = {"n": 0, "title_slope": 0, "sen_slope": 0, "sen_ci_low": 0, "sen_ci_high": 0,
             "mk_s": 0, "mk_var_s": 0, "ols_slope": 1e-10, "ols_intercept": 1e-9,
             "ols_se": 1e-9, "ols_p": 1e-8, "r1": 1e-9, "n_eff": 1e-9, "mk_z": 1e-12,
             "mk_p": 1e-10, "mk_tau": 1e-15, "hr_var_s": 1e-9, "hr_z": 1e-9, "hr_p": 1e-8}
T_BOUNDS = {"ols_ci_low": "ols", "ols_ci_high": "ols", "eff_ci_low": "eff",
            "eff_ci_high": "eff"}


def compare(where, actual, expected):
    """The mismatches of one row, as messages."""
    bad = []
    for name in NUMBERS:
        a = float(actual[name])
        x = float(expected[name])
        if math.isnan(a) or math.isnan(x):
            if math.isnan(a) != math.isnan(x):
                bad.append("%s %s: program %r, recomputed %r" % (where, name, a, x))
            continue
        if name in T_BOUNDS:
            prefix = T_BOUNDS[name]
            half = abs(float(expected[prefix + "_ci_high"]) - float(expected[prefix + "_ci_low"]))
            limit = 1e-8 * max(abs(x), half / 2)
        else:
            limit = TOLERANCE[name] * abs(x)
        if abs(a - x) > limit:
            bad.append("%s %s: program %r, recomputed %r" % (where, name, a, x))
    return bad


def check_csv(data_dir, text, span=None):
    rows = list(csv.DictReader(io.StringIO(text)))
    if not rows or list(rows[0].keys()) != COLUMNS:
        return ["the CSV does not have the columns " + ",".join(COLUMNS)]
    bad = []
    for row in rows:
        where = "month %s %s" % (row["month"], row["regression"])
        points, title, error = month_series(data_dir, int(row["month"]), row["regression"] == "ne",
                                            span)
        if error:
            if not row["error"].startswith(error) and row["error"] != error:
                bad.append("%s: error %r, recomputed %r" % (where, row["error"], error))
            if any(row[name] != "nan" for name in NUMBERS):
                bad.append("%s: numbers beside an error" % where)
            continue
        if row["error"]:
            bad.append("%s: error %r where none was expected" % (where, row["error"]))
            continue
        expected = expected_statistics(points)
        expected["title_slope"] = title
        bad += compare(where, row, expected)
    return bad


def write_generated(workdir, seed=20261222):
    """Twelve months meant to reach every branch: long and short, serially correlated either
    way, tied values and tied years, out of year order, too short, failing, empty, flat."""
    rng = random.Random(seed)
    os.makedirs(workdir, exist_ok=True)
    for name in os.listdir(workdir):
        os.remove(os.path.join(workdir, name))
    with open(os.path.join(workdir, "ABCf2.dat"), "w") as f2, \
            open(os.path.join(workdir, "ABCne.dat"), "w") as ne:
        for m in range(1, 13):
            f2.write("%d %f %f %f %f\n" % (m, 0.03 + 0.001 * m, 2.5 + 0.1 * m, 0.9, 0.95))
            ne.write("%d %f %f %f %f\n" % (m, 7000 - 50 * m, -2.0e5 + 1e4 * m, 0.9, 0.95))

    def flux(year):
        return 140 + 70 * math.sin(2 * math.pi * (year - 1958) / 10.9) + rng.gauss(0, 8)

    def series(years, trend, phi=0.0, noise=0.4, constant_flux=None):
        records, e = [], 0.0
        for year in years:
            e = phi * e + rng.gauss(0, noise)
            f = constant_flux if constant_flux is not None else flux(year)
            fof2 = 2.5 + 0.035 * f + trend * (year - 1985) + e
            records.append((year, f, fof2))
        return records

    full = list(range(1948, 2024))
    months = {
        1: series(full, -0.006),
        2: series(full, -0.004, phi=0.7),
        3: series(full, 0.002, phi=-0.6),
        # One flux for every year: the model is constant and fof2's tenths tie often.
        4: series(full[::2], 0.0, noise=0.2, constant_flux=120.0),
        # Every fifth year twice, and out of order.
        5: rng.sample(series(full + full[::5], 0.003), len(full) + len(full[::5])),
        6: series([1960, 1975, 1990], 0.01),
        7: series(full + full[:24], -0.003, phi=0.3),
        8: series(full[:40], 0.05, noise=0.1),
        9: series([1970, 1980], 0.0),
        10: series([1970], 0.0),
        11: [],
        12: [(year, 100.0, 6.0) for year in full[:30]],
    }
    for m, records in months.items():
        with open(os.path.join(workdir, "fof2_f107_%02d.dat" % m), "w") as f:
            for year, f107, fof2 in records:
                f.write("%d %5.1f %4.1f\n" % (year, f107, fof2))


# Spans of a study, among them one and two years, which are too short for a trend.
SPANS = [(1990, 2023), (2015, 2019), (2013, 2023), (2000, 2000), (2001, 2002), (2004, 2006)]


def check_spans(program, data_dir):
    """Each span's rows against its records alone; from 3 years on no row is an error, a month
    file with records outside the span says once how many it left out, and a month of 2 years
    says why it has no statistics."""
    bad = []
    for first, last in SPANS:
        where = "--years %d-%d" % (first, last)
        run = subprocess.run([program, "-C", data_dir, "stats", "--csv", "--years",
                              "%d-%d" % (first, last)], capture_output=True, text=True,
                             env=dict(os.environ, LC_ALL="C.UTF-8"))
        bad += [where + ": " + line for line in check_csv(data_dir, run.stdout, (first, last))]
        rows = list(csv.DictReader(io.StringIO(run.stdout)))
        if len(rows) != 24:
            bad.append("%s: %d rows, status %d, %r" % (where, len(rows), run.returncode,
                                                       run.stderr))
            continue
        failed = [r for r in rows if r["error"]]
        if last - first >= 2 and (failed or run.returncode != 0):
            bad.append("%s: %d rows failed, status %d" % (where, len(failed), run.returncode))
        lines = run.stderr.splitlines()
        for month in range(1, 13):
            name = "fof2_f107_%02d.dat" % month
            fields = exact.read_floats(os.path.join(data_dir, name))
            years = [int(fields[i]) for i in range(0, len(fields) - 2, 3)]
            out = sum(1 for y in years if not first <= y <= last)
            note = ("fof2trend: warning: %s: %d of its %d records are outside the study's years "
                    "%d-%d and were left out" % (name, out, len(years), first, last))
            if out and lines.count(note) != 1:
                bad.append("%s: not said once: %r" % (where, note))
            used = len({y for y in years if first <= y <= last})
            short = "fof2trend: warning: a trend needs at least 3 years; %s has %d" % (name, used)
            if used == 2 and lines.count(short) != 1:
                bad.append("%s: not said once: %r" % (where, short))
    return bad


def untied_variance(n):
    return n * (n - 1) * (2 * n + 5) / 18


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "golden":
        with open(sys.argv[3], encoding="utf-8") as f:
            text = f.read()
        bad = check_csv(sys.argv[2], text)
    elif len(sys.argv) == 4 and sys.argv[1] == "generated":
        program, workdir = sys.argv[2], sys.argv[3]
        write_generated(workdir)
        run = subprocess.run([program, "-C", workdir, "stats", "--csv"], capture_output=True,
                             text=True, env=dict(os.environ, LC_ALL="C.UTF-8"))
        bad = check_csv(workdir, run.stdout)
        # Months 10 and 11 fail: status 1 and the count on standard error.
        if run.returncode != 1 or "4 of 24 rows failed" not in run.stderr:
            bad.append("status %d, standard error %r" % (run.returncode, run.stderr))
        rows = list(csv.DictReader(io.StringIO(run.stdout)))
        reached = {
            "lag-1 correlation above 0": any(float(r["r1"]) > 0 for r in rows),
            "lag-1 correlation below 0": any(float(r["r1"]) < 0 for r in rows),
            "a Hamed-Rao variance apart from Mann-Kendall's":
                any(r["hr_var_s"] != r["mk_var_s"] for r in rows if not r["error"]),
            "tied values": any(float(r["mk_var_s"]) < untied_variance(float(r["n"]))
                               for r in rows if not r["error"]),
            "no statistics beside a count": any(r["n"] == "2" and r["ols_slope"] == "nan"
                                                for r in rows),
        }
        bad += ["the generated months miss: " + what for what, ok in reached.items() if not ok]
    elif len(sys.argv) == 4 and sys.argv[1] == "spans":
        bad = check_spans(sys.argv[2], sys.argv[3])
    else:
        sys.exit(__doc__)
    for line in bad[:40]:
        print(line)
    sys.exit(1 if bad else 0)


if __name__ == "__main__":
    main()
