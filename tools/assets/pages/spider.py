# SPIDER: a friendly spider hanging from its web in a garden at night, with
# the moon and stars, mushrooms, a snail and fireflies.
import math

from pagedraw import Page
from scenery import star


def web(p, spokes, rings):
    """A web in the top left corner: straight spokes and sagging rings."""
    angles = [math.radians(90 * k / (spokes - 1)) for k in range(spokes)]
    outer = rings[-1] + 14
    for a in angles:
        p.stroke([(0, 0), (outer * math.cos(a), outer * math.sin(a))], width=3)
    for r in rings:
        pts = [(r * math.cos(a), r * math.sin(a)) for a in angles]
        for a0, a1 in zip(pts, pts[1:]):
            mid = ((a0[0] + a1[0]) / 2 * 0.95, (a0[1] + a1[1]) / 2 * 0.95)
            p.curve([a0, mid, a1], width=3)
    for i in range(spokes - 1):
        am = (angles[i] + angles[i + 1]) / 2
        for j in range(len(rings) - 1):
            r = (rings[j] + rings[j + 1]) / 2
            p.seed('web %d %d' % (i, j), r * math.cos(am), r * math.sin(am))


def moon(p, cx, cy, r):
    outer = [(cx + r * math.cos(a), cy + r * math.sin(a))
             for a in [math.radians(d) for d in range(60, 301, 6)]]
    inner = [(cx + r * 0.4 + r * 0.8 * math.cos(a), cy + r * 0.86 * math.sin(a))
             for a in [math.radians(d) for d in range(296, 63, -6)]]
    p.poly(outer + inner)
    p.seed('moon', cx - r * 0.75, cy)


def mushroom(p, cx, base, w, h, name, spots):
    p.blob([(cx - w * 0.22, base), (cx - w * 0.18, base - h * 0.6), (cx + w * 0.18, base - h * 0.6),
            (cx + w * 0.22, base)], tension=0.3)
    p.seed(name + ' stalk', cx, base - h * 0.25)
    cap = p.blob([(cx - w * 0.5, base - h * 0.5), (cx - w * 0.3, base - h * 0.92),
                  (cx, base - h), (cx + w * 0.3, base - h * 0.92), (cx + w * 0.5, base - h * 0.5),
                  (cx, base - h * 0.42)], tension=0.5)
    with p.inside(cap):
        for dx, dy, r in spots:
            p.ellipse(cx + dx * w, base - dy * h, r)
    p.seed(name + ' cap', cx - w * 0.05, base - h * 0.5)
    for k, (dx, dy, r) in enumerate(spots):
        p.seed('%s spot %d' % (name, k), cx + dx * w, base - dy * h)


def snail(p, cx, cy):
    p.blob([(cx - 60, cy + 20), (cx - 64, cy - 2), (cx - 50, cy - 8), (cx - 30, cy + 4),
            (cx + 40, cy + 6), (cx + 56, cy + 20)], tension=0.4)
    p.seed('snail', cx - 40, cy + 14)
    for dx in (-58, -46):
        p.stroke([(cx + dx + 4, cy - 4), (cx + dx - 2, cy - 28)], width=3)
        p.dot(cx + dx - 2, cy - 30, 5)
    p.dot(cx - 52, cy + 4, 3)
    shell = p.ellipse(cx + 8, cy - 22, 36, 32)
    spiral = [(cx + 8 + (4 + 26 * t) * math.cos(t * 13 + 1.2),
               cy - 22 + (4 + 24 * t) * math.sin(t * 13 + 1.2)) for t in
              [k / 60 for k in range(61)]]
    with p.inside(shell):
        p.stroke(spiral + [(cx + 60, cy - 22)], width=3)
    p.seed('shell', cx + 8, cy - 50)


def firefly(p, cx, cy, k):
    for side in (-1, 1):
        p.blob([(cx, cy - 4), (cx + side * 14, cy - 28), (cx + side * 30, cy - 20),
                (cx + side * 8, cy)], tension=0.5)
        p.seed('firefly %d wing %d' % (k, side), cx + side * 17, cy - 16)
    p.ellipse(cx, cy + 10, 11, 15)
    p.seed('firefly %d glow' % k, cx, cy + 12)
    p.ellipse(cx, cy - 10, 6.2)
    p.seed('firefly %d head' % k, cx, cy - 10)
    for side in (-1, 1):
        p.curve([(cx + side * 4, cy - 17), (cx + side * 8, cy - 26), (cx + side * 14, cy - 30)],
                width=3)


def spider(p, bx, by):
    p.stroke([(bx, 0), (bx, by - 70)], width=3)
    # eight bent legs, drawn before the body hides their roots
    for side in (-1, 1):
        for k, (y0, knee_y, foot_y) in enumerate(((-34, -90, -44), (-14, -46, 6), (10, -2, 56),
                                                   (30, 44, 96))):
            hip = (bx + side * 30, by + y0)
            knee = (bx + side * (88 + 6 * k), by + knee_y)
            foot = (bx + side * (118 - 4 * k), by + foot_y)
            p.tube([hip, knee, foot], 14)
            p.seed('leg %d %d' % (side, k), (knee[0] * 2 + foot[0]) / 3,
                   (knee[1] * 2 + foot[1]) / 3)
    body = p.blob([(bx - 50, by + 20), (bx - 40, by - 20), (bx, by - 30), (bx + 40, by - 20),
                   (bx + 50, by + 20), (bx + 30, by + 62), (bx, by + 72), (bx - 30, by + 62)],
                  tension=0.5)
    with p.inside(body):
        for y in (by + 24, by + 48):
            p.curve([(bx - 60, y - 6), (bx, y + 6), (bx + 60, y - 6)], width=3)
    p.seed('spider body', bx, by + 8)
    p.seed('spider stripe', bx - 20, by + 36)
    p.seed('spider tail', bx, by + 62)
    p.blob([(bx - 44, by - 50), (bx - 30, by - 84), (bx, by - 92), (bx + 30, by - 84),
            (bx + 44, by - 50), (bx + 24, by - 22), (bx - 24, by - 22)], tension=0.5)
    p.seed('spider head', bx, by - 84)
    for ex in (-16, 16):
        p.ellipse(bx + ex, by - 60, 12, 14)
        p.dot(bx + ex + 2, by - 56, 6)
        p.seed('eye %d' % ex, bx + ex - 4, by - 68)
    p.curve([(bx - 14, by - 38), (bx, by - 32), (bx + 14, by - 38)], width=3)
    for ex in (-30, 30):
        p.ellipse(bx + ex, by - 42, 7, 5)
        p.seed('cheek %d' % ex, bx + ex, by - 42)


def draw():
    p = Page()
    web(p, 7, [56, 104, 152, 200])
    moon(p, 560, 70, 44)
    for k, (x, y, r) in enumerate(((430, 40, 14), (640, 160, 11), (330, 90, 10), (480, 150, 12),
                                   (270, 30, 9))):
        star(p, x, y, r, 'star %d' % k)
    p.seed('night sky', 400, 220)
    p.curve([(-10, 372), (160, 360), (330, 380), (500, 362), (670, 376)])
    p.seed('ground', 420, 440)
    for x, h, lean in ((18, 96, 16), (58, 66, 30), (606, 84, -30), (640, 100, 10)):
        leaf = p.blob([(x - 14, 384), (x - 12 + lean * 0.3, 384 - h * 0.55), (x + lean, 384 - h),
                       (x + 8 + lean * 0.4, 384 - h * 0.55), (x + 14, 384)], tension=0.5)
        with p.inside(leaf):
            p.curve([(x, 392), (x + lean * 0.25, 384 - h * 0.5), (x + lean * 1.1, 380 - h * 1.05)],
                    width=3)
        p.seed('leaf %d left' % x, x - 6 + lean * 0.3, 384 - h * 0.4)
        p.seed('leaf %d right' % x, x + 6 + lean * 0.3, 384 - h * 0.4)
    mushroom(p, 500, 400, 100, 80, 'big mushroom', [(-0.22, 0.76, 8), (0.1, 0.86, 7),
                                                    (0.3, 0.64, 6)])
    mushroom(p, 584, 424, 64, 56, 'small mushroom', [(-0.1, 0.78, 7)])
    for k, (x, y, rx) in enumerate(((300, 420, 22), (336, 436, 14), (250, 446, 16))):
        p.blob([(x - rx, y + 4), (x - rx * 0.6, y - 9), (x + rx * 0.4, y - 10), (x + rx, y),
                (x + rx * 0.6, y + 9), (x - rx * 0.5, y + 10)], tension=0.5)
        p.seed('pebble %d' % k, x, y)
    snail(p, 120, 420)
    firefly(p, 436, 250, 0)
    firefly(p, 620, 260, 1)
    spider(p, 250, 230)
    return p
