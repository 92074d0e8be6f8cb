#include "text/layout/TextLayoutParagraph_p.h"

#include <QFontMetricsF>
#include <QImage>

#include <cmath>

// Qt scales tab positions by the font's resolution over this one (QTextEngine::calculateTabWidth);
// it follows the screen, so it is asked for rather than assumed.
QT_BEGIN_NAMESPACE
Q_GUI_EXPORT int qt_defaultDpiY();
QT_END_NAMESPACE

namespace velloran {

namespace {

constexpr double kPointsPerMetre = 72.0 / 0.0254;
// The platform's tab stops fall every 28 points when a paragraph names no interval.
constexpr double kFallbackTabInterval = 28.0;
// One superscript step lifts the glyphs by this part of the font size.
constexpr double kSuperscriptStepFraction = 1.0 / 3.0;

Qt::Alignment qtAlignment(std::int64_t alignment)
{
    switch (alignment) {
    case kTextAlignmentLeft: return Qt::AlignLeft | Qt::AlignAbsolute;
    case kTextAlignmentRight: return Qt::AlignRight | Qt::AlignAbsolute;
    case kTextAlignmentCenter: return Qt::AlignHCenter;
    case kTextAlignmentJustified: return Qt::AlignJustify;
    default: return Qt::AlignLeading;
    }
}

QTextOption::TabType qtTabType(std::int64_t alignment)
{
    switch (alignment) {
    case kTextAlignmentRight: return QTextOption::RightTab;
    case kTextAlignmentCenter: return QTextOption::CenterTab;
    default: return QTextOption::LeftTab;
    }
}

} // namespace

const QPaintDevice *pointsPaintDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        image.setDotsPerMeterX(static_cast<int>(std::lround(kPointsPerMetre)));
        image.setDotsPerMeterY(static_cast<int>(std::lround(kPointsPerMetre)));
        return image;
    }();
    return &device;
}

QFont TextLayoutManager::layoutFont(const QFont &font)
{
    QFont measured(font, pointsPaintDevice());
    measured.setHintingPreference(QFont::PreferNoHinting);
    return measured;
}

double TextLayoutManager::defaultLineHeightForFont(const QFont &font)
{
    return QFontMetricsF(layoutFont(font), pointsPaintDevice()).lineSpacing();
}

double TextLayoutManager::baselineDescentForFont(const QFont &font)
{
    const QFontMetricsF metrics(layoutFont(font), pointsPaintDevice());
    return metrics.descent() + metrics.leading();
}

namespace {

// A 1 × 1 image at the resolution Qt takes for its fonts when no device is named.
const QPaintDevice *shapingPaintDevice()
{
    thread_local int dpi = 0;
    thread_local QImage device;
    if (dpi != qt_defaultDpiY()) {
        dpi = qt_defaultDpiY();
        device = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
        device.setDotsPerMeterX(static_cast<int>(std::lround(dpi / 0.0254)));
        device.setDotsPerMeterY(static_cast<int>(std::lround(dpi / 0.0254)));
    }
    return &device;
}

} // namespace

QFont textRunShapingFont(const QFont &layoutFont)
{
    // Qt multiplies an absolute letter spacing by the whole number of times the font's
    // resolution holds the screen's, which is none at 72 dots per inch: the kern would vanish.
    // The paragraph is therefore shaped at the screen's resolution, with the point size scaled
    // down so that a pixel there is still one point.
    const int dpi = qt_defaultDpiY();
    QFont font(layoutFont, shapingPaintDevice());
    if (dpi > 0 && layoutFont.pointSizeF() > 0)
        font.setPointSizeF(layoutFont.pointSizeF() * 72.0 / dpi);
    return font;
}

QFont textRunLayoutFont(const TextRunAttributes &attributes, const QFont &fallback)
{
    QFont font = attributes.font ? *attributes.font : fallback;
    if (std::isfinite(attributes.kern) && attributes.kern != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, attributes.kern);
    else if (attributes.hasKern)
        font.setKerning(false);
    // No ligatures: the run is shaped without the font's substitutions, one glyph a character,
    // where its script can do without them (a script that needs shaping keeps it).
    if (attributes.ligature == 0)
        font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::PreferNoShaping));
    if (std::isfinite(attributes.expansion) && attributes.expansion != 0) {
        const double factor = std::exp(std::clamp(attributes.expansion, -4.0, 4.0));
        font.setStretch(std::clamp(static_cast<int>(std::lround(factor * 100)), 1, 4000));
    }
    return TextLayoutManager::layoutFont(font);
}

QTextOption paragraphTextOption(const ParagraphStyle &style)
{
    // Qt scales tab positions by the shaping font's resolution over the screen's, which are the
    // same (textRunShapingFont): a stop at 100 points falls at 100 points.
    const double tabScale = 1.0;
    QTextOption option(qtAlignment(style.alignment));
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setUseDesignMetrics(true);
    QList<QTextOption::Tab> tabs;
    for (const TextTabStop &stop : style.tabStops) {
        if (!std::isfinite(stop.location) || stop.location < 0)
            continue;
        // Stored text writes its numbers with a point whatever the reader's locale.
        if (stop.decimal)
            tabs.append(QTextOption::Tab(stop.location * tabScale, QTextOption::DelimiterTab, QLatin1Char('.')));
        else
            tabs.append(QTextOption::Tab(stop.location * tabScale, qtTabType(stop.alignment)));
    }
    option.setTabs(tabs);
    const double interval = style.defaultTabInterval;
    option.setTabStopDistance((std::isfinite(interval) && interval > 0 ? interval : kFallbackTabInterval) * tabScale);
    return option;
}

double textLineHeight(const QTextLine &line)
{
    return line.ascent() + line.descent() + std::max<qreal>(0, line.leading());
}

double textRunVerticalShift(const TextRunAttributes &attributes, const QFont &font)
{
    const double baseline = std::isfinite(attributes.baseline) ? attributes.baseline : 0.0;
    const double steps = static_cast<double>(std::clamp<std::int64_t>(attributes.superscript, -10, 10));
    return -(baseline + steps * font.pointSizeF() * kSuperscriptStepFraction);
}

} // namespace velloran
