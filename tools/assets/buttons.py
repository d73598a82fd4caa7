# Button faces: candy-like command and dialog buttons with a picture a child
# understands, pressed faces pushed in, and the two-face colour pictures: a
# shade is a big disc of its colour, a group a wheel of twelve of its shades;
# the selected face of either wears a bold white and ink ring.
import colorsys
import math

import numpy as np

import draw
import icons
import palette
from draw import Canvas, shade

INK = icons.INK
GROUP_WHEEL = 12                # shades shown on a group button


def face(background, body, pressed, content, radius=12):
    """A candy-like button on the given background; content(c, dy) draws on it."""
    h, w = background.shape[:2]
    c = Canvas(w, h)
    c.img = draw.Image.fromarray(background).convert('RGBA').resize((w * 4, h * 4),
                                                                    draw.Image.BICUBIC)
    if not pressed:
        sh = c.layer()
        sh.rrect(1.5, 2.5, w - 1.5, h - 0.5, radius, fill=(90, 50, 10, 150))
        c.paste(sh, blur=1.2)
        top, bottom, dy = 0.5, h - 3.5, 0
    else:
        top, bottom, dy = 2.0, h - 1.0, 1.5
    mask = c.layer()
    mask.rrect(1, top, w - 1, bottom, radius, fill=(255, 255, 255))
    c.rrect(1, top, w - 1, bottom, radius, fill=shade(body, 0.8 if pressed else 1.0))
    light, dark = (shade(body, 1.28), shade(body, 0.9)) if not pressed else \
        (shade(body, 0.72), shade(body, 0.92))
    c.gradient(1, top, w - 1, bottom, light, dark, mask=mask)
    if pressed:
        inner = c.layer()
        inner.rrect(1, top, w - 1, bottom, radius, outline=(0, 0, 0, 110), width=3)
        ia = np.asarray(inner.img).copy()
        ia[np.asarray(mask.img)[:, :, 3] == 0] = 0
        inner.img = draw.Image.fromarray(ia)
        c.paste(inner, blur=1.0, offset=(0, 1))
    else:
        gloss = c.layer()
        gloss.rrect(5, top + 2, w - 5, top + (bottom - top) * 0.42, radius * 0.6,
                    fill=(255, 255, 255, 70))
        c.paste(gloss)
    c.rrect(1, top, w - 1, bottom, radius, outline=shade(body, 0.55), width=1.5)
    content(c, dy + (top + bottom) / 2 - h / 2)
    return c.rgb_array()


def label(c, x, y, text, size=15, anchor='mm'):
    c.text(x, y, text, 'round', size, (255, 255, 255), anchor=anchor, stroke=1.6,
           stroke_fill=INK)


def command_content(name, w, h):
    def content(c, dy):
        cy = h / 2 + dy
        if name == 'Quit':
            icons.door(c, 22, cy, 30)
            icons.exit_arrow(c, 30, cy + 3, 14)
            label(c, 65, cy, 'Quit', 17)
        elif name == 'Print':
            icons.printer(c, 21, cy, 27)
            label(c, 54, cy, 'Print', 14)
        elif name == 'Clear':
            icons.sponge(c, 21, cy, 27)
            label(c, 55, cy, 'Clear', 14)
        elif name == 'Info':
            icons.info(c, 24, cy, 28)
            label(c, 64, cy, 'Info', 17)
        elif name == 'Up':
            icons.arrow(c, w / 2, cy, 32, -1)
        elif name == 'Down':
            icons.arrow(c, w / 2, cy, 32, +1)
    return content


COMMAND_COLOURS = {'Quit': 0xF25C54, 'Print': 0x3D9BE9, 'Clear': 0xFF9F1C, 'Info': 0x9B6BDF,
                   'Up': 0x3FBF5F, 'Down': 0x3FBF5F}


def ok_content(w, h):
    def content(c, dy):
        cy = h / 2 + dy
        icons.tick(c, 26, cy, 26)
        label(c, 62, cy, 'OK', 18)
    return content


KIND_FILES = {'About': 'about', 'PrintOpt': 'print_opt', 'Done': 'done_btn'}


def menu_content(kind, w, h):
    def content(c, dy):
        cy = h / 2 + dy
        if kind == 'About':
            icons.smiley(c, 30, cy, 30)
            label(c, w / 2 + 14, cy, 'About', 19)
        elif kind == 'PrintOpt':
            icons.printer(c, 26, cy, 28)
            icons.cog(c, 40, cy + 9, 14)
            label(c, w / 2 + 14, cy, 'Printing Options', 17)
        else:
            icons.tick(c, 30, cy, 28)
            label(c, w / 2 + 14, cy, 'Done', 19)
    return content


# ------------------------------------------------------ colour swatches ----
def two_faces(background, draw_face):
    """46 x 90: released face above, selected face below, on the same background."""
    out = np.zeros((90, 46, 3), np.uint8)
    for k in range(2):
        c = Canvas(46, 45)
        c.img = draw.Image.fromarray(background).convert('RGBA').resize((184, 180),
                                                                        draw.Image.BICUBIC)
        draw_face(c, k == 1)
        out[45 * k:45 * k + 45] = c.rgb_array()
    return out


def background_at(screen, x, y, w, h):
    return np.ascontiguousarray(screen[y:y + h, x:x + w])


SELECTED_RING = (255, 255, 255)  # the bold ring that marks the selected colour


def colour_disc(background, colour_at):
    """Both faces of a colour button: a raised disc, and the selected face's
    smaller disc pressed in a white ring with an ink edge. colour_at(angle)
    gives the colour of the disc in each direction (angles as arrays, 0 to the
    right, clockwise); inside its edge every pixel is exactly that colour."""
    cx = cy = 22.5
    radii = (19.5, 17.0)

    def face_fn(c, selected):
        r = radii[selected]
        sh = c.layer()
        if selected:
            sh.ellipse(cx, cy + 1, 21.5, fill=(90, 50, 10, 120))
            c.paste(sh, blur=0.8)
            c.ellipse(cx, cy, 21.2, fill=SELECTED_RING, outline=INK, width=1.6)
        else:
            sh.ellipse(cx, cy + 1.8, r + 0.4, fill=(90, 50, 10, 130))
            c.paste(sh, blur=1.2)
        # the disc at the canvas's fine scale, so its edge is smooth
        fine = c.layer()
        yy, xx = np.mgrid[0:fine.img.size[1], 0:fine.img.size[0]]
        fx, fy = (xx + 0.5) / draw.SCALE - cx, (yy + 0.5) / draw.SCALE - cy
        rgba = np.zeros(fx.shape + (4,), np.uint8)
        inside = np.hypot(fx, fy) < r + 0.6
        rgba[inside, :3] = colour_at(np.arctan2(fy[inside], fx[inside]))
        rgba[inside, 3] = 255
        fine.img = draw.Image.fromarray(rgba)
        c.paste(fine)
        c.ellipse(cx, cy, r + 0.6, outline=INK, width=1.2)

    out = two_faces(background, face_fn)
    yy, xx = np.mgrid[0:45, 0:46]
    d = np.hypot(xx + 0.5 - cx, yy + 0.5 - cy)
    angle = np.arctan2(yy + 0.5 - cy, xx + 0.5 - cx)
    for k, r in enumerate(radii):
        face = out[45 * k:45 * k + 45]
        inside = d < r - 0.9
        face[inside] = colour_at(angle[inside])
    return out


def swatch(background, index):
    colour = np.array(palette.colour(index), np.uint8)
    return colour_disc(background, lambda angle: np.broadcast_to(colour, angle.shape + (3,)))


def wheel_order(indices):
    """Shades sorted round the colour wheel, the near-greys first by lightness."""
    def key(i):
        h, l, s = colorsys.rgb_to_hls(*[v / 255 for v in palette.colour(i)])
        return (0, l) if s < 0.15 or l < 0.12 or l > 0.93 else (1, h)
    return sorted(indices, key=key)


def group_picture(background, g):
    """A wheel of twelve of the group's shades, the first at the top."""
    picks = [28 * g + 1 + round(k * 27 / (GROUP_WHEEL - 1)) for k in range(GROUP_WHEEL)]
    colours = np.array([palette.colour(i) for i in wheel_order(picks)], np.uint8)

    def colour_at(angle):
        turn = (angle + math.pi / 2) % (2 * math.pi) / (2 * math.pi)
        return colours[(turn * GROUP_WHEEL).astype(int) % GROUP_WHEEL]
    return colour_disc(background, colour_at)
