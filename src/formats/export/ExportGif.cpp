// GIF output: the drawing rendered, reduced to the colours of one list, compressed by our LZW and
// laid out as a single-image GIF89a file.
#include "formats/export/CLVExport.h"
#include "formats/export/CLVExportData.h"
#include "formats/export/ExportColorTables.h"
#include "formats/export/GifEncoder.h"
#include "model/colorlists/CLVColorList.h"
#include "attributes/Color.h"
#include "platform/GraphicsContextColor.h"

namespace velloran {

std::shared_ptr<const CLVColorList> CLVExport::gifColorListWithBitmapImageRep(const QImage &bitmap,
                                                                               std::int32_t colorTable) const
{
    switch (colorTable) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
        return colorListFromBitmap(bitmap, colorTableSize());
    case 8:
        return webSafeColorList();
    case 9:
        return cssKeywordColorList();
    case 10:
        return windows16ColorList();
    case 11: {
        // A copy of the named list; empty when there is none of that name.
        const std::shared_ptr<const CLVColorList> named = savedColorListNamed(exportColorList_);
        return named ? named : std::make_shared<const CLVColorList>(exportColorList_);
    }
    default:
        return nullptr;
    }
}

std::optional<QByteArray> CLVExportData::gifExportData() const
{
    const std::optional<QImage> bitmap =
        bitmapImageRep(GraphicsColor{1, 1, 1, 1}, true, options_.expandFactor(), true, ExportPictureFormat::Gif);
    if (!bitmap)
        return std::nullopt;
    const std::shared_ptr<const CLVColorList> list =
        options_.gifColorListWithBitmapImageRep(*bitmap, options_.exportColorTable());
    if (!list || list->count() == 0)
        return std::nullopt;
    const int colors = options_.colorTableSize();
    const std::vector<std::uint8_t> indexes = exportIndexBitmap(*list, *bitmap, colors);
    const std::optional<QByteArray> frame = gifFrame(bitmap->width(), bitmap->height(), indexes, colors);
    if (!frame)
        return std::nullopt;
    QByteArray gif = gifHeader(bitmap->width(), bitmap->height(), colors);
    gif.append(colorTableWithColorTableSize(*list, colors));
    // "Automatic" makes the first entry transparent. A table whose first entry is a colour of the
    // drawing (an opaque drawing, a fixed list) would lose that colour wherever it is drawn, so
    // only a transparent first entry is marked.
    std::int32_t transparent = options_.exportTransparentColor();
    if (transparent == 1) {
        const std::optional<Color> first = list->colorWithKey(list->allKeys().constFirst());
        if (!first || graphicsColorFromColor(*first).alpha > 0)
            transparent = 0;
    }
    gif.append(gifGraphicsControlExtension(transparent, options_.indexTransparentColor()));
    gif.append(*frame);
    gif.append(kGifTrailer);
    return gif;
}

} // namespace velloran
