/*
 * Reads a tool icon from bytes that are either a plain image file or a keyed archive holding one,
 * and writes an icon back as a keyed archive around PNG bytes. The icon's name travels inside the
 * PNG as a text entry, so it survives the round trip without a field of its own in the archive.
 * Failure in either direction gives a null image or empty bytes.
 */
#include "attributes/images/ToolIconData.h"

#include "platform/KeyedArchiver.h"
#include "platform/KeyedUnarchiver.h"

#include <QBuffer>
#include <QImageWriter>

namespace velloran {

namespace {

// Nested archived objects are followed this deep looking for image bytes.
constexpr int kToolIconArchiveDepth = 6;

QImage toolIconFromArchiveObject(const KeyedUnarchiver &archive, const PlistValue &object, int depth)
{
    // The root is depth 0, so seven levels are searched; the limit also ends the recursion when
    // archived objects refer back to each other.
    if (depth > kToolIconArchiveDepth)
        return {};
    const PlistValue &resolved = archive.resolve(object);
    if (std::optional<QByteArray> bytes = archive.decodeData(resolved)) {
        QImage image;
        // Bytes that are not an image do not end the search: the caller goes on to the next
        // member.
        if (image.loadFromData(*bytes))
            return image;
    }
    if (std::optional<std::vector<const PlistValue *>> members = archive.decodeArray(resolved)) {
        for (const PlistValue *member : *members) {
            const QImage image = toolIconFromArchiveObject(archive, *member, depth + 1);
            if (!image.isNull())
                return image;
        }
    }
    if (!resolved.isDictionary())
        return {};
    for (const auto &[key, value] : resolved.toDictionary()) {
        // Keys starting with $ are the archive's own bookkeeping, such as $class, not members of
        // the object.
        if (key.startsWith(QLatin1Char('$')))
            continue;
        const QImage image = toolIconFromArchiveObject(archive, value, depth + 1);
        if (!image.isNull())
            return image;
    }
    return {};
}

} // namespace

QImage toolIconFromData(const QByteArray &data)
{
    if (data.isEmpty())
        return {};
    QImage image;
    if (image.loadFromData(data))
        return image;
    const std::optional<KeyedUnarchiver> archive = KeyedUnarchiver::fromData(data);
    if (!archive)
        return {};
    return toolIconFromArchiveObject(*archive, archive->topObject(u"root"), 0);
}

QByteArray toolIconArchiveData(const QImage &image)
{
    if (image.isNull())
        return {};
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    const QString name = toolIconName(image);
    // The text must be set before write, which encodes it into the PNG.
    if (!name.isEmpty())
        writer.setText(QString::fromLatin1(kToolIconNameText), name);
    if (!writer.write(image))
        return {};
    // In the binary form, as keyed archives are usually kept: the picture's bytes stay as they
    // are instead of being base64 text inside a file that is itself base64 text.
    const PlistValue archive = plistFromData(keyedArchiveDataWithRootObject(PlistValue::data(png)));
    return archive.isNone() ? QByteArray() : plistToData(archive, PlistFormat::Binary);
}

QString toolIconName(const QImage &image)
{
    return image.isNull() ? QString() : image.text(QString::fromLatin1(kToolIconNameText));
}

std::optional<QString> iconBaseName(const QString &name)
{
    constexpr int kShortestVariantName = 13;
    constexpr int kEarliestEnding = 4;
    if (name.size() <= kShortestVariantName)
        return std::nullopt;
    for (const char *ending : {"Color", "Highlight", "Monochrome"}) {
        const QLatin1String suffix(ending);
        if (!name.endsWith(suffix))
            continue;
        const int at = int(name.size() - suffix.size());
        // The character before the ending is dropped too, whatever it is: "Brush-Tool-Color" has
        // 16 characters, at is 11, and the first 10 give "Brush-Tool".
        if (at >= kEarliestEnding)
            return name.left(at - 1);
    }
    return std::nullopt;
}

} // namespace velloran
