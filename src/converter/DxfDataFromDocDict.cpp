/*
 * Turns a drawing's property-list dictionary into a DXF file, either as bytes in memory or written
 * into a sink. Both entry points run through writeConvertedDXF and differ only in the write and
 * size functions they hand it. It makes the layers, works out one extent for the whole drawing,
 * drops the dictionary and starts the DXF writer, which calls back around a layer's entities so
 * that the layer's scale can be swapped for the conversion's and put back. The extent and the unit
 * index are shared by all layers of one conversion.
 */
#include "converter/DxfDataFromDocDict.h"

#include "converter/ConverterLog.h"
#include "formats/dxf/DXFWriter.h"
#include "formats/export/CLVExport.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/PasteboardLayers.h"
#include "model/archive/CLVArchiveStore.h"
#include "model/archive/CLVFontMap.h"
#include "model/graphic/CLVGraphic.h"
#include "model/layer/CLVLayer.h"
#include "model/page/CLVPagesSpec.h"
#include "model/page/CLVPrintInfo.h"
#include "platform/UserDefaults.h"

#include <cmath>
#include <functional>

namespace velloran {

namespace {

constexpr std::int32_t kDXFConversionDefaultRevision = 98371;
// An origin this near 0 (in the scale's unit) is logged as no shift.
constexpr double kDXFLoggedShiftMinimum = 0.1;
constexpr qint64 kDXFSizeLineBytesLimit = 1000;
constexpr qint64 kDXFSizeLineKilobytesLimit = 1000000;

// A page count of the pages dictionary: 1 when absent or not positive.
std::int64_t pageCount(const PlistDictionary &pages, const char *key)
{
    // The count may be stored as text or as a number. Text that is not a whole number parses to 0
    // and so counts as one page: "3" gives 3, "2.5" gives 1.
    const PlistValue &value = pages.value(QString::fromLatin1(key));
    const std::int64_t count = value.isString() ? value.toString().trimmed().toLongLong() : value.toInteger();
    return count > 0 ? count : 1;
}

// The minimum and maximum corners of every graphic: the first graphic of the last layer with
// graphics starts them, then every layer widens them.
void graphicsExtent(const std::vector<std::shared_ptr<CLVLayer>> &layers, Point *minimum, Point *maximum)
{
    // The corners start from a real graphic so that the values passed in do not count as part of
    // the extent. Layers that are null, empty or led by a null graphic are passed over; if none
    // qualifies, the corners go into the widening as they came.
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
        if (*layer && !(*layer)->graphics().empty() && (*layer)->graphics().front()) {
            const Rect bounds = (*layer)->graphics().front()->hiddenBounds();
            *minimum = {bounds.minX(), bounds.minY()};
            *maximum = {bounds.maxX(), bounds.maxY()};
            break;
        }
    }
    for (const std::shared_ptr<CLVLayer> &layer : layers) {
        if (layer)
            layer->limitsMax(maximum, minimum);
    }
}

DXFConversionExtent conversionExtent(const PlistDictionary &document, const std::vector<std::shared_ptr<CLVLayer>> &layers,
                                     ConversionFlags flags)
{
    DXFConversionExtent extent;
    extent.boundsOrigin = (flags & kConversionOriginC) != 0;
    const bool pageOrigin = (flags & kConversionOriginD) != 0;
    // kConversionOriginN overrides both other origin flags. With C and D together the graphics'
    // bounds are used, as boundsOrigin is tested first below. When no origin moves, the corners
    // keep their defaults, and dxfConversionScale does not read them.
    extent.movesOrigin = (extent.boundsOrigin || pageOrigin) && !(flags & kConversionOriginN);
    if (!extent.movesOrigin)
        return extent;
    if (extent.boundsOrigin) {
        graphicsExtent(layers, &extent.minimum, &extent.maximum);
        return extent;
    }
    // The page area starts at 0, 0 and covers all pages: paper of 600 by 800 with 2 pages across
    // and 3 down gives a maximum of 1200, 2400.
    const Size paper = printablePageSizeFromPrintInfo(document.value(QString::fromLatin1(kPrintInfoDocumentKey)).toDictionary());
    const PlistDictionary &pages = document.value(QString::fromLatin1(kPagesSpecDocumentKey)).toDictionary();
    extent.minimum = {0, 0};
    extent.maximum = {paper.width * double(pageCount(pages, "PagesAcross")),
                      paper.height * double(pageCount(pages, "PagesDown"))};
    return extent;
}

void logLayerScale(const ConverterLog &log, const CLVLayer &layer, const CLVScale &scale, int unitsIndex)
{
    if (layer.layerName().isEmpty()) {
        log.line(QStringLiteral(" ??? dxf write a layer with no name???"));
        return;
    }
    const QString plusUp = clvLocalizedString(scale.plusDown() ? QStringLiteral("No") : QStringLiteral("Yes"));
    const QString units = CLVUnits::unitNameFromIndex(unitsIndex, true);
    // Dividing by the points in one unit puts the shifts and their threshold in the scale's unit:
    // at 72 points a unit, an origin of 36 is logged as 0.5, while 5 (about 0.07) on both axes is
    // logged as no shift.
    const double pointsPerUnit = CLVUnits::unitToPointsConversionFactorForIndex(scale.units().units());
    const double xShift = scale.origin().x / pointsPerUnit;
    const double yShift = scale.origin().y / pointsPerUnit;
    if (std::fabs(xShift) > kDXFLoggedShiftMinimum || std::fabs(yShift) > kDXFLoggedShiftMinimum) {
        const QString form = scale.plusToRight()
            ? QStringLiteral("Layer, %1: Plus Up y-axis: %2, x-shift: %3, y-shift: %4  units: %5")
            : QStringLiteral("Layer, %1: x-axis reversed, Plus Up y-axis: %2, x-shift: %3, y-shift: %4  units: %5");
        // One call fills all the places in a single pass, so a layer name that itself contains %2
        // is not filled in again.
        log.line(form.arg(layer.layerName(), plusUp, QString::asprintf("%f", xShift), QString::asprintf("%f", yShift),
                              units));
    } else {
        log.line(QStringLiteral("Layer, %1: Plus Up y-axis: %2, no origin shift,  units: %3")
                         .arg(layer.layerName(), plusUp, units));
    }
}

} // namespace

std::int32_t dxfConversionRevision()
{
    const PlistDictionary states = UserDefaults::standard().dictionaryValue(QString::fromLatin1(kApplicationStatesDefaultsKey));
    const PlistValue &parameters = states.value(QStringLiteral("ExportParameters.Calvorn"));
    if (!parameters.isDictionary())
        return kDXFConversionDefaultRevision;
    // Only a string is turned into a revision; a number stored under this key gives the default.
    const PlistValue &title = parameters.toDictionary().value(QStringLiteral("DXFExportRevision"));
    return title.isString() ? dxfExportRevisionFromString(title.toString()) : kDXFConversionDefaultRevision;
}

CLVScale dxfConversionScale(const CLVScale &layerScale, ConversionFlags flags, const DXFConversionExtent &extent,
                            int *unitsIndex)
{
    const bool fromSVG = (flags & kConversionFromSVG) != 0;
    CLVScale scale = fromSVG ? CLVScale::makeDefaultDefault() : layerScale;
    if (!fromSVG) {
        // The axis is set before the origin because plusDown picks the origin's y: with y from 10
        // to 200, native input starts at 200 when y runs down and at 10 when it runs up. A page
        // origin leaves the layer's own x in place; only the bounds origin replaces it.
        scale.setPlusDown((flags & kConversionYAxisY) != 0);
        if (extent.movesOrigin)
            scale.setOrigin({extent.boundsOrigin ? extent.minimum.x : scale.origin().x,
                             scale.plusDown() ? extent.maximum.y : extent.minimum.y});
    } else {
        // For SVG input y runs up unless kConversionYAxisN stands without kConversionYAxisY, and
        // the corner is the opposite of native input's: with y from 10 to 200, up starts at 200
        // and down at 10.
        scale.setPlusDown((flags & kConversionYAxisN) && !(flags & kConversionYAxisY));
        if (extent.movesOrigin)
            scale.setOrigin({scale.plusToRight() ? extent.minimum.x : extent.maximum.x,
                             scale.plusDown() ? extent.minimum.y : extent.maximum.y});
        // SVG has no unit of its own to keep: millimetres unless the command line chose one.
        if (*unitsIndex == kUnitsNoUnit)
            *unitsIndex = kUnitsMillimeters;
    }
    // An index that makes no units leaves the scale with the unit it already has.
    if (const std::optional<CLVUnits> units = CLVUnits::makeWithUnitsIndex(*unitsIndex))
        scale.setUnits(*units);
    return scale;
}

QString dxfDataSizeLine(qint64 bytes)
{
    // Both limits belong to the smaller unit, and a kilobyte is 1000 bytes: 1000 gives "1000
    // Bytes", 1001 gives "1.00 kBytes", 1000000 gives "1000.00 kBytes" and 2500000 gives "2.50
    // mBytes".
    if (bytes <= kDXFSizeLineBytesLimit)
        return QStringLiteral("DXF data generated %1 Bytes.").arg(bytes);
    if (bytes <= kDXFSizeLineKilobytesLimit)
        return QString::asprintf("DXF data generated %.2f kBytes.", double(bytes) / 1000);
    return QString::asprintf("DXF data generated %.2f mBytes.", double(bytes) / 1000000);
}

namespace {

// The request of the conversion, its layers made from the dictionary (which goes then), and
// write run on it with the error; its steps logged.
template <typename Result>
std::optional<Result> writeConvertedDXF(PlistDictionary documentDictionary, ConversionFlags flags,
                                        const DXFFontServices &fonts, const ConverterLog &log,
                                        const std::function<std::optional<Result>(const DXFWriteRequest &, CLVError *)> &write,
                                        const std::function<qint64(const Result &)> &size)
{
    const bool verbose = isVerbose(flags);
    if (verbose)
        log.line(QStringLiteral("DXF output prepare to create data."));
    DXFWriteRequest request;
    request.revision = dxfConversionRevision();
    request.fonts = fonts;
    // The graphics' dictionaries go as their graphics are made.
    takeLayersFromPasteboardDictionary<CLVLayer, CLVArchiveStore>(documentDictionary, request.layers);
    // SVG input without an origin of its own starts at the page area.
    if ((flags & kConversionFromSVG) && !(flags & (kConversionOriginC | kConversionOriginD | kConversionOriginN)))
        flags |= kConversionOriginD;
    // This must stand between the two steps around it: the bounds need the layers already made,
    // and the page area needs the dictionary not yet dropped.
    const DXFConversionExtent extent = conversionExtent(documentDictionary, request.layers, flags);
    // Everything the export reads of the dictionary has been read.
    documentDictionary = PlistDictionary();
    int unitsIndex = int(flags & kConversionUnitsMask);
    // The callback refers to this function's locals, so the request must not be used after this
    // call returns.
    request.aroundLayer = [&](CLVLayer &layer, const std::function<void()> &writeEntities) {
        // A copy, not a reference: the next line overwrites the layer's scale, and the copy is
        // both what the new scale is made from and what is put back.
        const CLVScale own = layer.clvScale();
        layer.clvScale() = dxfConversionScale(own, flags, extent, &unitsIndex);
        if (verbose)
            logLayerScale(log, layer, layer.clvScale(), unitsIndex);
        writeEntities();
        layer.clvScale() = own;
    };
    // The error goes no further than the verbose log; otherwise a caller learns of a failure only
    // from the empty result.
    CLVError error;
    std::optional<Result> result = write(request, &error);
    if (verbose) {
        if (result)
            log.line(dxfDataSizeLine(size(*result)));
        else
            log.line(error.failureReason().isEmpty() ? error.description() : error.failureReason());
    }
    return result;
}

} // namespace

std::optional<QByteArray> dxfDataFromDocDict(PlistDictionary documentDictionary, ConversionFlags flags,
                                             const DXFFontServices &fonts, const ConverterLog &log)
{
    return writeConvertedDXF<QByteArray>(
        std::move(documentDictionary), flags, fonts, log,
        [](const DXFWriteRequest &request, CLVError *error) { return writeDXFData(request, error); },
        [](const QByteArray &data) { return qint64(data.size()); });
}

std::optional<std::uint64_t> dxfFromDocDict(PlistDictionary documentDictionary, ConversionFlags flags,
                                            const DXFFontServices &fonts, ByteSink &sink, const ConverterLog &log)
{
    // The sink is captured by reference and filled as the writer runs; the byte count returned
    // also serves as the size logged.
    return writeConvertedDXF<std::uint64_t>(
        std::move(documentDictionary), flags, fonts, log,
        [&sink](const DXFWriteRequest &request, CLVError *error) { return writeDXF(request, sink, error); },
        [](const std::uint64_t &length) { return qint64(length); });
}

} // namespace velloran
