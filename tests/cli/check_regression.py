#!/usr/bin/env python3
"""Recomputes a regression table written by `build-regression` from the folder's twelve monthly
median files, apart from the program: exact rational arithmetic with explicit roundings (64-bit
significand for every extended operation, 53 bits for a double, 24 bits for a float store), the
least-squares line with its R2 and Corr from five 32-bit running sums and a second quality pass,
and for the Ne table the electron density of each median fof2, Ne = fof2^2 * (1/81) * 10^6 (the
plasma frequency relation f^2 = 81e-6 Ne, f in MHz, Ne in cm-3). Compares the twelve lines
"%d %f %f %f %f" byte for byte, and the table's sources file with hashlib's SHA-256 of each
monthly file.

usage: check_regression.py FOLDER fof2|ne
"""
import hashlib
import math
import os
import sys
from fractions import Fraction

from exact_rounding import dbl, ext, f32, sqrt_ext

ONE_81 = ext(Fraction(1, 81))  # the nearest 64-bit-significand value


def observed_ne(fof2):
    return f32(ext(ext(ext(fof2 * fof2) * ONE_81) * 1000000))


def read_month(path):
    """The records "%d %f %f" up to the end; the builder refuses a file read only in part, so
    every field here is a number."""
    with open(path) as f:
        fields = f.read().split()
    if len(fields) % 3 != 0:
        sys.exit(f"{path}: not whole records")
    return [(f32(Fraction(fields[i + 1])), f32(Fraction(fields[i + 2])))
            for i in range(0, len(fields), 3)]


def fit_line(pairs):
    """A, B, R2 and Corr as the builder's least squares stores them."""
    sx = sxx = sy = sxy = n = Fraction(0)
    for x, y in pairs:
        sx = f32(ext(sx + x))
        sxx = f32(ext(sxx + ext(x * x)))
        sy = f32(ext(sy + y))
        sxy = f32(ext(sxy + ext(x * y)))
        n = f32(n + 1)
    a = f32(ext(ext(ext(n * sxy) - ext(sx * sy)) / ext(ext(n * sxx) - ext(sx * sx))))
    b = f32(ext(ext(sy - ext(a * sx)) / n))
    mean_y = f32(ext(sy / n))
    mean_x = f32(ext(sx / n))
    ss_res = ss_tot = s_xx = s_xy = Fraction(0)
    for x, y in pairs:
        r = f32(ext(ext(y - ext(a * x)) - b))
        ss_res = f32(ext(ss_res + ext(r * r)))
        dy = f32(ext(y - mean_y))
        ss_tot = f32(ext(ss_tot + ext(dy * dy)))
        dx = f32(ext(x - mean_x))
        s_xx = f32(ext(s_xx + ext(dx * dx)))
        s_xy = f32(ext(s_xy + ext(dy * dx)))
    r2 = f32(ext(1 - ext(ss_res / ss_tot)))
    corr = f32(ext(s_xy / sqrt_ext(dbl(ext(s_xx * ss_tot)))))
    return a, b, r2, corr


def main():
    if len(sys.argv) != 3 or sys.argv[2] not in ("fof2", "ne"):
        sys.exit(__doc__)
    folder, quantity = sys.argv[1], sys.argv[2]
    table = "ABCne.dat" if quantity == "ne" else "ABCf2.dat"
    expected = ""
    digests = []
    for month in range(1, 13):
        path = os.path.join(folder, "fof2_f107_%02d.dat" % month)
        records = read_month(path)
        pairs = [(f107, observed_ne(fof2) if quantity == "ne" else fof2) for f107, fof2 in records]
        values = fit_line(pairs)
        expected += "%d %f %f %f %f\n" % ((month,) + tuple(float(v) for v in values))
        with open(path, "rb") as f:
            digests.append("fof2_f107_%02d.dat %s\n" % (month, hashlib.sha256(f.read()).hexdigest()))
    with open(os.path.join(folder, table)) as f:
        written = f.read()
    failures = 0
    for number, (want, got) in enumerate(zip(expected.splitlines(), written.splitlines()), 1):
        if want != got:
            print(f"{table} line {number}: {got!r}, recomputed {want!r}")
            failures += 1
    if len(written.splitlines()) != 12:
        print(f"{table}: {len(written.splitlines())} lines, not 12")
        failures += 1
    sources = os.path.join(folder, table.replace(".dat", ".sources"))
    with open(sources) as f:
        listed = [line for line in f if not line.startswith("#")]
    if listed != digests:
        print(f"{sources}: does not name the SHA-256 of each monthly file")
        failures += 1
    if failures:
        sys.exit(1)
    print(f"{table}: the twelve lines and their sources recomputed")


if __name__ == "__main__":
    main()
