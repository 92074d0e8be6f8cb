// Colour text, style and shadow on the wire, as tables of (base, spec, expected status and
// message, expected read-back): the rounding of colour text, the builders' refusals leaving
// nothing made, and the setters as one swap that undo and redo exchange.
#include "api/ApiColorText.h"
#include "api/ApiShadowSpec.h"
#include "api/ApiStyleSpec.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVShadow.h"
#include "model/document/CLVDocument.h"
#include "model/layer/CLVLayer.h"
#include "model/shapes/CLVRectangle.h"
#include "platform/UndoManager.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace velloran {
namespace {

// Feeds JSON values to the colour, style and shadow builders and compares what a graphic then
// reports with the expected text and numbers. The style and shadow builders work over a base
// object, so the tests give the base telling values and look for them where a spec says nothing.
// This helper wraps the text in brackets because a JSON document is parsed from an array or
// object, while a spec may be a bare number or string. Text that does not parse gives an undefined
// value.
QJsonValue specJson(const char *text)
{
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray("[") + text + "]");
    return document.array().at(0);
}

TEST(ApiColorText, componentsRoundAndAlphaShowsBelowOpaque)
{
    struct Row {
        const char *name;
        std::optional<Color> color;
        std::optional<QString> text;
        std::optional<QString> withAlpha;
    };
    // A component is scaled to 255 and rounded: 0.5 gives 127.5, so 128, written 80. An alpha of
    // 0.9995 gives 254.87, which rounds to 255 and counts as opaque, so no alpha digits appear.
    // Display P3 components are written as they are, without conversion to sRGB, and CMYK has no
    // text.
    const Row rows[] = {
        {"half red", Color::srgb(0.5, 0, 1), QStringLiteral("#8000FF"), QStringLiteral("#8000FF")},
        {"nearly opaque", Color::srgb(1, 1, 1, 0.9995), QStringLiteral("#FFFFFF"), QStringLiteral("#FFFFFF")},
        {"half transparent", Color::srgb(0, 0, 0, 0.5), QStringLiteral("#000000"), QStringLiteral("#00000080")},
        {"grey", Color::gray(1), QStringLiteral("#FFFFFF"), QStringLiteral("#FFFFFF")},
        {"Display P3", Color::rgb(CLVSupportedColorSpace::DisplayP3, 0, 1, 0), QStringLiteral("#00FF00"), QStringLiteral("#00FF00")},
        {"CMYK", Color::cmyk(0, 1, 1, 0), std::nullopt, std::nullopt},
        {"none", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(apiHexStringForColor(row.color), row.text);
        EXPECT_EQ(apiHexStringWithAlphaForColor(row.color), row.withAlpha);
    }
    const std::optional<Color> read = apiColorFromHexString(QStringLiteral("#FF000080"));
    ASSERT_TRUE(read);
    EXPECT_DOUBLE_EQ(read->components[0], 1);
    EXPECT_DOUBLE_EQ(read->alpha, 128.0 / 255);
    // The "#" may be missing and the digits may be in lower case.
    EXPECT_TRUE(apiColorFromHexString(QStringLiteral("00ff00")));
    // Five and seven digits are refused, as is a sign: "#+F0000" has the right length, but a
    // lenient number reader would accept the plus.
    for (const char *bad : {"#12345", "#GG0000", "#+F0000", "", "#", "red", "#1234567"})
        EXPECT_FALSE(apiColorFromHexString(QString::fromLatin1(bad))) << bad;
}

TEST(ApiStyleSpec, theBuilderTakesWhatItCanUseAndReadsBack)
{
    CLVMutableGraphicStyle baseStyle;
    baseStyle.setLineWidth(3);
    // With the line off, a stroke reads "none" however wide it is. A row that shows a stroke
    // colour therefore proves that giving a colour turned the line on.
    baseStyle.setDrawsLine(false);
    baseStyle.setLineCapStyle(LineCap::Butt);
    baseStyle.setDrawsFill(true);
    baseStyle.setFillColor(Color::srgb(0, 0, 1));
    const auto base = std::make_shared<const CLVGraphicStyle>(baseStyle.propertyListRepresentation());
    struct Row {
        const char *name;
        const char *body;
        const char *fill;
        const char *stroke;
        double width;
        const char *cap;
    };
    // In the first row the colour turns the line on, the width -2 is ignored so 3 stays, and the
    // alpha 80 is dropped from the read-back. Unusable text such as "blue" leaves the blue fill as
    // it was, whereas null and "NONE" turn it off.
    const Row rows[] = {
        {"a translucent red line, the width refused", R"({"stroke": {"color": "#FF000080", "width": -2}})", "#0000FF", "#FF0000", 3, "butt"},
        {"fill colour that is no colour text", R"({"fill": {"color": "blue"}})", "#0000FF", "none", 3, "butt"},
        {"fill null turns it off", R"({"fill": {"color": null}})", "none", "none", 3, "butt"},
        {"NONE in capitals", R"({"fill": {"color": "NONE"}})", "none", "none", 3, "butt"},
        {"width, cap and join words", R"({"stroke": {"color": "#00ff00", "width": 1.5, "cap": "ROUND", "join": "bevel"}})", "#0000FF",
         "#00FF00", 1.5, "round"},
        {"values of the wrong type are skipped", R"({"stroke": {"width": "7", "cap": 1}, "fill": 5})", "#0000FF", "none", 3, "butt"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        auto rectangle = std::make_shared<CLVRectangle>();
        rectangle->setGraphicStyle(apiStyleFromBody(QJsonDocument::fromJson(row.body).object(), base));
        const PlistDictionary spec = apiStyleDictForGraphic(*rectangle);
        EXPECT_EQ(spec.value(u"fill").toDictionary().value(u"color").toString(), QLatin1String(row.fill));
        EXPECT_EQ(spec.value(u"stroke").toDictionary().value(u"color").toString(), QLatin1String(row.stroke));
        EXPECT_DOUBLE_EQ(spec.value(u"stroke").toDictionary().value(u"width").toReal(), row.width);
        EXPECT_EQ(spec.value(u"stroke").toDictionary().value(u"cap").toString(), QLatin1String(row.cap));
    }
    // A CMYK fill that is on has no colour text: it reads "none".
    CLVMutableGraphicStyle cmyk(*base);
    // The fill is still on, copied from the base, so "none" here speaks of the colour having no
    // text and not of a missing fill.
    cmyk.setFillColor(Color::cmyk(0, 1, 0, 0));
    auto rectangle = std::make_shared<CLVRectangle>();
    rectangle->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(cmyk.propertyListRepresentation()));
    EXPECT_EQ(apiStyleDictForGraphic(*rectangle).value(u"fill").toDictionary().value(u"color").toString(), QStringLiteral("none"));
}

TEST(ApiShadowSpec, refusalsMakeNothingAndTheSwapUndoes)
{
    CLVMutableShadow baseShadow(*CLVShadow::sharedDefaultDefault());
    baseShadow.setShadowDrop(9);
    baseShadow.setShadowBlurRadius(2);
    // The base uses the vector method so that the change to bitmap, made by an empty object, can
    // be seen.
    baseShadow.setShadowMethod(ShadowMethod::Vector);
    const auto base = std::make_shared<const CLVShadow>(baseShadow.propertyListRepresentation());
    struct Row {
        const char *name;
        const char *spec;
        int status;
        const char *message;
    };
    // A number or a text other than "none" is the wrong kind of spec and gives 400; an object
    // whose value cannot be used gives 422. In both cases the returned pointer is null, though a
    // usable base was passed.
    const Row rows[] = {
        {"a number", "5", 400, "shadow must be \"none\" or { color, drop, angle, blur }"},
        {"another text", "\"soft\"", 400, "shadow must be \"none\" or { color, drop, angle, blur }"},
        {"colour text that does not read", R"({"color": "grey"})", 422, "shadow color must be a hex string like \"#000000\" or \"#000000cc\""},
        {"a negative blur", R"({"blur": -1})", 422, "shadow blur must be >= 0"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        int status = -1;
        QString message;
        EXPECT_FALSE(apiShadowFromSpec(specJson(row.spec), base, &status, &message));
        EXPECT_EQ(status, row.status);
        EXPECT_EQ(message, QLatin1String(row.message));
    }

    auto document = std::make_shared<CLVDocument>();
    auto layer = std::make_shared<CLVLayer>();
    layer->setLayerLoaded(true);
    document->addLayer(layer);
    auto rectangle = std::make_shared<CLVRectangle>();
    rectangle->bezCreateWithRect(Rect(0, 0, 10, 10));
    layer->addGraphic(rectangle);
    rectangle->setGraphicShadow(base);
    // The base shadow is set before the stack is emptied, so the first undo below takes back the
    // setter's swap and not this preparation.
    document->undoManager().removeAllActions();

    int status = -1;
    QString message;
    // An empty object turns the shadow on with the base's values and the bitmap method.
    const std::shared_ptr<const CLVShadow> empty = apiShadowFromSpec(specJson("{}"), base, &status, &message);
    ASSERT_TRUE(empty);
    EXPECT_EQ(status, 0);
    // The group is closed before undo is called, so that the swap is a finished step by then.
    document->undoManager().beginUndoGrouping();
    apiSetGraphicShadow(empty, *rectangle, *document);
    document->undoManager().endUndoGrouping();
    const PlistDictionary spec = apiShadowSpecForGraphic(*rectangle).toDictionary();
    EXPECT_EQ(spec.value(u"drop").toReal(), 9);
    EXPECT_EQ(spec.value(u"blur").toReal(), 2);
    EXPECT_EQ(spec.value(u"method").toString(), QStringLiteral("bitmap"));
    // This compares pointers and not values: the graphic holds the very object that was passed.
    // The checks after undo and redo do the same, so the two objects are exchanged and not
    // rebuilt.
    EXPECT_EQ(rectangle->graphicShadow(), empty);
    ASSERT_TRUE(document->undoManager().undo());
    EXPECT_EQ(rectangle->graphicShadow(), base);
    ASSERT_TRUE(document->undoManager().redo());
    EXPECT_EQ(rectangle->graphicShadow(), empty);

    // The drop of 9 has come from the base through the empty spec into this one, since each shadow
    // is built over the one before it.
    const std::shared_ptr<const CLVShadow> off = apiShadowFromSpec(specJson("\"NONE\""), empty, &status, &message);
    ASSERT_TRUE(off);
    EXPECT_FALSE(off->shadowOn());
    EXPECT_EQ(off->shadowDrop(), 9) << "\"none\" keeps the settings";
    rectangle->setGraphicShadow(off);
    EXPECT_EQ(apiShadowSpecForGraphic(*rectangle).toString(), QStringLiteral("none"));
    // Built over a shadow that is off, an object with values turns it on again. The colour keeps
    // its alpha digits in the read-back, unlike a stroke colour in the style.
    const std::shared_ptr<const CLVShadow> tinted = apiShadowFromSpec(specJson(R"({"color": "#00000080", "angle": 45})"), off, &status, &message);
    ASSERT_TRUE(tinted);
    rectangle->setGraphicShadow(tinted);
    EXPECT_EQ(apiShadowSpecForGraphic(*rectangle).toDictionary().value(u"color").toString(), QStringLiteral("#00000080"));
}

} // namespace
} // namespace velloran
