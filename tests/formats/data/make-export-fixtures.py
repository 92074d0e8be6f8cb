#!/usr/bin/env python3
"""Writes the export tests' fixtures beside this script, independently of the program's writer.

  export.vlodoc   a drawing on a 612 x 792 page (letter paper without margins): the layer "Shapes" holds a filled and
                  stroked rectangle, an oval with a bitmap shadow, a hatched rectangle and an open
                  path; the hidden layer "Hidden" holds a rectangle that no export shows.
  red-rectangle.vlojson  a pure red rectangle of 100 x 50 points, filled and not stroked.
  shadows.vlojson two ovals of equal size with equal bitmap shadows (one shared SVG filter) and a
                  third, larger one, and a rectangle with a vector shadow, on a layer named A & B < "C"
                  (markup characters and a quote).
  gradient.vlojson  one layer of 300 x 200 points with a rectangle in each of 24 colours, for
                  the GIF round trip (fewer colours than any table, so every pixel is kept).

Run it again after changing it and commit what it writes.
"""
import json
import pathlib
import plistlib

HERE = pathlib.Path(__file__).resolve().parent


def srgb(r, g, b, a=1):
    return {"RedPlus": str(r), "GreenPlus": str(g), "BluePlus": str(b), "OpacityPlus": str(a),
            "ColorSpacePlus": "CLVsRgbColorSpace"}


def style(fill, line, width="2"):
    entry = {"DrawsFill": "YES" if fill else "NO", "DrawsLine": "YES" if line else "NO", "LineWidth": width}
    if fill:
        entry["FillRGB"] = fill
    if line:
        entry["LineRGB"] = line
    return entry


def export_drawing():
    shapes = [
        {"Class": "CLVRectangle", "Bounds": "{{72, 72}, {144, 96}}", "GraphicID": "00000101",
         "GraphicStyle": style(srgb(1, 0, 0), srgb(0, 0, 1), "4")},
        {"Class": "CLVOval", "Bounds": "{{300, 100}, {120, 80}}", "GraphicID": "00000102",
         "GraphicStyle": style(srgb(0, 0.5, 0), srgb(0, 0, 0)),
         "GraphicShadow": {"ShadowOn": "YES", "ShadowMethod": "Bitmap", "ShadowBlurRadius": "4",
                           "ShadowHeight": "6", "ShadowAngle": "315",
                           "ShadowColorString": srgb(0, 0, 0, 0.5)}},
        {"Class": "CLVRectangle", "Bounds": "{{72, 300}, {150, 100}}", "GraphicID": "00000103",
         "GraphicStyle": style(srgb(1, 1, 0), srgb(0, 0, 0), "1"),
         "GraphicHatch": {"OnHatch": "YES", "AngleHatchRadians": "0.785398163397", "ScaleHatch": "1"}},
        {"Class": "CLVBezier", "SVGPath": "M300,300 C350,250 400,350 450,300", "GraphicID": "00000104",
         "GraphicStyle": style(None, srgb(0.5, 0, 0.5), "3")},
    ]
    hidden = [
        {"Class": "CLVRectangle", "Bounds": "{{400, 500}, {100, 100}}", "GraphicID": "00000105",
         "GraphicStyle": style(srgb(0, 0, 0), None)},
    ]
    return {
        "AAAA_CLVDocumentVersion": "11.1.0 : Flat",
        # Letter paper without margins: the page is the whole 612 x 792 sheet.
        "CLVPrintInfo": {"LeftMargin": "0", "RightMargin": "0", "TopMargin": "0", "BottomMargin": "0"},
        "CLVLayersList": [
            {"LayerName": "Shapes", "LayerState": "Active", "GraphicsList": shapes},
            {"LayerName": "Hidden", "LayerState": "Off", "GraphicsList": hidden},
        ],
    }


def gradient_drawing():
    graphics = []
    tag = 0x200
    for row in range(4):
        for column in range(6):
            r, g, b = (column * 51) / 255, (row * 85) / 255, ((column * 40 + row * 17) % 256) / 255
            graphics.append({"Class": "CLVRectangle", "Bounds": "{{%d, %d}, {50, 50}}" % (column * 50, row * 50),
                             "GraphicID": "%08X" % tag, "GraphicStyle": style(srgb(r, g, b), None)})
            tag += 1
    return {"CLVLayersList": [{"LayerName": "Colours", "LayerState": "Active", "GraphicsList": graphics}]}


def red_rectangle():
    return {"CLVLayersList": [{"LayerName": "One", "LayerState": "Active", "GraphicsList": [
        {"Class": "CLVRectangle", "Bounds": "{{100, 100}, {100, 50}}", "GraphicID": "00000301",
         "GraphicStyle": style(srgb(1, 0, 0), None, "1")}]}]}


def shadows():
    shadow = {"ShadowOn": "YES", "ShadowMethod": "Bitmap", "ShadowBlurRadius": "10", "ShadowHeight": "5",
              "ShadowAngle": "315", "ShadowColorString": srgb(0, 0, 0, 0.5)}
    graphics = []
    for tag, bounds in ((0x401, "{{20, 20}, {100, 50}}"), (0x402, "{{200, 20}, {100, 50}}"), (0x403, "{{20, 200}, {150, 80}}")):
        graphics.append({"Class": "CLVOval", "Bounds": bounds, "GraphicID": "%08X" % tag,
                         "GraphicStyle": style(srgb(0.2, 0.4, 0.6), srgb(0, 0, 0), "1"), "GraphicShadow": dict(shadow)})
    graphics.append({"Class": "CLVRectangle", "Bounds": "{{300, 200}, {60, 40}}", "GraphicID": "00000404",
                     "GraphicStyle": style(srgb(1, 1, 1), srgb(0, 0, 0), "1"),
                     "GraphicShadow": {"ShadowOn": "YES", "ShadowMethod": "Vector", "ShadowHeight": "5", "ShadowAngle": "315",
                                       "BloomFraction": "1",
                                       "ShadowColorString": srgb(0.5, 0.5, 0.5)}})
    return {"CLVLayersList": [{"LayerName": "Base", "LayerState": "On", "GraphicsList": []},
                              {"LayerName": 'A & B < "C"', "LayerState": "Active", "GraphicsList": graphics}]}


def main():
    with open(HERE / "export.vlodoc", "wb") as out:
        plistlib.dump(export_drawing(), out, fmt=plistlib.FMT_XML, sort_keys=True)
    with open(HERE / "gradient.vlojson", "w") as out:
        json.dump(gradient_drawing(), out, indent=1, sort_keys=True)
        out.write("\n")
    with open(HERE / "shadows.vlojson", "w") as out:
        json.dump(shadows(), out, indent=1, sort_keys=True)
        out.write("\n")
    with open(HERE / "red-rectangle.vlojson", "w") as out:
        json.dump(red_rectangle(), out, indent=1, sort_keys=True)
        out.write("\n")


if __name__ == "__main__":
    main()

# arrows.vlojson (written by hand with the same keys): five black paths of width 2 with arrows at
# both ends; two equal open ones, a closed triangle, and two with a head at every segment (four
# and three elements).
# csv-group.vlojson (by hand): a group of three straight paths on a layer named "Plan Ł" (Ł is in
# Windows Latin 2 but not in ASCII, Windows Latin 1 or Mac OS Roman), above an empty "Paper" layer.
