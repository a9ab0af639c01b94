#!/usr/bin/env python3
"""Checks import-index and indices against a reading of the index files of its own: each file
parsed here (csv, Decimal), the day's value of the 10.7 cm readings chosen here, the monthly means
as exact fractions (fractions.Fraction) rounded once to a double, F10.7P from the 32-bit F10.7obs
of each day's 81 days in numpy's extended long double, the import log's sizes and SHA-256
(hashlib), a conflict that changes nothing and --replace.
Usage: check_indices.py PROGRAM FOLDER_OF_FILES [norp=FILE] [drao=FILE] [cssi=FILE] [gfz=FILE]
       [silso=FILE] [fluxtable=FILE] [csv=FILE]
With no file named, the pieces of tests/support/indices in FOLDER_OF_FILES are taken."""

import csv
import hashlib
import io
import os
import subprocess
import sys
import tempfile
from collections import defaultdict
from datetime import date, timedelta
from decimal import Decimal
from fractions import Fraction

import numpy as np

STANDARD = ["f107obs", "f107adj", "f30", "f15", "f8", "f3_2", "sn", "ap"]


def shortest(text):
    value = Decimal(text.strip())
    if value == 0:
        return "0"
    return format(value.normalize(), "f")


def day_of(y, m, d):
    return date(int(y), int(m), int(d))


def read_norp(text):
    lines = text.splitlines()
    start = next(i for i, line in enumerate(lines) if line.startswith("Date,"))
    rows = list(csv.reader(lines[start:]))
    names = {"1 GHz": "f30", "2 GHz": "f15", "3.75 GHz": "f8", "9.4 GHz": "f3_2",
             "9.4 GHzss": "f3_2"}
    header = [names.get(h.strip()) for h in rows[0]]
    values = defaultdict(dict)
    for row in rows[1:]:
        if not row:
            continue
        day = date.fromisoformat(row[0].strip())
        for name, cell in zip(header[1:], row[1:]):
            cell = cell.strip()
            if cell and cell != "NaN":
                values[name][day] = shortest(cell)
    return values


def nearest_noon(readings):
    """readings: (day, seconds of the day, observed, adjusted) in file order."""
    best = {}
    for day, seconds, observed, adjusted in readings:
        distance = abs(seconds - 72000)
        kept = best.get(day)
        if kept is None or (distance, seconds) < (abs(kept[0] - 72000), kept[0]):
            best[day] = (seconds, observed, adjusted)
    values = defaultdict(dict)
    for day, (_, observed, adjusted) in best.items():
        if observed:
            values["f107obs"][day] = shortest(observed)
        if adjusted:
            values["f107adj"][day] = shortest(adjusted)
    return values


def read_drao(text):
    rows = list(csv.reader(io.StringIO(text)))
    readings = []
    for row in rows[1:]:
        if not row:
            continue
        stamp = row[0]
        day = day_of(stamp[0:4], stamp[4:6], stamp[6:8])
        seconds = Fraction(int(stamp[9:11]) * 3600 + int(stamp[11:13]) * 60 + int(stamp[13:15]))
        if "." in stamp:
            seconds += Fraction(stamp[stamp.index("."):])
        readings.append((day, seconds, row[1].strip(), row[2].strip()))
    return nearest_noon(readings)


def read_fluxtable(text):
    lines = [line.split() for line in text.splitlines() if line.strip()]
    header = lines[0]
    at = {name: header.index(name) for name in
          ("fluxdate", "fluxtime", "fluxobsflux", "fluxadjflux")}
    readings = []
    for fields in lines[1:]:
        if set(fields[0]) == {"-"}:
            continue
        stamp, time = fields[at["fluxdate"]], fields[at["fluxtime"]]
        readings.append((day_of(stamp[0:4], stamp[4:6], stamp[6:8]),
                         int(time[0:2]) * 3600 + int(time[2:4]) * 60 + int(time[4:6]),
                         fields[at["fluxobsflux"]], fields[at["fluxadjflux"]]))
    return nearest_noon(readings)


def read_cssi(text):
    lines = text.splitlines()
    begin = lines.index("BEGIN OBSERVED")
    end = lines.index("END OBSERVED")
    values = defaultdict(dict)
    for line in lines[begin + 1:end]:
        fields = line.split()
        if not fields:
            continue
        day = day_of(*fields[0:3])
        for name, column in (("f107obs", 31), ("f107adj", 27), ("sn", 26), ("ap", 23)):
            values[name][day] = shortest(fields[column - 1])
    return values


def read_gfz(text):
    values = defaultdict(dict)
    for line in text.splitlines():
        if not line.strip() or line.startswith("#"):
            continue
        fields = line.split()
        day = day_of(*fields[0:3])
        for name, column in (("ap", 24), ("sn", 25), ("f107obs", 26), ("f107adj", 27)):
            if Decimal(fields[column - 1]) >= 0:
                values[name][day] = shortest(fields[column - 1])
    return values


def read_silso(text):
    values = defaultdict(dict)
    for line in text.splitlines():
        if not line.strip():
            continue
        fields = line.split(";")
        if Decimal(fields[4]) >= 0:
            values["sn"][day_of(*fields[0:3])] = shortest(fields[4])
    return values


def read_csv(text, name="mgii"):
    values = defaultdict(dict)
    for row in list(csv.reader(io.StringIO(text)))[1:]:
        if row and row[1].strip() not in ("", "NaN"):
            values[name][date.fromisoformat(row[0].strip())] = shortest(row[1])
    return values


READERS = {"norp": read_norp, "drao": read_drao, "fluxtable": read_fluxtable, "cssi": read_cssi,
           "gfz": read_gfz, "silso": read_silso, "csv": read_csv}
PIECES = {"norp": "norp_piece.txt", "drao": "penticton_piece.csv",
          "fluxtable": "fluxtable_synthetic.txt", "cssi": "cssi_piece.txt",
          "gfz": "gfz_nowcast.txt", "silso": "silso_synthetic.csv", "csv": "mgii_synthetic.csv"}


def run(program, folder, *arguments, check=True):
    done = subprocess.run([program, "-C", folder, *arguments], capture_output=True, text=True)
    if check and done.returncode != 0:
        sys.exit(f"{' '.join(arguments)}: exit {done.returncode}: {done.stderr}")
    return done


def read_table(path):
    with open(path, newline="") as f:
        rows = list(csv.reader(f))
    names = rows[0][1:]
    values = defaultdict(dict)
    for row in rows[1:]:
        for name, cell in zip(names, row[1:]):
            if cell:
                values[name][date.fromisoformat(row[0])] = cell
    return names, values


def float32_of(value):
    """The float nearest to the Fraction `value`, ties to even."""
    guess = np.float32(float(value))
    best = guess
    for candidate in (np.nextafter(guess, np.float32(-np.inf)),
                      np.nextafter(guess, np.float32(np.inf))):
        if abs(Fraction(float(candidate)) - value) < abs(Fraction(float(best)) - value):
            best = candidate
    return best


def averaged_flux(observed):
    """F10.7P of each day: f32((F + S/n) / 2), S the sum of the n positive F10.7obs of the day's 81
    days (at least 41), in the x87 extended type."""
    assert np.finfo(np.longdouble).nmant == 63, "needs the 64-bit significand of x87"
    flux = {day: float32_of(Fraction(Decimal(text))) for day, text in observed.items()}
    result = {}
    for day, own in flux.items():
        if own <= 0:
            continue
        total, count = np.longdouble(0), 0
        for offset in range(-40, 41):
            value = flux.get(day + timedelta(days=offset))
            if value is not None and value > 0:
                total += np.longdouble(value)
                count += 1
        if count >= 41:
            result[day] = np.float32((np.longdouble(own) + total / np.longdouble(count)) / 2)
    return result


def monthly_means(values, minimum):
    months = defaultdict(list)
    for day, value in values.items():
        months[(day.year, day.month)].append(value)
    return {month: (float(sum(v, Fraction(0)) / len(v)) if len(v) >= minimum else None, len(v))
            for month, v in months.items()}


def check_monthly(program, folder, values, minimum):
    arguments = ["indices", "--csv"] + ([] if minimum == 20 else ["--min-days", str(minimum)])
    rows = list(csv.reader(io.StringIO(run(program, folder, *arguments).stdout)))
    header = rows[0]
    expected = {name: monthly_means({d: Fraction(Decimal(t)) for d, t in days.items()}, minimum)
                for name, days in values.items()}
    if "f107obs" in values:
        expected["f107p"] = monthly_means(
            {d: Fraction(float(v)) for d, v in averaged_flux(values["f107obs"]).items()}, minimum)
    months = 0
    for row in rows[1:]:
        month = (int(row[0]), int(row[1]))
        for name, series in expected.items():
            i = header.index(name)
            mean, days = series.get(month, (None, 0))
            got = float(row[i]) if row[i] else None
            if got != mean or int(row[i + 1]) != days:
                sys.exit(f"{folder}: {name} of {month}: {row[i]} ({row[i + 1]} days), "
                         f"recomputed {mean!r} ({days} days)")
            months += mean is not None
    return months


def check_log(folder, files, values_of):
    with open(os.path.join(folder, "import-log.csv"), newline="") as f:
        rows = list(csv.DictReader(f))
    for path in files:
        with open(path, "rb") as f:
            data = f.read()
        mine = [row for row in rows if row["file"] == path]
        if not mine:
            sys.exit(f"{folder}: the import log has no row of {path}")
        for row in mine:
            if (int(row["bytes"]) != len(data) or row["sha256"] != hashlib.sha256(data).hexdigest()
                    or not row["command"].startswith("fof2trend -C")):
                sys.exit(f"{folder}: log row of {path}: {row}")
        spans = {row["index"]: (row["first"], row["last"], int(row["days"])) for row in mine}
        values = values_of[path]
        expected = {name: (min(d).isoformat(), max(d).isoformat(), len(d))
                    for name, d in values.items() if d}
        if spans != expected:
            sys.exit(f"{folder}: log spans of {path}: {spans}, recomputed {expected}")


def merged(*readings):
    values = defaultdict(dict)
    for reading in readings:
        for name, days in reading.items():
            values[name].update(days)
    return values


def check_table(folder, values):
    names, table = read_table(os.path.join(folder, "indices.csv"))
    present = [n for n in STANDARD if values.get(n)] + sorted(
        n for n in values if n not in STANDARD and values[n])
    if names != present:
        sys.exit(f"{folder}: columns {names}, expected {present}")
    for name in names:
        if table[name] != values[name]:
            wrong = sorted(set(table[name].items()) ^ set(values[name].items()))[:4]
            sys.exit(f"{folder}: {name} differs from the reading here: {wrong}")
    return sum(len(v) for v in table.values())


def main():
    program, pieces = sys.argv[1], sys.argv[2]
    files = {k: os.path.abspath(os.path.join(pieces, v)) for k, v in PIECES.items()}
    for argument in sys.argv[3:]:
        kind, path = argument.split("=", 1)
        files[kind] = os.path.abspath(path)
    texts = {}
    for kind, path in files.items():
        with open(path, encoding="utf-8", newline="") as f:
            texts[kind] = f.read()
    readings = {kind: READERS[kind](texts[kind]) for kind in files}

    with tempfile.TemporaryDirectory() as work:
        # Each format alone, then the fluxes and sunspot numbers of three sources together.
        plans = [[("norp", [])], [("drao", [])], [("fluxtable", [])], [("cssi", [])],
                 [("gfz", [])], [("silso", [])], [("csv", ["--name", "mgii"])],
                 [("norp", []), ("silso", []), ("csv", ["--name", "mgii"])]]
        for number, plan in enumerate(plans):
            folder = os.path.join(work, str(number))
            os.mkdir(folder)
            for kind, extra in plan:
                form = "drao" if kind == "fluxtable" else kind
                run(program, folder, "import-index", "--format", form, *extra, files[kind])
            values = merged(*(readings[kind] for kind, _ in plan))
            cells = check_table(folder, values)
            check_log(folder, [files[k] for k, _ in plan], {files[k]: readings[k] for k, _ in plan})
            means = check_monthly(program, folder, values, 20)
            means_1 = check_monthly(program, folder, values, 1)
            print(f"{'+'.join(k for k, _ in plan)}: {cells} daily values, {means} monthly means "
                  f"({means_1} from one day on) as recomputed")

        # The 10.7 cm readings against the CSSI file: a conflict changes nothing; --replace takes
        # the readings' values day by day and keeps the others.
        folder = os.path.join(work, "conflict")
        os.mkdir(folder)
        run(program, folder, "import-index", "--format", "cssi", files["cssi"])
        before = {n: open(os.path.join(folder, n), "rb").read()
                  for n in ("indices.csv", "import-log.csv")}
        cssi, drao = readings["cssi"], readings["drao"]
        differ = sorted(d for d, v in drao["f107obs"].items()
                        if d in cssi["f107obs"] and cssi["f107obs"][d] != v)
        refused = run(program, folder, "import-index", "--format", "drao", files["drao"],
                      check=False)
        first = differ[0]
        expected_message = (f"f107obs of {first.isoformat()} is {drao['f107obs'][first]} here but "
                            f"{cssi['f107obs'][first]} in indices.csv")
        if refused.returncode != 1 or expected_message not in refused.stderr:
            sys.exit(f"conflict: exit {refused.returncode}, {refused.stderr!r}; "
                     f"expected {expected_message!r}")
        for name, content in before.items():
            if open(os.path.join(folder, name), "rb").read() != content:
                sys.exit(f"the refused import changed {name}")
        run(program, folder, "import-index", "--format", "drao", "--replace", files["drao"])
        check_table(folder, merged(cssi, drao))
        with open(os.path.join(folder, "import-log.csv")) as f:
            runs = {row["time"] + row["command"] for row in csv.DictReader(f)}
        if len(runs) != 2:
            sys.exit(f"the log holds {len(runs)} runs, not 2")
        print(f"drao over cssi: {len(differ)} days in conflict, refused unchanged, then replaced")


if __name__ == "__main__":
    main()
