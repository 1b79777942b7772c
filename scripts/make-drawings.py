#!/usr/bin/env python3
"""Writes the dimension drawings the drive catalog names: one small SVG per drive series and frame,
a front view with height (H) and width (W) and a side view with depth (D), drawn to the scale of the
frame's enclosure. Reads resources/Plenmark.PLMKDRV; run it after scripts/make-catalog.py."""

import os
import sys

WIDTH, HEIGHT = 760, 300
TOP, BOTTOM = 40, 36
INK, FILL, ACCENT = "#203040", "#dde6f0", "#0056b9"


def catalog_drawings(path):
    """The first entry of every drawing name: its name and enclosure (height, width, depth)."""
    columns, drawings = [], {}
    with open(path, encoding="cp1252") as f:
        for line in f:
            line = line.strip()
            if not line.lower().startswith("dst="):
                continue
            items = [item.strip() for item in line[4:].replace(";", "").split(",")]
            if "DrawingFilename" in items and "CatalogNumber" in items:
                columns = items
                continue
            if not columns or len(items) != len(columns):
                continue
            entry = dict(zip(columns, items))
            name = entry["DrawingFilename"]
            if name and name not in drawings:
                drawings[name] = (entry["NemaFrame"], *(float(entry[k]) for k in ("Height1", "Width1", "Depth1")))
    return drawings


def dimension(x1, y1, x2, y2, text, vertical):
    """A dimension line with its two ticks and its letter beside it."""
    parts = [f'<line x1="{x1:.1f}" y1="{y1:.1f}" x2="{x2:.1f}" y2="{y2:.1f}"/>']
    if vertical:
        parts += [f'<line x1="{x1 - 5:.1f}" y1="{y:.1f}" x2="{x1 + 5:.1f}" y2="{y:.1f}"/>' for y in (y1, y2)]
        label = f'<text x="{x1 - 9:.1f}" y="{(y1 + y2) / 2 + 5:.1f}" text-anchor="end">{text}</text>'
    else:
        parts += [f'<line x1="{x:.1f}" y1="{y1 - 5:.1f}" x2="{x:.1f}" y2="{y1 + 5:.1f}"/>' for x in (x1, x2)]
        label = f'<text x="{(x1 + x2) / 2:.1f}" y="{y1 + 20:.1f}" text-anchor="middle">{text}</text>'
    return "".join(parts) + label


def drawing(title, height, width, depth):
    scale = (HEIGHT - TOP - BOTTOM) / height
    h, w, d = height * scale, width * scale, depth * scale
    gap = 120
    left = (WIDTH - (w + gap + d)) / 2 + 20
    side = left + w + gap
    top = TOP
    bottom = top + h
    body = [
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{WIDTH}" height="{HEIGHT}" viewBox="0 0 {WIDTH} {HEIGHT}">',
        f'<g font-family="sans-serif" font-size="14" fill="{INK}">',
        f'<text x="{WIDTH / 2}" y="22" text-anchor="middle" font-weight="bold">{title}</text></g>',
        f'<g stroke="{INK}" stroke-width="1.5" fill="{FILL}">',
        f'<rect x="{left:.1f}" y="{top:.1f}" width="{w:.1f}" height="{h:.1f}" rx="3"/>',
        f'<rect x="{side:.1f}" y="{top:.1f}" width="{d:.1f}" height="{h:.1f}" rx="3"/></g>',
        # The keypad and the vents of the front, the heat sink fins of the side.
        f'<g stroke="{INK}" stroke-width="1" fill="#ffffff">',
        f'<rect x="{left + w * 0.3:.1f}" y="{top + h * 0.12:.1f}" width="{w * 0.4:.1f}" height="{h * 0.16:.1f}" rx="2"/></g>',
        f'<g stroke="{INK}" stroke-width="1">',
        *(f'<line x1="{left + w * 0.2:.1f}" y1="{top + h * f:.1f}" x2="{left + w * 0.8:.1f}" y2="{top + h * f:.1f}"/>'
          for f in (0.8, 0.85, 0.9)),
        *(f'<line x1="{side + d * f:.1f}" y1="{top + h * 0.1:.1f}" x2="{side + d * f:.1f}" y2="{top + h * 0.9:.1f}"/>'
          for f in (0.25, 0.5, 0.75)),
        "</g>",
        f'<g stroke="{ACCENT}" stroke-width="1" fill="{ACCENT}" font-family="sans-serif" font-size="14">',
        dimension(left - 16, top, left - 16, bottom, "H", True),
        dimension(left, bottom + 12, left + w, bottom + 12, "W", False),
        dimension(side, bottom + 12, side + d, bottom + 12, "D", False),
        "</g></svg>",
    ]
    return "\n".join(body) + "\n"


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    catalog = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "resources", "Plenmark.PLMKDRV")
    folder = os.path.dirname(os.path.abspath(catalog))
    for name, (frame, height, width, depth) in sorted(catalog_drawings(catalog).items()):
        path = os.path.normpath(os.path.join(folder, name.replace("\\", "/")))
        assert path.startswith(folder + os.sep), name
        os.makedirs(os.path.dirname(path), exist_ok=True)
        series = os.path.basename(name).split("-")[0]
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write(drawing(f"{series} {frame}", height, width, depth))


if __name__ == "__main__":
    main()
