/*
 * Converts graphics to the image class and packs each single result with a tag into a dictionary,
 * then archives the array. A graphic that is null, or that converts to none or several images, is
 * passed over without an error, so positions in the result need not match those in the input.
 */
#include "model/document/IconImageData.h"

#include "model/graphic/CLVGraphic.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "platform/KeyedArchiver.h"

namespace velloran {

PlistArray iconImageArrayForGraphics(const CLVDocument *document, const std::vector<std::shared_ptr<CLVGraphic>> &graphics)
{
    PlistArray icons;
    const CLVGraphicClass *imageClass = graphicClassNamed(QString::fromLatin1(kCLVImageClassName));
    if (!imageClass)
        return icons;
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        if (!graphic)
            continue;
        // Only a graphic that already has a tag can be looked up; one without is converted as it
        // stands.
        CLVGraphic *live = document && !graphic->graphicTagString().isEmpty()
                               ? documentContextOf(document)->graphicWithTagString(graphic->graphicTagString())
                               : nullptr;
        const CLVGraphic::GraphicList images = (live ? *live : *graphic).convertToClass(*imageClass);
        if (images.size() != 1 || !images.front())
            continue;
        PlistDictionary icon;
        icon.insert(QString::fromLatin1(kTagIconImageKey), PlistValue(images.front()->propertyListRepresentation()));
        // The tag is that of the graphic passed in, and it is asked for only after a successful
        // conversion, so a skipped graphic is given no new tag here.
        icon.insert(QString::fromLatin1(kImageIconImageKey), PlistValue::string(graphic->graphicTagString_Required()));
        icons.append(PlistValue(std::move(icon)));
    }
    return icons;
}

std::optional<QByteArray> iconImageDataForGraphics(const CLVDocument *document,
                                                   const std::vector<std::shared_ptr<CLVGraphic>> &graphics)
{
    const PlistArray icons = iconImageArrayForGraphics(document, graphics);
    if (icons.isEmpty())
        return std::nullopt;
    return keyedArchiveDataWithRootObject(PlistValue(icons));
}

} // namespace velloran
