/*
 * Turns a graphic into the SVG elements that show it, with their styles, ids and shadow filters.
 * The outer path hands blends and backed fills over early; otherwise it takes the graphic's own
 * element and lays hatch, vector shadow, annotation and centre mark on it in nested groups. A
 * graphic's form is found by double dispatch: its writing role calls back one method of a form
 * writer, either a probe that notes traits or the builder. Shadow copies and base fills are made
 * by changing the graphic for a while, so its attributes must be put back before later steps read
 * them.
 */
#include "formats/svg/GraphicSvg.h"

#include "attributes/CLVGradientFill.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVHatch.h"
#include "attributes/CLVPattern.h"
#include "attributes/CLVShadow.h"
#include "formats/svg/AnnotationSvg.h"
#include "formats/svg/BlendSvg.h"
#include "formats/svg/BrushSvg.h"
#include "formats/svg/CrossOverSvg.h"
#include "formats/svg/DimensionSvg.h"
#include "formats/svg/GradientSvg.h"
#include "formats/svg/GroupSvg.h"
#include "formats/svg/ImageSvg.h"
#include "formats/svg/PathArrowSvg.h"
#include "formats/svg/SvgExportContext.h"
#include "formats/svg/TextAreaSvg.h"
#include "formats/svg/TextSpanSvg.h"
#include "formats/svg/WallSvg.h"
#include "foundation/NumberText.h"
#include "geometry/PathSampling.h"
#include "geometry/PathText.h"
#include "model/group/CLVCrop.h"
#include "model/group/CLVFreeTransformInteractive.h"
#include "model/group/CLVGroup.h"
#include "model/group/CLVInteractive.h"
#include "model/group/CLVJoin.h"
#include "model/hosts/ImageSvgRole.h"
#include "model/hosts/AnnotationSvgRole.h"
#include "model/hosts/BlendSvgRole.h"
#include "model/hosts/DimensionSvgRole.h"
#include "model/hosts/GroupDrawingHosts.h"
#include "model/hosts/TextShadowHosts.h"
#include "model/hosts/TextSvgRole.h"
#include "model/layer/CLVLayer.h"
#include "model/path/TextShadowDrawing.h"
#include "model/roles/SvgWritingRole.h"
#include "model/svg/HatchSvg.h"
#include "model/svg/SvgElementBuilders.h"

#include <cmath>

namespace velloran {

namespace {

// The blur of the filter is the shadow's blur radius times this.
constexpr double kSvgShadowBlurFactor = 0.22;
// Opacities and colour components are rounded to this many digits; lengths and coordinates use
// kExportNumberDigits instead.
constexpr int kSvgOpacityDigits = 5;
constexpr char kSymbolLayerSuffix[] = "-SFSymbol";

// One switch for each property svgStyleText can write. The defaults describe a filled graphic
// without a line. svgStyleStringAgainstStyle sets the fields by position, so the order matters,
// and a field added at the end keeps its default there unless that list grows too.
struct SvgStyleFlags {
    bool fillColor = true;
    bool fillRule = true;
    bool fillOpacity = true;
    bool strokeColor = false;
    bool strokeWidth = false;
    bool lineCap = false;
    bool lineJoin = false;
    bool miterLimit = false;
    bool strokeOpacity = false;
    bool strokeNone = false;
    bool fillNone = false;
};

QString svgNumber(double value)
{
    return compactNumberString(kExportNumberDigits, value);
}

// A missing colour counts as opaque, to go with the solid fallback colour svgHexOr gives for it.
double svgAlpha(const std::optional<Color> &color)
{
    return color ? graphicsColorFromColor(*color).alpha : 1.0;
}

QString svgHexOr(const std::optional<Color> &color, const char *fallback)
{
    return color ? svgHexColorText(*color) : QString::fromLatin1(fallback);
}

// Caps other than round and square become "butt", which is also SVG's initial value.
const char *svgCapName(LineCap cap)
{
    switch (cap) {
    case LineCap::Round:
        return "round";
    case LineCap::Square:
        return "square";
    default:
        return "butt";
    }
}

const char *svgJoinName(LineJoin join)
{
    switch (join) {
    case LineJoin::Round:
        return "round";
    case LineJoin::Bevel:
        return "bevel";
    default:
        return "miter";
    }
}

QString svgFillRuleName(WindingRule rule)
{
    return rule == WindingRule::NonZero ? QStringLiteral("nonzero") : QStringLiteral("evenodd");
}

QString svgStyleText(const CLVGraphicStyle &style, const SvgStyleFlags &flags, SvgProfile profile)
{
    // The parts follow one fixed order, so equal styles give equal texts. Opacity needs both its
    // flag and a profile that writes it; the other properties depend on their flags alone. With no
    // flag set the result is an empty string, which the callers turn into no style at all.
    QStringList parts;
    const bool opacity = svgProfileWritesOpacity(profile);
    if (flags.fillNone)
        parts << QStringLiteral("fill:none");
    if (flags.fillColor)
        parts << QStringLiteral("fill:") + svgHexOr(style.fillColor(), "#ffffff");
    if (flags.fillOpacity && opacity)
        parts << QStringLiteral("fill-opacity:") + compactNumberString(kSvgOpacityDigits, svgAlpha(style.fillColor()));
    if (flags.strokeNone)
        parts << QStringLiteral("stroke:none");
    if (flags.strokeColor)
        parts << QStringLiteral("stroke:") + svgHexOr(style.lineColor(), "#000000");
    if (flags.strokeOpacity && opacity)
        parts << QStringLiteral("stroke-opacity:") + compactNumberString(kSvgOpacityDigits, svgAlpha(style.lineColor()));
    if (flags.fillRule)
        parts << QStringLiteral("fill-rule:") + svgFillRuleName(style.clvWindingRule());
    if (flags.lineCap)
        parts << QStringLiteral("stroke-linecap:") + QLatin1String(svgCapName(style.lineCapStyle()));
    if (flags.lineJoin)
        parts << QStringLiteral("stroke-linejoin:") + QLatin1String(svgJoinName(style.lineJoinStyle()));
    // SVG paints nothing for a stroke of width 0, so a line thinner than 0.001 is written as 0.4
    // and stays visible; a width of 0.5 is written as it is.
    if (flags.strokeWidth)
        parts << QStringLiteral("stroke-width:") + (style.lineWidth() < 0.001 ? QStringLiteral("0.4") : svgNumber(style.lineWidth()));
    // SVG does not allow a miter limit below 1, so a style's 0.5 is written as 1.
    if (flags.miterLimit)
        parts << QStringLiteral("stroke-miterlimit:") + svgNumber(std::max(1.0, style.miterLimit()));
    return parts.join(QLatin1Char(';'));
}

// Steps 1-4 of the style flags: what the style draws, under the profile.
SvgStyleFlags svgDrawnFlags(const CLVGraphicStyle &style)
{
    // The flags start as filled and unstroked, and each half is then corrected from what the style
    // draws. The result still takes no account of the layer; svgMeasureAgainstLayer does that
    // next.
    SvgStyleFlags flags;
    if (!style.drawsFill()) {
        flags.fillColor = flags.fillRule = flags.fillOpacity = false;
        flags.fillNone = true;
    }
    if (style.drawsLine()) {
        flags.strokeColor = flags.strokeWidth = flags.lineCap = flags.lineJoin = flags.strokeOpacity = true;
        // The limit has an effect on miter joins only, so round and bevel joins leave it out.
        flags.miterLimit = style.lineJoinStyle() == LineJoin::Miter;
    } else {
        // An explicit "stroke:none" is needed because the element would otherwise inherit a stroke
        // from an enclosing group. svgMeasureAgainstLayer drops it again when the layer draws no
        // line either.
        flags.strokeNone = true;
    }
    return flags;
}

// Switches off what the layer's "g" already gives.
void svgMeasureAgainstLayer(SvgStyleFlags &flags, const CLVGraphicStyle &style, const CLVGraphicStyle &layer)
{
    // SVG hands these properties down from the group to its children, so leaving one out means
    // taking the layer's value. The tolerances below therefore let a graphic take on a slightly
    // different value from its layer in exchange for shorter text.
    const double fillAlphaDelta = std::fabs(svgAlpha(style.fillColor()) - svgAlpha(layer.fillColor()));
    // Colours are compared as written text, so a missing fill equals a white one. Colour and
    // opacity are dropped separately: with equal colours and alphas of 0.5 and 1 the colour goes
    // but the opacity stays, and the element takes its colour from the layer and its alpha from
    // itself.
    if (flags.fillColor && svgHexOr(style.fillColor(), "#ffffff") == svgHexOr(layer.fillColor(), "#ffffff")) {
        flags.fillColor = false;
        if (fillAlphaDelta < 0.01)
            flags.fillOpacity = false;
    } else if (fillAlphaDelta < (flags.fillColor ? 0.01 : 0.005)) {
        flags.fillOpacity = false;
    }
    if (style.clvWindingRule() == layer.clvWindingRule())
        flags.fillRule = false;
    // A width of 1.05 in a layer of width 1 differs by 0.05 and is left out, so the line is shown
    // with width 1; a width of 1.1 is written.
    if (std::fabs(style.lineWidth() - layer.lineWidth()) < 0.08)
        flags.strokeWidth = false;
    if (style.lineCapStyle() == layer.lineCapStyle())
        flags.lineCap = false;
    if (style.lineJoinStyle() == layer.lineJoinStyle())
        flags.lineJoin = false;
    if (std::fabs(style.miterLimit() - layer.miterLimit()) < 0.5)
        flags.miterLimit = false;
    const double lineAlphaDelta = std::fabs(svgAlpha(style.lineColor()) - svgAlpha(layer.lineColor()));
    if (flags.strokeColor && svgHexOr(style.lineColor(), "#000000") == svgHexOr(layer.lineColor(), "#000000")) {
        flags.strokeColor = false;
        if (lineAlphaDelta < 0.01)
            flags.strokeOpacity = false;
    } else if (lineAlphaDelta < (flags.strokeColor ? 0.01 : 0.005)) {
        flags.strokeOpacity = false;
    }
    // A "none" is only worth writing against a layer that paints; under a layer without a line the
    // graphic inherits its lack of one.
    if (!layer.drawsLine())
        flags.strokeNone = false;
    if (!layer.drawsFill())
        flags.fillNone = false;
}

bool svgInSymbolLayer(const SvgExportContext &context)
{
    // The suffix has nine characters, so asking for ten means that at least one character stands
    // before it; a layer named by the suffix alone does not count.
    return context.layerName.size() >= 10 && context.layerName.endsWith(QLatin1String(kSymbolLayerSuffix));
}

// The root attributes of the graphic's element, before the kind's own: "style", then "id" by the
// id rule.
// A gradient or pattern paint, when given, takes the place of the style's fill.
void svgApplyRoot(CLVXMLElement &element, CLVGraphic &graphic, SvgExportContext &context, const QString &id,
                  const SvgFillPaint *paint = nullptr)
{
    // The attribute list is built anew so that style and id come first whatever the element held
    // before. An id or style already on the element is dropped; its other attributes follow in
    // their old order.
    std::vector<CLVXMLElement::Attribute> attributes;
    const std::shared_ptr<const CLVGraphicStyle> style = graphic.graphicStyle();
    if (style) {
        const CLVShadow *shadow = graphic.graphicShadow().get();
        // The style text may also enter a shadow filter into the definitions, under the graphic's
        // tag and in fractions of its hidden bounds. A graphic without a style gets no style
        // attribute, which writeBrushedPath relies on.
        std::optional<QString> text = svgStyleString(*style, shadow, graphic.graphicTagString_Required(),
                                                     graphic.hiddenBounds(), context);
        // The paint goes in after the text has been measured against the layer, since it replaces
        // the fill of the finished text.
        if (paint)
            text = svgStyleWithFillPaint(text, *paint);
        if (text)
            attributes.push_back({QStringLiteral("style"), *text});
    }
    const std::optional<QString> &name = graphic.nameGraphic();
    bool required = false;
    QString written = id;
    // The graphic's own name replaces the id when it is not empty and either DOM ids are off or
    // the graphic lies in a symbol layer. The id passed in, with its suffix, is then not used, and
    // the element is marked as having a required id.
    if (name && !name->isEmpty() && (!context.writeOptions.domIDs || svgInSymbolLayer(context))) {
        written = *name;
        required = true;
    }
    attributes.push_back({QStringLiteral("id"), written});
    for (const CLVXMLElement::Attribute &attribute : element.attributes()) {
        if (attribute.name != u"id" && attribute.name != u"style")
            attributes.push_back(attribute);
    }
    element.setAttributes(std::move(attributes));
    element.setRequiredID(required);
    element.setUseNewlines(true);
}

// Puts back the graphic's style, hatch, shadow, pattern and tag string that an export changed for
// one call, however the call ends.
class SvgGraphicDress {
public:
    // Must be constructed before the first change to the graphic, since it saves the attributes as
    // they are at that moment. The shared pointers keep the old objects alive while replacements
    // are set.
    explicit SvgGraphicDress(CLVGraphic &graphic)
        : graphic_(graphic), style_(graphic.graphicStyle()), hatch_(graphic.graphicHatch()), shadow_(graphic.graphicShadow()),
          pattern_(graphic.graphicPattern()), gradient_(graphic.gradientFill()), tag_(graphic.graphicTagString())
    {
    }
    // Only what changed is put back: a group hands its attributes on to its members, which must
    // keep their own when the call left the group's alone.
    ~SvgGraphicDress()
    {
        // The comparison is between pointers, not contents: a replacement equal to the old object
        // still counts as a change and is undone.
        if (graphic_.graphicStyle() != style_)
            graphic_.setGraphicStyle(style_);
        if (graphic_.graphicHatch() != hatch_)
            graphic_.setGraphicHatch(hatch_);
        if (graphic_.graphicShadow() != shadow_)
            graphic_.setGraphicShadow(shadow_);
        if (graphic_.graphicPattern() != pattern_)
            graphic_.setGraphicPattern(pattern_);
        if (graphic_.gradientFill() != gradient_)
            graphic_.setGradientFill(gradient_);
        if (graphic_.graphicTagString() != tag_)
            graphic_.setGraphicTagString(tag_);
    }
    // A copy would put the attributes back a second time, at its own end of life, so copying is
    // ruled out.
    SvgGraphicDress(const SvgGraphicDress &) = delete;
    SvgGraphicDress &operator=(const SvgGraphicDress &) = delete;

private:
    CLVGraphic &graphic_;
    std::shared_ptr<const CLVGraphicStyle> style_;
    std::shared_ptr<const CLVHatch> hatch_;
    std::shared_ptr<const CLVShadow> shadow_;
    std::shared_ptr<const CLVPattern> pattern_;
    std::shared_ptr<const CLVGradientFill> gradient_;
    QString tag_;
};

// What the writer's protocol around a graphic's element needs to know of its form.
struct SvgFormTraits {
    // A group: its hatch and its shadow copy are its members' (without those its kind leaves out).
    CLVGroup *group = nullptr;
    // Filled in for crops and frames only; svgShadowCopyOfForm passes it on to svgGroupShadowCopy.
    // For other groups it keeps its default.
    SvgGroupOmitted omitted;
    // A text area: its shadow copy is its text in the shadow colour.
    SvgTextAreaRole *text = nullptr;
    // Set together with the text role. It gives the text to recolour for the shadow copy, and its
    // presence selects the text's own shadow matrix in svgTransformForVectorShadow.
    TextShadowArea *shadowText = nullptr;
    // Set by paths only. It decides which of two nested elements takes the shadow's matrix when
    // the copy already has a transform.
    bool shadowBeforeOwnTurn = false;
};

// Learns a graphic's form by the function its role calls, writing nothing.
class SvgFormProbe final : public SvgFormWriter {
public:
    // Read by svgFormTraits after the callback. The methods below answer null, since the result of
    // a probe is thrown away; a form they do not record leaves the defaults standing.
    SvgFormTraits traits;

    Element writePath(CLVGraphic &, SvgPathForm &path) override
    {
        traits.shadowBeforeOwnTurn = path.svgShadowBeforeOwnTurn();
        return nullptr;
    }
    Element writeWall(CLVGraphic &, SvgWallForm &) override { return nullptr; }
    Element writeGroup(CLVGroup &group) override { return noteGroup(group); }
    Element writeCrop(CLVCrop &crop) override
    {
        traits.omitted = {&crop, nullptr};
        return noteGroup(crop);
    }
    Element writeFrame(CLVFrame &frame) override
    {
        // A frame is recorded in both places, where a crop fills the first alone.
        traits.omitted = {&frame, &frame};
        return noteGroup(frame);
    }
    Element writeJoin(CLVJoin &join) override { return noteGroup(join); }
    Element writeInteractive(CLVInteractive &group) override { return noteGroup(group); }
    Element writeFreeTransform(CLVFreeTransformInteractive &group, bool) override { return noteGroup(group); }
    Element writeImage(CLVGraphic &, SvgImageRole &) override { return nullptr; }
    Element writeTextArea(CLVGraphic &, SvgTextAreaRole &text, TextShadowArea &shadowText) override
    {
        traits.text = &text;
        traits.shadowText = &shadowText;
        return nullptr;
    }

private:
    Element noteGroup(CLVGroup &group)
    {
        traits.group = &group;
        return nullptr;
    }
};

SvgFormTraits svgFormTraits(CLVGraphic &graphic)
{
    // A graphic without the writing role gets the default traits: no group, no text, and the
    // shadow's matrix handled as for an ordinary path. The pointers in the result belong to the
    // graphic, so they must not be kept longer than it.
    SvgFormProbe probe;
    if (SvgWritingRole *writing = graphic.role<SvgWritingRole>())
        (void)writing->writeSvgForm(probe);
    return probe.traits;
}

// Rotated rectangles apply the shadow's matrix before their rotation, every other kind after its
// own transform.
bool svgShadowTransformShouldBePost(const SvgFormTraits &form)
{
    return !form.shadowBeforeOwnTurn;
}

AffineTransform svgTransformForVectorShadow(CLVGraphic &graphic, const SvgFormTraits &form, const CLVShadow &shadow)
{
    // Text casts its shadow as the canvas draws it: from its box's corner, by its first font.
    if (form.shadowText)
        return transformForVectorShadowForText(shadow, *form.shadowText);
    const Point center = graphic.nativeCenterGraphic();
    // The radius is the largest distance from the centre to points sampled on the graphic's
    // outline. It is measured only when the shadow's matrix is on and is 0 otherwise, which spares
    // the sampling for plain shadows.
    const double radius = shadow.shadowAffineMatrixOn() ? maxSampledDistanceToPath(graphic.bezPathForDistribute(), center) : 0;
    return shadow.transformForVectorShadowWithGraphicCenter(center, radius, true);
}

// Declared ahead because the two functions call each other: the outer one asks for a shadow copy,
// and the copy of an ordinary graphic is written by the outer one again, with its shadow switched
// off.
std::shared_ptr<CLVXMLElement> svgRepresentationCallTop0Impl(CLVGraphic &graphic, SvgExportContext &context);

// Writes the graphic once more in the shadow's colour, without placing it: the caller adds the
// matrix. Groups go to their members, texts have their contents recoloured, and other forms are
// dressed as their own shadow and sent through the usual path. Null means there is nothing to
// cast.
std::shared_ptr<CLVXMLElement> svgShadowCopyOfForm(CLVGraphic &graphic, const SvgFormTraits &form, SvgExportContext &context,
                                                   const std::optional<Color> &color)
{
    // A group's shadow is its members' shadows: its own style is handed on to them when set.
    if (form.group)
        return svgGroupShadowCopy(*form.group, form.omitted, context, color);
    const std::shared_ptr<const CLVGraphicStyle> style = graphic.graphicStyle();
    if (!style)
        return nullptr;
    // Stands before the setters below, so that the graphic has its own look again once the copy is
    // returned. The copied elements are not touched by that.
    const SvgGraphicDress dress(graphic);
    // Read before the tag is changed below, because the shadow tag is built from it and the text
    // copy is given the plain one.
    const QString tag = graphic.graphicTagString_Required();
    auto shadowStyle = std::make_shared<CLVMutableGraphicStyle>(*style);
    shadowStyle->setFillColor(color);
    shadowStyle->setLineColor(color);
    const bool gradient = graphic.gradientFillIsOn();
    // A pattern or gradient may be the only thing that fills the graphic. Both are replaced by
    // default ones here, so the style's own fill has to be on, or the copy would lose its area and
    // show at most an outline.
    if (graphic.patternIsOn() || gradient)
        shadowStyle->setDrawsFill(true);
    if (gradient)
        graphic.setGradientFill(std::make_shared<const CLVGradientFill>());
    // Without this the call below would find the vector shadow still on and make a shadow of the
    // shadow, without end.
    graphic.setGraphicShadow(CLVShadow::sharedDefaultDefault());
    // The copy is written into the same document as the graphic, so its ids are derived from a tag
    // of their own: "A1" becomes "A1_shadow".
    graphic.setGraphicTagString(tag + QStringLiteral("_shadow"));
    graphic.setGraphicStyle(shadowStyle);
    graphic.setGraphicPattern(CLVPattern::sharedDefaultDefault());
    // A text's copy is its text in the shadow colour; the text is put back afterwards.
    SvgTextAreaRole *text = form.text;
    TextShadowArea *shadowText = form.shadowText;
    // Recolouring needs the text role, its contents and a colour; if one is missing the graphic
    // goes the usual way in the style set above.
    if (!text || !shadowText || !color)
        return svgRepresentationCallTop0Impl(graphic, context);
    const AttributedText kept = shadowText->textShadowContents();
    AttributedText recoloured = kept;
    recolorTextForShadow(recoloured, *color);
    shadowText->setTextShadowContents(recoloured);
    // The copy is the text alone, with its leaders: the box casts no shadow.
    std::shared_ptr<CLVXMLElement> copy = svgTextAreaShadowCopy(*text, graphic, tag, context);
    // The guard object does not cover the text contents, so they are put back here, after the copy
    // has been built from the recoloured ones.
    shadowText->setTextShadowContents(kept);
    return copy;
}

} // namespace

// Entry for callers that have not looked at the graphic's form. The form is learned first, since
// it decides whether the copy is made from the members, the text or the graphic itself.
std::shared_ptr<CLVXMLElement> svgShadowCopyRepresentation(CLVGraphic &graphic, SvgExportContext &context,
                                                           const std::optional<Color> &color)
{
    return svgShadowCopyOfForm(graphic, svgFormTraits(graphic), context, color);
}

// Answered by a trial run of the form callback, so it agrees with the branch the writers take and
// writes nothing.
bool svgWritesAsGroup(CLVGraphic &graphic)
{
    return svgFormTraits(graphic).group != nullptr;
}

std::optional<QString> svgColorMatrixValues(const std::optional<Color> &color)
{
    if (!color)
        return std::nullopt;
    // The four rows give the new red, green, blue and alpha, and each reads only the fourth
    // column, the incoming alpha. For red at half opacity the factors are 1, 0, 0 and 0.5: a fully
    // covered point of the blurred shape gets red 1 and alpha 0.5, and an empty point stays empty.
    const GraphicsColor rgb = graphicsColorFromColor(*color);
    const auto n = [](double v) { return compactNumberString(kSvgOpacityDigits, v); };
    return QStringLiteral("0 0 0 %1 0      0 0 0 %2 0      0 0 0 %3 0      0 0 0 %4 0")
        .arg(n(rgb.red), n(rgb.green), n(rgb.blue), n(rgb.alpha));
}

std::optional<QString> svgShadowFilter(CLVXMLElement &definitions, const QString &tag, const CLVShadow &shadow,
                                       const Rect &graphicBounds)
{
    const double w = graphicBounds.width();
    const double h = graphicBounds.height();
    // The region is in fractions of the bounds: bounds without area would write "inf" or "nan".
    if (!(w > 0) || !(h > 0) || !std::isfinite(w) || !std::isfinite(h))
        return std::nullopt;
    // The blur is carried six times its deviation beyond the shift, on the side the shadow falls.
    // A shift of 10 with a blur radius of 10 gives a blur of 2.2 and a reach of 10 + 13.2 = 23.2;
    // a shift of -10 gives -23.2.
    const Point shift = shadow.shadowShift();
    const double blur = shadow.shadowBlurRadius() * kSvgShadowBlurFactor;
    const double reachX = shift.x >= 0 ? shift.x + 6 * blur : shift.x - 6 * blur;
    const double reachY = shift.y >= 0 ? shift.y + 6 * blur : shift.y - 6 * blur;
    // The region starts a tenth before the bounds, or at the reach when that is negative. With a
    // width of 100, a reach of 23.2 gives x -0.1 and width 1.332, so the region ends at 1.232; a
    // reach of -23.2 gives x -0.232 and the same width, ending at 1.1.
    const double x = reachX > 0 ? -0.1 : reachX / w;
    const double width = reachX > 0 ? reachX / w + 1.1 : -reachX / w + 1.1;
    const double y = reachY > 0 ? -0.1 : reachY / h;
    const double height = reachY > 0 ? reachY / h + 1.1 : 1.1 - reachY / h;

    // The tag makes the ids of the filter and of its steps, so callers must pass one that is not
    // empty; svgStyleString checks this.
    const QString id = QStringLiteral("filter_") + tag;
    auto filter = std::make_shared<CLVXMLElement>(QStringLiteral("filter"));
    filter->appendAttribute(QStringLiteral("id"), id);
    filter->appendAttribute(QStringLiteral("width"), svgNumber(width));
    filter->appendAttribute(QStringLiteral("height"), svgNumber(height));
    filter->appendAttribute(QStringLiteral("x"), svgNumber(x));
    filter->appendAttribute(QStringLiteral("y"), svgNumber(y));
    filter->setUseNewlines(true);
    const auto primitive = [&filter, &id](const char *name, const char *suffix,
                                          std::initializer_list<std::pair<const char *, QString>> attributes,
                                          bool newlines = true) {
        auto element = std::make_shared<CLVXMLElement>(QString::fromLatin1(name));
        element->appendAttribute(QStringLiteral("id"), id + QLatin1String(suffix));
        for (const auto &[key, value] : attributes)
            element->appendAttribute(QString::fromLatin1(key), value);
        element->setUseNewlines(newlines);
        return element;
    };
    // The steps are linked by result names: the graphic's alpha is blurred, coloured, shifted and
    // finally laid under the graphic. Renaming a result means renaming the input that reads it.
    filter->addChild(primitive("feGaussianBlur", "_blur",
                               {{"in", QStringLiteral("SourceAlpha")}, {"stdDeviation", svgNumber(blur)}, {"result", QStringLiteral("blur")}}));
    // No input is named here, and SVG then takes the result of the step before, the blur. This
    // step must therefore stay directly behind it.
    auto matrix = primitive("feColorMatrix", "_ColorMatrix", {{"result", QStringLiteral("bluralpha")}, {"type", QStringLiteral("matrix")}});
    // Without a shadow colour the values are left out. SVG then applies the identity matrix, and
    // since the source alpha carries no colour the shadow is black.
    if (const std::optional<QString> values = svgColorMatrixValues(shadow.shadowColor()))
        matrix->appendAttribute(QStringLiteral("values"), *values);
    filter->addChild(matrix);
    filter->addChild(primitive("feOffset", "_Offset",
                               {{"in", QStringLiteral("bluralpha")}, {"dx", svgNumber(shift.x)}, {"dy", svgNumber(shift.y)},
                                {"result", QStringLiteral("offsetBlur")}}));
    auto merge = primitive("feMerge", "_Merge", {});
    // Merge nodes are painted in order, the first at the bottom, so the shadow has to come before
    // the source graphic.
    merge->addChild(primitive("feMergeNode", "_MergeNode_a", {{"in", QStringLiteral("offsetBlur")}}, false));
    merge->addChild(primitive("feMergeNode", "_MergeNode_b", {{"in", QStringLiteral("SourceGraphic")}}, false));
    filter->addChild(merge);
    return definitions.hRefCheckForDuplicateAddChild(filter);
}

std::optional<QString> svgStyleString(const CLVGraphicStyle &style, const CLVShadow *shadow, const QString &tag,
                                      const Rect &graphicBounds, SvgExportContext &context)
{
    // First what the style draws, then less what the layer already gives. Without a layer style
    // the full text is written.
    SvgStyleFlags flags = svgDrawnFlags(style);
    if (context.layerStyle)
        svgMeasureAgainstLayer(flags, style, *context.layerStyle);
    QString text = svgStyleText(style, flags, context.options.profile);
    // Only bitmap shadows become filters; a vector shadow is a separate element added by
    // svgRepresentationCallTop0Impl. The definitions are a function that may be unset, so it is
    // tested here before the call on the next line.
    if (shadow && shadow->shadowOn() && shadow->shadowMethod() == ShadowMethod::Bitmap && !tag.isEmpty()
        && svgProfileWritesFilters(context.options.profile) && context.definitions) {
        if (const std::optional<QString> reference = svgShadowFilter(context.definitions(), tag, *shadow, graphicBounds)) {
            if (!text.isEmpty())
                text += QLatin1Char(';');
            text += QStringLiteral("filter:url(") + *reference + QLatin1Char(')');
        }
    }
    // No text means no style attribute at all, rather than an empty one.
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

std::optional<QString> svgStyleStringAgainstStyle(const CLVGraphicStyle &style, const CLVGraphicStyle *reference,
                                                  SvgExportContext &context)
{
    // Without a reference style the text is measured against the layer's, if there is one, and no
    // shadow is considered.
    if (!reference)
        return svgStyleString(style, nullptr, QString(), Rect(), context);
    // Here the flags start with everything on, and each branch strikes out what the reference
    // already gives or what does not apply, the reverse of svgDrawnFlags. The values are matched
    // to the fields by position.
    SvgStyleFlags flags{true, true, true, true, true, true, true, true, true, true, true};
    if (style.drawsFill()) {
        flags.fillNone = false;
        if (style.clvWindingRule() == reference->clvWindingRule())
            flags.fillRule = false;
        // Equal colours, alpha included, drop both parts. Otherwise the colour is written even
        // when only the alpha differs, and the opacity is left out when it is within 0.005 of the
        // reference.
        if (style.fillColor() == reference->fillColor())
            flags.fillColor = flags.fillOpacity = false;
        else if (std::fabs(svgAlpha(style.fillColor()) - svgAlpha(reference->fillColor())) < 0.005)
            flags.fillOpacity = false;
    } else {
        flags.fillColor = flags.fillOpacity = false;
        // "fill:none" is needed only where the reference would otherwise hand down a fill.
        if (!reference->drawsFill())
            flags.fillNone = false;
    }
    if (style.drawsLine()) {
        flags.strokeNone = false;
        if (style.lineColor() == reference->lineColor())
            flags.strokeColor = flags.strokeOpacity = false;
        else if (std::fabs(svgAlpha(style.lineColor()) - svgAlpha(reference->lineColor())) < 0.005)
            flags.strokeOpacity = false;
        if (std::fabs(style.lineWidth() - reference->lineWidth()) < 0.08)
            flags.strokeWidth = false;
        // The limit survives only for a miter join whose limit is at least 0.5 away from the
        // reference: 4 against 10 is written, 10.4 against 10 is not.
        if (!(style.lineJoinStyle() == LineJoin::Miter && std::fabs(style.miterLimit() - reference->miterLimit()) >= 0.5))
            flags.miterLimit = false;
        if (style.lineJoinStyle() == reference->lineJoinStyle())
            flags.lineJoin = false;
        if (style.lineCapStyle() == reference->lineCapStyle())
            flags.lineCap = false;
    } else {
        flags.strokeColor = flags.strokeWidth = flags.lineCap = flags.lineJoin = flags.miterLimit = flags.strokeOpacity = false;
        if (!reference->drawsLine())
            flags.strokeNone = false;
    }
    const QString text = svgStyleText(style, flags, context.options.profile);
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

namespace {

// Builds a graphic's own element: the form's geometry or whole element under its root attributes.
class SvgOwnElementWriter final : public SvgFormWriter {
public:
    // Both arguments are held by reference, so the writer must not outlive the call it is made
    // for. An empty suffix stands for the graphic itself, any other for a copy of it.
    SvgOwnElementWriter(SvgExportContext &context, const QString &idSuffix) : context_(context), idSuffix_(idSuffix) {}

    Element writePath(CLVGraphic &graphic, SvgPathForm &path) override
    {
        // A brushed path is drawn entirely by its brush's copies, so it leaves before any outline,
        // fill paint or crossover is worked out.
        if (std::optional<SvgPathForm::BrushedHost> brushed = path.svgBrushedHost())
            return writeBrushedPath(graphic, *brushed);
        std::optional<CLVXMLElement> element = path.svgElement();
        // An element without a name would not be a valid tag, so it counts as nothing to write.
        if (!element || element->name().isEmpty())
            return nullptr;
        auto made = std::make_shared<CLVXMLElement>(std::move(*element));
        // Worked out before the root attributes because it decides what the fill says: a reference
        // to a definition, or "none" when the fill is written as bands.
        const SvgFillPaint paint = svgFillPaintForGraphic(graphic, context_);
        // A path whose line its crossovers break or jump fills its own element unstroked; the
        // line drawn goes beside it.
        std::optional<CLVBezier::CrossOverLine> crossed;
        // Copies with a suffix are left whole, without breaks or jumps.
        if (idSuffix_.isEmpty())
            crossed = svgCrossOverLineOf(graphic);
        const std::shared_ptr<const CLVGraphicStyle> style = graphic.graphicStyle();
        const bool strokesApart = style && svgCrossOverStrokesApart(*style, crossed, *made);
        // The graphic wears the fill-only style just for the root attributes. Its own style is
        // back before the arrows and crossovers are added, since those need the line as the
        // graphic has it.
        if (strokesApart) {
            graphic.setGraphicStyle(svgCrossOverFillStyle(*style));
            svgApplyRoot(*made, graphic, context_, graphic.graphicTagString_Required() + idSuffix_, &paint);
            graphic.setGraphicStyle(style);
        } else {
            svgApplyRoot(*made, graphic, context_, graphic.graphicTagString_Required() + idSuffix_, &paint);
        }
        // A path's dashes and arrows; its copies (the shadow's, the hatch's parts) keep to the outline.
        if (idSuffix_.isEmpty())
            made = svgPathWithArrows(std::move(made), graphic, path, context_);
        // Comes after the arrows, so the crossover line joins an element that already carries
        // them. The bands wrap the result last, which puts them beneath the line, its arrows and
        // its crossovers.
        if (crossed)
            made = svgPathWithCrossOvers(std::move(made), graphic, *crossed, strokesApart, context_);
        // A fill without a native SVG gradient is written as its bands under the graphic's element.
        if (paint.vectorGradient)
            return svgRepresentationVectorGradient(*graphic.gradientFill(), std::move(made), graphic, context_);
        return made;
    }
    // A wall writes its band with its ids of its own (the suffix of a copy goes into them).
    Element writeWall(CLVGraphic &graphic, SvgWallForm &wall) override
    {
        return svgWallRepresentation(graphic, wall, context_, idSuffix_);
    }
    // Groups, pictures and text build their whole element: a group's own style is never written.
    Element writeGroup(CLVGroup &group) override { return suffixed(svgGroupElement(group, context_)); }
    Element writeCrop(CLVCrop &crop) override { return suffixed(svgCropElement(crop, context_)); }
    Element writeFrame(CLVFrame &frame) override { return suffixed(svgFrameElement(frame, context_)); }
    Element writeJoin(CLVJoin &join) override { return suffixed(svgJoinElement(join, context_)); }
    Element writeInteractive(CLVInteractive &group) override { return suffixed(svgInteractiveElement(group, context_)); }
    Element writeFreeTransform(CLVFreeTransformInteractive &group, bool aboutPivot) override
    {
        return suffixed(svgFreeTransformElement(group, aboutPivot, context_));
    }
    Element writeImage(CLVGraphic &graphic, SvgImageRole &image) override
    {
        return suffixed(svgImageRepresentation(image, graphic, context_));
    }
    Element writeTextArea(CLVGraphic &graphic, SvgTextAreaRole &text, TextShadowArea &) override
    {
        return suffixed(svgTextAreaRepresentation(text, graphic, context_));
    }

private:
    // The brush's copies in a group holding the graphic's id; the copies carry their own styles,
    // so the group is written without the graphic's.
    Element writeBrushedPath(CLVGraphic &graphic, const SvgPathForm::BrushedHost &brushed)
    {
        const std::shared_ptr<const CLVGraphicStyle> style = graphic.graphicStyle();
        const QString id = graphic.graphicTagString_Required() + idSuffix_;
        // The style is passed on while the graphic still has it, since the copies take theirs from
        // it.
        Element group = svgBrushedCopies(brushed, style.get(), id, context_);
        if (!group)
            return nullptr;
        // svgApplyRoot writes no style attribute for a graphic without a style, so taking the
        // style away is what keeps the group plain. It is set back right after the call.
        graphic.setGraphicStyle(nullptr);
        svgApplyRoot(*group, graphic, context_, id);
        graphic.setGraphicStyle(style);
        return group;
    }

    Element suffixed(Element whole) const
    {
        // A form that writes nothing stays null here, and without a suffix the ids stay as they
        // were built.
        if (whole && !idSuffix_.isEmpty())
            whole->appendID(idSuffix_);
        return whole;
    }

    SvgExportContext &context_;
    const QString &idSuffix_;
};

} // namespace

std::shared_ptr<CLVXMLElement> svgGraphicRepresentation(CLVGraphic &graphic, SvgExportContext &context,
                                                        const QString &idSuffix)
{
    // Gives the graphic's own element only: hatch, vector shadow, annotation and centre mark are
    // added by svgRepresentationCallTop0. A graphic without the writing role has no SVG form and
    // answers null.
    SvgWritingRole *writing = graphic.role<SvgWritingRole>();
    if (!writing)
        return nullptr;
    SvgOwnElementWriter writer(context, idSuffix);
    return writing->writeSvgForm(writer);
}

std::shared_ptr<CLVXMLElement> svgRepresentationCallTop0(CLVGraphic &graphic, SvgExportContext &context)
{
    return svgRepresentationCallTop0Impl(graphic, context);
}

namespace {

// Puts back what the backing call took from a graphic, however the call ends.
class SvgBackingRestore {
public:
    // The saved state is a member constructed before this body runs, so the call can fill it. What
    // it takes away is handed back from the same state by the destructor.
    explicit SvgBackingRestore(CLVGraphic &graphic) : graphic_(graphic) { graphic_.prepareForSVGBackingCall(saved_); }
    ~SvgBackingRestore() { graphic_.restoreFromSVGBackingCall(saved_); }
    SvgBackingRestore(const SvgBackingRestore &) = delete;
    SvgBackingRestore &operator=(const SvgBackingRestore &) = delete;

private:
    CLVGraphic &graphic_;
    CLVGraphic::SvgBackingState saved_;
};

// A pattern that overlays the fill is written over a copy of the fill without pattern and line
// (the backing); none when nothing needs backing.
std::shared_ptr<CLVXMLElement> svgBackedRepresentation(CLVGraphic &graphic, SvgExportContext &context)
{
    // The gradient test is handed in as a function, so the graphic can take into account whether
    // its gradient is written natively without knowing the SVG writer.
    if (!graphic.svgNeedsBacking(&gradientHasSVGRepresentation))
        return nullptr;
    // The list may hold several graphics, as for a group whose members need backing one by one.
    CLVGraphic::GraphicList backed;
    graphic.svgFlatLoadGraphicsThatNeedBacking(backed, &gradientHasSVGRepresentation);
    if (backed.empty())
        return nullptr;
    auto group = std::make_shared<CLVXMLElement>(QStringLiteral("g"));
    group->setUseNewlines(true);
    for (std::size_t index = 0; index < backed.size(); ++index) {
        std::shared_ptr<CLVXMLElement> backing;
        {
            // The inner block ends the change before the next graphic is written and, above all,
            // before the graphic's own element is built below, which must show its pattern and
            // line again.
            const SvgBackingRestore restore(*backed[index]);
            backing = svgGraphicRepresentation(*backed[index], context);
        }
        if (!backing)
            continue;
        // The suffix keeps the backing's id apart from that of the graphic written over it.
        // Several backings are numbered from 0 by their place in the list, so one that wrote
        // nothing leaves a gap.
        backing->appendID(backed.size() == 1 ? QStringLiteral("_backing") : QStringLiteral("_backing_%1").arg(index));
        group->addChild(std::move(backing));
    }
    // Added last, because SVG paints later children over earlier ones and the pattern has to lie
    // on its backing.
    if (std::shared_ptr<CLVXMLElement> own = svgGraphicRepresentation(graphic, context))
        group->addChild(std::move(own));
    return group;
}

std::shared_ptr<CLVXMLElement> svgRepresentationCallTop0Impl(CLVGraphic &graphic, SvgExportContext &context)
{
    // A blend is written step by step, not kept live.
    if (auto *blend = graphic.role<BlendSvgRole>())
        return svgBlendRepresentation(*blend, graphic, context);
    // Backing takes the place of hatch and shadow.
    if (std::shared_ptr<CLVXMLElement> backed = svgBackedRepresentation(graphic, context))
        return backed;
    // Learned once and used for both the hatch and the shadow below, while the graphic still has
    // its own attributes.
    const SvgFormTraits form = svgFormTraits(graphic);
    std::shared_ptr<CLVXMLElement> result;
    const std::shared_ptr<const CLVGraphicStyle> style = graphic.graphicStyle();
    // A group's hatch is its members': each writes its own.
    if (graphic.hatchIsOn() && style && !form.group) {
        // The hatch lies between the fill and the outline: the fill alone (the base fill), then
        // the hatch lines, then the outline without its fill.
        std::shared_ptr<CLVXMLElement> baseFill;
        std::shared_ptr<CLVXMLElement> outline;
        {
            // The block around this guard must end before the hatch is read below: the base fill
            // is written with a default hatch, and the lines would otherwise be made from that
            // one.
            const SvgGraphicDress dress(graphic);
            if (style->drawsFill() || graphic.gradientFillIsOn()) {
                auto fillOnly = std::make_shared<CLVMutableGraphicStyle>(*style);
                fillOnly->setDrawsLine(false);
                graphic.setGraphicHatch(CLVHatch::sharedDefaultDefault());
                graphic.setGraphicStyle(fillOnly);
                baseFill = svgGraphicRepresentation(graphic, context);
                // The outline is drawn without the gradient the base fill holds.
                if (graphic.gradientFillIsOn())
                    graphic.setGradientFill(std::make_shared<const CLVGradientFill>());
                // Made from the original style, not from the fill-only one, so the line is as the
                // graphic has it. A graphic without a line gets an outline that paints nothing.
                auto lineOnly = std::make_shared<CLVMutableGraphicStyle>(*style);
                lineOnly->setDrawsFill(false);
                graphic.setGraphicStyle(lineOnly);
                outline = svgGraphicRepresentation(graphic, context);
            } else {
                // With neither fill nor gradient there is nothing to put under the hatch, so the
                // graphic is written once and no base fill is made.
                outline = svgGraphicRepresentation(graphic, context);
            }
        }
        const std::optional<BezierPath> path = graphic.bezPath();
        if (path && graphic.graphicHatch()) {
            auto lines = std::make_shared<CLVXMLElement>();
            CLVLayer *layer = graphic.graphicLayer();
            svgHatch(*graphic.graphicHatch(), *lines, *path, layer ? layer->layerColorMod().get() : nullptr, &graphic,
                     graphic.graphicTagString_Required() + QStringLiteral("_hatch"),
                     context.definitions ? &context.definitions() : nullptr);
            // A hatch that yields no lines adds no group, and the outline stands as it is.
            if (!lines->children().empty() && outline)
                outline = svgInsertAndGroup(graphic, lines, outline, "_hatchGroup");
        }
        // With all three parts the nesting is a "_baseFill" group holding the fill and then a
        // "_hatchGroup" with the lines and the outline, which SVG paints in just that order. If
        // one part is missing the other is used without a group.
        result = baseFill && outline ? svgInsertAndGroup(graphic, baseFill, outline, "_baseFill") : (outline ? outline : baseFill);
    } else {
        result = svgGraphicRepresentation(graphic, context);
    }
    if (!result)
        return nullptr;

    const std::shared_ptr<const CLVShadow> shadow = graphic.graphicShadow();
    if (shadow && shadow->shadowOn() && shadow->shadowMethod() == ShadowMethod::Vector) {
        // The copy is made after the graphic's own element, so definitions both share are entered
        // by the graphic first. If there is no copy the result stays without a shadow group.
        if (std::shared_ptr<CLVXMLElement> copy = svgShadowCopyOfForm(graphic, form, context, shadow->shadowColor())) {
            const QString matrix = svgMatrixString(svgTransformForVectorShadow(graphic, form, *shadow), kExportNumberDigits);
            std::shared_ptr<CLVXMLElement> shadowElement = copy;
            // An element has only one transform attribute, so a copy that already has its own
            // needs a wrapper to carry the second matrix.
            if (const std::optional<QString> own = copy->valueForName(u"transform")) {
                auto wrapper = std::make_shared<CLVXMLElement>(QStringLiteral("g"));
                wrapper->appendAttribute(QStringLiteral("id"), graphic.graphicTagString_Required() + QStringLiteral("_shadowTransform"));
                wrapper->setUseNewlines(true);
                // Nested transforms act from the inside out, so the choice matters. Take a shadow
                // shifted 10 to the right and a turn of 90 degrees: with the shift on the copy and
                // the turn on the wrapper, the shift is turned too and points down; with the shift
                // on the wrapper it still points right.
                if (svgShadowTransformShouldBePost(form)) {
                    // The copy takes the shadow's matrix, and its wrapper the copy's own transform.
                    (void)copy->replaceAttributeValue(matrix, QStringLiteral("transform"));
                    wrapper->appendAttribute(QStringLiteral("transform"), *own);
                } else {
                    wrapper->appendAttribute(QStringLiteral("transform"), matrix);
                }
                wrapper->addChild(copy);
                shadowElement = wrapper;
            } else {
                copy->appendAttribute(QStringLiteral("transform"), matrix);
            }
            // The shadow goes in first and is thus painted beneath everything built so far, hatch
            // included.
            result = svgInsertAndGroup(graphic, shadowElement, result, "_shadowGroup");
        }
    }
    // A path's text annotation goes with it, in one group; a dimension's with its own lines.
    if (auto *dimension = graphic.role<SvgDimensionRole>())
        result = svgDimensionRepresentation(*dimension, graphic, context);
    else if (auto *annotation = graphic.role<SvgAnnotationRole>(); annotation && result)
        result = svgAnnotationRepresentation(*annotation, graphic, std::move(result), context);
    // Comes last so that the mark lies over the graphic, its shadow and its annotation. The group
    // is made even when the mark turns out to be empty.
    if (graphic.acceptsMarkCenter() && graphic.markCenter()) {
        auto group = std::make_shared<CLVXMLElement>(QStringLiteral("g"));
        group->appendAttribute(QStringLiteral("id"), graphic.graphicTagString_Required() + QStringLiteral("_groupWithCenterMark"));
        group->setUseNewlines(true);
        group->addChild(std::move(result));
        if (std::shared_ptr<CLVXMLElement> mark = svgDrawMarkCenter(graphic, context))
            group->addChild(std::move(mark));
        result = std::move(group);
    }
    return result;
}

} // namespace

std::shared_ptr<CLVXMLElement> svgInsertAndGroup(CLVGraphic &graphic, std::shared_ptr<CLVXMLElement> inserted,
                                                 std::shared_ptr<CLVXMLElement> host, const char *suffix)
{
    // SVG paints children in document order, so the inserted element lies under the host. Both are
    // moved in, and the host keeps its own id inside the group.
    auto group = std::make_shared<CLVXMLElement>(QStringLiteral("g"));
    group->appendAttribute(QStringLiteral("id"), graphic.graphicTagString_Required() + QLatin1String(suffix));
    group->setUseNewlines(true);
    group->addChild(std::move(inserted));
    group->addChild(std::move(host));
    return group;
}

std::shared_ptr<CLVXMLElement> svgDrawMarkCenter(CLVGraphic &graphic, SvgExportContext &context)
{
    graphic.drawMarkCenterDoStroke(false);
    const BezierPath &mark = graphic.markCenterPath();
    if (mark.isEmpty())
        return nullptr;
    // The path is turned into text while the graphic is still unchanged; the style is replaced
    // only afterwards.
    const QString data = svgPathWithPrecision(mark, kExportNumberDigits);
    if (data.isEmpty())
        return nullptr;
    const std::shared_ptr<const CLVGraphicStyle> style = graphic.graphicStyle();
    // The mark takes its style through the graphic, so the graphic wears a line-only style until
    // this function returns.
    const SvgGraphicDress dress(graphic);
    // The mark is stroked in the graphic's line and never filled.
    auto lineOnly = std::make_shared<CLVMutableGraphicStyle>(style ? *style : *CLVGraphicStyle::sharedDefaultDefault());
    lineOnly->setDrawsFill(false);
    lineOnly->setDrawsLine(true);
    graphic.setGraphicStyle(lineOnly);
    auto element = std::make_shared<CLVXMLElement>(QStringLiteral("path"));
    element->appendAttribute(QStringLiteral("d"), data);
    svgApplyRoot(*element, graphic, context, graphic.graphicTagString_Required() + QStringLiteral("_CenterMark"));
    return element;
}

namespace {

QString svgColorStyle(const char *property, const Color &color, const char *opacityProperty)
{
    // The property text may carry more than the property itself, such as "stroke:none;fill:",
    // since the colour is simply put behind it.
    QString text = QLatin1String(property) + svgHexColorText(color);
    const double alpha = graphicsColorFromColor(color).alpha;
    // An alpha within 0.08 of 1 is taken as opaque: 0.95 adds nothing, while 0.9 adds the opacity
    // property.
    if (std::fabs(alpha - 1) >= 0.08)
        text += QLatin1Char(';') + QLatin1String(opacityProperty) + compactNumberString(kSvgOpacityDigits, alpha);
    return text;
}

} // namespace

QString svgNoStrokeFillStyle(const Color &color)
{
    return svgColorStyle("stroke:none;fill:", color, "fill-opacity:");
}

QString svgStrokeStyle(const Color &color)
{
    return svgColorStyle("stroke:", color, "stroke-opacity:");
}

QString svgFillNoStrokeStyle(const Color &color)
{
    // Says the same as svgNoStrokeFillStyle but with the fill first, and uses the same tolerance
    // for the opacity.
    QString text = QStringLiteral("fill:") + svgHexColorText(color) + QStringLiteral(";stroke:none");
    const double alpha = graphicsColorFromColor(color).alpha;
    if (std::fabs(alpha - 1) >= 0.08)
        text += QStringLiteral(";fill-opacity:") + compactNumberString(kSvgOpacityDigits, alpha);
    return text;
}

void addSVGRectAttributes(CLVXMLElement &element, const Rect &rect)
{
    // x and y are the corner of the smallest coordinates, as SVG expects for a rectangle, and the
    // four numbers are rounded separately.
    const int digits = kExportNumberDigits;
    element.appendAttribute(QStringLiteral("x"), compactNumberString(digits, rect.minX()));
    element.appendAttribute(QStringLiteral("y"), compactNumberString(digits, rect.minY()));
    element.appendAttribute(QStringLiteral("width"), compactNumberString(digits, rect.width()));
    element.appendAttribute(QStringLiteral("height"), compactNumberString(digits, rect.height()));
}

std::optional<QString> svgPlainStyleString(const CLVGraphicStyle &style, const CLVShadow *shadow, SvgExportContext &context)
{
    // Without a tag or definitions the shadow adds no filter: the text refers to no definition.
    return svgStyleString(style, shadow, QString(), Rect(), context);
}

std::optional<QString> svgStrokeStyleWithWidth(double lineWidth, SvgExportContext &context)
{
    // One style for the whole run; only its width changes (main thread only).
    static CLVMutableGraphicStyle shared = [] {
        CLVMutableGraphicStyle style;
        style.setDrawsFill(false);
        style.setDrawsLine(true);
        style.setLineCapStyle(LineCap::Round);
        style.setLineJoinStyle(LineJoin::Bevel);
        return style;
    }();
    // Set on each call, so nothing of the last width remains. With no reference given, the text is
    // measured against the layer, and a width within 0.08 of the layer's is left out of it.
    shared.setLineWidth(lineWidth);
    return svgStyleStringAgainstStyle(shared, nullptr, context);
}

std::shared_ptr<CLVXMLElement> svgRepresentationPath(CLVGraphic &graphic, const BezierPath &path, const QString &id,
                                                     SvgExportContext &context)
{
    // Writes the path in the graphic's plain style: a gradient or pattern paint is not looked up
    // here, unlike in svgRepresentationFilledPath.
    auto element = std::make_shared<CLVXMLElement>(QStringLiteral("path"));
    element->appendAttribute(QStringLiteral("d"), svgPathWithPrecision(path, kExportNumberDigits));
    svgApplyRoot(*element, graphic, context, id);
    return element;
}

std::shared_ptr<CLVXMLElement> svgRepresentationFilledPath(CLVGraphic &graphic, const BezierPath &path, const QString &id,
                                                           SvgExportContext &context, bool withBands)
{
    auto element = std::make_shared<CLVXMLElement>(QStringLiteral("path"));
    element->appendAttribute(QStringLiteral("d"), svgPathWithPrecision(path, kExportNumberDigits));
    const SvgFillPaint paint = svgFillPaintForGraphic(graphic, context);
    svgApplyRoot(*element, graphic, context, id, &paint);
    // When bands are not wanted the element is returned alone, its fill already written as "none"
    // for a gradient without a native form.
    if (paint.vectorGradient && withBands && graphic.gradientFill())
        return svgRepresentationVectorGradient(*graphic.gradientFill(), std::move(element), graphic, context);
    return element;
}

std::shared_ptr<CLVXMLElement> svgRepresentationRect(CLVGraphic &graphic, const Rect &rect, const QString &id,
                                                     SvgExportContext &context)
{
    // Like svgRepresentationPath, this leaves gradient and pattern paints aside, so the rectangle
    // is filled in the style's own colour.
    auto element = std::make_shared<CLVXMLElement>(QStringLiteral("rect"));
    addSVGRectAttributes(*element, rect);
    svgApplyRoot(*element, graphic, context, id);
    return element;
}

} // namespace velloran
