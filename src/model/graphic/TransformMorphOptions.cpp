/*
 * Inverts a morph step, scales the fonts of a text, and maps text and annotation morph codes to
 * names and back. The inverse is an altered copy, while font scaling changes the caller's text run
 * by run. Both name directions go through one helper, so look a name up with the same localize
 * choice it was made with.
 */
#include "model/graphic/TransformMorphOptions.h"

#include "foundation/Angles.h"
#include "model/archive/ArchivedTextAttributes.h"

#include <QCoreApplication>
#include <QFont>

#include <cmath>
#include <numbers>

namespace velloran {

namespace {

// The index is the morph code, so the order has to match the TextMorph enum.
const char *const kTextMorphNames[] = {"Box", "Stretch", "Font", "Width"};
const char *const kAnnotationMorphNames[] = {"Font", "Metrics", "Both"};

QString morphName(const char *name, bool localize)
{
    return localize ? QCoreApplication::translate("TransMorph", name) : QString::fromLatin1(name);
}

double reciprocalFactor(double factor)
{
    // Factors 2 and 0.5 become 0.5 and 2; 0 becomes 1 instead of dividing by zero.
    return factor > CLVTransMorphMethod::minimumScaleValue() ? 1.0 / factor : 1.0;
}

} // namespace

CLVTransMorphMethod CLVTransMorphMethod::inverseMorphMethod() const
{
    // The copy keeps the switches and morph codes; only factors, angle and vector change below.
    CLVTransMorphMethod inverse = *this;
    inverse.scaleFactor_ = Size{reciprocalFactor(scaleFactor_.width), reciprocalFactor(scaleFactor_.height)};
    // normalizeAngle takes a result just below a full turn to 0.
    inverse.rotateDegrees_ = normalizeAngle(-rotateDegrees_ * std::numbers::pi / 180.0) * 180.0 / std::numbers::pi;
    inverse.translateVector_ = Point{-translateVector_.x, -translateVector_.y};
    return inverse;
}

bool CLVTransMorphMethod::scaleTextFontSizeWithString(AttributedText &text) const
{
    // The width factor alone sets the font size, even when the height factor differs.
    return scaleTextFontSizes(text, uniformFactorMorphMethod());
}

bool scaleTextFontSizes(AttributedText &text, double factor)
{
    if (text.text.isEmpty() || text.runs.empty())
        return false;
    for (TextRun &run : text.runs) {
        QFont font;
        if (run.attributes && run.attributes->font) {
            font = *run.attributes->font;
        } else {
            font = QFont(QStringLiteral("Avenir"));
            font.setWeight(QFont::Normal);
            font.setPointSizeF(12);
        }
        // The size is truncated to whole points before it is scaled, then rounded.
        const double points = std::floor(factor * std::trunc(font.pointSizeF()) + 0.5);
        // A 12.6-point run at factor 1.5 gets floor(18.5) = 18. At a positive factor, a font sized
        // in pixels reports -1 and is skipped, as is a size that rounds to 0.
        if (!(points > 0) || points == font.pointSizeF())
            continue;
        font.setPointSizeF(points);
        // The attributes may be shared, so the run gets its own copy and other holders keep their
        // font.
        auto attributes = run.attributes ? std::make_shared<TextRunAttributes>(*run.attributes) : std::make_shared<TextRunAttributes>();
        attributes->font = font;
        run.attributes = std::move(attributes);
    }
    return true;
}

std::optional<QString> CLVTransMorphMethod::nameWithTextMorphMethod(std::int32_t code, bool localize)
{
    if (code < 0 || code > 3)
        return std::nullopt;
    return morphName(kTextMorphNames[code], localize);
}

std::int32_t CLVTransMorphMethod::textMorphMethodWithName(const QString &name, bool localize)
{
    for (std::int32_t code = 0; code <= 3; ++code) {
        if (name == morphName(kTextMorphNames[code], localize))
            return code;
    }
    return kTextMorphStretch;
}

const QStringList &CLVTransMorphMethod::namesTextMorphMethod()
{
    // Built on the first call, so a later change of translation does not reach the list.
    static const QStringList names = [] {
        QStringList list;
        for (const char *name : kTextMorphNames)
            list.append(morphName(name, true));
        return list;
    }();
    return names;
}

std::optional<QString> CLVTransMorphMethod::nameWithAnnotationMorphMethod(std::int32_t code, bool localize)
{
    if (code < 0 || code > 2)
        return std::nullopt;
    return morphName(kAnnotationMorphNames[code], localize);
}

std::int32_t CLVTransMorphMethod::annotationMorphMethodWithName(const QString &name, bool localize)
{
    // Code 2 needs no test, since the fallback returns it anyway.
    for (std::int32_t code = 0; code <= 1; ++code) {
        if (name == morphName(kAnnotationMorphNames[code], localize))
            return code;
    }
    return kAnnotationMorphBoth;
}

const QStringList &CLVTransMorphMethod::namesAnnotationMorphMethod()
{
    static const QStringList names = [] {
        QStringList list;
        for (const char *name : kAnnotationMorphNames)
            list.append(morphName(name, true));
        return list;
    }();
    return names;
}

} // namespace velloran
