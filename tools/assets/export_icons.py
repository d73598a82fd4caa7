# The program icon as PNG files for the desktop's hicolor theme (48, 128 and 256
# pixels), drawn from the same design as the 32 x 32 icon in the executable: the design
# is drawn at a finer supersampling, so its lines and shapes scale instead of its pixels.
#   python3 export_icons.py <root>
import os
import sys

from PIL import Image

import draw
import pointers

SIZES = (48, 128, 256)
DESIGN = 32  # the size the design is laid out in


def icon_at(size):
    """The icon design as an RGBA image of size x size pixels, with real transparency."""
    drawn = []

    class Recording(draw.Canvas):
        def __init__(self, *args, **kwargs):
            super().__init__(*args, **kwargs)
            drawn.append(self)

    saved_scale, saved_canvas = draw.SCALE, pointers.Canvas
    draw.SCALE = 4 * size // DESIGN
    pointers.Canvas = Recording
    try:
        pointers.icon_picture()
    finally:
        draw.SCALE, pointers.Canvas = saved_scale, saved_canvas
    return drawn[0].img.resize((size, size), Image.LANCZOS)


def main(root):
    for size in SIZES:
        folder = os.path.join(root, 'resources', 'icons', 'hicolor', '%dx%d' % (size, size))
        os.makedirs(folder, exist_ok=True)
        icon_at(size).save(os.path.join(folder, 'mellowtint.png'), optimize=True)


if __name__ == '__main__':
    main(sys.argv[1])
