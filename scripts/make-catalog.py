#!/usr/bin/env python3
"""Writes resources/Plenmark.PLMKDRV, the drive catalog the program ships with.

Run from anywhere: scripts/make-catalog.py [output]. The file is Windows-1252 text with CRLF line
ends. Entries are ordered by series, voltage and power so that the lookup (series and voltage equal,
motor power not above the drive's rating) picks the smallest drive that covers the motor.
"""
import math
import os
import sys

# Stored series codes: the editor lists RQ800, RQ200, RQ400, RQ600 and stores 2, 3, 0, 1.
SERIES = [
    # code, name, title, bypass, base price, price per hp^0.9, power range per voltage group
    (0, "RQ400", "HVAC Drive", 0, 700, 120, {"low": (1, 60), "mid": (1, 500), "high": (2, 300)}),
    (1, "RQ600", "HVAC Drive with Bypass", 1, 1900, 150, {"low": (1, 40), "mid": (1, 400), "high": (2, 200)}),
    (2, "RQ800", "Industrial Drive", 0, 1200, 140, {"low": (3, 100), "mid": (3, 1000), "high": (5, 1000)}),
    (3, "RQ200", "Compact Drive", 0, 450, 95, {"low": (0.5, 15), "mid": (0.5, 30), "high": (1, 30)}),
]

VOLTAGES = [
    # volts, group, catalog code, price factor
    (208, "low", "2A", 1.10),
    (230, "low", "2B", 1.10),
    (240, "low", "2C", 1.10),
    (460, "mid", "4A", 1.00),
    (480, "mid", "4B", 1.00),
    (575, "high", "5A", 1.18),
]

RATINGS = [0.5, 0.75, 1, 1.5, 2, 3, 5, 7.5, 10, 15, 20, 25, 30, 40, 50, 60, 75, 100, 125, 150, 200,
           250, 300, 350, 400, 450, 500, 600, 700, 800, 900, 1000]

# Full-load currents of three-phase motors (NEC Table 430.250): hp -> (208 V, 230 V, 460 V, 575 V).
NEC_FLA = {
    0.5: (2.4, 2.2, 1.1, 0.9), 0.75: (3.5, 3.2, 1.6, 1.3), 1: (4.6, 4.2, 2.1, 1.7),
    1.5: (6.6, 6.0, 3.0, 2.4), 2: (7.5, 6.8, 3.4, 2.7), 3: (10.6, 9.6, 4.8, 3.9),
    5: (16.7, 15.2, 7.6, 6.1), 7.5: (24.2, 22, 11, 9), 10: (30.8, 28, 14, 11),
    15: (46.2, 42, 21, 17), 20: (59.4, 54, 27, 22), 25: (74.8, 68, 34, 27), 30: (88, 80, 40, 32),
    40: (114, 104, 52, 41), 50: (143, 130, 65, 52), 60: (169, 154, 77, 62), 75: (211, 192, 96, 77),
    100: (273, 248, 124, 99), 125: (343, 312, 156, 125), 150: (396, 360, 180, 144),
    200: (528, 480, 240, 192), 250: (None, None, 302, 242), 300: (None, None, 361, 289),
    350: (None, None, 414, 336), 400: (None, None, 477, 382), 450: (None, None, 515, 412),
    500: (None, None, 590, 472),
}
# Beyond the NEC table: the 460 V currents the program's FLA estimate uses; 575 V at 0.8 of them.
LARGE_FLA_460 = {600: 640, 700: 790, 800: 890, 900: 1000, 1000: 1100}

# Efficiency of the motor run by the drive (NEMA Premium, 4 pole, less half a point for the drive).
EFFICIENCY = [(0.5, 82.0), (0.75, 83.5), (1, 85.0), (2, 86.0), (5, 89.0), (10, 91.2), (15, 91.9),
              (20, 92.5), (30, 93.1), (40, 93.6), (50, 94.0), (60, 94.5), (125, 94.9), (150, 95.3),
              (10000, 95.7)]

# Frame: upper hp bound (at 460 V), NEMA 1 height/width/depth, NEMA 12 height/width/depth (in), weight (lb).
FRAMES = [
    ("A", 3, (12.0, 6.5, 7.5), (13.5, 7.5, 8.5), 11),
    ("B", 10, (15.5, 8.0, 8.5), (17.0, 9.0, 9.5), 22),
    ("C", 30, (21.0, 9.5, 10.0), (23.0, 10.5, 11.0), 45),
    ("D", 75, (28.5, 12.5, 12.0), (31.0, 13.5, 13.0), 95),
    ("E", 200, (44.0, 17.0, 15.0), (47.0, 18.5, 16.5), 240),
    ("F", 500, (72.0, 24.0, 20.0), (76.0, 26.0, 22.0), 620),
    ("G", 1000, (90.0, 48.0, 24.0), (92.0, 50.0, 26.0), 1450),
]

NOTES = [
    "Output current rating meets or exceeds the NEC Table 430.250 full-load current of the motor size shown.",
    "Includes an integral 3% line reactor for harmonic mitigation.",
    "Three-contactor bypass with drive isolation: the motor runs across the line while the drive is serviced.",
    "Variable torque rating. Derate one size for constant torque loads.",
    "Wall mounted. Allow 6 in. of free space above and below the enclosure for cooling.",
    "Floor standing enclosure with lifting eyes and mounting channels.",
    "575 V models are supplied with input fuses in place of a circuit breaker.",
]

COLUMNS = ["DriveSeries", "CatalogNumber", "Title", "Motor_Voltage", "Motor_Power", "Motor_Fla", "Drive_Price",
           "Drive_MotorEfficiency", "BypassRequired", "NemaFrame", "Height1", "Width1", "Depth1", "Height2",
           "Width2", "Depth2", "Weight", "DrawingFilename", "Note", "Note", "Note", "Note", "Unused"]


def number(value):
    text = f"{value:.2f}".rstrip("0").rstrip(".")
    return text if text else "0"


def fla(hp, volts):
    if hp in NEC_FLA:
        row = NEC_FLA[hp]
        column = {208: 0, 230: 1, 240: 1, 460: 2, 480: 2, 575: 3}[volts]
        return row[column]
    base = LARGE_FLA_460[hp]
    return base * 0.8 if volts == 575 else base


def efficiency(hp):
    for bound, value in EFFICIENCY:
        if hp <= bound:
            return value
    return EFFICIENCY[-1][1]


def frame(hp, group):
    # Low-voltage drives carry twice the current: from 7.5 hp on they need the next frame.
    index = next(i for i, f in enumerate(FRAMES) if hp <= f[1])
    if group == "low" and hp >= 7.5:
        index = min(index + 1, len(FRAMES) - 1)
    return FRAMES[index]


def entries():
    for code, name, title, bypass, base, per_hp, ranges in SERIES:
        for volts, group, vcode, price_factor in VOLTAGES:
            low, high = ranges[group]
            for hp in RATINGS:
                if hp < low or hp > high or fla(hp, volts) is None:
                    continue
                letter, _, nema1, nema12, weight = frame(hp, group)
                if bypass:
                    weight *= 1.4
                price = (base + per_hp * hp ** 0.9) * price_factor
                price = int(math.ceil(price / 5.0) * 5)
                notes = [1]
                if name == "RQ800" and hp >= 50:
                    notes.append(2)
                if bypass:
                    notes.append(3)
                if name == "RQ200":
                    notes.append(4)
                notes.append(6 if letter in "FG" else 5)
                if volts == 575:
                    notes.append(7)
                notes += [""] * (4 - len(notes))
                hp_text = number(hp)
                yield [
                    str(code),
                    f"{name}-{vcode}-{int(round(hp * 100)):06d}",
                    f"{name} {title} {hp_text} hp {volts} V",
                    str(volts),
                    hp_text,
                    number(fla(hp, volts)),
                    str(price),
                    number(efficiency(hp)),
                    str(bypass),
                    f"NEMA 1/12 Frame {letter}",
                    *(number(v) for v in nema1),
                    *(number(v) for v in nema12),
                    number(round(weight + hp * 0.05, 1)),
                    f"drawings/{name}-{letter}.svg",
                    *(str(n) for n in notes),
                    "PL2024",
                ]


def catalog_lines():
    yield "Plenmark drive catalog. Generated by scripts/make-catalog.py: change the script, not this file."
    yield ""
    yield "[units]"
    yield "cur=$"
    yield "dim=in"
    yield "pwr=hp"
    yield "wgt=lb"
    yield ""
    yield "[notes]"
    for text in NOTES:
        yield "dst=" + text
    yield ""
    yield "[lookup]"
    yield "dst=DriveSeries,Motor_Voltage,Motor_Power"
    yield "[lookupcomparison]"
    yield "dst=Equal,Equal,LessThan_Equal"
    yield ""
    yield "[populate]"
    yield "dst=Drive_Price"
    yield ""
    yield "[information]"
    yield "dst=" + ",".join(COLUMNS)
    yield ""
    yield "[drives]"
    for entry in entries():
        assert len(entry) == len(COLUMNS)
        assert not any("," in item or ";" in item for item in entry)
        yield "dst=" + ",".join(entry)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    output = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "resources", "Plenmark.PLMKDRV")
    text = "\r\n".join(catalog_lines()) + "\r\n"
    with open(output, "wb") as f:
        f.write(text.encode("cp1252"))


if __name__ == "__main__":
    main()
