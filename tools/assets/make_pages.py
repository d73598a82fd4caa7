#!/usr/bin/python3
# Draws the six colouring pages (bones, duck, parrots, pig, spider, buy_me) as
# 660 x 460 line art and writes them as 1-bit page files into data/. Each page
# lists seed points, one per region that must stay closed; the generator stops
# with an error when two seeds share a region (a leak) or a seed is not blank,
# and writes the seeds to tests/resources/page_regions.txt for the tests.
# Usage: make_pages.py <repo root> [preview dir]
import math
import os
import sys

import numpy as np
from PIL import Image

import bmpio
import pagedraw
from pagedraw import Page
from scenery import butterfly, dragonfly, flower, grass, hills, sky

FONT = '/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf'
MIN_AREA = 40


# -------------------------------------------------------------- pages ----
def bones():
    """A happy puppy with its bones beside a dog house."""
    p = Page()
    sky(p, (70, 62, 32), [(250, 60, 1.0, 'cloud left'), (470, 80, 0.8, 'cloud right')], (380, 150))
    hills(p, 300, 12, 2, 0.5)
    p.seed('ground', 340, 440)
    # dog house
    p.rect(440, 200, 620, 372)
    p.poly([(420, 212), (530, 120), (640, 212)])
    p.poly([(446, 200), (530, 132), (614, 200)])
    p.seed('house roof', 530, 207)
    p.seed('house roof inside', 530, 170)
    arch = [(530 + 40 * math.cos(a), 292 + 40 * math.sin(a)) for a in np.linspace(math.pi, 2 * math.pi, 16)]
    p.poly([(490, 372)] + arch + [(570, 372)])
    p.rect(490, 215, 570, 245, radius=8)
    p.seed('house', 460, 330)
    p.seed('door', 530, 330)
    p.seed('sign', 530, 230)
    # dog bowl
    p.poly([(586, 392), (648, 392), (640, 420), (594, 420)])
    p.ellipse(617, 392, 31, 8)
    p.seed('bowl', 617, 410)
    p.seed('bowl food', 617, 392)
    # tail, body, legs
    p.tube([(316, 330), (350, 300), (364, 262), (352, 236)], 14)
    p.seed('tail', 356, 280)
    p.blob([(210, 300), (250, 262), (310, 268), (338, 320), (330, 380), (290, 404), (230, 404),
            (196, 370)])
    p.seed('body', 300, 320)
    p.blob([(296, 370), (330, 360), (350, 388), (340, 406), (300, 406)])
    p.seed('back paw', 322, 392)
    p.ellipse(219, 396, 21, 12)
    p.ellipse(265, 398, 21, 12)
    p.seed('front paw left', 219, 399)
    p.seed('front paw right', 265, 401)
    p.rect(207, 318, 235, 392, radius=13)
    p.rect(249, 318, 277, 394, radius=13)
    p.seed('front leg left', 221, 350)
    p.seed('front leg right', 263, 350)
    # head
    p.blob([(176, 180), (218, 150), (266, 160), (290, 200), (280, 250), (236, 272), (186, 256),
            (166, 220)])
    p.seed('head', 200, 170)
    p.blob([(168, 180), (150, 210), (146, 262), (164, 276), (184, 240), (190, 196)])
    p.blob([(272, 168), (300, 190), (312, 244), (294, 262), (276, 230), (266, 190)])
    p.seed('ear left', 164, 236)
    p.seed('ear right', 294, 230)
    p.ellipse(230, 232, 34, 24)
    p.seed('snout', 214, 246)
    p.ellipse(230, 218, 12, 8, fill=0)
    p.curve([(230, 226), (230, 240)], width=3)
    p.arc(218, 240, 12, 20, 120, width=3)
    p.arc(242, 240, 12, 60, 160, width=3)
    p.ellipse(205, 196, 10)
    p.ellipse(255, 196, 10)
    p.dot(207, 198, 5)
    p.dot(253, 198, 5)
    p.seed('eye left', 200, 192)
    p.seed('eye right', 250, 192)
    # collar and tag
    p.blob([(194, 262), (236, 276), (280, 258), (284, 270), (238, 290), (190, 276)], tension=0.3)
    p.seed('collar', 262, 272)
    p.ellipse(238, 296, 11)
    p.seed('tag', 238, 298)
    # bones on the ground
    for (cx, cy, ang, name) in ((110, 396, -0.25, 'bone left'), (380, 420, 0.18, 'bone right')):
        ca, sa = math.cos(ang), math.sin(ang)
        pts = []
        for ex in (-1, 1):
            for ey in (-1, 1):
                x, y = ex * 38, ey * 9
                pts.append((cx + x * ca - y * sa, cy + x * sa + y * ca, 11))
        body = [(cx + u * ca, cy + u * sa, 10) for u in np.linspace(-34, 34, 12)]
        p.union(pts + body)
        p.seed(name, cx, cy)
    for x, y in ((40, 440), (170, 445), (450, 440), (520, 400), (600, 448), (60, 360),
                 (410, 372)):
        grass(p, x, y)
    flower(p, 380, 318, 14, name='flower', stem=28)
    return p


def duck():
    """A mother duck and two ducklings on a pond among reeds."""
    p = Page()
    sky(p, (590, 60, 30), [(120, 60, 1.0, 'cloud left'), (380, 50, 0.75, 'cloud middle')],
        (300, 150))
    hills(p, 250, 14, 3, 1.0)
    p.seed('hill', 330, 258)
    dragonfly(p, 440, 140)
    # the pond
    p.blob([(20, 330), (120, 282), (330, 272), (560, 284), (650, 330), (600, 420), (330, 446),
            (70, 420)])
    p.seed('pond', 330, 420)
    p.seed('grass', 12, 380)
    for y, x0, x1 in ((360, 70, 160), (404, 420, 520), (430, 200, 290)):
        p.curve([(x0, y), ((x0 + x1) / 2, y - 6), (x1, y)], width=3)
    # lily pad with flower
    p.blob([(520, 344), (560, 330), (606, 338), (612, 356), (560, 366), (516, 360)])
    p.seed('lily pad', 590, 355)
    flower(p, 560, 334, 15, 6, name='lily', stem=0)
    # reeds
    for x, top in ((40, 200), (62, 224), (88, 196), (620, 210), (642, 236)):
        p.stroke([(x, 330), (x, top + 40)], width=4)
        p.ellipse(x, top + 20, 8, 22)
        p.seed('reed %d' % x, x, top + 20)
    # mother duck: body, tail, wing, neck/head, beak
    p.blob([(200, 340), (230, 290), (330, 282), (400, 262), (420, 296), (400, 350), (330, 376),
            (240, 370)])
    p.seed('duck body', 260, 350)
    p.blob([(266, 310), (320, 298), (372, 310), (350, 340), (300, 346), (276, 334)])
    p.seed('wing', 320, 322)
    p.curve([(292, 316), (320, 328), (346, 322)], width=3)
    p.blob([(200, 300), (206, 240), (196, 190), (220, 150), (262, 144), (290, 170), (284, 206),
            (252, 232), (250, 290)])
    p.seed('duck head', 258, 170)
    p.blob([(206, 186), (160, 190), (150, 204), (166, 214), (204, 210)])
    p.curve([(146, 204), (180, 202), (214, 197)], width=3)
    p.seed('beak top', 176, 196)
    p.seed('beak bottom', 172, 209)
    p.ellipse(236, 176, 10)
    p.dot(233, 177, 5)
    p.seed('duck eye', 240, 170)
    # ducklings
    for (cx, cy, s, name) in ((476, 334, 0.72, 'duckling'), (110, 384, 0.64, 'little duckling')):
        p.blob([(cx - 40 * s, cy), (cx - 20 * s, cy - 30 * s), (cx + 40 * s, cy - 34 * s),
                (cx + 60 * s, cy - 46 * s), (cx + 56 * s, cy), (cx, cy + 26 * s)])
        p.seed(name + ' body', cx + 10 * s, cy)
        p.ellipse(cx - 20 * s, cy - 56 * s, 30 * s)
        p.seed(name + ' head', cx - 14 * s, cy - 70 * s)
        p.blob([(cx - 46 * s, cy - 60 * s), (cx - 80 * s, cy - 54 * s), (cx - 46 * s, cy - 44 * s)],
               tension=0.2)
        p.seed(name + ' beak', cx - 58 * s, cy - 53 * s)
        p.dot(cx - 28 * s, cy - 62 * s, 4)
    for x in (30, 200, 460, 600, 660):
        grass(p, x, 455)
    return p


def parrot_tail(p, cx, cy, s, flip, name):
    f = -1 if flip else 1

    def P(x, y):
        x += max(0, y - 70) * 0.22        # the tail sweeps down and back
        return (cx + f * x * s, cy + y * s)
    for k, dx in enumerate((-12, 6, 24)):
        p.blob([P(dx - 11, 70), P(dx - 13, 190), P(dx + 2 + k * 4, 252 - k * 10), P(dx + 11, 190),
                P(dx + 11, 70)], tension=0.45)
        p.seed('%s tail %d' % (name, k), *P(dx, 200))


def parrot(p, cx, cy, s, flip, name):
    """A parrot facing left (or right when flipped), feet at about cy + 104."""
    f = -1 if flip else 1

    def P(x, y):
        return (cx + f * x * s, cy + y * s)
    # crest feathers behind the head
    for k, (x, y) in enumerate(((-10, -118), (8, -124), (26, -112))):
        p.blob([P(x - 10, y + 30), P(x - 6, y), P(x + 5, y - 6), P(x + 11, y + 30)], tension=0.5)
        p.seed('%s crest %d' % (name, k), *P(x + 1, y + 8))
    p.blob([P(-26, -52), P(-38, 0), P(-30, 60), P(-6, 102), P(20, 98), P(40, 40), P(38, -22),
            P(24, -56)])
    p.seed(name + ' body', *P(-18, 40))
    p.ellipse(*P(0, -72), 36 * s)
    p.seed(name + ' head', *P(12, -90))
    # wing with two rows of feathers
    p.blob([P(10, -26), P(32, -34), P(46, 12), P(38, 72), P(22, 100), P(12, 48)])
    p.curve([P(10, 12), P(28, 20), P(46, 10)], width=3)
    p.curve([P(12, 58), P(28, 62), P(42, 56)], width=3)
    p.seed(name + ' wing top', *P(30, -10))
    p.seed(name + ' wing middle', *P(30, 38))
    p.seed(name + ' wing bottom', *P(28, 80))
    # white face patch with the eye
    p.ellipse(*P(-12, -74), 17 * s, 14 * s)
    p.dot(*P(-14, -74), 6)
    p.seed(name + ' face', *P(-4, -66))
    # hooked beak
    p.blob([P(-28, -88), P(-56, -90), P(-72, -70), P(-68, -44), P(-60, -52), P(-52, -64),
            P(-30, -62)], tension=0.45)
    p.blob([P(-32, -60), P(-54, -56), P(-48, -42), P(-30, -44)], tension=0.4)
    p.seed(name + ' beak', *P(-46, -76))
    p.seed(name + ' chin', *P(-40, -51))
    # feet gripping the branch
    for dx in (-12, 12):
        p.ellipse(*P(dx, 106), 9 * s, 7 * s)


def parrots():
    """Two parrots on a jungle branch among big leaves, a vine and flowers."""
    p = Page()
    sky(p, (600, 58, 28), [], (330, 40))
    # big leaves round the edges
    for (x, y, ang, ln) in ((0, 110, 0.35, 150), (0, 272, -0.4, 160),
                            (660, 420, math.pi - 0.3, 150), (0, 470, -0.55, 140),
                            (120, -10, 1.15, 120)):
        ca, sa = math.cos(ang), math.sin(ang)

        def L(u, v):
            return (x + u * ca - v * sa, y + u * sa + v * ca)
        p.blob([L(0, 0), L(ln * 0.35, -ln * 0.22), L(ln, 0), L(ln * 0.35, ln * 0.22)], tension=0.55)
        p.stroke([L(-6, 0), L(ln + 6, 0)], width=3)
        p.seed('leaf %d %d up' % (x, y), *L(ln * 0.45, -ln * 0.09))
        p.seed('leaf %d %d down' % (x, y), *L(ln * 0.45, ln * 0.09))
    # a vine hanging from the top with little leaves
    vine = [(520, -10), (510, 60), (528, 130), (512, 196)]
    p.tube(vine, 7)
    for k, (vx, vy) in enumerate(((514, 40), (522, 100), (516, 160))):
        side = 1 if k % 2 else -1
        p.blob([(vx, vy), (vx + side * 20, vy - 14), (vx + side * 38, vy - 4), (vx + side * 20, vy + 8)],
               tension=0.5)
        p.seed('vine leaf %d' % k, vx + side * 20, vy - 3)
    p.seed('vine', 511, 66)
    parrot_tail(p, 220, 196, 1.0, False, 'red parrot')
    parrot_tail(p, 440, 200, 0.95, True, 'blue parrot')
    # the branch, over the tails
    p.blob([(-10, 314), (200, 292), (420, 298), (670, 266), (670, 298), (420, 330), (200, 324),
            (-10, 344)], tension=0.4)
    p.seed('branch', 120, 318)
    p.curve([(60, 326), (100, 322)], width=3)
    p.curve([(560, 292), (600, 286)], width=3)
    parrot(p, 220, 196, 1.0, False, 'red parrot')
    parrot(p, 440, 200, 0.95, True, 'blue parrot')
    flower(p, 604, 356, 26, 5, name='hibiscus', stem=0)
    p.seed('air', 330, 420)
    return p


def pig():
    """A cheerful pig by a mud puddle in front of a fence and a barn."""
    p = Page()
    sky(p, (70, 60, 30), [(300, 56, 0.9, 'cloud')], (200, 130))
    # barn
    bx = 14
    p.rect(470 + bx, 120, 640 + bx, 300)
    p.poly([(455 + bx, 130), (555 + bx, 60), (655 + bx, 130)])
    p.seed('barn roof', 555 + bx, 100)
    p.rect(520 + bx, 200, 590 + bx, 300)
    p.stroke([(522 + bx, 202), (588 + bx, 298)], width=3)
    p.stroke([(588 + bx, 202), (522 + bx, 298)], width=3)
    p.seed('barn wall', 490 + bx, 250)
    p.seed('barn door top', 555 + bx, 215)
    p.seed('barn door left', 530 + bx, 250)
    p.seed('barn door right', 580 + bx, 250)
    p.seed('barn door bottom', 555 + bx, 290)
    p.rect(538 + bx, 140, 572 + bx, 172)
    p.seed('barn window', 555 + bx, 156)
    # ground and fence
    p.stroke([(-10, 300), (670, 300)])
    p.seed('ground', 470, 330)
    posts = range(20, 400, 62)
    for x in posts:
        p.poly([(x - 10, 300), (x - 10, 214), (x, 202), (x + 10, 214), (x + 10, 300)])
        if x < 120:
            p.seed('post %d' % x, x, 260)
    p.rect(-10, 226, 402, 240, width=3.4)
    p.rect(-10, 266, 402, 280, width=3.4)
    for x in posts:
        p.poly([(x - 10, 222), (x - 10, 300), (x + 10, 300), (x + 10, 222)])
    # mud puddle
    p.blob([(90, 400), (200, 372), (330, 380), (400, 412), (310, 444), (150, 442)])
    p.seed('mud', 160, 420)
    # pig body, legs, tail
    for x in (220, 262, 370, 410):
        p.rect(x - 16, 330, x + 16, 402, radius=6)
        p.rect(x - 16, 388, x + 16, 404, radius=4)
        p.seed('leg %d' % x, x, 380)
        p.seed('hoof %d' % x, x, 397)
    p.blob([(190, 300), (230, 236), (330, 222), (420, 240), (452, 300), (420, 356), (320, 372),
            (220, 356)])
    p.seed('pig body', 340, 300)
    p.stroke([(448, 280), (458, 270)], width=4)
    p.arc(466, 262, 9, 135, 440, width=4)
    # head with floppy ears on top
    p.ellipse(200, 250, 70, 62)
    p.seed('pig head', 200, 204)
    for side in (-1, 1):
        p.blob([(200 + side * 50, 212), (200 + side * 70, 180), (200 + side * 62, 162),
                (200 + side * 36, 172), (200 + side * 16, 196)], tension=0.6)
        p.curve([(200 + side * 56, 170), (200 + side * 48, 184), (200 + side * 44, 200)], width=3)
    p.seed('ear left', 140, 186)
    p.seed('ear right', 260, 186)
    p.ellipse(190, 270, 32, 22)
    p.ellipse(180, 270, 6, 9, fill=0)
    p.ellipse(200, 270, 6, 9, fill=0)
    p.seed('snout', 190, 256)
    p.ellipse(170, 230, 8)
    p.ellipse(222, 230, 8)
    p.dot(171, 231, 4)
    p.dot(221, 231, 4)
    p.arc(190, 282, 26, 40, 140, width=3)
    p.ellipse(150, 278, 10, 7)
    p.ellipse(236, 278, 10, 7)
    p.seed('cheek', 236, 278)
    for x, y in ((40, 330), (440, 440), (600, 400), (560, 340), (40, 450)):
        grass(p, x, y)
    flower(p, 620, 420, 12, name='flower', stem=0)
    return p


def spider():
    """A smiling spider hanging from its web above a little garden."""
    p = Page()
    # the web in the top left corner
    cx, cy = 0, 0
    spokes = [math.radians(a) for a in (0, 18, 36, 54, 72, 90)]
    rings = [60, 110, 160, 210]
    for a in spokes:
        p.stroke([(cx, cy), (cx + 214 * math.cos(a), cy + 214 * math.sin(a))], width=3)
    for r in rings:
        pts = []
        for a in spokes:
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
        for a0, a1 in zip(pts, pts[1:]):
            mid = ((a0[0] + a1[0]) / 2 * 0.97, (a0[1] + a1[1]) / 2 * 0.97)
            p.curve([a0, mid, a1], width=3)
    for i in range(len(spokes) - 1):
        am = (spokes[i] + spokes[i + 1]) / 2
        for j in range(len(rings) - 1):
            r = (rings[j] + rings[j + 1]) / 2
            p.seed('web %d %d' % (i, j), cx + r * math.cos(am), cy + r * math.sin(am))
    # sun
    sky(p, (590, 62, 30), [(420, 70, 0.8, 'cloud')], (300, 60))
    # ground with flowers and a mushroom
    hills(p, 380, 10, 2, 0.0)
    p.seed('ground', 330, 445)
    p.rect(470, 372, 500, 420, radius=8)
    p.blob([(430, 380), (450, 336), (486, 322), (522, 336), (542, 380)])
    p.seed('mushroom cap', 470, 350)
    p.seed('mushroom stalk', 485, 405)
    for (x, y) in ((455, 360), (505, 350)):
        p.ellipse(x, y, 7)
    flower(p, 40, 340, 16, 6, name='flower left', stem=40)
    flower(p, 600, 344, 16, 5, name='flower right', stem=40)
    flower(p, 380, 356, 14, 5, name='flower middle', stem=26)
    for x in (30, 200, 260, 560, 650):
        grass(p, x, 440)
    butterfly(p, 420, 200)
    # the spider hangs on its thread from the edge of the web
    bx, by = 200, 300
    p.stroke([(bx, 62), (bx, by - 60)], width=3)
    legs = [(-1, -40, -24), (-1, -20, -8), (-1, 0, 8), (-1, 20, 22)]
    for side in (-1, 1):
        for k, (_, y0, bend) in enumerate(legs):
            knee = (bx + side * 80, by + y0 - 36 + k * 10)
            foot = (bx + side * 118, by + y0 + 30 + k * 8)
            p.curve([(bx + side * 40, by + y0 * 0.6), knee, foot], width=6)
    p.ellipse(bx, by + 30, 58, 54)
    p.seed('spider body', bx, by + 60)
    p.ellipse(bx, by - 36, 42, 38)
    p.seed('spider head', bx, by - 56)
    for ex in (-16, 16):
        p.ellipse(bx + ex, by - 40, 12, 14)
        p.dot(bx + ex + 2, by - 36, 6)
        p.seed('eye %d' % ex, bx + ex - 3, by - 48)
    p.arc(bx, by - 26, 18, 30, 150, width=3)
    p.ellipse(bx - 28, by - 20, 7, 5)
    p.ellipse(bx + 28, by - 20, 7, 5)
    for (sx, sy, r) in ((-20, 30, 10), (22, 44, 12), (-4, 66, 9)):
        p.ellipse(bx + sx, by + sy + 10, r)
        p.seed('spot %d' % sx, bx + sx, by + sy + 10)
    return p


def buy_me():
    """A toy shop window: a teddy bear wearing a BUY ME tag, with toys."""
    p = Page()
    # awning
    p.rect(-10, -10, 670, 44)
    for k, x in enumerate(range(0, 661, 60)):
        p.stroke([(x, 0), (x, 44)], width=3)
    p.union([(x + 30, 44, 30) for x in range(0, 661, 60)])
    p.rect(-10, -10, 670, 40, width=0)
    p.stroke([(-10, 42), (670, 42)])
    for x in range(0, 661, 60):
        p.stroke([(x, 0), (x, 48)], width=3)
    p.seed('awning 0', 30, 22)
    p.seed('awning 1', 90, 22)
    p.seed('awning scallop', 30, 62)
    # window frame and shelf
    p.rect(20, 96, 640, 450, radius=6)
    p.rect(34, 110, 626, 436, radius=4)
    p.seed('window frame', 27, 300)
    p.seed('window', 120, 150)
    p.rect(34, 380, 626, 400)
    p.seed('shelf', 330, 390)
    p.seed('shelf below', 330, 420)
    # stars on the glass
    for (x, y, r) in ((570, 150, 20), (480, 140, 15)):
        pts = []
        for k in range(10):
            a = math.pi / 5 * k - math.pi / 2
            rr = r if k % 2 == 0 else r * 0.45
            pts.append((x + rr * math.cos(a), y + rr * math.sin(a)))
        p.poly(pts, width=3)
        p.seed('star %d' % x, x, y + 2)
    # two balloons tied to the blocks
    for (x, y, tie, name) in ((92, 162, (108, 264), 'balloon red'),
                              (158, 140, (132, 264), 'balloon blue')):
        p.curve([(x, y + 34), (x + 6, y + 70), tie], width=3)
        p.ellipse(x, y, 27, 33)
        p.poly([(x - 6, y + 40), (x, y + 31), (x + 6, y + 40)], width=3)
        p.curve([(x - 13, y - 14), (x - 8, y - 22), (x, y - 25)], width=3)
        p.seed(name, x + 4, y + 6)
    # toy blocks
    for (x, letter) in ((60, 'A'), (118, 'B'), (88, 'C')):
        y = 322 if letter != 'C' else 264
        p.rect(x, y, x + 58, y + 58, radius=4)
        p.text(x + 29, y + 29, letter, 40, FONT, width=3.4)
        p.seed('block ' + letter, x + 6, y + 6)
    # ball
    p.ellipse(560, 338, 40)
    p.curve([(518, 330), (560, 316), (602, 330)], width=3)
    p.curve([(518, 346), (560, 360), (602, 346)], width=3)
    p.seed('ball top', 560, 306)
    p.seed('ball middle', 560, 338)
    p.seed('ball bottom', 560, 370)
    # teddy bear
    bx = 330
    p.ellipse(bx - 70, 356, 30, 24)
    p.ellipse(bx + 70, 356, 30, 24)
    p.seed('foot left', bx - 76, 356)
    p.seed('foot right', bx + 76, 356)
    p.ellipse(bx, 300, 78, 78)
    p.seed('bear body', bx - 45, 262)
    p.ellipse(bx, 318, 42, 42)
    p.seed('tummy', bx, 344)
    p.ellipse(bx - 86, 266, 24, 40)
    p.ellipse(bx + 86, 266, 24, 40)
    p.seed('arm left', bx - 92, 280)
    p.seed('arm right', bx + 92, 280)
    p.ellipse(bx - 52, 130, 24)
    p.ellipse(bx + 52, 130, 24)
    p.ellipse(bx - 52, 130, 11)
    p.ellipse(bx + 52, 130, 11)
    p.seed('ear left', bx - 66, 120)
    p.seed('ear right', bx + 66, 120)
    p.seed('inner ear left', bx - 52, 130)
    p.ellipse(bx, 180, 66, 58)
    p.seed('bear head', bx - 40, 160)
    p.ellipse(bx, 200, 26, 20)
    p.seed('muzzle', bx, 212)
    p.ellipse(bx, 192, 9, 6, fill=0)
    p.arc(bx - 8, 204, 8, 10, 170, width=3)
    p.arc(bx + 8, 204, 8, 10, 170, width=3)
    p.dot(bx - 24, 170, 6)
    p.dot(bx + 24, 170, 6)
    # bow tie
    p.poly([(bx, 238), (bx - 34, 222), (bx - 34, 256)], width=3.4)
    p.poly([(bx, 238), (bx + 34, 222), (bx + 34, 256)], width=3.4)
    p.ellipse(bx, 238, 9)
    p.seed('bow left', bx - 24, 238)
    p.seed('bow right', bx + 24, 238)
    # the tag on a string from the arm
    p.stroke([(bx + 96, 300), (bx + 128, 240)], width=3)
    p.poly([(bx + 116, 236), (bx + 142, 204), (bx + 288, 204), (bx + 288, 268), (bx + 142, 268)])
    p.ellipse(bx + 134, 236, 6)
    p.text(bx + 217, 238, 'BUY ME', 35, FONT, width=3.4)
    p.seed('tag', bx + 160, 260)
    return p


PAGES = [('bones', bones), ('duck', duck), ('parrots', parrots), ('pig', pig),
         ('spider', spider), ('buy_me', buy_me)]


def check(name, labels, seeds):
    """Every seed blank, and no two seeds in one region."""
    seen = {}
    for seed, x, y in seeds:
        label = labels[y, x]
        if label == 0:
            raise SystemExit('%s: seed "%s" (%d, %d) is on a line' % (name, seed, x, y))
        if label in seen:
            raise SystemExit('%s: "%s" and "%s" share a region (leak)' % (name, seed, seen[label]))
        seen[label] = seed


def main():
    root = sys.argv[1]
    preview = sys.argv[2] if len(sys.argv) > 2 else None
    lines = ['# Seed points of the supplied pages: page, x, y (y downward), region name.',
             '# Each seed must be blank and lie in a region of its own.',
             '# Generated by tools/assets/make_pages.py.']
    for name, fn in PAGES:
        page = fn()
        blank, (labels, sizes) = pagedraw.clean(page.blank(), MIN_AREA)
        if preview:
            os.makedirs(preview, exist_ok=True)
            rng = np.random.default_rng(0)
            colours = rng.integers(90, 255, (len(sizes), 3)).astype(np.uint8)
            colours[0] = 0
            shown = colours[labels]
            for seed, x, y in page.seeds:
                shown[max(0, y - 2):y + 3, max(0, x - 2):x + 3] = (255, 0, 0)
            Image.fromarray(shown).save(os.path.join(preview, 'regions_%s.png' % name))
        check(name, labels, page.seeds)
        bmpio.write(os.path.join(root, 'data', name + '.col'), bmpio.page_bytes(blank))
        lines += ['%s.col %d %d %s' % (name, x, y, seed) for seed, x, y in page.seeds]
        if preview:
            os.makedirs(preview, exist_ok=True)
            Image.fromarray((blank * 255).astype(np.uint8)).save(
                os.path.join(preview, 'page_%s.png' % name))
        print('%s: %d regions, %d seeds' % (name, len(sizes) - 1, len(page.seeds)))
    with open(os.path.join(root, 'tests', 'resources', 'page_regions.txt'), 'w') as f:
        f.write('\n'.join(lines) + '\n')


if __name__ == '__main__':
    main()
