#!/usr/bin/env python3
"""Recomputes `fof2trend trend-map --csv` and `trend-span --csv` apart from the program on a
generated study with known trends, and checks that the joint model's intervals cover a planted
trend about 95 % of the time.

The study: hourly_medians.csv (1960-2000, every month and hour, medians to the kHz) and the
daily indices.csv (f107obs, f30, ap, and a named mgii). Its quirks: a month below --min-count,
an f30 month with too few days, an Ap month with too few days, an hour and month with too few
years for the larger models, the winter season crossing the span's first year's end.

Independently of the program: a month's index value is the exact mean (fractions.Fraction) of
the decimal day values, rounded once; a season's or the year's point the mean of its months;
the regressions by numpy.linalg.lstsq on centred columns; the residual trend's statistics by
check_stats.expected_statistics (SciPy's linregress and theilslopes, Mann-Kendall, Hamed-Rao);
the joint trend by lstsq with the Student t of scipy.stats; Weatherhead's years to detect.

usage: check_trend_map.py generated PROGRAM WORKDIR   compare every cell and span
       check_trend_map.py coverage PROGRAM WORKDIR    the joint intervals' coverage
"""
import csv
import datetime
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
import check_stats  # noqa: E402  (the trend statistics, from their published formulas)

MAP_COLUMNS = ("proxy,model,period,hour,n,first_year,last_year,mean_fof2,r2,a,b,c,d,slope,"
               "slope_se,slope_p,slope_ci_low,slope_ci_high,r1,n_eff,eff_ci_low,eff_ci_high,"
               "sen_slope,sen_ci_low,sen_ci_high,mk_z,mk_p,hr_p,slope_percent,joint_slope,"
               "joint_se,joint_p,years_to_detect,error").split(",")
SPAN_COLUMNS = ("first_year,last_year,n,slope,slope_ci_low,slope_ci_high,slope_p,eff_ci_low,"
                "eff_ci_high,sen_slope,mk_p,r2,error").split(",")
PERIODS = ["%02d" % m for m in range(1, 13)] + ["DJF", "MAM", "JJA", "SON", "year"]
PERIOD_MONTHS = {**{"%02d" % m: [(0, m)] for m in range(1, 13)},
                 "DJF": [(-1, 12), (0, 1), (0, 2)], "MAM": [(0, 3), (0, 4), (0, 5)],
                 "JJA": [(0, 6), (0, 7), (0, 8)], "SON": [(0, 9), (0, 10), (0, 11)],
                 "year": [(0, m) for m in range(1, 13)]}
COEFFICIENTS = {"linear": 2, "quadratic": 3, "ap": 3}
FIRST, LAST = 1960, 2000


def cycle(year, month):
    """A solar cycle of 10.9 years."""
    t = year + (month - 0.5) / 12
    return 0.5 + 0.5 * math.sin(2 * math.pi * (t - 1958.5) / 10.9)


def write_study(workdir, rng, trend_of, noise=0.15, quirks=True):
    """The two files; trend_of(month, hour) is the planted trend in MHz per year."""
    os.makedirs(workdir, exist_ok=True)
    for name in os.listdir(workdir):
        os.remove(os.path.join(workdir, name))
    daily = {}
    day = datetime.date(FIRST - 1, 12, 1)
    while day <= datetime.date(LAST, 12, 31):
        c = cycle(day.year, day.month)
        row = {"f107obs": "%.1f" % (70 + 160 * c + rng.gauss(0, 6)),
               "f30": "%.1f" % (60 + 120 * c + rng.gauss(0, 4)),
               "ap": "%d" % max(0, round(8 + 10 * c + rng.gauss(0, 5))),
               "mgii": "%.4f" % (0.150 + 0.018 * c + rng.gauss(0, 0.0005))}
        if quirks and day.year == 1983 and day.month == 7 and day.day > 15:
            row["f30"] = ""  # 15 days: below --min-days
        if quirks and day.year == 1990 and day.month == 11 and day.day % 2 == 0:
            row["ap"] = ""  # 15 days
        if rng.random() < 0.02:
            row["f107obs"] = ""  # a day without a reading now and then
        daily[day] = row
        day += datetime.timedelta(days=1)
    names = ["f107obs", "f30", "ap", "mgii"]
    with open(os.path.join(workdir, "indices.csv"), "w", newline="") as f:
        f.write("date," + ",".join(names) + "\n")
        for day, row in daily.items():
            f.write(day.isoformat() + "," + ",".join(row[n] for n in names) + "\n")
    monthly = monthly_means(daily, names)
    with open(os.path.join(workdir, "hourly_medians.csv"), "w", newline="") as f:
        f.write("year,month,hour,median_mhz,count,lower_quartile_mhz,upper_quartile_mhz\n")
        for year in range(FIRST, LAST + 1):
            for month in range(1, 13):
                flux = monthly["f107obs"].get((year, month))
                ap = monthly["ap"].get((year, month)) or 10.0
                for hour in range(24):
                    base = 4 + 3 * math.sin(math.pi * hour / 24) + 0.2 * month
                    value = (base + 0.03 * flux * (0.7 + 0.02 * hour) - (0.02 * ap if quirks else 0) +
                             trend_of(month, hour) * (year - 1980) + rng.gauss(0, noise))
                    count = 20
                    if quirks and year == 1975 and month == 3 and hour == 13:
                        count = 9
                    if quirks and month == 5 and hour == 23 and year % 8 != 0:
                        count = 3  # five years only: an error for the larger models
                    f.write("%d,%d,%d,%.3f,%d,%.3f,%.3f\n" %
                            (year, month, hour, value, count, value - 0.5, value + 0.5))


def monthly_means(daily, names, min_days=20):
    """Per index, (year, month) → the exact mean of the days with a value, rounded once."""
    sums = {n: {} for n in names}
    for day, row in daily.items():
        for n in names:
            if row[n] != "":
                total, count = sums[n].get((day.year, day.month), (Fraction(0), 0))
                sums[n][(day.year, day.month)] = (total + Fraction(row[n]), count + 1)
    return {n: {k: float(t / c) for k, (t, c) in s.items() if c >= min_days}
            for n, s in sums.items()}


def read_study(workdir, min_count=10):
    medians = {}
    with open(os.path.join(workdir, "hourly_medians.csv")) as f:
        for r in csv.DictReader(f):
            if int(r["count"]) >= min_count:
                medians[(int(r["year"]), int(r["month"]), int(r["hour"]))] = float(r["median_mhz"])
    daily = {}
    with open(os.path.join(workdir, "indices.csv")) as f:
        reader = csv.DictReader(f)
        names = [n for n in reader.fieldnames if n != "date"]
        for r in reader:
            daily[datetime.date.fromisoformat(r["date"])] = {n: r[n] for n in names}
    return medians, monthly_means(daily, names)


def cell_points(medians, monthly, proxy, with_ap, period, hour, first, last):
    points = []
    months = PERIOD_MONTHS[period]
    for year in range(first, last + 1):
        values = []
        for offset, month in months:
            key = (year + offset, month)
            m = medians.get((key[0], month, hour))
            p = monthly[proxy].get(key)
            a = monthly["ap"].get(key) if with_ap else 0.0
            if m is None or p is None or a is None:
                break
            values.append((m, p, a))
        else:
            mean = [sum(v[i] for v in values) / len(values) for i in range(3)]
            points.append((year, mean[0], mean[1], mean[2]))
    return points


def design(model, points, with_year):
    """Centred columns of the model's terms, each divided by its largest magnitude."""
    p = np.array([q[2] for q in points])
    columns = [p - p.mean()]
    if model == "quadratic":
        s = (p - p.mean()) ** 2
        columns.append(s - s.mean())
    if model == "ap":
        a = np.array([q[3] for q in points])
        columns.append(a - a.mean())
    if with_year:
        y = np.array([q[0] for q in points], dtype=float)
        columns.append(y - y.mean())
    x = np.column_stack(columns)
    return x


def analyse(model, points):
    """The numbers of a row by column name; nan where not available; or an error."""
    n = len(points)
    k = COEFFICIENTS[model]
    e = {name: math.nan for name in MAP_COLUMNS[4:-1]}
    e["n"] = n
    if n < k + 3:
        return e, "%d years where the %s model needs at least %d" % (n, model, k + 3)
    f = np.array([q[1] for q in points])
    years = np.array([q[0] for q in points], dtype=float)
    x = design(model, points, False)
    scale = np.abs(x).max(axis=0)
    beta = np.linalg.lstsq(x / scale, f - f.mean(), rcond=None)[0] / scale
    fitted = f.mean() + x @ beta
    residual = f - fitted
    ss_tot = np.sum((f - f.mean()) ** 2)
    e["r2"] = 1 - np.sum(residual ** 2) / ss_tot
    # Back to a + b·P (+ c·P² or d·Ap).
    p = np.array([q[2] for q in points])
    pm = p.mean()
    b, c, d = beta[0], math.nan, math.nan
    a = f.mean() - b * pm
    if model == "quadratic":
        c = beta[1]
        s_mean = np.mean((p - pm) ** 2)
        b = beta[0] - 2 * c * pm
        a = f.mean() - beta[0] * pm + c * pm * pm - c * s_mean
    if model == "ap":
        d = beta[1]
        a = a - d * np.mean([q[3] for q in points])
    e.update(a=a, b=b, c=c, d=d)
    e["first_year"], e["last_year"] = years.min(), years.max()
    e["mean_fof2"] = f.mean()

    khz = residual * 1000
    s = check_stats.expected_statistics(list(zip(years, khz)))
    e.update(slope=s["ols_slope"], slope_se=s["ols_se"], slope_p=s["ols_p"],
             slope_ci_low=s["ols_ci_low"], slope_ci_high=s["ols_ci_high"], r1=s["r1"],
             n_eff=s["n_eff"], eff_ci_low=s["eff_ci_low"], eff_ci_high=s["eff_ci_high"],
             sen_slope=s["sen_slope"], sen_ci_low=s["sen_ci_low"], sen_ci_high=s["sen_ci_high"],
             mk_z=s["mk_z"], mk_p=s["mk_p"], hr_p=s["hr_p"])
    e["hr_p_choices"] = hamed_rao_choices(years, khz, s)
    e["slope_percent"] = e["slope"] / (10 * e["mean_fof2"])

    # The joint model: the trend e·year among the regressors.
    xj = design(model, points, True)
    scale = np.abs(xj).max(axis=0)
    beta = np.linalg.lstsq(xj / scale, f - f.mean(), rcond=None)[0] / scale
    res = f - f.mean() - xj @ beta
    dof = n - (k + 1)
    if dof > 0:
        sigma2 = np.sum(res ** 2) / dof
        cov = sigma2 * np.linalg.inv(xj.T @ xj)
        se = math.sqrt(cov[-1, -1])
        e.update(joint_slope=beta[-1] * 1000, joint_se=se * 1000,
                 joint_p=2 * stats.t.sf(abs(beta[-1] / se), dof))

    # Weatherhead et al. (1998): σ of the residual trend's own residuals, φ = r1 (0 below 0).
    line = khz - (s["ols_intercept"] + s["ols_slope"] * years)
    sigma = math.sqrt(np.sum(line ** 2) / (n - 2))
    phi = max(s["r1"], 0.0)
    if e["slope"] != 0:
        e["years_to_detect"] = (3.3 * math.sqrt(12) * sigma / abs(e["slope"]) *
                                math.sqrt((1 + phi) / (1 - phi))) ** (2 / 3)
    return e, ""


def hamed_rao_choices(years, khz, s):
    """Hamed-Rao's p for each way the ranks may order the detrended values of the pair that
    sets Sen's slope, equal in exact arithmetic but not always in floating point."""
    detrended = khz - s["sen_slope"] * years
    span = np.max(np.abs(detrended)) or 1.0
    close = [(i, j) for i in range(len(years)) for j in range(i + 1, len(years))
             if abs(detrended[i] - detrended[j]) <= 1e-9 * span]
    choices = [s["hr_p"]]
    for i, j in close:
        for shift in (-1e-7 * span, 0.0, 1e-7 * span):
            moved = detrended.copy()
            moved[j] = moved[i] + shift
            choices.append(hamed_rao_p(moved, s["mk_s"], s["mk_var_s"]))
    return choices


def hamed_rao_p(detrended, mk_s, var):
    n = len(detrended)
    ranks = stats.rankdata(detrended) - (n + 1) / 2
    squares = np.sum(ranks * ranks)
    limit = stats.norm.ppf(0.975) / math.sqrt(n)
    total = 0.0
    for k in range(1, n - 1):
        rho = np.sum(ranks[:n - k] * ranks[k:]) / squares
        if abs(rho) > limit:
            total += (n - k) * (n - k - 1) * (n - k - 2) * rho
    return check_stats.kendall_z(mk_s, var * (1 + 2 / (n * (n - 1) * (n - 2)) * total))[1]


# Relative tolerances: the program's QR and numpy's SVD agree to about 1e-12 of a coefficient;
# the residual trend inherits that, so the statistics are compared more loosely than in stats.
TOLERANCE = {"n": 0, "first_year": 0, "last_year": 0, "mean_fof2": 1e-14, "r2": 1e-10,
             "a": 1e-8, "b": 1e-8, "c": 1e-7, "d": 1e-8, "r1": 1e-7, "n_eff": 1e-7,
             "mk_z": 1e-12, "mk_p": 1e-10, "joint_slope": 1e-8, "joint_se": 1e-8,
             "joint_p": 1e-7, "years_to_detect": 1e-7}
# Compared at a share of the interval's half width (the slope is often near 0).
SCALED = {"slope": "slope", "slope_se": "slope", "slope_ci_low": "slope", "slope_ci_high": "slope",
          "eff_ci_low": "eff", "eff_ci_high": "eff", "sen_slope": "sen", "sen_ci_low": "sen",
          "sen_ci_high": "sen", "slope_percent": "percent"}


def number(text):
    return math.nan if text == "" else float(text)


def close_enough(name, a, x, expected):
    if name in SCALED:
        kind = SCALED[name]
        if kind == "percent":
            return abs(a - x) <= 1e-7 * abs(expected["slope_se"] / (10 * expected["mean_fof2"]))
        low = expected["slope_ci_low" if kind == "slope" else kind + "_ci_low"]
        high = expected["slope_ci_high" if kind == "slope" else kind + "_ci_high"]
        return abs(a - x) <= 1e-7 * abs(high - low)
    if name in ("slope_p", "hr_p"):
        return abs(a - x) <= 1e-6 * max(abs(x), 1e-12) or abs(a - x) <= 1e-9
    return abs(a - x) <= TOLERANCE[name] * abs(x)


def compare_row(where, row, expected, error, columns):
    bad = []
    if row["error"] != error:
        return ["%s: error %r, recomputed %r" % (where, row["error"], error)]
    for name in columns:
        if name in ("proxy", "model", "period", "hour", "error") or name not in expected:
            continue
        a, x = number(row[name]), float(expected[name])
        if error and name != "n":
            if row[name] != "":
                bad.append("%s %s: a number beside an error" % (where, name))
            continue
        if name == "hr_p":
            if not any(math.isnan(a) and math.isnan(c) or close_enough(name, a, c, expected)
                       for c in expected["hr_p_choices"]):
                bad.append("%s hr_p: program %r, recomputed %r" % (where, a, x))
            continue
        if math.isnan(a) or math.isnan(x):
            if math.isnan(a) != math.isnan(x):
                bad.append("%s %s: program %r, recomputed %r" % (where, name, a, x))
            continue
        if not close_enough(name, a, x, expected):
            bad.append("%s %s: program %r, recomputed %r" % (where, name, a, x))
    return bad


def run(program, args):
    result = subprocess.run([program] + args, capture_output=True, text=True,
                            env=dict(os.environ, LC_ALL="C.UTF-8"))
    if result.returncode != 0:
        sys.exit("%s: status %d: %s" % (" ".join(args), result.returncode, result.stderr))
    return list(csv.DictReader(io.StringIO(result.stdout))), result.stdout


def check_generated(program, workdir):
    rng = random.Random(20270101)
    write_study(workdir, rng, lambda month, hour: -0.004 + 0.0002 * (hour % 6))
    medians, monthly = read_study(workdir)
    proxies, models, hours = ["f107obs", "f30", "mgii"], ["linear", "quadratic", "ap"], [0, 13, 23]
    years = (1961, 2000)  # DJF of 1961 takes December 1960, outside the span
    rows, text = run(program, ["-C", workdir, "trend-map", "--csv", "--proxy", ",".join(proxies),
                               "--model", ",".join(models), "--hours", "0,13,23",
                               "--years", "1961-2000"])
    bad = []
    if text.split("\n", 1)[0] != ",".join(MAP_COLUMNS):
        bad.append("the map CSV does not have the columns " + ",".join(MAP_COLUMNS))
    keys = [(p, m, t, str(h)) for p in proxies for m in models for t in PERIODS for h in hours]
    if [(r["proxy"], r["model"], r["period"], r["hour"]) for r in rows] != keys:
        bad.append("the cells are not one per proxy, model, period and hour in order")
    seen = {"error": 0, "DJF from the year before": 0, "short of the min-count": 0,
            "short of an f30 month": 0, "short of an Ap month": 0}
    for row, (proxy, model, period, hour) in zip(rows, keys):
        points = cell_points(medians, monthly, proxy, model == "ap", period, int(hour), *years)
        expected, error = analyse(model, points)
        bad += compare_row("%s %s %s %s" % (proxy, model, period, hour), row, expected, error,
                           MAP_COLUMNS)
        seen["error"] += bool(error)
        got = {q[0] for q in points}
        seen["DJF from the year before"] += period == "DJF" and 1961 in got
        seen["short of the min-count"] += period == "03" and hour == "13" and 1975 not in got
        seen["short of an f30 month"] += proxy == "f30" and period == "07" and 1983 not in got
        seen["short of an Ap month"] += model == "ap" and period == "11" and 1990 not in got
    bad += ["the study misses: " + what for what, count in seen.items() if count == 0]

    spans, text = run(program, ["-C", workdir, "trend-span", "--csv", "--proxy", "f30",
                                "--model", "quadratic", "--period", "JJA", "--hour", "13",
                                "--min-years", "30"])
    if text.split("\n", 1)[0] != ",".join(SPAN_COLUMNS):
        bad.append("the span CSV does not have the columns " + ",".join(SPAN_COLUMNS))
    wanted = [(f, l) for f in range(FIRST, LAST + 1) for l in range(f + 29, LAST + 1)]
    if [(int(r["first_year"]), int(r["last_year"])) for r in spans] != wanted:
        bad.append("the spans are not every first and last year at least 30 apart, in order")
    for row in spans:
        first, last = int(row["first_year"]), int(row["last_year"])
        points = cell_points(medians, monthly, "f30", False, "JJA", 13, first, last)
        expected, error = analyse("quadratic", points)
        bad += compare_row("span %d-%d" % (first, last), row, expected, error,
                           [c for c in SPAN_COLUMNS if c not in ("first_year", "last_year")])
    return bad


def check_coverage(program, workdir):
    """Planted trends per month and hour; the joint 95 % intervals of the monthly cells of
    several studies should cover them about 95 % of the time."""
    covered = total = 0
    for seed in range(3):
        rng = random.Random(1000 + seed)

        def trend_of(month, hour):
            return 0.001 * (((month * 7 + hour * 5) % 11) - 5)

        write_study(workdir, rng, trend_of, noise=0.2, quirks=False)
        rows, _ = run(program, ["-C", workdir, "trend-map", "--csv", "--proxy", "f107obs",
                                "--periods", ",".join(PERIODS[:12])])
        for r in rows:
            dof = int(r["n"]) - 3
            planted = 1000 * trend_of(int(r["period"]), int(r["hour"]))
            half = stats.t.ppf(0.975, dof) * float(r["joint_se"])
            covered += abs(float(r["joint_slope"]) - planted) <= half
            total += 1
    share = covered / total
    # 864 independent cells: the share's standard deviation is 0.74 %.
    print("joint intervals cover the planted trend in %d of %d cells (%.1f %%)" %
          (covered, total, 100 * share))
    return [] if 0.925 <= share <= 0.975 else ["coverage %.3f is not near 0.95" % share]


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "generated":
        bad = check_generated(sys.argv[2], sys.argv[3])
    elif len(sys.argv) == 4 and sys.argv[1] == "coverage":
        bad = check_coverage(sys.argv[2], sys.argv[3])
    else:
        sys.exit(__doc__)
    for line in bad[:40]:
        print(line)
    if len(bad) > 40:
        print("… and %d more" % (len(bad) - 40))
    sys.exit(1 if bad else 0)


if __name__ == "__main__":
    main()
