/*
 * Turns a hatch into SVG by walking each line family across the graphic's bounds and writing the
 * lines into one group a family. svgHatch settles the clip path, the anchor and the visible range
 * of lines, then hands each run to addSVGHatchLines, which leaves the line ends to the shared
 * walk. A double hatch is drawn by calling svgHatch again on a turned copy and taking over the
 * groups it made. The attributes are collected along the way and set on the element at the end.
 */
#include "model/svg/HatchSvg.h"

#include "attributes/CLVDashPattern.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVHatch.h"
#include "attributes/CLVHatchPath.h"
#include "attributes/HatchWalk.h"
#include "foundation/Angles.h"
#include "foundation/CLVXMLElement.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVColorModification.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/HatchDrawing.h"

namespace velloran {

namespace {

// The style text of one family: a stroke without fill, then its dash text when it dashes.
QString hatchFamilyStyleText(const CLVHatchPath &family, const std::optional<Color> &color)
{
    QString style = svgStrokeOnlyStyleString(color, family.linewidthHatchPath(), family.lineCapStyleHatchPath());
    if (const CLVDashPattern *pattern = family.dashPatternHatchPath().get()) {
        // A pattern may answer a null text; then no semicolon is added, so the style has no empty
        // entry at its end.
        const QString dashes = pattern->svgDashes();
        if (!dashes.isNull())
            style += QLatin1Char(';') + dashes;
    }
    return style;
}

} // namespace

void addSVGHatchLines(XmlElementList &elements, const QString &familyTag, Index count, const CLVDashPattern *pattern,
                      Point start, double theta, Point offset, const Rect &bounds)
{
    const HatchLineStepper stepper(pattern, theta, bounds);
    Index number = 0;
    // The number goes up once for each line the walk reports, so the ids follow the walking order
    // without gaps.
    walkHatchLines(count, stepper, start, theta, offset, [&](const HatchLineEnds &ends) {
        addSVGLineElement(elements, familyTag, number++, ends.start, ends.end);
    });
}

void svgHatch(const CLVHatch &hatch, CLVXMLElement &element, const BezierPath &path,
              const CLVColorModification *colorModification, CLVGraphic *graphic, const QString &hatchTag,
              CLVXMLElement *definitions)
{
    // Both early returns come before the element or the definitions are touched, so a caller gets
    // its element back as it was.
    if (!hatch.verifyWalkHatch())
        return;
    const HatchPaths families = hatch.scaleHatchToDraw();
    if (families.empty())
        return;
    const Rect bounds = graphic ? graphic->hiddenBounds() : Rect{};
    CLVDocument *document = graphic ? graphic->graphicDocument() : nullptr;
    // A document's definitions take precedence; the ones passed in count just when the graphic is
    // null or has no document.
    CLVXMLElement *defs = document ? &document->getSVGDefs() : definitions;

    element.setName(QStringLiteral("g"));
    std::vector<CLVXMLElement::Attribute> attributes{{QStringLiteral("id"), hatchTag}};
    // The SVG form clips non-zero unless the style says even-odd, where the canvas clips a
    // graphic without style even-odd.
    const std::shared_ptr<const CLVGraphicStyle> style = graphic ? graphic->graphicStyle() : nullptr;
    const WindingRule rule = style ? style->clvWindingRule() : WindingRule::NonZero;
    XmlElementList clipHolder;
    const QString clipID = addSVGClipPath(defs ? defs->children() : clipHolder, path, hatchTag, rule);
    attributes.push_back({QStringLiteral("clip-path"), QStringLiteral("url(#%1)").arg(clipID)});

    const Point anchor = seedPointWithGraphic(hatch, graphic);
    for (std::size_t i = 0; i < families.size(); ++i) {
        const CLVHatchPath &family = *families[i];
        const double maxLines = hatchMaxLines(bounds, family.linewidthHatchPath());
        const double theta = hatchFamilyAngle(hatch, family);
        // Seed and offset are stored relative to the hatch, so both are turned by its angle. The
        // anchor is added to the seed alone, since the offset is a step between lines and not a
        // place.
        const Point start = hatchTurnedVector(family.seedVectorHatchPath(), hatch.angleHatch()) + anchor;
        const Point offset = hatchTurnedVector(family.offsetVectorHatchPath(), hatch.angleHatch());
        const std::optional<HatchLineIndexRange> range = hatchLineIndexRange(start, theta, offset, bounds);
        // The count must be strictly below the limit. Written as a negated comparison, the test
        // also skips the family if the limit is not a number.
        if (!range || !(static_cast<double>(range->count()) < maxLines))
            continue;
        std::optional<Color> color = family.colorHatchPath();
        // The modification is given the colour even when the family has none, and its answer
        // replaces it.
        if (colorModification)
            color = colorModification->modifyColor(color);
        // With one family the lines carry the hatch tag itself, as in "h_Line_0"; with several
        // they read "h_Path_1_Line_0". The index is the family's place in the list, so a skipped
        // family leaves a gap in the numbers and the others keep theirs.
        const QString familyTag =
            families.size() == 1 ? hatchTag : QStringLiteral("%1_Path_%2").arg(hatchTag).arg(qlonglong(i));
        auto group = std::make_shared<CLVXMLElement>(QStringLiteral("g"));
        group->appendAttribute(QStringLiteral("id"), familyTag);
        group->appendAttribute(QStringLiteral("style"), hatchFamilyStyleText(family, color));
        // The run begins at the first visible line and not at the seed: with first = -3 it starts
        // at start - 3 offset, and the count then covers the rest of the range.
        addSVGHatchLines(group->children(), familyTag, range->count(), family.dashPatternHatchPath().get(),
                         start + offset * static_cast<double>(range->first), theta, offset, bounds);
        element.children().push_back(std::move(group));
    }

    if (hatch.doubleHatch()) {
        CLVMutableHatch turned(hatch);
        turned.rollForDouble(kPi / 2);
        // Clearing the flag on the copy ends the recursion after one level; with it set the second
        // call would call itself again without end.
        turned.setDoubleHatch(false);
        CLVXMLElement doubleSet;
        svgHatch(turned, doubleSet, path, colorModification, graphic, hatchTag + QStringLiteral("_D"), definitions);
        // The groups alone move over. The second set's own id and clip attribute stay behind on
        // the temporary element, so its lines are clipped by this element's clip path.
        for (std::shared_ptr<CLVXMLElement> &child : doubleSet.children())
            element.children().push_back(std::move(child));
    }

    element.setAttributes(std::move(attributes));
    element.setUseNewlines(true);
}

} // namespace velloran
