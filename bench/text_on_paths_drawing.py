#!/usr/bin/env python3
"""Writes a native JSON drawing of curved paths that each carry 40 characters of contour text
(laid glyph by glyph along the curve), or with --boxes the same 40 characters in as many text
areas: the yardstick for the memory the texts on paths may take.

    bench/text_on_paths_drawing.py OUTPUT.vlojson [COUNT] [--boxes]   (COUNT defaults to 1000)
"""
import json
import sys

WORDS = "lorem ipsum dolor sit amet consectetur "


def text(i):
    s = (WORDS * 2)[i % len(WORDS):][:40]
    return {"String": s, "TextAttribute": {"Font": {"Name": "DejaVuSans", "Family": "DejaVu Sans", "Size": "12"}}}


def place(i):
    return i % 20 * 100, i // 20 * 40


def path(i):
    x, y = place(i)
    return {"Class": "CLVBezier", "GraphicID": "%08X" % (i + 1),
            "SVGPath": "M%d,%d C%d,%d %d,%d %d,%d" % (x, y + 20, x + 80, y, x + 160, y + 30, x + 240, y + 15),
            "GraphicStyle": {"DrawsFill": "NO", "DrawsLine": "YES", "LineWidth": "0.5"},
            "ClBezAnnotate": {"AnnotateFormat": "Contour", "AnnotateShow": "Show", "Text": text(i)}}


def box(i):
    x, y = place(i)
    return {"Class": "CLVTextArea", "GraphicID": "%08X" % (i + 1),
            "Bounds": "{{%d, %d}, {240, 40}}" % (x, y), "AttributedText": text(i)}


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    if not args:
        sys.exit(__doc__)
    count = int(args[1]) if len(args) > 1 else 1000
    make = box if "--boxes" in sys.argv else path
    drawing = {"CLVLayersList": [{"LayerName": "Layer 1", "LayerState": "Active",
                                  "GraphicsList": [make(i) for i in range(count)]}]}
    with open(args[0], "w") as out:
        json.dump(drawing, out, indent=1)


if __name__ == "__main__":
    main()
