#!/usr/bin/env python3
"""Draws the settings window's images into skins/client/setting/.

  python3 skins/tools/draw_setting_images.py              writes skins/client/setting/*.png
  python3 skins/tools/draw_setting_images.py --stand-ins DIR
                                                           writes only plain stand-ins of the shared
                                                           common/ images the window names into DIR/common
                                                           (for looking at the window in a test folder
                                                           before the shared images exist; never committed)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_canvas import Canvas, strip  # noqa: E402

PRIMARY = (0x2F, 0x80, 0xED)
PRIMARY_HOT = (0x4A, 0x90, 0xF0)
PRIMARY_PUSHED = (0x1F, 0x6F, 0xD6)
PRIMARY_DISABLED = (0xA0, 0xC4, 0xF5)
BORDER = (0xDC, 0xDF, 0xE6)
BOX_BORDER = (0xC0, 0xC4, 0xCC)
WHITE = (0xFF, 0xFF, 0xFF)
ROW_HOT = (0xEE, 0xF5, 0xFE)
ROW_SELECTED = (0xDC, 0xEB, 0xFD)
DISABLED_FILL = (0xF5, 0xF7, 0xFA)

NAV_SIZE = (140, 44)
BOX = 16


def caption():
    image = Canvas(600, 40)
    image.vertical_gradient(0, 0, 600, 40, (0x2F, 0x80, 0xED), (0x1F, 0x6F, 0xD6))
    return image


def nav(fill, bar):
    """One page selector of the left column: a full-width row, the selected one with an accent bar."""
    width, height = NAV_SIZE
    image = Canvas(width, height)
    image.fill_rect(0, 0, width, height, fill)
    if bar:
        image.fill_rect(0, 8, 3, height - 8, PRIMARY)
    return image


def radio(ring, dot, fill=WHITE):
    image = Canvas(BOX, BOX)
    image.circle(8, 8, 7.5, ring)
    image.circle(8, 8, 6.5, fill)
    if dot:
        image.circle(8, 8, 3.5, dot)
    return image


def radio_strips():
    off = strip([radio(BOX_BORDER, None), radio(PRIMARY, None), radio(PRIMARY_PUSHED, None),
                 radio(BORDER, None, DISABLED_FILL)])
    on = strip([radio(PRIMARY, PRIMARY), radio(PRIMARY_HOT, PRIMARY_HOT), radio(PRIMARY_PUSHED, PRIMARY_PUSHED),
                radio(PRIMARY_DISABLED, PRIMARY_DISABLED, DISABLED_FILL)])
    return off, on


def card():
    """A white panel with a thin border and corners of radius 4 (nine-part corner 4,4,4,4)."""
    image = Canvas(40, 40)
    image.round_rect(0, 0, 40, 40, 4, BORDER)
    image.round_rect(1, 1, 39, 39, 3, WHITE)
    return image


# -- stand-ins of the shared images -------------------------------------------------------------------

def button(fill, border=None, size=(120, 36)):
    width, height = size
    image = Canvas(width, height)
    if border:
        image.round_rect(0, 0, width, height, 4, border)
        image.round_rect(1, 1, width - 1, height - 1, 3, fill)
    else:
        image.round_rect(0, 0, width, height, 4, fill)
    return image


def close_state(back_alpha, cross_alpha):
    image = Canvas(30, 30)
    if back_alpha:
        image.fill_rect(0, 0, 30, 30, (255, 255, 255, back_alpha))
    image.line(10, 10, 20, 20, 1.6, (255, 255, 255, cross_alpha))
    image.line(20, 10, 10, 20, 1.6, (255, 255, 255, cross_alpha))
    return image


def check(border, fill, tick):
    image = Canvas(BOX, BOX)
    image.round_rect(0, 0, BOX, BOX, 3, border)
    image.round_rect(1, 1, BOX - 1, BOX - 1, 2, fill)
    if tick:
        image.line(4, 8.5, 7, 11.5, 1.8, tick)
        image.line(7, 11.5, 12.5, 5, 1.8, tick)
    return image


def write_stand_ins(folder):
    common = os.path.join(folder, "common")
    os.makedirs(common, exist_ok=True)
    strip([button(PRIMARY), button(PRIMARY_HOT), button(PRIMARY_PUSHED), button(PRIMARY_DISABLED)]).save(
        os.path.join(common, "btn_primary.png"))
    strip([button(WHITE, BORDER), button(ROW_HOT, PRIMARY), button(ROW_SELECTED, PRIMARY_PUSHED),
           button(DISABLED_FILL, BORDER)]).save(os.path.join(common, "btn_plain.png"))
    strip([close_state(0, 255), close_state(48, 255), close_state(80, 255), close_state(0, 110)]).save(
        os.path.join(common, "btn_close.png"))
    strip([check(BOX_BORDER, WHITE, None), check(PRIMARY, WHITE, None), check(PRIMARY_PUSHED, WHITE, None),
           check(BORDER, DISABLED_FILL, None)]).save(os.path.join(common, "check.png"))
    strip([check(PRIMARY, PRIMARY, WHITE), check(PRIMARY_HOT, PRIMARY_HOT, WHITE),
           check(PRIMARY_PUSHED, PRIMARY_PUSHED, WHITE), check(PRIMARY_DISABLED, PRIMARY_DISABLED, WHITE)]).save(
        os.path.join(common, "check_on.png"))


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--stand-ins":
        write_stand_ins(sys.argv[2])
        return
    here = os.path.dirname(os.path.abspath(__file__))
    out = os.path.join(here, "..", "client", "setting")
    os.makedirs(out, exist_ok=True)
    caption().save(os.path.join(out, "caption.png"))
    nav(ROW_HOT, False).save(os.path.join(out, "nav_hot.png"))
    nav(ROW_SELECTED, True).save(os.path.join(out, "nav_selected.png"))
    off, on = radio_strips()
    off.save(os.path.join(out, "radio.png"))
    on.save(os.path.join(out, "radio_on.png"))
    card().save(os.path.join(out, "card.png"))


if __name__ == "__main__":
    main()
