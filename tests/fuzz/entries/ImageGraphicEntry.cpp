// Image graphic dictionaries on arbitrary property-list bytes: whatever dictionary the reader
// gives is read as an image graphic (its class set to the image kind it names, else the plain
// one) through the graphic factory, as a release that stored its bitmaps flipped and as the
// present one would read it; what is read is written and read back until its form settles (one
// round), then written, read back and written again, and that writing must equal the one before. Every current and older key is read on the way: the
// seeds hold each of them.
#include "FuzzEntries.h"

#include "foundation/CLVError.h"
#include "model/archive/CLVDrawingVersion.h"
#include "model/graphic/CLVGraphic.h"
#include "model/image/CLVImage.h"
#include "platform/PropertyList.h"

namespace velloran::fuzz {

namespace {

void failWith(const char *what, const PlistDictionary &dictionary)
{
    const QByteArray text = plistToData(PlistValue(dictionary), PlistFormat::Xml);
    fuzzFailure(what, text.constData(), std::size_t(text.size()));
}

} // namespace

int fuzzImageGraphic(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const PlistValue value = plistFromData(bytes);
    if (!value.isDictionary())
        return 0;
    PlistDictionary dictionary = value.toDictionary();
    const QString className = dictionary.value(QStringLiteral("Class")).toString();
    if (className != QLatin1String(kCLVJPGImageClassName))
        dictionary.insert(QStringLiteral("Class"), PlistValue::string(QString::fromLatin1(kCLVImageClassName)));

    const CLVDrawingVersion flipping(QStringLiteral("8.7.2"), std::nullopt, std::nullopt);
    for (const CLVDrawingVersion *version : {static_cast<const CLVDrawingVersion *>(nullptr), &flipping}) {
        CLVError error;
        const std::shared_ptr<CLVGraphic> graphic =
            CLVGraphic::graphicWithPropertyListRepresentation(PlistValue(dictionary), nullptr, version, &error);
        if (!graphic)
            continue;
        if (!dynamic_cast<CLVImage *>(graphic.get()))
            failWith("an image dictionary read as another kind", dictionary);
        // A picture without bytes of its own (read flipped, rendered) is written as PNG, and the
        // PNG read back is its bytes from then on: the form settles after one reading.
        const PlistDictionary first = graphic->propertyListRepresentation();
        const std::shared_ptr<CLVGraphic> settled =
            CLVGraphic::graphicWithPropertyListRepresentation(PlistValue(first), nullptr, nullptr, &error);
        if (!settled)
            failWith("an image graphic's dictionary did not read back", first);
        const PlistDictionary written = settled->propertyListRepresentation();
        const std::shared_ptr<CLVGraphic> reread =
            CLVGraphic::graphicWithPropertyListRepresentation(PlistValue(written), nullptr, nullptr, &error);
        if (!reread)
            failWith("an image graphic's dictionary did not read back", written);
        if (reread->propertyListRepresentation() != written)
            failWith("an image graphic's dictionary did not read back to itself", written);
    }
    return 0;
}

} // namespace velloran::fuzz
