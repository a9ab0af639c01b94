#!/usr/bin/env python3
"""Writes the sample input files of fof2trend into sample/.

The twelve monthly median files "fof2_f107_MM.dat" pair REAL monthly medians of the observed
daily F10.7 flux (CelesTrak/CSSI space-weather file v1.2, column 31 F10.7obs) with SYNTHETIC
monthly median fof2 values; "ABCf2.dat" and "ABCne.dat" are least-squares lines fitted to them,
prepared here the way an outside tool would prepare "ABCne.dat".

Usage: tools/make_sample_data.py [SPACE_WEATHER_FILE [OUTPUT_DIR]]
Standard library only; the output is the same on every run (fixed seed).
"""

import math
import os
import random
import struct
import sys

DEFAULT_SOURCE = "/work/shared/data/SpaceWeather-All-v1.2.txt"
DEFAULT_OUTPUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sample")

FIRST_YEAR = 1957  # the flux record starts on 1957-10-01
LAST_YEAR = 2023
F107_OBS_COLUMN = 30  # zero-based index of column 31, F10.7obs

SEED = 19571001
TREND_MHZ_PER_YEAR = -0.003  # -3 kHz per year
TREND_REFERENCE_YEAR = 1990
SATURATION_FLUX = 1000.0  # effective flux F / (1 + F / SATURATION_FLUX): gentle saturation

# Month-dependent synthetic model of a mid-latitude daytime station: fof2 = a + b * Feff, with
# Gaussian noise of standard deviation sigma (MHz). Winter days are higher and more flux-sensitive
# than summer days, and vary more from month to month.
MONTH_MODEL = {
    #   a      b      sigma
    1: (1.80, 0.048, 0.65),
    2: (2.00, 0.048, 0.65),
    3: (2.60, 0.045, 0.60),
    4: (3.30, 0.038, 0.50),
    5: (4.20, 0.027, 0.40),
    6: (4.80, 0.019, 0.35),
    7: (4.90, 0.018, 0.35),
    8: (4.60, 0.022, 0.35),
    9: (3.60, 0.034, 0.45),
    10: (2.70, 0.043, 0.55),
    11: (2.00, 0.047, 0.60),
    12: (1.80, 0.048, 0.65),
}

# Gaps as a real station has them: whole years and single months without fof2.
MISSING_YEARS = {1969, 1993, 1994, 2011}
MISSING_MONTHS = {(1962, 8), (1977, 2), (1985, 11), (2003, 6), (2016, 4)}


def f32(value):
    """value rounded to the nearest 32-bit float, as the tool stores it."""
    return struct.unpack("f", struct.pack("f", value))[0]


def select_median(values):
    """The tool's median pick: the (n div 2)-th largest value, a single value being its own."""
    if len(values) == 1:
        return values[0]
    return sorted(values, reverse=True)[len(values) // 2 - 1]


def read_daily_flux(path):
    """{(year, month): [positive daily F10.7obs]} from the observed block of the file."""
    flux = {}
    observed = False
    with open(path, encoding="ascii") as source:
        for line in source:
            if line.startswith("BEGIN OBSERVED"):
                observed = True
                continue
            if line.startswith("END OBSERVED"):
                break
            if not observed:
                continue
            fields = line.split()
            year, month = int(fields[0]), int(fields[1])
            value = float(fields[F107_OBS_COLUMN])
            if FIRST_YEAR <= year <= LAST_YEAR and value > 0:
                flux.setdefault((year, month), []).append(f32(value))
    return flux


def synthetic_fof2(rng, year, month, f107):
    a, b, sigma = MONTH_MODEL[month]
    effective = f107 / (1.0 + f107 / SATURATION_FLUX)
    trend = TREND_MHZ_PER_YEAR * (year - TREND_REFERENCE_YEAR)
    return a + b * effective + trend + rng.gauss(0.0, sigma)


def fit_line(xs, ys):
    """Least-squares y = A x + B with R2 and the correlation coefficient."""
    n = len(xs)
    mean_x = sum(xs) / n
    mean_y = sum(ys) / n
    sxx = sum((x - mean_x) ** 2 for x in xs)
    syy = sum((y - mean_y) ** 2 for y in ys)
    sxy = sum((x - mean_x) * (y - mean_y) for x, y in zip(xs, ys))
    a = sxy / sxx
    b = mean_y - a * mean_x
    ss_res = sum((y - (a * x + b)) ** 2 for x, y in zip(xs, ys))
    return a, b, 1.0 - ss_res / syy, sxy / math.sqrt(sxx * syy)


def table_line(month, fit):
    a, b, r2, corr = (f32(v) for v in fit)
    return "%d %f %f %f %f\n" % (month, a, b, r2, corr)


def main(argv):
    source = argv[1] if len(argv) > 1 else DEFAULT_SOURCE
    output = argv[2] if len(argv) > 2 else DEFAULT_OUTPUT
    os.makedirs(output, exist_ok=True)
    flux = read_daily_flux(source)
    rng = random.Random(SEED)

    f2_lines, ne_lines = [], []
    for month in range(1, 13):
        lines, xs, fof2s = [], [], []
        for year in range(FIRST_YEAR, LAST_YEAR + 1):
            daily = flux.get((year, month))
            if not daily:
                continue
            f107 = select_median(daily)
            # One draw per month of the flux record keeps every other value fixed when a gap moves.
            fof2 = f32(synthetic_fof2(rng, year, month, f107))
            if year in MISSING_YEARS or (year, month) in MISSING_MONTHS:
                continue
            line = "%d %5.1f %4.1f\n" % (year, f107, fof2)
            lines.append(line)
            # The fits use the values as the tool reads them back from the line.
            fields = line.split()
            xs.append(f32(float(fields[1])))
            fof2s.append(f32(float(fields[2])))
        with open(os.path.join(output, "fof2_f107_%02d.dat" % month), "w", newline="\n") as out:
            out.writelines(lines)
        f2_lines.append(table_line(month, fit_line(xs, fof2s)))
        ne = [f * f * 1e6 / 81.0 for f in fof2s]
        ne_lines.append(table_line(month, fit_line(xs, ne)))

    for name, lines in (("ABCf2.dat", f2_lines), ("ABCne.dat", ne_lines)):
        with open(os.path.join(output, name), "w", newline="\n") as out:
            out.writelines(lines)


if __name__ == "__main__":
    main(sys.argv)
