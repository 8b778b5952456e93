#!/usr/bin/env python3
"""mission_view_probe.py SHOT.png CONTENT_DIR: checks what a player sees of a running mission.

- the sky: the top rows (away from the HUD) hold the drone camera's background colour;
- the world: the middle of the lower half is not one flat colour;
- the crosshair: the selected weapon's crosshair at the screen centre (the gun's white arms or the
  missile's orange brackets);
- the hull bar: its green fill at the place the HUD template puts it.
Rects come from content/templates/hud/Hud.template.json (canvas scaled to the screen like the UI does),
the sky from content/templates/mission/DroneCameraRig.template.json. Prints each finding; exit 1 on a
failed check."""
import json
import math
import os
import sys

from png_reader import rows


def load_json(path):
    """Authored JSON allows /* */ and // comments outside strings."""
    text, out, i, in_string = open(path, encoding="utf-8").read(), [], 0, False
    while i < len(text):
        c = text[i]
        if in_string:
            out.append(c)
            if c == "\\":
                out.append(text[i + 1])
                i += 1
            elif c == '"':
                in_string = False
        elif c == '"':
            in_string = True
            out.append(c)
        elif text.startswith("/*", i):
            i = text.index("*/", i) + 1
        elif text.startswith("//", i):
            i = text.find("\n", i) - 1 if "\n" in text[i:] else len(text)
        else:
            out.append(c)
        i += 1
    return json.loads("".join(out))


def component(obj, kind):
    return next((c for c in obj.get("components", []) if c.get("type") == kind), None)


def find_rects(root, canvas_rect):
    """Screen rects (x, y from the top, w, h) of every named object, laid out like RectTransform."""
    found = {}

    def walk(obj, parent):
        rt = component(obj, "RectTransform")
        f = rt.get("fields", {}) if rt else {}
        amin, amax = f.get("anchorMin", [0.5, 0.5]), f.get("anchorMax", [0.5, 0.5])
        pivot, pos = f.get("pivot", [0.5, 0.5]), f.get("anchoredPosition", [0, 0])
        size = f.get("sizeDelta", [100, 100])
        px, py, pw, ph = parent  # y up
        ax0, ay0 = px + pw * amin[0], py + ph * amin[1]
        w = pw * (amax[0] - amin[0]) + size[0]
        h = ph * (amax[1] - amin[1]) + size[1]
        pivot_x = ax0 + pw * (amax[0] - amin[0]) * pivot[0] + pos[0]
        pivot_y = ay0 + ph * (amax[1] - amin[1]) * pivot[1] + pos[1]
        rect = (pivot_x - w * pivot[0], pivot_y - h * pivot[1], w, h)
        found.setdefault(obj.get("name", ""), rect)
        for child in obj.get("children", []):
            walk(child, rect)

    root_rect = canvas_rect
    for child in root.get("children", []):
        walk(child, root_rect)
    return found


def main():
    shot, content = sys.argv[1], sys.argv[2]
    width, height, channels, image = rows(shot)

    def pixel(x, y):  # y from the top
        p = image[int(y)][int(x) * channels:int(x) * channels + 3]
        return tuple(p)

    failures = []

    def check(ok, message):
        print(("ok: " if ok else "FAIL: ") + message)
        if not ok:
            failures.append(message)

    hud = load_json(os.path.join(content, "templates/hud/Hud.template.json"))["root"]
    canvas = component(hud, "Canvas")["fields"]
    ref_w, ref_h = canvas.get("referenceResolution", [width, height])
    match = canvas.get("matchWidthOrHeight", 0)
    scale = math.exp((1 - match) * math.log(width / ref_w) + match * math.log(height / ref_h))
    rects = find_rects(hud, (0, 0, width / scale, height / scale))

    def to_screen(rect):
        x, y, w, h = rect
        return x * scale, height - (y + h) * scale, w * scale, h * scale

    # The sky: the camera's clear colour across the top rows, where no HUD element sits.
    rig = load_json(os.path.join(content, "templates/mission/DroneCameraRig.template.json"))
    sky = None
    stack = [rig["root"]]
    while stack and sky is None:
        obj = stack.pop()
        cam = component(obj, "Camera")
        if cam and "backgroundColor" in cam.get("fields", {}):
            sky = [round(v * 255) for v in cam["fields"]["backgroundColor"][:3]]
        stack.extend(obj.get("children", []))
    if sky is None:
        check(False, "no camera background colour in DroneCameraRig.template.json")
    else:
        samples = [pixel(x, 3) for x in range(width // 2 - 60, width // 2 + 61, 20)]
        close = [p for p in samples if all(abs(a - b) <= 12 for a, b in zip(p, sky))]
        check(len(close) >= len(samples) - 1,
              f"sky {tuple(sky)} at the top centre (found {samples[len(samples) // 2]})")

    # The world: many colours and some contrast in the middle of the lower half.
    colours, lum = set(), []
    for y in range(height // 2 + 20, height - 40, 6):
        for x in range(width // 4, 3 * width // 4, 6):
            p = pixel(x, y)
            colours.add((p[0] // 8, p[1] // 8, p[2] // 8))
            lum.append(0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2])
    mean = sum(lum) / len(lum)
    spread = math.sqrt(sum((v - mean) ** 2 for v in lum) / len(lum))
    check(len(colours) >= 8 and spread >= 4,
          f"a non-uniform world below ({len(colours)} colour bins, luminance spread {spread:.1f})")

    # The crosshair: the pieces of one of the two crosshairs, around the centre of the screen.
    def centre_of(name):
        x, y, w, h = to_screen(rects[name])
        return x + w / 2, y + h / 2

    def pieces(names, accept):
        return sum(1 for n in names if accept(pixel(*centre_of(n))))

    gun = pieces(["Top", "Bottom", "Left", "Right"], lambda p: min(p) >= 200)
    missile = pieces(["Top Left H", "Top Right H", "Bottom Left H", "Bottom Right H"],
                     lambda p: p[0] >= 200 and 110 <= p[1] <= 190 and p[2] <= 90)
    x, y, w, h = to_screen(rects["Gun Crosshair"])
    centred = abs(x + w / 2 - width / 2) <= 2 and abs(y + h / 2 - height / 2) <= 2
    check(centred and (gun >= 3 or missile >= 3),
          f"the crosshair at the centre ({gun} of the gun's 4 white arms, {missile} of the missile's 4 "
          "orange brackets)")

    # The hull bar: green fill from its left end (fill follows the hull, so check the first tenth).
    fx, fy, fw, fh = to_screen(rects["Fill"])
    fill = [pixel(x, fy + fh / 2) for x in range(int(fx) + 2, int(fx + fw * 0.1))]
    green = sum(1 for r, g, b in fill if g >= 150 and g >= r + 60 and g >= b + 50)
    check(fill and green >= len(fill) - 1,
          f"the hull bar's green fill at ({fx:.0f}, {fy:.0f}) {fw:.0f} x {fh:.0f} "
          f"(found {fill[len(fill) // 2] if fill else None})")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
