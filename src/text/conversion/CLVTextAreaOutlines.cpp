// A text area's glyphs as path graphics. The text is laid out once on the canvas's shared layout
// as it is drawn; each glyph's outline comes from its font at a pixel size equal to the point
// size, placed at the glyph's position in the box. Qt's glyph outlines already have y downward,
// like the canvas, so they are used as they come.
#include "text/area/CLVTextArea.h"

#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVShadow.h"
#include "model/path/CLVBezier.h"
#include "text/area/CLVTextContainer.h"
#include "text/conversion/CurvedGlyphPaths.h"
#include "text/drawing/CLVDrawTextView.h"
#include "text/drawing/TextAreaLayoutPass.h"
#include "text/layout/TextLayoutManager.h"

#include <QPainterPath>
#include <QRawFont>

#include <cmath>
#include <unordered_map>

namespace velloran {

namespace {

// Stroke widths are percents of the point size; below this magnitude the text is only filled.
constexpr double kOutlineStrokeWidthThreshold = 0.001;
constexpr double kOutlineStrokePercent = 0.01;
constexpr Color kOutlineDefaultForeColor = Color::gray(0);

// The raw font of each run's font and the outline of each of its glyphs, made once per
// conversion: a text repeats few glyphs many times. The outlines are unhinted, the glyphs' true
// shapes at any size (hinting them is most of the cost and fits them to a pixel grid).
class OutlineFontCache {
public:
    // The glyph's outline at the origin, on the baseline; empty for a glyph the font lacks.
    const QPainterPath &glyphPath(const QFont &font, const QString &characters)
    {
        Face &face = face_(font);
        const QList<quint32> glyphs = face.raw.glyphIndexesForString(characters);
        const quint32 glyph = glyphs.isEmpty() ? 0 : glyphs.first();
        auto found = face.paths.find(glyph);
        if (found == face.paths.end())
            found = face.paths.emplace(glyph, glyph == 0 ? QPainterPath() : face.raw.pathForGlyph(glyph)).first;
        return found->second;
    }

private:
    struct Face {
        QRawFont raw;
        std::unordered_map<quint32, QPainterPath> paths;
    };

    Face &face_(const QFont &font)
    {
        const QString key = font.key();
        auto found = faces_.find(key);
        if (found == faces_.end()) {
            QFont unhinted = TextLayoutManager::layoutFont(font);
            unhinted.setHintingPreference(QFont::PreferNoHinting);
            QRawFont raw = QRawFont::fromFont(unhinted);
            raw.setPixelSize(font.pointSizeF());
            found = faces_.emplace(key, Face{raw, {}}).first;
        }
        return found->second;
    }

    std::unordered_map<QString, Face> faces_;
};

const TextRunAttributes *outlineAttributesAt(const AttributedText &text, Index index)
{
    for (const TextRun &run : text.runs) {
        if (index >= run.location && index < run.location + run.length)
            return run.attributes.get();
    }
    return nullptr;
}

std::shared_ptr<const CLVGraphicStyle> outlineStyle(const CLVGraphic &graphic, const TextRunAttributes &attributes)
{
    const std::shared_ptr<const CLVGraphicStyle> base = graphic.graphicStyle();
    auto style = base ? std::make_shared<CLVMutableGraphicStyle>(*base) : std::make_shared<CLVMutableGraphicStyle>();
    const Color fore = attributes.foreColor.value_or(kOutlineDefaultForeColor);
    style->setFillColor(fore);
    style->setDrawsFill(true);
    const double width = std::isfinite(attributes.strokeWidth) ? attributes.strokeWidth : 0.0;
    if (std::fabs(width) >= kOutlineStrokeWidthThreshold) {
        style->setLineColor(attributes.strokeColor.value_or(fore));
        style->setLineWidth(std::fabs(width) * kOutlineStrokePercent * attributes.font->pointSizeF());
        style->setDrawsLine(true);
        // A positive width draws the outline only.
        if (width > 0)
            style->setDrawsFill(false);
    } else {
        style->setDrawsLine(false);
    }
    return style;
}

} // namespace

CLVGraphic::GraphicList CLVTextArea::convertToBezierClass(const CLVGraphicClass &graphicClass)
{
    GraphicList outlines;
    CLVDrawTextView *view = drawTextView();
    if (!view || contents_.text.isEmpty() || !graphicClass.make)
        return outlines;
    const Rect layout = layoutBounds();
    TextStorage storage(contents_);
    TextAreaLayoutPass pass(*view, *this, storage, {layout.size.width + kTextLayoutWidthSlack, layout.size.height},
                            true);
    TextLayoutManager &manager = pass.layoutManager();
    CLVTextContainer &container = pass.container();
    const CLVRange glyphs = manager.glyphRangeForTextContainer(container);
    if (glyphs.length == 0)
        return outlines;
    // The text sits where it is drawn: moved down by the vertical alignment.
    const double offset = verticalAlignmentOffsetInLayoutManager(manager, container, layout.size.height);

    std::shared_ptr<const CLVShadow> shadow;
    if (graphicShadow()) {
        auto outlineShadow = std::make_shared<CLVMutableShadow>(*graphicShadow());
        outlineShadow->setBloomFraction(1);
        outlineShadow->setEdgeFraction(1);
        outlineShadow->setShadowLinewidthOverlap(1);
        shadow = std::move(outlineShadow);
    }

    OutlineFontCache fonts;
    const QString &text = contents_.text;
    for (Index index = glyphs.location; index < glyphs.location + glyphs.length && index < text.size(); ++index) {
        // The second half of a surrogate pair has no glyph of its own.
        if (text[index].isLowSurrogate())
            continue;
        const TextRunAttributes *attributes = outlineAttributesAt(contents_, index);
        if (!attributes || !attributes->font)
            continue;
        const std::optional<Point> location = manager.locationForGlyphAtIndex(index);
        if (!location)
            continue;
        const Index characters = text[index].isHighSurrogate() && index + 1 < text.size() ? 2 : 1;
        const QPainterPath &glyphPath = fonts.glyphPath(*attributes->font, text.mid(index, characters));
        if (glyphPath.isEmpty())
            continue;
        const Point at{layout.origin.x + location->x, layout.origin.y + offset + location->y};
        const QPainterPath glyph = glyphPath.translated(at.x, at.y);
        const BezierPath outline = BezierPath::fromQPainterPath(glyph);
        // A blank has no outline.
        if (outline.elementCount() < 2)
            continue;

        std::shared_ptr<CLVGraphic> graphic = graphicClass.make();
        auto *path = graphic->role<PathRole>();
        if (!path)
            return {};
        path->setBezPath(individuaCurvedPathsFromPath(outline));
        graphic->setGraphicStyle(outlineStyle(*graphic, *attributes));
        if (CLVDocument *document = graphicDocument()) {
            graphic->setGraphicDocument(document);
            graphic->createTagWithDocument(*document);
        }
        if (shadow)
            graphic->setGraphicShadow(shadow);
        graphic->invalidateBounds();
        graphic->didChange();
        outlines.push_back(std::move(graphic));
    }
    return outlines;
}

} // namespace velloran
