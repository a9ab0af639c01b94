"""The roundings of the program's arithmetic, done on exact rationals for the recomputing checks:
nearest, ties to even, on a 64-bit significand (an extended operation), 53 bits (a double) and
24 bits (a float store), subnormals included; and the square root rounded once."""
import math
from fractions import Fraction


def rnd(value, bits, emin):
    """value rounded to nearest, ties to even, on `bits` significant bits (subnormals below
    2**emin)."""
    if value == 0:
        return Fraction(0)
    sign = -1 if value < 0 else 1
    v = abs(Fraction(value))
    e = v.numerator.bit_length() - v.denominator.bit_length()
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
    """The square root of v rounded once to a 64-bit significand."""
    scale = 200
    root = math.isqrt(math.floor(v * Fraction(4) ** scale))
    lower = Fraction(root, 2 ** scale)
    # root is the floor of the exact root at this resolution, far finer than 64 bits; one more
    # unit decides a value that sits exactly on it.
    exact = lower if lower * lower == v else lower + Fraction(1, 2 ** (scale + 1))
    return ext(exact)
