#!/usr/bin/env python3
"""Checks the records import-ionosonde wrote against the straightforward converter
tests/cli/giro_converter.py (its own parsing: datetime, Decimal, a dictionary of the best sample per
slot): the same record files, byte for byte.
Usage: check_import.py RECORD_ROOT CONVERTER_ARGUMENTS..."""

import filecmp
import os
import subprocess
import sys
import tempfile


def records(root):
    found = set()
    for folder, _, names in os.walk(root):
        for name in names:
            found.add(os.path.relpath(os.path.join(folder, name), root))
    return found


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
        print(f"{len(ours)} records as the converter writes them")


if __name__ == "__main__":
    main()
