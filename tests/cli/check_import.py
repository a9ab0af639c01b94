#!/usr/bin/env python3
"""Checks the records import-ionosonde wrote against the straightforward converter
tests/cli/giro_converter.py (its own parsing: datetime, Decimal, a dictionary of the best sample per
slot): the same record files, byte for byte; and the import log beside them: one row per input
file with its size and SHA-256 (hashlib) and the records written.
Usage: check_import.py RECORD_ROOT CONVERTER_ARGUMENTS..."""

import csv
import filecmp
import hashlib
import os
import subprocess
import sys
import tempfile


def records(root):
    found = set()
    for folder, _, names in os.walk(root):
        for name in names:
            if name != "import-log.csv":
                found.add(os.path.relpath(os.path.join(folder, name), root))
    return found


def check_log(root, arguments, written):
    with open(os.path.join(root, "d-disk", "dbi", "import-log.csv"), newline="") as f:
        rows = list(csv.DictReader(f))
    inputs = [a for a in arguments if os.path.isfile(a)]
    last = [r for r in rows if r["time"] == rows[-1]["time"] and r["command"] == rows[-1]["command"]]
    if [os.path.basename(r["file"]) for r in last] != [os.path.basename(a) for a in inputs]:
        sys.exit(f"the import log names {[r['file'] for r in last]}, not the inputs {inputs}")
    for row, path in zip(last, inputs):
        with open(path, "rb") as f:
            data = f.read()
        if (int(row["bytes"]) != len(data) or row["sha256"] != hashlib.sha256(data).hexdigest()
                or int(row["written"]) != written or not row["settings"].startswith("format=")):
            sys.exit(f"import log row of {path}: {row}")


def main():
    root, arguments = sys.argv[1], sys.argv[2:]
    converter = os.path.join(os.path.dirname(__file__), "giro_converter.py")
    with tempfile.TemporaryDirectory() as expected:
        subprocess.run([sys.executable, converter, "--drive-f", expected, *arguments], check=True,
                       stdout=subprocess.DEVNULL)
        ours, theirs = records(root), records(expected)
        if not theirs:
            sys.exit("the converter wrote no record")
        if ours != theirs:
            sys.exit(f"only imported: {sorted(ours - theirs)[:5]}; "
                     f"only converted: {sorted(theirs - ours)[:5]}")
        differ = [name for name in sorted(ours)
                  if not filecmp.cmp(os.path.join(root, name), os.path.join(expected, name),
                                     shallow=False)]
        if differ:
            sys.exit(f"{len(differ)} of {len(ours)} records differ, first {differ[0]}")
        check_log(root, arguments, len(ours))
        print(f"{len(ours)} records as the converter writes them; the import log names the inputs")


if __name__ == "__main__":
    main()
