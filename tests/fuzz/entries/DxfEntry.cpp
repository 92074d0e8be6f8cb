// The DXF reader on arbitrary bytes: a refusal carries its error; what it accepts builds its
// document layers within a bound on the graphics' memory, with its groups: every graphic tagged,
// in one place only, never nested past the depths the build allows, with bounds that can be had;
// it is written in the writer's two passes without passing the buffer the length pass
// sized, and what that gives reads again and writes back to the same bytes.
#include "FuzzEntries.h"

#include "formats/dxf/CLVDocDXFOperation.h"
#include "formats/dxf/DXFGroupObject.h"
#include "formats/dxf/DXFDrawing.h"
#include "formats/dxf/entities/DXFGraphicBuild.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/GraphicTag.h"
#include "model/group/CLVGroup.h"
#include "model/layer/CLVLayer.h"

#include <unordered_set>

namespace velloran::fuzz {

namespace {

// The pairs of a fuzz input may take this much memory: enough for every input the fuzzer makes,
// and the bound itself is the reader's tests'.
constexpr std::uint64_t kDxfFuzzPairMemory = std::uint64_t(256) << 20;
// And its graphics this much: nested inserts past it stop the build.
constexpr std::uint64_t kDxfFuzzGraphicsMemory = std::uint64_t(64) << 20;

// Inserts nest up to their chain's depth, groups up to theirs inside them, each level a group
// or two deep (an insert's turn and its block's group).
constexpr std::size_t kDxfFuzzGraphicDepth = 4 * (kDXFMaximumInsertDepth + kDXFMaximumGroupNesting);

void checkGraphics(const CLVGraphic::GraphicList &graphics, std::unordered_set<const CLVGraphic *> &seen,
                   std::size_t depth, const QByteArrayView bytes)
{
    if (depth > kDxfFuzzGraphicDepth)
        fuzzFailure("DXF graphics nested past the build's depths", bytes.data(), std::size_t(bytes.size()));
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        if (!graphic || !isValidGraphicTag(graphic->graphicTag()))
            fuzzFailure("a DXF graphic without its tag", bytes.data(), std::size_t(bytes.size()));
        if (!seen.insert(graphic.get()).second)
            fuzzFailure("a DXF graphic in two places", bytes.data(), std::size_t(bytes.size()));
        if (const CLVGroup *group = CLVGroup::asGroup(graphic.get()))
            checkGraphics(group->groupArray(), seen, depth + 1, bytes);
    }
}

} // namespace

int fuzzDxf(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    DXFReadOptions options;
    options.pairMemoryLimitBytes = kDxfFuzzPairMemory;
    CLVError error;
    std::unique_ptr<DXFDrawing> drawing = DXFDrawing::read(bytes, 0, &error, 98371, options);
    if (!drawing) {
        if (error.isNull())
            fuzzFailure("a DXF refusal without its error", bytes.data(), size);
        return 0;
    }
    drawing->crosslinkDXFInformation();
    {
        DXFGraphicBuild build(0, kDxfFuzzGraphicsMemory);
        const DXFGraphicBuild::Scope scope(build);
        const std::vector<std::shared_ptr<CLVLayer>> layers = drawing->clvLayers();
        if (layers.empty())
            fuzzFailure("a DXF drawing without layers", bytes.data(), size);
        std::unordered_set<const CLVGraphic *> seen;
        for (const std::shared_ptr<CLVLayer> &layer : layers) {
            checkGraphics(layer->graphics(), seen, 0, bytes);
            for (const std::shared_ptr<CLVGraphic> &graphic : layer->graphics()) {
                if (graphic->graphicLayer() != layer.get())
                    fuzzFailure("a DXF graphic that does not know its layer", bytes.data(), size);
                graphic->makeBoundsValid();
            }
        }
    }
    const std::optional<QByteArray> written = drawing->exportSectionsData();
    if (!written)
        fuzzFailure("a DXF drawing written past what its length pass counted", bytes.data(), size);
    CLVError againError;
    std::unique_ptr<DXFDrawing> again = DXFDrawing::read(*written, 0, &againError, 98371, options);
    if (!again)
        fuzzFailure("a written DXF drawing that does not read again", written->constData(), std::size_t(written->size()));
    const std::optional<QByteArray> rewritten = again->exportSectionsData();
    if (rewritten != written)
        fuzzFailure("a written DXF drawing that writes back to other bytes", bytes.data(), size);
    return 0;
}

} // namespace velloran::fuzz
