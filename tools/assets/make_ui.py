#!/usr/bin/python3
# Draws every interface picture of the program (frame, buttons, colour swatches,
# titles, intro screen, dialog pictures, ending screen, icon, cursor) and writes
# them as BMP/ICO/CUR files into resources/. Usage: make_ui.py <repo root> [preview dir]
import math
import os
import sys

import numpy as np

import bmpio
import draw
import icons
import palette
import textures
from draw import Canvas, shade

INK = icons.INK
TRAY = (255, 244, 214)          # the calm band behind the buttons
PLATE = (255, 253, 244)         # behind the page title
TITLE_INK = (92, 52, 24)

# Button rectangles on the colouring screen (x, y, width, height).
COMMANDS = {
    'Quit': (12, 12, 96, 45), 'Print': (318, 12, 79, 45), 'Clear': (403, 12, 79, 45),
    'Info': (692, 12, 96, 45), 'Up': (267, 543, 53, 45), 'Down': (480, 543, 53, 45),
}
GROUP_X = [114, 165, 216, 267, 488, 539, 590, 641]
SHADE_POS = ([(12, 84 + 51 * k) for k in range(10)] +
             [(62, 543), (114, 543), (165, 543), (216, 543), (539, 543), (590, 543), (641, 543),
              (692, 543), (743, 543)] +
             [(743, 492 - 51 * k) for k in range(9)])
TITLE_ROWS = [
    'BUY ME', 'AIRPLANE', 'ALLIGATOR', 'ANGELFISH', 'APPLES', 'BALLOONS', 'BEAR', 'BEE',
    'BICYCLE', 'BIRTHDAY', 'BONES', 'BUNNY', 'BUTTERFLY', 'CAKE', 'CAMEL', 'CASTLE', 'CAT',
    'CLOWN', 'COW', 'CRAB', 'DRAGON', 'DUCK', 'ELEPHANT', 'FARM', 'FIRE TRUCK', 'FISH',
    'FLOWERS', 'FROG', 'GIRAFFE', 'HORSE', 'KITE', 'LION', 'MONKEY', 'OWL', 'PARROTS', 'PIG',
    'PIRATE SHIP', 'PUPPY', 'ROBOT', 'ROCKET', 'SNOWMAN', 'SPIDER', 'SUNFLOWER', 'TEDDY BEAR',
    'TIGER', 'TRACTOR', 'TRAIN', 'TURTLE', 'UNICORN', 'WHALE', 'ZEBRA',
]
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


# ---------------------------------------------------------------- frame ----
def frame_picture():
    """The whole 800 x 600 colouring screen frame (the page area is left plain)."""
    across = textures.wood(800, 600, 11)
    down = textures.wood(800, 600, 12, vertical=True)
    yy, xx = np.mgrid[0:600, 0:800]
    # mitred corners: side grain where a pixel is nearer a side edge than top/bottom
    dx = np.minimum(xx, 799 - xx)
    dy = np.minimum(yy, 599 - yy)
    img = np.where((dx < dy)[:, :, None], down, across)
    c = Canvas(800, 600)
    c.img.paste(draw.Image.fromarray(img).convert('RGBA').resize((3200, 2400), draw.Image.NEAREST))
    # recessed calm band where the buttons sit
    band = c.layer()
    band.rrect(5, 5, 795, 595, 16, fill=TRAY)
    band.rrect(63, 63, 737, 537, 6, fill=(0, 0, 0, 0))   # the wood around the page shows
    c.paste(band)
    # soft inner shadow along the band's outer edge
    shadow = c.layer()
    shadow.rrect(5, 5, 795, 595, 16, outline=(120, 70, 20, 160), width=3)
    c.paste(shadow, blur=1.6, offset=(1, 1.5))
    c.rrect(5, 5, 795, 595, 16, outline=(150, 92, 40), width=1.2)
    c.rrect(63, 63, 737, 537, 6, outline=(150, 92, 40), width=1.2)
    # paint dots in the two free corners of the band, under the Quit and Info buttons
    for x0 in (22, 752):
        for k, col in enumerate((0xFF6B6B, 0xFFD43B, 0x4DABF7)):
            c.ellipse(x0 + 13 * k, 71, 4.2, fill=col, outline=shade(col, 0.7), width=0.8)
    # dark moulding right around the page
    c.rect(66, 66, 734, 534, (120, 70, 30))
    c.rect(68, 68, 732, 532, (70, 40, 18))
    # the plate behind the page title
    plate_shadow = c.layer()
    plate_shadow.rrect(323, 554, 477, 579, 7, fill=(120, 70, 20, 120))
    c.paste(plate_shadow, blur=1.2, offset=(0, 1.2))
    c.rrect(323, 554, 477, 578, 7, fill=PLATE, outline=(176, 120, 60), width=1.5)
    out = c.rgb_array()
    out[68:532, 68:732] = (70, 40, 18)
    out[70:530, 70:730] = (239, 239, 239)
    out[561:571, 330:470] = PLATE
    return out


# -------------------------------------------------------------- buttons ----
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


# --------------------------------------------------------------- titles ----
def check_titles():
    """The page table's rows hold its titles; every other row follows the catalogue's
    alphabetical order (row 0, BUY ME, stands first as the shop's own page)."""
    for row, title in ((0, 'BUY ME'), (10, 'BONES'), (21, 'DUCK'), (34, 'PARROTS'), (35, 'PIG'),
                       (41, 'SPIDER')):
        assert TITLE_ROWS[row] == title, (row, title)
    assert len(TITLE_ROWS) == 51 and TITLE_ROWS[1:] == sorted(TITLE_ROWS[1:])


def titles_picture():
    """Capitals drawn at their final size with the font's hinting, so they stay
    crisp at 10 pixels: cap height 7, on rows 1 to 8 of each 10-pixel row."""
    img = draw.Image.new('RGB', (140, 510), PLATE)
    d = draw.ImageDraw.Draw(img)
    f = draw.ImageFont.truetype(draw.FONTS['sans'], 10)
    for r, t in enumerate(TITLE_ROWS):
        d.text((70, 10 * r + 8), t, font=f, fill=TITLE_INK, anchor='ms')
    return np.asarray(img)


# ---------------------------------------------------------------- intro ----
DOT_BG = (166, 216, 245)
DOT = (214, 240, 255)


def dot_tile(shadowed):
    c = Canvas(8, 8, DOT_BG)
    c.ellipse(4, 4, 1.7, fill=DOT)
    out = c.rgb_array()
    if shadowed:
        out = (out.astype(float) * 0.62).astype(np.uint8)
    return out


def panel_picture():
    """The wooden intro panel, also the dialogs' background."""
    wood = textures.wood(360, 360, 21, light=(236, 184, 112), dark=(204, 142, 74), period=11)
    c = Canvas(360, 360)
    c.img = draw.Image.fromarray(wood).convert('RGBA').resize((1440, 1440), draw.Image.NEAREST)
    edge = c.layer()
    edge.rect(0, 0, 360, 6, (150, 90, 36, 255))
    edge.rect(0, 354, 360, 360, (120, 70, 26, 255))
    edge.rect(0, 0, 6, 360, (150, 90, 36, 255))
    edge.rect(354, 0, 360, 360, (120, 70, 26, 255))
    c.paste(edge, opacity=0.85)
    hi = c.layer()
    hi.rect(6, 6, 354, 8, (255, 236, 190, 200))
    hi.rect(6, 6, 8, 354, (255, 236, 190, 160))
    c.paste(hi)
    c.rect(0, 0, 360, 1, (90, 50, 16))
    c.rect(0, 359, 360, 360, (90, 50, 16))
    c.rect(0, 0, 1, 360, (90, 50, 16))
    c.rect(359, 0, 360, 360, (90, 50, 16))
    for x, y in ((14, 14), (346, 14), (14, 346), (346, 346)):
        c.ellipse(x, y, 3.2, fill=(200, 200, 205), outline=(110, 80, 50), width=0.8)
        c.line([(x - 2, y + 2), (x + 2, y - 2)], (110, 80, 50), 0.8)
    # crayons in the gap of the information menu; the intro and the other dialogs
    # cover this part of the panel with their own pictures
    for k, col in enumerate((0xF03E3E, 0xFF922B, 0xFCC419, 0x51CF66, 0x4C6EF5, 0xCC5DE8)):
        shadow = c.layer()
        crayon(shadow, 104 + k * 28, 223, 24, -1.45, (60, 30, 5))
        c.paste(shadow, blur=1.2, opacity=0.35, offset=(2, 2))
        crayon(c, 104 + k * 28, 223, 24, -1.45, col)
    return c.rgb_array()


LETTER_COLOURS = [0xF03E3E, 0xFF922B, 0xFCC419, 0x51CF66, 0x22B8CF, 0x4C6EF5, 0xCC5DE8,
                  0xF06595, 0xFF922B, 0x51CF66]


def rainbow(c, cx, cy, r, width, colours, alpha=255):
    for k, col in enumerate(colours):
        c.arc(cx, cy, r - k * width, 180, 360, draw.rgb(col, alpha), width + 0.6)


def crayon(c, x, y, length, angle, colour):
    ca, sa = math.cos(angle), math.sin(angle)

    def p(u, v):
        return (x + u * ca - v * sa, y + u * sa + v * ca)
    body = draw.rgb(colour)
    c.polygon([p(0, -5), p(length, -5), p(length, 5), p(0, 5)], fill=body, outline=INK, width=1.2)
    c.polygon([p(length, -5), p(length + 12, -1.5), p(length + 12, 1.5), p(length, 5)],
              fill=shade(body, 1.15), outline=INK, width=1.2)
    for u in (length * 0.18, length * 0.8):
        c.line([p(u, -5), p(u, 5)], shade(body, 0.6), 1.6, round_caps=False)
    c.polygon([p(length * 0.3, -5), p(length * 0.7, -5), p(length * 0.7, 5), p(length * 0.3, 5)],
              fill=(255, 255, 255, 90))


def splat(c, cx, cy, r, colour, seed):
    rng = np.random.default_rng(seed)
    pts = []
    n = 18
    for k in range(n):
        a = 2 * math.pi * k / n
        rr = r * (0.75 + 0.35 * rng.random()) if k % 2 else r * (0.9 + 0.1 * rng.random())
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    c.polygon(pts, fill=colour)
    for k in range(4):
        a = rng.random() * 2 * math.pi
        d = r * (1.25 + 0.3 * rng.random())
        c.ellipse(cx + d * math.cos(a), cy + d * math.sin(a), r * 0.12 + 1, fill=colour)


def title_word(c, x, y, word, size, colours):
    """Bubbly lettering, each letter its own colour, with outline and shine."""
    total = sum(c.text_width(ch, 'round', size) for ch in word) - (len(word) - 1) * size * 0.02
    cursor = x - total / 2
    for k, ch in enumerate(word):
        wch = c.text_width(ch, 'round', size)
        col = draw.rgb(colours[k % len(colours)])
        bob = math.sin(k * 1.3) * size * 0.05
        cx = cursor + wch / 2
        c.text(cx + 1.5, y + bob + 2.5, ch, 'round', size, (90, 50, 20, 160), stroke=size * 0.09,
               stroke_fill=(90, 50, 20, 160))
        c.text(cx, y + bob, ch, 'round', size, col, stroke=size * 0.09, stroke_fill=INK)
        c.text(cx - size * 0.02, y + bob - size * 0.03, ch, 'round', size * 0.96,
               shade(col, 1.12))
        cursor += wch - size * 0.02


def intro_title(panel):
    c = Canvas(332, 212)
    c.img = draw.Image.fromarray(background_at(panel, 14, 14, 332, 212)).convert('RGBA').resize(
        (332 * 4, 212 * 4), draw.Image.BICUBIC)
    sh = c.layer()
    sh.rrect(2, 3, 330, 211, 18, fill=(80, 40, 10, 140))
    c.paste(sh, blur=2)
    card = c.layer()
    card.rrect(1, 1, 331, 209, 18, fill=(255, 253, 240))
    c.paste(card)
    inside = c.layer()
    inside.rrect(1, 1, 331, 209, 18, fill=(255, 255, 255))
    art = c.layer()
    rainbow(art, 166, 150, 120, 9, [0xFF6B6B, 0xFFA94D, 0xFFE066, 0x8CE99A, 0x74C0FC, 0xB197FC],
            alpha=120)
    splat(art, 40, 40, 14, (255, 107, 107, 200), 1)
    splat(art, 292, 44, 12, (116, 192, 252, 200), 2)
    splat(art, 300, 160, 10, (140, 233, 154, 200), 3)
    splat(art, 34, 160, 11, (255, 212, 59, 210), 4)
    a = np.asarray(art.img).copy()
    a[np.asarray(inside.img)[:, :, 3] == 0] = 0
    art.img = draw.Image.fromarray(a)
    c.paste(art)
    title_word(c, 166, 96, 'Mellowtint', 58, LETTER_COLOURS)
    for k, col in enumerate((0xF03E3E, 0xFCC419, 0x51CF66, 0x4C6EF5, 0xCC5DE8)):
        crayon(c, 62 + k * 44, 184 - (k % 2) * 5, 30, -0.3 + k * 0.05, col)
    c.rrect(1, 1, 331, 209, 18, outline=(176, 120, 60), width=2)
    return c.rgb_array()


def copyright_picture(panel):
    c = Canvas(320, 55)
    c.img = draw.Image.fromarray(background_at(panel, 19, 234, 320, 55)).convert('RGBA').resize(
        (1280, 220), draw.Image.BICUBIC)
    c.rrect(1, 1, 319, 54, 10, fill=(255, 248, 228, 235), outline=(176, 120, 60), width=1.5)
    c.text(160, 15, 'Mellowtint  -  a colouring book for little artists', 'sans', 11.5,
           (92, 52, 24))
    c.text(160, 30, 'Pictures, sounds and music made by the Mellowtint team', 'sans-regular',
           10.5, (92, 52, 24))
    c.text(160, 44, '\u00a9 2026 The Mellowtint team. Version 1.0', 'sans-regular', 10.5,
           (92, 52, 24))
    return c.rgb_array()


# -------------------------------------------------------------- dialogs ----
def about_frame(panel):
    c = Canvas(324, 265)
    c.img = draw.Image.fromarray(background_at(panel, 18, 20, 324, 265)).convert('RGBA').resize(
        (1296, 1060), draw.Image.BICUBIC)
    sh = c.layer()
    sh.rrect(2, 3, 322, 264, 16, fill=(80, 40, 10, 140))
    c.paste(sh, blur=2)
    c.rrect(1, 1, 323, 262, 16, fill=(255, 252, 238), outline=(176, 120, 60), width=2)
    c.rrect(6, 6, 318, 257, 12, outline=(246, 226, 190), width=1.5)
    for (x, y, col) in ((20, 20, 0xFF6B6B), (304, 20, 0x74C0FC), (20, 243, 0x8CE99A),
                        (304, 243, 0xFFD43B)):
        c.ellipse(x, y, 5, fill=col)
    return c.rgb_array()


def print_options(frame):
    c = Canvas(248, 133)
    c.img = draw.Image.fromarray(background_at(frame, 36, 62, 248, 133)).convert('RGBA').resize(
        (992, 532), draw.Image.BICUBIC)
    title = 'Printing Options'
    tw = c.text_width(title, 'sans', 12)
    c.rrect(6, 10, 242, 128, 8, outline=(150, 100, 50), width=1.5)
    c.rect(14, 4, 14 + tw + 10, 16, (255, 252, 238))
    c.text(19, 10, title, 'sans', 12, (40, 26, 16), anchor='lm')
    ink = (0, 0, 0)
    for y, text in ((36, 'Default'), (70, 'Alternate 1, if Default fails'),
                    (104, 'Alternate 2, if all else fails')):
        c.text(44, y, text, 'sans-regular', 12, ink, anchor='lm')
    return c.rgb_array()


def ending_picture():
    c = Canvas(800, 600)
    c.gradient(0, 0, 800, 600, (120, 200, 255), (214, 240, 255))
    rainbow(c, 400, 470, 330, 22, [0xFF6B6B, 0xFFA94D, 0xFFE066, 0x8CE99A, 0x74C0FC, 0xB197FC])
    # sun
    for k in range(16):
        a = 2 * math.pi * k / 16
        c.line([(690 + 58 * math.cos(a), 100 + 58 * math.sin(a)),
                (690 + 78 * math.cos(a), 100 + 78 * math.sin(a))], (255, 200, 40), 8)
    c.ellipse(690, 100, 48, fill=(255, 214, 60), outline=(230, 150, 20), width=3)
    c.ellipse(674, 92, 5, fill=INK)
    c.ellipse(706, 92, 5, fill=INK)
    c.arc(690, 104, 22, 20, 160, INK, 4)
    # clouds
    for (x, y, s) in ((120, 110, 1.0), (330, 70, 0.8), (520, 150, 0.7)):
        for dx, dy, r in ((-40, 10, 30), (0, -5, 40), (42, 8, 30), (0, 18, 32)):
            c.ellipse(x + dx * s, y + dy * s, r * s, fill=(255, 255, 255))
    # hills
    c.ellipse(160, 720, 420, 260, fill=(116, 204, 110), outline=(60, 140, 60), width=3)
    c.ellipse(680, 740, 420, 250, fill=(140, 220, 120), outline=(60, 140, 60), width=3)
    for k, (x, y) in enumerate(((60, 530), (130, 566), (40, 580), (640, 574), (712, 528),
                                (770, 566), (300, 574))):
        col = (0xFF6B6B, 0xFFD43B, 0xCC5DE8, 0x4DABF7, 0xFF922B, 0xF06595, 0xFFFFFF)[k]
        c.line([(x, y), (x, y + 30)], (60, 140, 60), 3)
        for j in range(5):
            a = 2 * math.pi * j / 5
            c.ellipse(x + 7 * math.cos(a), y + 7 * math.sin(a), 6, fill=col)
        c.ellipse(x, y, 4.5, fill=(255, 230, 80))
    # the farewell words
    sh = c.layer()
    sh.rrect(150, 230, 650, 420, 30, fill=(60, 40, 20, 110))
    c.paste(sh, blur=4, offset=(0, 4))
    c.rrect(150, 230, 650, 420, 30, fill=(255, 253, 240), outline=(176, 120, 60), width=3)
    title_word(c, 400, 300, 'Bye-bye!', 84, LETTER_COLOURS[::2] + LETTER_COLOURS[1::2])
    c.text(400, 380, 'Come back soon and colour again!', 'round', 28, (92, 52, 24))
    for (x, y, angle, col) in ((170, 520, -0.25, 0xF03E3E), (214, 556, 0.12, 0xFCC419),
                               (500, 566, -0.12, 0x51CF66), (560, 520, 0.2, 0x4C6EF5),
                               (596, 556, -0.3, 0xCC5DE8)):
        crayon(c, x, y, 44, angle, col)
    return c.rgb_array()


# ------------------------------------------------------- icon and cursor ----
def icon_picture():
    c = Canvas(32, 32)
    c.ellipse(16, 17, 14.5, 13, fill=(236, 180, 110), outline=INK, width=1.3)
    c.ellipse(21, 23, 3.2, fill=(0, 0, 0, 0))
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


# ----------------------------------------------------------------- main ----
def stored8(rgb):
    """What an 8-bit picture looks like once stored, for pictures cropped from it."""
    index, colours = bmpio.quantise(rgb)
    return colours[index]


def main():
    root = sys.argv[1]
    preview = sys.argv[2] if len(sys.argv) > 2 else None
    bmp = os.path.join(root, 'resources', 'bitmaps')
    ico = os.path.join(root, 'resources', 'icons')
    os.makedirs(bmp, exist_ok=True)
    os.makedirs(ico, exist_ok=True)
    made = {}

    def put(name, array, bits):
        data = bmpio.bmp24_bytes(array) if bits == 24 else bmpio.bmp8_bytes(array)
        bmpio.write(os.path.join(bmp, name + '.bmp'), data)
        made[name] = array

    screen = frame_picture()
    put('top_bottom_border', np.concatenate([screen[0:70], screen[530:600]]), 24)
    put('left_right_border', np.concatenate([screen[70:530, 0:70], screen[70:530, 730:800]], axis=1),
        24)
    check_titles()
    put('titles', titles_picture(), 8)
    put('dot_pattern', dot_tile(False), 24)
    put('dot_pattern_shadow', dot_tile(True), 24)
    panel = panel_picture()
    put('intro_backgrd', panel, 8)
    panel = made['intro_backgrd'] = stored8(panel)
    put('intro_scr', intro_title(panel), 24)
    put('copyright', copyright_picture(panel), 8)
    frame = about_frame(panel)
    put('about_text_frame', frame, 8)
    frame = stored8(frame)
    put('print_options', print_options(frame), 8)
    ending = ending_picture()
    put('ending_scrn', ending, 24)

    for name, (x, y, w, h) in COMMANDS.items():
        bg = background_at(screen, x, y, w, h)
        for pressed in (False, True):
            arr = face(bg, COMMAND_COLOURS[name], pressed, command_content(name, w, h))
            put(name.lower() + ('_btn_dn' if pressed else '_btn'), arr, 24)
    ok_bg = background_at(panel, 128, 300, 96, 46)
    for pressed in (False, True):
        put('ok_button_' + ('down' if pressed else 'up'),
            face(ok_bg, 0x3FBF5F, pressed, ok_content(96, 46)), 24)
        put('quit_btn_' + ('dn' if pressed else 'up') + '_end',
            face(background_at(ending, 354, 544, 96, 46), 0xF25C54, pressed,
                 command_content('Quit', 96, 46)), 24)
    for kind, y, colour in (('About', 70, 0xFF9F1C), ('PrintOpt', 136, 0x3D9BE9),
                            ('Done', 248, 0x3FBF5F)):
        bg = background_at(panel, 78, y, 208, 46)
        for pressed in (False, True):
            put(KIND_FILES[kind] + ('_down' if pressed else '_up'),
                face(bg, colour, pressed, menu_content(kind, 208, 46), radius=14), 24)

    # a swatch is always shown on the same button, so it takes that button's background
    for g in range(8):
        put('group_%d' % (91 + g), group_picture(background_at(screen, GROUP_X[g], 12, 46, 45), g),
            24)
    for i in range(1, 225):
        x, y = SHADE_POS[(i - 1) % 28]
        put('shade_%d' % (100 + i), swatch(background_at(screen, x, y, 46, 45), i), 24)

    rgb, transparent = icon_picture()
    bmpio.write(os.path.join(ico, 'mellowtint.ico'), bmpio.ico_bytes(rgb, transparent))
    black, transparent = cursor_picture()
    bmpio.write(os.path.join(ico, 'edit.cur'), bmpio.cur_bytes(black, transparent))
    made['icon'] = rgb
    made['cursor'] = np.where(transparent[:, :, None], (0, 200, 120),
                              np.where(black[:, :, None], 0, 255)).astype(np.uint8)
    if preview:
        os.makedirs(preview, exist_ok=True)
        for name, arr in made.items():
            draw.save_png(arr, os.path.join(preview, name + '.png'))


if __name__ == '__main__':
    main()
