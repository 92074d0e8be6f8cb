// Brush, brush path set and brush path dictionaries on arbitrary property-list bytes. A
// dictionary holding "ArchiveMatchStore" is a store with a brush beside it under "ClBezBrush"
// (an index text or a dictionary), read through the store as a drawing reads it; any other
// dictionary is the brush itself. Whatever is read is written, read back and written again: the
// second writing must equal the first and the brush read back must match the first reading,
// both ways; so must each copy of another type, and the mutable reader's brush. The set and its
// brush paths are painted into a small image and give a drag image within its size.
#include "FuzzEntries.h"

#include "attributes/BrushPathDrawing.h"
#include "attributes/CLVBrush.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVMutableBrush.h"
#include "model/archive/CLVArchiveStore.h"
#include "platform/GraphicsContext.h"
#include "platform/PropertyList.h"

#include <algorithm>

namespace velloran::fuzz {

namespace {

// Painting cost grows with the outlines: a few brush paths show what painting does.
constexpr std::int64_t kFuzzBrushPathsPainted = 8;

void brushFailure(const char *what, const PlistDictionary &dictionary)
{
    const QByteArray text = plistToData(PlistValue(dictionary), PlistFormat::Xml);
    fuzzFailure(what, text.constData(), std::size_t(text.size()));
}

void checkBrushRoundTrip(const CLVBrush &brush, const char *what)
{
    if (brush.hashIndex() < 0 || brush.hashIndex() >= kAttributeHashBinCount)
        brushFailure("a brush answered a bin the store does not have", brush.propertyListRepresentation());
    const PlistDictionary written = brush.propertyListRepresentation();
    const CLVBrush reread(written);
    const PlistDictionary rewritten = reread.propertyListRepresentation();
    if (rewritten != written)
        brushFailure(what, written);
    if (!reread.targetMatches(brush) || !brush.targetMatches(reread))
        brushFailure("a brush read back does not match the brush written", written);
    // What a drawing stores is the dictionary the brush holds or builds.
    const CLVBrush kept(brush.immutablePropertyList());
    if (!kept.targetMatches(brush))
        brushFailure("a brush read from its held dictionary does not match it", brush.immutablePropertyList());
}

void paintBrushPaths(const CLVBrush &brush)
{
    const CLVBrushPathsPtr &set = brush.brushPaths();
    if (!set)
        return;
    const QImage drag = brushPathsDragImage(set.get());
    if (!drag.isNull() && (drag.width() > int(kBrushDragImageSide) + 1 || drag.height() > int(kBrushDragImageSide) + 1))
        brushFailure("a drag image is larger than its side", set->propertyListRepresentation());
    const std::unique_ptr<GraphicsContext> context = GraphicsContext::makeImageContext({16, 16});
    if (!context)
        return;
    const CLVGraphicStyle &host = *CLVGraphicStyle::sharedDefaultDefault();
    for (std::int64_t i = 0; i < std::min(set->nBrushPaths(), kFuzzBrushPathsPainted); ++i) {
        const CLVBrushPathPtr brushPath = set->brushPathWithIndex(i);
        if (!brushPath->pathBrushPath())
            continue;
        BezierPath placed = *brushPath->pathBrushPath();
        drawBrushPathWithStyles(context.get(), placed, brush.brushStyle(), brushPath->gStyleBrushPath().get(), &host);
    }
}

} // namespace

int fuzzBrushSpecs(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const PlistValue value = plistFromData(bytes);
    if (!value.isDictionary())
        return 0;
    const PlistDictionary &dictionary = value.toDictionary();

    std::shared_ptr<const CLVBrush> brush;
    const PlistValue &storeValue = dictionary.value(QStringLiteral("ArchiveMatchStore"));
    if (storeValue.isDictionary()) {
        CLVArchiveStore store;
        store.loadPropertyListRepresentation(storeValue.toDictionary());
        const PlistValue &stored = dictionary.value(QStringLiteral("ClBezBrush"));
        brush = std::dynamic_pointer_cast<const CLVBrush>(store.objectWithClass(QString::fromLatin1(kCLVBrushClassName), stored));
        if (!brush && stored.isDictionary())
            brush = std::make_shared<const CLVBrush>(stored.toDictionary(), &store);
        if (!brush)
            return 0;
    } else {
        brush = std::make_shared<const CLVBrush>(dictionary);
    }

    checkBrushRoundTrip(*brush, "a brush's dictionary did not read back to itself");
    checkBrushRoundTrip(*CLVMutableBrush(dictionary).brush(), "a mutable reader's brush did not read back to itself");
    for (int type = 0; type <= 9; ++type)
        checkBrushRoundTrip(*CLVMutableBrush(*brush, BrushType(type)).brush(), "a brush of another type did not read back to itself");
    paintBrushPaths(*brush);

    const CLVBrushPaths set(dictionary);
    const CLVBrushPaths setReread(set.propertyListRepresentation());
    if (setReread.propertyListRepresentation() != set.propertyListRepresentation() || !setReread.targetMatches(set))
        brushFailure("a brush path set did not read back to itself", set.propertyListRepresentation());
    const CLVBrushPath brushPath(dictionary);
    const CLVBrushPath pathReread(brushPath.propertyListRepresentation());
    if (!pathReread.targetMatches(brushPath) || !brushPath.targetMatches(pathReread))
        brushFailure("a brush path did not read back to itself", brushPath.propertyListRepresentation());
    return 0;
}

} // namespace velloran::fuzz
