#include "formats/dxf/export/DXFTextExport.h"

#include "attributes/CLVGraphicStyle.h"
#include "formats/dxf/DXFFont.h"
#include "formats/dxf/entities/DXFAttributedString.h"
#include "formats/dxf/entities/DXFMTextEntity.h"
#include "formats/dxf/export/DXFExportMapping.h"
#include "formats/dxf/export/DXFExportTags.h"
#include "formats/dxf/export/DXFGraphicHandles.h"
#include "formats/dxf/export/DXFPathExport.h"
#include "model/hosts/DocumentServices.h"
#include "model/graphic/GraphicTag.h"
#include "model/path/CLVBezier.h"
#include "text/area/CLVTextArea.h"
#include "text/kinds/CLVTextBubble.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velloran {

namespace {

// Whether the area lays its text out on one line: as its layout says where it has one, else
// by its text holding no line or paragraph break. A text without breaks that its own box held on
// one line stays on one line in the wider and taller box the line count is taken in, so that
// layout answers at once.
bool dxfTextIsOneLine(CLVTextArea &area, bool wholeOnOneLineOfItsBox)
{
    const QString text = area.clvContents();
    const bool breaks = std::any_of(text.begin(), text.end(), [](QChar c) {
        return c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
    });
    if (wholeOnOneLineOfItsBox && !breaks)
        return true;
    if (const std::optional<TextFirstLineMetrics> metrics = area.firstLineMetrics())
        return metrics->lineCount == 1;
    return !breaks;
}

// A text area turned by less than this is written upright.
constexpr double kLeastTextTurn = 0.015;

const DXFFontServices &fontServicesOf(const DXFEntityTarget &target)
{
    static const DXFFontServices none;
    return target.fontServices ? *target.fontServices : none;
}

} // namespace

std::unique_ptr<DXFAttributedString> dxfCodedText(const AttributedText &text, const std::optional<CLVRangeArray> &overlines,
                                                  DXFEntityTarget &target)
{
    if (!target.styleTable || text.text.isEmpty())
        return nullptr;
    return std::make_unique<DXFAttributedString>(text, overlines, *target.styleTable, fontServicesOf(target));
}

std::unique_ptr<DXFMTextEntity> dxfMText(CLVGraphic &graphic, DXFEntityTarget &target,
                                         std::unique_ptr<DXFAttributedString> coded, Point position, double boxWidth,
                                         double height, double angle, std::optional<Color> maskColor)
{
    if (!coded)
        return nullptr;
    return makeDXFExportEntity<DXFMTextEntity>(graphic, target, position.x, position.y, boxWidth, angle, std::move(coded),
                                               std::move(maskColor), height);
}

void dxfTextAreaEntities(CLVGraphic &graphic, DXFEntityTarget &target)
{
    auto *area = textAreaGraphicOf(&graphic);
    if (!area || area->clvContents().isEmpty())
        return;
    const Rect bounds = area->hiddenBounds();
    // Where the first glyph sits on its baseline: as the canvas lays it out, or laid out on its
    // own where there is no canvas (the command line).
    std::optional<Point> glyph;
    bool wholeOnOneLine = false;
    if (const std::optional<TextGlyphOrigin> placed = area->glyphOriginAndLines()) {
        glyph = placed->origin;
        wholeOnOneLine = placed->wholeOnOneLine;
    } else {
        glyph = area->textReferencePoint();
    }
    const Point g = glyph ? Point{glyph->x - bounds.minX(), glyph->y - bounds.minY()} : Point{};
    const AttributedText &contents = area->clvAttributedContents();
    std::unique_ptr<DXFAttributedString> coded = dxfCodedText(contents, area->overlines(), target);
    if (!coded)
        return;
    const double b = coded->basePointSize();
    const double w = bounds.width();
    const double h = bounds.height();
    Point p{bounds.minX() + g.x, bounds.minY() + g.y - b};
    const DXFExportMapping map(graphic);
    const double r = area->rotateRadiansText();
    double angle = 0;
    if (std::fabs(r) > kLeastTextTurn) {
        // The box's top-left corner turned by r about the box's centre, plus the glyph's offset.
        const double a1 = dxfWrapAngle(r + 3 * std::numbers::pi / 2);
        const double a2 = dxfWrapAngle(a1 - std::numbers::pi / 2);
        p.x += w / 2 + (h / 2) * std::cos(a1) + (w / 2) * std::cos(a2);
        p.y += h / 2 + (h / 2) * std::sin(a1) + (w / 2) * std::sin(a2);
        angle = dxfWrapAngle(std::atan2(map.yLength(std::sin(r)), map.xLength(std::cos(r))));
    }
    std::optional<Color> mask;
    if (const std::shared_ptr<const CLVGraphicStyle> style = area->graphicStyle();
        style && style->drawsFill() && !style->drawsLine())
        mask = style->fillColor();
    // A text of one line is written without a box width, which readers take as "never wrap":
    // a box of its own width would wrap it wherever their fonts run a little wider.
    const double boxWidth = dxfTextIsOneLine(*area, wholeOnOneLine) ? 0 : map.length(kDXFMTextBoxWidening * w);
    auto mtext = dxfMText(graphic, target, std::move(coded), map.point(p), boxWidth, map.length(b), angle, mask);
    if (!mtext)
        return;
    // Lines closer or further apart than their font's own go as the factor CAD programs space
    // them by (a text of one line keeps it for the lines it may be given there).
    mtext->setExportLineSpacingFactor(dxfMTextLineSpacingFactor(contents, b));
    target.entities.push_back(std::move(mtext));
}

void dxfWritePathAsTemporaryGraphic(CLVGraphic &owner, const BezierPath &path,
                                    std::shared_ptr<const CLVGraphicStyle> style, DXFEntityTarget &target,
                                    bool answersForOwner, std::shared_ptr<const CLVDashPattern> dashes)
{
    auto temporary = std::make_shared<CLVBezier>();
    temporary->loadNullProperties();
    temporary->setGraphicStyle(std::move(style));
    if (dashes)
        temporary->setDashPattern(std::move(dashes));
    if (answersForOwner) {
        temporary->setGraphicTagString(owner.graphicTagString_Required());
        temporary->setGraphicTag(owner.graphicTag());
    } else {
        std::uint32_t tag = 0;
        temporary->setGraphicTagString(buildGraphicTagStringSettingTag(owner.documentServices().tags, &tag));
        temporary->setGraphicTag(tag);
    }
    temporary->setGraphicDocument(owner.graphicDocument());
    temporary->setGraphicLayer(owner.graphicLayer());
    temporary->setBezPath(path);
    dxfPathEntities(*temporary, target);
    if (answersForOwner && target.handles.knownHandleForGraphic(owner).isEmpty() &&
        !target.handles.knownHandleForGraphic(*temporary).isEmpty())
        target.handles.shareHandle(*temporary, owner);
    target.handles.forgetGraphic(*temporary);
}

void dxfTextBubbleEntities(CLVGraphic &graphic, DXFEntityTarget &target)
{
    auto *bubble = dynamic_cast<CLVTextBubble *>(&graphic);
    if (!bubble)
        return;
    const BezierPath outline = bubble->textBoxPath();
    if (outline.elementCount() > 0) {
        dxfWritePathAsTemporaryGraphic(graphic, outline, graphic.graphicStyle(), target);
        // A cloud's three small thought bubbles, each its own outline.
        for (const BezierPath &extra : bubble->bubbleExtraPaths())
            dxfWritePathAsTemporaryGraphic(graphic, extra, graphic.graphicStyle(), target);
    }
    dxfTextAreaEntities(graphic, target);
}

} // namespace velloran
