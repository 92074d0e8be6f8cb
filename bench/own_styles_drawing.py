#!/usr/bin/env python3
"""Writes a native JSON drawing of stars that each carry a style of their own, for timing File >
Save in the window (the drawing OwnStylesSaveBench.cpp saves in process): eight-point stars in a
grid of 200 columns, each filled with a colour of its own and stroked with one of seven widths,
one in ten with one of three shared styles instead. Each style is written in place, so the drawing
opens with as many styles as stars and the save stores every distinct one once.

    bench/own_styles_drawing.py OUTPUT.vlojson [COUNT]    (COUNT defaults to 10000)
"""
import json
import sys


def srgb(red, green, blue):
    return {"ColorSpacePlus": "CLVsRgbColorSpace", "RedPlus": "%.6g" % red, "GreenPlus": "%.6g" % green,
            "BluePlus": "%.6g" % blue, "OpacityPlus": "1"}


def style(i, count):
    if i % 10 == 0:
        s = i // 10 % 3
        fill, line, width = srgb(0.25 * s, 0.5, 0.75), srgb(0, 0, 0), 1 + s
    else:
        t = i / count
        fill = srgb(t, (i % 97) / 96, 1 - (i % 89) / 88)
        line = srgb(0.1, 0.1, (i % 5) / 4)
        width = 0.25 + 0.25 * (i % 7)
    return {"FillRGB": fill, "LineRGB": line, "DrawsFill": "YES", "DrawsLine": "YES",
            "LineWidth": "%.6g" % width, "MiterLimit": "10", "LineCapStyle": "Square",
            "LineJoinStyle": "Miter", "WindingRule": "Non-Zero", "StrokePosition": "Front"}


def star(i, count):
    x, y = i % 200 * 12, i // 200 * 12
    return {"Class": "CLVStar", "Bounds": "{{%d, %d}, {10, 10}}" % (x, y), "GraphicID": "%08X" % (i + 1),
            "StellateCenter": "{%d, %d}" % (x + 5, y + 5), "StellateRadius": "5",
            "StellateNumberSides": "8", "StellateStartAngle": "0", "StellateInsideRadius": "2.5",
            "GraphicStyle": style(i, count)}


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 10000
    drawing = {"CLVLayersList": [{"LayerName": "Layer 1", "LayerState": "Active",
                                  "GraphicsList": [star(i, count) for i in range(count)]}]}
    with open(sys.argv[1], "w") as out:
        json.dump(drawing, out, indent=1)


if __name__ == "__main__":
    main()
