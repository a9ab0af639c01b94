#!/usr/bin/env python3
"""Reads the CSV of one view back as a spreadsheet would and checks it against the view's --ops.

check_csv.py PROGRAM DIR VIEW ARGS...: runs `PROGRAM ARGS --csv` and `PROGRAM ARGS --ops` in DIR.
The header must name every series by what it shows with its unit (VIEW says which view's names
to expect; trend-fof2@SN a study whose solar index, Chart2's x, is SN); each series' three columns hold the points of its --ops stream in the chart's order
(ascending x, equal x in arrival order, a NaN x last), each value the shortest text that reads
back to the exact value of the type the view stored it in, a NaN an empty cell, each colour the
VCL value's bytes turned into #RRGGBB.
"""
import csv
import io
import math
import subprocess
import sys
from fractions import Fraction

# What each view draws, in the chart order: chart, series, x heading, y heading, and which of x
# and y are 32-bit floats (values read from a file or a table, and the products the view rounds
# to 32 bits); the rest are integers or doubles.
TREND_X = {"Chart1": "год", "Chart2": "F10,7", "Chart3": "год"}
TREND = [
    ("Chart1", 0, "fof2 наблюдаемая, МГц", "y"),
    ("Chart1", 1, "fof2 модель, МГц", "y"),
    ("Chart2", 0, None, "xy"),
    ("Chart2", 1, None, "x"),
    ("Chart3", 0, "Dfof2 отклонение, кГц", ""),
    ("Chart3", 1, "Dfof2 линейный тренд, кГц", ""),
    ("Chart3", 2, "Dfof2 сглаженное, кГц", ""),
]
CHART2 = {
    "trend-fof2": ("fof2 наблюдаемая, МГц", "fof2 регрессия, МГц"),
    "trend-ne": ("Ne наблюдаемая, см⁻³", "Ne регрессия, см⁻³"),
}


def view_columns(view):
    if view.startswith("trend"):
        view, _, solar_index = view.partition("@")
        observed, regression = CHART2[view]
        names = {0: observed, 1: regression}
        axes = dict(TREND_X, Chart2=solar_index or TREND_X["Chart2"])
        return [(chart, series, axes[chart], name or names[series], floats)
                for chart, series, name, floats in TREND]
    if view.startswith("quality"):
        quantity = "R2" if view == "quality-r2" else "Corr"
        return [("Chart4", 0, "месяц", quantity + " регрессии Ne", "y"),
                ("Chart4", 1, "месяц", quantity + " регрессии fof2", "y")]
    if view == "overview":
        return [("Chart1", 0, "день года", "значение суточной записи", ""),
                ("Chart1", 1, "день года", "значение станции × 100", "")]
    raise SystemExit("unknown view " + view)


def run(program, directory, args):
    done = subprocess.run([program] + args, cwd=directory, capture_output=True)
    if done.returncode != 0:
        raise SystemExit(f"{args}: status {done.returncode}: {done.stderr.decode()}")
    return done.stdout.decode("utf-8")


def ops_points(text):
    """The points of each series as the chart holds them: stable by x, a NaN x last."""
    series = {}
    for line in text.splitlines():
        fields = line.split("\t")
        if fields[0] == "clear":
            series[(fields[1], int(fields[2]))] = []
        elif fields[0] == "point":
            series.setdefault((fields[1], int(fields[2])), []).append(
                (float(fields[3]), float(fields[4]), int(fields[5], 16)))
    for points in series.values():
        points.sort(key=lambda p: (math.isnan(p[0]), 0.0 if math.isnan(p[0]) else p[0]))
    return series


def to_float32(text):
    """The 32-bit float nearest to the decimal text (ties to even), as a Python float: exact
    rational arithmetic, apart from the program's and the C library's conversions."""
    exact = Fraction(text)
    if exact == 0:
        return math.copysign(0.0, -1.0 if text.lstrip().startswith("-") else 1.0)
    sign, magnitude = (-1, -exact) if exact < 0 else (1, exact)
    exponent = magnitude.numerator.bit_length() - magnitude.denominator.bit_length()
    if Fraction(2) ** exponent > magnitude:
        exponent -= 1
    quantum = Fraction(2) ** (max(exponent, -126) - 23)  # 24 significant bits; subnormals below
    steps = magnitude / quantum
    whole = steps.numerator // steps.denominator
    rest = steps - whole
    if rest > Fraction(1, 2) or (rest == Fraction(1, 2) and whole % 2 == 1):
        whole += 1
    value = whole * quantum
    if value >= Fraction(2) ** 128 - Fraction(2) ** 103:
        return sign * math.inf
    return sign * float(value)


def shortest_float32(value):
    """The fewest significant digits that read back as the float: the nearest decimal of p digits
    is tried for p = 1 up to 9, which always suffices."""
    for digits in range(1, 10):
        text = f"{value:.{digits - 1}e}"
        if to_float32(text) == value:
            return text
    raise AssertionError(f"{value!r} is not a 32-bit float")


def significant_digits(text):
    mantissa = text.lower().split("e")[0].lstrip("+-").replace(".", "")
    return mantissa.strip("0") or "0"


def check_value(cell, value, is_float, where):
    if math.isnan(value):
        assert cell == "", f"{where}: a NaN as {cell!r}, not an empty cell"
        return
    if is_float:
        narrow = to_float32(cell)
        assert narrow == value, f"{where}: {cell} reads back as a float {narrow!r}, not {value!r}"
        shortest = shortest_float32(value)
    else:
        assert float(cell) == value, f"{where}: {cell} reads back as {float(cell)!r}, not {value!r}"
        shortest = repr(value)
    assert len(significant_digits(cell)) == len(significant_digits(shortest)), \
        f"{where}: {cell} is not the shortest text, {shortest} is"


def main():
    program, directory, view = sys.argv[1:4]
    args = sys.argv[4:]
    rows = list(csv.reader(io.StringIO(run(program, directory, args + ["--csv"]), newline="")))
    points = ops_points(run(program, directory, args + ["--ops"]))
    columns = view_columns(view)

    header = rows[0]
    expected = [h for _, _, x, y, _ in columns for h in (x, y, "цвет")]
    assert header == expected, f"header {header}\n  expected {expected}"
    body = rows[1:]
    assert all(len(row) == len(header) for row in body), "rows of unequal length"
    longest = max(len(points.get((c, s), [])) for c, s, *_ in columns)
    assert len(body) == longest, f"{len(body)} rows for at most {longest} points"

    checked = 0
    for k, (chart, series, _, y_heading, floats) in enumerate(columns):
        expected_points = points.get((chart, series), [])
        for r, row in enumerate(body):
            x_cell, y_cell, colour_cell = row[3 * k:3 * k + 3]
            where = f"{y_heading} row {r + 1}"
            if r >= len(expected_points):
                assert (x_cell, y_cell, colour_cell) == ("", "", ""), f"{where}: beyond its points"
                continue
            x, y, colour = expected_points[r]
            check_value(x_cell, x, "x" in floats, where + " x")
            check_value(y_cell, y, "y" in floats, where + " y")
            rgb = f"#{colour & 0xFF:02X}{(colour >> 8) & 0xFF:02X}{(colour >> 16) & 0xFF:02X}"
            assert colour_cell == rgb, f"{where}: colour {colour_cell}, not {rgb}"
            checked += 1
    assert checked == sum(len(points.get((c, s), [])) for c, s, *_ in columns)
    assert checked == sum(len(p) for p in points.values()), "a drawn series has no columns"
    print(f"{view}: {checked} points read back")


if __name__ == "__main__":
    main()
