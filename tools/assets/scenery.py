# Scenery that two pages share, drawn on a pagedraw.Page: clouds made of
# circles and five-pointed stars. Each page draws them at its own sizes, so no
# two pages carry the same picture. Each helper names its region's seed point.
import math


def cloud(p, circles, name):
    """A cloud from overlapping circles (x, y, r)."""
    p.union(circles)
    x = sum(c[0] for c in circles) / len(circles)
    y = sum(c[1] for c in circles) / len(circles)
    p.seed(name, x, y)


def star(p, cx, cy, r, name):
    """A five-pointed star with rounded joins."""
    pts = []
    for k in range(10):
        a = math.pi / 5 * k - math.pi / 2
        rr = r if k % 2 == 0 else r * 0.48
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    p.poly(pts, width=3)
    p.seed(name, cx, cy + 1)
