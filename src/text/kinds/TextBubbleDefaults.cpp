/*
 * Makes the starting properties of new speech bubbles by setting up a real bubble and writing it
 * out as a dictionary. defaultTxtBubbleProperties prefers the user's bubble and falls back to the
 * factory one, and both pass through withoutIdentity. Registration of the bubble kinds is separate
 * from this.
 */
#include "text/kinds/TextBubbleDefaults.h"

#include "attributes/CLVGraphicStyle.h"
#include "model/hosts/DocumentServices.h"
#include "model/graphic/GraphicDictionaryKeys.h"
#include "text/kinds/CLVCloudTextBubble.h"
#include "text/kinds/CLVOvalTextBubble.h"
#include "text/kinds/CLVRoundedTextBubble.h"

namespace velloran {

namespace {

constexpr char kFactoryBubbleText[] = "Enter Text";
constexpr double kFactoryBubbleLineWidth = 2;

// What new bubbles take is a look, a text and a tip, never another graphic's identity or place.
PlistDictionary withoutIdentity(PlistDictionary properties)
{
    // The class is removed too, so the look is not tied to the kind of bubble it was taken from.
    for (const char *key : {kGraphicClassKey, kGraphicIDKey, kGraphicUUIDKey, kGraphicBoundsKey, kNameGraphicKey})
        properties.remove(QString::fromLatin1(key));
    return properties;
}

} // namespace

PlistDictionary factoryTxtBubblesProperties()
{
    // A throwaway bubble: its property list is what remains. The null properties are loaded first
    // so that the settings below override them.
    CLVTextBubble bubble;
    bubble.loadNullProperties();
    bubble.setCLVContentsWithString(QString::fromLatin1(kFactoryBubbleText));
    // The bubble's present style is copied, changed and then set back, as the style it hands out
    // is not edited in place.
    auto style = std::make_shared<CLVMutableGraphicStyle>(*bubble.graphicStyle());
    style->setDrawsFill(true);
    style->setFillColor(Color::srgb(1, 1, 0));
    style->setDrawsLine(true);
    style->setLineColor(Color::srgb(0.2, 0.2, 0.3, 1));
    style->setStrokePosition(StrokePosition::Front);
    style->setLineWidth(kFactoryBubbleLineWidth);
    style->setLineCapStyle(LineCap::Round);
    style->setLineJoinStyle(LineJoin::Round);
    bubble.setGraphicStyle(style);
    bubble.setPositionDownFractTip(1);
    bubble.setPositionAcrossFractTip(0.3);
    bubble.setBaseWidthFractTip(0.1);
    bubble.setLengthFractTip(0.25);
    bubble.setAngleFromNormalDegreesTip(25);
    bubble.setAngleBendDegreesTip(0);
    bubble.setRadiusTextBubble(10);
    // Comes after the tip's position is set, since the edge follows from it.
    bubble.updateEdgeForTip();
    return withoutIdentity(bubble.propertyListRepresentation());
}

PlistDictionary defaultTxtBubbleProperties(const DocumentServices &services)
{
    // The function may be unset or may return nothing, and either way the factory bubble is used.
    if (services.txtBubbleDefaults) {
        if (std::optional<PlistDictionary> user = services.txtBubbleDefaults())
            return withoutIdentity(std::move(*user));
    }
    // Built once, on the first call that needs it; callers get a copy.
    static const PlistDictionary factory = factoryTxtBubblesProperties();
    return factory;
}

void registerTextBubbleClasses()
{
    registerGraphicClass(CLVTextBubble::staticGraphicClass());
    registerGraphicClass(CLVRoundedTextBubble::staticGraphicClass());
    registerGraphicClass(CLVCloudTextBubble::staticGraphicClass());
    registerGraphicClass(CLVOvalTextBubble::staticGraphicClass());
    registerGraphicClass(CLVShoutTextBubble::staticGraphicClass());
}

} // namespace velloran
