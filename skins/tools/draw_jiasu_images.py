"""Draws the images of the acceleration panel (jiasu.xml) into skins/client/jiasu/.

The panel's buttons and option pills, the card behind its lists, the pictures of the status page
(connected, failed, the ring behind the progress figure, the progress bar) and the small icons of the
connection details. Colours follow skins/README.md. Run: python3 skins/tools/draw_jiasu_images.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_canvas import Canvas, strip  # noqa: E402

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "client", "jiasu")

PRIMARY = (0x2F, 0x80, 0xED)
PRIMARY_HOT = (0x4A, 0x90, 0xF0)
PRIMARY_PUSHED = (0x1F, 0x6F, 0xD6)
PRIMARY_DISABLED = (0xA0, 0xC4, 0xF5)
BORDER = (0xDC, 0xDF, 0xE6)
BORDER_LIGHT = (0xE4, 0xE7, 0xED)
WHITE = (0xFF, 0xFF, 0xFF)
ROW_HOT = (0xEE, 0xF5, 0xFE)
ROW_SELECTED = (0xDC, 0xEB, 0xFD)
BACKGROUND = (0xF5, 0xF7, 0xFA)
SECONDARY = (0x90, 0x93, 0x99)
SUCCESS = (0x27, 0xAE, 0x60)
DANGER = (0xEB, 0x57, 0x57)


def shade(colour, factor):
    """Lighter (factor > 0, towards white) or darker (factor < 0, towards black)."""
    if factor >= 0:
        return tuple(round(c + (255 - c) * factor) for c in colour[:3])
    return tuple(round(c * (1 + factor)) for c in colour[:3])


def gradient_round_rect(width, height, radius, top, bottom):
    """A vertical gradient from `top` to `bottom`, cut to a rectangle with rounded corners."""
    gradient = Canvas(width, height)
    gradient.vertical_gradient(0, 0, width, height, top, bottom)
    shape = Canvas(width, height)
    shape.round_rect(0, 0, width, height, radius, WHITE)
    out = Canvas(width, height)
    for i, (m, p) in enumerate(zip(shape.pixels, gradient.pixels)):
        out.pixels[i] = [p[0], p[1], p[2], m[3]]
    return out


def outlined(width, height, radius, fill, border, border_width=1):
    c = Canvas(width, height)
    c.round_rect(0, 0, width, height, radius, border)
    c.round_rect(border_width, border_width, width - border_width, height - border_width,
                 max(radius - border_width, 0), fill)
    return c


def button_strip(width, height, colours):
    """Four states (normal, hot, pushed, disabled) of a filled button with a soft top light."""
    return strip([gradient_round_rect(width, height, 4, shade(col, 0.08), col) for col in colours])


def connect_button():
    return button_strip(188, 44, [PRIMARY, PRIMARY_HOT, PRIMARY_PUSHED, PRIMARY_DISABLED])


def stop_button():
    return button_strip(140, 36, [DANGER, shade(DANGER, 0.15), shade(DANGER, -0.12), shade(DANGER, 0.5)])


def plain_button():
    return strip([
        outlined(110, 36, 4, WHITE, BORDER),
        outlined(110, 36, 4, ROW_HOT, PRIMARY_HOT),
        outlined(110, 36, 4, ROW_SELECTED, PRIMARY_PUSHED),
        outlined(110, 36, 4, BACKGROUND, BORDER_LIGHT),
    ])


def card():
    """White panel with a 1-pixel border and corners of radius 6 (nine-part corner 6,6,6,6)."""
    return outlined(24, 24, 6, WHITE, BORDER)


def check_mark(c, cx, cy, size, width, colour):
    c.line(cx - size * 0.45, cy + size * 0.02, cx - size * 0.1, cy + size * 0.36, width, colour)
    c.line(cx - size * 0.1, cy + size * 0.36, cx + size * 0.5, cy - size * 0.32, width, colour)


def status_picture(colour, symbol):
    size = 88
    c = Canvas(size, size)
    centre = size / 2
    c.circle(centre, centre, 44, shade(colour, 0.85))
    c.circle(centre, centre, 35, shade(colour, 0.1))
    c.circle(centre, centre, 33, colour)
    if symbol == "check":
        check_mark(c, centre, centre, 30, 6, WHITE)
    else:
        c.line(centre - 12, centre - 12, centre + 12, centre + 12, 6, WHITE)
        c.line(centre + 12, centre - 12, centre - 12, centre + 12, 6, WHITE)
    return c


def progress_ring():
    """The ring behind the progress figure: a light track inside a soft halo. It shows no share of its
    own, so it never disagrees with the figure and the bar."""
    size = 112
    c = Canvas(size, size)
    centre = size / 2
    c.circle(centre, centre, 56, shade(PRIMARY, 0.94))
    c.circle(centre, centre, 50, WHITE)
    c.ring(centre, centre, 50, 6, ROW_SELECTED)
    c.ring(centre, centre, 44, 1, shade(PRIMARY, 0.7))
    return c


# -- icons of the connection details, 16x16 -------------------------------------------------------------
def icon_node(colour):
    c = Canvas(16, 16)
    c.polygon([(3.2, 6.5), (12.8, 6.5), (8, 15)], colour)
    c.circle(8, 6.2, 4.9, colour)
    c.circle(8, 6.2, 2, WHITE)
    return c


def icon_mode(colour):
    c = Canvas(16, 16)
    c.polygon([(9.5, 1), (3, 9.2), (7.4, 9.2), (6.2, 15), (13, 6.6), (8.6, 6.6)], colour)
    return c


def icon_route(colour):
    c = Canvas(16, 16)
    c.line(4, 3, 4, 13, 2, colour)
    c.line(4, 8, 11, 4, 2, colour)
    c.circle(4, 13, 2.2, colour)
    c.circle(12, 3.6, 2.2, colour)
    c.circle(4, 3, 2.2, colour)
    return c


def icon_arrow(colour, up):
    c = Canvas(16, 16)
    if up:
        c.polygon([(8, 1.5), (13.5, 7.5), (10, 7.5), (10, 14), (6, 14), (6, 7.5), (2.5, 7.5)], colour)
    else:
        c.polygon([(8, 14.5), (13.5, 8.5), (10, 8.5), (10, 2), (6, 2), (6, 8.5), (2.5, 8.5)], colour)
    return c


def icon_time(colour):
    c = Canvas(16, 16)
    c.ring(8, 8, 7, 1.8, colour)
    c.line(8, 4.2, 8, 8.3, 1.6, colour)
    c.line(8, 8.3, 11, 10, 1.6, colour)
    return c


def icon_refresh(colour):
    c = Canvas(16, 16)

    def on_arc(px, py):
        dx, dy = px - 8, py - 8
        r2 = dx * dx + dy * dy
        angle = (math.degrees(math.atan2(dx, -dy)) + 360) % 360
        return 4.6 ** 2 <= r2 <= 6.4 ** 2 and 40 <= angle <= 330
    c.fill_shape(on_arc, (0, 0, 16, 16), colour)
    c.polygon([(9.6, 0.8), (14.2, 2.4), (10.6, 5.8)], colour)
    return c


def main():
    os.makedirs(OUT, exist_ok=True)
    images = {
        "btn_connect.png": connect_button(),
        "btn_stop.png": stop_button(),
        "btn_plain.png": plain_button(),
        "card.png": card(),
        "status_ok.png": status_picture(SUCCESS, "check"),
        "status_fail.png": status_picture(DANGER, "cross"),
        "progress_ring.png": progress_ring(),
        "progress_bg.png": gradient_round_rect(40, 8, 4, BORDER_LIGHT, BORDER_LIGHT),
        "progress_fore.png": gradient_round_rect(40, 8, 4, PRIMARY_HOT, PRIMARY),
        "icon_node.png": icon_node(PRIMARY),
        "icon_mode.png": icon_mode(PRIMARY),
        "icon_route.png": icon_route(PRIMARY),
        "icon_up.png": icon_arrow(SUCCESS, True),
        "icon_down.png": icon_arrow(PRIMARY, False),
        "icon_time.png": icon_time((0xF2, 0x99, 0x4A)),
        "icon_refresh.png": icon_refresh(PRIMARY),
    }
    for name, canvas in images.items():
        canvas.save(os.path.join(OUT, name))
    print("wrote %d images to %s" % (len(images), os.path.normpath(OUT)))


if __name__ == "__main__":
    main()
