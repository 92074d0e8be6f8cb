/*
 * Reads the first brush out of pasteboard bytes or an already parsed list, returning null at the
 * first check that fails. The size limit is applied before parsing, and the type name is checked
 * before a brush is built.
 */
#include "canvas/clipboard/BrushPasteboardData.h"

#include "attributes/CLVBrush.h"
#include "platform/PropertyList.h"

namespace velloran {

namespace {

bool namesBrushType(const PlistValue &value)
{
    if (!value.isString())
        return false;
    // An unknown name such as "Foo" also comes back as BrushType::None, so the text itself is
    // compared to tell it from a real "None".
    const QString name = value.toString();
    // Any other text reads as "None"; only the name itself means it.
    return brushTypeFromName(name, false) != BrushType::None || name == brushTypeName(BrushType::None, false);
}

} // namespace

std::shared_ptr<const CLVBrush> firstBrushOfPasteboardList(const PlistValue &list)
{
    if (!list.isArray() || list.toArray().isEmpty())
        return nullptr;
    const PlistValue &first = list.toArray().at(0);
    if (!first.isDictionary() || !namesBrushType(first.toDictionary().value(QString::fromLatin1(kBrushTypeKey))))
        return nullptr;
    return std::make_shared<const CLVBrush>(first.toDictionary());
}

std::shared_ptr<const CLVBrush> firstBrushOfPasteboardData(const QByteArray &data)
{
    if (data.isEmpty() || data.size() > kBrushPasteboardMaxBytes)
        return nullptr;
    return firstBrushOfPasteboardList(plistFromData(data));
}

} // namespace velloran
