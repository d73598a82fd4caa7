# Pictograms drawn on the buttons: door, printer, sponge, "i", arrows, tick,
# smiley and cog. Each draws into a Canvas around a centre (cx, cy) at size s,
# the height of the picture in pixels, with a dark outline so it reads on any face.
import math

INK = (58, 38, 28)
WHITE = (255, 255, 255)


def door(c, cx, cy, s):
    w, h = s * 0.62, s
    x0, y0 = cx - w / 2, cy - h / 2
    c.rrect(x0, y0, x0 + w, y0 + h, s * 0.08, fill=(255, 236, 190), outline=INK, width=s * 0.07)
    c.rrect(x0 + w * 0.2, y0 + h * 0.14, x0 + w * 0.8, y0 + h * 0.45, s * 0.04,
            fill=(250, 196, 120), outline=INK, width=s * 0.045)
    c.rrect(x0 + w * 0.2, y0 + h * 0.55, x0 + w * 0.8, y0 + h * 0.86, s * 0.04,
            fill=(250, 196, 120), outline=INK, width=s * 0.045)
    c.ellipse(x0 + w * 0.82, cy + h * 0.02, s * 0.06, fill=(255, 210, 60), outline=INK,
              width=s * 0.03)


def exit_arrow(c, cx, cy, s, colour=(255, 220, 70)):
    pts = [(-0.5, -0.16), (0.05, -0.16), (0.05, -0.42), (0.5, 0.0), (0.05, 0.42),
           (0.05, 0.16), (-0.5, 0.16)]
    c.polygon([(cx + x * s, cy + y * s) for x, y in pts], fill=colour, outline=INK, width=s * 0.1)


def printer(c, cx, cy, s):
    u = s / 10
    c.rect(cx - 2.8 * u, cy - 5 * u, cx + 2.8 * u, cy - 1 * u, WHITE)
    c.polygon([(cx - 2.8 * u, cy - 5 * u), (cx + 2.8 * u, cy - 5 * u), (cx + 2.8 * u, cy - 1 * u),
               (cx - 2.8 * u, cy - 1 * u)], outline=INK, width=0.6 * u)
    c.rrect(cx - 5 * u, cy - 1.8 * u, cx + 5 * u, cy + 3.2 * u, 1.2 * u, fill=(120, 200, 255),
            outline=INK, width=0.7 * u)
    c.ellipse(cx + 3.4 * u, cy - 0.2 * u, 0.6 * u, fill=(120, 230, 90))
    c.rect(cx - 3 * u, cy + 1.6 * u, cx + 3 * u, cy + 5 * u, WHITE)
    c.polygon([(cx - 3 * u, cy + 1.6 * u), (cx + 3 * u, cy + 1.6 * u), (cx + 3 * u, cy + 5 * u),
               (cx - 3 * u, cy + 5 * u)], outline=INK, width=0.6 * u)
    # a little coloured picture on the printed sheet
    c.ellipse(cx - 1.2 * u, cy + 3.4 * u, 0.9 * u, fill=(255, 90, 90))
    c.ellipse(cx + 1.2 * u, cy + 3.4 * u, 0.9 * u, fill=(255, 200, 40))


def sponge(c, cx, cy, s):
    u = s / 10
    c.line([(cx - 4.5 * u, cy + 4.2 * u), (cx + 4.8 * u, cy + 4.2 * u)], (255, 255, 255, 160),
           0.8 * u)
    c.polygon([(cx - 4.6 * u, cy - 0.6 * u), (cx + 1.4 * u, cy - 4.4 * u), (cx + 4.8 * u, cy - 1.2 * u),
               (cx - 1.0 * u, cy + 3.0 * u)], fill=(255, 226, 90), outline=INK, width=0.7 * u)
    c.polygon([(cx - 4.6 * u, cy - 0.6 * u), (cx - 1.0 * u, cy + 3.0 * u), (cx - 1.0 * u, cy + 4.2 * u),
               (cx - 4.6 * u, cy + 0.8 * u)], fill=(120, 200, 110), outline=INK, width=0.6 * u)
    c.polygon([(cx - 1.0 * u, cy + 3.0 * u), (cx + 4.8 * u, cy - 1.2 * u), (cx + 4.8 * u, cy + 0.0 * u),
               (cx - 1.0 * u, cy + 4.2 * u)], fill=(90, 170, 90), outline=INK, width=0.6 * u)
    for px, py in ((-1.5, -0.6), (0.8, -2.2), (1.6, 0.2)):
        c.ellipse(cx + px * u, cy + py * u, 0.55 * u, fill=(230, 180, 50))
    sparkle(c, cx + 4.6 * u, cy - 4.4 * u, 1.6 * u)


def sparkle(c, cx, cy, r, colour=WHITE):
    pts = []
    for k in range(8):
        a = math.pi / 4 * k - math.pi / 2
        rr = r if k % 2 == 0 else r * 0.32
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    c.polygon(pts, fill=colour)


def info(c, cx, cy, s):
    r = s / 2
    c.ellipse(cx, cy, r, fill=WHITE, outline=INK, width=s * 0.07)
    c.ellipse(cx, cy - r * 0.48, r * 0.15, fill=(40, 110, 210))
    c.rrect(cx - r * 0.13, cy - r * 0.18, cx + r * 0.13, cy + r * 0.62, r * 0.1, fill=(40, 110, 210))


def arrow(c, cx, cy, s, direction, colour=WHITE):
    # direction: -1 up, +1 down
    pts = [(0.0, -0.5), (0.46, -0.02), (0.17, -0.02), (0.17, 0.5), (-0.17, 0.5), (-0.17, -0.02),
           (-0.46, -0.02)]
    flip = 1 if direction < 0 else -1
    c.polygon([(cx + x * s, cy + y * s * flip) for x, y in pts], fill=colour, outline=INK,
              width=s * 0.08)


def tick(c, cx, cy, s, colour=WHITE):
    pts = [(cx - 0.42 * s, cy + 0.0 * s), (cx - 0.12 * s, cy + 0.3 * s), (cx + 0.45 * s, cy - 0.32 * s)]
    c.line(pts, INK, s * 0.3)
    c.line(pts, colour, s * 0.17)


def smiley(c, cx, cy, s):
    r = s / 2
    c.ellipse(cx, cy, r, fill=(255, 214, 60), outline=INK, width=s * 0.07)
    c.ellipse(cx - r * 0.35, cy - r * 0.22, r * 0.12, fill=INK)
    c.ellipse(cx + r * 0.35, cy - r * 0.22, r * 0.12, fill=INK)
    c.arc(cx, cy + r * 0.02, r * 0.55, 25, 155, INK, s * 0.07)


def cog(c, cx, cy, s, colour=(200, 200, 210)):
    r = s / 2
    pts = []
    for k in range(32):
        a = 2 * math.pi * k / 32
        rr = r if (k // 2) % 2 == 0 else r * 0.74
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    c.polygon(pts, fill=colour, outline=INK, width=s * 0.07)
    c.ellipse(cx, cy, r * 0.3, fill=WHITE, outline=INK, width=s * 0.06)
