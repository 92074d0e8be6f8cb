/*
 * Builds the highlight ranges for spelling and grammar marks, and paints a highlight over a
 * rectangle of glyphs. The two makers look up their colours in the theme by name and store them in
 * the range as sRGB; the painter turns them back into graphics colours and fades them by the
 * caller's fraction.
 */
#include "text/editing/HighlightDrawing.h"

#include "platform/BezierPath.h"
#include "platform/GraphicsContext.h"
#include "model/hosts/UserInterfaceThemeHost.h"
#include "text/area/TextAreaNamedColor.h"

#include <cmath>

namespace velloran {

namespace {

// Fractions this close to 1 draw the colours as they are.
constexpr double kHighlightFractionTolerance = 0.05;
constexpr double kHighlightUnderlineWidth = 1;

// Red, green, blue and opacity: the fills are half transparent, the underlines solid.
const GraphicsColor kSpellHighlightFallback{1, 0.85, 0.85, 0.5};
const GraphicsColor kSpellUnderlineFallback{0.9, 0.1, 0.1, 1};
const GraphicsColor kGrammarHighlightFallback{0.85, 0.9, 1, 0.5};
const GraphicsColor kGrammarUnderlineFallback{0.1, 0.5, 0.1, 1};

Color highlightColorOf(const GraphicsColor &color)
{
    return Color::srgb(color.red, color.green, color.blue, color.alpha);
}

GraphicsColor highlightScaled(const Color &color, double fraction)
{
    GraphicsColor drawn = graphicsColorFromColor(color);
    // At 0.97 the alpha stays as it is; at 0.5 a fill of alpha 0.5 is drawn at 0.25. Only the
    // local copy changes, so the highlight keeps its own colour.
    if (std::fabs(fraction - 1) > kHighlightFractionTolerance)
        drawn.alpha *= fraction;
    return drawn;
}

} // namespace

CLVHighlightRange makeSpellingHighlightFromRange(CLVRange range, const UserInterfaceTheme &theme)
{
    return {range, kHighlightTypeSpelling,
            highlightColorOf(textAreaNamedColor(theme, "CLV_Spell_Highlight", kSpellHighlightFallback)),
            highlightColorOf(textAreaNamedColor(theme, "CLV_Spell_Underline", kSpellUnderlineFallback))};
}

CLVHighlightRange makeGrammarHighlightFromRange(CLVRange range, const UserInterfaceTheme &theme)
{
    return {range, kHighlightTypeGrammar,
            highlightColorOf(textAreaNamedColor(theme, "CLV_Spell_Grammar_Highlight", kGrammarHighlightFallback)),
            highlightColorOf(textAreaNamedColor(theme, "CLV_Spell_Grammer_Underline", kGrammarUnderlineFallback))};
}

void drawHighlightWithRect(const CLVHighlightRange &highlight, const Rect &rect, double colorFraction)
{
    GraphicsContext *context = GraphicsContext::current();
    if (!context)
        return;
    if (highlight.highlightColor) {
        context->setFillColor(highlightScaled(*highlight.highlightColor, colorFraction));
        context->fillPath(BezierPath::withRect(rect));
    }
    if (highlight.underlineColor) {
        BezierPath line;
        // For a rectangle from y 10 with height 12 the line lies at 21, and its width of 1 covers
        // 20.5 to 21.5, inside the bottom edge at 22.
        const double y = rect.origin.y + rect.size.height - 1;
        line.moveTo({rect.origin.x, y});
        line.lineTo({rect.origin.x + rect.size.width, y});
        line.setLineWidth(kHighlightUnderlineWidth);
        context->setStrokeColor(highlightScaled(*highlight.underlineColor, colorFraction));
        context->strokePath(line);
    }
}

} // namespace velloran
