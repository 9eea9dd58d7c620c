"""Draws the main window's images (skins/client/main/, without the flags): the caption bar, the brand
mark, the avatar, the member badges v.png and v_n.png, the menu button strip and the navigation icons.
Run: python3 skins/tools/draw_main_images.py"""
import os
import sys

sys.dont_write_bytecode = True  # keep the source tree free of caches
from png_canvas import Canvas, strip
from draw_login_images import brand_mark

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "client", "main")
PRIMARY = (0x2F, 0x80, 0xED)
WHITE = (255, 255, 255)


def caption():
    c = Canvas(900, 40)
    c.vertical_gradient(0, 0, 900, 40, (0x1F, 0x6F, 0xD6), (0x2F, 0x80, 0xED))
    return c


def logo():
    c = Canvas(24, 24)
    brand_mark(c, 12, 12, 10, WHITE, PRIMARY)
    return c


def avatar():
    c = Canvas(64, 64)
    c.circle(32, 32, 32, (0xDC, 0xEB, 0xFD))
    c.circle(32, 25, 11, PRIMARY)
    c.fill_shape(lambda x, y: (x - 32) ** 2 / 400 + (y - 60) ** 2 / 380 <= 1 and (x - 32) ** 2 + (y - 32) ** 2 <= 31.5 ** 2,
                 (10, 40, 54, 64), PRIMARY)
    return c


def badge(gold):
    c = Canvas(18, 18)
    fill = (0xF2, 0xB7, 0x3F) if gold else (0xC0, 0xC4, 0xCC)
    c.round_rect(0, 0, 18, 18, 4, fill)
    # A "V" stroke: the member mark.
    c.line(5, 5.5, 9, 13, 2, WHITE)
    c.line(9, 13, 13, 5.5, 2, WHITE)
    return c


def caption_icon_strip(draw):
    states = []
    for state in range(4):
        c = Canvas(30, 30)
        if state == 1:
            c.round_rect(1, 1, 29, 29, 4, (255, 255, 255, 45))
        elif state == 2:
            c.round_rect(1, 1, 29, 29, 4, (0, 0, 0, 60))
        draw(c, (255, 255, 255, 110 if state == 3 else 255))
        states.append(c)
    return strip(states)


def menu_icon(c, colour):
    for y in (10, 15, 20):
        c.line(9, y, 21, y, 1.6, colour)


def nav_icon(kind, colour):
    c = Canvas(20, 20)
    if kind == "rocket":
        c.polygon([(10, 1.5), (14, 7), (14, 14), (6, 14), (6, 7)], colour)
        c.polygon([(6, 10), (2.5, 15.5), (6, 14)], colour)
        c.polygon([(14, 10), (17.5, 15.5), (14, 14)], colour)
        c.circle(10, 8, 1.8, WHITE)
        c.polygon([(8, 15), (12, 15), (10, 19)], colour)
    elif kind == "crown":
        c.polygon([(2, 6), (6.5, 10), (10, 3.5), (13.5, 10), (18, 6), (16, 15.5), (4, 15.5)], colour)
    elif kind == "help":
        c.ring(10, 10, 8.5, 1.6, colour)
        c.ring(10, 8, 3.2, 1.5, colour)
        c.fill_rect(6, 8, 10, 12, (0, 0, 0, 0))
        c.line(10, 11, 10, 12.5, 1.5, colour)
        c.circle(10, 15, 1.1, colour)
    elif kind == "gear":
        for i in range(8):
            import math
            a = i * math.pi / 4
            c.line(10 + 5 * math.cos(a), 10 + 5 * math.sin(a), 10 + 8.3 * math.cos(a), 10 + 8.3 * math.sin(a), 2.6, colour)
        c.ring(10, 10, 6.2, 2.4, colour)
    elif kind == "log":
        c.round_rect(3.5, 2, 16.5, 18, 2, colour)
        c.round_rect(5, 3.5, 15, 16.5, 1, WHITE)
        for y in (7, 10, 13):
            c.line(7, y, 13, y, 1.3, colour)
    return c


def nav_strip(kind):
    """Two states: grey on white (normal) and the primary colour (selected or hot)."""
    return strip([nav_icon(kind, (0x90, 0x93, 0x99)), nav_icon(kind, PRIMARY)])


def main():
    os.makedirs(OUT, exist_ok=True)
    caption().save(os.path.join(OUT, "caption.png"))
    logo().save(os.path.join(OUT, "logo.png"))
    avatar().save(os.path.join(OUT, "avatar.png"))
    badge(True).save(os.path.join(OUT, "v.png"))
    badge(False).save(os.path.join(OUT, "v_n.png"))
    caption_icon_strip(menu_icon).save(os.path.join(OUT, "btn_menu.png"))
    for kind in ("rocket", "crown", "help", "gear", "log"):
        nav_strip(kind).save(os.path.join(OUT, "nav_%s.png" % kind))


if __name__ == "__main__":
    main()
