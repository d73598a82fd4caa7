# Scenery for the colouring pages, drawn on a pagedraw.Page: a smiling sun,
# clouds, flowers, grass, hills and small creatures. Each helper that makes a
# region to colour also names its seed point.
import math

import numpy as np


def sun(p, cx, cy, r, name='sun'):
    for k in range(10):
        a = 2 * math.pi * k / 10 + 0.2
        p.stroke([(cx + (r + 9) * math.cos(a), cy + (r + 9) * math.sin(a)),
                  (cx + (r + 22) * math.cos(a), cy + (r + 22) * math.sin(a))])
    p.ellipse(cx, cy, r)
    p.seed(name, cx, cy + r * 0.6)
    face(p, cx, cy, r)


def sky(p, sun_at, clouds, sky_at):
    """A smiling sun, a few clouds (x, y, size, name) and the sky around them."""
    sun(p, *sun_at)
    for x, y, size, name in clouds:
        cloud(p, x, y, size, name)
    p.seed('sky', *sky_at)


def face(p, cx, cy, r, smile=True):
    p.dot(cx - r * 0.33, cy - r * 0.2, max(2.5, r * 0.09))
    p.dot(cx + r * 0.33, cy - r * 0.2, max(2.5, r * 0.09))
    if smile:
        p.arc(cx, cy + r * 0.02, r * 0.45, 30, 150, width=3)


def cloud(p, cx, cy, s=1.0, name=None):
    p.union([(cx - 34 * s, cy + 6 * s, 20 * s), (cx - 10 * s, cy - 8 * s, 25 * s),
             (cx + 18 * s, cy - 2 * s, 22 * s), (cx + 38 * s, cy + 9 * s, 16 * s),
             (cx, cy + 12 * s, 20 * s)])
    if name:
        p.seed(name, cx, cy)


def flower(p, cx, cy, r, petals=5, name=None, stem=40):
    if stem:
        p.stroke([(cx, cy + r), (cx + 2, cy + r + stem)])
        y = cy + r + stem * 0.55
        p.blob([(cx + 2, y), (cx + 14, y - 10), (cx + 30, y - 8), (cx + 16, y + 5)], tension=0.5)
    for k in range(petals):
        a = 2 * math.pi * k / petals - math.pi / 2
        p.ellipse(cx + r * 0.75 * math.cos(a), cy + r * 0.75 * math.sin(a), r * 0.55)
    p.ellipse(cx, cy, r * 0.45)
    if name:
        p.seed(name + ' middle', cx, cy)
        p.seed(name + ' petal', cx, cy - r * 0.9)


def butterfly(p, cx, cy):
    for side in (-1, 1):
        p.blob([(cx, cy - 4), (cx + side * 30, cy - 40), (cx + side * 56, cy - 30),
                (cx + side * 48, cy - 2), (cx + side * 6, cy + 2)], tension=0.5)
        p.blob([(cx, cy + 2), (cx + side * 40, cy + 6), (cx + side * 44, cy + 32),
                (cx + side * 20, cy + 40), (cx + side * 4, cy + 16)], tension=0.5)
        p.ellipse(cx + side * 34, cy - 22, 8)
        p.seed('butterfly spot %d' % side, cx + side * 34, cy - 22)
        p.seed('butterfly upper wing %d' % side, cx + side * 24, cy - 8)
        p.seed('butterfly lower wing %d' % side, cx + side * 26, cy + 22)
        p.curve([(cx + side * 2, cy - 30), (cx + side * 10, cy - 48), (cx + side * 18, cy - 54)],
                width=3)
    p.ellipse(cx, cy + 4, 7, 26)
    p.seed('butterfly body', cx, cy + 10)


def dragonfly(p, cx, cy):
    for side in (-1, 1):
        p.ellipse(cx + side * 30, cy - 12, 30, 10)
        p.ellipse(cx + side * 26, cy + 10, 25, 9)
        p.seed('dragonfly wing %d up' % side, cx + side * 34, cy - 12)
        p.seed('dragonfly wing %d down' % side, cx + side * 30, cy + 10)
    p.ellipse(cx, cy + 26, 6, 34)
    p.seed('dragonfly tail', cx, cy + 36)
    p.ellipse(cx, cy - 14, 11)
    p.seed('dragonfly head', cx, cy - 14)
    p.dot(cx - 4, cy - 17, 2.6)
    p.dot(cx + 4, cy - 17, 2.6)


def grass(p, x, y, s=1.0):
    p.stroke([(x - 8 * s, y), (x - 12 * s, y - 14 * s)], width=3)
    p.stroke([(x, y), (x, y - 18 * s)], width=3)
    p.stroke([(x + 8 * s, y), (x + 13 * s, y - 13 * s)], width=3)


def hills(p, y, amp, waves=2, phase=0.0):
    pts = [(x, y + amp * math.sin(phase + x / 660 * waves * math.pi))
           for x in np.linspace(-10, 670, 60)]
    p.stroke(pts)
    return pts
