#!/usr/bin/python3
"""Draws the game's UI images as PNG files, with their nine-slice borders.

content/media/ui/: white shapes (tinted by each image's colour in the game), drawn at four times
their size and scaled down for smooth edges; transparent pixels are white too, so filtering never
darkens an edge.  content/media/sprites.json: the nine-slice borders (left, bottom, right, top).
tests/fixtures/render/media/: a 16 x 16 frame (4-pixel grey border, white middle) for pixel tests.

Needs Pillow (Debian: python3-pil); the output is the same on every run.  Usage: scripts/make-images.py
"""
import json
import math
import os

from PIL import Image, ImageDraw

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SS = 4  # supersampling factor


def canvas(w, h):
    return Image.new("RGBA", (w * SS, h * SS), (255, 255, 255, 0))


def finish(img, w, h):
    small = img.resize((w, h), Image.LANCZOS)
    # Pillow leaves the colour of fully transparent pixels undefined after resampling: make them white.
    px = small.load()
    for y in range(h):
        for x in range(w):
            r, g, b, a = px[x, y]
            if a == 0:
                px[x, y] = (255, 255, 255, 0)
    return small


def grey(v, a=255):
    return (v, v, v, a)


def rounded(d, box, radius, fill):
    d.rounded_rectangle([c * SS for c in box], radius=radius * SS, fill=fill)


def star_points(cx, cy, outer, inner, n=5, turn=-90):
    pts = []
    for k in range(2 * n):
        r = outer if k % 2 == 0 else inner
        a = math.radians(turn + k * 180 / n)
        pts.append(((cx + r * math.cos(a)) * SS, (cy + r * math.sin(a)) * SS))
    return pts


def button():
    w = h = 128
    img = canvas(w, h)
    d = ImageDraw.Draw(img)
    rounded(d, (0, 0, w - 1, h - 1), 40, grey(178))        # the lip below the face
    rounded(d, (0, 0, w - 1, h - 13), 40, grey(255))       # the face
    rounded(d, (10, 8, w - 11, 40), 24, grey(255))         # keeps the top bright
    return finish(img, w, h), [44, 56, 44, 44]


def panel():
    w = h = 128
    img = canvas(w, h)
    d = ImageDraw.Draw(img)
    rounded(d, (0, 0, w - 1, h - 1), 46, grey(214))        # a rim a little darker than the face
    rounded(d, (7, 7, w - 8, h - 8), 40, grey(255))
    return finish(img, w, h), [50, 50, 50, 50]


def round_button():
    w = h = 160
    img = canvas(w, h)
    d = ImageDraw.Draw(img)
    d.ellipse([2 * SS, 10 * SS, (w - 3) * SS, (h - 3) * SS], fill=grey(178))
    d.ellipse([2 * SS, 2 * SS, (w - 3) * SS, (h - 13) * SS], fill=grey(255))
    return finish(img, w, h), None


def pill(w, h):
    img = canvas(w, h)
    d = ImageDraw.Draw(img)
    rounded(d, (0, 0, w - 1, h - 1), h // 2, grey(255))
    return finish(img, w, h)


def gear():
    w = h = 128
    img = canvas(w, h)
    d = ImageDraw.Draw(img)
    cx = cy = 64
    teeth = 8
    pts = []
    for t in range(teeth):  # a trapezoid tooth every 45 degrees
        base = t * 360 / teeth
        for r, da in ((44, -15), (60, -9), (60, 9), (44, 15)):
            a = math.radians(base + da)
            pts.append(((cx + r * math.cos(a)) * SS, (cy + r * math.sin(a)) * SS))
    d.polygon(pts, fill=grey(255))
    d.ellipse([(cx - 46) * SS, (cy - 46) * SS, (cx + 46) * SS, (cy + 46) * SS], fill=grey(255))
    d.ellipse([(cx - 19) * SS, (cy - 19) * SS, (cx + 19) * SS, (cy + 19) * SS], fill=(255, 255, 255, 0))
    return finish(img, w, h), None


def note(slashed=False):
    w = h = 128
    img = canvas(w, h)
    d = ImageDraw.Draw(img)
    white = grey(255)
    for x in (30, 84):  # two heads
        d.ellipse([(x - 20) * SS, 84 * SS, (x + 14) * SS, 110 * SS], fill=white)
    d.rectangle([40 * SS, 24 * SS, 48 * SS, 96 * SS], fill=white)   # stems
    d.rectangle([94 * SS, 14 * SS, 102 * SS, 96 * SS], fill=white)
    d.polygon([(40 * SS, 24 * SS), (102 * SS, 10 * SS), (102 * SS, 30 * SS), (40 * SS, 44 * SS)], fill=white)  # beam
    if slashed:
        d.line([(14 * SS, 18 * SS), (114 * SS, 114 * SS)], fill=(255, 255, 255, 0), width=22 * SS)
        d.line([(14 * SS, 18 * SS), (114 * SS, 114 * SS)], fill=white, width=10 * SS)
    return finish(img, w, h), None


def star(empty=False):
    w = h = 128
    img = canvas(w, h)
    d = ImageDraw.Draw(img)
    if empty:
        d.polygon(star_points(64, 68, 62, 27), fill=grey(255, 235))
        d.polygon(star_points(64, 68, 46, 20), fill=grey(255, 90))
    else:
        d.polygon(star_points(64, 68, 62, 27), fill=grey(170))     # rim
        d.polygon(star_points(64, 68, 52, 22.5), fill=grey(255))   # face
        d.polygon(star_points(58, 56, 16, 7), fill=grey(255))      # sheen
    return finish(img, w, h), None


def hand():
    """A pointing hand, finger up, with an outline so it reads on any background."""
    w, h = 128, 160
    img = canvas(w, h)
    d = ImageDraw.Draw(img)

    def shape(grow, fill):
        rounded(d, (42 - grow, 4 - grow, 70 + grow, 100), 14 + grow, fill)            # index finger
        for x0, top in ((66, 50), (86, 56), (104, 66)):                              # folded fingers
            rounded(d, (x0 - grow, top - grow, x0 + 22 + grow, top + 50 + grow), 11 + grow, fill)
        rounded(d, (26 - grow, 68 - grow, 126 + grow, 154 + grow), 30 + grow, fill)  # palm
        d.polygon([((8 - grow) * SS, (88 - grow) * SS), ((26 + grow) * SS, (76 - grow) * SS),
                   ((52 + grow) * SS, (112 + grow) * SS), ((34 - grow) * SS, (128 + grow) * SS)], fill=fill)  # thumb
        d.ellipse([(2 - grow) * SS, (78 - grow) * SS, (30 + grow) * SS, (104 + grow) * SS], fill=fill)

    shape(5, grey(60))
    shape(0, grey(255))
    return finish(img, w, h), None


def frame_fixture(path):
    img = Image.new("RGBA", (16, 16), grey(128))
    px = img.load()
    for y in range(4, 12):
        for x in range(4, 12):
            px[x, y] = grey(255)
    img.save(path, optimize=True)


def main():
    ui = os.path.join(ROOT, "content", "media", "ui")
    os.makedirs(ui, exist_ok=True)
    images = {
        "button": button(),
        "panel": panel(),
        "round_button": round_button(),
        "pill": (pill(96, 48), [24, 24, 24, 24]),
        "bar_fill": (pill(512, 32), None),
        "gear": gear(),
        "note": note(),
        "note_off": note(slashed=True),
        "star": star(),
        "star_empty": star(empty=True),
        "hand": hand(),
    }
    borders = {}
    for name, (img, border) in images.items():
        img.save(os.path.join(ui, name + ".png"), optimize=True)
        if border:
            borders["ui/" + name] = {"border": border}
    with open(os.path.join(ROOT, "content", "media", "sprites.json"), "w") as f:
        json.dump(borders, f, indent=2, sort_keys=True)
        f.write("\n")

    fixture = os.path.join(ROOT, "tests", "fixtures", "render", "media")
    os.makedirs(os.path.join(fixture, "ui"), exist_ok=True)
    frame_fixture(os.path.join(fixture, "ui", "frame.png"))
    with open(os.path.join(fixture, "sprites.json"), "w") as f:
        json.dump({"ui/frame": {"border": [4, 4, 4, 4]}}, f, indent=2)
        f.write("\n")


if __name__ == "__main__":
    main()
