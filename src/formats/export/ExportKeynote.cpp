// The Keynote presentation XML of an export: the whole drawing area as one slide, one slide per
// layer or one per page, by the options' slide mapping; or one slide of the graphics or the
// selection, bounded by what they show.
#include "formats/export/CLVExport.h"
#include "formats/export/CLVExportData.h"
#include "formats/keynote/KeynoteImages.h"
#include "formats/keynote/KeynotePresentation.h"
#include "model/document/CLVDocument.h"

namespace velloran {

namespace {

enum KeynoteMapping : std::int32_t { kKeynoteOneSlide = 0, kKeynoteLayersToSlides = 1, kKeynotePagesToSlides = 2 };

} // namespace

KeynoteImageCollection &CLVExportData::keynoteImages()
{
    if (!keynoteImages_)
        keynoteImages_ = std::make_shared<KeynoteImageCollection>();
    return *keynoteImages_;
}

std::optional<QByteArray> CLVExportData::keynoteExportData()
{
    KeynoteImageCollection &images = keynoteImages();
    const std::int32_t contents = options_.exportContents();
    switch (contents) {
    case 2:
    case 3:
        switch (options_.keynoteExportMapping()) {
        case kKeynotePagesToSlides:
            return keynoteXmlForPages(document_, images);
        case kKeynoteLayersToSlides:
            return keynoteXmlForLayers(document_.onLayers(), expFullDrawingBounds(), images);
        case kKeynoteOneSlide:
            return keynoteXmlForGraphics(document_.graphicsForVisibleLayersIncludeGuides(false), expFullDrawingBounds(), images);
        default:
            return std::nullopt;
        }
    case 0:
    case 1: {
        const std::optional<ExportGraphicList> graphics = graphicsForExportContents(contents, document_, canvas_);
        if (!graphics)
            return std::nullopt;
        return keynoteXmlForGraphics(*graphics, visibleBoundsForGraphics(*graphics), images);
    }
    default:
        return std::nullopt;
    }
}

} // namespace velloran
