#include "model/layer/inspector/LayerImageTiling.h"

#include "model/graphic/CLVGraphicClass.h"
#include "model/group/CLVGroup.h"
#include "model/hosts/GroupMemberRoles.h"
#include "model/layer/CLVLayer.h"


namespace velloran {

namespace {

// Fewer images than this are never tiles of one picture.
constexpr std::size_t kLayerTilingMinimumImages = 4;
// Each stitch removes at least one tile, so n images end within n groups; the cap guards
// against a tile-grouping function that keeps answering.
constexpr Index kLayerTileGroupsPerImage = 4;

} // namespace

void layerImageTilingCheck(CLVLayer &layer, const ImageTilingFunctions &tiling)
{
    CLVGraphic::GraphicList images;
    // A snapshot: nested checks change only the groups' own lists.
    const CLVGraphic::GraphicList graphics = layer.graphics();
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        if (graphic->graphicClass().hasKindFact(KindFact::Picture))
            images.push_back(graphic);
        else if (CLVGroup::isPlainGroup(*graphic))
            CLVGroup::asGroup(graphic.get())->imageTilingCheck(tiling);
    }
    if (images.size() < kLayerTilingMinimumImages || !tiling.nextImageTileGroup || !tiling.imageFromTileGroup)
        return;

    Index tilesPerRow = 0;
    std::optional<CLVGraphic::GraphicList> tileGroup = tiling.nextImageTileGroup(images, &tilesPerRow);
    const Index cap = kLayerTileGroupsPerImage * Index(graphics.size());
    for (Index round = 0; round < cap && tileGroup && tileGroup->size() > 1; ++round) {
        auto *firstTile = roleOf<ImageReplacementRole>(tileGroup->front().get());
        const QImage stitched = firstTile ? tiling.imageFromTileGroup(*tileGroup, tilesPerRow) : QImage();
        if (!stitched.isNull()) {
            firstTile->replaceImage(stitched);
            for (auto tile = tileGroup->begin() + 1; tile != tileGroup->end(); ++tile)
                layer.removeGraphic(**tile);
        }
        tileGroup = tiling.nextImageTileGroup(images, &tilesPerRow);
    }
}

} // namespace velloran
