"""Draws the login window's images (skins/client/login/): the banner behind the caption and the brand
mark, and the small icons inside the two edit boxes. Run: python3 skins/tools/draw_login_images.py"""
import math
import os

from png_canvas import Canvas

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "client", "login")


def brand_mark(c, cx, cy, r, ring, arrow):
    """A circle with a forward chevron: the product's mark (acceleration, going ahead)."""
    c.circle(cx, cy, r, ring)
    c.polygon([(cx - r * 0.35, cy - r * 0.5), (cx + r * 0.05, cy - r * 0.5), (cx + r * 0.5, cy),
               (cx + r * 0.05, cy + r * 0.5), (cx - r * 0.35, cy + r * 0.5), (cx + r * 0.1, cy)], arrow)


def banner():
    c = Canvas(360, 150)
    c.vertical_gradient(0, 0, 360, 150, (0x1F, 0x6F, 0xD6), (0x2F, 0x80, 0xED))
    # Soft speed lines across the banner.
    for i, (y, length, alpha) in enumerate([(38, 150, 38), (62, 210, 30), (100, 120, 34), (122, 180, 24)]):
        x0 = 360 - length - 10 * i
        c.line(x0, y, x0 + length, y, 3, (255, 255, 255, alpha))
    c.circle(330, 20, 70, (255, 255, 255, 18))
    c.circle(20, 150, 60, (255, 255, 255, 14))
    brand_mark(c, 180, 78, 28, (255, 255, 255), (0x2F, 0x80, 0xED))
    return c


def user_icon():
    c = Canvas(16, 16)
    grey = (0x90, 0x93, 0x99)
    c.circle(8, 5.5, 3.2, grey)
    c.fill_shape(lambda x, y: (x - 8) ** 2 / 36 + (y - 16) ** 2 / 36 <= 1 and y <= 14.5, (1, 9, 15, 15), grey)
    return c


def lock_icon():
    c = Canvas(16, 16)
    grey = (0x90, 0x93, 0x99)
    c.ring(8, 6.5, 4, 1.5, grey)
    c.fill_rect(3, 6, 13, 8, (0, 0, 0, 0))
    c.round_rect(2.5, 7, 13.5, 15, 1.5, grey)
    c.circle(8, 11, 1.2, (255, 255, 255))
    return c


def main():
    os.makedirs(OUT, exist_ok=True)
    banner().save(os.path.join(OUT, "banner.png"))
    user_icon().save(os.path.join(OUT, "icon_user.png"))
    lock_icon().save(os.path.join(OUT, "icon_lock.png"))


if __name__ == "__main__":
    main()
