/*
 * Writes a text area as SVG by building a short-lived TextSvgWriter over the area, its graphic and
 * the export context. The font mode decides how textRoot makes the text: line pieces become spans,
 * which are split, recorded for fonts and written as "text" elements, or the glyph outlines are
 * exported instead. In the SVG mode textGroup can put box, highlights and leaders beneath that
 * root, and loadTransform then goes on the outermost element so that everything moves together.
 * Some steps change the graphic's shadow, style or pattern for one call and put it back, so the
 * graphic must not be read elsewhere meanwhile.
 */
#include "formats/svg/TextAreaSvg.h"

#include "attributes/CLVGradientFill.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVPattern.h"
#include "attributes/CLVShadow.h"
#include "formats/svg/GradientSvg.h"
#include "formats/svg/GraphicSvg.h"
#include "formats/svg/SvgExportContext.h"
#include "formats/svg/SvgFonts.h"
#include "formats/svg/TabLeaderSvg.h"
#include "formats/svg/TextSpanSvg.h"
#include "foundation/NumberText.h"
#include "geometry/PathText.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/TextSvgRole.h"

#include <cmath>

namespace velloran {

namespace {

// Stretches outside this range are not applied; turns this small are not written.
constexpr double kTextSvgScaleMin = 0.005;
// Both limits are exclusive and apply to the absolute value, so a mirrored stretch of -1 passes
// while 0 and 500 do not.
constexpr double kTextSvgScaleMax = 500;
// In radians, a little under one degree.
constexpr double kTextSvgMinRotation = 0.015;
constexpr char kTextSvgSymbolLayerSuffix[] = "-SFSymbol";

// A stretch that is not a number fails the comparisons and so counts as unusable.
bool textSvgScaleUsable(double scale)
{
    return std::fabs(scale) > kTextSvgScaleMin && std::fabs(scale) < kTextSvgScaleMax;
}

// The new attributes go after those already present, so an id set earlier stays in front. Names
// and values are parallel lists, and there must be a value for each name. Nothing here looks for a
// name that is already on the element.
void textSvgSetAttributes(CLVXMLElement &element, const SvgAttributeList &list)
{
    std::vector<CLVXMLElement::Attribute> attributes = element.attributes();
    for (std::size_t i = 0; i < list.names.size(); ++i)
        attributes.push_back({list.names[i], list.values[i]});
    element.setAttributes(std::move(attributes));
}

// Holds references only, so it must not outlive the text, graphic or context it was made from. Its
// methods are const, yet several change the graphic through its reference for a while. The tag is
// the stem of the ids written here.
struct TextSvgWriter {
    SvgTextAreaRole &text;
    CLVGraphic &graphic;
    SvgExportContext &context;
    QString tag;

    // The graphic's own name serves as id only on a symbol layer and when it is not empty, and it
    // is then marked as required. In the other cases the tag is used, and required only if the
    // write options ask for DOM ids.
    void applyId(CLVXMLElement &element) const
    {
        const std::optional<QString> &name = graphic.nameGraphic();
        // The suffix has nine characters, so the length test asks for at least one character
        // before it: a layer named by the suffix alone does not count.
        const bool symbol = context.layerName.size() >= 10 && context.layerName.endsWith(QLatin1String(kTextSvgSymbolLayerSuffix));
        if (symbol && name && !name->isEmpty()) {
            element.appendAttribute(QStringLiteral("id"), *name);
            element.setRequiredID(true);
        } else {
            element.appendAttribute(QStringLiteral("id"), tag);
            element.setRequiredID(context.writeOptions.domIDs);
        }
    }

    // Records the fonts of the spans, and their glyphs when the glyph set wants them.
    void recordGlyphs(const std::vector<CLVTSpan> &spans) const
    {
        // Without font tables there is nothing to record into, and the export goes on unchanged.
        SvgFontTables *tables = svgFontTables(context);
        if (!tables)
            return;
        const bool fontsOnly = !SvgFontTables::recordsUsedGlyphs(context.options.glyphs);
        const QString &string = text.svgTextContents().text;
        for (const CLVTSpan &span : spans) {
            // A span without a font has nothing to record, and one that ends past the string would
            // name characters that are not there.
            if (!span.attributesTSpan || !span.attributesTSpan->font || span.range.end() > string.size())
                continue;
            const QFont &font = *span.attributesTSpan->font;
            tables->recordGlyphs(font.family(), font.pointSizeF(),
                                 QStringView(string).mid(span.range.location, span.range.length), fontsOnly);
        }
    }

    // Returns null when there is nothing to write, so callers must test the result. The spans are
    // taken by reference and their decoration flag is changed.
    std::shared_ptr<CLVXMLElement> rootWithSpans(std::vector<CLVTSpan> &spans) const
    {
        if (spans.empty())
            return nullptr;
        const AttributedText &contents = text.svgTextContents();
        CLVMutableGraphicStyle work;
        // In a tiny profile a lone span needs no "tspan": its attributes, position included, go
        // straight on the "text" element. A bad or empty range gives null here.
        if (spans.size() == 1 && svgProfileIsTiny(context.options.profile)) {
            const CLVTSpan &span = spans.front();
            if (span.range.location < 0 || span.range.length <= 0 || span.range.end() > contents.text.size())
                return nullptr;
            auto bare = std::make_shared<CLVXMLTextElement>(QStringLiteral("text"));
            applyId(*bare);
            SvgAttributeList own;
            tSpanLoadAttributes(span, own, nullptr, work, graphic.documentServices(), context);
            textSvgSetAttributes(*bare, own);
            bare->setText(xmlEscapedText(contents.text.mid(span.range.location, span.range.length)));
            bare->setUseNewlines(true);
            return bare;
        }
        auto root = std::make_shared<CLVXMLElement>(QStringLiteral("text"));
        applyId(*root);
        // A copy, because its flags are changed: the shared "text" element takes the first span's
        // attributes but neither its position nor its decoration. A decoration set on the parent
        // would also be drawn across the other spans.
        CLVTSpan first = spans.front();
        first.positionAppliesTSpan = false;
        first.loadDecoration = false;
        SvgAttributeList parent;
        tSpanLoadAttributes(first, parent, nullptr, work, graphic.documentServices(), context);
        textSvgSetAttributes(*root, parent);
        root->setUseNewlines(true);
        // The text's own style is the reference of its spans' styles, so that each span's style
        // holds only what differs from its "text".
        const CLVGraphicStyle textStyle(work);
        // The scope refers to a copy of the style as it stood after the parent was loaded, because
        // the work style is handed on to the span calls below.
        const SvgLayerStyleScope scope(context, &textStyle);
        for (CLVTSpan &span : spans) {
            if (std::shared_ptr<CLVXMLTextElement> tspan = svgTSpanElement(span, parent, contents, work, graphic.documentServices(), context))
                root->addChild(std::move(tspan));
            span.loadDecoration = true;
        }
        return root;
    }

    std::shared_ptr<CLVXMLElement> outlineRoot() const
    {
        std::shared_ptr<CLVXMLElement> result;
        {
            // The outlines carry no shadow of their own: the area's shadow is written around them.
            const std::shared_ptr<const CLVShadow> shadow = graphic.graphicShadow();
            // The shadow is taken off just while the outline group is built and goes back before
            // the group is exported. A return added between the two setters would leave the
            // graphic without its shadow.
            graphic.setGraphicShadow(nullptr);
            std::shared_ptr<CLVGraphic> group = text.svgOutlineGroup();
            graphic.setGraphicShadow(shadow);
            if (group) {
                // The suffix keeps the outline group's tag apart from the area's own.
                group->setGraphicTagString(tag + QStringLiteral("_outline"));
                result = svgRepresentationCallTop0(*group, context);
            }
        }
        // In the outline mode the leaders are added here, as the last child and so over the
        // glyphs. Callers must not add them again.
        if (result && text.svgAnyTabLeaders()) {
            if (std::shared_ptr<CLVXMLElement> leaders = svgTabLeaders(text.svgTabLeaderPlacements(), tag, context))
                result->addChild(std::move(leaders));
        }
        return result;
    }

    // Gives the text without box or highlights. A font mode other than outline or SVG yields null,
    // as does a text with no line pieces.
    std::shared_ptr<CLVXMLElement> textRoot() const
    {
        if (context.options.fontMode == SvgFontMode::Outline)
            return outlineRoot();
        if (context.options.fontMode != SvgFontMode::Svg)
            return nullptr;
        std::vector<CLVTSpan> spans;
        for (const SvgTextLinePiece &piece : text.svgLinePieces())
            spans.push_back(placedTSpan(piece.range, piece.rect, piece.baselineStart));
        if (spans.empty())
            return nullptr;
        const AttributedText &contents = text.svgTextContents();
        // A line piece may cross several attribute runs, so it is cut at their borders first. The
        // overline ranges then cut the result further, and only when there are some, so the order
        // of these two steps matters to the later code, which reads one set of attributes per
        // span.
        spans = tspansByAttributeRuns(spans, contents, graphic.documentServices());
        if (const std::vector<CLVRange> overlines = text.svgOverlineRanges(); !overlines.empty())
            spans = tspansSplitAtOverlines(spans, overlines);
        // Recorded before the code branches, so that grouped and ungrouped text are both covered.
        recordGlyphs(spans);
        bool anyShadow = false;
        // Groups come back when the text has to be split into several "text" elements by shadow.
        // An empty result means that one element will do, and anyShadow then tells whether that
        // element needs a filter.
        std::vector<std::vector<CLVTSpan>> groups = tspanShadowGroups(spans, svgProfileIsTiny(context.options.profile), anyShadow);
        if (!groups.empty()) {
            auto group = std::make_shared<CLVXMLElement>(QStringLiteral("g"));
            group->appendAttribute(QStringLiteral("id"), QStringLiteral("text_group_%1").arg(tag));
            group->setUseNewlines(true);
            for (std::size_t i = 0; i < groups.size(); ++i) {
                std::shared_ptr<CLVXMLElement> root = rootWithSpans(groups[i]);
                if (!root)
                    continue;
                // The first span stands for its group's shadow. The filter's name takes the
                // group's index, so with tag T the second group uses T_1 even if the first gave no
                // element.
                addTSpanShadowFilter(*root, groups[i].front(), QStringLiteral("%1_%2").arg(tag).arg(i), graphic.hiddenBounds(),
                                     context);
                group->addChild(std::move(root));
            }
            // If no group gave an element, null is returned in place of an empty "g".
            return group->children().empty() ? nullptr : group;
        }
        // Raised and lowered text starts at its own glyph's baseline.
        for (CLVTSpan &span : spans) {
            const TextRunAttributes *attributes = span.attributesTSpan.get();
            if (!attributes || (attributes->superscript == 0 && attributes->baseline == 0))
                continue;
            // The position is asked for by the span's first character and must be set before
            // rootWithSpans writes the spans. If none is known, the span keeps the place it got
            // from its line piece.
            if (const std::optional<Point> start = text.svgBaselineStartOfCharacter(span.range.location)) {
                span.rawActualLayoutManagerStartPoint = *start;
                span.positionAppliesTSpan = true;
            }
        }
        std::shared_ptr<CLVXMLElement> root = rootWithSpans(spans);
        if (!root)
            return nullptr;
        // A shadow on the spans takes precedence. The area's own shadow is looked at only when the
        // spans have none, and is written as a filter only if it is on, uses the bitmap method and
        // there is a definitions section to hold it.
        if (anyShadow) {
            addTSpanShadowFilter(*root, spans.front(), tag, graphic.hiddenBounds(), context);
        } else if (graphic.shadowIsOn() && graphic.graphicShadow()
                   && graphic.graphicShadow()->shadowMethod() == ShadowMethod::Bitmap && context.definitions) {
            if (const std::optional<QString> reference =
                    svgShadowFilter(context.definitions(), tag, *graphic.graphicShadow(), graphic.hiddenBounds()))
                root->appendAttribute(QStringLiteral("filter"), QStringLiteral("url(") + *reference + QStringLiteral(")"));
        }
        return root;
    }

    // The box's shape, wearing the area's fill (its pattern or gradient included); with further
    // shapes (a thought bubble's circles) a "g" in the box's style holding the outline as "_b1"
    // and each shape after it as "_b2", "_b3" and so on, each id its own within the drawing. A
    // gradient SVG cannot say is written as its bands under the box unless `withBands` is off.
    std::shared_ptr<CLVXMLElement> boxElement(const QString &identifier, bool withBands = true) const
    {
        // The box casts no shadow of its own: the text's shadow is written with the text.
        const std::shared_ptr<const CLVShadow> shadow = graphic.graphicShadow();
        // The path is exported from the live graphic, so the shadow has to be replaced on the
        // graphic itself. It goes back straight after that call, before the bands are written.
        graphic.setGraphicShadow(CLVShadow::sharedDefaultDefault());
        const BezierPath outline = text.svgBoxPath();
        const std::vector<BezierPath> extras = text.svgBoxExtraPaths();
        std::shared_ptr<CLVXMLElement> box = svgRepresentationFilledPath(graphic, outline, identifier, context, false);
        graphic.setGraphicShadow(shadow);
        if (!extras.empty()) {
            // A "g" has no geometry of its own, so "d" is removed, while the id and the style stay
            // for the pieces to inherit.
            box->setName(QStringLiteral("g"));
            std::vector<CLVXMLElement::Attribute> attributes = box->attributes();
            std::erase_if(attributes, [](const CLVXMLElement::Attribute &attribute) { return attribute.name == u"d"; });
            box->setAttributes(std::move(attributes));
            box->setUseNewlines(true);
            const int digits = kExportNumberDigits;
            // Counts the pieces written, not the shapes given: the outline is 1, and with extras
            // A, an empty one and C, A becomes 2 and C becomes 3.
            int index = 1;
            const auto addPiece = [&](const BezierPath &path) {
                auto piece = std::make_shared<CLVXMLElement>(QStringLiteral("path"));
                piece->appendAttribute(QStringLiteral("id"), identifier + QStringLiteral("_b") + QString::number(index++));
                piece->appendAttribute(QStringLiteral("d"), svgPathWithPrecision(path, digits));
                box->addChild(std::move(piece));
            };
            addPiece(outline);
            for (const BezierPath &extra : extras) {
                if (!extra.isEmpty())
                    addPiece(extra);
            }
        }
        // The finished box is handed over to the gradient export, which returns the element to use
        // in its place. This comes last so that further shapes are already inside the box.
        if (withBands && graphic.gradientFillIsOn() && graphic.gradientFill()
            && !gradientHasSVGRepresentation(*graphic.gradientFill(), &graphic))
            return svgRepresentationVectorGradient(*graphic.gradientFill(), std::move(box), graphic, context);
        return box;
    }

    // The box under the text. A pattern laid over a fill or a gradient is written twice, as the
    // canvas paints it: first the fill alone without line or pattern ("_a"), then the pattern
    // with the area's own style over it ("_b").
    void addBoxes(CLVXMLElement &group) const
    {
        // Style and pattern are held here by shared pointers, so they stay alive while the graphic
        // wears the substitutes below and can be put back unchanged, even if the style is null.
        const std::shared_ptr<const CLVGraphicStyle> style = graphic.graphicStyle();
        const bool fills = style && style->drawsFill();
        const std::shared_ptr<const CLVPattern> pattern = graphic.graphicPattern();
        const QString rectId = tag + QStringLiteral("_textRect");
        // Two boxes are needed only when the overlay has a fill or gradient beneath it; an overlay
        // pattern on its own takes the single box further down.
        if (graphic.patternIsOn() && pattern && pattern->patternOverlay() && (graphic.gradientFillIsOn() || fills)) {
            {
                auto fillOnly = std::make_shared<CLVMutableGraphicStyle>(style ? *style : *CLVGraphicStyle::sharedDefaultDefault());
                fillOnly->setDrawsLine(false);
                graphic.setGraphicPattern(CLVPattern::sharedDefaultDefault());
                graphic.setGraphicStyle(fillOnly);
                std::shared_ptr<CLVXMLElement> under = boxElement(rectId + QStringLiteral("_a"));
                // Both substitutes are undone before the second box is built, as that one must
                // show the real pattern and line.
                graphic.setGraphicStyle(style);
                graphic.setGraphicPattern(pattern);
                group.addChild(std::move(under));
            }
            // Bands are turned off because the first box has already written them; a second set
            // would cover the same area again.
            group.addChild(boxElement(rectId + QStringLiteral("_b"), false));
            return;
        }
        // A pattern without overlay takes the box's place on the canvas: it is written too.
        if ((style && (style->drawsFill() || style->drawsLine())) || graphic.gradientFillIsOn() || graphic.patternIsOn())
            group.addChild(boxElement(rectId));
    }

    // The highlights behind the characters, over the box and under the text, as the canvas paints
    // them: a rectangle each.
    void addHighlights(CLVXMLElement &group, const std::vector<SvgTextHighlight> &highlights) const
    {
        int index = 1;
        for (const SvgTextHighlight &highlight : highlights) {
            auto rect = std::make_shared<CLVXMLElement>(QStringLiteral("rect"));
            rect->appendAttribute(QStringLiteral("id"), tag + QStringLiteral("_highlight") + QString::number(index++));
            addSVGRectAttributes(*rect, highlight.rect);
            rect->appendAttribute(QStringLiteral("style"), svgFillNoStrokeStyle(highlight.color));
            group.addChild(std::move(rect));
        }
    }

    // The text over its box (none for a text laid out in another shape) and its highlights.
    std::shared_ptr<CLVXMLElement> textGroup(bool withBox = true) const
    {
        // The text is made first, and without it there is no group at all, so box, highlights and
        // leaders are not written on their own.
        std::shared_ptr<CLVXMLElement> root = textRoot();
        if (!root)
            return nullptr;
        auto group = std::make_shared<CLVXMLElement>(QStringLiteral("g"));
        group->appendAttribute(QStringLiteral("id"), tag + QStringLiteral("_textGroup"));
        group->setUseNewlines(true);
        if (withBox)
            addBoxes(*group);
        if (context.options.fontMode == SvgFontMode::Svg)
            addHighlights(*group, text.svgTextHighlights());
        if (text.svgAnyTabLeaders()) {
            if (std::shared_ptr<CLVXMLElement> leaders = svgTabLeaders(text.svgTabLeaderPlacements(), tag, context))
                group->addChild(std::move(leaders));
        }
        // SVG paints children in document order, so the text is added last to lie over the box,
        // the highlights and the leaders.
        group->addChild(std::move(root));
        return group;
    }

    // Builds one matrix that first stretches about the origin of the graphic's bounds and then
    // turns about the text's centre. Either step may be missing, and without both no attribute is
    // written.
    void loadTransform(CLVXMLElement &element) const
    {
        AffineTransform working;
        bool any = false;
        // If either diagonal entry is out of range the whole stretch is dropped: entries 1 and
        // 0.001 leave the text unstretched, though a turn is still applied.
        if (const std::optional<AffineTransform> combined = text.svgCombinedTransforms();
            combined && textSvgScaleUsable(combined->m11) && textSvgScaleUsable(combined->m22)) {
            const Point origin = graphic.hiddenBounds().origin;
            // Moving the origin to zero and back keeps that corner fixed. With origin (10, 20) and
            // a horizontal stretch of 2, the point (15, 20) goes to (5, 0), then (10, 0), then
            // (20, 20).
            working = AffineTransform::translation(-origin.x, -origin.y);
            working.append(*combined);
            working.append(AffineTransform::translation(origin.x, origin.y));
            any = true;
        }
        if (const double radians = text.svgRotateRadiansText(); std::fabs(radians) > kTextSvgMinRotation) {
            const Point centre = text.svgTextCentre();
            AffineTransform rotation = AffineTransform::translation(-centre.x, -centre.y);
            rotation.append(AffineTransform::rotationRadians(radians));
            rotation.append(AffineTransform::translation(centre.x, centre.y));
            // Appended after the stretch, so the turn acts on the stretched text; the other way
            // round, an uneven stretch would skew it.
            working.append(rotation);
            any = true;
        }
        if (any)
            element.appendAttribute(QStringLiteral("transform"), svgMatrixString(working, kExportNumberDigits));
    }
};

} // namespace

// Ids inside the copy come from the graphic's own tag; ownTag names only the wrapper around
// leaders and text.
std::shared_ptr<CLVXMLElement> svgTextAreaShadowCopy(SvgTextAreaRole &text, CLVGraphic &graphic, const QString &ownTag,
                                                     SvgExportContext &context)
{
    TextSvgWriter writer{text, graphic, context, graphic.graphicTagString_Required()};
    std::shared_ptr<CLVXMLElement> result = writer.textRoot();
    // Limited to the SVG mode because the outline root already contains its leaders.
    if (result && context.options.fontMode == SvgFontMode::Svg && text.svgAnyTabLeaders()) {
        if (std::shared_ptr<CLVXMLElement> leaders = svgTabLeaders(text.svgTabLeaderPlacements(), writer.tag, context)) {
            auto wrapper = std::make_shared<CLVXMLElement>(QStringLiteral("g"));
            wrapper->appendAttribute(QStringLiteral("id"), QStringLiteral("text_leader_shadow_%1").arg(ownTag));
            wrapper->setUseNewlines(true);
            wrapper->addChild(std::move(leaders));
            wrapper->addChild(std::move(result));
            result = std::move(wrapper);
        }
    }
    // Set on the wrapper when there is one, so that leaders and text turn together. Outlines get
    // no transform here.
    if (result && context.options.fontMode != SvgFontMode::Outline)
        writer.loadTransform(*result);
    return result;
}

// Chooses how much goes round the text. In the SVG mode, an area not contained in another shape
// gets the full group if it has a fill, line, pattern, gradient or leaders. Otherwise highlights
// alone still call for a group, without the box if the text is contained. What remains is the bare
// text root, as is the outline mode.
std::shared_ptr<CLVXMLElement> svgTextAreaRepresentation(SvgTextAreaRole &text, CLVGraphic &graphic, SvgExportContext &context)
{
    TextSvgWriter writer{text, graphic, context, graphic.graphicTagString_Required()};
    const bool svgMode = context.options.fontMode == SvgFontMode::Svg;
    std::shared_ptr<CLVXMLElement> result;
    const std::shared_ptr<const CLVGraphicStyle> style = graphic.graphicStyle();
    const bool contained = text.svgTextIsContained();
    if (!contained && svgMode
        && ((style && (style->drawsFill() || style->drawsLine())) || graphic.patternIsOn() || graphic.gradientFillIsOn()
            || text.svgAnyTabLeaders()))
        result = writer.textGroup();
    else if (svgMode && !text.svgTextHighlights().empty())
        result = writer.textGroup(!contained);
    else
        result = writer.textRoot();
    // Done last, on whichever element became the outermost, so that a box and its highlights
    // follow the text's stretch and turn.
    if (result && context.options.fontMode != SvgFontMode::Outline)
        writer.loadTransform(*result);
    return result;
}

} // namespace velloran
