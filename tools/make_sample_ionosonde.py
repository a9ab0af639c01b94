#!/usr/bin/env python3
"""Writes sample/ionosonde/: a synthetic GIRO "tabulated ionospheric characteristics" download of
foF2 for a made-up station (URSI code QZ421, at UT-5) over 1959 to 1961, one gzip file per year,
for trying import-ionosonde with the sample archive's index files (docs/ionosonde-import.md).
fof2 follows the daily F10.7 of sample/archive's index files with a daytime peak, a winter
excess and noise; the cadence is hourly, every 15 minutes in the first half of 1961; some values
are unscaled (---), some scores low, unknown (-1) or manual (999). The same bytes every run."""

import gzip
import math
import os
import random

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
INDEX = os.path.join(ROOT, "sample", "archive", "drive_d", "2024", "zelvar.v53", "ggf", "gfz")
OUT = os.path.join(ROOT, "sample", "ionosonde")

HEADER = """# GIRO-style tabulated ionospheric characteristics (synthetic)
# (a synthetic sample: the values are made up and the station does not exist)
# Location: GEO 40.1N 255.3E, URSI-Code QZ421, synthetic station
# Instrument: Digisonde, Model: synthetic
# Query for measurement intervals of time:
# {year}-01-01T00:00:00.000Z - {next}-01-01T00:00:00.000Z
#
# CS is the autoscaling confidence score (0 to 100, 999 when scaled by hand, -1 when unknown)
# foF2 [MHz] - the critical frequency of the F2 layer
# QD is the qualifier and descriptor of the value
#
#Time                     CS   foF2 QD
"""


def flux(year):
    """The daily F10.7 of the sample index file, by (month, day)."""
    days = {}
    with open(os.path.join(INDEX, f"gfz_{year}.dat")) as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            fields = line.split()
            days[(int(fields[1]), int(fields[2]))] = float(fields[25])
    return days


def main():
    rng = random.Random(19590101)
    os.makedirs(OUT, exist_ok=True)
    for year in (1959, 1960, 1961):
        f107 = flux(year)
        rows = []
        for (month, day), sfu in sorted(f107.items()):
            winter = math.cos(2 * math.pi * (month - 1) / 12)
            step = 15 if year == 1961 and month <= 6 else 60
            for minute in range(0, 24 * 60, step):
                hour = minute / 60
                # The day peak at 14 local time (19 UT) follows the flux, stronger in winter.
                day_shape = max(0.0, math.cos(2 * math.pi * (hour - 19) / 24))
                mhz = 3.0 + (0.012 + 0.006 * winter) * (sfu - 70) * day_shape + 0.8 * winter
                mhz += rng.gauss(0, 0.25)
                u = rng.random()
                score = -1 if u < 0.02 else 999 if u < 0.06 else rng.randint(0, 49) if u < 0.14 \
                    else rng.randint(70, 100)
                value = "---" if rng.random() < 0.03 else f"{max(mhz, 1.0):.3f}"
                qd = rng.choice(["//", "//", "//", "/_", "AO"])
                rows.append(f"{year}-{month:02d}-{day:02d}T{minute // 60:02d}:{minute % 60:02d}"
                            f":00.000Z  {score:>3}  {value:>6} {qd}\n")
        text = HEADER.format(year=year, next=year + 1) + "".join(rows)
        with open(os.path.join(OUT, f"QZ421_{year}.txt.gz"), "wb") as out:
            out.write(gzip.compress(text.encode(), compresslevel=9, mtime=0))


if __name__ == "__main__":
    main()
