# PARROTS: a red and a blue parrot on a jungle branch, among veined leaves,
# a hanging vine, hibiscus flowers and a butterfly.
import math

from pagedraw import Page


def parrot_tail(p, cx, cy, s, flip, name):
    f = -1 if flip else 1

    def P(x, y):
        x += max(0, y - 70) * 0.22        # the tail sweeps down and back
        return (cx + f * x * s, cy + y * s)
    for k, dx in enumerate((-12, 6, 24)):
        p.blob([P(dx - 11, 70), P(dx - 13, 190), P(dx + 2 + k * 4, 252 - k * 10), P(dx + 11, 190),
                P(dx + 11, 70)], tension=0.45)
        p.seed('%s tail %d' % (name, k), *P(dx, 200))


def parrot(p, cx, cy, s, flip, name):
    """A parrot facing left (or right when flipped), feet at about cy + 104."""
    f = -1 if flip else 1

    def P(x, y):
        return (cx + f * x * s, cy + y * s)
    # feet gripping the branch, tucked under the body
    for dx in (-2, 16):
        p.ellipse(*P(dx, 106), 9 * s, 7 * s)
    # crest feathers behind the head
    for k, (x, y) in enumerate(((-10, -118), (8, -124), (26, -112))):
        p.blob([P(x - 10, y + 30), P(x - 6, y), P(x + 5, y - 6), P(x + 11, y + 30)], tension=0.5)
        p.seed('%s crest %d' % (name, k), *P(x + 1, y + 8))
    p.blob([P(-26, -52), P(-38, 0), P(-30, 60), P(-6, 102), P(20, 98), P(40, 40), P(38, -22),
            P(24, -56)])
    p.seed(name + ' body', *P(-18, 40))
    p.ellipse(*P(0, -72), 36 * s)
    p.seed(name + ' head', *P(12, -90))
    # wing with two rows of feathers
    p.blob([P(10, -26), P(32, -34), P(46, 12), P(38, 72), P(18, 92), P(12, 48)])
    p.curve([P(10, 12), P(28, 20), P(46, 10)], width=3)
    p.curve([P(12, 58), P(28, 62), P(42, 56)], width=3)
    p.seed(name + ' wing top', *P(30, -10))
    p.seed(name + ' wing middle', *P(30, 38))
    p.seed(name + ' wing bottom', *P(28, 80))
    # white face patch with the eye
    p.ellipse(*P(-12, -74), 17 * s, 14 * s)
    p.dot(*P(-14, -74), 6)
    p.seed(name + ' face', *P(-4, -66))
    # hooked beak
    # the lower half first, tucked under the hook so the two meet with no gap
    p.blob([P(-28, -68), P(-58, -64), P(-62, -50), P(-50, -40), P(-28, -42)], tension=0.4)
    p.blob([P(-28, -88), P(-56, -90), P(-72, -70), P(-68, -44), P(-60, -52), P(-52, -64),
            P(-30, -62)], tension=0.45)
    p.seed(name + ' beak', *P(-46, -76))
    p.seed(name + ' chin', *P(-40, -51))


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


def jungle_leaf(p, x, y, ang, ln, name):
    """A long leaf from (x, y) at angle ang, with a midrib and side veins."""
    ca, sa = math.cos(ang), math.sin(ang)

    def L(u, v):
        return (x + u * ca - v * sa, y + u * sa + v * ca)
    leaf = p.blob([L(0, 0), L(ln * 0.35, -ln * 0.22), L(ln, 0), L(ln * 0.35, ln * 0.22)],
                  tension=0.55)
    with p.inside(leaf):
        p.stroke([L(-6, 0), L(ln + 6, 0)], width=3)
        for u in (0.3, 0.55):
            for side in (-1, 1):
                p.stroke([L(ln * u, 0), L(ln * (u + 0.22), side * ln * 0.3)], width=3)
    for side, half in ((-1, 'up'), (1, 'down')):
        for k, u in enumerate((0.2, 0.5, 0.8)):
            p.seed('%s %s %d' % (name, half, k), *L(ln * u, side * ln * 0.06))


def hibiscus(p, cx, cy, r, name):
    for k in range(5):
        a = 2 * math.pi * k / 5 - math.pi / 2 + 0.3
        pts = [(cx + 6 * math.cos(a), cy + 6 * math.sin(a))]
        for t in (-0.62, -0.4, -0.2, 0.0, 0.2, 0.4, 0.62):
            rr = r * (0.82 if abs(t) > 0.6 else 0.94 + 0.06 * math.cos(15 * t))
            pts.append((cx + rr * math.cos(a + t), cy + rr * math.sin(a + t)))
        p.blob(pts, tension=0.5)
        p.seed('%s petal %d' % (name, k), cx + r * 0.62 * math.cos(a + 0.3),
               cy + r * 0.62 * math.sin(a + 0.3))
    tip = (cx - r * 1.1, cy - r * 0.22)
    p.tube([(cx - 4, cy), (cx - r * 0.6, cy - r * 0.04), tip], 11)
    p.seed(name + ' stamen', cx - r * 0.6, cy - r * 0.04)
    p.ellipse(cx, cy, r * 0.28)
    p.seed(name + ' middle', cx + 3, cy + 3)
    p.ellipse(tip[0], tip[1], 7)
    p.seed(name + ' pollen', *tip)


def draw():
    p = Page()
    p.seed('sky', 330, 40)
    for k, (x, y, ang, ln) in enumerate(((0, 110, 0.35, 150), (0, 272, -0.4, 160),
                                         (660, 420, math.pi - 0.3, 150), (0, 470, -0.55, 140),
                                         (120, -10, 1.15, 120), (660, 30, math.pi - 0.45, 124))):
        jungle_leaf(p, x, y, ang, ln, 'leaf %d' % k)
    # a vine hanging from the top with little leaves
    with p.moved(12, 0):
        vine = [(520, -10), (510, 60), (528, 130), (512, 196)]
        p.tube(vine, 7)
        for k, (vx, vy) in enumerate(((514, 40), (522, 100), (516, 160))):
            side = 1 if k % 2 else -1
            p.blob([(vx, vy), (vx + side * 20, vy - 14), (vx + side * 38, vy - 4),
                    (vx + side * 20, vy + 8)], tension=0.5)
            p.seed('vine leaf %d' % k, vx + side * 20, vy - 3)
        p.seed('vine', 511, 66)
    parrot_tail(p, 220, 196, 1.0, False, 'red parrot')
    parrot_tail(p, 440, 192, 0.95, True, 'blue parrot')
    # the branch, over the tails
    p.blob([(-10, 314), (200, 292), (420, 298), (670, 266), (670, 298), (420, 330), (200, 324),
            (-10, 344)], tension=0.4)
    p.seed('branch', 120, 318)
    p.curve([(60, 326), (100, 322)], width=3)
    p.curve([(560, 292), (600, 286)], width=3)
    parrot(p, 220, 196, 1.0, False, 'red parrot')
    parrot(p, 440, 192, 0.95, True, 'blue parrot')
    hibiscus(p, 570, 384, 48, 'hibiscus')
    hibiscus(p, 330, 410, 30, 'little hibiscus')
    butterfly(p, 610, 150)
    p.seed('air', 200, 420)
    return p
