"""A small RGBA canvas that draws the skins' images and writes them as PNG files.

The skins need flat, clean shapes (buttons, panels, icons, flags), so a few anti-aliased primitives are
enough; images are drawn by scripts in this folder and the PNG files are committed beside the skins.
Colours are (r, g, b) or (r, g, b, a) tuples with components 0..255.
"""
import math
import struct
import zlib


def _rgba(colour):
    return tuple(colour) if len(colour) == 4 else (colour[0], colour[1], colour[2], 255)


class Canvas:
    def __init__(self, width, height, background=(0, 0, 0, 0)):
        self.width, self.height = width, height
        bg = _rgba(background)
        self.pixels = [list(bg) for _ in range(width * height)]

    # -- compositing --------------------------------------------------------------------------------
    def blend(self, x, y, colour, coverage=1.0):
        """Draws one pixel with `coverage` (0..1) of the colour over what is there (source-over)."""
        if not (0 <= x < self.width and 0 <= y < self.height) or coverage <= 0:
            return
        r, g, b, a = _rgba(colour)
        sa = a / 255.0 * min(coverage, 1.0)
        dst = self.pixels[y * self.width + x]
        da = dst[3] / 255.0
        out_a = sa + da * (1 - sa)
        if out_a <= 0:
            dst[:] = [0, 0, 0, 0]
            return
        for i, c in enumerate((r, g, b)):
            dst[i] = round((c * sa + dst[i] * da * (1 - sa)) / out_a)
        dst[3] = round(out_a * 255)

    # -- shapes ------------------------------------------------------------------------------------
    def fill_rect(self, x0, y0, x1, y1, colour):
        for y in range(max(0, y0), min(self.height, y1)):
            for x in range(max(0, x0), min(self.width, x1)):
                self.blend(x, y, colour)

    def _coverage(self, inside, x, y, samples=4):
        hits = 0
        for sy in range(samples):
            for sx in range(samples):
                if inside(x + (sx + 0.5) / samples, y + (sy + 0.5) / samples):
                    hits += 1
        return hits / (samples * samples)

    def fill_shape(self, inside, bounds, colour):
        """Fills every pixel in bounds (x0, y0, x1, y1) by the share of it for which inside(x, y) holds."""
        x0, y0, x1, y1 = bounds
        for y in range(max(0, int(y0)), min(self.height, int(math.ceil(y1)))):
            for x in range(max(0, int(x0)), min(self.width, int(math.ceil(x1)))):
                self.blend(x, y, colour, self._coverage(inside, x, y))

    def round_rect(self, x0, y0, x1, y1, radius, colour):
        def inside(px, py):
            cx = min(max(px, x0 + radius), x1 - radius)
            cy = min(max(py, y0 + radius), y1 - radius)
            return x0 <= px <= x1 and y0 <= py <= y1 and (px - cx) ** 2 + (py - cy) ** 2 <= radius ** 2
        self.fill_shape(inside, (x0, y0, x1, y1), colour)

    def round_rect_outline(self, x0, y0, x1, y1, radius, width, colour):
        def inside(px, py):
            def within(a0, b0, a1, b1, r):
                cx = min(max(px, a0 + r), a1 - r)
                cy = min(max(py, b0 + r), b1 - r)
                return a0 <= px <= a1 and b0 <= py <= b1 and (px - cx) ** 2 + (py - cy) ** 2 <= r ** 2
            return within(x0, y0, x1, y1, radius) and not within(
                x0 + width, y0 + width, x1 - width, y1 - width, max(radius - width, 0))
        self.fill_shape(inside, (x0, y0, x1, y1), colour)

    def circle(self, cx, cy, radius, colour):
        self.fill_shape(lambda px, py: (px - cx) ** 2 + (py - cy) ** 2 <= radius ** 2,
                        (cx - radius, cy - radius, cx + radius, cy + radius), colour)

    def ring(self, cx, cy, radius, width, colour):
        self.fill_shape(lambda px, py: (radius - width) ** 2 <= (px - cx) ** 2 + (py - cy) ** 2 <= radius ** 2,
                        (cx - radius, cy - radius, cx + radius, cy + radius), colour)

    def line(self, xa, ya, xb, yb, width, colour):
        """A straight stroke with round ends."""
        dx, dy = xb - xa, yb - ya
        length2 = dx * dx + dy * dy or 1e-9
        half = width / 2.0

        def inside(px, py):
            t = max(0.0, min(1.0, ((px - xa) * dx + (py - ya) * dy) / length2))
            qx, qy = xa + t * dx, ya + t * dy
            return (px - qx) ** 2 + (py - qy) ** 2 <= half * half
        self.fill_shape(inside, (min(xa, xb) - half, min(ya, yb) - half,
                                 max(xa, xb) + half, max(ya, yb) + half), colour)

    def polygon(self, points, colour):
        """Fills a simple polygon given as [(x, y), ...] (even-odd rule)."""
        def inside(px, py):
            result = False
            for i in range(len(points)):
                (xa, ya), (xb, yb) = points[i], points[i - 1]
                if (ya > py) != (yb > py) and px < (xb - xa) * (py - ya) / (yb - ya) + xa:
                    result = not result
            return result
        xs, ys = [p[0] for p in points], [p[1] for p in points]
        self.fill_shape(inside, (min(xs), min(ys), max(xs), max(ys)), colour)

    def vertical_gradient(self, x0, y0, x1, y1, top, bottom):
        top, bottom = _rgba(top), _rgba(bottom)
        span = max(1, y1 - y0 - 1)
        for y in range(max(0, y0), min(self.height, y1)):
            t = (y - y0) / span
            colour = tuple(round(a + (b - a) * t) for a, b in zip(top, bottom))
            for x in range(max(0, x0), min(self.width, x1)):
                self.blend(x, y, colour)

    def paste(self, other, ox, oy):
        for y in range(other.height):
            for x in range(other.width):
                r, g, b, a = other.pixels[y * other.width + x]
                if a:
                    self.blend(ox + x, oy + y, (r, g, b, a))

    # -- output ------------------------------------------------------------------------------------
    def save(self, path):
        raw = bytearray()
        for y in range(self.height):
            raw.append(0)
            for px in self.pixels[y * self.width:(y + 1) * self.width]:
                raw.extend(px)

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 6, 0, 0, 0)
        with open(path, "wb") as out:
            out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                      chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def strip(states):
    """Lays state canvases of one size side by side (normal, hot, pushed, ...) into one image."""
    width, height = states[0].width, states[0].height
    out = Canvas(width * len(states), height)
    for i, state in enumerate(states):
        out.paste(state, i * width, 0)
    return out
