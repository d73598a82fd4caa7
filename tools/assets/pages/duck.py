# DUCK: a mother duck swimming with two ducklings on a pond, with lily pads,
# a frog, cattails, a dragonfly and a sun with wavy rays.
import math

from pagedraw import Page
from scenery import cloud


def wavy_sun(p, cx, cy, r):
    rays = [(cx + (r + 14 + 7 * math.cos(8 * a)) * math.cos(a),
             cy + (r + 14 + 7 * math.cos(8 * a)) * math.sin(a))
            for a in [2 * math.pi * k / 96 for k in range(96)]]
    p.poly(rays)
    p.ellipse(cx, cy, r)
    p.seed('sun rays', cx, cy - r - 12)
    p.seed('sun', cx, cy)


# The mother duck's outline, facing left: head, neck, back, tail and breast in
# one line, so the neck grows out of the body with no joint.
DUCK = [(-34, -150), (4, -176), (44, -164), (58, -128), (48, -96), (46, -66), (70, -42),
        (140, -46), (196, -70), (214, -56), (204, -10), (176, 30), (100, 52), (10, 50),
        (-50, 26), (-62, -14), (-42, -50), (-34, -80), (-52, -112)]
WING = [(30, -26), (100, -40), (168, -40), (150, -10), (110, 10), (50, 8)]


def duck(p, cx, cy, s, name, wing=True):
    def P(x, y):
        return (cx + x * s, cy + y * s)
    body = p.blob([P(x, y) for x, y in DUCK], tension=0.5)
    p.seed(name + ' body', *P(0, 20))
    if wing:
        with p.inside(body):
            p.curve([P(-70, -74), P(0, -84), P(70, -96)], width=3)
            p.curve([P(-70, -60), P(0, -70), P(70, -82)], width=3)
        p.seed(name + ' neck ring', *P(4, -77))
        p.seed(name + ' head', *P(10, -146))
        w = p.blob([P(x, y) for x, y in WING], tension=0.5)
        with p.inside(w):
            for x in (112, 132, 152):
                p.curve([P(x - 10, -48), P(x + 2, -16), P(x - 14, 16)], width=3)
        p.seed(name + ' wing', *P(60, -10))
        for k, (x, y) in enumerate(((122, -22), (142, -26), (158, -34))):
            p.seed('%s feather %d' % (name, k), *P(x, y))
    else:
        with p.inside(body):
            p.curve([P(40, -20), P(100, -6), P(150, -30)], width=3)
    beak = p.blob([P(-40, -142), P(-74, -144), P(-98, -128), P(-92, -116), P(-64, -112),
                   P(-40, -116)], tension=0.45)
    with p.inside(beak):
        p.curve([P(-104, -128), P(-70, -128), P(-36, -132)], width=3)
    p.seed(name + ' beak top', *P(-60, -136))
    p.seed(name + ' beak bottom', *P(-60, -119))
    if s > 0.6:
        p.ellipse(*P(-8, -144), 11 * s, 12 * s)
        p.dot(*P(-11, -142), 7 * s)
        p.seed(name + ' eye', *P(-2, -152))
    else:
        p.dot(*P(-10, -144), 3.6)


def lily_pad(p, cx, cy, rx, ry, notch, name):
    """A round pad with a notch cut to its middle, and a few veins."""
    pts = [(cx, cy)] + [(cx + rx * math.cos(a), cy + ry * math.sin(a))
                        for a in [notch + 0.3 + (2 * math.pi - 0.6) * k / 40 for k in range(41)]]
    p.poly(pts)
    for a in (notch + 1.5, notch + 3.1, notch + 4.7):
        p.stroke([(cx + rx * 0.25 * math.cos(a), cy + ry * 0.25 * math.sin(a)),
                  (cx + rx * 0.6 * math.cos(a), cy + ry * 0.6 * math.sin(a))], width=3)
    p.seed(name, cx, cy + ry * 0.7)


def water_lily(p, cx, cy, r, name):
    """Pointed petals, the flat outer ones first and the upright middle one
    last, their bases hidden in a cup so that no two petals pinch."""
    for k, (deg, length, width) in enumerate(((-172, 1.0, 0.24), (-8, 1.0, 0.24),
                                              (-138, 1.0, 0.24), (-42, 1.0, 0.24),
                                              (-90, 1.1, 0.2))):
        a = math.radians(deg)
        base = (cx + r * 0.3 * math.cos(a), cy)
        tip = (base[0] + r * length * math.cos(a), base[1] + r * length * 0.9 * math.sin(a))
        nx, ny = -math.sin(a) * r * width, math.cos(a) * r * width
        mid = ((base[0] + tip[0]) / 2, (base[1] + tip[1]) / 2)
        p.blob([base, (mid[0] - nx, mid[1] - ny), tip, (mid[0] + nx, mid[1] + ny)], tension=0.4)
        p.seed('%s petal %d' % (name, k), mid[0] * 0.4 + tip[0] * 0.6, mid[1] * 0.4 + tip[1] * 0.6)
    p.blob([(cx - r * 0.55, cy - 6), (cx, cy - 2), (cx + r * 0.55, cy - 6), (cx + r * 0.4, cy + 6),
            (cx, cy + 9), (cx - r * 0.4, cy + 6)], tension=0.45)
    p.seed(name + ' cup', cx, cy + 3)


def frog(p, cx, cy):
    p.blob([(cx - 34, cy + 10), (cx - 30, cy - 14), (cx - 14, cy - 24), (cx + 14, cy - 24),
            (cx + 30, cy - 14), (cx + 34, cy + 10), (cx + 16, cy + 20), (cx - 16, cy + 20)])
    p.seed('frog', cx, cy + 10)
    for side in (-1, 1):
        p.blob([(cx + side * 40, cy + 22), (cx + side * 30, cy + 4), (cx + side * 16, cy + 18),
                (cx + side * 24, cy + 24)], tension=0.4)
        p.seed('frog foot %d' % side, cx + side * 28, cy + 18)
        p.ellipse(cx + side * 14, cy - 26, 11)
        p.dot(cx + side * 14, cy - 25, 5)
        p.seed('frog eye %d' % side, cx + side * 14 - side * 5, cy - 32)
    p.curve([(cx - 16, cy - 4), (cx, cy + 4), (cx + 16, cy - 4)], width=3)


def cattail(p, x, base, h, lean, name):
    top = (x + lean, base - h)
    p.blob([(x + 2, base), (x - 20, base - h * 0.4), (x - 30, base - h * 0.7),
            (x - 6, base - h * 0.45), (x + 2, base - h * 0.3)], tension=0.5)
    p.seed(name + ' leaf', x - 18, base - h * 0.56)
    p.tube([(x, base), (x + lean * 0.5, base - h * 0.5), top], 7)
    tx, ty = top
    p.stroke([(tx, ty - 60), (tx, ty - 40)], width=4)
    p.blob([(tx - 9, ty - 44), (tx, ty - 48), (tx + 9, ty - 44), (tx + 9, ty - 4), (tx, ty + 2),
            (tx - 9, ty - 4)], tension=0.3)
    p.seed(name + ' head', tx, ty - 22)


def dragonfly(p, cx, cy):
    for side in (-1, 1):
        p.blob([(cx + side * 4, cy - 4), (cx + side * 30, cy - 22), (cx + side * 60, cy - 20),
                (cx + side * 58, cy - 8), (cx + side * 8, cy)], tension=0.5)
        p.blob([(cx + side * 4, cy + 2), (cx + side * 40, cy + 4), (cx + side * 54, cy + 16),
                (cx + side * 40, cy + 22), (cx + side * 8, cy + 8)], tension=0.5)
        p.seed('dragonfly wing %d up' % side, cx + side * 34, cy - 13)
        p.seed('dragonfly wing %d down' % side, cx + side * 34, cy + 10)
    tail = p.blob([(cx - 6, cy), (cx + 6, cy), (cx + 4, cy + 60), (cx, cy + 66), (cx - 4, cy + 60)],
                  tension=0.3)
    with p.inside(tail):
        for y in (cy + 20, cy + 38):
            p.stroke([(cx - 8, y), (cx + 8, y)], width=3)
    for k, y in enumerate((cy + 12, cy + 29, cy + 50)):
        p.seed('dragonfly tail %d' % k, cx, y)
    p.ellipse(cx, cy - 12, 12, 11)
    p.dot(cx - 5, cy - 15, 3)
    p.dot(cx + 5, cy - 15, 3)
    p.seed('dragonfly head', cx, cy - 6)


def tree(p, x, ground):
    """A round leafy tree on the far bank."""
    p.tube([(x, ground + 4), (x - 4, ground - 40), (x + 2, ground - 70)], 18)
    p.seed('tree trunk', x - 2, ground - 20)
    crown = [(x + (56 + 7 * math.cos(7 * a)) * math.cos(a),
              ground - 92 + (46 + 6 * math.cos(7 * a)) * math.sin(a))
             for a in [2 * math.pi * k / 90 for k in range(90)]]
    p.poly(crown)
    p.seed('tree', x - 20, ground - 110)
    for k, (ax, ay) in enumerate(((x - 26, ground - 84), (x + 20, ground - 110),
                                  (x + 30, ground - 72), (x - 10, ground - 124))):
        p.ellipse(ax, ay, 7.5)
        p.seed('apple %d' % k, ax, ay)


def draw():
    p = Page()
    wavy_sun(p, 596, 58, 30)
    cloud(p, [(84, 58, 22), (110, 42, 28), (142, 48, 26), (166, 62, 18), (124, 66, 20)],
                'cloud left')
    cloud(p, [(330, 40, 16), (352, 28, 22), (378, 34, 20), (396, 46, 13), (360, 50, 15)],
                'cloud middle')
    p.seed('sky', 250, 120)
    # the far bank and a row of bushes
    p.blob([(-20, 200), (120, 184), (260, 196), (420, 178), (560, 190), (690, 176), (690, 260),
            (-20, 260)], tension=0.5)
    p.seed('far bank', 300, 214)
    tree(p, 470, 200)
    dragonfly(p, 330, 120)
    # the pond with ripple bands
    pond = p.blob([(-20, 236), (200, 226), (420, 236), (690, 226), (690, 480), (-20, 480)],
                  tension=0.3)
    with p.inside(pond):
        for y, amp in ((300, 5), (394, 6)):
            p.curve([(x, y + amp * math.sin(x / 40)) for x in range(-20, 700, 40)], width=3)
    p.seed('water far', 600, 266)
    p.seed('water middle', 520, 350)
    p.seed('water near', 250, 450)
    for x, base, h, lean in ((24, 300, 120, -6), (56, 310, 100, 8), (628, 298, 110, -10),
                             (640, 316, 84, 4)):
        cattail(p, x, base, h, lean, 'cattail %d' % x)
    p.blob([(-20, 290), (40, 280), (90, 300), (60, 330), (-20, 332)], tension=0.5)
    p.seed('bank left', 20, 314)
    p.blob([(690, 286), (620, 282), (580, 306), (620, 332), (690, 332)], tension=0.5)
    p.seed('bank right', 650, 318)
    lily_pad(p, 100, 426, 64, 22, 5.2, 'big pad')
    frog(p, 100, 400)
    lily_pad(p, 392, 432, 46, 16, 2.6, 'small pad')
    water_lily(p, 386, 424, 32, 'water lily')
    lily_pad(p, 520, 430, 42, 15, 4.0, 'tiny pad')
    duck(p, 230, 336, 1.0, 'duck')
    duck(p, 500, 322, 0.42, 'duckling', wing=False)
    duck(p, 586, 392, 0.36, 'little duckling', wing=False)
    return p
