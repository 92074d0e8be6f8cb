#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets into tests/fuzz/seeds/<target>/.

Small valid inputs of each reader, made here from the standard library, and the drawings of
the model tests (each in the JSON form and in both property-list forms). Run it again after
changing it or the drawings; the seeds are kept in the repository so that the replay test runs
without Python.
"""
import base64
import datetime
import glob
import gzip
import json
import os
import plistlib
import shutil
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
TESTS = os.path.dirname(HERE)
SEEDS = os.path.join(HERE, 'seeds')
WRITER_TARGETS = ('library', 'tool_sets', 'ui_themes', 'settings', 'use_brushes', 'brush_path_sets')


def write(target, name, data):
    folder = os.path.join(SEEDS, target)
    os.makedirs(folder, exist_ok=True)
    if isinstance(data, str):
        data = data.encode('utf-8')
    with open(os.path.join(folder, name), 'wb') as f:
        f.write(data)


def drawings():
    """The drawings of the model and linkage tests, by name, as parsed JSON."""
    paths = sorted(glob.glob(os.path.join(TESTS, 'model', 'data', 'damaged', '*.vlojson')))
    paths += sorted(glob.glob(os.path.join(TESTS, 'linkage', 'data', '*.vlojson')))
    for path in paths:
        with open(path, 'rb') as f:
            yield os.path.splitext(os.path.basename(path))[0], f.read()


# --- JSON ---------------------------------------------------------------------------------

def json_seeds():
    write('json', 'scalars.json', '{\n\t"a": "1",\n\t"b": 2.5,\n\t"c": "\\u00e9\\ud83d\\ude00 \\"q\\" \\\\ \\n"\n}\n')
    write('json', 'nested.json', '{"list": [[], {}, [{"k": ["x", [[["deep"]]]]}]], "empty": {}}')
    data = base64.urlsafe_b64encode(bytes(range(200))).decode()
    lines = [data[i:i + 76] for i in range(0, len(data), 76)]
    write('json', 'data-object.json', '{"blob": {"CLV_JSONDataObject_Base64": %s}}' % json.dumps(lines))
    for name, text in drawings():
        write('json', name + '.json', text)


# --- property lists -------------------------------------------------------------------------

PLIST_VALUES = {
    'every-kind': {
        'string': 'text é', 'integer': -42, 'big': 2 ** 62, 'real': 1.25, 'yes': True, 'no': False,
        'date': datetime.datetime(2001, 2, 3, 4, 5, 6), 'data': bytes(range(40)),
        'array': ['a', 1, [], {}], 'dict': {'nested': {'deeper': ['x']}},
    },
    'array-root': ['one', 2, 3.0, {'k': 'v'}],
    'empty-dict': {},
}


def plist_seeds():
    for name, value in PLIST_VALUES.items():
        write('plist', name + '.xml.plist', plistlib.dumps(value, fmt=plistlib.FMT_XML))
        write('plist', name + '.binary.plist', plistlib.dumps(value, fmt=plistlib.FMT_BINARY))


# Dictionaries whose arrays the streamed writers make element by element: nested as a drawing's
# layers and graphics are, with keys sorting before and after the streamed one.
PLIST_STREAM_VALUES = {
    'layers': {
        'a': 1, 'layers': [
            {'graphics': [{'bounds': [0, 0, 10, 10], 'fill': 'red'}, {'points': []}], 'name': 'one'},
            {'graphics': [], 'name': 'two'}, 'loose', 2.5,
        ], 'z': {'shared': 'red'},
    },
    'array-last': {'b': 'red', 'zz': [[1, 2], [], {'x': ['y']}]},
    'every-kind': PLIST_VALUES['every-kind'],
}


def plist_stream_seeds():
    for name, value in PLIST_STREAM_VALUES.items():
        write('plist_stream', name + '.xml.plist', plistlib.dumps(value, fmt=plistlib.FMT_XML))
        write('plist_stream', name + '.binary.plist', plistlib.dumps(value, fmt=plistlib.FMT_BINARY))


# --- legacy archives (typedstream) ----------------------------------------------------------

class StreamBytes:
    """Typedstream bytes laid out as the old archiver wrote them (little-endian)."""

    def __init__(self):
        self.b = bytearray()

    def raw(self, *values):
        self.b += bytes(values)
        return self

    def text(self, text):
        self.b += text
        return self

    def integer(self, value, width):
        self.b += value.to_bytes(width, 'little')
        return self

    def count(self, value):
        if value <= 0x7F:
            return self.raw(value)
        if value <= 0xFFFF:
            return self.raw(0x81).integer(value, 2)
        return self.raw(0x82).integer(value, 4)

    def name(self, text, version=0):
        self.count(len(text)).text(text)
        if version is not None:
            self.raw(version)
        return self

    def header(self):
        self.raw(0x04).name(b'streamtyped', None)
        return self.raw(0x81).integer(1000, 2)

    def root(self, class_name, superclass_name):
        self.raw(0x84, 0x01, 0x40, 0x84, 0x84, 0x84).name(class_name)
        return self.raw(0x84, 0x84).name(superclass_name)

    def float32(self, value):
        return self.raw(0x83).text(struct.pack('<f', value))

    def end(self):
        return self.raw(0x86)


def typedstream_seeds():
    s = StreamBytes().header().root(b'NSString', b'NSObject')
    s.raw(0x85, 0x84, 0x01, 0x2B).count(5).text(b'hello').end()
    write('typedstream', 'string.typedstream', bytes(s.b))

    s = StreamBytes().header().root(b'NSMutableDictionary', b'NSDictionary')
    s.raw(0x84, 0x84).name(b'NSObject')
    s.raw(0x85, 0x84, 0x01, 0x69).count(2)
    s.raw(0x92, 0x84, 0x84, 0x84).name(b'NSString', 1).raw(0x95, 0x84, 0x01, 0x2B)
    s.count(4).text(b'name').end()
    s.raw(0x92, 0x84, 151, 0x99).count(3).text(b'Ann').end()
    s.raw(0x92, 0x84, 151, 0x99).count(3).text(b'age').end()
    s.raw(0x92, 0x84, 0x84, 0x84).name(b'NSNumber').raw(0x84, 0x84).name(b'NSValue')
    s.raw(0x95, 0x84, 0x01, 0x2A).raw(0x84, 0x01, 0x69, 0x00).raw(42).end()
    s.end()
    write('typedstream', 'dictionary.typedstream', bytes(s.b))
    # The legacy reader also takes binary property lists.
    write('typedstream', 'binary.plist', plistlib.dumps(PLIST_VALUES['every-kind'], fmt=plistlib.FMT_BINARY))


# --- short texts ----------------------------------------------------------------------------

def text_seeds():
    paths = {
        'lines.txt': 'M 10 10 L 20 20 L 30 10 Z',
        'curves.txt': 'm0,0c1,2,3,4,5,6s1,1,2,2q1 1 2 2t3 3Q0 0 1 1T5 5C1 1 2 2 3 3S4 4 5 5z',
        'arcs.txt': 'M10 10a5 5 0 1 0 10 10A20 10 30 0 1 50 50h5v5H0V0z m 1 1',
        'numbers.txt': 'M1e2-3.5.5.5L+1.e-1,-0 l 1px 2px',
    }
    for name, text in paths.items():
        write('svgpath', name, text)
    write('strings', 'plain.strings', '/* a comment */\n"Open" = "Ouvrir";\n"Line\\nBreak" = "A \\"quoted\\" \\U00e9";\n// end\n')
    write('strings', 'utf16.strings', '\ufeff"Key" = "Wert";\n'.encode('utf-16-le'))
    write('strings', 'bare-words.strings', 'key = value;\n"only key";\n')


# --- byte codecs ----------------------------------------------------------------------------

def png_1x1():
    def chunk(kind, body):
        return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body))
    header = struct.pack('>IIBBBBB', 1, 1, 8, 6, 0, 0, 0)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', zlib.compress(b'\x00\xff\x00\x00\xff'))
            + chunk(b'IEND', b''))


def codec_seeds():
    payload = b'Velloran ' * 40
    write('gzip', 'text.gz', gzip.compress(payload))
    write('gzip', 'two-members.gz', gzip.compress(b'first') + gzip.compress(b'second'))
    write('gzip', 'empty.gz', gzip.compress(b''))
    encoded = base64.encodebytes(bytes(range(256)))
    write('base64', 'lines.txt', encoded)
    write('base64', 'unpadded.txt', base64.b64encode(b'ab').rstrip(b'='))
    write('base64', 'json-lines.txt', b'"' + base64.urlsafe_b64encode(bytes(range(100))) + b'"')
    png = png_1x1()
    uri = b'data:image/png;base64,' + base64.b64encode(png)
    write('datauri', 'png.txt', uri)
    write('datauri', 'lines.txt', b'data:image/png;base64,' + base64.encodebytes(png))


# --- font map sets --------------------------------------------------------------------------

def font_map_seeds():
    record = {'OSXNameFontMap': 'Helvetica', 'MappedNameFontMap': 'Arial', 'CharacterMapName': 'Symbol',
              'UseEmbeddedGlyphs': 'YES', 'MapSymbolCharactersFontMap': 'YES'}
    font_map = {'DirectionFontMap': 'Import', 'FileTypeFontMap': 'svg', 'FontMapRecords': [record, {}]}
    font_map_set = {'NameFontMap': 'Default', 'FontMapSets': [font_map, {'DirectionFontMap': 'Export'}],
                    'DirectionFontMapSet': 'Import', 'FileTypeFontMapSet': 'dxf'}
    write('fontmapset', 'set.xml.plist', plistlib.dumps(font_map_set, fmt=plistlib.FMT_XML))
    write('fontmapset', 'set.binary.plist', plistlib.dumps(font_map_set, fmt=plistlib.FMT_BINARY))
    rows = {'DirectionFontMap': 'Import', 'FileTypeFontMap': 'pdf',
            'FontMapRecords': [dict(record, IndexFontMapRecord='0'), {'MappedNameFontMap': 'Q', 'IndexFontMapRecord': '2'}]}
    write('fontmapset', 'rows.xml.plist', plistlib.dumps(rows, fmt=plistlib.FMT_XML))


# --- character maps ---------------------------------------------------------------------------

def character_map_seeds():
    symbol = {'CharMaps': [['3B1', '61'], ['3B2', '62'], ['1D6AB', 'F0C6'], ['U+41', 'x42'], ['D800', '43']],
              'NameCharacterMap': 'Symbol', 'VersionCharacterMap': '1'}
    write('charmaps', 'maps.xml.plist', plistlib.dumps([symbol, {'NameCharacterMap': 'Empty'}], fmt=plistlib.FMT_XML))
    write('charmaps', 'map.binary.plist', plistlib.dumps(symbol, fmt=plistlib.FMT_BINARY))
    write('charmaps', 'map.json', json.dumps(symbol))


# --- whole drawings ---------------------------------------------------------------------------

def with_json_data_as_bytes(value):
    """The JSON form's data objects ({"CLV_JSONDataObject_Base64": [text]}) as property-list data."""
    if isinstance(value, dict):
        if list(value) == ['CLV_JSONDataObject_Base64']:
            return base64.b64decode(''.join(value['CLV_JSONDataObject_Base64']))
        return {key: with_json_data_as_bytes(member) for key, member in value.items()}
    if isinstance(value, list):
        return [with_json_data_as_bytes(member) for member in value]
    return value


def document_seeds():
    # Small files that ask for gigabytes, of geometry (polygons of many sides) and of decoded
    # pattern tiles (PNG headers of 4096 x 4096): both routes must refuse them within the
    # read's budget.
    data = os.path.join(TESTS, 'converter', 'data')
    beyond = [(name, open(os.path.join(data, name + '.vlojson'), 'rb').read()) for name in ('expanding', 'tiles')]
    for name, text in list(drawings()) + beyond:
        write('document_json', name + '.vlojson', text)
        value = with_json_data_as_bytes(json.loads(text))
        write('document_plist', name + '.xml.plist', plistlib.dumps(value, fmt=plistlib.FMT_XML))
        write('document_plist', name + '.binary.plist', plistlib.dumps(value, fmt=plistlib.FMT_BINARY))


def layer_pasteboard_seeds():
    """Layers clipboard data made from the drawings of the model tests: their layer list and
    archive store, as the layers table copies them, and the same with the list emptied."""
    for name, text in drawings():
        value = with_json_data_as_bytes(json.loads(text))
        if not isinstance(value, dict) or not isinstance(value.get('CLVLayersList'), list):
            continue
        data = {'CLVLayersList': value['CLVLayersList']}
        if 'ArchiveMatchStore' in value:
            data['ArchiveMatchStore'] = value['ArchiveMatchStore']
        write('layer_pasteboard', name + '.plist', plistlib.dumps(data, fmt=plistlib.FMT_BINARY))
    write('layer_pasteboard', 'no-layers.plist', plistlib.dumps({'CLVLayersList': []}, fmt=plistlib.FMT_BINARY))


def tag_tree_seeds():
    """The graphic inspector's drag texts: rows of a layer, of a group two levels down, a layer
    and an empty tag tree; then what must be refused: a binary list, a path with a number, a tag
    tree that is no list and a path one entry deeper than a drawing can be."""
    def text(paths):
        return plistlib.dumps({'TagTree': paths}, fmt=plistlib.FMT_XML)
    write('tag_tree', 'graphic.xml', text([['D-1', 'L-1', 'G-7']]))
    write('tag_tree', 'nested-member.xml', text([['D-1', 'L-2', 'G-3', 'G-4', 'G-9']]))
    write('tag_tree', 'layer.xml', text([['D-1', 'L-1']]))
    write('tag_tree', 'two-paths.xml', text([['D-1', 'L-1', 'G-7'], []]))
    write('tag_tree', 'empty.xml', text([]))
    write('tag_tree', 'binary.plist', plistlib.dumps({'TagTree': [['D-1']]}, fmt=plistlib.FMT_BINARY))
    write('tag_tree', 'number-in-path.xml', text([['D-1', 3]]))
    write('tag_tree', 'not-a-list.xml', text('D-1'))
    write('tag_tree', 'too-deep.xml', text([['G'] * 503]))


def damaged_range_sets():
    """Text areas whose stored range sets are damaged: wrong kinds, huge and negative numbers,
    ranges past the text, highlights without their keys, and ranges text, the older dictionary
    and highlight dictionaries mixed in one "RangesArray"."""
    def area(ranges):
        return {"Class": "CLVTextArea", "Bounds": "{{10, 10}, {200, 40}}", "GraphicID": "00000001",
                "AttributedText": {"String": "teh cat sat"}, "HighlightRanges": ranges, "OverlineRanges": ranges}
    cases = {
        'ranges-mixed': {"RangesArray": ["{0, 3}", {"Location": "4", "Length": 3},
                                         {"HighLightRange": "{7, 2}", "HighlightType": "3322",
                                          "UnderlineColor": {"Red": "1"}}]},
        'ranges-huge': {"RangesArray": ["{9223372036854775806, 9223372036854775807}",
                                        {"Location": "-5", "Length": "99999999999"},
                                        {"HighLightRange": "{4294967295, 4294967295}"}]},
        'ranges-wrong-kinds': {"RangesArray": [7, None, [1, 2], {"HighLightRange": 3}, {"HighlightType": "x"}, "{", ""]},
        'ranges-not-a-list': {"RangesArray": "{0, 3}"},
        'ranges-not-a-dictionary': ["{0, 3}"],
    }
    for name, ranges in cases.items():
        drawing = {"CLVLayersList": [{"LayerName": "Paper", "LayerState": "Active", "GraphicsList": [area(ranges)]}]}
        text = json.dumps(drawing)
        write('document_json', name + '.vlojson', text)
        plain = json.loads(text, object_hook=lambda d: {k: v for k, v in d.items() if v is not None})
        plain = strip_nulls(plain)
        write('document_plist', name + '.xml.plist', plistlib.dumps(plain, fmt=plistlib.FMT_XML))


def damaged_bubbles():
    """Speech bubbles of every kind whose tip values are damaged: numbers that are not finite,
    far out of range, of the wrong kind, or boxes of no size."""
    kinds = ["CLVTextBubble", "CLVRoundedTextBubble", "CLVCloudTextBubble", "CLVOvalTextBubble", "CLVShoutTextBubble"]
    values = {
        'bubble-tips-not-finite': {"PositionAcrossFract": "nan", "PositionFractDown": "inf", "BaseWidthFract": "-inf",
                                   "LengthFractTip": "nan", "AngleFromNormal": "inf", "AngleBendDegrees": "nan",
                                   "RadiusTextBubble": "-inf"},
        'bubble-tips-out-of-range': {"PositionAcrossFract": "-7", "PositionFractDown": "12", "BaseWidthFract": "1e300",
                                     "LengthFractTip": "-1e300", "AngleFromNormal": "-123456789",
                                     "AngleBendDegrees": "9999", "RadiusTextBubble": "1e308"},
        'bubble-tips-wrong-kinds': {"PositionAcrossFract": ["0.5"], "PositionFractDown": {"x": 1},
                                    "BaseWidthFract": "wide", "LengthFractTip": True, "AngleFromNormal": "",
                                    "AngleBendDegrees": None, "RadiusTextBubble": "10 20"},
    }
    for name, tip in values.items():
        graphics = []
        for index, kind in enumerate(kinds):
            for bounds in ("{{10, 10}, {160, 80}}", "{{200, 10}, {0, 0}}"):
                bubble = {"Class": kind, "Bounds": bounds, "GraphicID": "%08X" % (len(graphics) + 1),
                          "AttributedText": {"String": "Hi"}}
                bubble.update(tip)
                graphics.append(bubble)
        drawing = {"CLVLayersList": [{"LayerName": "Paper", "LayerState": "Active", "GraphicsList": graphics}]}
        text = json.dumps(drawing)
        write('document_json', name + '.vlojson', text)
        plain = strip_nulls(json.loads(text))
        write('document_plist', name + '.xml.plist', plistlib.dumps(plain, fmt=plistlib.FMT_XML))


def keyed_font_archive(name, size):
    """A keyed archive of one font object, as text styles store their font for new text."""
    archive = {"$archiver": "NSKeyedArchiver", "$version": 100000, "$top": {"root": plistlib.UID(1)},
               "$objects": ["$null", {"$class": plistlib.UID(3), "NSName": plistlib.UID(2), "NSSize": size}, name,
                            {"$classname": "NSFont", "$classes": ["NSFont", "NSObject"]}]}
    return plistlib.dumps(archive, fmt=plistlib.FMT_BINARY)


def text_styles():
    """Drawings with text styles at the drawing and layer scopes: a sound one, and ones whose
    "FontForNew" is no archive, an archive of no font or of a font with a size that is no size,
    whose numbers are not finite or of the wrong kind, and whose favourites mix kinds. A text in
    a family no system has rides along."""
    def data(raw):
        return {"CLV_JSONDataObject_Base64": [base64.b64encode(raw).decode('ascii')]}
    sound = {"FontForNew": data(keyed_font_archive("DejaVuSans-Bold", 13.0)), "TextFontSize": "13",
             "Oblique": "0.2", "UnderlineBits": "513", "StrikeThroughBits": "1", "TextStrokeWidth": "-3",
             "TextBackground": "YES", "FontFavorites": ["DejaVu Sans", "Foo Sans"],
             "DefaultTextColor": {"Red": "1", "Green": "0", "Blue": "0", "Alpha": "1"}}
    cases = {
        'text-styles': sound,
        'text-styles-damaged': {"FontForNew": data(b"bplist00 not really"), "TextFontSize": "nan",
                                "Oblique": "inf", "TextStrokeWidth": [1], "UnderlineBits": "-99999999999",
                                "TextBackground": "yes", "FontFavorites": ["Times", 4, None, {"a": 1}],
                                "DefaultTextColor": "red", "TextBackgroundColor": 7},
        'text-styles-odd-fonts': {"FontForNew": data(keyed_font_archive("", 1e308)),
                                  "FontFavorites": "Times", "TextBackground": True},
        'text-styles-font-not-data': {"FontForNew": "DejaVuSans", "TextFontSize": "1e999"},
    }
    for name, style in cases.items():
        layer_style = dict(style)
        layer_style["FontForNew"] = data(keyed_font_archive("FooSans-Italic", -4.0))
        area = {"Class": "CLVTextArea", "Bounds": "{{10, 10}, {200, 40}}", "GraphicID": "00000001",
                "AttributedText": {"String": "Foo text",
                                   "TextAttribute": {"Font": {"Name": "FooSans", "Family": "Foo Sans", "Size": "12"}}}}
        drawing = {"DocTextStyle": style, "DocFontScope": "Layer",
                   "CLVLayersList": [{"LayerName": "Paper", "LayerState": "Active", "DefaultTextStyle": layer_style,
                                      "GraphicsList": [area]}]}
        text = json.dumps(drawing)
        write('document_json', name + '.vlojson', text)
        plain = strip_nulls(with_json_data_as_bytes(json.loads(text)))
        write('document_plist', name + '.xml.plist', plistlib.dumps(plain, fmt=plistlib.FMT_XML))
        write('document_plist', name + '.binary.plist', plistlib.dumps(plain, fmt=plistlib.FMT_BINARY))
def damaged_tab_sets():
    """Text areas whose per-range tab sets and leaders are damaged: numbers that are not finite,
    ranges near the largest number and in the older form, unknown type names, leaders without
    their colour, with arrows and dash patterns of the wrong kinds."""
    leader = {"TypeLeader": "Dashes", "OnLeader": "YES", "ColorFromText": "NO", "ShiftLeader": "nan",
              "WeightLeader": "inf", "ArrowHeightFraction": "-inf", "UseAlternateColorLeader": "YES",
              "AlternateColorLeader": "red", "DashPatternLeader": 7, "ArrowLeader": {"ArrowBackEnd": "YES"}}
    cases = {
        'tabs-not-finite': [{"DefaultLengthTab": "nan", "RangeTab": "{0, 5}",
                             "StopsTab": [{"PositionTabStop": "inf", "TypeTabStop": "Justified", "LeaderTab": leader},
                                          {"PositionTabStop": "-inf", "TypeTabStop": "Decimal"}]}],
        'tabs-ranges-huge': [{"RangeTab": "{18446744073709551615, 18446744073709551615}", "StopsTab": []},
                             {"RangeTab": "{9223372036854775806, 9223372036854775807}"},
                             {"RangeLocationTab": "99999999999999999999", "RangeLengthTab": "-4", "RangeTab": "{1, 2}"},
                             {"RangeTab": "{2, 9223372036854775807}", "StopsTab": [{"PositionTabStop": "40"}]}],
        'tabs-wrong-kinds': [7, "", "{0, 3}", {"StopsTab": "Left"}, {"StopsTab": ["", 3, {"LeaderTab": "Dots"}]},
                             {"index": "99", "RangeTab": "{0, 1}"}],
        'tabs-not-a-list': {"DefaultLengthTab": "36"},
    }
    for name, tabs in cases.items():
        area = {"Class": "CLVTextArea", "Bounds": "{{10, 10}, {200, 40}}", "GraphicID": "00000001",
                "AttributedText": {"String": "one\ttwo\tthree"}, "Tabs": tabs}
        drawing = {"CLVLayersList": [{"LayerName": "Paper", "LayerState": "Active", "GraphicsList": [area]}]}
        text = json.dumps(drawing)
        write('document_json', name + '.vlojson', text)
        plain = strip_nulls(json.loads(text))
        write('document_plist', name + '.xml.plist', plistlib.dumps(plain, fmt=plistlib.FMT_XML))


def damaged_display_details():
    """Drawings whose display details are damaged: precisions and page indexes far out of range,
    names nobody knows, and values of the wrong kinds where dictionaries and texts belong."""
    sound_spec = {"UnitsDisplaySpec": "Punctuation", "FormDisplaySpec": "Feet-Inches",
                  "PrecisionDisplaySpec": "2", "TextAlignDisplaySpec": "Right"}
    cases = {
        'display-details-huge-precision': {
            "LengthsDisplaySpec": dict(sound_spec, PrecisionDisplaySpec="99999999999999999999"),
            "AnglesDisplaySpec": dict(sound_spec, FormDisplaySpec="Fractions", PrecisionDisplaySpec="-9223372036854775808"),
            "HelpTipDisplaySpec": dict(sound_spec, PrecisionDisplaySpec="1e999"),
            "InspectingSpecIndex": "9223372036854775807", "AreaForm": "Acres"},
        'display-details-unknown-names': {
            "LengthsDisplaySpec": {"UnitsDisplaySpec": "Shouting", "FormDisplaySpec": "Cubits",
                                   "TextAlignDisplaySpec": "Diagonal", "ExampleValueDisplaySpec": "12"},
            "PercentFormatDisplayDetails": {"PercentForm": "Permille", "PrecisionPercent": "70"},
            "AngleFormatDisplayDetails": {"AngleForm": "Gradians", "PrecisionAngles": "-3"},
            "AreaForm": "Square Furlongs", "InspectingSpecIndex": "-1"},
        'display-details-wrong-kinds': {
            "LengthsDisplaySpec": "Feet-Inches", "AnglesDisplaySpec": ["Decimal", 2],
            "HelpTipDisplaySpec": {"UnitsDisplaySpec": 434, "FormDisplaySpec": {"a": 1}, "PrecisionDisplaySpec": [3]},
            "PercentDisplaySpec": {"PrecisionDisplaySpec": True},
            "AngleFormatDisplayDetails": "degrees", "AreaForm": 3, "InspectingSpecIndex": {"page": 2}},
        'display-details-huge-format-precision': {
            "PercentFormatDisplayDetails": {"PercentForm": "Ratio", "PrecisionPercents": "9223372036854775807"},
            "AngleFormatDisplayDetails": {"AngleForm": "Radians", "PrecisionAngles": "-9223372036854775808"},
            "PercentDisplaySpec": dict(sound_spec, FormDisplaySpec="Decimal", PrecisionDisplaySpec="18446744073709551616"),
            "InspectingSpecIndex": "4"},
    }
    for name, details in cases.items():
        path = {"Class": "CLVBezier", "GraphicID": "00000001", "SVGPath": "M81,144 L216,144"}
        drawing = {"CLVDisplayGraphicDetails": details,
                   "CLVLayersList": [{"LayerName": "Paper", "LayerState": "Active",
                                      "FullLayerScale": {"ScaleScale": "48", "ScaleUnits": "Feet"},
                                      "GraphicsList": [path]}]}
        text = json.dumps(drawing)
        write('document_json', name + '.vlojson', text)
        plain = strip_nulls(json.loads(text))
        write('document_plist', name + '.xml.plist', plistlib.dumps(plain, fmt=plistlib.FMT_XML))


def strip_nulls(value):
    """Property lists hold no null."""
    if isinstance(value, dict):
        return {key: strip_nulls(member) for key, member in value.items() if member is not None}
    if isinstance(value, list):
        return [strip_nulls(member) for member in value if member is not None]
    return value


def keyed_text_seeds():
    """The keyed archives of styled text that the text tests read."""
    folder = os.path.join(TESTS, 'text', 'data', 'keyed-text')
    for name in ('two-runs.bplist', 'one-run.xml', 'runs-short.bplist'):
        with open(os.path.join(folder, name), 'rb') as f:
            write('keyed_text', name, f.read())


def svg_seeds():
    """Small SVG drawings of every element kind the reader dispatches, with style sheets, and
    the fixtures of the SVG reader's tests, the hostile ones among them (entities, deep nesting,
    huge numbers, unterminated references)."""
    write('svg', 'shapes.svg', '<?xml version="1.0"?>\n<!-- Velloran -->\n'
          '<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100" viewBox="0 0 200 100">'
          '<style type="text/css"><![CDATA[ .a {fill:#f80; stroke:rgb(0,0,255)} rect {stroke-width:2mm} '
          '.cls circle {stroke-dasharray:4 2} ]]></style>'
          '<g class="cls" transform="translate(10,20) rotate(45, 5, 5)"><circle cx="5" cy="5" r="3"/>'
          '<rect class="a" style="fill-opacity:50%;stroke-dashoffset:1" width="10" height="5"/></g>'
          '<defs><linearGradient id="g"><stop offset="0" stop-color="red"/></linearGradient></defs>'
          '<polygon points="0,0 10,10 20,0" fill="url(#g)" opacity="0.5"/>'
          '<symbol id="s" preserveAspectRatio="xMinYMax slice"><path d="M0 0L10 10"/></symbol>'
          '<text xml:space="preserve" x="1" y="2">Hi</text></svg>\n')
    write('svg', 'image-data-uri.svg', '<svg xmlns="http://www.w3.org/2000/svg" width="50" height="50">'
          '<g transform="rotate(30)"><image x="1" y="2" width="40" height="20" preserveAspectRatio="xMaxYMin slice" '
          'href="data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAABQAAAAKCAIAAAA7N+mxAAAAFUlEQVR4nGP4z8BANiJf56jmEaMZ'
          'ADFExzl02osRAAAAAElFTkSuQmCC"/></g><flowRoot><flowRegion><rect width="9" height="9"/></flowRegion>'
          '<flowPara>x</flowPara></flowRoot></svg>')
    write('svg', 'style-late.svg', '<svg width="10" height="10" class="ab"><rect class="x" width="1" height="1"/>'
          '<style><![CDATA[.x{fill:hsl(120,100%,50%)} #y{fill:navy} * {stroke:none}]]></style></svg>')
    write('svg', 'text-spans.svg', '<svg xmlns="http://www.w3.org/2000/svg" width="90" height="60">'
          '<text x="1 2 3" y="9" dx="2em" rotate="5" text-decoration="underline, overline" '
          'style="font: italic bold 12px/30px \'No Font\', serif" text-anchor="end">a<tspan x="4" y="20" '
          'baseline-shift="super">b</tspan> <tspan dy="1em">c</tspan><textPath href="#p">d</textPath></text>'
          '<g transform="skewX(10)"><text x="5" y="5" xml:space="preserve">e\tf</text></g>'
          '<text><tspan x="1" y="1">g</tspan><tspan x="1" y="30">h</tspan><tspan x="50" y="50" rotate="9">i</tspan></text>'
          '<text x="1" y="1" text-anchor="bottom">x</text></svg>')
    folder = os.path.join(TESTS, 'formats', 'data', 'svg')
    for path in sorted(glob.glob(os.path.join(folder, '*.svg'))):
        with open(path, 'rb') as f:
            write('svg', os.path.basename(path), f.read())


def api_specs_seeds():
    """The automation interface's attribute and path specs, one request body each."""
    bodies = {
        'style': {'style': {'fill': {'color': '#FF000080', 'rule': 'EvenOdd'},
                            'stroke': {'color': 'none', 'width': 2.5, 'cap': 'round', 'join': 'bevel'}}},
        'style-null-fill': {'style': {'fill': {'color': None}, 'stroke': {'width': -2}}},
        'shadow': {'shadow': {'color': '#00000080', 'drop': 4, 'angle': 45, 'blur': 2}},
        'shadow-none': {'shadow': 'NONE'},
        'shadow-bad': {'shadow': {'blur': -1, 'color': 'grey'}},
        'dash': {'dash': {'pattern': [5, 0], 'phase': 12.5}},
        'dash-name': {'dash': 'long'},
        'dash-bad': {'dash': {'pattern': [4, -1], 'name': 'Dotted'}},
        'gradient': {'gradient': {'type': 'radial', 'angle': -90, 'radius': 40,
                                  'stops': [{'color': '#FF0000', 'location': 1}, {'color': '#00FF0080'},
                                            {'color': '#0000FF', 'location': '0.5'}]}},
        'gradient-bad': {'gradient': {'type': 'linear', 'stops': [{'color': '#000000'}, 'white']}},
        'hatch': {'hatch': {'name': 'Brick', 'angle': 45, 'scale': 2, 'double': 1}},
        'hatch-none': {'hatch': 'none'},
        'crossover': {'crossover': {'style': 'jumper', 'position': 'Down', 'down': 40, 'size': {'width': 6, 'height': 3}}},
        'crossover-bad': {'crossover': {'style': 'Hop', 'position': 'across', 'direction': 'Up'}},
        'arrow': {'arrow': {'form': 'open diamond', 'ends': 'Both', 'size': 5, 'angle': 90, 'reference': 'offset'}},
        'arrow-bad': {'arrow': {'form': 'Star', 'ends': 'middle'}},
        'nodes': {'nodes': [{'point': [0, 0], 'out': [5, -5]}, {'point': [10, 0], 'in': [5, 5]},
                            {'point': ['a', 'b']}], 'closed': True},
        'nodes-short': {'nodes': [{'point': [0, 0]}]},
        'waypoints': {'waypoints': [[0, 0], {'point': [100, 0], 'corner': True, 'bias': 0.5},
                                    {'point': [100, 100], 'tension': 2}], 'alpha': 0.5, 'tension': 0},
        'waypoints-closed': {'waypoints': [[0, 0], [10, 0], [10, 10], [0, 10]], 'closed': True, 'alpha': 1},
        'brush-profile': {'brush': {'type': 'profile', 'strokeWidthBase': 4, 'density': 9,
                                    'widthProfile': [{'t': 0, 'widthScale': 0.2}, {'t': 0.5}, {'t': 1, 'widthScale': 1}]}},
        'brush-artistic': {'brush': {'type': 'artistic', 'curveLinear': 1,
                                     'outline': {'closed': 'yes', 'nodes': [{'point': [0, 0]}, {'point': [50, 5], 'in': [40, 0]}]}}},
        'brush-bad': {'brush': {'type': 'profile', 'strokeWidthBase': 1e308, 'density': 1e9,
                                'widthProfile': [{'t': 1, 'widthScale': 1e308}, {'t': 0}]}},
        'pattern': {'pattern': {'set': 'brick', 'name': 'x', 'overlay': 1}},
        'pattern-none': {'pattern': 'none'},
        'operations': {'text': 'banana split\nsecond', 'operations': [
            {'match': 'an', 'occurrence': 2, 'set': {'underline': 'double', 'color': 'ff000080', 'alignment': 'center'}},
            {'range': {'location': 3, 'length': 4.5}, 'set': {'kerning': 0.001, 'shadow': {'blur': 3}},
             'clear': ['underline', 'shadow']},
            {'all': 1, 'set': {'fontSize': 18, 'bold': 1, 'highlightColor': '#00FF00'}}]},
        'operations-bad': {'text': '', 'operations': [{'match': 'x', 'occurrence': 'some', 'set': {}}]},
    }
    for name, body in bodies.items():
        write('api_specs', name + '.json', json.dumps(body))


# --- automation requests ------------------------------------------------------------------

FUZZ_API_TOKEN = 'fuzz-token-5f1c0d2a'


def api_request(method, target, body=None, token=True, headers=()):
    lines = ['%s %s HTTP/1.1' % (method, target), 'Host: 127.0.0.1']
    if token:
        lines.append('Authorization: Bearer ' + FUZZ_API_TOKEN)
    lines += list(headers)
    data = b'' if body is None else (body if isinstance(body, bytes) else body.encode('utf-8'))
    if body is not None:
        lines += ['Content-Type: application/json', 'Content-Length: %d' % len(data)]
    return ('\r\n'.join(lines) + '\r\n\r\n').encode('utf-8') + data


def api_requests_seeds():
    """Whole HTTP requests of the automation interface, with the fuzz target's test token and
    without it, over the table's routes (no drawing is open in the target)."""
    requests = {
        'status': api_request('GET', '/status'),
        'status-no-token': api_request('GET', '/status', token=False),
        'status-wrong-token': api_request('GET', '/status', token=False, headers=['Authorization: Bearer nope']),
        'status-head': api_request('HEAD', '/STATUS?force=TRUE'),
        'drawings': api_request('GET', '/v1/drawings'),
        'drawing-missing': api_request('GET', '/v1/drawings/8C2E0F7E-5C7B-4A0F-9D1E-000000000001'),
        'open-no-body': api_request('POST', '/v1/drawings', ''),
        'open-not-object': api_request('POST', '/v1/drawings', '[1, 2]'),
        'open-path': api_request('POST', '/v1/drawings', json.dumps({'path': '/nonexistent/fuzz.vlodoc'})),
        'measure-text': api_request('POST', '/v1/measure-text', json.dumps(
            {'text': 'Hello\nworld', 'font': {'name': 'Helvetica', 'size': 12}, 'width': 80})),
        'graphic-chain': api_request(
            'PATCH', '/v1/drawings/d/layers/l%20one/graphics/1/graphics/2/style?force=true',
            json.dumps({'fill': {'color': '#ff0000'}})),
        'text-runs': api_request('PUT', '/v1/drawings/d/layers/0/graphics/3/text/runs', json.dumps(
            {'runs': [{'text': 'a', 'bold': True}]})),
        'export': api_request('GET', '/v1/drawings/d/export/png?scale=2&dpi=300'),
        'library-elements': api_request('GET', '/v1/libraries/lib/elements/e1/export/svg'),
        'catalogues': api_request('GET', '/v1/dash-patterns'),
        'arrows': api_request('GET', '/v1/arrow-forms', token=False),
        'unknown-route': api_request('GET', '/v2/nothing'),
        'content-length-bad': api_request('POST', '/v1/drawings', None, headers=['Content-Length: -1']),
        'body-shorter': api_request('POST', '/v1/libraries', None, headers=['Content-Length: 40']) + b'{"path":',
    }
    for name, data in requests.items():
        write('api_requests', name + '.http', data)


# --- style sheets, pictures, colour lists -----------------------------------------------------

def svg_css_seeds():
    """Style sheets of SVG style elements: every selector kind the reader keeps, comments and
    runs of white space, and the errors it names."""
    sheets = {
        'classes': '.a {fill:#f80; stroke:rgb(0,0,255)}\n.b{stroke-width:2mm}',
        'ids-elements': '#y{fill:navy} rect, circle {stroke:none} * {opacity:0.5}',
        'qualified': '.cls circle {stroke-dasharray:4 2} .cls rect.x {fill:red}',
        'comments': '/* head */ .a /* mid */ { fill : red ; } /**/ .b{}/* unterminated',
        'white-space': '\t.a\r\n\n{\n  fill:\tred;\n}\n\n  #b   {  }  ',
        'markers': '$x {fill:red} \x94y {fill:blue} .z{fill:green}',
        'unbalanced': '.a { fill: red ',
        'no-selector': '{fill:red}',
        'nested': '@media print { .a { fill: red } }',
    }
    for name, text in sheets.items():
        write('svg_css', name + '.css', text.encode('latin-1'))


def image_seeds():
    """Pictures of the formats the image plug-ins read, small, and a legacy archive of none."""
    write('image', 'rgba-1x1.png', png_1x1())
    folders = [os.path.join(TESTS, 'formats', 'data', 'svg', 'images', 'sub'),
               os.path.join(TESTS, 'attributes', 'data', 'cmyk')]
    for folder in folders:
        for path in sorted(glob.glob(os.path.join(folder, '*'))):
            if path.endswith(('.png', '.tif')) and os.path.getsize(path) <= 16384:
                with open(path, 'rb') as f:
                    write('image', os.path.basename(path), f.read())
    # A GIF of 2 x 1 pixels and a BMP of 1 x 1.
    write('image', 'two.gif', base64.b64decode('R0lGODlhAgABAIAAAP8AAAAA/ywAAAAAAgABAAACAkQBADs='))
    bmp_pixels = b'\x00\x00\xff\x00'
    bmp = (b'BM' + struct.pack('<IHHI', 14 + 40 + len(bmp_pixels), 0, 0, 54)
           + struct.pack('<IiiHHIIiiII', 40, 1, 1, 1, 24, 0, len(bmp_pixels), 2835, 2835, 0, 0) + bmp_pixels)
    write('image', 'red.bmp', bmp)


def hand_written_pdf(contents, width=200, height=100):
    """A PDF written out object by object: one page of the size for each content stream."""
    objects = [b'<< /Type /Catalog /Pages 2 0 R >>']
    kids = b' '.join(b'%d 0 R' % (3 + 2 * i) for i in range(len(contents)))
    objects.append(b'<< /Type /Pages /Kids [' + kids + b'] /Count %d >>' % len(contents))
    for i, stream in enumerate(contents):
        objects.append(b'<< /Type /Page /Parent 2 0 R /MediaBox [0 0 %d %d] /Contents %d 0 R >>'
                       % (width, height, 4 + 2 * i))
        objects.append(b'<< /Length %d >>\nstream\n' % len(stream) + stream + b'\nendstream')
    pdf = b'%PDF-1.4\n'
    offsets = []
    for i, body in enumerate(objects):
        offsets.append(len(pdf))
        pdf += b'%d 0 obj\n' % (i + 1) + body + b'\nendobj\n'
    xref = len(pdf)
    pdf += b'xref\n0 %d\n0000000000 65535 f \n' % (len(objects) + 1)
    for offset in offsets:
        pdf += b'%010d 00000 n \n' % offset
    pdf += b'trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n' % (len(objects) + 1, xref)
    return pdf


def pdf_image_seeds():
    """Placed PDF page data: one page, three pages of markers (the test fixture three-page file), a
    huge page, a page with curves and an even-odd fill, a truncated file, and the program's own PDF
    export."""
    write('pdf_image', 'one-page.pdf', hand_written_pdf([b'1 0 0 rg 20 20 100 60 re f']))
    markers = [b'%s rg 20 130 80 50 re f 20 100 10 30 re f' % rgb for rgb in (b'1 0 0', b'0 0.6 0', b'0 0 1')]
    write('pdf_image', 'three-pages.pdf', hand_written_pdf(markers, 300, 200))
    write('pdf_image', 'huge-page.pdf', hand_written_pdf([b'0 0 1 rg 0 0 20000 20000 re f'], 20000, 20000))
    write('pdf_image', 'curves.pdf',
          hand_written_pdf([b'0 0 1 RG 4 w 10 10 m 50 90 150 90 190 10 c S 0.5 g 100 50 40 0 360 re f*']))
    truncated = hand_written_pdf(markers, 300, 200)
    write('pdf_image', 'truncated.pdf', truncated[:len(truncated) * 2 // 3])
    # The program's own PDF export (velloran -C -t pdf) of the three-page file opened as a drawing.
    write('pdf_image', 'own-export.pdf', base64.b64decode(
        'JVBERi0xLjUKJeLjz9MKNyAwIG9iago8PC9GaWx0ZXIvRmxhdGVEZWNvZGUvTGVuZ3RoIDggMCBSPj4Kc3RyZWFtCnhepZLB'
        'CsIwDIbveYqcBbeudvMBPHiWHTzLQD10w7H3B5OmsXOrgkhh+dv++dt+rDy2F7xNUB7aB3axHlqo0NDYcmmMwa6HEXilhx1N'
        'DfpQecvTulae3eG8gSFjttGsVcwSSk3UM76uIcdP3QBlvGBVY22Lmrz7qDwrWvZAH63Bw7nX71nU2oNlMykvKvbqSSE37HLa'
        'icbPCPipQkwezcpFDFplh0GIe4nCYNGsWdgEQ2SgYRVDEhkgHxITEpuYaDgFz+V/WPjpgkUg5H4l2WEs4l5jMVgt/xCXqIgM'
        'VJxSSSJLJReYoLgERbMpdy7foDwBTEev0QplbmRzdHJlYW0KZW5kb2JqCjExIDAgb2JqCjw8L1R5cGUvT2JqU3RtL04gOS9G'
        'aXJzdCA1NC9GaWx0ZXIvRmxhdGVEZWNvZGUvTGVuZ3RoIDQxNj4+CnN0cmVhbQp4XlVSXW/TMBT1s3/FeWQP1LGTuhuaJrUp'
        'qyY06JoJIao+mNSUQIgrx0XdnweunbWwWJHvx7n3nmNbIoOCzMfIIfUVCqixAnm5gkY+LnCJYqJAmYmGzKClBr++5uKxCa3F'
        'q99/WGDfmGeW1mu2Z4btyOovuCi9NcH5hPlIsZaWI6RhHWWX3m0PtR3SD9QETLMRK+hXp+LGdXMTaMr8jcqUlkplUo1zKT9f'
        '8JubgcbT3kKUJpjW7air2dmetGRYvUSkBBfvmm0PvuY6ITZE0h26AJn41JUNWIvl/Bbi0R4DxN1PKps97+XmZcu3x7CoAvHj'
        'opoi+EM07pGNMsVFbSBHGfWfDvv0rsJX0/YJY/ofEO9dZ0kEzTMhWN9BzO2vprarxWzzn7RIPOrylngOwoh0F8jtMRn8le3d'
        'wdek/GoITLvOUZruK7n3dtuYmTtiHQN5RhTTB302kzZV6DS5dK3z1d7UFtFdltWe3sQwmsx/RJO/OwUW3jzFNuJ8Mql8URl6'
        'V883clZLmQi9JSkRFe1PH758t/XJjWeDDf8LGSuvtQplbmRzdHJlYW0KZW5kb2JqCjEyIDAgb2JqCjw8L1R5cGUvWFJlZi9T'
        'aXplIDEzL1dbMSA0IDJdL1Jvb3QgMiAwIFIvSW5mbyAxIDAgUi9GaWx0ZXIvRmxhdGVEZWNvZGUvTGVuZ3RoIDU1Pj4Kc3Ry'
        'ZWFtCnheNcrbCQAgDEPRW9/gh3OJ+8+jgWChOdAUNPcm5QQTJplsiqkh1v9sPnYz1MXRQt7wAMzVA0IKZW5kc3RyZWFtCmVu'
        'ZG9iagpzdGFydHhyZWYKODQxCiUlRU9GCg=='
    ))


def image_graphic_seeds():
    """Image graphic dictionaries with every key the reader reads: the current form with its
    picture archive, source graphic, dash and transform; raw bytes; the older PNG keys; the
    legacy archive keys; a transform as matrix text; and one with every key at once."""
    png = png_1x1()
    settings = {
        'Class': 'CLVImage', 'Bounds': '{{10, 20}, {1, 1}}', 'XImagePoint': '10', 'YImagePoint': '20',
        'CompositeOperation': 'Plus Lighter', 'ImagePercent': '0.5', 'CurrentFrame': '0', 'AnimateImage': 'NO',
        'PostSnowLeopardChangesImage': 'YES', 'XlinkReference': 'pictures/dot.png', 'ImageFlipped': 'NO',
    }
    transform = {'coefficientM11': '2', 'coefficientM12': '0', 'coefficientM21': '0', 'coefficientM22': '3',
                 'coefficientTX': '4', 'coefficientTY': '5'}
    source = {'Class': 'CLVRectangle', 'Bounds': '{{0, 0}, {10, 10}}'}
    dash = {'DashOn': 'YES', 'DashCount': '2', 'DashSequence': ['4', '2'], 'DashPhase': '0'}
    forms = {
        'current': dict(settings, ImageDataDataArchive={'ArchiveData': png}, ImageTransform=transform,
                        ImageSource=dict(settings, DataImage=png, ImageSource=source), ImageDashPattern=dash),
        'raw-bytes': dict(settings, DataImage=png),
        'jpeg-kind': dict(settings, Class='CLVJPGImage', DataImage=png, ModifiedColorSpace='sRGB_ColorSpace'),
        'png-archive': dict(settings, ImagePNGDataArchive={'ArchiveData': png}),
        'png-raw': dict(settings, PNG_Image=png),
        'legacy-archive': dict(settings, ImageArchiveDataArchive={'ArchiveData': png}, ImageFlipped='YES'),
        'legacy-image': dict(settings, Image=png),
        'matrix-text': dict(settings, DataImage=png, ImageTransform='matrix 1 0 0 -1 0 10'),
        'singular': dict(settings, DataImage=png, ImageTransform=dict(transform, coefficientM11='0', coefficientM22='0')),
        'every-key': dict(settings, ImageDataDataArchive={'ArchiveData': png}, DataImage=png,
                          ImagePNGDataArchive={'ArchiveData': png}, PNG_Image=png, Image=png,
                          ImageArchiveDataArchive={'ArchiveData': png}, ImageTransform=transform,
                          ImageSource=source, ImageDashPattern='not a dictionary'),
        'no-picture': dict(settings),
    }
    for name, form in forms.items():
        write('image_graphic', name + '.plist', plistlib.dumps(form, fmt=plistlib.FMT_XML))
        write('image_graphic', name + '.bplist', plistlib.dumps(form, fmt=plistlib.FMT_BINARY))


def alpha_mask_seeds():
    """Stored instant-alpha masks: one as the program writes it, a CMYK one, and hostile ones with
    rows out of order and past the height, runs past the width and overlapping, a size that is
    not the bitmap's, and numbers that are no numbers."""
    def row(index, ranges, width=7, on='NO'):
        form = {'InitiallyOn': on, 'RowWidth': str(width), 'RowIndex': str(index)}
        if ranges:
            form['Ranges'] = ranges
        return form
    forms = {
        'written': {'IsCMYK': 'NO', 'RowsHigh': '5', 'RowWidth': '7',
                    'RowMasks': [row(1, ['{0, 3}']), row(2, ['{0, 2}', '{4, 3}']), row(3, [])]},
        'cmyk': {'IsCMYK': 'YES', 'RowsHigh': '3', 'RowWidth': '4', 'RowMasks': [row(0, ['{1, 2}'], 4)]},
        'hostile': {'IsCMYK': 'NO', 'RowsHigh': '5', 'RowWidth': '7',
                    'RowMasks': [row(4, ['{5, 900}']), row(1, ['{3, 1}', '{0, 2}', '{1, 2}'], 900),
                                 row(40, ['{0, 7}']), row(-2, ['{0, 1}']), row(1, ['{6, 1}'], on='YES')]},
        'other-size': {'RowsHigh': '80000', 'RowWidth': '3', 'RowMasks': [row(70000, ['{0, 3}'], 3)]},
        'not-numbers': {'IsCMYK': 'maybe', 'RowsHigh': 'five', 'RowWidth': '', 'RowMasks': [{'Ranges': 'x'}, 'row']},
        'empty-band': {'RowsHigh': '2', 'RowWidth': '2', 'RowMasks': []},
    }
    for name, form in forms.items():
        write('alpha_mask', name + '.plist', plistlib.dumps(form, fmt=plistlib.FMT_XML))
        write('alpha_mask', name + '.bplist', plistlib.dumps(form, fmt=plistlib.FMT_BINARY))


def image_data_seeds():
    """The image decoder's fixtures (CMYK JPEG, tiled and planar CMYK TIFF, 16-bit TIFF, grey with
    alpha, orientation 4), made with ImageMagick and tiffcp, and the small pictures above."""
    folder = os.path.join(TESTS, 'attributes', 'data', 'images')
    for path in sorted(glob.glob(os.path.join(folder, '*'))):
        if os.path.getsize(path) <= 16384:
            with open(path, 'rb') as f:
                write('image_data', os.path.basename(path), f.read())
    for name in ('rgba-1x1.png', 'two.gif', 'red.bmp'):
        with open(os.path.join(SEEDS, 'image', name), 'rb') as f:
            write('image_data', name, f.read())


def color_list_seeds():
    """Colour-list files: component colours of every space, catalog colours, pattern tiles in
    both list forms, and lists the reader refuses."""
    def rgb(r, g, b, a='1'):
        return {'ColorSpace': 'NSCalibratedRGBColorSpace', 'Red': r, 'Green': g, 'Blue': b, 'Opacity': a}
    tile = png_1x1()
    lists = {
        'components': {'ColorListName': 'Mixed', 'ColorListKeys': ['Red', 'Grey', 'Ink', 'Wide'],
                       'ColorListColors': [rgb('1', '0', '0'),
                                           {'ColorSpace': 'NSDeviceWhiteColorSpace', 'White': '0.5', 'Opacity': '0.25'},
                                           {'ColorSpace': 'NSDeviceCMYKColorSpace', 'Cyan': '1', 'Magenta': '0.2',
                                            'Yellow': '0', 'Black': '0.1', 'Opacity': '1'},
                                           {'ColorSpacePlus': 'CLVP3ColorSpace', 'RedPlus': '1.2', 'GreenPlus': '-0.1',
                                            'BluePlus': '0.3333333333', 'OpacityPlus': '1'}]},
        'catalog': {'ColorListName': 'Named', 'ColorListKeys': ['Brick'],
                    'ColorListColors': [{'Catalog': 'Bricks', 'Catalog-Color': 'Red Brick'}]},
        'patterns': {'ColorListName': 'Tiles', 'ColorListKeys': ['Dot'], 'ColorListColors': [{'Image': tile}]},
        'patterns-early': {'ColorListName': 'Old tiles', 'ColorListKeys': ['Dot', 'Other'],
                           'ColorListPatterns': [tile, tile]},
        'repeated-key': {'ColorListName': 'Twice', 'ColorListKeys': ['a', 'a'],
                         'ColorListColors': [rgb('0', '0', '0'), rgb('1', '1', '1')]},
        'counts-differ': {'ColorListName': 'Short', 'ColorListKeys': ['a', 'b'], 'ColorListColors': [rgb('0', '0', '0')]},
        'no-name': {'ColorListKeys': [], 'ColorListColors': []},
        'not-finite': {'ColorListName': 'Odd', 'ColorListKeys': ['n'], 'ColorListColors': [rgb('nan', 'inf', '0')]},
    }
    for name, value in lists.items():
        write('color_list', name + '.clr', plistlib.dumps(value, fmt=plistlib.FMT_XML))
    write('color_list', 'components-binary.clr', plistlib.dumps(lists['components'], fmt=plistlib.FMT_BINARY))
    for name in ('lines.clr', 'other-program-colours.clr', 'archived-colours.clr'):
        with open(os.path.join(TESTS, 'app', 'data', name), 'rb') as f:
            write('color_list', name, f.read())


# --- DXF ----------------------------------------------------------------------------------

def dxf_seeds():
    for path in sorted(glob.glob(os.path.join(TESTS, 'formats', 'data', 'dxf', '*.dxf'))):
        with open(path, 'rb') as f:
            data = f.read()
        name = os.path.basename(path)
        write('dxf', name, data)
    with open(os.path.join(TESTS, 'formats', 'data', 'dxf', 'empty-r2000.dxf'), 'rb') as f:
        plain = f.read()
    write('dxf', 'crlf.dxf', plain.replace(b'\n', b'\r\n'))
    write('dxf', 'cr.dxf', plain.replace(b'\n', b'\r'))
    write('dxf', 'no-eof.dxf', plain[:-len(b'0\nEOF\n')])
    write('dxf', 'padded-codes.dxf', b'  0\nSECTION\n  2\nENTITIES\n  0\n  LINE\n 10\n+1e999\n 20\nnan\n'
          b'  0\nPOINT\n  0\nENDSEC\n  0\nEOF\n')
    write('dxf', 'value-too-long.dxf', b'0\nSECTION\n2\nHEADER\n9\n' + b'x' * 4094 + b'\n0\nENDSEC\n0\nEOF\n')
    write('dxf', 'code-too-long.dxf', b' ' * 252 + b'10\n1\n0\nEOF\n')
    write('dxf', 'table-without-endtab.dxf', b'0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n70\n0\n0\nENDSEC\n0\nEOF\n')
    write('dxf', 'unknown-section.dxf', b'0\nSECTION\n2\nACDSDATA\n70\n2\n0\nSECTION\n2\nOBJECTS\n'
          b'0\nDICTIONARY\n5\nD\n0\nGROUP\n5\n1G\n0\nEOF\n')
    # Hatches whose counts promise more than follows: boundaries, edges, spline points and
    # pattern lines and dashes beyond the pairs, an unknown edge type and a gradient without colours.
    hatch = ('0\nSECTION\n2\nENTITIES\n'
             '0\nHATCH\n8\n0\n2\nSOLID\n70\n1\n71\n1\n91\n2147483647\n92\n1\n93\n2147483647\n72\n4\n94\n3\n'
             '73\n0\n74\n0\n95\n8\n96\n2000000000\n40\n0\n10\n0\n20\n0\n97\n0\n330\n2A\n92\n1\n93\n2\n72\n9\n'
             '75\n0\n76\n1\n450\n1\n470\ninvcurved\n'
             '0\nHATCH\n8\n0\n2\nANSI31\n70\n0\n71\n0\n91\n1\n92\n1\n93\n2\n72\n1\n10\n0\n20\n0\n11\n5\n21\n0\n'
             '72\n3\n10\n0\n20\n0\n11\n5\n21\n0\n40\n0.5\n50\n0\n51\n180\n73\n0\n97\n0\n75\n1\n76\n1\n52\n0\n'
             '41\n1\n77\n1\n78\n1000000\n53\n45\n43\n0\n44\n0\n45\n0\n46\n0\n79\n300\n49\n0\n49\n-1\n'
             '0\nENDSEC\n0\nEOF\n')
    write('dxf', 'hatch-counts.dxf', hatch.encode('ascii'))
    # Binary DXF: the sentinel, then two-byte group codes and their typed values, little-endian.
    def group(code, kind, value):
        head = struct.pack('<H', code)
        if kind == 's':
            return head + value + b'\0'
        if kind == 'd':
            return head + struct.pack('<d', value)
        if kind == 'h':
            return head + struct.pack('<h', value)
        if kind == 'i':
            return head + struct.pack('<i', value)
        return head + bytes([len(value)]) + value
    binary = b'AutoCAD Binary DXF\r\n\x1a\0' + b''.join(group(*g) for g in [
        (0, 's', b'SECTION'), (2, 's', b'HEADER'), (9, 's', b'$ACADVER'), (1, 's', b'AC1015'), (0, 's', b'ENDSEC'),
        (0, 's', b'SECTION'), (2, 's', b'ENTITIES'),
        (0, 's', b'LINE'), (5, 's', b'2A'), (8, 's', b'0'), (62, 'h', 1), (10, 'd', 1.5), (20, 'd', -2.0),
        (11, 'd', 10.0), (21, 'd', 4.25),
        (0, 's', b'CIRCLE'), (8, 's', b'0'), (420, 'i', 255), (10, 'd', 0.5), (20, 'd', 0.5), (40, 'd', 3.0),
        (310, 'c', b'\x01\xab'),
        (0, 's', b'ENDSEC'), (0, 's', b'EOF')])
    write('dxf', 'binary-r2000.dxf', binary)
    write('dxf', 'binary-cut-short.dxf', binary[:len(binary) // 2])


def dxf_mtext_seeds():
    seeds = {
        'groups.txt': b'{\\C1;Red} plain {\\H2x;\\Lbig}{\\fArial|b1|i0|c0|p34;font}\\Pnext',
        'codes.txt': b'\\Q15;\\T1.5;\\W2;\\c16711680;\\Oover\\Lunder\\H3;abs\\h0.5x;rel',
        'escapes.txt': b'\\{braces\\} \\\\P a}b{c}d{e{f}g} {} x\\',
        'unclosed.txt': b'{open \\C;semi\\X no value',
        'braces.txt': b'{' * 2000 + b'}' * 2000,
    }
    for name, data in seeds.items():
        write('dxf_mtext', name, data)


def rtf_seeds():
    seeds = {
        'runs.rtf': b'{\\rtf1\\ansi{\\fonttbl\\f0 DejaVu Sans;\\f1 Nimbus Sans;}{\\colortbl;\\red255\\green0\\blue0;}'
                    b'\\f0\\fs24 plain {\\b bold} {\\i\\cf1 red}\\par\\f1\\fs36 big\\tab tab\\line next}',
        'line-heights.rtf': b'{\\rtf1\\ansi\\pard\\sl212\\slmult1 closer\\par\\pard\\sl-300\\slmult0 exact\\par\\sl480 twips}',
        'escapes.rtf': b"{\\rtf1\\ansi\\ansicpg1252\\uc1 caf\\'e9 \\u8364? \\{\\}\\\\ {\\*\\ignored x}{\\pict 00ff}}",
        'view.rtf': b'{\\rtf1\\ansi\\vieww12000\\viewh8000 viewed}',
        'deep.rtf': b'{\\rtf1 ' + b'{' * 300 + b'x' + b'}' * 300 + b'}',
        'unclosed.rtf': b'{\\rtf1\\ansi{\\b open\\par',
    }
    for name, data in seeds.items():
        write('rtf', name, data)


def pdf_function_seeds():
    """Shading functions: PDF function dictionaries with their stream data, and stored property
    lists of functions."""
    def stream(dictionary, data):
        return dictionary + b'\nstream\n' + data

    rgb = bytes(v for k in range(256) for v in (k, 255 - k, k // 2))
    write('pdf_function', 'rgb-8bit.bin',
          stream(b'<< /FunctionType 0 /Domain [0 1] /Range [0 1 0 1 0 1] /Size [256] /BitsPerSample 8 >>', rgb))
    write('pdf_function', 'grey-1bit.bin',
          stream(b'<< /FunctionType 0 /Domain [0 1] /Range [0 1] /Size [10] /BitsPerSample 1 >>', b'\xa0\x40'))
    write('pdf_function', 'cmyk-4bit.bin',
          stream(b'<< /FunctionType 0 /Domain [-2 3] /Range [0 1 0 1 0 1 0 1] /Size [3] /BitsPerSample 4 /Order 3 >>',
                 b'\x01\x23\x45\x67\x89\xab'))
    write('pdf_function', 'wide-16bit-flate.bin',
          stream(b'<< /FunctionType 0 /Domain [0 1] /Range [10 -20] /Size [2] /BitsPerSample 16 /Filter /FlateDecode '
                 b'/Encode [0 1] /Decode [0 1] >>', zlib.compress(b'\x00\x00\xff\xff')))
    write('pdf_function', 'deep-24bit.bin',
          stream(b'<< /FunctionType 0 /Domain [0 1] /Range [0 1] /Size [2] /BitsPerSample 24 >>', b'\x00\x00\x00\xff\xff\xff'))
    write('pdf_function', 'reversed-domain.bin',
          stream(b'<< /FunctionType 0 /Domain [1 0] /Range [0 1] /Size [2] /BitsPerSample 8 >>', b'\x00\xff'))
    write('pdf_function', 'too-many-values.bin',
          stream(b'<< /FunctionType 0 /Domain [0 1] /Range [0 1] /Size [1048577] /BitsPerSample 1 >>', b'\x00'))
    write('pdf_function', 'exponential.bin',
          stream(b'<< /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 1 >>', b''))

    def stored(name, **extra):
        function = {'PDFFunctionClass': 'CLVPDFSampledFunction', 'NumberInputValues': '1',
                    'NumberOutputValues': '3', 'DomainValues': ['0', '1'],
                    'RangeValues': ['0', '1', '0', '1', '0', '1'], 'BitsPerSample': '8', 'Size': ['3'],
                    'TableHexInts': 'FF 00 00 00 FF 00 00 00 FF'}
        function.update(extra)
        function = {k: v for k, v in function.items() if v is not None}
        write('pdf_function', name, plistlib.dumps(function, fmt=plistlib.FMT_XML))

    stored('stored-hex.plist')
    stored('stored-16bit.plist', BitsPerSample='16', TableHexInts='FFFF 0000 0000 0000 FFFF 0000 0000 0000 FFFF',
           Order='1')
    stored('stored-ints.plist', TableHexInts=None, TableInts=[255, 0, 0, 0, 255, 0, 0, 0, 255])
    stored('stored-short.plist', TableHexInts='FF 00')
    stored('stored-reversed.plist', DomainValues=['1', '0'])
    stored('stored-tiny-domain.plist', DomainValues=['0.0000000000001', '0.0000000000002'])
    stored('stored-plain.plist', PDFFunctionClass='CLVPDFFunction')


def latexit_seeds():
    """Equation annotation blocks, whole and in parts, on their own and inside a PDF."""
    block = (b'\nobj\n<<\n/Encoding /MacRomanEncoding\n'
             b'/Preamble (ESannopESslashusepackageESleftbrackamsmathESrightbrackESannopend)\n'
             b'/EscapedPreamble (ESannoep%5Cusepackage%7Bamsmath%7DESannoepend)\n'
             b'/Subject (ESannotESdollarx^2ESdollar \x8eESannotend)\n'
             b'/EscapedSubject (ESannoes%24x%5E2%24%20%C3%A9ESannoesend)\n'
             b'/Type (EEtype1EEtypeend)\n'
             b'/Color (EEcol1.000000 0.000000 0.500000 1.000000EEcolend)\n'
             b'/BKColor (EEbkc1.000000 1.000000 1.000000 1.000000EEbkcend)\n'
             b'/Title (EEtitleCaf\x8eEEtitleend)\n'
             b'/Magnification (EEmag36.000000EEmagend)\n'
             b'/Baseline (EEbas-1.250000EEbasend)\n'
             b'>>\nendobj\n')
    pdf = hand_written_pdf([b'0 g 0 0 5 5 re f'])
    xref = pdf.rindex(b'\nxref')
    write('latexit', 'annotated.pdf', pdf[:xref] + block + pdf[xref:])
    write('latexit', 'block.txt', block)
    write('latexit', 'escaped-only.txt', b'/EscapedPreamble (ESannoep%5Cdef%5Cx%7B%E2%88%91%7DESannoepend)\n'
                                         b'/EscapedSubject (ESannoes%5Cfrac%7B1%7D%7B2%7DESannoesend)')
    write('latexit', 'empty-title.txt', b'/Title (EEtitleEEtitleend)')
    write('latexit', 'three-number-colour.txt', b'/Color (EEcol1 0 0EEcolend)/BKColor (EEbkc0 0 0 0.5EEbkcend)')
    write('latexit', 'unclosed.txt', b'/Subject (ESannotsum_{i} /Magnification (EEmag1e300')


def main():
    # The file readers' seeds are the program's own writers' (fuzz_seed_writer): they stay.
    for target in os.listdir(SEEDS) if os.path.isdir(SEEDS) else ():
        if target not in WRITER_TARGETS:
            shutil.rmtree(os.path.join(SEEDS, target), ignore_errors=True)
    json_seeds()
    plist_seeds()
    plist_stream_seeds()
    typedstream_seeds()
    text_seeds()
    codec_seeds()
    font_map_seeds()
    character_map_seeds()
    document_seeds()
    damaged_range_sets()
    damaged_bubbles()
    text_styles()
    damaged_tab_sets()
    damaged_display_details()
    keyed_text_seeds()
    svg_seeds()
    api_specs_seeds()
    api_requests_seeds()
    svg_css_seeds()
    image_seeds()
    image_graphic_seeds()
    pdf_image_seeds()
    alpha_mask_seeds()
    pdf_xobject_seeds()
    image_data_seeds()
    color_list_seeds()
    dxf_seeds()
    dxf_mtext_seeds()
    rtf_seeds()
    pdf_function_seeds()
    latexit_seeds()
    layer_pasteboard_seeds()
    tag_tree_seeds()
    match_traits_seeds()
    named_arrows_seeds()
    bezier_pasteboard_seeds()
    brush_specs_seeds()


def pdf_xobject_seeds():
    """Image XObjects as dictionary text, the keyword and the data: 1-bit grey, RGB, CMYK,
    indexed, 16-bit RGB, data compressed and encoded, a soft-mask entry that is no stream, short
    data, a header past the caps and JPEG bytes."""
    def xobject(entries, data):
        return b'<< /Subtype /Image ' + entries + b' >>\nstream\n' + data
    write('pdf_xobject', 'gray-1bit', xobject(b'/Width 10 /Height 2 /BitsPerComponent 1 /ColorSpace /DeviceGray',
                                              b'\xa0\x40\x00\xc0'))
    write('pdf_xobject', 'rgb', xobject(b'/Width 2 /Height 2 /BitsPerComponent 8 /ColorSpace /DeviceRGB',
                                        bytes(range(12))))
    write('pdf_xobject', 'cmyk', xobject(b'/Width 2 /Height 1 /BitsPerComponent 8 /ColorSpace /DeviceCMYK',
                                         b'\x00\x00\x00\xff\x80\x00\x00\x99'))
    write('pdf_xobject', 'indexed', xobject(b'/Width 3 /Height 1 /BitsPerComponent 8 /ColorSpace [/Indexed '
                                            b'/DeviceRGB 1 <FF000000FF00>]', b'\x01\x05\x00'))
    write('pdf_xobject', 'indexed-4bit', xobject(b'/Width 3 /Height 2 /BitsPerComponent 4 /ColorSpace [/Indexed '
                                                 b'/DeviceRGB 1 <FF000000FF00>]', b'\x01\x00\x10\x00'))
    write('pdf_xobject', 'rgb-16bit', xobject(b'/Width 1 /Height 1 /BitsPerComponent 16 /ColorSpace /DeviceRGB',
                                              b'\xff\xff\x80\x00\x00\x00'))
    write('pdf_xobject', 'flate-hex', xobject(b'/Width 4 /Height 4 /BitsPerComponent 8 /ColorSpace /DeviceGray '
                                              b'/Filter [/ASCIIHexDecode /FlateDecode]',
                                              zlib.compress(bytes(range(16))).hex().encode() + b'>'))
    write('pdf_xobject', 'mask-not-a-stream', xobject(b'/Width 1 /Height 1 /BitsPerComponent 8 /ColorSpace '
                                                      b'/DeviceRGB /SMask 5', b'abc'))
    write('pdf_xobject', 'short', xobject(b'/Width 2 /Height 2 /BitsPerComponent 8 /ColorSpace /DeviceRGB', b'abc'))
    write('pdf_xobject', 'huge-header', xobject(b'/Width 100000 /Height 100000 /BitsPerComponent 8 /ColorSpace '
                                                b'/DeviceRGB', b'x' * 64))
    write('pdf_xobject', 'jpeg', xobject(b'/Width 1 /Height 1 /BitsPerComponent 8 /ColorSpace /DeviceGray '
                                         b'/Filter /DCTDecode', base64.b64decode(
        '/9j/4AAQSkZJRgABAQEASABIAAD/2wBDAP//////////////////////////////////////////////////////'
        '////////////////////////////////wgALCAABAAEBAREA/8QAFBABAAAAAAAAAAAAAAAAAAAAAP/aAAgBAQAB'
        'PxA=')))


def match_traits_seeds():
    """Stored match-traits settings: a tree with switches on in both property-list forms, one
    whose flag words claim other child counts and tags, one of another version, and damaged
    entries (a name holding text, sub-traits that are no array, flags that are no hex)."""
    table = [
        ('Color and Style', [('Fill', ['Color', 'Winding Rule']), ('Outline', ['Color', 'Line Width', 'Position']),
                             ('Nexus', ['Cap', 'Join', 'Miter Limit'])]),
        ('Gradient', [('Colors', ['Type', 'Exterior Color', 'Interior Color', 'Intermediate', 'Color Space']),
                      ('Coverage', ['Steps', 'Overlap']), ('Geometry', ['Direction', 'Radius', 'Symmetry']),
                      ('Transition', ['Convergence', 'Start', 'Finish']),
                      ('Burst', ['X Position', 'Y Position', 'Width', 'Height'])]),
        ('Pattern', [('Apply', ['Fill', 'Overlay', 'Transparency']), ('Image', ['Match', 'Pixels Across', 'Pixels Down'])]),
        ('Hatch', [('Usage', ['Double', 'Seed', 'Reference']), ('Appearance', ['Scale', 'Angle']),
                   ('Paths', ['Number', 'Geometry', 'Dash', 'Style'])]),
        ('Dash', [('Geometry', ['Start', 'Count', 'Length', 'Space']), ('Appearance', ['Color Space', 'Color'])]),
        ('Arrow', [('Usage', ['Start', 'End', 'Along', 'Form']),
                   ('Geometry', ['Size', 'Angle', 'Location', 'Tip', 'Each Segment']),
                   ('Appearance', ['From Curve', 'Line Width']), ('Nexus', ['Cap', 'Join', 'Miter Limit'])]),
        ('Shadow', [('Appearance', ['Color', 'Blur', 'Method']), ('Geometry', ['Drop', 'Direction'])]),
        ('Text', [('Content', ['Case Sensitive', 'Contains', 'Start', 'End']),
                  ('Font', ['Family', 'Typeface', 'Size', 'Larger', 'Smaller']),
                  ('Style', ['Color', 'Background', 'Bold', 'Italic', 'Underline', 'Strike']),
                  ('Paragraph', ['Align', 'Line Space', 'Indent', 'Body', 'Right', 'Above', 'Below'])]),
    ]

    def node(name, flags, children=None):
        value = {'TraitFlag': '%X' % flags}
        if children:
            value['SubTraits'] = children
        return {name: value}

    def tree(switch, forge=False):
        roots = []
        for r, (root, groups) in enumerate(table, 1):
            group_nodes = []
            for g, (group, items) in enumerate(groups, 1):
                item_nodes = [node(item, ((r << 16 | g << 8 | i) << 32) | switch(r, g, i))
                              for i, item in enumerate(items, 1)]
                count = 255 if forge else len(items)
                group_nodes.append(node(group, ((r << 16 | g << 8) << 32) | count | switch(r, g, 0), item_nodes))
            tag = ((9 - r) << 16) if forge else (r << 16)
            roots.append(node(root, (tag << 32) | len(groups) | switch(r, 0, 0), group_nodes))
        return {'Roots': roots, 'CLVMatchTraitVersion': 'Ten_D'}

    on = tree(lambda r, g, i: 0x400 if (r, g) in ((1, 0), (1, 1), (8, 0), (8, 1)) and i in (0, 1, 2) else 0x200 * (g == 0))
    write('match_traits', 'switched-on.plist', plistlib.dumps(on))
    write('match_traits', 'switched-on-binary.plist', plistlib.dumps(on, fmt=plistlib.FMT_BINARY))
    write('match_traits', 'forged-words.plist', plistlib.dumps(tree(lambda r, g, i: 0x7FF, forge=True)))
    write('match_traits', 'other-version.plist', plistlib.dumps(dict(on, CLVMatchTraitVersion='Nine_C')))
    write('match_traits', 'damaged.plist', plistlib.dumps({'CLVMatchTraitVersion': 'Ten_D', 'Roots': [
        'text', {'Color and Style': 'text'}, {'Gradient': {'TraitFlag': 'zz', 'SubTraits': 'none'}},
        {'Pattern': {'TraitFlag': 'FFFFFFFFFFFFFFFFFFFF', 'SubTraits': [{'Apply': {'TraitFlag': 'U0x400'}}, 7]}}]}))


def named_arrows_seeds():
    """The named arrows file: shapes and whole arrows, a name used twice, unnamed and foreign
    entries, the short empty set, a root that is no array and a file cut short."""
    def shape(name, outline='M0 0L-10 4L-10 -4Z', on='NO'):
        entry = {'ArrowShapePath': outline, 'ShapeIsOn': on}
        if name is not None:
            entry['ArrowShapeName'] = name
        return entry
    whole = {'ArrowMenuName': 'Both ends', 'ArrowForm': 'Open', 'ArrowFrontEnd': 'YES', 'ArrowBackEnd': 'YES',
             'ArrowSize': '14', 'ReferenceArrow': 'Offset', 'ArrowArchiveVersion': '9',
             'EndArrowShape': shape('Inner', on='YES')}
    seed = [shape(name, outline) for name, outline in (
        ('Dart', 'M0 0L-10 4L-7 0L-10 -4Z'), ('Drop', 'M0 0C-3 4 -9 5 -11 3C-13 1 -13 -1 -11 -3C-9 -5 -3 -4 0 0Z'))]
    write('named_arrows', 'seed-shapes.plist', plistlib.dumps(seed))
    write('named_arrows', 'shapes-and-arrows.plist', plistlib.dumps(
        [shape('Twin'), dict(whole, ArrowMenuName='Twin'), shape(None), 'not an entry', whole,
         shape('Transformed', 'M0 0L-5 5L-5 -5Z') | {'ArrowShapeTransform': '[1 0.5 0 2 3 4]',
                                                     'ReferenceVector': {'X': '-2', 'Y': '1'}},
         {'ArrowMenuName': 7}, {'ArrowMenuName': 'Old release', 'ArrowForm': 'Dot', 'ArrowArchiveVersion': '3'}]))
    write('named_arrows', 'binary.plist', plistlib.dumps(seed, fmt=plistlib.FMT_BINARY))
    write('named_arrows', 'short.plist', b'<array></array>\n')
    write('named_arrows', 'not-an-array.plist', plistlib.dumps({'ArrowShapeName': 'Lone'}))
    write('named_arrows', 'cut-short.plist', plistlib.dumps(seed)[:150])


def bezier_pasteboard_seeds():
    """Bezier path data of drags: a stroked triangle with its colour, a dashed curve, one scaled
    into a box, data without a path, and numbers a foreign program might send."""
    def data(path, **style):
        entry = {'CLVScaledPath': path, 'LineWidth': 1.5, 'LineCap': 1, 'LineJoin': 0, 'MiterLimit': 10.0,
                 'WindingRule': 0, 'DashPattern': [], 'DashPhase': 0.0}
        entry.update(style)
        return plistlib.dumps({'com.calvorn.dragndrop.bezierpath.data': entry,
                               'com.calvorn.dragndrop.color.data': {'ColorSpacePlus': 'CLVsRgbColorSpace',
                                                                     'RedPlus': '1', 'GreenPlus': '0',
                                                                     'BluePlus': '0', 'OpacityPlus': '1'}},
                              fmt=plistlib.FMT_BINARY)
    write('bezier_pasteboard', 'triangle.bplist', data('M0 0L-10 4L-10 -4Z'))
    write('bezier_pasteboard', 'dashed-curve.bplist', data('M0 0C10 20 30 20 40 0', DashPattern=[4.0, 2.0], DashPhase=1.0))
    write('bezier_pasteboard', 'scaled.bplist', data('M0 0L1 0L1 1Z', CLVScaleRect='{{10, 10}, {200, 50}}'))
    write('bezier_pasteboard', 'no-path.bplist', plistlib.dumps({'other': 1}, fmt=plistlib.FMT_BINARY))
    write('bezier_pasteboard', 'foreign-numbers.bplist', data('M1e308 0L-1e308 1e308L0 -1e-300Z', LineWidth=-3.0,
                                                              LineCap=99, WindingRule=-4, DashPattern=[0.0, -1.0]))


def brush_specs_seeds():
    """Brushes of every type with their brush paths, the shared default, a cycle drawn right to
    left, damaged values, an older outline, and a store whose brush names its set, brush path,
    style and outline by index, the brush's store listed first."""
    style = {'FillColor': {'ColorSpacePlus': 'CLVsRgbColorSpace', 'RedPlus': '0', 'GreenPlus': '0.5',
                           'BluePlus': '0', 'OpacityPlus': '1'}, 'DrawsFill': 'YES', 'DrawsLine': 'NO'}
    leaf = {'SBrushPath': 'M0,0 C30,20 70,20 100,0 C70,-20 30,-20 0,0 Z', 'GStyleBrushPath': style}
    band = {'SBrushPath': 'M0,5 L100,5 L100,-5 L0,-5 Z',
            'SourceSpec': {'type': 'profile', 'strokeWidthBase': 10, 'widthProfile': [], 'density': 8}}
    paths = {'BrushPaths': [leaf, band], 'NameBrushPath': 'Leaf'}

    def seed(name, brush, fmt=plistlib.FMT_XML):
        write('brush_specs', name + '.plist', plistlib.dumps(brush, fmt=fmt))

    seed('default', {'BrushType': 'None', 'BrushStyle': 'From Brush'})
    seed('artistic', {'BrushType': 'Artistic', 'BrushPaths': paths, 'CurveLinear': 'YES', 'BrushStyle': 'From Path'})
    seed('stretch-between', {'BrushType': 'Stretch Between', 'BrushPaths': paths, 'StartGuide': '0.01', 'EndGuide': '0.99',
                             'BrushTransform': 'matrix 1 0 0 2 0 3'}, plistlib.FMT_BINARY)
    seed('reflect-sequence', {'BrushType': 'Reflect Sequence', 'BrushPaths': paths, 'Count': '4', 'Interval': '42.5',
                              'AlongRefMethod': 'Center', 'PhaseFraction': '0.25',
                              'SequenceTransform': {'coefficientM11': '1', 'coefficientM12': '0.1', 'coefficientM21': '-0.1',
                                                    'coefficientM22': '1', 'coefficientTX': '0', 'coefficientTY': '0'}})
    seed('cycle-leftwards', {'BrushType': 'Cycle', 'SyncCycle': 'YES', 'StartCycleFraction': '0.7', 'EndCycleFraction': '0.4',
                             'XScaleCycle': '1.002', 'BrushPaths': {'BrushPaths': [{'SBrushPath': 'M100,0 L0,0 L0,10 Z'}]}})
    seed('damaged', {'BrushType': 'Sequence', 'Count': '-4', 'Interval': 'nan', 'PhaseFraction': [],
                     'BrushTransform': 7, 'BrushStyle': 1,
                     'BrushPaths': {'BrushPaths': ['3', 4, {'SBrushPath': 'M0 0 L50 0 X 9', 'GStyleBrushPath': 2},
                                                   {'SBrushPath': 'M1e308 0 L-1e308 1e308 A 1e308 1e308 0 1 1 0 0'}]}})
    seed('older-outline', {'BrushType': 'Stretch', 'BrushPaths': {'BrushPaths': [
        {'BrushPathOutline': [{'Element': 'MoveTo', 'Point': '{0, 0}'}, {'Element': 'LineTo', 'Point': '{100, 0}'}]}]}})

    def store(class_name, value):
        return {'Class_Store': class_name, 'Match_Hashes': [{'BinIndex': '0', 'BinMatches': [value]}]}
    seed('through-a-store', {
        'ArchiveMatchStore': {'Archive_Stores': [
            store('CLVBrush', {'BrushType': 'Artistic', 'BrushPaths': '0'}),
            store('CLVBrushPaths', {'BrushPaths': ['0'], 'NameBrushPath': 'Elsewhere'}),
            store('CLVBrushPath', {'ABrushPath': {'index': '0', 'CLVScaleRect': '{{0, -5}, {100, 10}}'}, 'GStyleBrushPath': '0'}),
            store('CLVGraphicStyle', style),
            store('CLVBezPathArchive', {'CLVScaledPath': 'M0 0 L1 0 L1 1 Z'})]},
        'ClBezBrush': '0'})


if __name__ == '__main__':
    main()
