# BUY ME: a teddy bear sitting in a toy shop window with a BUY ME tag, among
# toy blocks, balloons, a spinning top, a toy boat and stars on the glass.
from pagedraw import Page
from scenery import star

FONT = '/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf'


def shop(p):
    # striped awning with a scalloped edge
    p.rect(-10, -10, 670, 44)
    p.union([(x + 30, 44, 30) for x in range(0, 661, 60)])
    p.rect(-10, -10, 670, 40, width=0)
    p.stroke([(-10, 42), (670, 42)])
    for x in range(0, 661, 60):
        p.stroke([(x, 0), (x, 48)], width=3)
    for k in range(2):
        p.seed('awning %d' % k, 30 + 60 * k, 22)
        p.seed('awning scallop %d' % k, 30 + 60 * k, 62)
    # window frame, glass and shelf
    p.rect(20, 96, 640, 450, radius=6)
    p.rect(34, 110, 626, 436, radius=4)
    p.seed('window frame', 27, 300)
    p.seed('window', 200, 130)
    p.rect(34, 388, 626, 406)
    p.seed('shelf', 330, 397)
    p.seed('shelf below', 330, 422)


def blocks(p):
    for x, y, letter in ((60, 330, 'A'), (118, 330, 'B'), (89, 272, 'C')):
        p.rect(x, y, x + 58, y + 58, radius=4)
        p.text(x + 29, y + 29, letter, 40, FONT, width=3.4)
        p.seed('block ' + letter, x + 6, y + 6)


def balloons(p):
    for x, y, tie, name in ((94, 168, (112, 272), 'balloon red'),
                            (158, 146, (136, 272), 'balloon blue')):
        p.curve([(x, y + 38), (x + 6, y + 74), tie], width=3)
        p.blob([(x, y - 34), (x + 26, y - 18), (x + 24, y + 14), (x, y + 36), (x - 24, y + 14),
                (x - 26, y - 18)], tension=0.5)
        p.poly([(x - 10, y + 48), (x, y + 32), (x + 10, y + 48)], width=3)
        p.seed(name + ' knot', x, y + 43)
        p.curve([(x - 14, y - 14), (x - 10, y - 22), (x - 2, y - 26)], width=3)
        p.seed(name, x + 4, y + 6)


def spinning_top(p, cx, cy):
    top = p.blob([(cx - 40, cy - 6), (cx - 30, cy - 24), (cx, cy - 30), (cx + 30, cy - 24),
                  (cx + 40, cy - 6), (cx + 6, cy + 36), (cx, cy + 40), (cx - 6, cy + 36)],
                 tension=0.35)
    with p.inside(top):
        p.curve([(cx - 46, cy - 6), (cx, cy + 4), (cx + 46, cy - 6)], width=3)
        p.curve([(cx - 40, cy + 8), (cx, cy + 18), (cx + 40, cy + 8)], width=3)
    p.seed('top upper', cx, cy - 16)
    p.seed('top band', cx, cy + 6)
    p.seed('top point', cx, cy + 28)
    p.rect(cx - 5, cy - 46, cx + 5, cy - 28, radius=3)
    p.seed('top handle', cx, cy - 38)


def boat(p, cx, y):
    hull = p.blob([(cx - 56, y - 30), (cx + 56, y - 30), (cx + 40, y), (cx - 40, y)], tension=0.1)
    with p.inside(hull):
        p.stroke([(cx - 70, y - 16), (cx + 70, y - 16)], width=3)
    p.seed('boat hull', cx, y - 23)
    p.seed('boat keel', cx, y - 7)
    p.stroke([(cx, y - 30), (cx, y - 112)], width=4)
    p.poly([(cx + 6, y - 108), (cx + 6, y - 40), (cx + 52, y - 40)])
    p.seed('sail', cx + 18, y - 54)
    p.poly([(cx - 6, y - 96), (cx - 6, y - 40), (cx - 40, y - 40)])
    p.seed('small sail', cx - 14, y - 50)
    p.poly([(cx + 2, y - 122), (cx + 24, y - 114), (cx + 2, y - 106)], width=3)
    p.seed('flag', cx + 9, y - 114)


def teddy(p, bx):
    # the tag's string first, so that the paw and the tag hide its ends
    p.stroke([(bx + 118, 206), (bx + 150, 232)], width=3)
    # ears behind the head, arms behind the body
    for side in (-1, 1):
        ear = p.ellipse(bx + side * 54, 128, 24, 23)
        with p.inside(ear):
            p.ellipse(bx + side * 56, 132, 12, 11)
        p.seed('ear %d' % side, bx + side * 66, 116)
        p.seed('inner ear %d' % side, bx + side * 56, 132)
    p.blob([(bx - 52, 244), (bx - 96, 262), (bx - 122, 300), (bx - 122, 338), (bx - 94, 344),
            (bx - 76, 296), (bx - 40, 278)], tension=0.5)
    p.seed('arm left', bx - 104, 306)
    p.blob([(bx + 52, 246), (bx + 86, 236), (bx + 106, 206), (bx + 120, 196), (bx + 126, 212),
            (bx + 110, 246), (bx + 70, 282), (bx + 44, 280)], tension=0.5)
    p.seed('arm right', bx + 92, 240)
    body = p.blob([(bx - 50, 236), (bx + 50, 236), (bx + 80, 300), (bx + 74, 362), (bx, 384),
                   (bx - 74, 362), (bx - 80, 300)], tension=0.5)
    with p.inside(body):
        p.blob([(bx - 40, 290), (bx, 276), (bx + 40, 290), (bx + 38, 340), (bx, 360),
                (bx - 38, 340)], tension=0.5)
    p.seed('bear body', bx - 62, 290)
    p.seed('tummy', bx, 320)
    # legs stretched forward, with round soles and paw pads
    for side in (-1, 1):
        p.blob([(bx + side * 4, 346), (bx + side * 56, 330), (bx + side * 96, 352),
                (bx + side * 104, 382), (bx + side * 70, 390), (bx - side * 2, 388)],
               tension=0.5)
        p.seed('leg %d' % side, bx + side * 46, 362)
        sole = p.ellipse(bx + side * 100, 360, 26, 31)
        with p.inside(sole):
            p.ellipse(bx + side * 100, 372, 12, 12)
            for dx, dy in ((-12, -12), (0, -20), (12, -12)):
                p.ellipse(bx + side * 100 + dx, 360 + dy, 6.5, 7)
        p.seed('sole %d' % side, bx + side * 100, 387)
        p.seed('pad %d' % side, bx + side * 100, 374)
        for k, (dx, dy) in enumerate(((-12, -12), (0, -20), (12, -12))):
            p.seed('toe %d %d' % (side, k), bx + side * 100 + dx, 360 + dy)
    # head with muzzle and face
    p.blob([(bx - 60, 160), (bx - 30, 122), (bx + 30, 122), (bx + 60, 160), (bx + 64, 200),
            (bx + 40, 236), (bx, 246), (bx - 40, 236), (bx - 64, 200)], tension=0.5)
    p.seed('bear head', bx - 40, 160)
    muzzle = p.blob([(bx - 30, 204), (bx - 20, 188), (bx + 20, 188), (bx + 30, 204),
                     (bx + 22, 226), (bx, 232), (bx - 22, 226)], tension=0.5)
    with p.inside(muzzle):
        p.stroke([(bx, 204), (bx, 216)], width=3)
        p.curve([(bx - 14, 214), (bx - 7, 221), (bx, 216), (bx + 7, 221), (bx + 14, 214)], width=3)
    p.seed('muzzle', bx - 18, 212)
    p.blob([(bx - 11, 194), (bx + 11, 194), (bx + 6, 204), (bx, 207), (bx - 6, 204)], fill=0,
           tension=0.5)
    for ex in (-24, 24):
        p.dot(bx + ex, 172, 7)
        p.arc(bx + ex, 160, 12, 220 if ex < 0 else 250, 290 if ex < 0 else 320, width=3)
    # bow tie
    for side in (-1, 1):
        p.blob([(bx, 246), (bx + side * 20, 230), (bx + side * 36, 234), (bx + side * 36, 260),
                (bx + side * 20, 264)], tension=0.45)
        p.seed('bow %d' % side, bx + side * 24, 247)
    p.ellipse(bx, 247, 9, 10)
    p.seed('knot', bx, 247)
    # the tag, on a string from the raised paw
    p.poly([(bx + 140, 232), (bx + 164, 206), (bx + 282, 206), (bx + 282, 266),
            (bx + 164, 266)])
    p.ellipse(bx + 156, 236, 6)
    p.text(bx + 224, 238, 'BUY ME', 32, FONT, width=3.4)
    p.seed('tag', bx + 176, 258)


def draw():
    p = Page()
    shop(p)
    for k, (x, y, r) in enumerate(((600, 140, 18), (560, 180, 13), (470, 140, 15))):
        star(p, x, y, r, 'star %d' % k)
    blocks(p)
    balloons(p)
    spinning_top(p, 490, 346)
    boat(p, 594, 386)
    teddy(p, 318)
    return p
