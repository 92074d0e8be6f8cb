#!/usr/bin/python3
"""Draws a DXF file's model space with ezdxf's drawing add-on (Debian's python3-ezdxf and
python3-matplotlib) into a PNG of the given size, framed as the program's converter frames a DXF:
its extents fill the picture, on white paper, every line one pixel wide.

  dxf-peer-draw.py FILE OUT.png WIDTH HEIGHT

Exits 77 when ezdxf or matplotlib is not installed.
"""
import logging
import sys

# Fonts the files name and the machine lacks are matplotlib's own fallbacks, said once per glyph.
logging.getLogger("matplotlib.font_manager").setLevel(logging.ERROR)

try:
    import ezdxf
    from ezdxf import bbox
    from ezdxf.addons.drawing import Frontend, RenderContext
    from ezdxf.addons.drawing.config import Configuration
    from ezdxf.entities import Layer
    from ezdxf.lldxf.validator import make_table_key as layer_key
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    from ezdxf.addons.drawing.matplotlib import MatplotlibBackend
except ImportError as missing:
    print(f"the DXF peer cannot draw: {missing}")
    sys.exit(77)


def draw(source, out, width, height):
    doc = ezdxf.readfile(source)
    msp = doc.modelspace()
    # The extents of what is shown, as the converter frames them: not of layers off or frozen.
    def shown(entity):
        # Entities ezdxf keeps as their tags only (ACAD_TABLE) name no layer it can read: layer 0.
        name = entity.dxf.layer if entity.dxf.is_supported("layer") else "0"
        layer = doc.layers.get(name) if doc.layers.has_entry(name) else None
        return layer is None or (layer.is_on() and not layer.is_frozen())

    ext = bbox.extents(entity for entity in msp if shown(entity))
    # A hundredth of a pixel over the size: a figure of 0.58 inches is 57.99999 pixels at 100 dots
    # an inch, and was saved a pixel short.
    fig = plt.figure(figsize=((width + 0.01) / 100, (height + 0.01) / 100), dpi=100)
    if not ext.has_data:
        # A model space with nothing shown (a header alone, or blocks no insert places): the
        # add-on draws nothing, and the picture is the white paper.
        fig.savefig(out, dpi=100, facecolor="#ffffff")
        return
    ax = fig.add_axes([0, 0, 1, 1])
    ctx = RenderContext(doc)
    ctx.set_current_layout(msp)
    # On white paper, as the converter draws: ACI 7 becomes black, and the layers' colours are
    # resolved again against that background.
    white = ctx.current_layout_properties
    white.set_colors("#ffffff", "#000000")
    ctx.layers = ctx._setup_layers(doc)
    # A layer the entities name and the table lacks is made as CAD programs make it, of colour 7,
    # and resolved against the paper too: the add-on's stand-in for it is white, for its own dark
    # background, and drew such a drawing white on the white paper.
    named = {entity.dxf.layer for layout in [msp, *doc.blocks] for entity in layout if entity.dxf.is_supported("layer")}
    for name in named:
        if layer_key(name) not in ctx.layers:
            ctx.layers[layer_key(name)] = ctx.resolve_layer_properties(Layer.new(dxfattribs={"name": name, "color": 7}))
    lines = Configuration.defaults().with_changes(min_lineweight=0.72, lineweight_scaling=0)
    Frontend(ctx, MatplotlibBackend(ax, adjust_figure=False), config=lines).draw_layout(
        msp, finalize=False, layout_properties=white)
    # The converter frames the extents exactly, and a line on them is drawn half inside: the peer
    # draws such lines half a pixel in, unclipped and unsnapped, so both trim to the same box.
    # The converter's picture covers its whole frame, each side rounded up to whole pixels, and
    # the frame is the extents and a line's width, a pixel: a side of P pixels holds its span in
    # more than P - 2 pixels and at most P - 1. The scale is the middle of what both sides allow
    # (the fit of both sides to the span and a pixel took the scale of the side whose rounding is
    # the larger share, and a long thin drawing's short side drew its long side pixels short of
    # the converter's; where the sides allow no common scale, a frame past the extents, that fit
    # but at least what the long side allows).
    span_x, span_y = ext.extmax.x - ext.extmin.x, ext.extmax.y - ext.extmin.y
    half = span_x / width / 2
    span, pixels = (span_x, width) if width >= height else (span_y, height)
    fitted = min(width / (span_x + 2 * half), height / (span_y + 2 * half)) if half > 0 else 0
    least = (pixels - 2) / span if span > 0 else 0
    scale = max(fitted, least)
    low, high = 0, float("inf")
    for side, count in ((span_x, width), (span_y, height)):
        if side > 0:
            low, high = max(low, (count - 2) / side), min(high, (count - 1) / side)
    if 0 < low < high < float("inf"):
        scale = (low + high) / 2
    if scale > 0:
        # The frame stands at the picture's top left corner and the rounding up to whole pixels
        # lies past its right and lower edges, as the converter's picture holds them: centred,
        # the drawing stood up to half a pixel right of and below the converter's.
        unit = 1 / scale
        left, top = ext.extmin.x - unit / 2, ext.extmax.y + unit / 2
        ax.set_xlim(left, left + width * unit)
        ax.set_ylim(top - height * unit, top)
    else:
        ax.set_xlim(ext.extmin.x - half, ext.extmax.x + half)
        ax.set_ylim(ext.extmin.y - half, ext.extmax.y + half)
        ax.set_aspect("equal", adjustable="datalim")
    ax.axis("off")
    for artist in ax.get_children():
        artist.set_clip_on(False)
        artist.set_snap(False)
    fig.savefig(out, dpi=100, facecolor="#ffffff")


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    draw(sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4]))
