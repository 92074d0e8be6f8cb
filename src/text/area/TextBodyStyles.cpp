/*
 * Turns a body style into a signed stroke width and colour changes on one run, and reads style
 * names.
 */
#include "text/area/TextBodyStyles.h"

#include "text/area/TextAreaNamedColor.h"

namespace velloran {

namespace {

// Written into the runs it strokes, so a drawing's text keeps the same colour whatever the theme
// of the window it was styled in.
constexpr GraphicsColor kTextBodyColor{0.1, 0.1, 0.12, 1};

} // namespace

Color textBodyNamedColor()
{
    return Color::srgb(kTextBodyColor.red, kTextBodyColor.green, kTextBodyColor.blue, kTextBodyColor.alpha);
}

void stylizeTextRun(TextRunAttributes &attributes, TextBodyStyle style)
{
    switch (style) {
    case TextBodyStyle::Normal:
        attributes.strokeWidth = 0;
        // Only the text colour is reset; a stroke colour stays in the run.
        attributes.foreColor.reset();
        break;
    case TextBodyStyle::Outline:
        attributes.strokeWidth = kTextBodyStrokeWidth;
        // Both colours stay as they are.
        break;
    case TextBodyStyle::Stroke:
        attributes.strokeWidth = -kTextBodyStrokeWidth;
        // A run that already has a stroke colour keeps its text colour too; the two are filled in
        // together or not at all.
        if (!attributes.strokeColor) {
            const Color body = textBodyNamedColor();
            attributes.strokeColor = body;
            attributes.foreColor = body;
        }
        break;
    }
}

std::optional<TextBodyStyle> textBodyStyleFromName(const QString &name)
{
    // The whole name must match: "STROKE" is taken, "stroke " with a trailing blank is not.
    if (name.compare(QLatin1String("normal"), Qt::CaseInsensitive) == 0)
        return TextBodyStyle::Normal;
    if (name.compare(QLatin1String("outline"), Qt::CaseInsensitive) == 0)
        return TextBodyStyle::Outline;
    if (name.compare(QLatin1String("stroke"), Qt::CaseInsensitive) == 0)
        return TextBodyStyle::Stroke;
    return std::nullopt;
}

} // namespace velloran
