# The intro screen's pictures (dotted background, wooden panel, title card,
# maker information), the dialog pictures and the ending screen.
import math

import numpy as np

import draw
import icons
import textures
from buttons import background_at
from decor import LETTER_COLOURS, crayon, rainbow, splat, title_word
from draw import Canvas

INK = icons.INK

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
