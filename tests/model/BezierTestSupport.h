// Path graphics for the tests of the path room: built from short SVG path texts, written through
// an archive store as a document writes them, read back through the graphic factory from a store
// loaded from what the writer stored, and given line styles.
#pragma once

#include "attributes/CLVGraphicStyle.h"
#include "foundation/SvgPathData.h"
#include "model/archive/CLVArchiveStore.h"
#include "model/archive/FileTypes.h"
#include "model/path/CLVBezier.h"
#include "support/FakeViewHost.h"

#include <QByteArray>

#include <memory>

namespace velloran::test {

inline BezierPath bezierTestPath(const char *svg)
{
    BezierPath path;
    QByteArray scratch;
    std::uint64_t flags = 0;
    (void)parseSVGPathData(QString::fromLatin1(svg), path, scratch, flags, nullptr, 1.0);
    return path;
}

inline std::shared_ptr<CLVBezier> bezierWithPath(const char *svg)
{
    auto bezier = std::make_shared<CLVBezier>();
    bezier->setBezPath(bezierTestPath(svg));
    return bezier;
}

inline std::shared_ptr<const CLVGraphicStyle> bezierTestStyle(bool fill, bool line, double width,
                                                              StrokePosition position = StrokePosition::Front)
{
    CLVMutableGraphicStyle style;
    style.setDrawsFill(fill);
    style.setFillColor(Color::srgb(0, 0, 1));
    style.setDrawsLine(line);
    style.setLineColor(Color::srgb(1, 0, 0));
    style.setLineWidth(width);
    style.setLineCapStyle(LineCap::Butt);
    style.setStrokePosition(position);
    return std::make_shared<const CLVGraphicStyle>(style);
}

// A window without a document for graphics that ask their controller and view: handles 4 points
// wide at half size, hit distance 16.
struct BezierTestWindow {
    FakeViewHost view;
    FakeDocumentController controller{nullptr, &view};

    void attach(CLVGraphic &graphic) { graphic.copyControllerTriad(&controller, nullptr); }
};

// What a document file would hold: the graphic's dictionary and its store's dictionary.
struct StoredBezier {
    PlistDictionary graphic;
    std::optional<PlistDictionary> store;
    FileTypeCode fileType = FileTypeCode::NativeBinary;
};

inline StoredBezier storeBezier(CLVGraphic &graphic, std::optional<FileTypeCode> fileType)
{
    StoredBezier stored;
    if (!fileType) {
        stored.graphic = graphic.propertyListRepresentation();
        return stored;
    }
    CLVArchiveStore store{static_cast<std::int32_t>(*fileType)};
    graphic.setArchiveStoreRef(&store);
    stored.graphic = graphic.propertyListRepresentation();
    graphic.setArchiveStoreRef(nullptr);
    stored.store = store.propertyListRepresentation();
    stored.fileType = *fileType;
    return stored;
}

inline std::shared_ptr<CLVBezier> readStoredBezier(const StoredBezier &stored)
{
    CLVArchiveStore store{static_cast<std::int32_t>(stored.fileType)};
    if (stored.store)
        store.loadPropertyListRepresentation(*stored.store);
    std::shared_ptr<CLVGraphic> graphic = CLVGraphic::graphicWithPropertyListRepresentation(
        PlistValue(stored.graphic), stored.store ? &store : nullptr, nullptr);
    return std::dynamic_pointer_cast<CLVBezier>(graphic);
}

} // namespace velloran::test
