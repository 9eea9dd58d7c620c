"""Draws the images of the node list: the flag pictures main/guoqi_<n>.png (16x12) that a node's "guoqi"
number names, and the load bar of a row (track and fill, nine-part, corner 3).

Flags: 0 no country (a grey flag with a globe), 1 China, 2 Hong Kong, 3 Taiwan, 4 Japan, 5 United States,
6 Germany, 7 South Korea, 8 Singapore, 9 France. Every flag gets a faint edge so that white ones stand out
on white rows.

Run from anywhere: python3 skins/tools/draw_list_images.py
"""
import math
import os

from png_canvas import Canvas

HERE = os.path.dirname(os.path.abspath(__file__))
MAIN = os.path.join(HERE, "..", "client", "main")

W, H = 16, 12
RED = (222, 41, 16)
WHITE = (255, 255, 255)
YELLOW = (255, 222, 0)
BLUE_TW = (0, 0, 149)
RED_JP = (188, 0, 45)
RED_US = (178, 34, 52)
BLUE_US = (60, 59, 110)
BLACK = (20, 20, 20)
GOLD = (255, 206, 0)
RED_DE = (221, 0, 0)
BLUE_KR = (0, 71, 160)
RED_KR = (205, 46, 58)
RED_SG = (239, 51, 64)
BLUE_FR = (0, 85, 164)
RED_FR = (239, 65, 53)
GREY = (144, 147, 153)
EDGE = (0, 0, 0, 40)

PRIMARY = (47, 128, 237)
TRACK = (235, 238, 245)


def star(canvas, cx, cy, outer, colour, rotation=-math.pi / 2):
    points = []
    for i in range(10):
        radius = outer if i % 2 == 0 else outer * 0.4
        angle = rotation + i * math.pi / 5
        points.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    canvas.polygon(points, colour)


def edge(canvas):
    for x in range(W):
        canvas.blend(x, 0, EDGE)
        canvas.blend(x, H - 1, EDGE)
    for y in range(1, H - 1):
        canvas.blend(0, y, EDGE)
        canvas.blend(W - 1, y, EDGE)


def no_country():
    c = Canvas(W, H, (220, 223, 230))
    c.ring(8, 6, 4.2, 1.1, GREY)
    c.line(8, 1.9, 8, 10.1, 1.0, GREY)
    c.line(3.9, 6, 12.1, 6, 1.0, GREY)
    return c


def china():
    c = Canvas(W, H, RED)
    star(c, 3.6, 3.4, 2.5, YELLOW)
    for x, y in ((7.0, 1.4), (8.2, 2.8), (8.2, 4.6), (7.0, 5.9)):
        star(c, x, y, 0.85, YELLOW)
    return c


def hong_kong():
    c = Canvas(W, H, RED)
    # A white five-petal flower, each petal an ellipse-like blob around the centre.
    for i in range(5):
        angle = -math.pi / 2 + i * 2 * math.pi / 5
        px, py = 8 + 2.2 * math.cos(angle), 6 + 2.2 * math.sin(angle)
        c.circle(px, py, 1.55, WHITE)
    c.circle(8, 6, 0.6, RED)
    return c


def taiwan():
    c = Canvas(W, H, RED)
    c.fill_rect(0, 0, 8, 6, BLUE_TW)
    for i in range(12):
        angle = i * math.pi / 6
        c.line(4, 3, 4 + 2.4 * math.cos(angle), 3 + 2.4 * math.sin(angle), 0.7, WHITE)
    c.circle(4, 3, 1.35, WHITE)
    return c


def japan():
    c = Canvas(W, H, WHITE)
    c.circle(8, 6, 3.5, RED_JP)
    return c


def united_states():
    c = Canvas(W, H, WHITE)
    for row in range(0, H, 2):  # whole-pixel stripes stay crisp; six red ones stand for seven
        c.fill_rect(0, row, W, row + 1, RED_US)
    c.fill_rect(0, 0, 7, 6, BLUE_US)
    for x, y in ((1.6, 1.5), (3.5, 1.5), (5.4, 1.5), (2.5, 3.0), (4.4, 3.0), (1.6, 4.5), (3.5, 4.5), (5.4, 4.5)):
        c.circle(x, y, 0.45, WHITE)
    return c


def germany():
    c = Canvas(W, H, BLACK)
    c.fill_rect(0, 4, W, 8, RED_DE)
    c.fill_rect(0, 8, W, H, GOLD)
    return c


def south_korea():
    c = Canvas(W, H, WHITE)
    c.fill_shape(lambda px, py: (px - 8) ** 2 + (py - 6) ** 2 <= 9 and py < 6 + (px - 8) * 0.3,
                 (5, 3, 11, 9), RED_KR)
    c.fill_shape(lambda px, py: (px - 8) ** 2 + (py - 6) ** 2 <= 9 and py >= 6 + (px - 8) * 0.3,
                 (5, 3, 11, 9), BLUE_KR)
    for x0, y0, x1, y1 in ((1.5, 2.5, 3.5, 1.0), (12.5, 1.0, 14.5, 2.5), (1.5, 9.5, 3.5, 11.0), (12.5, 11.0, 14.5, 9.5)):
        c.line(x0, y0, x1, y1, 1.0, BLACK)
    return c


def singapore():
    c = Canvas(W, H, WHITE)
    c.fill_rect(0, 0, W, 6, RED_SG)
    c.circle(3.6, 3.0, 2.2, WHITE)
    c.circle(4.5, 3.0, 2.0, RED_SG)
    for x, y in ((6.0, 1.6), (7.3, 2.6), (6.8, 4.1), (5.2, 4.1), (4.7, 2.6)):
        c.circle(x, y, 0.42, WHITE)
    return c


def france():
    c = Canvas(W, H, WHITE)
    c.fill_rect(0, 0, 5, H, BLUE_FR)
    c.fill_rect(11, 0, W, H, RED_FR)
    return c


FLAGS = [no_country, china, hong_kong, taiwan, japan, united_states, germany, south_korea, singapore, france]


def bar(colour):
    c = Canvas(12, 6)
    c.round_rect(0, 0, 12, 6, 3, colour)
    return c


def main():
    os.makedirs(MAIN, exist_ok=True)
    for number, draw in enumerate(FLAGS):
        flag = draw()
        edge(flag)
        flag.save(os.path.join(MAIN, "guoqi_%d.png" % number))
    bar(TRACK).save(os.path.join(MAIN, "fuzai_track.png"))
    bar(PRIMARY).save(os.path.join(MAIN, "fuzai_bar.png"))


if __name__ == "__main__":
    main()
