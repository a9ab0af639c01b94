#!/usr/bin/env python3
"""make_map_study.py DIR: a synthetic 76-year study (1948-2023) for the trend map's benchmark:
hourly_medians.csv of every month and hour, and the daily indices.csv with eight proxies and Ap.
The same bytes for the same seed; nothing measured."""
import datetime
import math
import random
import sys

PROXIES = ["f107obs", "f107adj", "f30", "f15", "f8", "f3_2", "sn", "ap", "mgii"]


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out = sys.argv[1]
    rng = random.Random(1948)
    first, last = 1948, 2023
    import os
    os.makedirs(out, exist_ok=True)

    def cycle(year, month):
        return 0.5 + 0.5 * math.sin(2 * math.pi * (year + (month - 0.5) / 12 - 1958.5) / 10.9)

    with open(os.path.join(out, "indices.csv"), "w") as f:
        f.write("date," + ",".join(PROXIES) + "\n")
        day = datetime.date(first - 1, 12, 1)
        while day <= datetime.date(last, 12, 31):
            c = cycle(day.year, day.month)
            values = [70 + 160 * c, 72 + 158 * c, 60 + 120 * c, 55 + 110 * c, 50 + 90 * c,
                      45 + 70 * c, 10 + 180 * c, 8 + 10 * c, 0.150 + 0.018 * c]
            text = ["%.1f" % (v + rng.gauss(0, 4)) for v in values[:7]]
            text.append("%d" % max(0, round(values[7] + rng.gauss(0, 5))))
            text.append("%.4f" % (values[8] + rng.gauss(0, 0.0005)))
            f.write(day.isoformat() + "," + ",".join(text) + "\n")
            day += datetime.timedelta(days=1)
    with open(os.path.join(out, "hourly_medians.csv"), "w") as f:
        f.write("year,month,hour,median_mhz,count,lower_quartile_mhz,upper_quartile_mhz\n")
        for year in range(first, last + 1):
            for month in range(1, 13):
                flux = 70 + 160 * cycle(year, month)
                for hour in range(24):
                    v = (4 + 3 * math.sin(math.pi * hour / 24) + 0.03 * flux -
                         0.004 * (year - 1985) + rng.gauss(0, 0.15))
                    f.write("%d,%d,%d,%.3f,20,%.3f,%.3f\n" % (year, month, hour, v, v - .5, v + .5))


if __name__ == "__main__":
    main()
