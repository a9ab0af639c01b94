#!/usr/bin/env python3
"""Recomputes the month trend operations from the rules of the view, with exact rational
arithmetic and explicit roundings (64-bit significand for every extended operation, 53 bits for
a double, 24 bits for a float store), and compares them line by line with a golden file. It
shares no code with the program, so a golden blessed from a faulty build fails here.

usage: check_trend.py FIXTURE_DIR MONTH fof2|ne GOLDEN [--gaps]
  --gaps: the month has too few years for any window of the smoothing, so every point of
          Chart3 series 2 is a gap (nan); without it the y of those 76 points is not checked.
"""
import math
import sys
from fractions import Fraction


def rnd(value, bits, emin):
    """value rounded to nearest, ties to even, on `bits` significant bits (subnormals below
    2**emin)."""
    if value == 0:
        return Fraction(0)
    sign = -1 if value < 0 else 1
    v = abs(Fraction(value))
    e = math.floor(math.log2(v.numerator) - math.log2(v.denominator))
    while Fraction(2) ** e > v:
        e -= 1
    while Fraction(2) ** (e + 1) <= v:
        e += 1
    e = max(e, emin)
    ulp = Fraction(2) ** (e - bits + 1)
    q, r = divmod(v, ulp)
    if r * 2 > ulp or (r * 2 == ulp and q % 2 == 1):
        q += 1
    return sign * q * ulp


def ext(v):
    return rnd(v, 64, -16382)


def dbl(v):
    return rnd(v, 53, -1022)


def f32(v):
    return rnd(v, 24, -126)


def sqrt_ext(v):
    """The square root rounded once to a 64-bit significand."""
    scale = 200
    root = math.isqrt(math.floor(v * Fraction(4) ** scale))
    lower = Fraction(root, 2 ** scale)
    # root is the floor of the exact root at this resolution, far finer than 64 bits; one more
    # unit decides a value that sits exactly on it.
    exact = lower if lower * lower == v else lower + Fraction(1, 2 ** (scale + 1))
    return ext(exact)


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


def expected_ops(fixture, month, ne_regression, gaps):
    records = []
    fields = read_floats(fixture + "/fof2_f107_%02d.dat" % month)
    for i in range(0, len(fields), 3):
        records.append((int(fields[i]), parse_decimal_f32(fields[i + 1]),
                        parse_decimal_f32(fields[i + 2])))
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
    for year in range(1948, 2024):
        if gaps:
            point("Chart3", 2, year, None, green)
        else:
            ops.append(("point\tChart3\t2\t%d\t" % year, "\t" + green))
    for year in (1948, 2023):
        point("Chart3", 1, year, dbl(ext(ext(ext(a * year) + b) * k1000)), red)
    ops.append("title\tChart3\tЛинейный тренд %5.2f кГц/год" % float(dbl(ext(a * k1000))))
    for _, f107, fof2 in records:
        y = f32(ext(ext(ext(fof2 * fof2) * inv81) * 1000000)) if ne_regression else fof2
        point("Chart2", 0, f107, y, blue)
    for x in (50, 300):
        point("Chart2", 1, x, dbl(ext(ext(a_m * x) + b_m)), red)
    ops.append("title\tChart2\t%s  R2=%5.2f   Corr=%5.2f" %
               ("Ne[см-3]" if ne_regression else "fof2[МГц]", float(r2_m), float(corr_m)))
    return ops


def matches(line, expected):
    if isinstance(expected, tuple):  # a smoothing point whose y is not recomputed
        return line.startswith(expected[0]) and line.endswith(expected[1])
    return line == expected


def main():
    fixture, month, regression, golden = sys.argv[1:5]
    gaps = "--gaps" in sys.argv[5:]
    with open(golden, encoding="utf-8") as f:
        actual = f.read().split("\n")
    expected = expected_ops(fixture, int(month), regression == "ne", gaps) + [""]
    bad = [i for i in range(max(len(actual), len(expected)))
           if i >= len(actual) or i >= len(expected) or not matches(actual[i], expected[i])]
    for i in bad[:20]:
        print("%s line %d: golden %r, recomputed %r" % (
            golden, i + 1, actual[i] if i < len(actual) else None,
            expected[i] if i < len(expected) else None))
    sys.exit(1 if bad else 0)


if __name__ == "__main__":
    main()
