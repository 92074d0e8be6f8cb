// Turns the drawing of a placed PDF page back into editable graphics: what "Convert to Vector
// Graphic" and "Ungroup PDF" ask of the PDF import. Data in (the page's PDF bytes and the page
// number), graphics out, in the page's own coordinates (points, y down, origin at the page's
// top-left corner); none when nothing could be read, which leaves the placed page as it is.
//
// Implemented by: the PDF import, when it is part of the program. Until then none is installed,
// and the conversions leave placed pages alone (ProgramServices.cpp lists it as missing).
#pragma once

#include <QByteArray>

#include <cstdint>
#include <memory>
#include <vector>

namespace velloran {

class CLVGraphic;

class VectorContentImporter {
public:
    virtual ~VectorContentImporter() = default;
    [[nodiscard]] virtual std::vector<std::shared_ptr<CLVGraphic>> graphicsFromPdfPage(const QByteArray &pdfData,
                                                                                        std::int64_t pageNumber) = 0;
};

// The installed importer; none until the program installs one. Main thread only.
[[nodiscard]] VectorContentImporter *vectorContentImporter();
void setVectorContentImporter(VectorContentImporter *importer);

} // namespace velloran
