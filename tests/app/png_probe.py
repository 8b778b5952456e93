#!/usr/bin/env python3
"""png_probe.py FILE: prints what the CLI tests check of a screenshot, decoded with the standard library
only: "<width> <height> <r,g,b at the top centre> <distinct colours in the lower half>"."""
import sys

from png_reader import rows

width, height, channels, image = rows(sys.argv[1])
top = image[2][(width // 2) * channels:(width // 2) * channels + 3]
colours = set()
for line in image[height // 2::4]:
    for x in range(0, width, 4):
        colours.add(bytes(line[x * channels:x * channels + 3]))
print(width, height, ",".join(str(v) for v in top), len(colours))
