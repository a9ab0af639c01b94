#!/usr/bin/env python3
"""Writes the small sample daily archive of fof2trend into sample/archive/.

Three years, 1959 to 1961 (1960 a leap year), laid out as the tool expects below its two drive
roots (FOF2TREND_DRIVE_F and FOF2TREND_DRIVE_D):

  drive_f/d-disk/dbi/<year>/<yyyymmdd>.dbi              daily ionospheric records, SYNTHETIC fof2
  drive_d/2024/zelvar.v53/ggf/gfz/gfz_<year>.dat        daily GFZ index rows, REAL indices
  drive_d/2024/zelvar.v53/ggf/Canada/ca_<year>.dat      station rows, SYNTHETIC values

The index rows are the published GFZ layout (28 columns, F10.7obs the 26th) rebuilt from the
CelesTrak/CSSI space-weather file v1.2: its Kp, ap, Ap, sunspot number, F10.7obs (column 31) and
F10.7adj (column 27) for each day. gfz_1960.dat starts with the 40 header lines of the GFZ list,
as a user who cuts one year out of the published file would leave them.

Usage: tools/make_sample_archive.py [SPACE_WEATHER_FILE [GFZ_LIST [OUTPUT_DIR]]]
Standard library only; the output is the same on every run (fixed seeds).
"""

import datetime
import math
import os
import random
import shutil
import struct
import sys

DEFAULT_SOURCE = "/work/shared/data/SpaceWeather-All-v1.2.txt"
DEFAULT_GFZ_LIST = "/work/shared/data/Kp_ap_Ap_SN_F107_nowcast.txt"
DEFAULT_OUTPUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sample", "archive")

YEARS = (1959, 1960, 1961)
HEADER_YEAR = 1960  # its index file carries the GFZ header lines
GFZ_HEADER_LINES = 40
SEED = 19590101

RECORD_SIZE = 2512
YEAR_OFFSET = 10  # year, month, day: signed 16-bit little-endian at 10, 12, 14
OVERVIEW_OFFSET = 1652
FOF2_OFFSET = 1654  # five signed 16-bit fof2 values in kHz at 1654 to 1662
SOUNDINGS = 5

# Days without a record file: a few at random, and an outage of two weeks.
MISSING_DAY_CHANCE = 0.04
OUTAGES = {(1959, 7, day) for day in range(12, 26)}
# Within a record: a sounding without a reading is 0 or -1; some days have none at all.
NO_READING_CHANCE = 0.06
MINUS_ONE_SHARE = 0.35
DAY_WITHOUT_READINGS_CHANCE = 0.015
NO_OVERVIEW_CHANCE = 0.04
STATION_MISSING_CHANCE = 0.03

FOF2_RANGE_MHZ = (4.0, 12.0)
SATURATION_FLUX = 220.0

# CSSI columns (zero-based) of the values that make a GFZ row.
CSSI_BSR, CSSI_DB, CSSI_KP, CSSI_AP, CSSI_AP_DAY = 3, 4, 5, 14, 22
CSSI_SN, CSSI_F107_ADJ, CSSI_F107_OBS = 25, 26, 30
GFZ_EPOCH = datetime.date(1932, 1, 1)


def read_space_weather(path):
    """The observed days of the CSSI file: {date: list of its 33 columns as strings}."""
    days = {}
    observed = False
    with open(path, encoding="ascii") as source:
        for line in source:
            if line.startswith("BEGIN OBSERVED"):
                observed = True
            elif line.startswith("END OBSERVED"):
                break
            elif observed:
                columns = line.split()
                date = datetime.date(int(columns[0]), int(columns[1]), int(columns[2]))
                days[date] = columns
    return days


def gfz_row(date, columns):
    """One day in the layout of the published GFZ list."""
    days = (date - GFZ_EPOCH).days
    # CSSI writes Kp in tenths of the thirds (43 is 4+, 37 is 4-); GFZ writes 4.333 and 3.667.
    kp = [round(int(value) * 3 / 10) / 3 for value in columns[CSSI_KP:CSSI_KP + 8]]
    ap = [int(value) for value in columns[CSSI_AP:CSSI_AP + 8]]
    row = "%4d %02d %02d %5d %7.1f %4d %2d" % (
        date.year, date.month, date.day, days, days + 0.5,
        int(columns[CSSI_BSR]), int(columns[CSSI_DB]))
    row += "".join(" %6.3f" % value for value in kp)
    row += "".join(" %4d" % value for value in ap)
    row += " %5d %3d %8.1f %8.1f %d" % (
        int(columns[CSSI_AP_DAY]), int(columns[CSSI_SN]), float(columns[CSSI_F107_OBS]),
        float(columns[CSSI_F107_ADJ]), 2)
    return row + "\n"


def year_days(year):
    day = datetime.date(year, 1, 1)
    while day.year == year:
        yield day
        day += datetime.timedelta(days=1)


def winter_weight(date):
    """1 in midwinter, 0 in midsummer (northern mid-latitudes)."""
    day_of_year = date.timetuple().tm_yday
    return (1 + math.cos(2 * math.pi * (day_of_year - 10) / 365.25)) / 2


def noon_fof2(date, flux):
    """A mid-latitude daytime fof2 in MHz: higher and more flux-sensitive in winter."""
    weight = winter_weight(date)
    effective = min(flux, SATURATION_FLUX) - 70.0
    return (6.0 - 1.0 * weight) + (0.012 + 0.028 * weight) * effective


def clip(value, bounds):
    return min(max(value, bounds[0]), bounds[1])


def record_bytes(date, overview, fof2_khz):
    record = bytearray(RECORD_SIZE)
    struct.pack_into("<3h", record, YEAR_OFFSET, date.year, date.month, date.day)
    struct.pack_into("<h", record, OVERVIEW_OFFSET, overview)
    struct.pack_into("<5h", record, FOF2_OFFSET, *fof2_khz)
    return bytes(record)


def synthetic_day(rng, date, flux):
    """(OverviewValue, five fof2 values in kHz, station value in MHz) of one day."""
    day_mhz = noon_fof2(date, flux) + rng.gauss(0.0, 0.35)
    readings = []
    for _ in range(SOUNDINGS):
        mhz = clip(day_mhz + rng.gauss(0.0, 0.15), FOF2_RANGE_MHZ)
        readings.append(int(round(mhz * 100)) * 10)  # soundings read to 10 kHz
    without_all = rng.random() < DAY_WITHOUT_READINGS_CHANCE
    for k in range(SOUNDINGS):
        if without_all or rng.random() < NO_READING_CHANCE:
            readings[k] = -1 if rng.random() < MINUS_ONE_SHARE else 0
    # The overview value is on the scale the year overview draws the station values (x 100).
    overview = int(round(clip(day_mhz, FOF2_RANGE_MHZ) * 100))
    if rng.random() < NO_OVERVIEW_CHANCE:
        overview = -1 if rng.random() < MINUS_ONE_SHARE else 0
    station = clip(noon_fof2(date, flux) * 0.9 + rng.gauss(0.0, 0.4), FOF2_RANGE_MHZ)
    return overview, readings, station


def write(path, content, mode="w"):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, mode, **({} if "b" in mode else {"encoding": "ascii", "newline": "\n"})) as f:
        f.write(content)


def main(argv):
    source = argv[1] if len(argv) > 1 else DEFAULT_SOURCE
    gfz_list = argv[2] if len(argv) > 2 else DEFAULT_GFZ_LIST
    output = os.path.abspath(argv[3] if len(argv) > 3 else DEFAULT_OUTPUT)
    space_weather = read_space_weather(source)
    with open(gfz_list, encoding="ascii") as f:
        header = [next(f) for _ in range(GFZ_HEADER_LINES)]
    if not all(line.startswith("#") for line in header):
        sys.exit("%s: expected %d header lines starting with #" % (gfz_list, GFZ_HEADER_LINES))

    drive_f = os.path.join(output, "drive_f")
    drive_d = os.path.join(output, "drive_d")
    for tree in (drive_f, drive_d):  # a fresh tree: no file of an earlier run stays behind
        shutil.rmtree(tree, ignore_errors=True)
    ggf = os.path.join(drive_d, "2024", "zelvar.v53", "ggf")

    for year in YEARS:
        rng = random.Random(SEED + year)
        index_rows = header[:] if year == HEADER_YEAR else []
        station_rows = []
        for date in year_days(year):
            columns = space_weather[date]
            index_rows.append(gfz_row(date, columns))
            overview, readings, station = synthetic_day(rng, date, float(columns[CSSI_F107_OBS]))
            if rng.random() >= STATION_MISSING_CHANCE:
                station_rows.append("%d %d %d %.2f\n" % (date.year, date.month, date.day, station))
            missing = rng.random() < MISSING_DAY_CHANCE
            if missing or (year, date.month, date.day) in OUTAGES:
                continue
            name = "%d%02d%02d.dbi" % (year, date.month, date.day)
            write(os.path.join(drive_f, "d-disk", "dbi", str(year), name),
                  record_bytes(date, overview, readings), "wb")
        write(os.path.join(ggf, "gfz", "gfz_%d.dat" % year), "".join(index_rows))
        write(os.path.join(ggf, "Canada", "ca_%d.dat" % year), "".join(station_rows))


if __name__ == "__main__":
    main(sys.argv)
