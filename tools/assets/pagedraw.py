# Line-art drawing for the colouring pages: shapes are painted white with a bold
# black outline in painter's order on a supersampled canvas, then thresholded to
# pure black and white (no grey left), so every outline is 3 to 4 pixels wide.
# Also finds the 4-connected blank regions, as the program's fill sees them.
import contextlib
import math
from collections import deque

import numpy as np
from PIL import Image, ImageChops, ImageDraw, ImageFont

S = 4                  # supersampling factor
W = 3.6                # outline width in page pixels
WIDTH, HEIGHT = 660, 460


class Page:
    def __init__(self):
        self.img = Image.new('L', (WIDTH * S, HEIGHT * S), 255)
        self.d = ImageDraw.Draw(self.img)
        self.seeds = []
        self.dx = self.dy = 0

    def seed(self, name, x, y):
        """A point that must lie in a region of its own."""
        self.seeds.append((name, int(x + self.dx), int(y + self.dy)))

    @contextlib.contextmanager
    def moved(self, dx, dy):
        """Everything drawn in the block lands dx, dy further on."""
        self.dx, self.dy = self.dx + dx, self.dy + dy
        try:
            yield
        finally:
            self.dx, self.dy = self.dx - dx, self.dy - dy

    # shapes ------------------------------------------------------------
    def _pts(self, pts):
        return [((x + self.dx) * S, (y + self.dy) * S) for x, y in pts]

    def poly(self, pts, width=W, fill=255):
        p = self._pts(pts)
        self.d.polygon(p, fill=fill)
        self.stroke(list(pts) + [pts[0]], width)
        return pts

    def stroke(self, pts, width=W, colour=0):
        p = self._pts(pts)
        w = int(round(width * S))
        self.d.line(p, fill=colour, width=w, joint='curve')
        for x, y in (p[0], p[-1]):
            self.d.ellipse((x - w / 2, y - w / 2, x + w / 2, y + w / 2), fill=colour)

    def tube(self, pts, thickness, width=W):
        """An outlined band along a smooth path: tails, legs, stems."""
        path = smooth(pts, closed=False)
        self.stroke(path, thickness + width)
        self.stroke(path, thickness - width, colour=255)

    def ellipse(self, cx, cy, rx, ry=None, width=W, fill=255):
        ry = rx if ry is None else ry
        h = width / 2
        self.d.ellipse(self._box(cx - rx - h, cy - ry - h, cx + rx + h, cy + ry + h), fill=0)
        if rx > h and ry > h and fill is not None:
            self.d.ellipse(self._box(cx - rx + h, cy - ry + h, cx + rx - h, cy + ry - h), fill=fill)
        return ellipse_outline(cx, cy, rx, ry)

    def dot(self, cx, cy, r):
        self.d.ellipse(self._box(cx - r, cy - r, cx + r, cy + r), fill=0)

    def rect(self, x0, y0, x1, y1, width=W, radius=0):
        h = width / 2
        self.d.rounded_rectangle(self._box(x0 - h, y0 - h, x1 + h, y1 + h), radius=(radius + h) * S,
                                 fill=0)
        self.d.rounded_rectangle(self._box(x0 + h, y0 + h, x1 - h, y1 - h),
                                 radius=max(0, radius - h) * S, fill=255)

    def union(self, circles, width=W):
        """One outlined shape made of overlapping circles (cx, cy, r): clouds, bushes, bones."""
        h = width / 2
        for cx, cy, r in circles:
            self.d.ellipse(self._box(cx - r - h, cy - r - h, cx + r + h, cy + r + h), fill=0)
        for cx, cy, r in circles:
            self.d.ellipse(self._box(cx - r + h, cy - r + h, cx + r - h, cy + r - h), fill=255)

    def blob(self, pts, width=W, fill=255, tension=0.5):
        """A smooth closed shape through the given points; returns its outline."""
        return self.poly(smooth(pts, tension), width, fill)

    @contextlib.contextmanager
    def inside(self, outline):
        """Lines drawn in the block show only inside the closed outline (as
        returned by blob, poly or ellipse), so a detail line drawn past the
        shape's edge ends exactly on its outline: no overshoot, no stray end."""
        main, main_draw = self.img, self.d
        self.img = Image.new('L', main.size, 255)
        self.d = ImageDraw.Draw(self.img)
        try:
            yield
        finally:
            layer, self.img, self.d = self.img, main, main_draw
            mask = Image.new('L', main.size, 0)
            ImageDraw.Draw(mask).polygon(self._pts(outline), fill=255)
            main.paste(0, mask=ImageChops.multiply(mask, ImageChops.invert(layer)))

    def curve(self, pts, width=W):
        self.stroke(smooth(pts, closed=False), width)

    def arc(self, cx, cy, r, start, end, width=W):
        steps = max(6, int(abs(end - start) / 6))
        pts = [(cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a)))
               for a in np.linspace(start, end, steps)]
        self.stroke(pts, width)

    def text(self, x, y, string, size, font_path, width=W):
        """Outlined capitals that can be coloured: white letters, black outline."""
        f = ImageFont.truetype(font_path, int(size * S))
        self.d.text(((x + self.dx) * S, (y + self.dy) * S), string, font=f, fill=255, anchor='mm',
                    stroke_width=int(width * S), stroke_fill=0)

    def _box(self, x0, y0, x1, y1):
        return ((x0 + self.dx) * S, (y0 + self.dy) * S, (x1 + self.dx) * S, (y1 + self.dy) * S)

    # result ------------------------------------------------------------
    def blank(self):
        small = self.img.resize((WIDTH, HEIGHT), Image.BOX)
        return np.asarray(small) >= 128


def ellipse_outline(cx, cy, rx, ry, steps=72):
    return [(cx + rx * math.cos(a), cy + ry * math.sin(a))
            for a in np.linspace(0, 2 * math.pi, steps, endpoint=False)]


def smooth(pts, tension=0.5, closed=True, steps=10):
    """Cardinal spline through the points (tension 0.5 is Catmull-Rom)."""
    p = list(pts)
    n = len(p)
    out = []
    for i in range(n if closed else n - 1):
        p0 = p[(i - 1) % n] if closed or i > 0 else p[0]
        p1, p2 = p[i], p[(i + 1) % n]
        p3 = p[(i + 2) % n] if closed or i + 2 < n else p[-1]
        for k in range(steps):
            t = k / steps
            h00, h10 = 2 * t ** 3 - 3 * t ** 2 + 1, t ** 3 - 2 * t ** 2 + t
            h01, h11 = -2 * t ** 3 + 3 * t ** 2, t ** 3 - t ** 2
            out.append(tuple(h00 * b + h10 * tension * (c - a) + h01 * c + h11 * tension * (d - b)
                             for a, b, c, d in zip(p0, p1, p2, p3)))
    if not closed:
        out.append(p[-1])
    return out


def regions(blank):
    """Label the 4-connected blank regions; returns (labels, sizes)."""
    h, w = blank.shape
    labels = np.zeros((h, w), np.int32)
    sizes = [0]
    flat_blank = blank.ravel()
    flat = labels.ravel()
    for start in np.flatnonzero(flat_blank):
        if flat[start]:
            continue
        label = len(sizes)
        flat[start] = label
        queue = deque([start])
        count = 0
        while queue:
            p = queue.popleft()
            count += 1
            x = p % w
            for q, ok in ((p - w, p >= w), (p + w, p < (h - 1) * w), (p - 1, x > 0),
                          (p + 1, x < w - 1)):
                if ok and flat_blank[q] and not flat[q]:
                    flat[q] = label
                    queue.append(q)
        sizes.append(count)
    return labels, sizes


def thicken(blank):
    """Widen one-pixel stretches of line (blank on both sides across the line,
    line on both sides along it) by one pixel, so no outline is a hairline."""
    blank = blank.copy()
    while True:
        b, line = blank, ~blank
        c = line[1:-1, 1:-1]
        across_x = b[1:-1, :-2] & b[1:-1, 2:] & line[:-2, 1:-1] & line[2:, 1:-1] & c
        across_y = b[:-2, 1:-1] & b[2:, 1:-1] & line[1:-1, :-2] & line[1:-1, 2:] & c
        if not across_x.any() and not across_y.any():
            return blank
        ys, xs = np.nonzero(across_x)
        blank[ys + 1, xs + 2] = False
        ys, xs = np.nonzero(across_y)
        blank[ys + 2, xs + 1] = False


def clean(blank, min_area):
    """Turn blank specks smaller than min_area into line so that nothing is too
    small to colour; returns the cleaned picture, its labels and the specks
    filled (size, x, y), which show where two outlines pinch a sliver."""
    blank = thicken(blank)
    labels, sizes = regions(blank)
    small = np.array(sizes) < min_area
    small[0] = False
    out = blank & ~small[labels]
    specks = []
    for label in np.flatnonzero(small):
        ys, xs = np.nonzero(labels == label)
        specks.append((sizes[label], int(xs.mean()), int(ys.mean())))
    return out, regions(out), specks
