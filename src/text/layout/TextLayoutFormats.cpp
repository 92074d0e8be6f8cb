#include "text/layout/TextLayoutParagraph_p.h"

#include <QFontMetricsF>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <limits>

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
// The font engine sizes its fonts in whole pixels, here whole points. A paragraph whose sizes
// are not whole is laid out this many times larger at most, where they come out whole within
// the tolerance below; the largest scale keeps a line's width within what Qt's fixed point holds
// (2^23 units, half a million points at 16) and a font's size within what the engine measures well.
constexpr int kLargestLayoutScale = 16;
constexpr double kLargestScaledPointSize = 4096.0;
constexpr double kWholeSizeTolerance = 1.0 / 64;
// A paragraph of one fractional size is laid out where that size is this many pixels (points of
// the layout), whatever the size: all such paragraphs of a face share one font engine, where a
// scale that made each size whole would make an engine for nearly every size. The engine's
// unhinted advances are the font's design advances scaled to it, to 1/64 of a pixel: at 128
// pixels within a ten-thousandth of an em; and it keeps the metrics of glyphs up to 255 pixels
// tall and wide, nearly every glyph at 128. Such a layout is at most 256 times larger than the
// paragraph: a line's width still holds 65,536 em in Qt's fixed point, and its lines are placed
// at 0 down the layout (TextLayoutParagraph_p.h), so no height overflows it. A size too small for
// the reference size at that scale takes the whole number of pixels nearest under it.
constexpr double kReferencePixelSize = 128.0;
constexpr double kLargestOneSizeScale = 256.0;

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

double textLayoutScale(std::span<const double> pointSizes)
{
    const auto measurable = [](double size) { return std::isfinite(size) && size > 0; };
    const auto fractional = [&](double size) { return measurable(size) && size != std::round(size); };
    const auto first = std::find_if(pointSizes.begin(), pointSizes.end(), fractional);
    if (first == pointSizes.end())
        return 1.0;
    // One size: laid out where it is the reference size, or a whole number of pixels under it.
    const double only = *first;
    const auto beside = [&](double size) { return !measurable(size) || size == only; };
    if (std::all_of(pointSizes.begin(), pointSizes.end(), beside)) {
        const double pixels = std::min(kReferencePixelSize, std::floor(only * kLargestOneSizeScale));
        if (pixels >= 1)
            return pixels / only;
    }
    double largest = 0;
    for (const double size : pointSizes)
        if (measurable(size))
            largest = std::max(largest, size);
    // Clamped before it becomes a whole number: a size of a billionth of a point would overflow it.
    const int limit = static_cast<int>(std::clamp(kLargestScaledPointSize / largest, 1.0, double(kLargestLayoutScale)));
    // The smallest scale that makes every size whole; failing that, the one that comes nearest,
    // measured in the paragraph's own points (what a size is off by, divided by the scale).
    int best = 1;
    double bestError = std::numeric_limits<double>::infinity();
    for (int scale = 1; scale <= limit; ++scale) {
        double error = 0;
        for (const double size : pointSizes)
            if (measurable(size))
                error = std::max(error, std::fabs(size * scale - std::round(size * scale)));
        if (error <= kWholeSizeTolerance)
            return scale;
        if (error / scale < bestError) {
            bestError = error / scale;
            best = scale;
        }
    }
    return best;
}

QFont scaledTextFont(const QFont &font, double scale)
{
    if (scale == 1.0)
        return font;
    QFont scaled(font);
    if (font.pointSizeF() > 0)
        scaled.setPointSizeF(font.pointSizeF() * scale);
    if (font.letterSpacingType() == QFont::AbsoluteSpacing && font.letterSpacing() != 0)
        scaled.setLetterSpacing(QFont::AbsoluteSpacing, font.letterSpacing() * scale);
    if (font.wordSpacing() != 0)
        scaled.setWordSpacing(font.wordSpacing() * scale);
    return scaled;
}

double textLayoutScaleForFont(const QFont &font)
{
    const double size = font.pointSizeF();
    return textLayoutScale(std::span<const double>(&size, 1));
}

double textLineSpacing(const QFont &layoutFont, double scale)
{
    return QFontMetricsF(scaledTextFont(layoutFont, scale), pointsPaintDevice()).lineSpacing() / scale;
}

double TextLayoutManager::defaultLineHeightForFont(const QFont &font)
{
    const QFont measured = layoutFont(font);
    return textLineSpacing(measured, textLayoutScaleForFont(measured));
}

double TextLayoutManager::baselineDescentForFont(const QFont &font)
{
    const QFont measured = layoutFont(font);
    const double scale = textLayoutScaleForFont(measured);
    const QFontMetricsF metrics(scaledTextFont(measured, scale), pointsPaintDevice());
    return (metrics.descent() + metrics.leading()) / scale;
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

QFont textRunShapingFont(const QFont &layoutFont, double scale)
{
    // Qt multiplies an absolute letter spacing by the whole number of times the font's
    // resolution holds the screen's, which is none at 72 dots per inch: the kern would vanish.
    // The paragraph is therefore shaped at the screen's resolution, with the point size scaled
    // down so that a pixel there is still one point.
    const int dpi = qt_defaultDpiY();
    const QFont scaled = scaledTextFont(layoutFont, scale);
    QFont font(scaled, shapingPaintDevice());
    if (dpi > 0 && scaled.pointSizeF() > 0)
        font.setPointSizeF(scaled.pointSizeF() * 72.0 / dpi);
    return font;
}

QTextCharFormat textRunShapingFormat(const QFont &layoutFont, double scale)
{
    QTextCharFormat format;
    format.setFont(textRunShapingFont(layoutFont, scale), QTextCharFormat::FontPropertiesAll);
    return format;
}

QFont textLayoutFontOfFormat(const QTextCharFormat &format)
{
    // Qt resolves each item's format font against the layout's font and takes the layout's own
    // (its engines found once) where the two are equal with the same properties set; else it
    // makes the font anew and looks its engine up again, once an item. The format's font has
    // every property set, as its run's shaping font has not: the layout's is the format's,
    // at the shaping resolution.
    return QFont(format.font(), shapingPaintDevice());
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

QTextOption paragraphTextOption(const ParagraphStyle &style, double scale)
{
    // Qt scales tab positions by the shaping font's resolution over the screen's, which are the
    // same (textRunShapingFont): a stop at 100 points falls at 100 points of the layout, which
    // are the paragraph's points times its scale.
    const double tabScale = scale;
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
