"""Draws the program icon kavo.ico (icon resource 101): the brand mark at 16, 32 and 48 pixels, each stored
as a PNG inside the icon file. Run: python3 client/app/draw_icon.py"""
import io
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "skins", "tools"))

sys.dont_write_bytecode = True  # keep the source tree free of caches
from png_canvas import Canvas  # noqa: E402
from draw_login_images import brand_mark  # noqa: E402


def png_bytes(canvas):
    path = os.path.join(HERE, ".icon-part.png")
    canvas.save(path)
    with open(path, "rb") as f:
        data = f.read()
    os.remove(path)
    return data


def mark(size):
    c = Canvas(size, size)
    c.round_rect(0, 0, size, size, size * 0.22, (0x2F, 0x80, 0xED))
    brand_mark(c, size / 2, size / 2, size * 0.36, (255, 255, 255), (0x2F, 0x80, 0xED))
    return c


def main():
    images = [png_bytes(mark(size)) for size in (16, 32, 48)]
    out = io.BytesIO()
    out.write(struct.pack("<HHH", 0, 1, len(images)))
    offset = 6 + 16 * len(images)
    for size, data in zip((16, 32, 48), images):
        out.write(struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(data), offset))
        offset += len(data)
    for data in images:
        out.write(data)
    with open(os.path.join(HERE, "kavo.ico"), "wb") as f:
        f.write(out.getvalue())


if __name__ == "__main__":
    main()
