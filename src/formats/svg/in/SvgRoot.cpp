// The root svg element: the drawing's size from its width, height and view box, the transform
// that maps the view box onto that size (with page tiling for slice alignments), and at its end
// the result layers: one per top-level group, or one "Paper" layer.
#include "formats/svg/in/CLVXMLParserDelegate.h"
#include "formats/svg/SvgKeywords.h"
#include "formats/svg/in/SvgElementTable.h"
#include "formats/svg/in/SvgValues.h"

#include "foundation/ErrorCatalogue.h"
#include "model/group/CLVGroup.h"
#include "model/layer/CLVLayer.h"

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// Groups become layers only in files of fewer top-level graphics than this.
constexpr std::size_t kSvgLayerGroupLimit = 80;

bool svgNameContainsNoCase(const QString &text, QLatin1String word) { return text.contains(word, Qt::CaseInsensitive); }

// An odd count for a centred alignment, so that a middle page holds the middle of the content.
std::uint32_t svgOddPageCount(double count, bool middle)
{
    // The small subtraction keeps rounding noise from adding a page: 2.0000000001 counts as 2,
    // while 2.5 counts as 3. The result is at least 1, and a centred 2 becomes 3.
    auto n = std::uint32_t(std::max(1.0, std::ceil(count - 1e-9)));
    if (middle && n % 2 == 0)
        ++n;
    return n;
}

// The size covers all pages together, not a single one: whenever across or down rises above 1, the
// matching side of the size is set to that many page lengths. The two must change together, since
// the caller passes both on to the reader.
struct SvgViewportResult {
    AffineTransform transform;
    Size size;
    std::uint32_t across = 1;
    std::uint32_t down = 1;
};

// The view box (vx, vy, vw, vh) onto a viewport of w × h by the alignment mask.
SvgViewportResult svgViewportTransform(const Rect &viewBox, double w, double h, std::uint32_t mask, bool maskRead)
{
    SvgViewportResult result{AffineTransform(), Size{w, h}};
    const double vw = viewBox.width();
    const double vh = viewBox.height();
    AffineTransform v;
    // With a view box side of 0.05 or less the divisions below would blow up, so no scale is
    // worked out and only the origin shift at the end can apply.
    if (maskRead && vw > 0.05 && vh > 0.05) {
        const double sx = w / vw;
        const double sy = h / vh;
        // Scales that differ by less than 0.02 count as equal, and each axis then takes its own
        // scale, so the content fills the size exactly. A 200 × 100 view box on 400 × 201 gives 2
        // and 2.01, and no alignment or tiling is needed.
        if (std::abs(sx - sy) < 0.02 || (mask & kSvgAlignNone)) {
            v.scale(sx, sy);
        } else if (mask & kSvgAlignMeet) {
            // The smaller scale makes the whole view box fit, which leaves spare room on the other
            // axis only. For 100 × 100 on 300 × 200 the scales are 3 and 2, so s is 2 and the
            // content is 200 wide: tx is 50 when centred and 100 for the max alignment. With
            // neither bit set the content stays at the left or top edge.
            const double s = std::min(sx, sy);
            double tx = 0;
            double ty = 0;
            if (sy <= sx) {
                tx = (mask & kSvgAlignXMid) ? w / 2 - vw * s / 2 : (mask & kSvgAlignXMax) ? w - vw * s : 0;
            } else {
                ty = (mask & kSvgAlignYMid) ? h / 2 - vh * s / 2 : (mask & kSvgAlignYMax) ? h - vh * s : 0;
            }
            // Scaled first, then moved: the translation is in drawing points.
            v = AffineTransform::scaling(s, s);
            v.append(AffineTransform::translation(tx, ty));
        } else if (mask & kSvgAlignSlice) {
            // Slice never cuts content off here. The axis with the larger scale sets the fit, and
            // the other one grows by whole pages: down in this branch, across in the next.
            if (sy <= sx) {
                const bool middle = mask & kSvgAlignYMid;
                if (sx > 1) {
                    const std::uint32_t n = svgOddPageCount(sx, middle);
                    const double height = h * n;
                    result.down = n;
                    result.size.height = height;
                    v = AffineTransform::scaling(sx, sx);
                    if (middle)
                        v.append(AffineTransform::translation(0, height / 2 - (height / n) * std::floor(n / 2)));
                } else {
                    // At a scale of 1 or less the content keeps its own size, and pages are added
                    // until they hold its height. A 100 × 250 view box on 100 × 100 needs 2.5, so
                    // 3 pages and a height of 300; the 50 left over gives a ty of 25 when centred,
                    // 50 for the max alignment and 0 otherwise.
                    const std::uint32_t n = svgOddPageCount(vh / h, middle);
                    result.down = n;
                    result.size.height = n * h;
                    const double ty = middle ? (n * h - vh) / 2 : (mask & kSvgAlignYMax) ? n * h - vh : 0;
                    v = AffineTransform::translation(0, ty);
                }
            } else {
                const bool middle = mask & kSvgAlignXMid;
                if (sy > 1) {
                    const std::uint32_t n = svgOddPageCount(sy, middle);
                    const double width = w * n;
                    result.across = n;
                    result.size.width = width;
                    v = AffineTransform::scaling(sy, sy);
                    if (middle)
                        v.append(AffineTransform::translation(width / 2 - (width / n) * std::floor(n / 2), 0));
                } else {
                    // The same reckoning as for the height above, with pages laid side by side.
                    const std::uint32_t n = svgOddPageCount(vw / w, middle);
                    result.across = n;
                    result.size.width = n * w;
                    const double tx = middle ? (n * w - vw) / 2 : (mask & kSvgAlignXMax) ? n * w - vw : 0;
                    v = AffineTransform::translation(tx, 0);
                }
            }
        }
    }
    // The shift goes in front of the scale because the origin is in view box units: with a minX of
    // 10 and a scale of 2, x = 10 must land on 0, not on 10. Origins within 1 of zero are left as
    // they are, matching the test in the caller.
    if (std::abs(viewBox.minX()) > 1 || std::abs(viewBox.minY()) > 1)
        v.prepend(AffineTransform::translation(-viewBox.minX(), -viewBox.minY()));
    result.transform = v;
    return result;
}

// The root's sizing attributes that do not read (or give a negative size) are not given, and
// noted: the drawing opens at its default size rather than being refused.
void dropUnreadableRootAttributes(SvgAttributes &attributes, SvgImportContext &context)
{
    // Erasing moves the remaining attributes, so a pointer got from svgAttribute before a drop
    // must not be used after it. The lookups here are made afresh for each name, and the caller
    // fetches its own only once this function is done.
    const auto drop = [&](std::string_view name) {
        context.droppedFeatures.note(name);
        attributes.erase(std::remove_if(attributes.begin(), attributes.end(),
                                        [&](const XmlAttribute &attribute) { return attribute.name == name; }),
                         attributes.end());
    };
    if (const std::string *text = svgAttribute(attributes, svgkw::kViewBox)) {
        Rect viewBox;
        SvgScratch scratch;
        // The null error pointer makes this a trial read: a bad value is noted as a dropped
        // feature and leaves no import error behind.
        if (!parseSVGViewBox(text, viewBox, scratch, nullptr, context.pixelFactor))
            drop(svgkw::kViewBox);
    }
    for (const std::string_view name : {svgkw::kWidth, svgkw::kHeight}) {
        const std::string *text = svgAttribute(attributes, name);
        // Any positive reference would do, as the value is thrown away; it is there so that a
        // percentage can be read and its sign checked. Zero passes, while negative and non-finite
        // values are dropped.
        const double reference = 100;
        double value = 0;
        if (text && (!parseSVGLength(name, text, &reference, value, nullptr, context.pixelFactor) || !std::isfinite(value) || value < 0))
            drop(name);
    }
    if (const std::string *text = svgAttribute(attributes, svgkw::kPreserveAspectRatio)) {
        std::uint32_t mask = 0;
        if (!parseSVGPreserveAspectRatio(text, mask, nullptr))
            drop(svgkw::kPreserveAspectRatio);
    }
}

} // namespace

// Settles the size first, then begins the drawing with it, and only then hands over the percentage
// reference, the view box transform and the pages. False means that an attribute failed to read,
// with the error going to the reader's error slot.
bool startSVGDrawingWithAttributes(CLVXMLParserDelegate &reader, SvgAttributes &attributes)
{
    SvgImportContext &context = reader.context();
    CLVError *error = reader.errorOut();
    dropUnreadableRootAttributes(attributes, context);
    // This default remains when there is no view box and width or height is missing; a lone width
    // or height is then ignored.
    Size size = reader.svgDrawingSize();
    const std::string *width = svgAttribute(attributes, svgkw::kWidth);
    const std::string *height = svgAttribute(attributes, svgkw::kHeight);
    std::optional<SvgViewportResult> viewport;
    std::optional<Size> viewBoxSize;
    if (const std::string *viewBoxText = svgAttribute(attributes, svgkw::kViewBox)) {
        Rect viewBox;
        if (!parseSVGViewBox(viewBoxText, viewBox, reader.scratch(), error, context.pixelFactor))
            return false;
        // The view box stands in for whichever of width and height is not given, and its sides are
        // also what percentages in those two refer to.
        size = viewBox.size;
        const double viewWidth = viewBox.size.width;
        const double viewHeight = viewBox.size.height;
        if (width && !parseSVGLength(svgkw::kWidth, width, &viewWidth, size.width, error, context.pixelFactor))
            return false;
        if (height && !parseSVGLength(svgkw::kHeight, height, &viewHeight, size.height, error, context.pixelFactor))
            return false;
        // The test also guards the divisions below. A 200 × 100 view box with only a width of 400
        // gets a height of 400 × 100 / 200 = 200.
        if (viewWidth > 0 && viewHeight > 0) {
            viewBoxSize = viewBox.size;
            // One side given: the other keeps the view box's proportions.
            if (width && !height)
                size.height = size.width * viewHeight / viewWidth;
            else if (height && !width)
                size.width = size.height * viewWidth / viewHeight;
        }
        // When size and origin agree with the view box to within 1, user space already is drawing
        // space: the viewport stays empty, and no transform or page count is set.
        if (std::abs(size.width - viewWidth) > 1 || std::abs(size.height - viewHeight) > 1
            || std::abs(viewBox.minX()) > 1 || std::abs(viewBox.minY()) > 1) {
            std::uint32_t mask = kSvgAlignDefault;
            const bool maskRead = parseSVGPreserveAspectRatio(svgAttribute(attributes, svgkw::kPreserveAspectRatio), mask, error);
            if (!maskRead)
                return false;
            viewport = svgViewportTransform(viewBox, size.width, size.height, mask, maskRead);
            // From here the size is that of all tiled pages, which is what the drawing must begin
            // with.
            size = viewport->size;
        }
    } else if (width && height) {
        // Copies are needed because size is also the output: each percentage must refer to the
        // default side, not to a value being written.
        const double referenceWidth = size.width;
        const double referenceHeight = size.height;
        if (!parseSVGLength(svgkw::kWidth, width, &referenceWidth, size.width, error, context.pixelFactor)
            || !parseSVGLength(svgkw::kHeight, height, &referenceHeight, size.height, error, context.pixelFactor))
            return false;
    }
    // Paired with the pop in endSVGDrawing, which looks for the same attribute on the root.
    if (const std::string *space = svgAttribute(attributes, svgkw::kXmlSpace))
        context.pushXMLSpace(*space);
    if (context.generatorCode == kSvgGeneratorIntaglio) {
        // A failure here lets the parse go on; the import then fails with it.
        if (const std::string *ruler = svgAttribute(attributes, "intaglio:ruler"))
            reader.parseIntaglioRuler(*ruler);
        if (const std::string *grid = svgAttribute(attributes, "intaglio:grid"))
            reader.parseIntaglioGuides(*grid);
    }
    reader.beginDrawing(size);
    // Percentages inside the drawing refer to its view box, the user space's own viewport.
    if (viewBoxSize)
        reader.setCurrentRefSizeForPercent(*viewBoxSize);
    if (viewport) {
        const CLVAffineTrans transform(viewport->transform);
        reader.setViewingBoxTransform(transform);
        reader.setPages(viewport->across, viewport->down);
        // Above the reader's initial transform; the root's context pop never takes it off.
        AffineTransform inside = viewport->transform;
        // A point passes through the view box transform first and then through what the reader
        // already had.
        inside.append(reader.currentTransform());
        reader.transformStack().push_back(CLVAffineTrans(inside));
    }
    return true;
}

void CLVXMLParserDelegate::parseIntaglioRuler(std::string_view text)
{
    // The scale comes back as the result and the ruler settings through rulers_. Nothing is
    // returned to the caller, so a failure shows only in parseError_.
    drawingScale_ = intaglioScaleFromRulerString(text, &rulers_, &parseError_);
}

void CLVXMLParserDelegate::parseIntaglioGuides(std::string_view text)
{
    intaglioGrid_ = intaglioGridFromString(text, context_.workingRGBSpace, &parseError_);
}

// Turns the collected top-level graphics into layers and hands them to the reader. A missing or
// empty list ends in the no-graphics error instead, before any layer is built.
bool endSVGDrawing(CLVXMLParserDelegate &reader)
{
    std::vector<std::shared_ptr<CLVGraphic>> *graphics = reader.drawingGraphics();
    if (!graphics || graphics->empty())
        return setSVGNoGraphicsError(reader.errorOut());
    std::optional<Color> background;
    if (const std::optional<CLVSVGGraphicStyle> style = reader.styleStack().svgGraphicStyleWithTransform(CLVAffineTrans()))
        background = style->svgBackgroundColor();

    const std::int32_t generator = reader.context().generatorCode;
    // All or nothing: 79 plain groups may still become layers, but 80 graphics, or one top-level
    // graphic that is not a plain opaque group, send everything to the single paper layer.
    bool groupsBecomeLayers = graphics->size() < kSvgLayerGroupLimit;
    bool anyLayerName = false;
    bool allNamed = true;
    for (const std::shared_ptr<CLVGraphic> &graphic : *graphics) {
        if (!groupsBecomeLayers)
            break;
        // A layer has no opacity of its own: a faded group stays a group.
        if (!CLVGroup::isPlainGroup(*graphic) || CLVGroup::asGroup(graphic.get())->groupOpacity() < 1) {
            groupsBecomeLayers = false;
            break;
        }
        const std::optional<QString> &name = graphic->nameGraphic();
        if (name && svgNameContainsNoCase(*name, QLatin1String("layer")))
            anyLayerName = true;
        // A missing name or one of a single character does not count as a name someone gave on
        // purpose.
        if (!name || name->size() < 2)
            allNamed = false;
    }
    // Plain groups alone are not enough; something must suggest that they were meant as layers.
    // From another generator, "bg", "Shapes" and an unnamed group stay groups, but if one of them
    // were called "Layer 1", all three would become layers. The name flags are complete here
    // whenever they matter, as the loop stops early only after clearing groupsBecomeLayers.
    groupsBecomeLayers = groupsBecomeLayers
                         && (generator == kSvgGeneratorVelloran || generator == kSvgGeneratorIntaglio
                             || generator == kSvgGeneratorApple || graphics->size() == 1 || anyLayerName || allNamed);

    std::vector<std::shared_ptr<CLVLayer>> layers;
    if (groupsBecomeLayers) {
        for (std::size_t index = 0; index < graphics->size(); ++index) {
            // The loop above has found each entry to be a plain group, so the pointer is used
            // without a check.
            CLVGroup *group = CLVGroup::asGroup((*graphics)[index].get());
            QString name;
            if (group->nameGraphic() && !group->nameGraphic()->isEmpty()) {
                name = *group->nameGraphic();
            } else if (generator == kSvgGeneratorIntaglio) {
                // The number is the group's zero-based place in the document, padded to two
                // digits: the first unnamed group at the start gives "Intaglio-Layer-00".
                name = QStringLiteral("Intaglio-Layer-%1").arg(qulonglong(index), 2, 10, QLatin1Char('0'));
            } else {
                // The tag has to be made before it is read as the name on the next line.
                reader.createTagForGraphicXML(*group);
                name = group->graphicTagString();
            }
            if (generator == kSvgGeneratorApple)
                name += QStringLiteral("-SFSymbol");
            auto layer = std::make_shared<CLVLayer>();
            layer->setLayerName(name);
            layer->setLayerState(LayerState::On);
            // The members move straight into the layer and the group itself is left out, so of the
            // group only its name lives on.
            for (const std::shared_ptr<CLVGraphic> &member : group->groupArray()) {
                reader.createTagForGraphicXML(*member);
                layer->addGraphic(member);
            }
            // Inserting at the front reverses the order: groups A, B, C give layers C, B, A. SVG
            // paints later elements on top, so the topmost group comes first in the list.
            layers.insert(layers.begin(), layer);
        }
        const QString paper = QString::fromLatin1(kPaperLayerName);
        // Gives the first layer in list order that passes the test, or a null pointer, which lets
        // the chain below use it as a condition.
        const auto named = [&](const auto &test) {
            for (const std::shared_ptr<CLVLayer> &layer : layers) {
                if (test(layer->layerName()))
                    return layer;
            }
            return std::shared_ptr<CLVLayer>();
        };
        // Makes sure that one layer bears the paper name, trying the closest match first and
        // renaming at most one layer. An exact match needs no change, hence the empty branch. The
        // looser test ignores case and looks anywhere in the name; a lone layer is renamed
        // whatever it is called.
        if (named([&](const QString &n) { return n == paper; })) {
        } else if (auto prefixed = named([](const QString &n) { return n == QLatin1String("layer_Paper"); })) {
            prefixed->setLayerName(paper);
        } else if (auto containing = named([&](const QString &n) { return n.contains(paper, Qt::CaseInsensitive); })) {
            containing->setLayerName(paper);
        } else if (layers.size() == 1) {
            layers.front()->setLayerName(paper);
        } else {
            // Added at the back of the list, behind the layer made from the document's first
            // group.
            layers.push_back(CLVLayer::paperLayer());
        }
    } else {
        auto layer = CLVLayer::paperLayer();
        layer->setLayerState(LayerState::Active);
        // Graphics keep their document order inside the layer; only the list of layers above is
        // reversed.
        for (const std::shared_ptr<CLVGraphic> &graphic : *graphics) {
            reader.createTagForGraphicXML(*graphic);
            layer->addGraphic(graphic);
        }
        layers.push_back(std::move(layer));
    }
    reader.finishDrawing(std::move(layers), background);
    // Pops only what the root pushed. This reads the top of the attributes stack, so the root's
    // attributes must still be there when the function is called.
    if (!reader.attributesStack().empty() && hasSvgAttribute(reader.attributesStack().back(), "xml:space"))
        reader.context().popXMLSpace();
    return true;
}

} // namespace velloran
