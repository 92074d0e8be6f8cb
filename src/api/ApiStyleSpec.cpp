/*
 * Turns a graphic's style into its wire dictionary, builds a new style from a request body, and
 * sets a style on a graphic. Reading and building use the same words, so a dictionary that was
 * read can be sent back as a body. Building works on a mutable copy of the base and returns a
 * constant style, so the base is left as it was; the result reaches a graphic only when it is
 * passed to the setter.
 */
#include "api/ApiStyleSpec.h"

#include "api/ApiAttributeSwap.h"
#include "api/ApiColorText.h"
#include "attributes/CLVGraphicStyle.h"

#include <QJsonValue>

#include <cmath>

namespace velloran {

namespace {

// "none" stands for two cases: the paint is switched off, or its colour has no hex form. A fill
// that is off reads "none" even if the style still holds a colour.
QString styleColorText(bool draws, const std::optional<Color> &color)
{
    const std::optional<QString> text = draws ? apiHexStringForColor(color) : std::nullopt;
    return text.value_or(QStringLiteral("none"));
}

// "none" or null turns the paint off; colour text sets it and turns it on; anything else,
// unreadable text included, changes nothing.
template <class SetColor, class SetDraws>
void applyStyleColor(const QJsonValue &value, SetColor setColor, SetDraws setDraws)
{
    if (value.isNull()) {
        // Only the switch changes; the colour stays in the style.
        setDraws(false);
    } else if (value.isString()) {
        const QString text = value.toString();
        if (text.compare(QLatin1String("none"), Qt::CaseInsensitive) == 0) {
            setDraws(false);
        } else if (const std::optional<Color> color = apiColorFromHexString(text)) {
            // Setting a colour also switches the paint on, so a body need not say so separately.
            // Unreadable text reaches neither call.
            setColor(*color);
            setDraws(true);
        }
    }
}

// False for a missing key or a value of another type, so each chain of tests below then leaves its
// setting as the base had it.
bool styleWordIs(const QJsonValue &value, const char *word)
{
    return value.isString() && value.toString().compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

} // namespace

PlistDictionary apiStyleDictForGraphic(const CLVGraphic &graphic)
{
    // The shared pointer is held in a local because style is a reference into the object it owns.
    const std::shared_ptr<const CLVGraphicStyle> held = graphic.graphicStyle();
    const CLVGraphicStyle &style = held ? *held : *CLVGraphicStyle::sharedDefaultDefault();
    PlistDictionary fill;
    fill.insert(QStringLiteral("color"), PlistValue::string(styleColorText(style.drawsFill(), style.fillColor())));
    // The answer has two words, so a rule other than even-odd reads "nonzero". Cap and join fall
    // back in the same way to "butt" and "miter".
    fill.insert(QStringLiteral("rule"),
                PlistValue::string(style.clvWindingRule() == WindingRule::EvenOdd ? QStringLiteral("evenodd") : QStringLiteral("nonzero")));
    PlistDictionary stroke;
    stroke.insert(QStringLiteral("color"), PlistValue::string(styleColorText(style.drawsLine(), style.lineColor())));
    stroke.insert(QStringLiteral("width"), PlistValue::real(style.lineWidth()));
    const LineCap cap = style.lineCapStyle();
    stroke.insert(QStringLiteral("cap"), PlistValue::string(cap == LineCap::Round    ? QStringLiteral("round")
                                                            : cap == LineCap::Square ? QStringLiteral("square")
                                                                                     : QStringLiteral("butt")));
    const LineJoin join = style.lineJoinStyle();
    stroke.insert(QStringLiteral("join"), PlistValue::string(join == LineJoin::Round   ? QStringLiteral("round")
                                                             : join == LineJoin::Bevel ? QStringLiteral("bevel")
                                                                                       : QStringLiteral("miter")));
    PlistDictionary spec;
    spec.insert(QStringLiteral("fill"), std::move(fill));
    spec.insert(QStringLiteral("stroke"), std::move(stroke));
    return spec;
}

std::shared_ptr<const CLVGraphicStyle> apiStyleFromBody(const QJsonObject &body, const std::shared_ptr<const CLVGraphicStyle> &base)
{
    // Starts from a copy, so settings the body leaves out keep the base's values and the shared
    // default is not altered.
    CLVMutableGraphicStyle style(base ? *base : *CLVGraphicStyle::sharedDefaultDefault());
    // A "fill" that is not an object is skipped whole. Within one, colour and rule are applied
    // independently, so a bad colour does not stop a good rule.
    if (const QJsonValue fill = body.value(QStringLiteral("fill")); fill.isObject()) {
        const QJsonObject object = fill.toObject();
        // The key's presence is tested first, since an explicit null means off while a missing key
        // means no change.
        if (object.contains(QStringLiteral("color")))
            applyStyleColor(
                object.value(QStringLiteral("color")), [&](const Color &color) { style.setFillColor(color); },
                [&](bool flag) { style.setDrawsFill(flag); });
        const QJsonValue rule = object.value(QStringLiteral("rule"));
        if (styleWordIs(rule, "evenodd"))
            style.setCLVWindingRule(WindingRule::EvenOdd);
        else if (styleWordIs(rule, "nonzero"))
            style.setCLVWindingRule(WindingRule::NonZero);
    }
    if (const QJsonValue stroke = body.value(QStringLiteral("stroke")); stroke.isObject()) {
        const QJsonObject object = stroke.toObject();
        if (object.contains(QStringLiteral("color")))
            applyStyleColor(
                object.value(QStringLiteral("color")), [&](const Color &color) { style.setLineColor(color); },
                [&](bool flag) { style.setDrawsLine(flag); });
        const QJsonValue width = object.value(QStringLiteral("width"));
        // Zero is accepted. A width of -1, or the text "2", leaves the base's width in place.
        if (width.isDouble() && std::isfinite(width.toDouble()) && width.toDouble() >= 0)
            style.setLineWidth(width.toDouble());
        const QJsonValue cap = object.value(QStringLiteral("cap"));
        if (styleWordIs(cap, "butt"))
            style.setLineCapStyle(LineCap::Butt);
        else if (styleWordIs(cap, "round"))
            style.setLineCapStyle(LineCap::Round);
        else if (styleWordIs(cap, "square"))
            style.setLineCapStyle(LineCap::Square);
        const QJsonValue join = object.value(QStringLiteral("join"));
        if (styleWordIs(join, "miter"))
            style.setLineJoinStyle(LineJoin::Miter);
        else if (styleWordIs(join, "round"))
            style.setLineJoinStyle(LineJoin::Round);
        else if (styleWordIs(join, "bevel"))
            style.setLineJoinStyle(LineJoin::Bevel);
    }
    // The constant style is rebuilt from the mutable one's property list, so a setting has to be
    // part of that list to survive.
    return std::make_shared<const CLVGraphicStyle>(style.propertyListRepresentation());
}

// Passes the shared swap a getter for the former style and a setter for the new one. The setter is
// also what an undo needs, so changes of style should go through here.
void apiSetGraphicStyle(std::shared_ptr<const CLVGraphicStyle> style, CLVGraphic &graphic, CLVDocument &document)
{
    apiSwapAttribute<CLVGraphicStyle>(
        std::move(style), graphic, document, [](CLVGraphic &g) { return g.graphicStyle(); },
        [](CLVGraphic &g, std::shared_ptr<const CLVGraphicStyle> s) { g.setGraphicStyle(std::move(s)); });
}

} // namespace velloran
