# The program icon (a painter's palette, 32 x 32) and the edit cursor (a brush
# whose tip is the hot spot, 32 x 32 monochrome).
import numpy as np

import draw
import icons
from draw import Canvas

INK = icons.INK


def icon_picture():
    """A wooden palette with five paints and a thumb hole that shows through."""
    c = Canvas(32, 32)
    c.ellipse(16, 17, 14.5, 13, fill=(236, 180, 110), outline=INK, width=1.3)
    hole = c.layer()
    hole.ellipse(21.5, 22.5, 3.2, fill=(255, 255, 255))
    a = np.asarray(c.img).copy()
    a[np.asarray(hole.img)[:, :, 3] > 128] = 0
    c.img = draw.Image.fromarray(a)
    c.ellipse(21.5, 22.5, 3.2, outline=INK, width=1.1)
    for (x, y, col) in ((8.5, 14, 0xF03E3E), (13, 8.5, 0xFCC419), (20, 8, 0x51CF66),
                        (25.5, 13, 0x4C6EF5), (9.5, 21, 0xCC5DE8)):
        c.ellipse(x, y, 3.1, fill=col, outline=INK, width=0.8)
    rgba = c.rgba()
    transparent = rgba[:, :, 3] < 110
    out = rgba[:, :, :3].astype(float) * (rgba[:, :, 3:4] / 255) + 255 * (1 - rgba[:, :, 3:4] / 255)
    return out.astype(np.uint8), transparent


def cursor_picture():
    """A paint brush pointing up and left: its bristle tip is the top-left pixel,
    the point that paints. White with a black outline, black bristles, so it
    shows on light and dark paint alike."""
    def mask(draw_fn):
        c = Canvas(32, 32)
        draw_fn(c)
        return c.rgba()[:, :, 3] > 110

    def brush(c):
        c.line([(13, 13), (28.5, 28.5)], (0, 0, 0), 6)
        c.polygon([(0, 0), (8.5, 2.4), (13.8, 8.2), (8.2, 13.8), (2.4, 8.5)], fill=(0, 0, 0))

    def bristles(c):
        c.polygon([(0, 0), (7.6, 2.2), (10.4, 5.0), (5.0, 10.4), (2.2, 7.6)], fill=(0, 0, 0))

    shape = mask(brush)
    shape[0, 0] = True
    inner = shape.copy()
    inner[1:-1, 1:-1] = (shape[1:-1, 1:-1] & shape[:-2, 1:-1] & shape[2:, 1:-1]
                         & shape[1:-1, :-2] & shape[1:-1, 2:])
    inner[[0, -1], :] = False
    inner[:, [0, -1]] = False
    black = (shape & ~inner) | (mask(bristles) & shape)
    # a black ferrule band where the bristles meet the handle
    yy, xx = np.mgrid[0:32, 0:32]
    black |= shape & (np.abs((xx + yy) - 26) <= 1)
    black[0, 0] = True
    transparent = ~shape
    return black, transparent
