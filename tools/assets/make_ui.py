#!/usr/bin/python3
# Draws every interface picture of the program (frame, buttons, colour swatches,
# titles, intro screen, dialog pictures, ending screen, icon, cursor) and writes
# them as BMP/ICO/CUR files into resources/. Usage: make_ui.py <repo root> [preview dir]
import os
import sys

import numpy as np

import bmpio
import draw
from buttons import (COMMAND_COLOURS, KIND_FILES, command_content, face, group_picture,
                     menu_content, ok_content, swatch, background_at)
from frame import check_titles, frame_picture, titles_picture
from layout import COMMANDS, GROUP_X, SHADE_POS
from pointers import cursor_picture, icon_picture
from screens import (about_frame, copyright_picture, dot_tile, ending_picture, intro_title,
                     panel_picture, print_options)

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
