// The document reader's DXF operation: reads a DXF file into a drawing of its layers. What the
// read needs of the program (the DXF import text encoding, the memory the pairs may take) is
// taken on the main thread when the read starts; the read then runs on the operation's thread
// and touches no process-wide setting.
#pragma once

#include "model/document/CLVDocDictOperation.h"
#include "model/document/DocReaderRegistry.h"

#include "attributes/Color.h"

#include <QFont>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace velloran {

class CLVFontMapSet;
class NamedArrowShapes;
class CLVGraphic;
class DXFDrawing;
class DimensionGraphicMaker;

struct DxfReadSettings {
    // The program's DXF import encoding, a platform string-encoding number (1 ASCII).
    std::uint32_t importEncoding = 1;
    // The most bytes the file's pairs may take: the reader's share of the document memory.
    std::uint64_t pairMemoryLimitBytes = 0;
    // The RGB space true colours are made in: the application's default, taken on the main thread.
    CLVSupportedColorSpace trueColorSpace = CLVSupportedColorSpace::SRGB;
    // The tag the built graphics are counted on from: the one the main thread drew for the read.
    std::uint32_t nextGraphicTag = 0;
    // The most bytes the built graphics may take (0 for no bound): a third of the document memory.
    std::uint64_t graphicsMemoryLimitBytes = 0;
    // The font text falls back to and the program's font maps, taken on the main thread.
    QFont baseTextFont;
    std::shared_ptr<CLVFontMapSet> fontMapSet;
    // The program's named arrow shapes, asked from the read's thread; none without. Not owned.
    const NamedArrowShapes *namedArrowShapes = nullptr;
    // What the file's linear and aligned dimensions become; none draws them from their blocks.
    DimensionGraphicMaker *dimensionMaker = nullptr;
};

// The export revision a DXF file is read for until its header names its own.
inline constexpr std::int32_t kDXFReadRevision = 98371;

class CLVDocDXFOperation final : public CLVDocDictOperation {
public:
    CLVDocDXFOperation(const DocReaderRequest &request, DxfReadSettings settings);

    // Where the imported graphics lie, over all layers in order; none until the read has built
    // its layers, when it failed, or when the request asked for none.
    [[nodiscard]] std::shared_ptr<CLVBoundsAnalysis> dxfBoundsAnalysis() const override;

    // The tag a later read may count on from: the last tag this read gave (the starting tag
    // until the read has run).
    [[nodiscard]] std::uint32_t nextGraphicTag() const { return nextGraphicTag_.load(); }

protected:
    void main() override;

private:
    void readDrawing();
    // Moves the application's tag counter on by the tags the read gave, on the main thread once
    // its event loop runs; nothing without an application.
    static void handBackGraphicTags(std::uint32_t used);

    DxfReadSettings settings_;
    bool analysesBounds_ = true;
    std::atomic<std::uint32_t> nextGraphicTag_{0};
    // Set once on the operation's thread before it finishes; read after.
    std::shared_ptr<CLVBoundsAnalysis> boundsAnalysis_;
};

// The graphics of a crosslinked drawing, in file order, each tagged by the build current on the
// thread (DXFGraphicBuild): every entity of the ENTITIES section that builds one. Stops early,
// with what was built, once the build's bound on the graphics' memory is passed.
[[nodiscard]] std::vector<std::shared_ptr<CLVGraphic>> dxfDrawingGraphics(DXFDrawing &drawing);

// Why a read drawing that made no graphic is refused: its entities, none of which draws (their
// kinds named), or a file cut short (not complete) before its first entity, at the line of pair
// pairCount; none for a complete file without entities, which is an empty drawing.
[[nodiscard]] CLVError emptyDrawingRefusal(const DXFDrawing &drawing, bool complete, std::size_t pairCount);

// Registers the DXF operation for DXF files; each read takes the request's DXF encoding, font
// maps and named arrow shapes (the opening document's), a third of the document memory limit for its pairs and another
// third for its graphics, the request's tag to count its graphics' tags on from, and the base
// text font.
void registerDxfDocReader();

} // namespace velloran
