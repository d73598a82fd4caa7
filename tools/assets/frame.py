# The colouring screen's frame (wood with a calm band for the buttons and a
# plate for the page title) and the 51 page titles of the title strip.
import numpy as np

import draw
import pixel_font
import textures
from draw import Canvas, shade
from layout import PLATE, TRAY

TITLE_INK = (92, 52, 24)
TITLE_ROWS = [
    'BUY ME', 'AIRPLANE', 'ALLIGATOR', 'ANGELFISH', 'APPLES', 'BALLOONS', 'BEAR', 'BEE',
    'BICYCLE', 'BIRTHDAY', 'BONES', 'BUNNY', 'BUTTERFLY', 'CAKE', 'CAMEL', 'CASTLE', 'CAT',
    'CLOWN', 'COW', 'CRAB', 'DRAGON', 'DUCK', 'ELEPHANT', 'FARM', 'FIRE TRUCK', 'FISH',
    'FLOWERS', 'FROG', 'GIRAFFE', 'HORSE', 'KITE', 'LION', 'MONKEY', 'OWL', 'PARROTS', 'PIG',
    'PIRATE SHIP', 'PUPPY', 'ROBOT', 'ROCKET', 'SNOWMAN', 'SPIDER', 'SUNFLOWER', 'TEDDY BEAR',
    'TIGER', 'TRACTOR', 'TRAIN', 'TURTLE', 'UNICORN', 'WHALE', 'ZEBRA',
]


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


def check_titles():
    """The page table's rows hold its titles; every other row follows the catalogue's
    alphabetical order (row 0, BUY ME, stands first as the shop's own page)."""
    for row, title in ((0, 'BUY ME'), (10, 'BONES'), (21, 'DUCK'), (34, 'PARROTS'), (35, 'PIG'),
                       (41, 'SPIDER')):
        assert TITLE_ROWS[row] == title, (row, title)
    assert len(TITLE_ROWS) == 51 and TITLE_ROWS[1:] == sorted(TITLE_ROWS[1:])


def titles_picture():
    """Each title in the pixel capitals, centred on rows 1 to 8 of its 10-pixel
    row in two colours only, so it is crisp at 1x."""
    img = np.empty((510, 140, 3), np.uint8)
    img[:] = PLATE
    for r, t in enumerate(TITLE_ROWS):
        mask = pixel_font.text_mask(t)
        x = (140 - mask.shape[1]) // 2
        img[10 * r + 1:10 * r + 9, x:x + mask.shape[1]][mask] = TITLE_INK
    return img
