/*
 * Turns tab leader placements into nested SVG groups on three levels: all leaders, then each run
 * of leaders sharing a line number, then the single leader. Each level writes its style while its
 * parent's style is the context's current layer style, so the scope objects must open and close in
 * step with the nesting. The geometry is worked out leader by leader from its own placement, with
 * thickness and insets scaled by the rectangle's height.
 */
#include "formats/svg/TabLeaderSvg.h"

#include "attributes/CLVDashPattern.h"
#include "attributes/CLVGraphicStyle.h"
#include "formats/svg/GraphicSvg.h"
#include "formats/svg/PathArrowSvg.h"
#include "formats/svg/SvgExportContext.h"
#include "foundation/NumberText.h"

#include <algorithm>

namespace velloran {

namespace {

// Both insets are fractions of the rectangle's height, not its width: at height 20 they are 3 and
// 4 units, and leaderElement adds one line width to each.
constexpr double kLeaderSvgStartInset = 0.15;
constexpr double kLeaderSvgEndInset = 0.2;
constexpr double kLeaderSvgDeepDescent = 0.2;
// Dots repeat every two line widths, so a very thin leader asks for a great many: 0.01 wide over
// 500 units wants 25000 circles, and the cap ends the run after 10000.
constexpr int kLeaderSvgMaxDots = 10000;

QString leaderNumber(double value)
{
    return compactNumberString(kExportNumberDigits, value);
}

// A dash pattern wins over the dots flag, so a leader with both is stroked as a line;
// leaderElement picks its element name by the same rule.
bool leaderFillsDots(const SvgTabLeaderPlacement &leader)
{
    return leader.dots && !leader.dashPattern;
}

void loadLeaderColours(CLVMutableGraphicStyle &style, const SvgTabLeaderPlacement &leader, const Color &color)
{
    const bool fills = leaderFillsDots(leader);
    style.setDrawsFill(fills);
    style.setDrawsLine(!fills);
    style.setLineColor(color);
    style.setFillColor(color);
}

std::shared_ptr<CLVXMLElement> leaderElement(const SvgTabLeaderPlacement &leader, const QString &id,
                                             const CLVMutableGraphicStyle &lineStyle, SvgExportContext &context)
{
    const double x = leader.rect.minX(), y = leader.rect.minY(), w = leader.rect.size.width, h = leader.rect.size.height;
    const double lw = leader.weight * h;
    const double room = h - lw;
    // At height 20 and weight 0.1, lw is 2 and room is 18. A descent of 4 is kept, while one of 12
    // exceeds half the room and becomes 3.6.
    const double descent = leader.baselineDescent > room / 2 ? kLeaderSvgDeepDescent * room : leader.baselineDescent;
    // This is the travel from the resting height to the top. With descent 4 it is 15, so shift 0
    // puts the centre 16 below the top edge and shift 1 puts it 1 below, where the stroke just
    // touches that edge.
    const double above = room - descent + lw / 2;
    double lineY = y + h - descent - leader.shift * above;
    // The centre stays half a line width inside the rectangle: in the same example shift 2 would
    // give 14 above the top edge and is pulled back to 1 below it.
    if (y + lw / 2 > lineY)
        lineY = y + lw / 2;
    else if (lineY > y + h - lw / 2)
        lineY = y + h - lw / 2;
    // The extra line width leaves room for the round cap, which reaches half a line width past the
    // end of the line.
    const double start = x + kLeaderSvgStartInset * h + lw;
    const double end = x + w - (kLeaderSvgEndInset * h + lw);

    const bool isLine = leader.dashPattern || !leader.dots;
    auto element = std::make_shared<CLVXMLElement>(isLine ? QStringLiteral("line") : QStringLiteral("g"));
    element->appendAttribute(QStringLiteral("id"), id);
    CLVMutableGraphicStyle style(lineStyle);
    style.setLineWidth(lw);
    style.setLineCapStyle(LineCap::Round);
    // The text's colour comes first. The alternate colour counts only while lineAlternate is off;
    // otherwise the leader's own colour is used.
    const Color color = leader.colorFromText ? leader.textColor
                        : leader.useAlternateColor && !leader.lineAlternate ? leader.alternateColor
                                                                            : leader.color;
    loadLeaderColours(style, leader, color);
    QString styleText = svgPlainStyleString(style, nullptr, context).value_or(QString());
    if (leader.dashPattern) {
        const QString dashes = leader.dashPattern->svgDashes();
        if (!dashes.isEmpty())
            styleText = styleText.isEmpty() ? dashes : styleText + u';' + dashes;
    }
    // The leader's arrow heads are markers at the ends of its line (the dashed line runs from
    // the stop back to the text, so its start is at the stop).
    if (leader.arrow && context.definitions) {
        // The style passed on must already hold the final width and colour, so this follows their
        // loading.
        if (const std::optional<QString> markers = svgArrowStyleLoadDefs(*leader.arrow, context.definitions(), id, style, context))
            styleText = styleText.isEmpty() ? *markers : styleText + u';' + *markers;
    }
    if (!styleText.isEmpty())
        element->appendAttribute(QStringLiteral("style"), styleText);
    if (leader.dashPattern) {
        // Dashes start at the stop, so that the one cut short lies against the text.
        element->appendAttribute(QStringLiteral("x1"), leaderNumber(end));
        element->appendAttribute(QStringLiteral("y1"), leaderNumber(lineY));
        element->appendAttribute(QStringLiteral("x2"), leaderNumber(start));
        element->appendAttribute(QStringLiteral("y2"), leaderNumber(lineY));
    } else if (!leader.dots) {
        element->appendAttribute(QStringLiteral("x1"), leaderNumber(start));
        element->appendAttribute(QStringLiteral("y1"), leaderNumber(lineY));
        element->appendAttribute(QStringLiteral("x2"), leaderNumber(end));
        element->appendAttribute(QStringLiteral("y2"), leaderNumber(lineY));
    } else if (end > start && lw > 0) {
        // A zero line width must not get here, as the dots would then never advance. Such a leader
        // is returned as an empty group.
        const double r = lw / 2;
        // With start 5, end 94 and lw 2, dots begin at 5, 9, 13 and so on up to 93, which makes
        // 23. The last may pass the end by less than one dot, which the end inset absorbs.
        for (int i = 0; i < kLeaderSvgMaxDots && end > start + 2 * lw * i; ++i) {
            auto dot = std::make_shared<CLVXMLElement>(QStringLiteral("circle"));
            dot->appendAttribute(QStringLiteral("id"), QStringLiteral("%1_C_%2").arg(id).arg(i));
            dot->appendAttribute(QStringLiteral("cx"), leaderNumber(start + 2 * lw * i + r));
            dot->appendAttribute(QStringLiteral("cy"), leaderNumber(lineY));
            dot->appendAttribute(QStringLiteral("r"), leaderNumber(r));
            element->addChild(std::move(dot));
        }
    }
    element->setUseNewlines(true);
    return element;
}

} // namespace

std::shared_ptr<CLVXMLElement> svgTabLeaders(const std::vector<SvgTabLeaderPlacement> &leaders, const QString &tag,
                                             SvgExportContext &context)
{
    if (leaders.empty())
        return nullptr;
    CLVMutableGraphicStyle base;
    base.setDrawsFill(false);
    base.setDrawsLine(true);
    base.setLineColor(Color::gray(0));
    base.setLineCapStyle(LineCap::Round);
    auto all = std::make_shared<CLVXMLElement>(QStringLiteral("g"));
    all->appendAttribute(QStringLiteral("id"), QStringLiteral("%1_TextLineLeaders").arg(tag));
    if (const std::optional<QString> style = svgPlainStyleString(base, nullptr, context))
        all->appendAttribute(QStringLiteral("style"), *style);
    all->setUseNewlines(true);
    // Opened only after the outer group's own style is written, as that style would otherwise be
    // compared with itself.
    const SvgLayerStyleScope outer(context, &base);

    int lineGroups = 0;
    for (std::size_t i = 0; i < leaders.size();) {
        const int lineNumber = leaders[i].lineNumber;
        // Only neighbours are grouped, so leaders should arrive in line order. Line numbers 0, 0,
        // 3 give groups 0 and 1: group ids count the groups, not the text lines.
        std::size_t lineEnd = i;
        while (lineEnd < leaders.size() && leaders[lineEnd].lineNumber == lineNumber)
            ++lineEnd;
        // The line's style is its first leader's: the width its weight of the line's height.
        const SvgTabLeaderPlacement &first = leaders[i];
        CLVMutableGraphicStyle lineStyle(base);
        lineStyle.setLineWidth(first.weight * first.rect.size.height);
        lineStyle.setLineCapStyle(LineCap::Round);
        // The alternate colour is not considered here; a leader that uses it sets it in its own
        // style.
        loadLeaderColours(lineStyle, first, first.colorFromText ? first.textColor : first.color);
        auto line = std::make_shared<CLVXMLElement>(QStringLiteral("g"));
        line->appendAttribute(QStringLiteral("id"), QStringLiteral("%1_TabLeader_%2").arg(tag).arg(lineGroups++));
        if (const std::optional<QString> style = svgPlainStyleString(lineStyle, nullptr, context))
            line->appendAttribute(QStringLiteral("style"), *style);
        line->setUseNewlines(true);
        {
            const SvgLayerStyleScope inner(context, &lineStyle);
            for (std::size_t k = i; k < lineEnd; ++k)
                // Numbered through the whole text, not per line: ids restarting on each line would
                // repeat, and the markers named after them with them.
                line->addChild(leaderElement(leaders[k], QStringLiteral("%1_TL_%2").arg(tag).arg(k), lineStyle, context));
        }
        all->addChild(std::move(line));
        i = lineEnd;
    }
    return all;
}

} // namespace velloran
