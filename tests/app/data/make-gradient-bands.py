#!/usr/bin/env python3
"""Writes gradient-bands.vlodoc: one layer "Paper" of band fills whose SVG form is bands, each from
red (start) to blue (end), so that the converter's PNG and a rendering of its SVG can be laid
over each other pixel by pixel:

  {{20, 20}, {200, 80}}     Horizontal, levels 40, start 20, Quadratic convergence
  {{240, 20}, {200, 80}}    Shade at 30 degrees, levels 40, start 30, finish 90
  {{20, 120}, {420, 60}}    Conical on a wide box, levels 12, symmetry 20 degrees
  {{20, 200}, {200, 100}}   Contour -, levels 20, Cubic convergence
  {{240, 200}, {200, 100}}  RadialBlend, levels 24, radius 25 at 45 degrees

Run it again after changing it and commit the file it writes.
"""
import pathlib
import plistlib

HERE = pathlib.Path(__file__).resolve().parent


def rgb(red, green, blue):
    return {"RedPlus": str(red), "GreenPlus": str(green), "BluePlus": str(blue), "OpacityPlus": "1",
            "ColorSpacePlus": "CLVsRgbColorSpace"}


def box(x, y, width, height, kind, levels, more):
    fill = {"GradientFillClass": kind, "LevelsOfGradient": str(levels), "StartGradientColor": rgb(1, 0, 0),
            "EndGradientColor": rgb(0, 0, 1), "GradientRadius": "0", "SymmetryAngle": "0", "GradientOverlap": "1"}
    fill.update(more)
    return {
        "Class": "CLVRectangle",
        "Bounds": "{{%d, %d}, {%d, %d}}" % (x, y, width, height),
        "GraphicStyle": {"DrawsFill": "YES", "DrawsLine": "NO", "FillRGB": rgb(0, 1, 0)},
        "GradinetFill": fill,
    }


graphics = [
    box(20, 20, 200, 80, "CLVHorizontalGradientFill", 40, {"StartGradient": "20", "GradientConvergence": "Quadratic"}),
    box(240, 20, 200, 80, "CLVShadeGradientFill", 40, {"GradientAngleV5": "30", "StartGradient": "30", "FinishGradient": "90"}),
    box(20, 120, 420, 60, "CLVConicalGradientFill", 12, {"SymmetryAngle": "20"}),
    box(20, 200, 200, 100, "CLVReverseContourGradientFill", 20, {"GradientConvergence": "Cubic"}),
    box(240, 200, 200, 100, "CLVRadialBlendGradientFill", 24, {"GradientRadius": "25", "GradientAngleV5": "45"}),
]
document = {"CLVLayersList": [{"LayerName": "Paper", "LayerState": "Active", "GraphicsList": graphics}]}
(HERE / "gradient-bands.vlodoc").write_bytes(plistlib.dumps(document, fmt=plistlib.FMT_XML))
