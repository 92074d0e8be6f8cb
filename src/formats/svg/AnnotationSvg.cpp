/*
 * Builds the SVG group that wraps a path's element together with its text annotation. The entry
 * function at the end settles whether there is anything to add, then appends the host, the vector
 * shadow's text, the box and the text in that order, since SVG paints later children over earlier
 * ones. Shadow and text come from the same writer: placed spans are split into attribute runs,
 * their glyphs recorded, and the runs written as tspans. The shadow pass recolours the
 * annotation's own text for a while, so the annotation must not be read elsewhere during it.
 */
#include "formats/svg/AnnotationSvg.h"

#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVShadow.h"
#include "formats/svg/GraphicSvg.h"
#include "formats/svg/SvgExportContext.h"
#include "formats/svg/SvgFonts.h"
#include "formats/svg/TextSpanSvg.h"
#include "foundation/NumberText.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/AnnotationSvgRole.h"
#include "model/path/CLVAnnotation.h"

#include <cmath>
#include <numbers>

namespace velloran {

namespace {

// Turns this small are not written.
constexpr double kAnnotationSvgMinDegrees = 1.5;

// Appended transforms apply after those before them: the origin is moved to zero, the turn made
// there, and the origin moved back, so the origin itself stays put. With origin (10, 20), that
// point goes to (0, 0), stays there under the turn and returns to (10, 20).
AffineTransform annotationTurnAbout(Point origin, double degrees)
{
    AffineTransform turn = AffineTransform::translation(-origin.x, -origin.y);
    turn.append(AffineTransform::rotationRadians(degrees * std::numbers::pi / 180));
    turn.append(AffineTransform::translation(origin.x, origin.y));
    return turn;
}

// Holds references to the annotation, graphic and context, so it must not outlive them. Its
// methods are const, yet they can still change what the references lead to, as the shadow pass
// does.
struct AnnotationSvgWriter {
    SvgAnnotationRole &annotation;
    CLVGraphic &graphic;
    SvgExportContext &context;

    // Contour text gives one span per character, with the list index as its place in the text. The
    // characters must therefore be listed in text order, one for each unit of the string, or a
    // span would take another character's glyph and attributes.
    std::vector<CLVTSpan> spans(bool contour) const
    {
        std::vector<CLVTSpan> spans;
        if (contour) {
            const std::vector<SvgAnnotationCharacter> characters = annotation.svgAnnotationCharacters();
            for (std::size_t i = 0; i < characters.size(); ++i) {
                CLVTSpan span;
                span.range = {Index(i), 1};
                span.rectTSpan = characters[i].rect;
                span.rotationApplies = true;
                span.rotationDegrees = characters[i].degrees;
                span.positionAppliesTSpan = true;
                spans.push_back(span);
            }
        } else {
            for (const SvgAnnotationLine &line : annotation.svgAnnotationLines())
                spans.push_back(placedTSpan(line.range, line.rect, line.baselineStart));
        }
        return spans;
    }

    // Needs the spans as split by attribute runs, since a span without attributes or a font is
    // passed over. So is one that ends past the text: in a text of 5 units, the range {4, 1} ends
    // at 5 and counts, {5, 1} does not.
    void recordGlyphs(const std::vector<CLVTSpan> &spans, const AttributedText &text) const
    {
        SvgFontTables *tables = svgFontTables(context);
        if (!tables)
            return;
        const bool fontsOnly = !SvgFontTables::recordsUsedGlyphs(context.options.glyphs);
        for (const CLVTSpan &span : spans) {
            if (span.attributesTSpan && span.attributesTSpan->font && span.range.end() <= text.text.size())
                tables->recordGlyphs(span.attributesTSpan->font->family(), span.attributesTSpan->font->pointSizeF(),
                                     QStringView(text.text).mid(span.range.location, span.range.length), fontsOnly);
        }
    }

    std::shared_ptr<CLVXMLElement> textWithSpans(const std::vector<CLVTSpan> &spans, const QString &rootID,
                                                 const AttributedText &text) const
    {
        if (spans.empty())
            return nullptr;
        auto element = std::make_shared<CLVXMLElement>(QStringLiteral("text"));
        element->appendAttribute(QStringLiteral("id"), rootID + QStringLiteral("_text"));
        element->setUseNewlines(true);
        // The text element's own attributes are loaded from a copy of the first span with its
        // position switched off, so that they carry no place; the spans in the loop still have
        // theirs.
        CLVTSpan first = spans.front();
        first.positionAppliesTSpan = false;
        CLVMutableGraphicStyle textStyle;
        SvgAttributeList parent;
        tSpanLoadAttributes(first, parent, nullptr, textStyle, graphic.documentServices(), context);
        for (std::size_t i = 0; i < parent.names.size(); ++i)
            element->appendAttribute(parent.names[i], parent.values[i]);
        // The context refers to textStyle while the tspans are built. The scope is declared after
        // the style and so is destroyed before it, which keeps that pointer valid for the scope's
        // whole life.
        const SvgLayerStyleScope scope(context, &textStyle);
        CLVMutableGraphicStyle work;
        for (const CLVTSpan &span : spans) {
            // A span that yields no element is left out and the rest go on.
            if (std::shared_ptr<CLVXMLTextElement> tspan = svgTSpanElement(span, parent, text, work, graphic.documentServices(), context))
                element->addChild(std::move(tspan));
        }
        return element;
    }

    // The text of the annotation: a single block turned about its container, or contour text.
    std::shared_ptr<CLVXMLElement> text(const QString &rootID, bool contour, std::optional<Point> shadowShift) const
    {
        const AttributedText contents = annotation.svgAnnotateText();
        // The split comes first because the steps below need the font attributes it puts on the
        // runs. A shadowShift marks the call as one for a shadow copy, for block text too,
        // although a block is not moved here.
        std::vector<CLVTSpan> runs = tspansByAttributeRuns(spans(contour), contents, graphic.documentServices());
        if (contour && shadowShift) {
            // Each character's copy moves by the shift turned with the character.
            const double length = std::hypot(shadowShift->x, shadowShift->y);
            for (CLVTSpan &run : runs) {
                // Adding the run's own rotation to the direction of the shift keeps the shadow on
                // the same side of each character. A shift of (3, 4) has length 5 and points at
                // about 53.1 degrees; for a character turned by 90 degrees it points at 143.1, and
                // the run moves by (-4, 3).
                const double angle = std::atan2(shadowShift->y, shadowShift->x) + run.rotationDegrees * std::numbers::pi / 180;
                run.rectTSpan.origin.x += length * std::cos(angle);
                run.rectTSpan.origin.y += length * std::sin(angle);
            }
        }
        recordGlyphs(runs, contents);
        std::shared_ptr<CLVXMLElement> element = textWithSpans(runs, rootID, contents);
        if (!element)
            return nullptr;
        // Block text that is no shadow copy gets its filter and turn here. A shadow copy is left
        // without them, because its caller sets a transform of its own on the element and puts the
        // turn on a wrapper; contour characters carry their own rotation.
        if (!contour && !shadowShift) {
            bool anyShadow = false;
            // The grouping works on a copy, so the runs stay as written. A filter goes on the
            // whole element when shadows were found but no groups came back.
            std::vector<CLVTSpan> grouped = runs;
            if (tspanShadowGroups(grouped, svgProfileIsTiny(context.options.profile), anyShadow).empty() && anyShadow)
                addTSpanShadowFilter(*element, runs.front(), rootID, annotation.svgAnnotationEnclosingRect(), context);
            const double degrees = annotation.svgAnnotationContainerDegrees();
            // The sign does not matter and the limit itself is excluded: -2 degrees is written,
            // 1.5 is not.
            if (std::fabs(degrees) > kAnnotationSvgMinDegrees)
                element->appendAttribute(QStringLiteral("transform"),
                                         svgMatrixString(annotationTurnAbout(annotation.svgAnnotationContainerRect().origin, degrees),
                                                         kExportNumberDigits));
        }
        return element;
    }

    std::shared_ptr<CLVXMLElement> shadowCopy(const QString &rootID, const CLVShadow &shadow, bool contour) const
    {
        // text() reads its contents from the annotation, so the recoloured text is set there for
        // the call and the kept text put back straight after, before any return. Leaving out the
        // second step would leave the annotation in the shadow's colour, and the visible text
        // written later would take it.
        const AttributedText kept = annotation.svgAnnotateText();
        AttributedText recoloured = kept;
        recolorTextForShadow(recoloured, shadow.shadowColor().value_or(Color::gray(0, 1.0 / 3)));
        annotation.setSvgAnnotateText(recoloured);
        const QString shadowID = rootID + QStringLiteral("_shadow");
        std::shared_ptr<CLVXMLElement> element = text(shadowID, contour, shadow.shadowShift());
        annotation.setSvgAnnotateText(kept);
        // Contour text is complete at this point, since text() has already moved each character by
        // the shift.
        if (!element || contour)
            return element;
        // The shadow's own matrix and shift on the text; the block's turn on a wrapper outside them.
        const Point o = annotation.svgAnnotationContainerRect().origin;
        // The shadow matrix works about the container's origin, hence the moves before and after
        // it. Without a matrix these cancel and the shift remains: origin (10, 20) with shift (3,
        // 4) gives a plain translation by (3, 4). The pivot is added only along with a matrix.
        AffineTransform transform = AffineTransform::translation(-o.x, -o.y);
        if (shadow.shadowAffineMatrixActive())
            transform.append(shadow.shadowTransformStruct());
        transform.append(AffineTransform::translation(o.x, o.y));
        const Point s = shadow.shadowShift();
        transform.append(AffineTransform::translation(s.x, s.y));
        if (shadow.shadowAffineMatrixActive()) {
            const Point pivot = annotation.svgAnnotationShadowPivot();
            transform.append(AffineTransform::translation(pivot.x, pivot.y));
        }
        element->appendAttribute(QStringLiteral("transform"), svgMatrixString(transform, kExportNumberDigits));
        auto wrapper = std::make_shared<CLVXMLElement>(QStringLiteral("g"));
        wrapper->appendAttribute(QStringLiteral("id"), shadowID + QStringLiteral("_transform"));
        // A parent's transform applies after its child's, so the shift turns with the block, as it
        // does with each contour character. The wrapper is written even when the turn is too small
        // to be.
        const double degrees = annotation.svgAnnotationContainerDegrees();
        if (std::fabs(degrees) > kAnnotationSvgMinDegrees)
            wrapper->appendAttribute(QStringLiteral("transform"),
                                     svgMatrixString(annotationTurnAbout(o, degrees), kExportNumberDigits));
        wrapper->setUseNewlines(true);
        wrapper->addChild(std::move(element));
        return wrapper;
    }
};

bool annotationSvgProfileCarries(SvgProfile profile)
{
    return profile == SvgProfile::Svg10 || profile == SvgProfile::Svg11 || profile == SvgProfile::Basic11;
}

} // namespace

std::shared_ptr<CLVXMLElement> svgAnnotationRepresentation(SvgAnnotationRole &annotation, CLVGraphic &graphic,
                                                           std::shared_ptr<CLVXMLElement> host, SvgExportContext &context)
{
    // The host goes back as it came, null included, with no group around it.
    if (!annotation.svgAnnotationInUse() || !annotationSvgProfileCarries(context.options.profile))
        return host;
    // All ids of the annotation grow from this one: "_text" for the text, "_shadow_text" and
    // "_shadow_transform" for a block's shadow, so the two text elements do not clash.
    const QString rootID = graphic.graphicTagString_Required() + u'_' + annotation.svgAnnotationKind();
    auto group = std::make_shared<CLVXMLElement>(QStringLiteral("g"));
    group->appendAttribute(QStringLiteral("id"), rootID);
    group->setUseNewlines(true);
    if (host)
        group->addChild(std::move(host));
    const AnnotationSvgWriter writer{annotation, graphic, context};
    // Having characters is what makes it contour text; with none, the annotation is written from
    // its lines.
    const bool contour = !annotation.svgAnnotationCharacters().empty();
    const std::shared_ptr<const CLVShadow> shadow = annotation.svgAnnotationShadow();
    if (shadow && shadow->shadowOn() && shadow->shadowMethod() == ShadowMethod::Vector) {
        if (std::shared_ptr<CLVXMLElement> copy = writer.shadowCopy(rootID, *shadow, contour))
            group->addChild(std::move(copy));
    }
    // A dimension's box lies under its text.
    if (const std::optional<SvgAnnotationRole::Box> box = annotation.svgAnnotationBox(); box && box->style) {
        auto rect = std::make_shared<CLVXMLElement>(QStringLiteral("rect"));
        rect->appendAttribute(QStringLiteral("id"), rootID + QStringLiteral("_dimension_box"));
        if (const std::optional<QString> style = svgPlainStyleString(*box->style, nullptr, context))
            rect->appendAttribute(QStringLiteral("style"), *style);
        addSVGRectAttributes(*rect, box->rect);
        rect->setUseNewlines(true);
        group->addChild(std::move(rect));
    }
    // Shown as its shadow only, the text itself is not drawn, and not written.
    if (annotation.svgAnnotationShowMode() == kAnnotationShowShadowOnly)
        return group;
    if (std::shared_ptr<CLVXMLElement> text = writer.text(rootID, contour, std::nullopt))
        group->addChild(std::move(text));
    return group;
}

} // namespace velloran
