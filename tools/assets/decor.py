# Decorations shared by the intro, the dialogs and the ending screen: rainbows,
# crayons, paint splats and bubbly lettering.
import math

import numpy as np

import draw
import icons
from draw import shade

INK = icons.INK

LETTER_COLOURS = [0xF03E3E, 0xFF922B, 0xFCC419, 0x51CF66, 0x22B8CF, 0x4C6EF5, 0xCC5DE8,
                  0xF06595, 0xFF922B, 0x51CF66]


def rainbow(c, cx, cy, r, width, colours, alpha=255):
    for k, col in enumerate(colours):
        c.arc(cx, cy, r - k * width, 180, 360, draw.rgb(col, alpha), width + 0.6)


def crayon(c, x, y, length, angle, colour):
    ca, sa = math.cos(angle), math.sin(angle)

    def p(u, v):
        return (x + u * ca - v * sa, y + u * sa + v * ca)
    body = draw.rgb(colour)
    c.polygon([p(0, -5), p(length, -5), p(length, 5), p(0, 5)], fill=body, outline=INK, width=1.2)
    c.polygon([p(length, -5), p(length + 12, -1.5), p(length + 12, 1.5), p(length, 5)],
              fill=shade(body, 1.15), outline=INK, width=1.2)
    for u in (length * 0.18, length * 0.8):
        c.line([p(u, -5), p(u, 5)], shade(body, 0.6), 1.6, round_caps=False)
    c.polygon([p(length * 0.3, -5), p(length * 0.7, -5), p(length * 0.7, 5), p(length * 0.3, 5)],
              fill=(255, 255, 255, 90))


def splat(c, cx, cy, r, colour, seed):
    rng = np.random.default_rng(seed)
    pts = []
    n = 18
    for k in range(n):
        a = 2 * math.pi * k / n
        rr = r * (0.75 + 0.35 * rng.random()) if k % 2 else r * (0.9 + 0.1 * rng.random())
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    c.polygon(pts, fill=colour)
    for k in range(4):
        a = rng.random() * 2 * math.pi
        d = r * (1.25 + 0.3 * rng.random())
        c.ellipse(cx + d * math.cos(a), cy + d * math.sin(a), r * 0.12 + 1, fill=colour)


def title_word(c, x, y, word, size, colours):
    """Bubbly lettering, each letter its own colour, with outline and shine."""
    total = sum(c.text_width(ch, 'round', size) for ch in word) - (len(word) - 1) * size * 0.02
    cursor = x - total / 2
    for k, ch in enumerate(word):
        wch = c.text_width(ch, 'round', size)
        col = draw.rgb(colours[k % len(colours)])
        bob = math.sin(k * 1.3) * size * 0.05
        cx = cursor + wch / 2
        c.text(cx + 1.5, y + bob + 2.5, ch, 'round', size, (90, 50, 20, 160), stroke=size * 0.09,
               stroke_fill=(90, 50, 20, 160))
        c.text(cx, y + bob, ch, 'round', size, col, stroke=size * 0.09, stroke_fill=INK)
        c.text(cx - size * 0.02, y + bob - size * 0.03, ch, 'round', size * 0.96,
               shade(col, 1.12))
        cursor += wch - size * 0.02
