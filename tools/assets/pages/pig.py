# PIG: a happy pig by its mud puddle in the farmyard, with a barn, a fence,
# a hay bale, a chick, birds and the sun peeping in from the corner.
import math

from pagedraw import Page


def corner_sun(p):
    """A quarter sun in the top left corner with pointed rays."""
    for k in range(6):
        a = math.radians(8 + 15 * k)
        b = math.radians(8 + 15 * k + 8)
        mid = (a + b) / 2
        p.poly([(78 * math.cos(a), 78 * math.sin(a)), (112 * math.cos(mid), 112 * math.sin(mid)),
                (78 * math.cos(b), 78 * math.sin(b))])
        p.seed('sun ray %d' % k, 92 * math.cos(mid), 92 * math.sin(mid))
    p.ellipse(-6, -6, 76)
    p.seed('sun', 30, 30)


def barn(p):
    p.rect(470, 136, 650, 300)
    p.poly([(452, 146), (500, 80), (620, 80), (668, 146)])
    with p.inside([(452, 146), (500, 80), (620, 80), (668, 146)]):
        p.stroke([(440, 114), (680, 114)], width=3)
    p.seed('barn roof top', 560, 96)
    p.seed('barn roof', 560, 130)
    with p.inside([(470, 136), (650, 136), (650, 300), (470, 300)]):
        for x in range(490, 650, 20):
            p.stroke([(x, 130), (x, 306)], width=3)
    for k, x in enumerate(range(480, 650, 20)):
        if not 515 < x < 605:
            p.seed('barn plank %d' % k, x, 170)
    p.rect(522, 206, 598, 300)
    with p.inside([(522, 206), (598, 206), (598, 300), (522, 300)]):
        p.stroke([(522, 206), (598, 300)], width=4)
        p.stroke([(598, 206), (522, 300)], width=4)
    for name, x, y in (('top', 560, 220), ('left', 532, 253), ('right', 588, 253),
                       ('bottom', 560, 290)):
        p.seed('barn door ' + name, x, y)
    p.rect(540, 150, 580, 184, radius=4)
    with p.inside([(540, 150), (580, 150), (580, 184), (540, 184)]):
        p.stroke([(560, 146), (560, 190)], width=3)
    p.seed('loft left', 550, 167)
    p.seed('loft right', 570, 167)
    # the plank seeds above skip the door; the planks under the loft split there
    for k, x in enumerate(range(520, 600, 20)):
        p.seed('plank over door %d' % k, x + 10, 196)


def fence(p):
    for x in (20, 76):
        p.poly([(x - 11, 296), (x - 11, 214), (x, 200), (x + 11, 214), (x + 11, 296)])
        p.seed('post %d' % x, x, 250)
    for y in (224, 262):
        for x0, x1 in ((-10, 9), (31, 65), (87, 130)):
            p.rect(x0, y, x1, y + 14, width=3.4)
            p.seed('rail %d %d' % (x0, y), max(3, x0 + 8), y + 7)


def hay_bale(p, x, y):
    p.rect(x - 56, y - 40, x + 56, y + 40, radius=14)
    p.seed('hay bale', x - 30, y)
    p.ellipse(x + 40, y, 26, 40)
    with p.inside([(x - 56, y - 40), (x + 14, y - 40), (x + 14, y + 40), (x - 56, y + 40)]):
        for dy in (-14, 14):
            p.stroke([(x - 60, y + dy), (x + 20, y + dy)], width=3)
    p.seed('hay top', x - 30, y - 26)
    p.seed('hay bottom', x - 30, y + 26)
    p.arc(x + 40, y, 14, 0, 330, width=3)
    p.seed('hay end', x + 40, y + 30)


def chick(p, cx, cy):
    p.blob([(cx - 20, cy), (cx - 10, cy - 18), (cx + 14, cy - 16), (cx + 26, cy - 24),
            (cx + 24, cy + 2), (cx + 6, cy + 16), (cx - 14, cy + 14)], tension=0.5)
    p.seed('chick', cx, cy + 6)
    p.ellipse(cx - 14, cy - 24, 15)
    p.seed('chick head', cx - 10, cy - 30)
    p.poly([(cx - 25, cy - 32), (cx - 46, cy - 23), (cx - 25, cy - 15)], width=3)
    p.seed('chick beak', cx - 32, cy - 23)
    p.dot(cx - 18, cy - 27, 3)
    p.blob([(cx - 2, cy - 6), (cx + 16, cy - 8), (cx + 10, cy + 6)], tension=0.4)
    p.seed('chick wing', cx + 8, cy - 3)
    for dx in (-6, 6):
        p.stroke([(cx + dx, cy + 15), (cx + dx, cy + 26)], width=3)
        p.stroke([(cx + dx - 5, cy + 27), (cx + dx + 5, cy + 27)], width=3)


def pig(p):
    # short thick legs first; the body hides their tops
    for x, dy in ((236, 4), (286, -4), (394, -4), (450, 4)):
        top, bottom = 318 + dy, 404 + dy
        p.blob([(x - 21, top), (x + 21, top), (x + 19, bottom - 14), (x - 19, bottom - 14)],
               tension=0.2)
        p.seed('leg %d' % x, x, bottom - 28)
        hoof = p.blob([(x - 20, bottom - 16), (x + 20, bottom - 16), (x + 21, bottom),
                       (x - 21, bottom)], tension=0.2)
        with p.inside(hoof):
            p.stroke([(x, bottom - 24), (x, bottom + 4)], width=3)
        p.seed('hoof %d left' % x, x - 10, bottom - 7)
        p.seed('hoof %d right' % x, x + 10, bottom - 7)
    # the curly tail
    p.curve([(484, 262), (502, 256), (512, 240), (504, 226), (490, 228), (486, 242),
             (496, 248)], width=4)
    body = p.blob([(232, 236), (300, 206), (400, 204), (470, 226), (496, 280), (470, 334),
                   (380, 352), (280, 350), (226, 318)], tension=0.5)
    with p.inside(body):
        p.blob([(394, 232), (436, 228), (454, 258), (428, 278), (398, 266)], tension=0.5)
    p.seed('pig body', 340, 300)
    p.seed('pig patch', 426, 252)
    # a round head facing us, ears folding forward
    p.blob([(146, 222), (196, 184), (256, 190), (290, 236), (282, 292), (230, 324), (166, 316),
            (130, 270)], tension=0.5)
    p.seed('pig head', 250, 214)
    p.blob([(150, 214), (130, 170), (140, 150), (184, 170), (196, 196)], tension=0.5)
    p.seed('ear left', 154, 178)
    p.blob([(236, 192), (262, 154), (280, 150), (290, 196), (272, 218)], tension=0.5)
    p.seed('ear right', 268, 180)
    # snout with nostrils in the middle of the face, eyes above, cheeks, smile
    p.blob([(176, 254), (208, 248), (236, 256), (240, 278), (226, 294), (194, 296), (172, 282)],
           tension=0.5)
    p.seed('snout', 206, 258)
    p.ellipse(196, 274, 5, 8, fill=0)
    p.ellipse(218, 274, 5, 8, fill=0)
    for ex in (184, 234):
        p.ellipse(ex, 226, 9, 11)
        p.dot(ex - 1, 228, 5)
        p.seed('eye %d' % ex, ex + 3, 220)
    for cx in (158, 262):
        p.ellipse(cx, 276, 12, 8)
        p.seed('cheek %d' % cx, cx, 276)
    p.curve([(190, 306), (208, 312), (226, 306)], width=3)


def draw():
    p = Page()
    corner_sun(p)
    for x, y, w in ((290, 60, 22), (330, 44, 16), (372, 70, 18)):
        p.curve([(x - w, y), (x - w * 0.5, y - w * 0.45), (x, y)], width=3)
        p.curve([(x, y), (x + w * 0.5, y - w * 0.45), (x + w, y)], width=3)
    p.seed('sky', 380, 150)
    with p.moved(24, 0):
        barn(p)
    fence(p)
    p.stroke([(-10, 296), (494, 296)])
    p.seed('yard', 560, 420)
    hay_bale(p, 584, 372)
    # the mud puddle under the pig, with bubbles
    p.blob([(150, 396), (260, 380), (400, 382), (500, 404), (450, 438), (300, 448), (170, 436)],
           tension=0.5)
    p.seed('mud', 200, 420)
    for k, (x, y, r) in enumerate(((330, 424, 9), (352, 432, 6), (460, 414, 7))):
        p.ellipse(x, y, r)
        p.seed('bubble %d' % k, x, y)
    with p.moved(-26, 0):
        pig(p)
    chick(p, 60, 400)
    for x in (28, 620):
        for dx in (-8, 0, 8):
            p.stroke([(x + dx * 0.5, 452), (x + dx, 438 - abs(dx) * 0.3)], width=3)
    return p
