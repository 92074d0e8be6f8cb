// BMP output: the drawing rendered with its bottom row first, the colour list of an indexed
// depth chosen by the BMP layout's list name, and the file laid out by our encoder.
#include "formats/export/BmpEncoder.h"
#include "formats/export/CLVExport.h"
#include "formats/export/CLVExportData.h"
#include "formats/export/ExportColorTables.h"
#include "model/colorlists/CLVColorList.h"
#include "attributes/Color.h"
#include "platform/GraphicsContextColor.h"

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

bool bmpListNameIsTable(const QString &name, ExportColorTable table)
{
    return name == CLVExport::nameFromExportColorTable(table, true) || name == CLVExport::nameFromExportColorTable(table, false);
}

// The list of an indexed depth: the fixed list of the depth when named, the picture's own
// colours for "16 Best" and "256 Best", otherwise the saved list of that name.
std::shared_ptr<const CLVColorList> bmpColorList(const CLVBMPSpec &spec, const QImage &bitmap)
{
    const WinImageColorDepth depth = spec.colorDepthWIS();
    const QString &name = spec.colorListNameWIS();
    const bool sixteen = depth == WinImageColorDepth::Colors16;
    const std::shared_ptr<const CLVColorList> fixed = sixteen ? windows16ColorList() : webSafeColorList();
    if (fixed && name == fixed->name())
        return fixed;
    if (bmpListNameIsTable(name, sixteen ? ExportColorTable::Best16 : ExportColorTable::Best256)) {
        if (std::shared_ptr<const CLVColorList> own = colorListFromBitmap(bitmap, sixteen ? 16 : 256))
            return own;
    }
    return savedColorListNamed(name);
}

std::vector<BmpColor> bmpColorTable(const CLVColorList &list)
{
    std::vector<BmpColor> table;
    table.reserve(std::size_t(list.count()));
    const auto eight = [](double value) { return std::uint8_t(std::lround(std::clamp(value, 0.0, 1.0) * 255)); };
    for (const QString &key : list.allKeys()) {
        if (const std::optional<Color> color = list.colorWithKey(key)) {
            const GraphicsColor c = graphicsColorFromColor(*color);
            table.push_back({eight(c.red), eight(c.green), eight(c.blue)});
        }
    }
    return table;
}

} // namespace

std::optional<QByteArray> CLVExportData::bmpExportData() const
{
    const std::unique_ptr<CLVBMPSpec> spec = options_.bmpSpec().copyBMPSpec();
    // The bottom row first, as BMP rows go.
    const std::optional<QImage> bitmap =
        bitmapImageRep(GraphicsColor{1, 1, 1, 1}, true, options_.expandFactor(), false, ExportPictureFormat::Bmp);
    if (!bitmap)
        return std::nullopt;
    spec->setWidthWIS(std::uint64_t(bitmap->width()));
    spec->setHeightWIS(std::uint64_t(bitmap->height()));
    std::vector<BmpColor> table;
    if (CLVWinImageSpec::colorTableEntries(spec->colorDepthWIS()) > 0) {
        // The list reads straight colours, not premultiplied ones.
        const std::shared_ptr<const CLVColorList> list = bmpColorList(*spec, bitmap->convertToFormat(QImage::Format_ARGB32));
        if (!list)
            return std::nullopt;
        table = bmpColorTable(*list);
    }
    return bmpFileFromImage(*bitmap, spec->colorDepthWIS(), std::move(table));
}

} // namespace velloran
