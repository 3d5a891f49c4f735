#!/usr/bin/python3
"""The contrast between the two chapter buttons' faces in a screenshot of the editor's client
area, as the style painted them: each face is the pixel of median lightness inside its edge,
which the caption's few pixels do not move. Prints it, and fails below 3.5:1.
Usage: face_contrast.py PNG SCALE (the device pixel ratio the screenshot was taken at)."""

import sys

from PIL import Image

# The chapter buttons' places in the window, in device-independent pixels.
CHAPTER_5 = (216, 112, 57, 25)
CHAPTER_2 = (152, 112, 57, 25)
EDGE = 3
LEAST = 3.5


def luminance(colour):
    def linear(channel):
        c = channel / 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = colour[:3]
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b)


def contrast(a, b):
    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


def face(image, place, scale):
    x, y, w, h = (round(v * scale) for v in place)
    edge = round(EDGE * scale)
    pixels = sorted(image.crop((x + edge, y + edge, x + w - edge, y + h - edge)).getdata(), key=luminance)
    return pixels[len(pixels) // 2]


def main():
    path, scale = sys.argv[1], float(sys.argv[2])
    image = Image.open(path).convert("RGB")
    five, two = face(image, CHAPTER_5, scale), face(image, CHAPTER_2, scale)
    ratio = contrast(five, two)
    print("%s: Chapter 5 #%02x%02x%02x, Chapter 2 #%02x%02x%02x, %.2f:1" % ((path,) + five + two + (ratio,)))
    return 0 if ratio >= LEAST else 1


if __name__ == "__main__":
    sys.exit(main())
