#!/usr/bin/env python3
"""76 years (1948-2023) of synthetic aswfc yearly files for the hourly-medians benchmark: one file
SSSSPP.YY per year, a foF2 record per day with a diurnal and seasonal shape, 5 % of the hours
blank, letters on some values, and an M(3000)F2 record every tenth day (skipped unread).
Usage: make_aswfc_series.py FOLDER"""

import datetime
import os
import random
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "cli"))
import wdc_writers  # noqa: E402


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    rng = random.Random(1948)
    for year in range(1948, 2024):
        lines = []
        day = datetime.date(year, 1, 1)
        while day.year == year:
            fields = []
            for hour in range(24):
                if rng.random() < 0.05:
                    fields.append(wdc_writers.aswfc_field(None, " ", rng.choice(" CS")))
                    continue
                value = 40 + (60 * max(0, 7 - abs(hour - 13))) // 7 + rng.randint(-8, 8)
                fields.append(wdc_writers.aswfc_field(value, rng.choice("     UDE"),
                                                      rng.choice("    ASF"), rng.random() < 0.5))
            lines.append(wdc_writers.aswfc_record(3999, "00", day, fields))
            if day.day % 10 == 0:
                lines.append(wdc_writers.aswfc_record(3999, "03", day,
                                                      [wdc_writers.aswfc_field(300)] * 24))
            day += datetime.timedelta(days=1)
        wdc_writers.write_lines(os.path.join(folder, f"399900.{year % 100:02d}"), lines)


if __name__ == "__main__":
    main()
