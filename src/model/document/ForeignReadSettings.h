// What a read of a foreign drawing (DXF, SVG) takes from the program as it starts: the encoding
// of DXF text and the font maps that name the drawing's fonts. Asked of the opening document's
// services on the main thread when the read starts and handed to the read as values, so that the
// read's own thread never reaches back into the program: the font map set locks itself.
#pragma once

#include <cstdint>
#include <memory>

namespace velloran {

class CLVFontMapSet;

struct ForeignReadSettings {
    // The encoding code of a DXF file's text: 1, ASCII, unless the program says otherwise.
    std::uint32_t dxfImportEncoding = 1;
    // The program's current font maps, looked up (and added to) from the read's thread; none
    // reads fonts as they are named.
    std::shared_ptr<CLVFontMapSet> fontMapSet;
};

} // namespace velloran
