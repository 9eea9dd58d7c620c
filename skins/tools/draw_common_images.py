"""Draws the images every client window shares (skins/client/common/): caption buttons, the primary and
plain button strips, check boxes, the pill options and the scroll bar parts. Each strip holds the states
normal, hot, pushed, disabled side by side. Run: python3 skins/tools/draw_common_images.py"""
import os

from png_canvas import Canvas, strip

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "client", "common")

WHITE = (255, 255, 255)
BORDER = (0xDC, 0xDF, 0xE6)
PRIMARY = [(0x2F, 0x80, 0xED), (0x4A, 0x90, 0xF0), (0x1F, 0x6F, 0xD6), (0xA0, 0xC4, 0xF5)]
DANGER = (0xEB, 0x57, 0x57)
SECONDARY = (0x90, 0x93, 0x99)


def caption_button(draw_icon, hot_fill):
    states = []
    for state in range(4):
        c = Canvas(30, 30)
        if state == 1:
            c.round_rect(1, 1, 29, 29, 4, hot_fill)
        elif state == 2:
            c.round_rect(1, 1, 29, 29, 4, (0, 0, 0, 60) if hot_fill[:3] == (255, 255, 255) else (0xC6, 0x40, 0x40))
        alpha = 110 if state == 3 else 255
        draw_icon(c, (255, 255, 255, alpha))
        states.append(c)
    return strip(states)


def close_icon(c, colour):
    c.line(10, 10, 20, 20, 1.6, colour)
    c.line(20, 10, 10, 20, 1.6, colour)


def min_icon(c, colour):
    c.line(9.5, 15.5, 20.5, 15.5, 1.6, colour)


def button_strip(fills, borders):
    states = []
    for fill, border in zip(fills, borders):
        c = Canvas(120, 36)
        c.round_rect(0, 0, 120, 36, 4, border)
        c.round_rect(1, 1, 119, 35, 3, fill)
        states.append(c)
    return strip(states)


def check_strip(checked):
    states = []
    for state in range(4):
        c = Canvas(16, 16)
        disabled = state == 3
        if checked:
            fill = PRIMARY[3] if disabled else PRIMARY[1] if state == 1 else PRIMARY[2] if state == 2 else PRIMARY[0]
            c.round_rect(1, 1, 15, 15, 3, fill)
            c.line(4.5, 8.2, 7, 10.8, 1.7, WHITE)
            c.line(7, 10.8, 11.8, 5.4, 1.7, WHITE)
        else:
            border = BORDER if disabled else PRIMARY[0] if state in (1, 2) else (0xC0, 0xC4, 0xCC)
            c.round_rect(1, 1, 15, 15, 3, border)
            c.round_rect(2, 2, 14, 14, 2, (0xF5, 0xF7, 0xFA) if disabled else WHITE)
        states.append(c)
    return strip(states)


def pill_strip(on):
    states = []
    for state in range(4):
        c = Canvas(96, 28)
        if on:
            fill = PRIMARY[3] if state == 3 else PRIMARY[1] if state == 1 else PRIMARY[2] if state == 2 else PRIMARY[0]
            c.round_rect(0, 0, 96, 28, 12, fill)
        else:
            border = PRIMARY[1] if state == 1 else PRIMARY[0] if state == 2 else BORDER
            c.round_rect(0, 0, 96, 28, 12, border)
            c.round_rect(1, 1, 95, 27, 11, (0xEE, 0xF5, 0xFE) if state in (1, 2) else (0xF5, 0xF7, 0xFA) if state == 3 else WHITE)
        states.append(c)
    return strip(states)


def scroll_parts():
    thumb = []
    for colour in [(0xC0, 0xC4, 0xCC), (0xA8, 0xAB, 0xB2), (0x90, 0x93, 0x99), (0xDC, 0xDF, 0xE6)]:
        c = Canvas(8, 24)
        c.round_rect(1, 0, 7, 24, 3, colour)
        thumb.append(c)
    rail = Canvas(8, 24)
    rail.round_rect(2, 0, 6, 24, 2, (0xF0, 0xF2, 0xF5))
    return strip(thumb), rail


def main():
    os.makedirs(OUT, exist_ok=True)
    caption_button(close_icon, DANGER + (255,)).save(os.path.join(OUT, "btn_close.png"))
    caption_button(min_icon, (255, 255, 255, 45)).save(os.path.join(OUT, "btn_min.png"))
    button_strip(PRIMARY, PRIMARY).save(os.path.join(OUT, "btn_primary.png"))
    button_strip([WHITE, (0xEE, 0xF5, 0xFE), (0xDC, 0xEB, 0xFD), (0xF5, 0xF7, 0xFA)],
                 [BORDER, PRIMARY[1], PRIMARY[2], BORDER]).save(os.path.join(OUT, "btn_plain.png"))
    check_strip(False).save(os.path.join(OUT, "check.png"))
    check_strip(True).save(os.path.join(OUT, "check_on.png"))
    pill_strip(False).save(os.path.join(OUT, "option_pill.png"))
    pill_strip(True).save(os.path.join(OUT, "option_pill_on.png"))
    thumb, rail = scroll_parts()
    thumb.save(os.path.join(OUT, "scroll_thumb.png"))
    rail.save(os.path.join(OUT, "scroll_rail.png"))


if __name__ == "__main__":
    main()
