#!/usr/bin/env python3
"""Recomputes the month trend operations from the rules of the view, with exact rational
arithmetic and explicit roundings (64-bit significand for every extended operation, 53 bits for
a double, 24 bits for a float store), and compares them line by line with a golden file. It
shares no code with the program, so a golden blessed from a faulty build fails here.

The harmonic smoothing is recomputed the same way; sine, cosine and arc tangent come from
mpmath at 256 bits, rounded to a 64-bit significand.

usage: check_trend.py FIXTURE_DIR MONTH fof2|ne ORDER GOLDEN [--gaps] [--years FIRST-LAST]
                      [--index LABEL]
  --gaps: the month has too few years for any window of the smoothing, so every point of
          Chart3 series 2 must also come out a gap (nan).
  --years: the study's span, given (default 1948-2023, not given): the straight line's end
          points and the slots of the smoothing, one per year of it; a span given leaves the
          records of other years out of every operation.
  --index: the label of a study's solar index other than the observed F10.7, which the title
          of Chart2 names.
"""
import functools
import math
import sys
from fractions import Fraction

import mpmath

from exact_rounding import dbl, ext, f32, sqrt_ext


MISSING = Fraction(-9999)
MIN_COVERAGE = Fraction(3, 4)


def mp_to_fraction(x):
    man, exp = x.man_exp  # the magnitude only: man_exp drops the sign
    return (-1 if x < 0 else 1) * Fraction(man) * Fraction(2) ** exp


def sin_cos_ext(t):
    """sin t and cos t of the double t, each correctly rounded to a 64-bit significand. glibc's
    sinl/cosl miss that by one unit at a few phases of a 76-year series, but the float-rounded
    basis values are the same at every phase of every trend order, so no tolerance is needed."""
    with mpmath.workprec(256):
        x = mpmath.mpf(float(t))  # t is a float: the conversion is exact
        return ext(mp_to_fraction(mpmath.sin(x))), ext(mp_to_fraction(mpmath.cos(x)))


def pi_f32():
    """f32(4·atan 1), the float nearest pi."""
    with mpmath.workprec(256):
        atan1 = ext(mp_to_fraction(mpmath.atan(1)))
    return f32(ext(4 * atan1))


PI_F = pi_f32()


@functools.lru_cache(maxsize=None)
def basis(offset, length):
    """(D, E) at the position `offset` = j - m from the centre of a stretch of `length`."""
    t = f32(ext(ext(offset * PI_F) / f32(length)))
    if t == 0:
        return Fraction(0), Fraction(1)
    sin_t, cos_t = sin_cos_ext(t)
    return f32(ext(ext(1 - cos_t) / t)), f32(ext(sin_t / t))


def curve(coefficients, d, e):
    """(b·D + a) + c·E in extended precision, not rounded to a float."""
    a, b, c = coefficients
    return ext(ext(ext(b * d) + a) + ext(c * e))


def fit_harmonic(values, centre, threshold):
    """The coverage of the stretch and, when it reaches the threshold, its (a, b, c)."""
    count = len(values)
    see = sed = se = sdd = sd = sn = sye = syd = sy = Fraction(0)
    usable = 0
    add = lambda total, term: f32(ext(total + ext(term)))
    for i, y in enumerate(values):
        if y == MISSING:
            continue
        usable += 1
        d, e = basis(i - centre, count)
        see, sed, se = add(see, e * e), add(sed, e * d), add(se, e)
        sdd, sd, sn = add(sdd, d * d), add(sd, d), add(sn, 1)
        sye, syd, sy = add(sye, y * e), add(syd, y * d), add(sy, y)
    coverage = f32(ext(Fraction(usable, count)))
    if not coverage >= threshold:
        return coverage, None
    minor = lambda p, q, r, s: f32(ext(ext(p * q) - ext(r * s)))
    p1, p2 = minor(see, sd, sed, se), minor(sed, sd, sdd, se)
    p3, p4 = minor(see, sn, se, se), minor(sed, sn, sd, se)
    p5, p6 = minor(sye, sd, syd, se), minor(sye, sn, sy, se)
    w, z = minor(p1, p4, p3, p2), minor(p5, p4, p6, p2)
    c = f32(ext(z / w))
    b = f32(ext(ext(p5 - ext(c * p1)) / p2))
    a = f32(ext(ext(ext(sy - ext(c * se)) - ext(b * sd)) / sn))
    return coverage, (a, b, c)


def smooth_harmonic(values, order, threshold):
    """The smoothed series, the marker where no accepted window covers an index. A whole span
    below the threshold keeps the zero coefficients the curve starts with."""
    values = list(values)
    count = len(values)
    _, whole = fit_harmonic(values, count // 2, threshold)
    whole = whole or (Fraction(0),) * 3
    fit = [f32(curve(whole, *basis(i - count // 2, count))) for i in range(count)]
    if order == 0:
        return fit
    length = count // order
    centre = length // order
    values = [v if v == MISSING else f32(ext(v - f)) for v, f in zip(values, fit)]
    smooth, windows = [Fraction(0)] * count, [Fraction(0)] * count
    for s in range(count - length + 1):
        _, coefficients = fit_harmonic(values[s:s + length], centre, threshold)
        if coefficients is None:
            continue
        for j in range(length):
            w = curve(coefficients, *basis(j - centre, length))
            smooth[s + j] = f32(ext(smooth[s + j] + w))
            windows[s + j] = f32(windows[s + j] + 1)
    return [f32(ext(ext(total / n) + f)) if n != 0 else MISSING
            for total, n, f in zip(smooth, windows, fit)]


def text17(v):
    return "nan" if v is None else "%.17g" % float(v)


def read_floats(path):
    with open(path) as f:
        return f.read().split()


def parse_decimal_f32(text):
    return f32(Fraction(text))


def load_table(path):
    fields = read_floats(path)
    rows = [fields[i:i + 5] for i in range(0, 60, 5)]
    return [tuple(parse_decimal_f32(x) for x in row[1:]) for row in rows]


def fit_line(pairs):
    sx = sxx = sy = sxy = n = Fraction(0)
    for x, y in pairs:
        sx = f32(ext(sx + x))
        sxx = f32(ext(sxx + ext(x * x)))
        sy = f32(ext(sy + y))
        sxy = f32(ext(sxy + ext(x * y)))
        n = f32(n + 1)
    num = ext(ext(n * sxy) - ext(sx * sy))
    den = ext(ext(n * sxx) - ext(sx * sx))
    a = f32(ext(num / den))
    b = f32(ext(ext(sy - ext(a * sx)) / n))
    return a, b


def expected_ops(fixture, month, ne_regression, order, gaps, first_year, last_year, index,
                 span_given=False):
    year_count = last_year - first_year + 1
    records = []
    fields = read_floats(fixture + "/fof2_f107_%02d.dat" % month)
    for i in range(0, len(fields), 3):
        year = int(fields[i])
        if span_given and not first_year <= year <= last_year:
            continue
        records.append((year, parse_decimal_f32(fields[i + 1]), parse_decimal_f32(fields[i + 2])))
    ne_table = load_table(fixture + "/ABCne.dat")
    f2_table = load_table(fixture + "/ABCf2.dat")
    a_m, b_m, r2_m, corr_m = (ne_table if ne_regression else f2_table)[month - 1]
    k1000 = Fraction(1000)
    c81 = dbl(Fraction(81, 1000000))
    inv81 = ext(Fraction(1, 81))

    ops = ["clear\tChart1\t0", "clear\tChart1\t1", "clear\tChart2\t0", "clear\tChart2\t1",
           "clear\tChart3\t0", "clear\tChart3\t1", "clear\tChart3\t2"]
    point = lambda chart, s, x, y, colour: ops.append(
        "point\t%s\t%d\t%s\t%s\t%s" % (chart, s, text17(x), text17(y), colour))
    blue, red, green = "0xFF0000", "0x0000FF", "0x008000"

    models = []
    for year, f107, fof2 in records:
        point("Chart1", 0, year, fof2, blue)
        if ne_regression:
            ne = f32(ext(ext(a_m * f107) + b_m))
            model = f32(sqrt_ext(dbl(ext(ne * c81))))
        else:
            model = f32(ext(ext(a_m * f107) + b_m))
        models.append(model)
        point("Chart1", 1, year, model, red)
        point("Chart3", 0, year, dbl(ext(ext(fof2 - model) * k1000)), blue)

    a, b = fit_line([(Fraction(year), ext(fof2 - model))
                     for (year, _, fof2), model in zip(records, models)])
    deviations = [MISSING] * year_count
    for (year, _, fof2), model in zip(records, models):
        if 0 <= year - first_year < year_count:
            deviations[year - first_year] = f32(ext(fof2 - model))
    smooth = smooth_harmonic(deviations, order, MIN_COVERAGE)
    if gaps and any(v != MISSING for v in smooth):
        sys.exit("%s: a smoothed value where every point should be a gap" % fixture)
    for i, v in enumerate(smooth):
        point("Chart3", 2, first_year + i, None if v == MISSING else dbl(ext(v * k1000)), green)
    for year in (first_year, last_year):
        point("Chart3", 1, year, dbl(ext(ext(ext(a * year) + b) * k1000)), red)
    ops.append("title\tChart3\tЛинейный тренд %5.2f кГц/год" % float(dbl(ext(a * k1000))))
    for _, f107, fof2 in records:
        y = f32(ext(ext(ext(fof2 * fof2) * inv81) * 1000000)) if ne_regression else fof2
        point("Chart2", 0, f107, y, blue)
    for x in (50, 300):
        point("Chart2", 1, x, dbl(ext(ext(a_m * x) + b_m)), red)
    quantity = "Ne[см-3]" if ne_regression else "fof2[МГц]"
    if index:
        quantity += " от " + index
    ops.append("title\tChart2\t%s  R2=%5.2f   Corr=%5.2f" % (quantity, float(r2_m), float(corr_m)))
    return ops


def main():
    fixture, month, regression, order, golden = sys.argv[1:6]
    options = sys.argv[6:]
    gaps = "--gaps" in options
    first_year, last_year = 1948, 2023
    if "--years" in options:
        first_year, last_year = map(int, options[options.index("--years") + 1].split("-"))
    index = options[options.index("--index") + 1] if "--index" in options else None
    with open(golden, encoding="utf-8") as f:
        actual = f.read().split("\n")
    expected = expected_ops(fixture, int(month), regression == "ne", int(order), gaps,
                            first_year, last_year, index, "--years" in options) + [""]
    bad = [i for i in range(max(len(actual), len(expected)))
           if i >= len(actual) or i >= len(expected) or actual[i] != expected[i]]
    for i in bad[:20]:
        print("%s line %d: golden %r, recomputed %r" % (
            golden, i + 1, actual[i] if i < len(actual) else None,
            expected[i] if i < len(expected) else None))
    sys.exit(1 if bad else 0)


if __name__ == "__main__":
    main()
