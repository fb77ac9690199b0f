#!/usr/bin/env python3
"""altiq-fly --csv: the reference flight's samples read back with Python's csv module, one row per
recorded sample, the same figures as the output text file's flight table, the same bytes in a
locale that writes decimal commas. Usage: flight_csv_check.py PATH/TO/altiq-fly"""

import csv
import json
import os
import subprocess
import sys
import tempfile

FEET_PER_METRE = 3.28084
KG_PER_OUNCE = 0.028349523
HEADER = ["time_s", "altitude_m", "velocity_m_per_s", "acceleration_m_per_s2", "thrust_n",
          "mass_kg", "drag_coefficient", "mach", "stage"]


def fly(program, workdir, locale):
    env = dict(os.environ, ALTIQ_PATH="", ALTIQ_INI=os.path.join(workdir, "altiq.ini"),
               LC_ALL=locale, LANG=locale)
    done = subprocess.run([program, "--no-settings", "--builtin-motor", "--json", "--csv",
                           "flight.csv"], cwd=workdir, env=env, capture_output=True, text=True,
                          check=False)
    if done.returncode != 0:
        sys.exit(f"altiq-fly failed ({done.returncode}): {done.stderr}")
    with open(os.path.join(workdir, "flight.csv"), "rb") as f:
        raw = f.read()
    return json.loads(done.stdout), raw


def flight_table(path):
    """(time, altitude ft, velocity ft/s, acceleration ft/s2, weight oz) of the output file."""
    rows = []
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            fields = line.split()
            if len(fields) < 6:
                continue
            try:
                numbers = [float(x) for x in fields[:6]]
            except ValueError:
                continue
            rows.append((numbers[0], numbers[2], numbers[3], numbers[4], numbers[5]))
    return rows


def near(a, b, tolerance, what):
    if abs(a - b) > tolerance:
        sys.exit(f"{what}: {a} against {b}")


def main():
    program = os.path.abspath(sys.argv[1])
    with tempfile.TemporaryDirectory() as workdir:
        flight, raw = fly(program, workdir, "C")
        with open(os.path.join(workdir, "flight.csv"), newline="") as f:
            records = list(csv.reader(f, strict=True))
        if records[0] != HEADER:
            sys.exit(f"header {records[0]}")
        samples = [[float(x) for x in r[:8]] + [int(r[8])] for r in records[1:]]
        if len(samples) != flight["samples"]:
            sys.exit(f"{len(samples)} rows for {flight['samples']} samples")
        if not raw.endswith(b"\r\n") or raw.count(b"\n") != raw.count(b"\r\n"):
            sys.exit("records must end in CR LF")

        # The last sample is the last delay's; the flight ends one 0.001 s step later.
        last_delay = flight["delays"][-1]["time_s"]
        if samples[-1][0] != last_delay:
            sys.exit(f"last row at {samples[-1][0]}, last delay at {last_delay}")
        near(flight["end_time_s"] - samples[-1][0], 0.001, 1e-9, "end of flight")

        table = flight_table(os.path.join(workdir, "altiq.out"))
        if len(table) != len(samples):
            sys.exit(f"{len(table)} table lines for {len(samples)} rows")
        for s, t in zip(samples, table):
            near(s[0], t[0], 0.0005 + 1e-9, "time")
            near(s[1] * FEET_PER_METRE, t[1], 0.005 + 1e-9, f"altitude at {t[0]}")
            near(s[2] * FEET_PER_METRE, t[2], 0.005 + 1e-9, f"velocity at {t[0]}")
            near(s[3] * FEET_PER_METRE, t[3], 0.005 + 1e-9, f"acceleration at {t[0]}")
            near(s[5] / KG_PER_OUNCE, t[4], 0.0005 + 1e-9, f"weight at {t[0]}")
            if s[8] != 1 or not 0 <= s[4] < 10 or s[6] != 0.6:
                sys.exit(f"row at {t[0]}: {s}")
        apogee_ft = max(s[1] for s in samples) * FEET_PER_METRE
        near(apogee_ft, flight["apogee_m"] * FEET_PER_METRE, 0.5, "highest sample")

    # Decimal commas in the environment change nothing.
    with tempfile.TemporaryDirectory() as workdir:
        _, german = fly(program, workdir, "de_DE.UTF-8")
        if german != raw:
            sys.exit("the CSV differs under de_DE.UTF-8")
    print(f"flight CSV: {len(samples)} samples read back")


if __name__ == "__main__":
    main()
