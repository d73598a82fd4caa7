# Drawing helpers for the interface pictures: a supersampled RGBA canvas that
# takes coordinates in final pixels, soft shadows, gradients and lettering.
# Deterministic: no randomness except the seeded generator passed in.
import numpy as np
from PIL import Image, ImageDraw, ImageFilter, ImageFont

SCALE = 4
FONT_DIR = '/usr/share/fonts/'
FONTS = {
    'round': FONT_DIR + 'opentype/comic-neue/ComicNeue-Bold.otf',
    'sans': FONT_DIR + 'truetype/liberation2/LiberationSans-Bold.ttf',
    'sans-regular': FONT_DIR + 'truetype/liberation2/LiberationSans-Regular.ttf',
}


def rgb(value, alpha=255):
    if isinstance(value, tuple):
        return value if len(value) == 4 else value + (alpha,)
    return ((value >> 16) & 255, (value >> 8) & 255, value & 255, alpha)


def shade(value, factor):
    """Darken (factor < 1) or lighten (factor > 1) a colour."""
    r, g, b, a = rgb(value)
    if factor < 1:
        return (int(r * factor), int(g * factor), int(b * factor), a)
    f = factor - 1
    return (int(r + (255 - r) * f), int(g + (255 - g) * f), int(b + (255 - b) * f), a)


def font(name, size):
    return ImageFont.truetype(FONTS[name], int(round(size * SCALE)))


class Canvas:
    def __init__(self, width, height, background=(0, 0, 0, 0)):
        self.width, self.height = width, height
        self.img = Image.new('RGBA', (width * SCALE, height * SCALE), rgb(background))

    # -- low level -------------------------------------------------------
    @staticmethod
    def _s(*values):
        return [v * SCALE for v in values]

    def layer(self):
        return Canvas(self.width, self.height)

    def paste(self, other, blur=0, opacity=1.0, offset=(0, 0)):
        img = other.img
        if blur:
            img = img.filter(ImageFilter.GaussianBlur(blur * SCALE))
        if opacity != 1.0:
            a = np.asarray(img).copy()
            a[:, :, 3] = (a[:, :, 3] * opacity).astype(np.uint8)
            img = Image.fromarray(a)
        if offset != (0, 0):
            moved = Image.new('RGBA', img.size, (0, 0, 0, 0))
            moved.paste(img, (int(offset[0] * SCALE), int(offset[1] * SCALE)))
            img = moved
        self.img = Image.alpha_composite(self.img, img)

    def draw(self):
        return ImageDraw.Draw(self.img)

    # -- shapes ----------------------------------------------------------
    def ellipse(self, cx, cy, rx, ry=None, fill=None, outline=None, width=0):
        ry = rx if ry is None else ry
        box = self._s(cx - rx, cy - ry, cx + rx, cy + ry)
        self.draw().ellipse(box, fill=rgb(fill) if fill is not None else None,
                            outline=rgb(outline) if outline is not None else None,
                            width=int(round(width * SCALE)))

    def rrect(self, x0, y0, x1, y1, r, fill=None, outline=None, width=0):
        self.draw().rounded_rectangle(self._s(x0, y0, x1, y1), radius=r * SCALE,
                                      fill=rgb(fill) if fill is not None else None,
                                      outline=rgb(outline) if outline is not None else None,
                                      width=int(round(width * SCALE)))

    def rect(self, x0, y0, x1, y1, fill):
        self.draw().rectangle(self._s(x0, y0, x1, y1), fill=rgb(fill))

    def polygon(self, points, fill=None, outline=None, width=0):
        pts = [(x * SCALE, y * SCALE) for x, y in points]
        d = self.draw()
        if fill is not None:
            d.polygon(pts, fill=rgb(fill))
        if outline is not None and width:
            self.line(points + [points[0]], outline, width)

    def line(self, points, colour, width, round_caps=True):
        pts = [(x * SCALE, y * SCALE) for x, y in points]
        w = int(round(width * SCALE))
        d = self.draw()
        d.line(pts, fill=rgb(colour), width=w, joint='curve')
        if round_caps:
            for x, y in (pts[0], pts[-1]):
                d.ellipse((x - w / 2, y - w / 2, x + w / 2, y + w / 2), fill=rgb(colour))

    def arc(self, cx, cy, r, start, end, colour, width):
        box = self._s(cx - r, cy - r, cx + r, cy + r)
        self.draw().arc(box, start, end, fill=rgb(colour), width=int(round(width * SCALE)))

    def text(self, x, y, string, face, size, fill, anchor='mm', stroke=0, stroke_fill=None):
        self.draw().text((x * SCALE, y * SCALE), string, font=font(face, size), fill=rgb(fill),
                         anchor=anchor, stroke_width=int(round(stroke * SCALE)),
                         stroke_fill=rgb(stroke_fill) if stroke_fill is not None else None)

    def text_width(self, string, face, size):
        box = self.draw().textbbox((0, 0), string, font=font(face, size))
        return (box[2] - box[0]) / SCALE

    def gradient(self, x0, y0, x1, y1, top, bottom, mask=None):
        """Vertical gradient in the rectangle; mask: optional Canvas whose alpha limits it."""
        h = max(1, int((y1 - y0) * SCALE))
        w = max(1, int((x1 - x0) * SCALE))
        t = np.linspace(0.0, 1.0, h)[:, None]
        a, b = np.array(rgb(top), float), np.array(rgb(bottom), float)
        grad = (a[None, None, :] * (1 - t[:, :, None]) + b[None, None, :] * t[:, :, None])
        grad = np.repeat(grad, w, axis=1).astype(np.uint8)
        layer = Image.new('RGBA', self.img.size, (0, 0, 0, 0))
        layer.paste(Image.fromarray(grad, 'RGBA'), (int(x0 * SCALE), int(y0 * SCALE)))
        if mask is not None:
            alpha = np.asarray(layer)[:, :, 3].astype(float) * np.asarray(mask.img)[:, :, 3] / 255
            arr = np.asarray(layer).copy()
            arr[:, :, 3] = alpha.astype(np.uint8)
            layer = Image.fromarray(arr)
        self.img = Image.alpha_composite(self.img, layer)

    # -- result ----------------------------------------------------------
    def rgba(self):
        return np.asarray(self.img.resize((self.width, self.height), Image.LANCZOS))

    def rgb_array(self, background=(255, 255, 255)):
        a = self.rgba().astype(float)
        alpha = a[:, :, 3:4] / 255
        out = a[:, :, :3] * alpha + np.array(background, float) * (1 - alpha)
        return np.clip(np.round(out), 0, 255).astype(np.uint8)


def save_png(array, path):
    Image.fromarray(np.asarray(array, dtype=np.uint8)).save(path)
