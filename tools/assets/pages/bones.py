# BONES: a spotted puppy sitting by its kennel with its bones, a rainbow
# overhead and tulips beside a stepping-stone path.
import math

from pagedraw import Page
from scenery import cloud


def rainbow(p, cx, cy, radii, name):
    """Bands of a rainbow whose feet at height cy are left for clouds to hide,
    outermost radius first."""
    for r in radii:
        p.stroke([(cx + r * math.cos(math.pi * k / 89), cy - r * math.sin(math.pi * k / 89))
                  for k in range(90)])
    for k in range(len(radii) - 1):
        r = (radii[k] + radii[k + 1]) / 2
        p.seed('%s %d' % (name, k), cx, cy - r)


def roof_rung(t, side, extra):
    """The line across the kennel roof at t (0 apex, 1 eaves), longer by extra at both ends."""
    x0, y0 = 112 + side * 104 * t, 120 + 96 * t
    x1, y1 = 112 + side * 92 * t, 146 + 82 * t
    dx, dy = (x1 - x0) / 26, (y1 - y0) / 26
    return [(x0 - dx * extra, y0 - dy * extra), (x1 + dx * extra, y1 + dy * extra)]


def kennel(p):
    p.rect(28, 206, 196, 372)
    with p.inside([(28, 206), (196, 206), (196, 372), (28, 372)]):
        for y in (246, 286, 326):
            p.stroke([(20, y), (204, y)], width=3)
    p.seed('kennel wall', 44, 230)
    p.seed('kennel wall low', 44, 350)
    arch = [(112 + 44 * math.cos(a), 300 + 44 * math.sin(a))
            for a in [math.pi + k * math.pi / 20 for k in range(21)]]
    p.poly([(68, 372)] + arch + [(156, 372)])
    p.seed('kennel door', 112, 330)
    roof = p.poly([(8, 216), (112, 120), (216, 216), (204, 228), (112, 146), (20, 228)])
    with p.inside(roof):
        p.stroke([(112, 110), (112, 150)], width=3)
        for k in range(1, 6):
            for side in (-1, 1):
                p.stroke(roof_rung(k / 6, side, 8), width=3)
    for k in range(6):
        for side, name in ((-1, 'left'), (1, 'right')):
            (x0, y0), (x1, y1) = roof_rung((k + 0.5) / 6, side, 0)
            p.seed('roof %s %d' % (name, k), (x0 + x1) / 2, (y0 + y1) / 2)
    p.seed('gable', 112, 180)
    p.blob([(84, 214), (140, 214), (146, 227), (140, 240), (84, 240), (78, 227)], tension=0.3)
    p.seed('name plate', 112, 227)


def bone(p, cx, cy, ang, length, name):
    ca, sa = math.cos(ang), math.sin(ang)

    def B(u, v):
        return (cx + u * ca - v * sa, cy + u * sa + v * ca)
    h = length / 2
    p.blob([B(-h + 10, -5), B(-h + 4, -15), B(-h - 8, -14), B(-h - 6, -3), B(-h - 12, 4),
            B(-h - 4, 15), B(-h + 8, 8), B(0, 6), B(h - 8, 8), B(h + 4, 15), B(h + 12, 4),
            B(h + 6, -3), B(h + 8, -14), B(h - 4, -15), B(h - 10, -5), B(0, -6)], tension=0.45)
    p.seed(name, cx, cy)


def tulip(p, x, y, h, lean, name):
    top = (x + lean, y - h)
    p.blob([(x + 2, y), (x - 16, y - h * 0.3), (x - 26, y - h * 0.62), (x - 4, y - h * 0.4),
            (x + 2, y - h * 0.3)], tension=0.5)
    p.tube([(x, y), (x + lean * 0.4, y - h * 0.5), top], 8)
    p.seed(name + ' leaf', x - 9, y - h * 0.34)
    tx, ty = top
    p.blob([(tx - 16, ty - 26), (tx - 8, ty - 12), (tx, ty - 28), (tx + 8, ty - 12),
            (tx + 16, ty - 26), (tx + 15, ty - 4), (tx, ty + 4), (tx - 15, ty - 4)], tension=0.35)
    p.curve([(tx - 8, ty - 12), (tx - 4, ty - 4), (tx, ty + 2)], width=3)
    p.curve([(tx + 8, ty - 12), (tx + 4, ty - 4), (tx, ty + 2)], width=3)
    p.seed(name + ' flower left', tx - 11, ty - 10)
    p.seed(name + ' flower middle', tx, ty - 14)
    p.seed(name + ' flower right', tx + 11, ty - 10)


def kite(p, cx, cy):
    top, right, bottom, left = (cx, cy - 44), (cx + 32, cy - 6), (cx, cy + 52), (cx - 32, cy - 6)
    p.curve([bottom, (cx - 12, cy + 80), (cx - 26, cy + 110), (cx - 34, cy + 138)], width=3)
    tail = [bottom, (cx + 42, cy + 56), (cx + 84, cy + 40), (cx + 126, cy + 54)]
    p.curve(tail, width=3)
    for k, (x, y) in enumerate(tail[1:]):
        for side in (-1, 1):
            p.blob([(x, y), (x + side * 16, y - 10), (x + side * 18, y + 8)], tension=0.3)
            p.seed('kite bow %d %d' % (k, side), x + side * 11, y)
    kite_shape = p.poly([top, right, bottom, left])
    with p.inside(kite_shape):
        p.stroke([top, bottom], width=3)
        p.stroke([left, right], width=3)
    for dx, dy, name in ((-10, -16, 'a'), (10, -16, 'b'), (-10, 14, 'c'), (10, 14, 'd')):
        p.seed('kite ' + name, cx + dx, cy + dy)


def puppy(p):
    # tail behind, wagging up and to the right
    p.blob([(420, 336), (448, 300), (470, 262), (486, 246), (492, 256), (480, 290), (452, 340),
            (432, 356)], tension=0.5)
    p.seed('tail', 466, 280)
    p.curve([(500, 236), (508, 246), (510, 262)], width=3)
    p.curve([(510, 220), (522, 234), (526, 256)], width=3)
    # body, sitting: a pear shape
    body = p.blob([(300, 262), (380, 256), (430, 300), (448, 360), (430, 404), (360, 418),
                   (290, 410), (262, 360), (270, 300)], tension=0.5)
    with p.inside(body):
        p.blob([(250, 330), (280, 324), (290, 360), (274, 384), (250, 370)], tension=0.5)
    p.seed('body', 410, 282)
    p.seed('spot side', 272, 352)
    # haunch and back foot
    haunch = p.blob([(384, 296), (436, 330), (456, 384), (440, 412), (380, 412), (362, 360),
                     (366, 320)], tension=0.5)
    with p.inside(haunch):
        p.blob([(404, 340), (430, 346), (436, 372), (414, 380), (400, 362)], tension=0.5)
    p.seed('haunch', 392, 392)
    p.seed('spot', 418, 360)
    foot = p.blob([(392, 398), (454, 394), (470, 410), (454, 424), (392, 424), (382, 412)],
                  tension=0.5)
    with p.inside(foot):
        for x in (440, 454):
            p.stroke([(x, 412), (x, 432)], width=3)
    p.seed('back foot', 410, 412)
    # front legs with paws, their tops under the chest
    for x, name in ((304, 'left'), (356, 'right')):
        p.blob([(x - 20, 310), (x + 18, 310), (x + 20, 360), (x + 22, 400), (x - 20, 402),
                (x - 18, 360)], tension=0.3)
        p.seed('front leg ' + name, x, 370)
        paw = p.blob([(x - 28, 404), (x - 22, 392), (x + 22, 392), (x + 30, 404), (x + 26, 422),
                      (x - 26, 422)], tension=0.4)
        with p.inside(paw):
            for dx in (-9, 9):
                p.stroke([(x + dx, 410), (x + dx, 428)], width=3)
        p.seed('paw ' + name, x, 400)
    p.blob([(282, 262), (380, 262), (384, 300), (368, 330), (330, 344), (292, 330), (278, 300)],
           tension=0.5)
    p.seed('chest', 330, 316)
    # collar with a bone-shaped tag
    p.blob([(268, 250), (330, 266), (392, 246), (398, 262), (330, 286), (262, 266)], tension=0.4)
    p.seed('collar', 362, 262)
    bone(p, 330, 306, 0.0, 28, 'tag')
    # head
    head = p.blob([(270, 150), (330, 118), (392, 150), (410, 200), (392, 246), (330, 262),
                   (270, 246), (252, 200)], tension=0.5)
    with p.inside(head):
        p.blob([(346, 120), (392, 140), (408, 196), (372, 192), (350, 160)], tension=0.5)
    p.seed('head', 306, 140)
    p.seed('eye patch', 390, 176)
    # ears
    for side, name in ((-1, 'left'), (1, 'right')):
        ex = 330 + side * 72
        p.blob([(ex - side * 26, 136), (ex + side * 14, 138), (ex + side * 36, 200),
                (ex + side * 30, 262), (ex + side * 8, 258), (ex - side * 4, 196)], tension=0.5)
        p.seed('ear ' + name, ex + side * 16, 210)
    # eyes
    for ex in (300, 360):
        p.ellipse(ex, 182, 13, 15)
        p.dot(ex + 2, 186, 8)
        p.ellipse(ex - 1, 181, 3.4, 3.4, fill=255, width=0)
        p.seed('eye %d' % ex, ex - 6, 174)
    p.arc(300, 168, 18, 220, 300, width=3)
    p.arc(360, 168, 18, 240, 320, width=3)
    # muzzle, nose, mouth and tongue
    muzzle = p.blob([(290, 210), (330, 198), (370, 210), (380, 232), (358, 250), (302, 250),
                     (280, 232)], tension=0.5)
    with p.inside(muzzle):
        p.curve([(300, 226), (314, 238), (330, 230), (346, 238), (360, 226)], width=3)
    tongue = p.blob([(318, 236), (342, 236), (346, 262), (330, 272), (314, 262)], tension=0.5)
    with p.inside(tongue):
        p.stroke([(330, 228), (330, 258)], width=3)
    p.seed('tongue', 322, 252)
    p.seed('muzzle', 300, 220)
    p.blob([(314, 206), (346, 206), (340, 220), (330, 224), (320, 220)], fill=0, tension=0.5)


def draw():
    p = Page()
    # the rainbow and its clouds stand clear of the puppy's ear, so the sky is one region
    rainbow(p, 566, 176, [100, 88, 76, 64, 52], 'rainbow')
    cloud(p, [(470, 186, 14), (484, 170, 24), (510, 176, 22), (528, 190, 14), (496, 194, 16)],
          'cloud left')
    cloud(p, [(608, 188, 14), (632, 172, 24), (660, 180, 22), (680, 192, 14), (642, 196, 16)],
          'cloud right')
    p.seed('sky', 300, 40)
    kite(p, 84, 52)
    # the lawn meets the sky in a gentle curve
    p.curve([(-10, 286), (200, 276), (440, 290), (670, 278)])
    p.seed('lawn', 300, 446)
    kennel(p)
    # stepping stones to the kennel door
    for k, (x, y, rx) in enumerate(((100, 392, 30), (150, 420, 26), (226, 444, 28))):
        p.blob([(x - rx, y), (x - rx * 0.6, y - 12), (x + rx * 0.5, y - 13), (x + rx, y - 2),
                (x + rx * 0.7, y + 11), (x - rx * 0.5, y + 12)], tension=0.5)
        p.seed('stone %d' % k, x, y)
    # the dinner bowl
    bowl = p.blob([(510, 380), (616, 380), (608, 420), (518, 420)], tension=0.15)
    with p.inside(bowl):
        p.stroke([(500, 400), (626, 400)], width=3)
    p.ellipse(563, 380, 54, 11)
    p.seed('bowl rim', 563, 380)
    p.seed('bowl top', 530, 392)
    p.seed('bowl bottom', 563, 412)
    bone(p, 150, 350, -0.3, 54, 'bone one')
    bone(p, 570, 446, 0.15, 60, 'bone two')
    for k, (x, h, lean) in enumerate(((548, 76, -10), (592, 96, 2), (634, 72, 10))):
        tulip(p, x, 340, h, lean, 'tulip %d' % k)
    p.blob([(498, 358), (516, 338), (560, 328), (620, 326), (672, 330), (672, 358)], tension=0.3)
    p.seed('flower bed', 590, 350)
    puppy(p)
    return p
