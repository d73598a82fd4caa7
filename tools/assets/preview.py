#!/usr/bin/python3
# Composes previews of the screens from the generated resources, laid out with
# the program's screen geometry: colouring screen (per page), intro screen,
# information menu, About (with the dialog's texts), print options and ending
# screen. PNGs go to the given directory; they are for looking at, not for
# committing.
# Usage: preview.py <repo root> <output dir>
import os
import sys

import numpy as np
from PIL import Image, ImageDraw, ImageFont

import draw
import layout
import palette


def load_bmp(path):
    return np.asarray(Image.open(path).convert('RGB'))


def load_page(path):
    data = open(path, 'rb').read()
    offset = int.from_bytes(data[10:14], 'little')
    rows = np.frombuffer(data[offset:offset + 84 * 460], np.uint8).reshape(460, 84)
    bits = np.unpackbits(rows, axis=1)[:, :660][::-1]
    out = np.zeros((460, 660, 3), np.uint8)
    out[bits == 1] = palette.colour(225)
    return out


def main():
    root, out = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    b = lambda name: load_bmp(os.path.join(root, 'resources', 'bitmaps', name + '.bmp'))
    tb, lr, titles = b('top_bottom_border'), b('left_right_border'), b('titles')
    pages = [('bones', 10), ('duck', 21), ('parrots', 34), ('pig', 35), ('spider', 41),
             ('buy_me', 0)]
    for group in (1, 5):
        for name, row in pages:
            s = np.zeros((600, 800, 3), np.uint8)
            s[0:70], s[530:600] = tb[0:70], tb[70:140]
            s[70:530, 0:70], s[70:530, 730:800] = lr[:, 0:70], lr[:, 70:140]
            path = os.path.join(root, 'data', name + '.col')
            s[70:530, 70:730] = load_page(path) if os.path.exists(path) else 239
            s[561:571, 330:470] = titles[10 * row:10 * row + 10]
            for cmd, (x, y, w, h) in layout.COMMANDS.items():
                s[y:y + h, x:x + w] = b(cmd.lower() + '_btn')[:h, :w]
            for g, x in enumerate(layout.GROUP_X):
                pic = b('group_%d' % (91 + g))
                s[12:57, x:x + 45] = pic[45:90, :45] if g == group else pic[0:45, :45]
            for k, (x, y) in enumerate(layout.SHADE_POS):
                pic = b('shade_%d' % (101 + 28 * group + k))
                s[y:y + 45, x:x + 45] = pic[45:90, :45] if k == 0 else pic[0:45, :45]
            Image.fromarray(s).save(os.path.join(out, 'screen_%s_g%d.png' % (name, group)))
    # intro
    s = np.zeros((600, 800, 3), np.uint8)
    dot, dsh = b('dot_pattern'), b('dot_pattern_shadow')
    s[:] = np.tile(dot, (75, 100, 1))
    for y in range(128, 481, 8):
        s[y:y + 8, 576:584] = dsh
    for x in range(224, 569, 8):
        s[480:488, x:x + 8] = dsh
    s[120:480, 216:576] = b('intro_backgrd')
    s[134:346, 230:562] = b('intro_scr')
    s[354:409, 235:555] = b('copyright')
    s[420:466, 344:440] = b('ok_button_up')
    Image.fromarray(s).save(os.path.join(out, 'intro.png'))
    # dialogs (360 x 360 each, shown alone)
    d = b('intro_backgrd').copy()
    for name, y in (('about_up', 70), ('print_opt_up', 136), ('done_btn_up', 248)):
        d[y:y + 46, 78:286] = b(name)
    Image.fromarray(d).save(os.path.join(out, 'dlg_info.png'))
    d = b('intro_backgrd').copy()
    d[20:285, 18:342] = b('about_text_frame')
    d[300:346, 128:224] = b('ok_button_up')
    about = Image.fromarray(d)
    pen = ImageDraw.Draw(about)
    icon = Image.open(os.path.join(root, 'resources', 'icons', 'mellowtint.ico')).convert('RGBA')
    about.paste(icon, (164, 44), icon)
    sample = [(96, 'Mellowtint', 'Bold', 16), (116, 'Version 1.0', 'Bold', 13),
              (160, 'A colouring book for young children.', 'Bold', 13),
              (178, 'All its pictures, sounds and music are its own.', 'Regular', 13),
              (204, 'Made by the Mellowtint team', 'Regular', 13),
              (222, '\u00a9 2026. All rights reserved.', 'Regular', 13),
              (250, 'Have fun colouring!', 'Bold', 16)]
    for y, text, weight, size in sample:
        f = ImageFont.truetype(draw.FONTS['sans' if weight == 'Bold' else 'sans-regular'], size)
        pen.text((180, y + 9), text, font=f, fill=(0, 0, 0), anchor='mm')
    about.save(os.path.join(out, 'dlg_about.png'))
    d = b('intro_backgrd').copy()
    d[20:285, 18:342] = b('about_text_frame')
    d[300:346, 128:224] = b('ok_button_up')
    d[82:215, 54:302] = b('print_options')
    for y in (106, 140, 174):
        d[y + 6:y + 19, 78:91] = (255, 255, 255)
        d[y + 6, 78:91] = d[y + 18, 78:91] = 0
        d[y + 6:y + 19, 78] = d[y + 6:y + 19, 90] = 0
    Image.fromarray(d).save(os.path.join(out, 'dlg_print.png'))
    e = b('ending_scrn').copy()
    e[544:590, 354:450] = b('quit_btn_up_end')
    Image.fromarray(e).save(os.path.join(out, 'ending.png'))


if __name__ == '__main__':
    main()
