#!/usr/bin/python3
"""Reads a DXF file with ezdxf's recover, audits it and prints what it holds as one JSON object:
the audit's errors and fixes, the version, the layers, the entities of model space (type,
layer, handle, owner and a few coordinates), the line types, the styles and the groups. Exit
status 2 when ezdxf is not installed, so that callers can tell "no second reader" from a fault.

    dxf-audit.py FILE.dxf
"""

import json
import sys

try:
    import ezdxf
    from ezdxf import recover
except ImportError:
    sys.exit(2)


def entity_summary(entity):
    summary = {"type": entity.dxftype(), "layer": entity.dxf.layer, "handle": entity.dxf.handle}
    kind = entity.dxftype()
    if kind == "LINE":
        summary["start"] = list(entity.dxf.start)[:2]
        summary["end"] = list(entity.dxf.end)[:2]
    elif kind in ("CIRCLE", "ARC"):
        summary["center"] = list(entity.dxf.center)[:2]
        summary["radius"] = entity.dxf.radius
    elif kind == "LWPOLYLINE":
        summary["points"] = [list(p)[:2] for p in entity.get_points("xy")]
        summary["closed"] = bool(entity.closed)
    elif kind in ("TEXT", "MTEXT"):
        summary["text"] = entity.plain_text() if kind == "MTEXT" else entity.dxf.text
    elif kind == "HATCH":
        summary["solid"] = bool(entity.dxf.solid_fill)
    if entity.dxf.hasattr("color"):
        summary["color"] = entity.dxf.color
    if entity.dxf.hasattr("true_color"):
        summary["true_color"] = entity.dxf.true_color
    if entity.dxf.hasattr("lineweight"):
        summary["lineweight"] = entity.dxf.lineweight
    return summary


def main():
    doc, auditor = recover.readfile(sys.argv[1])
    result = {
        "version": doc.dxfversion,
        "errors": [str(error.message) for error in auditor.errors],
        "fixes": [str(fix.message) for fix in auditor.fixes],
        "layers": [layer.dxf.name for layer in doc.layers],
        "linetypes": [linetype.dxf.name for linetype in doc.linetypes],
        "styles": [style.dxf.name for style in doc.styles],
        "entities": [entity_summary(entity) for entity in doc.modelspace()],
        "groups": {},
    }
    if doc.dxfversion != "AC1009":
        result["groups"] = {name: [entity.dxf.handle for entity in group] for name, group in doc.groups}
    json.dump(result, sys.stdout)


if __name__ == "__main__":
    main()
