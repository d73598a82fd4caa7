# Button faces: candy-like command and dialog buttons with a picture a child
# understands, pressed faces pushed in, and the two-face colour-group (sun with
# a beach ball) and shade (dot in a ring, full disc) pictures.
import math

import numpy as np

import draw
import icons
import palette
from draw import Canvas, shade

INK = icons.INK
# Colours of the ball on each group button: the group's most typical paints.
GROUP_BALLS = [
    [0xC1271D, 0xFFCC00, 0x5172B7, 0x7BA05B],
    [0xF31D0D, 0xFFFD31, 0x0167FF, 0x00B444],
    [0xFDB5B5, 0xFFFE93, 0xB7D3E9, 0x9EE4C4],
    [0x98571D, 0xD4A659, 0x725841, 0x8E8E8E],
    [0xFF0000, 0xFF01B4, 0xA239A9, 0xE791AC],
    [0x0099FF, 0x003288, 0x4ECACA, 0x01ABE6],
    [0x32AE4C, 0x99FF33, 0x006600, 0x73C044],
    [0xF77625, 0xFFD90F, 0xFFA031, 0xFD5033],
]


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


RING = (252, 248, 240)          # the ring round a swatch: near white, in no paint


def swatch(background, index):
    colour = palette.colour(index)
    cx = cy = 22.5

    def face_fn(c, selected):
        sh = c.layer()
        if selected:
            sh.ellipse(cx, cy + 1.5, 19.5, fill=(90, 50, 10, 110))
            c.paste(sh, blur=1.0)
            c.ellipse(cx, cy, 19.5, fill=RING, outline=INK, width=1.4)
            c.ellipse(cx, cy, 17.0, fill=colour, outline=shade(colour, 0.7), width=1)
        else:
            sh.ellipse(cx, cy + 1.8, 18, fill=(90, 50, 10, 120))
            c.paste(sh, blur=1.2)
            c.ellipse(cx, cy, 18, fill=RING, outline=(170, 130, 90), width=1.3)
            c.ellipse(cx, cy, 15, outline=(236, 222, 200), width=2)
            c.ellipse(cx, cy, 8.5, fill=colour, outline=shade(colour, 0.6), width=1.2)

    out = two_faces(background, face_fn)
    # the swatch colour must be exact: repaint the inside of each disc with it
    yy, xx = np.mgrid[0:45, 0:46]
    d = np.hypot(xx + 0.5 - cx, yy + 0.5 - cy)
    out[:45][d < 7.0] = colour
    out[45:][d < 15.5] = colour
    # a little shine on the selected disc, away from the centre
    shine = np.hypot(xx + 0.5 - (cx - 7), yy + 0.5 - (cy - 7)) < 2.6
    sel = out[45:]
    sel[shine] = (np.asarray(sel[shine], float) * 0.35 + 255 * 0.65).astype(np.uint8)
    return out


def group_picture(background, g):
    cx = cy = 22.5
    balls = [draw.rgb(v) for v in GROUP_BALLS[g]]

    def face_fn(c, selected):
        rays = 12
        outer, inner = (19.5, 13) if not selected else (17, 13.5)
        if not selected:
            sh = c.layer()
            sh.ellipse(cx, cy + 2, 19, fill=(90, 50, 10, 120))
            c.paste(sh, blur=1.4)
        else:
            glow = c.layer()
            glow.ellipse(cx, cy, 21.5, fill=(255, 255, 255, 230))
            c.paste(glow, blur=1.0)
        pts = []
        for k in range(rays * 2):
            a = math.pi * k / rays - math.pi / 2
            r = outer if k % 2 == 0 else inner
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
        sun = (255, 200, 40) if not selected else (240, 170, 30)
        c.polygon(pts, fill=sun, outline=(190, 110, 20), width=1.1)
        br = 11.5 if not selected else 11.0
        c.ellipse(cx, cy, br + 0.8, fill=INK)
        # beach ball of the group's colours
        seg = c.layer()
        for k, col in enumerate(balls):
            seg.draw().pieslice([(cx - br) * 4, (cy - br) * 4, (cx + br) * 4, (cy + br) * 4],
                                -90 + 90 * k + 20, -90 + 90 * (k + 1) + 20, fill=col)
        c.paste(seg)
        c.ellipse(cx, cy, 3, fill=(255, 255, 255))
        if not selected:
            gl = c.layer()
            gl.ellipse(cx - 4, cy - 5, 4.5, 3, fill=(255, 255, 255, 150))
            c.paste(gl, blur=0.5)
        c.ellipse(cx, cy, br, outline=INK, width=1.2)

    return two_faces(background, face_fn)
