// What a read of a foreign drawing (DXF, SVG) takes from the program as it starts: the encoding
// of DXF text, the font maps that name the drawing's fonts and the user's named arrow shapes. Asked of the opening document's
// services on the main thread when the read starts and handed to the read as values, so that the
// read's own thread never reaches back into the program: the font map set locks itself.
#pragma once

#include <cstdint>
#include <memory>

namespace velloran {

class CLVFontMapSet;
class DimensionGraphicMaker;
class NamedArrowShapes;

struct ForeignReadSettings {
    // The encoding code of a DXF file's text: 1, ASCII, unless the program says otherwise.
    std::uint32_t dxfImportEncoding = 1;
    // The program's current font maps, looked up (and added to) from the read's thread; none
    // reads fonts as they are named.
    std::shared_ptr<CLVFontMapSet> fontMapSet;
    // The user's named arrow shapes, which DXF arrow blocks of the same name take before the
    // standard blocks; asked from the read's thread, which the source allows. Not owned: it lives
    // as long as the program. None: no named shape replaces a DXF arrow.
    const NamedArrowShapes *namedArrowShapes = nullptr;
    // What makes the dimension graphics a DXF file's dimensions become; shared with the read's
    // thread, it keeps no state. None: every dimension shows through its block.
    DimensionGraphicMaker *dimensionMaker = nullptr;
};

} // namespace velloran
