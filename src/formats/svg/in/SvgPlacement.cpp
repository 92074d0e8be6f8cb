// Where finished graphics go: into the innermost open group, into the definitions inside defs, or
// to the drawing; the containers g, nested svg and symbol; defs with its own stacks; use copies;
// the gradient and stop definition elements.
#include "formats/svg/in/CLVXMLParserDelegate.h"
#include "formats/svg/SvgKeywords.h"

#include "attributes/CLVGradientFill.h"
#include "formats/svg/in/SvgMasks.h"
#include "formats/svg/in/SvgStrokePaint.h"
#include "formats/svg/in/SvgClipPaths.h"
#include "formats/svg/in/SvgElementTable.h"
#include "formats/svg/in/SvgTextElements.h"
#include "formats/svg/in/SvgGradients.h"
#include "formats/svg/in/SvgMarkers.h"
#include "formats/svg/in/SvgPatterns.h"
#include "formats/svg/in/SvgShapeBuilding.h"
#include "formats/svg/in/SvgValues.h"
#include "foundation/DrawingReadBudget.h"
#include "foundation/ErrorCatalogue.h"
#include "foundation/PlaneGeometry.h"
#include "geometry/ShapeRecognition.h"
#include "model/group/CLVCrop.h"
#include "model/group/CLVGroup.h"
#include "model/path/CLVBezier.h"
#include "model/roles/PathRole.h"

#include <QLocale>
#include <QString>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace velloran {

namespace {

CLVSVGGraphicStyle *svgGraphicStyleOf(const CLVGraphic &graphic)
{
    // Graphics the reader builds carry the style stack's style, with its references.
    return const_cast<CLVSVGGraphicStyle *>(CLVSVGGraphicStyle::of(graphic.graphicStyle().get()));
}

// A fill or stroke whose reference names no paint server that paints the graphic: the
// reference's fallback colour, which the style already holds, or nothing without one.
void paintWithoutServer(CLVGraphic &graphic, bool fill, bool fallbackAllowed = true)
{
    const CLVSVGGraphicStyle *style = svgGraphicStyleOf(graphic);
    if (!style)
        return;
    CLVSVGGraphicStyle plain = *style;
    if (fill) {
        plain.setSVGStyleURI(std::nullopt);
        if (!style->svgFillHasFallback() || !fallbackAllowed)
            plain.setDrawsFill(false);
    } else {
        plain.setSVGStrokeURI(std::nullopt);
        if (!style->svgStrokeHasFallback() || !fallbackAllowed)
            plain.setDrawsLine(false);
    }
    graphic.setGraphicStyle(std::make_shared<const CLVSVGGraphicStyle>(plain));
}

// The graphic named by name or tag string, newest first, then inside groups.
std::shared_ptr<CLVGraphic> findSvgGraphicIn(const std::vector<std::shared_ptr<CLVGraphic>> &graphics, const QString &wanted)
{
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        const CLVGraphic &graphic = **it;
        if ((graphic.nameGraphic() && *graphic.nameGraphic() == wanted) || graphic.graphicTagString() == wanted)
            return *it;
    }
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        if (!CLVGroup::asGroup(it->get()))
            continue;
        CLVGraphic *found = (*it)->graphicWithName(wanted);
        if (!found)
            found = (*it)->graphicWithTagString(wanted);
        if (found)
            return std::shared_ptr<CLVGraphic>(*it, found);
    }
    return nullptr;
}

// How many graphics a copy of the graphic makes, and how deep its groups nest.
void measureSvgGraphicTree(const CLVGraphic &graphic, std::uint64_t &count, int depth, int &deepest, std::uint64_t limit)
{
    ++count;
    deepest = std::max(deepest, depth);
    if (const CLVGroup *group = CLVGroup::asGroup(const_cast<CLVGraphic *>(&graphic))) {
        for (const std::shared_ptr<CLVGraphic> &member : group->groupArray()) {
            if (deepest > kSvgMaximumUseNesting || count > limit)
                return;
            measureSvgGraphicTree(*member, count, depth + 1, deepest, limit);
        }
    }
}

// The context style of a use applied to its copy: what the copy's graphics only inherited comes
// from the use element. A copy's graphics keep plain styles, so the reader's style, with what each
// graphic set itself, is read from the original, member by member.
void applySvgUseStyle(CLVGraphic &copy, const CLVGraphic &original, const CLVSVGGraphicStyle &context)
{
    if (CLVGroup *group = CLVGroup::asGroup(&copy)) {
        const CLVGroup *source = CLVGroup::asGroup(const_cast<CLVGraphic *>(&original));
        if (!source || source->memberCount() != group->memberCount())
            return;
        for (std::size_t index = 0; index < group->groupArray().size(); ++index)
            applySvgUseStyle(*group->groupArray()[index], *source->groupArray()[index], context);
        return;
    }
    const CLVSVGGraphicStyle *own = svgGraphicStyleOf(original);
    if (!own)
        own = svgGraphicStyleOf(copy);
    if (own) {
        auto styled = std::make_shared<CLVSVGGraphicStyle>(*own);
        styled->applySVGGraphicStyle(context);
        // The use is the element a copy's context paint names.
        copy.setGraphicStyle(svgStyleWithContextPaint(std::move(styled), context));
    }
}

// Whether the copy of a graphic stays visible under a use whose visibility is hidden or not:
// graphics whose element set visibility themselves keep it, and it passes down to their members.
// Members that end up hidden are taken out of their groups; false when nothing of the copy shows.
bool keepSvgVisibleCopy(const CLVXMLParserDelegate &reader, CLVGraphic &copy, const CLVGraphic &original, bool hidden)
{
    if (const std::optional<bool> own = reader.ownVisibility(&original))
        hidden = !*own;
    CLVGroup *group = CLVGroup::asGroup(&copy);
    const CLVGroup *source = CLVGroup::asGroup(const_cast<CLVGraphic *>(&original));
    if (!group || !source || group->memberCount() != source->memberCount())
        return !hidden;
    for (Index index = group->memberCount(); index-- > 0;) {
        const auto at = std::size_t(index);
        if (!keepSvgVisibleCopy(reader, *group->groupArray()[at], *source->groupArray()[at], hidden))
            group->groupRemoveGraphicAtIndex(index);
    }
    group->invalidateBounds();
    return group->memberCount() > 0;
}

// A use's opacity over its copy: the alpha of every colour the copy paints with.
void fadeSvgCopy(CLVGraphic &graphic, double opacity)
{
    if (CLVGroup *group = CLVGroup::asGroup(&graphic)) {
        for (const std::shared_ptr<CLVGraphic> &member : group->groupArray())
            fadeSvgCopy(*member, opacity);
        return;
    }
    const std::shared_ptr<const CLVGraphicStyle> &own = graphic.graphicStyle();
    if (!own)
        return;
    CLVMutableGraphicStyle faded(*own);
    if (const CLVSVGGraphicStyle *svg = svgGraphicStyleOf(graphic)) {
        auto styled = std::make_shared<CLVSVGGraphicStyle>(*svg);
        if (styled->fillColor())
            styled->setFillColor(styled->fillColor()->withAlpha(styled->fillColor()->alpha * opacity));
        if (styled->lineColor())
            styled->setLineColor(styled->lineColor()->withAlpha(styled->lineColor()->alpha * opacity));
        styled->setFillOpacity(styled->fillOpacity() * opacity);
        graphic.setGraphicStyle(std::move(styled));
        return;
    }
    if (faded.fillColor())
        faded.setFillColor(faded.fillColor()->withAlpha(faded.fillColor()->alpha * opacity));
    if (faded.lineColor())
        faded.setLineColor(faded.lineColor()->withAlpha(faded.lineColor()->alpha * opacity));
    graphic.setGraphicStyle(std::make_shared<const CLVGraphicStyle>(faded));
}

// The visibility in force at the open element: the nearest one an open element sets itself.
bool svgOpenElementsHidden(CLVXMLParserDelegate &reader)
{
    const std::vector<SvgAttributes> &stack = reader.attributesStack();
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        if (const std::optional<std::string> visibility = svgOwnProperty(*it, "visibility"); visibility && *visibility != "inherit")
            return *visibility == "hidden" || *visibility == "collapse";
    }
    return false;
}

// The graphic with the name or tag string, oldest first, then inside groups.
std::shared_ptr<CLVGraphic> findFirstSvgGraphicIn(const std::vector<std::shared_ptr<CLVGraphic>> &graphics, const QString &wanted)
{
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        if ((graphic->nameGraphic() && *graphic->nameGraphic() == wanted) || graphic->graphicTagString() == wanted)
            return graphic;
    }
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        if (!CLVGroup::asGroup(graphic.get()))
            continue;
        CLVGraphic *found = graphic->graphicWithName(wanted);
        if (!found)
            found = graphic->graphicWithTagString(wanted);
        if (found)
            return std::shared_ptr<CLVGraphic>(graphic, found);
    }
    return nullptr;
}

// What a use copies for "#id": the element itself, never a copy an earlier use made of it (copies
// keep the id as their name until the import ends). The definitions and the clean copies hold the
// elements in their own coordinates; a drawn element is the first of its name in the drawing.
SvgDefinition svgUseTarget(CLVXMLParserDelegate &reader, std::string_view text, bool &inDrawingCoordinates)
{
    inDrawingCoordinates = false;
    if (text.size() < 2 || text.front() != '#')
        return {};
    const std::string_view identifier = text.substr(1);
    const QString wanted = QString::fromUtf8(identifier.data(), qsizetype(identifier.size()));
    if (SvgDefinition found = findSVGDefinition(identifier, reader.definitions()); found.graphic) {
        // What defs holds is built in the drawing's coordinates, but a symbol's content in its own:
        // a graphic found inside a symbol shares the symbol's ownership.
        inDrawingCoordinates = true;
        for (const SvgDefinition &entry : reader.definitions()) {
            if (entry.graphic && !entry.graphic.owner_before(found.graphic) && !found.graphic.owner_before(entry.graphic)
                && reader.symbolAttributes(entry.graphic.get()))
                inDrawingCoordinates = false;
        }
        return found;
    }
    if (std::shared_ptr<CLVGraphic> found = findSvgGraphicIn(reader.useGraphics(), wanted))
        return {found, nullptr};
    if (auto *graphics = reader.drawingGraphics()) {
        if (std::shared_ptr<CLVGraphic> found = findFirstSvgGraphicIn(*graphics, wanted))
            return {found, nullptr};
    }
    return findSVGDefinition(identifier, reader.graphicStack());
}

// A use's copy placed by its transform: the members of plain groups one by one, so that each
// becomes the class the transform asks for (a circle stretched by a view box an oval) and a dashed
// one keeps where its dashes start.
std::shared_ptr<CLVGraphic> placeSvgCopy(std::shared_ptr<CLVGraphic> graphic, const CLVAffineTrans &transform)
{
    const std::uint32_t properties = transform.transformProperties();
    CLVGroup *group = CLVGroup::asGroup(graphic.get());
    if (!group || !CLVGroup::isPlainGroup(*graphic) || properties == 0
        || (properties & (kTransformPropertyIdentity | kTransformPropertyPureTranslation)))
        return svgUseCopyForTransform(std::move(graphic), transform);
    CLVGraphic::GraphicList members;
    members.reserve(group->groupArray().size());
    for (const std::shared_ptr<CLVGraphic> &member : group->groupArray())
        members.push_back(placeSvgCopy(member, transform));
    group->setGroupArray(std::move(members));
    group->invalidateBounds();
    return graphic;
}

bool tooManyGraphicsError(CLVError *error, std::uint64_t limit)
{
    if (!error || !error->isNull())
        return false;
    // The geometry error's code and suggestion; its description would blame the geometry, which
    // is not what is wrong.
    CLVError geometry;
    setSVGGeometryError(&geometry);
    *error = CLVError(geometry.code(), QStringLiteral("SVG Error: too many graphics."),
                      QStringLiteral("SVG Error: too many graphics (more than %1, or use elements nested deeper "
                                     "than %2 levels).")
                          .arg(limit)
                          .arg(kSvgMaximumUseNesting),
                      geometry.recoverySuggestion());
    return false;
}

// A group made by the reader: Fixed, tagged or named from the element's id.
std::shared_ptr<CLVGroup> svgReaderGroup(CLVXMLParserDelegate &reader, const SvgAttributes &attributes)
{
    auto group = std::make_shared<CLVGroup>();
    group->setGroupEdit(kGroupEditFixed);
    reader.loadGraphicTag(*group, attributes);
    return group;
}

// Hands a finished container's result to the entry below it, or to the drawing or definitions.
void handSvgContainerResult(CLVXMLParserDelegate &reader, std::shared_ptr<CLVGraphic> result)
{
    std::vector<SvgDefinition> &stack = reader.graphicStack();
    if (stack.size() == 1) {
        if (reader.buildingDefs() > 0) {
            if (!reader.doingSecondPass())
                reader.definitions().push_back({std::move(result), nullptr});
        } else if (auto *graphics = reader.drawingGraphics()) {
            graphics->push_back(std::move(result));
        }
        return;
    }
    const SvgDefinition &below = stack[stack.size() - 2];
    if (CLVGroup *group = CLVGroup::asGroup(below.graphic.get()))
        group->groupAddNewGraphic(result);
    else if (auto *marker = xmlElementAs<CLVSVGMarker>(below.element.get()))
        marker->markerAddGraphic(result);
}

// The attributes of a container element at its end, with its xml:space popped; null with the
// parse error when the stacks are empty.
const SvgAttributes *svgContainerEndAttributes(CLVXMLParserDelegate &reader)
{
    if (reader.graphicStack().empty() || reader.attributesStack().empty()) {
        (void)setSVGParseError(reader.errorOut());
        return nullptr;
    }
    const SvgAttributes &attributes = reader.attributesStack().back();
    if (hasSvgAttribute(attributes, svgkw::kXmlSpace))
        reader.context().popXMLSpace();
    return &attributes;
}

// An opacity the element gives itself, as a number or a percentage, kept in [0, 1]; none when
// not given or not readable.
std::optional<double> svgOwnAlpha(const SvgAttributes &attributes, std::string_view name)
{
    const std::optional<std::string> text = svgOwnProperty(attributes, name);
    double alpha = 1;
    if (!text || text->empty() || !readSVGNumber(*text, alpha) || !std::isfinite(alpha))
        return std::nullopt;
    if (text->back() == '%')
        alpha /= 100;
    return std::clamp(alpha, 0.0, 1.0);
}

// The opacity below 1 a container gives itself, taken out of its attributes (and its style
// attribute's declarations) so that the style its content inherits never folds it into their
// colours: the container's group carries it instead. None, and nothing changed, at 1 or without.
std::optional<double> takeSvgContainerOpacity(SvgAttributes &attributes)
{
    const std::optional<double> opacity = svgOwnAlpha(attributes, svgkw::kOpacity);
    if (!opacity || *opacity >= 1)
        return std::nullopt;
    std::string restyled;
    bool restyle = false;
    for (auto it = attributes.begin(); it != attributes.end();) {
        if (it->name == svgkw::kOpacity) {
            it = attributes.erase(it);
            continue;
        }
        if (it->name == svgkw::kStyle && it->value.find(svgkw::kOpacity) != std::string::npos) {
            std::string_view rest = it->value;
            while (!rest.empty()) {
                const std::size_t end = rest.find(';');
                const std::string_view declaration = rest.substr(0, end);
                rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
                std::string_view name = declaration.substr(0, declaration.find(':'));
                while (!name.empty() && isSvgWhiteSpace(name.front()))
                    name.remove_prefix(1);
                while (!name.empty() && isSvgWhiteSpace(name.back()))
                    name.remove_suffix(1);
                if (name == svgkw::kOpacity)
                    continue;
                if (!restyled.empty())
                    restyled += ';';
                restyled += declaration;
            }
            restyle = true;
        }
        ++it;
    }
    if (restyle)
        setSvgAttribute(attributes, svgkw::kStyle, restyled);
    return opacity;
}

// Whether fading every colour of the graphic by an opacity draws exactly what the opacity over
// the graphic as a whole draws: a path painting only one of fill and stroke in plain colours,
// so that nothing it paints lies over anything else it paints.
bool svgFadesExactly(const CLVGraphic &graphic)
{
    if (!graphic.role<PathRole>() || graphic.gradientFillIsOn() || graphic.patternIsOn())
        return false;
    const std::shared_ptr<const CLVGraphicStyle> &style = graphic.graphicStyle();
    return style && !(style->drawsFill() && style->drawsLine());
}

std::shared_ptr<CLVGraphic> applySvgOpacity(CLVXMLParserDelegate &reader, std::shared_ptr<CLVGraphic> graphic,
                                            double opacity)
{
    if (!graphic || !(opacity < 1))
        return graphic;
    if (CLVGroup::isPlainGroup(*graphic)) {
        CLVGroup *group = CLVGroup::asGroup(graphic.get());
        group->setGroupOpacity(group->groupOpacity() * opacity);
        return graphic;
    }
    if (svgFadesExactly(*graphic)) {
        fadeSvgCopy(*graphic, opacity);
        return graphic;
    }
    auto group = std::make_shared<CLVGroup>();
    group->setGroupEdit(kGroupEditFixed);
    group->setGroupEditInEffect(kGroupEditFixed);
    reader.createTagForGraphicXML(*group);
    group->groupAddNewGraphic(graphic);
    group->setGroupOpacity(opacity);
    group->invalidateBounds();
    return group;
}

// Whether an element that makes a viewport clips to it: unless its overflow is visible (auto
// reads the same), as for the svg and symbol elements SVG's own style sheet makes hidden.
bool svgViewportClips(const SvgAttributes &attributes)
{
    const std::optional<std::string> overflow = svgOwnProperty(attributes, "overflow");
    return !overflow || (*overflow != "visible" && *overflow != "auto");
}

// A viewport's place and size, x and y against the width and height of the reference, and
// width and height of 100 % when not given; false with the scanner's error.
bool readSvgViewport(CLVXMLParserDelegate &reader, const SvgAttributes &attributes, Size reference, Rect &viewport)
{
    const double factor = reader.context().pixelFactor;
    CLVError *error = reader.errorOut();
    double x = 0;
    double y = 0;
    double width = reference.width;
    double height = reference.height;
    if (!parseSVGLength("x", svgAttribute(attributes, "x"), &reference.width, x, error, factor)
        || !parseSVGLength("y", svgAttribute(attributes, "y"), &reference.height, y, error, factor)
        || !parseSVGLength(svgkw::kWidth, svgAttribute(attributes, svgkw::kWidth), &reference.width, width, error, factor)
        || !parseSVGLength(svgkw::kHeight, svgAttribute(attributes, svgkw::kHeight), &reference.height, height, error, factor))
        return false;
    viewport = Rect(x, y, width, height);
    return true;
}

// The element's view box (none when it has none or one without area) and the transform that maps
// it onto the viewport (a move to the viewport's corner without one); false with the error.
bool readSvgViewBoxMapping(CLVXMLParserDelegate &reader, const SvgAttributes &attributes, const Rect &viewport,
                           std::optional<Rect> &viewBox, AffineTransform &mapping)
{
    viewBox.reset();
    mapping = AffineTransform::translation(viewport.minX(), viewport.minY());
    const std::string *text = svgAttribute(attributes, svgkw::kViewBox);
    if (!text)
        return true;
    Rect box;
    if (!parseSVGViewBox(text, box, reader.scratch(), reader.errorOut(), reader.context().pixelFactor))
        return false;
    if (!(box.width() > 0) || !(box.height() > 0))
        return true;
    std::uint32_t mask = kSvgAlignDefault;
    if (!parseSVGPreserveAspectRatio(svgAttribute(attributes, svgkw::kPreserveAspectRatio), mask, reader.errorOut()))
        return false;
    viewBox = box;
    mapping = svgViewBoxTransform(box, viewport, mask);
    return true;
}

// The content cut to a viewport's outline: itself when it lies inside a rectangular outline,
// none when it lies outside it, else a crop group.
std::shared_ptr<CLVGraphic> clipSvgToViewport(CLVXMLParserDelegate &reader, std::shared_ptr<CLVGraphic> content,
                                              const BezierPath &outline)
{
    if (!content)
        return content;
    Rect rect;
    if (checkForRectangle(outline, rect)) {
        const Rect bounds = content->visibleBounds();
        if (rectContainsRectLoosely(rect, bounds))
            return content;
        const bool overlaps = rect.minX() < bounds.maxX() && bounds.minX() < rect.maxX() && rect.minY() < bounds.maxY()
                              && bounds.minY() < rect.maxY();
        if (!overlaps)
            return nullptr;
    }
    auto clip = std::make_shared<CLVBezier>();
    clip->loadNullProperties();
    clip->setBezPath(outline);
    CLVMutableGraphicStyle style = clip->graphicStyle() ? CLVMutableGraphicStyle(*clip->graphicStyle()) : CLVMutableGraphicStyle();
    style.setDrawsFill(false);
    style.setDrawsLine(false);
    clip->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(style));
    return svgCropGroup(content, clip, [&reader](CLVGraphic &made) { reader.createTagForGraphicXML(made); });
}

// Pushes the context of an element that makes a viewport: the hold entry that keeps the
// percentage reference outside it, the transform its content is drawn with, and the reference
// inside it.
void pushSvgViewportContext(CLVXMLParserDelegate &reader, const CLVAffineTrans &transform, Size inside)
{
    const Size outside = reader.currentRefSizeForPercent();
    SvgAttributes hold;
    hold.reserve(2);
    // Written exactly, so that the reference comes back unchanged at the element's end.
    const auto exact = [](double value) {
        char text[32];
        const auto written = std::to_chars(text, text + sizeof text, value);
        return std::string(text, written.ptr);
    };
    setSvgAttribute(hold, svgkw::kHoldWidth, exact(outside.width));
    setSvgAttribute(hold, svgkw::kHoldHeight, exact(outside.height));
    reader.attributesStack().push_back(std::move(hold));
    reader.transformStack().push_back(transform);
    reader.setCurrentRefSizeForPercent(inside);
}

} // namespace

bool CLVXMLParserDelegate::countMadeGraphics(std::uint64_t count)
{
    madeGraphics_ += count;
    if (madeGraphics_ > maximumGraphics_)
        return tooManyGraphicsError(&parseError_, maximumGraphics_);
    return chargeReadBudget(count > std::numeric_limits<std::uint64_t>::max() / kSvgBytesPerGraphic
                                ? std::numeric_limits<std::uint64_t>::max()
                                : count * kSvgBytesPerGraphic);
}

bool CLVXMLParserDelegate::chargeReadBudget(std::uint64_t bytes)
{
    if (!readBudget_)
        return true;
    const std::uint64_t read = budgetParser_ ? budgetParser_->bytesBeforeEvent() : readBudget_->totalBytes();
    if (readBudget_->takeAfterBytesRead(bytes, read))
        return true;
    return setFirstError(&parseError_, readBudget_->elementsExceededError());
}

void CLVXMLParserDelegate::setReferencedIds(std::optional<std::vector<std::string>> ids)
{
    referencedIds_ = std::move(ids);
    if (referencedIds_)
        std::sort(referencedIds_->begin(), referencedIds_->end());
}

bool CLVXMLParserDelegate::mayBeReferenced(const std::string &id) const
{
    return !referencedIds_ || std::binary_search(referencedIds_->begin(), referencedIds_->end(), id);
}

const SvgAttributes *CLVXMLParserDelegate::symbolAttributes(const CLVGraphic *graphic) const
{
    const auto found = symbols_.find(graphic);
    if (found == symbols_.end() || found->second.graphic.lock().get() != graphic)
        return nullptr;
    return &found->second.attributes;
}

std::optional<bool> CLVXMLParserDelegate::ownVisibility(const CLVGraphic *graphic) const
{
    const auto found = ownVisibility_.find(graphic);
    if (found == ownVisibility_.end() || found->second.graphic.lock().get() != graphic)
        return std::nullopt;
    return found->second.visible;
}

void CLVXMLParserDelegate::rememberOwnVisibilityOf(const std::shared_ptr<CLVGraphic> &graphic, const SvgAttributes &attributes)
{
    const std::string *given = svgAttribute(attributes, "visibility");
    const std::string *style = svgAttribute(attributes, svgkw::kStyle);
    if (!given && !(style && style->find("visibility") != std::string::npos))
        return;
    if (const std::optional<std::string> visibility = svgOwnProperty(attributes, "visibility"); visibility && *visibility != "inherit")
        rememberOwnVisibility(graphic, *visibility == "visible");
}

const std::vector<std::string> &CLVXMLParserDelegate::userLanguages()
{
    if (!userLanguages_) {
        std::vector<std::string> languages = context_.userLanguages;
        if (languages.empty()) {
            for (const QString &name : QLocale::system().uiLanguages()) {
                if (name != QLatin1String("C") && name != QLatin1String("POSIX"))
                    languages.push_back(name.toStdString());
            }
        }
        if (languages.empty())
            languages.emplace_back("en");
        userLanguages_ = std::move(languages);
    }
    return *userLanguages_;
}

bool CLVXMLParserDelegate::countUseCopies(std::uint64_t count)
{
    useCopies_ += count;
    const std::uint64_t limit = std::min(kSvgMaximumUseCopies, maximumGraphics_);
    if (useCopies_ > limit)
        return tooManyGraphicsError(&parseError_, limit);
    return countMadeGraphics(count);
}

SvgDefinition CLVXMLParserDelegate::clvPaintServer(std::string_view text) const
{
    // Paint servers are definition elements: a graphic of the same id (ids are meant to be
    // unique) is never one, so the drawing's graphics, which a large drawing holds by the
    // hundred thousand, are not searched for every filled shape.
    if (text.size() < 2 || text.front() != '#')
        return {};
    const std::string_view identifier = text.substr(1);
    const QString wanted = QString::fromUtf8(identifier.data(), qsizetype(identifier.size()));
    if (const SvgDefinition *found = lastDefinitionNamed(wanted))
        return *found;
    for (auto it = graphicStack_.rbegin(); it != graphicStack_.rend(); ++it) {
        if (it->element && it->element->name() == wanted)
            return *it;
    }
    return {};
}

const SvgDefinition *CLVXMLParserDelegate::lastDefinitionNamed(const QString &name) const
{
    if (definitionsIndexed_ > definitions_.size()) {
        definitionsByName_.clear();
        definitionsIndexed_ = 0;
    }
    for (; definitionsIndexed_ < definitions_.size(); ++definitionsIndexed_) {
        if (const std::shared_ptr<CLVXMLElement> &element = definitions_[definitionsIndexed_].element)
            definitionsByName_[element->name()] = definitionsIndexed_;
    }
    const auto found = definitionsByName_.find(name);
    return found == definitionsByName_.end() ? nullptr : &definitions_[found->second];
}

SvgDefinition CLVXMLParserDelegate::clvLinkObject(std::string_view text) const
{
    if (text.size() < 2 || text.front() != '#')
        return {};
    const std::string_view identifier = text.substr(1);
    const QString wanted = QString::fromUtf8(identifier.data(), qsizetype(identifier.size()));
    if (drawingGraphics_) {
        if (std::shared_ptr<CLVGraphic> found = findSvgGraphicIn(*drawingGraphics_, wanted))
            return {found, nullptr};
    }
    if (SvgDefinition found = findSVGDefinition(identifier, definitions_); !found.empty())
        return found;
    if (std::shared_ptr<CLVGraphic> found = findSvgGraphicIn(useGraphics_, wanted))
        return {found, nullptr};
    return findSVGDefinition(identifier, graphicStack_);
}

namespace {

// The bounds of the graphic's gradient outline in the drawing and its bounding box in the user
// space the transform maps into the drawing; without an outline the graphic's bounds stand for
// it, and without an inverse the drawing is the user space.
SvgGradientTarget svgGradientTargetOf(CLVGraphic &graphic, const CLVAffineTrans &userToDrawing)
{
    std::optional<BezierPath> outline = graphic.bezPathForGradientFill();
    if (!outline || outline->isEmpty())
        outline = BezierPath::withRect(graphic.hiddenBounds());
    const Rect bounds = outline->bounds();
    if (const std::optional<AffineTransform> back = userToDrawing.inverted())
        return {bounds, userToDrawing, back->transformPath(*outline).bounds()};
    return {bounds, CLVAffineTrans(), bounds};
}

// The gradient's target, the control-point bounds of the path a pattern fill is drawn in (which
// its phase counts from) and the fill opacity.
SvgPatternTarget svgPatternTargetOf(CLVGraphic &graphic, const CLVAffineTrans &userToDrawing, double fillOpacity)
{
    const SvgGradientTarget gradient = svgGradientTargetOf(graphic, userToDrawing);
    const std::optional<BezierPath> drawn = graphic.bezPath();
    return {gradient.userBounds, gradient.userToDrawing,
            drawn && !drawn->isEmpty() ? drawn->controlPointBounds() : graphic.hiddenBounds(), fillOpacity};
}

} // namespace

void CLVXMLParserDelegate::pushGraphic(std::shared_ptr<CLVGraphic> graphic,
                                       std::vector<std::shared_ptr<CLVGraphic>> *markers)
{
    if (!graphic)
        return;
    if (buildingDefs_ == 0)
        createTagForGraphicXML(*graphic);
    // A clip path takes only outlines: an opacity means nothing there.
    const bool clipOutline = !graphicStack_.empty() && xmlElementAs<CLVSVGClipPath>(graphicStack_.back().element.get());
    double opacity = clipOutline ? 1 : pushedOpacity_;
    if (const CLVSVGGraphicStyle *style = svgGraphicStyleOf(*graphic)) {
        if (style->svgStyleURI()) {
            // A graphic that paints its gradient or pattern and nothing else fades exactly through
            // the paint's opacity: it stays one graphic, and a gradient stays a shading on a PDF.
            const bool paintAlone = opacity < 1 && !style->drawsLine() && (!markers || markers->empty());
            const double fillOpacity = style->fillOpacity() * (paintAlone ? opacity : 1);
            const SvgDefinition found = clvPaintServer(*style->svgStyleURI());
            bool painted = false;
            if (auto *gradient = xmlElementAs<CLVSVGGradient>(found.element.get())) {
                if (auto fill = gradient->clvGradientFillWithDefs(
                        definitions_, svgGradientTargetOf(*graphic, currentTransform()), fillOpacity)) {
                    graphic->setGradientFill(std::move(fill));
                    opacity = paintAlone ? 1 : opacity;
                    painted = true;
                }
            } else if (auto *pattern = xmlElementAs<CLVSVGPattern>(found.element.get())) {
                if (auto fill = pattern->clvPatternFor(definitions_, svgPatternTargetOf(*graphic, currentTransform(),
                                                                                        fillOpacity))) {
                    graphic->setGraphicPattern(std::move(fill));
                    opacity = paintAlone ? 1 : opacity;
                    painted = true;
                }
            }
            if (!painted) {
                const auto *gradient = xmlElementAs<CLVSVGGradient>(found.element.get());
                paintWithoutServer(*graphic, true, !gradient || !gradient->stopless());
            }
        }
    }
    std::optional<std::string> clipURI;
    if (const CLVSVGGraphicStyle *style = svgGraphicStyleOf(*graphic))
        clipURI = style->svgStyleClipURI();
    graphic = paintSvgStroke(std::move(graphic), currentTransform());
    graphic = svgStrokeBelowFill(std::move(graphic), [this](CLVGraphic &made) { createTagForGraphicXML(made); });
    if (clipURI) {
        graphic = clipGraphic(std::move(graphic), *clipURI, currentTransform());
        if (!graphic)
            return;
    }
    // Inside a mask a masked shape stays whole: the mask takes its own mask's layers beside it.
    auto *intoMask = graphicStack_.empty() ? nullptr : xmlElementAs<CLVSVGMask>(graphicStack_.back().element.get());
    std::optional<SvgMaskLayers> ownMask;
    if (!attributesStack_.empty() && !clipOutline && intoMask) {
        ownMask = ownMaskLayers(*graphic, attributesStack_.back(), currentTransform());
        if (ownMask && ownMask->layers.empty())
            return;
    } else if (!attributesStack_.empty() && !clipOutline) {
        graphic = maskGraphic(std::move(graphic), attributesStack_.back(), currentTransform());
        if (!graphic)
            return;
    }
    if (markers && !markers->empty()) {
        auto group = std::make_shared<CLVGroup>();
        group->setGroupEdit(kGroupEditFixed);
        createTagForGraphicXML(*group);
        group->groupAddGraphic(graphic);
        graphic->didChange();
        for (const std::shared_ptr<CLVGraphic> &marker : *markers) {
            createTagForGraphicXML(*marker);
            marker->didChange();
            group->groupAddGraphic(marker);
        }
        group->invalidateBounds();
        graphic = group;
    }
    if (!attributesStack_.empty() && !clipOutline)
        applySvgFilter(*graphic, attributesStack_.back(), currentTransform());
    if (opacity < 1)
        graphic = applySvgOpacity(*this, std::move(graphic), opacity);
    graphic->didChange();
    if (!attributesStack_.empty())
        rememberOwnVisibilityOf(graphic, attributesStack_.back());
    if (!graphicStack_.empty()) {
        const SvgDefinition &top = graphicStack_.back();
        if (CLVGroup *group = CLVGroup::asGroup(top.graphic.get()))
            group->groupAddNewGraphic(graphic);
        else if (auto *clip = xmlElementAs<CLVSVGClipPath>(top.element.get()))
            clip->setClipCLVGraphic(graphic);
        else if (intoMask)
            intoMask->addMaskGraphic(graphic, std::move(ownMask));
        else if (auto *pattern = xmlElementAs<CLVSVGPattern>(top.element.get()))
            pattern->patternAddGraphic(graphic);
        else if (auto *marker = xmlElementAs<CLVSVGMarker>(top.element.get()))
            marker->markerAddGraphic(graphic);
        // Under any other container (a gradient, a definition not read yet) the graphic is dropped.
        return;
    }
    if (buildingDefs_ > 0) {
        if (!doingSecondPass_)
            definitions_.push_back({std::move(graphic), nullptr});
    } else if (drawingGraphics_) {
        drawingGraphics_->push_back(std::move(graphic));
    }
}

std::optional<SvgMaskLayers> CLVXMLParserDelegate::ownMaskLayers(CLVGraphic &graphic, const SvgAttributes &attributes,
                                               const CLVAffineTrans &transform)
{
    const std::optional<std::string> value = svgOwnProperty(attributes, "mask");
    if (!value || value->empty() || *value == svgkw::kNone || *value == svgkw::kInherit)
        return std::nullopt;
    std::string reference;
    if (value->starts_with("url(") && value->back() == ')')
        reference = value->substr(4, value->size() - 5);
    while (!reference.empty() && (reference.front() == '\'' || reference.front() == '"'))
        reference.erase(0, 1);
    while (!reference.empty() && (reference.back() == '\'' || reference.back() == '"'))
        reference.pop_back();
    const SvgDefinition found = findSVGLink(reference, definitions_);
    const auto *mask = xmlElementAs<CLVSVGMask>(found.element.get());
    // The box in the graphic's own user space: a turned shape's own box, not its turned bounds.
    Rect userBounds = graphic.hiddenBounds();
    if (const std::optional<AffineTransform> back = transform.inverted()) {
        const std::optional<BezierPath> outline = graphic.bezPath();
        userBounds = outline && !outline->isEmpty() ? back->transformPath(*outline).bounds()
                                                    : back->transformPath(BezierPath::withRect(userBounds)).bounds();
    }
    // A shape of the mask painted with a gradient has it resolved again for its outline in the
    // drawing, as the shape would be drawn there.
    const SvgMaskGradientResolver gradients = [this](const CLVGraphic &shape, const BezierPath &outline,
                                                     const CLVAffineTrans &contentToDrawing)
        -> std::shared_ptr<const CLVGradientFill> {
        const CLVSVGGraphicStyle *style = svgGraphicStyleOf(shape);
        auto *gradient = style && style->svgStyleURI()
                             ? xmlElementAs<CLVSVGGradient>(clvPaintServer(*style->svgStyleURI()).element.get())
                             : nullptr;
        if (!gradient)
            return nullptr;
        SvgGradientTarget target{outline.bounds(), contentToDrawing, outline.bounds()};
        if (const std::optional<AffineTransform> back = contentToDrawing.inverted())
            target.userBounds = back->transformPath(outline).bounds();
        return gradient->clvGradientFillWithDefs(definitions_, target, style->fillOpacity());
    };
    std::optional<SvgMaskLayers> layers
        = mask ? mask->maskLayersFor(userBounds, transform, context_.pixelFactor, gradients) : std::nullopt;
    if (!layers)
        context_.droppedFeatures.note("mask");
    return layers;
}

namespace {

// The one colour a graphic paints, when it paints nothing else: a filled shape with no stroke,
// gradient or pattern.
std::optional<Color> svgMaskPlainPaint(const CLVGraphic &graphic)
{
    const std::shared_ptr<const CLVGraphicStyle> &style = graphic.graphicStyle();
    if (CLVGroup::asGroup(&graphic) || !style || !style->drawsFill() || style->drawsLine() || !style->fillColor()
        || (graphic.gradientFill() && graphic.gradientFill()->gradientFillIsOn())
        || (graphic.graphicPattern() && graphic.graphicPattern()->patternIsOn()))
        return std::nullopt;
    return style->fillColor();
}

// The shape of a gradient layer of a mask filled with the gradient tinted to the plain colour
// the graphic under it paints.
std::shared_ptr<CLVGraphic> svgMaskTintedShape(const CLVGraphic &graphic, const SvgMaskLayer &layer, const Color &plain,
                                               bool alpha)
{
    auto tinted = std::make_shared<CLVBezier>();
    tinted->loadNullProperties();
    tinted->setBezPath(layer.outline);
    CLVMutableGraphicStyle style(*graphic.graphicStyle());
    style.setDrawsLine(false);
    tinted->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(style));
    tinted->setGradientFill(svgMaskTintedFill(*layer.luminance, plain, alpha));
    tinted->invalidateBounds();
    return tinted;
}

} // namespace

std::shared_ptr<CLVGraphic> CLVXMLParserDelegate::maskGraphic(std::shared_ptr<CLVGraphic> graphic,
                                                              const SvgAttributes &attributes,
                                                              const CLVAffineTrans &transform)
{
    if (!graphic)
        return graphic;
    const std::optional<SvgMaskLayers> layers = ownMaskLayers(*graphic, attributes, transform);
    if (!layers)
        return graphic;
    // Through a gradient of the mask only a graphic of one plain colour shows: as the gradient's
    // shape filled with it tinted to that colour, cut to the graphic.
    const bool shaded = std::any_of(layers->layers.begin(), layers->layers.end(),
                                    [](const SvgMaskLayer &layer) { return layer.luminance != nullptr; });
    const std::optional<Color> plain = shaded ? svgMaskPlainPaint(*graphic) : std::nullopt;
    const std::optional<BezierPath> drawnOutline = shaded ? graphic->bezPath() : std::nullopt;
    if (shaded && (!plain || !drawnOutline || drawnOutline->isEmpty())) {
        context_.droppedFeatures.note("mask");
        return graphic;
    }
    // One crop of the graphic for each shape of the mask, faded to its opacity, all in the region.
    const auto tagger = [this](CLVGraphic &made) { createTagForGraphicXML(made); };
    // The copies are made before any is faded: fading may change a graphic's own colours.
    std::vector<std::shared_ptr<CLVGraphic>> copies;
    bool originalTaken = false;
    for (const SvgMaskLayer &layer : layers->layers) {
        if (layer.luminance) {
            copies.push_back(nullptr);
        } else if (!originalTaken) {
            copies.push_back(graphic);
            originalTaken = true;
        } else {
            copies.push_back(graphic->copyWithZone());
            if (copies.back())
                tagger(*copies.back());
        }
    }
    std::vector<std::shared_ptr<CLVGraphic>> shown;
    for (std::size_t i = 0; i < layers->layers.size(); ++i) {
        const SvgMaskLayer &layer = layers->layers[i];
        std::shared_ptr<CLVGraphic> cut;
        if (layer.luminance) {
            std::shared_ptr<CLVGraphic> tinted = svgMaskTintedShape(*graphic, layer, *plain, layers->alpha);
            tagger(*tinted);
            cut = clipSvgToViewport(*this, std::move(tinted), *drawnOutline);
        } else if (copies[i]) {
            cut = clipSvgToViewport(*this, std::move(copies[i]), layer.outline);
        } else {
            continue;
        }
        for (const BezierPath &within : layer.alsoWithin)
            cut = clipSvgToViewport(*this, std::move(cut), within);
        if (cut && layer.opacity < 0.999)
            cut = applySvgOpacity(*this, std::move(cut), layer.opacity);
        if (cut)
            shown.push_back(std::move(cut));
    }
    if (shown.empty())
        return nullptr;
    std::shared_ptr<CLVGraphic> result = shown.front();
    if (shown.size() > 1) {
        auto group = std::make_shared<CLVGroup>();
        group->setGroupEdit(kGroupEditFixed);
        tagger(*group);
        for (const std::shared_ptr<CLVGraphic> &layer : shown) {
            layer->didChange();
            group->groupAddGraphic(layer);
        }
        group->invalidateBounds();
        result = group;
    }
    return clipSvgToViewport(*this, std::move(result), layers->region);
}

void CLVXMLParserDelegate::applySvgFilter(CLVGraphic &graphic, const SvgAttributes &attributes,
                                          const CLVAffineTrans &userToDrawing)
{
    const std::optional<std::string> value = svgOwnProperty(attributes, "filter");
    if (!value || value->empty() || *value == svgkw::kNone || *value == svgkw::kInherit)
        return;
    std::optional<SvgDropShadow> shadow;
    if (value->starts_with("url(#") && value->back() == ')') {
        std::string id = value->substr(5, value->size() - 6);
        while (!id.empty() && (id.back() == '\'' || id.back() == '"'))
            id.pop_back();
        if (const SvgDropShadow *found = filterShadow(id))
            shadow = *found;
    } else {
        shadow = svgDropShadowFunction(*value, context_);
    }
    if (!shadow) {
        context_.droppedFeatures.note("filter");
        return;
    }
    graphic.setGraphicShadow(svgShadowOf(*shadow, userToDrawing));
}

std::shared_ptr<CLVGraphic> CLVXMLParserDelegate::paintSvgStroke(std::shared_ptr<CLVGraphic> graphic,
                                                                 const CLVAffineTrans &userToDrawing)
{
    const CLVSVGGraphicStyle *style = svgGraphicStyleOf(*graphic);
    if (!style || !style->svgStrokeURI() || !style->drawsLine())
        return graphic;
    const SvgDefinition found = clvPaintServer(*style->svgStrokeURI());
    const auto tagger = [this](CLVGraphic &made) { createTagForGraphicXML(made); };
    std::shared_ptr<CLVGraphic> painted;
    auto *gradient = xmlElementAs<CLVSVGGradient>(found.element.get());
    if (gradient)
        painted = svgStrokeWithGradient(graphic, *gradient, definitions_, userToDrawing, tagger);
    else if (auto *pattern = xmlElementAs<CLVSVGPattern>(found.element.get()))
        painted = svgStrokeWithPattern(graphic, *pattern, definitions_, userToDrawing, tagger);
    if (painted)
        return painted;
    paintWithoutServer(*graphic, false, !gradient || !gradient->stopless());
    return graphic;
}

std::shared_ptr<CLVGraphic> CLVXMLParserDelegate::clipGraphic(std::shared_ptr<CLVGraphic> graphic,
                                                              const std::string &reference,
                                                              const CLVAffineTrans &transform)
{
    const SvgDefinition found = findSVGLink(reference, definitions_);
    const auto *clip = xmlElementAs<CLVSVGClipPath>(found.element.get());
    if (!clip)
        return graphic;
    return clip->clvCropGraphicWithGraphic(graphic, transform, context_.pixelFactor,
                                           [this](CLVGraphic &made) { createTagForGraphicXML(made); });
}

void CLVXMLParserDelegate::cleanPushGraphic(std::shared_ptr<CLVGraphic> graphic, const CLVAffineTrans &transform)
{
    if (!graphic)
        return;
    if (buildingDefs_ == 0)
        createTagForGraphicXML(*graphic);
    if (const CLVSVGGraphicStyle *style = svgGraphicStyleOf(*graphic)) {
        if (style->svgStyleURI()) {
            const SvgDefinition found = clvPaintServer(*style->svgStyleURI());
            bool painted = false;
            if (auto *gradient = xmlElementAs<CLVSVGGradient>(found.element.get())) {
                if (auto fill = gradient->clvGradientFillWithDefs(
                        definitions_, svgGradientTargetOf(*graphic, transform), style->fillOpacity())) {
                    graphic->setGradientFill(std::move(fill));
                    painted = true;
                }
            } else if (xmlElementAs<CLVSVGPattern>(found.element.get())) {
                // A pattern is laid when the copy is placed.
                painted = true;
            }
            if (!painted) {
                const auto *gradient = xmlElementAs<CLVSVGGradient>(found.element.get());
                paintWithoutServer(*graphic, true, !gradient || !gradient->stopless());
            }
        }
    }
    std::optional<std::string> clipURI;
    if (const CLVSVGGraphicStyle *style = svgGraphicStyleOf(*graphic))
        clipURI = style->svgStyleClipURI();
    graphic = paintSvgStroke(std::move(graphic), transform);
    graphic = svgStrokeBelowFill(std::move(graphic), [this](CLVGraphic &made) { createTagForGraphicXML(made); });
    if (clipURI)
        graphic = clipGraphic(std::move(graphic), *clipURI, transform);
    if (graphic && !attributesStack_.empty())
        applySvgFilter(*graphic, attributesStack_.back(), transform);
    if (graphic && pushedOpacity_ < 1)
        graphic = applySvgOpacity(*this, std::move(graphic), pushedOpacity_);
    if (graphic)
        useGraphics_.push_back(std::move(graphic));
}

void CLVXMLParserDelegate::beginDefinitions()
{
    setAside_.push_back({std::move(graphicStack_), std::move(attributesStack_), std::move(transformStack_)});
    graphicStack_.clear();
    attributesStack_.clear();
    transformStack_.clear();
    transformStack_.push_back(viewingBoxTransform_.value_or(CLVAffineTrans()));
    ++buildingDefs_;
    if (drawingGraphics_ && !drawingGraphics_->empty())
        markSecondPassNeeded();
}

bool CLVXMLParserDelegate::endDefinitions()
{
    if (buildingDefs_ <= 0 || setAside_.empty())
        return false;
    --buildingDefs_;
    SetAside &aside = setAside_.back();
    transformStack_ = std::move(aside.transforms);
    attributesStack_ = std::move(aside.attributes);
    graphicStack_ = std::move(aside.graphics);
    setAside_.pop_back();
    return true;
}

// --- the element operations -----------------------------------------------------------------------

bool startSVGDefs(CLVXMLParserDelegate &reader, SvgAttributes &)
{
    reader.beginDefinitions();
    return true;
}

bool endDefs(CLVXMLParserDelegate &reader)
{
    // An unbalanced end changes nothing; the parser's own check reports the file.
    (void)reader.endDefinitions();
    return true;
}

bool startGroupGraphic(CLVXMLParserDelegate &reader, SvgAttributes &attributes)
{
    if (const std::string *space = svgAttribute(attributes, svgkw::kXmlSpace))
        reader.context().pushXMLSpace(*space);
    std::shared_ptr<CLVGroup> group = svgReaderGroup(reader, attributes);
    if (const std::optional<double> opacity = takeSvgContainerOpacity(attributes))
        group->setGroupOpacity(*opacity);
    reader.pushGraphicStack({std::move(group), nullptr});
    return reader.countMadeGraphics(1);
}

bool startSvgShape(CLVXMLParserDelegate &, SvgAttributes &attributes)
{
    if (const std::optional<double> opacity = takeSvgContainerOpacity(attributes))
        setSvgAttribute(attributes, kSvgShapeOpacityName, std::to_string(*opacity));
    return true;
}

bool startSvgGeometryShape(CLVXMLParserDelegate &reader, SvgAttributes &attributes)
{
    if (hasSvgAttribute(attributes, svgkw::kStyle)) {
        for (const std::string_view name : {"x", "y", "width", "height", "rx", "ry", "cx", "cy", "r"}) {
            const std::optional<std::string> value = svgOwnProperty(attributes, name);
            const std::string *given = svgAttribute(attributes, name);
            if (!value || (given && *given == *value))
                continue;
            const double reference = 100;
            double length = 0;
            if (parseSVGLength(&*value, &reference, length, nullptr, reader.context().pixelFactor))
                setSvgAttribute(attributes, name, *value);
        }
    }
    return startSvgShape(reader, attributes);
}

double svgShapeOpacity(const SvgAttributes &attributes)
{
    return svgOwnAlpha(attributes, kSvgShapeOpacityName).value_or(1);
}

bool startNestedSVG(CLVXMLParserDelegate &reader, SvgAttributes &attributes)
{
    Rect viewport;
    if (!readSvgViewport(reader, attributes, reader.currentRefSizeForPercent(), viewport))
        return false;
    if (!(viewport.width() > 0) || !(viewport.height() > 0)) {
        // A viewport without area draws nothing, and nothing inside it is read.
        reader.skipContentOfOpenElement();
        return false;
    }
    std::optional<Rect> viewBox;
    AffineTransform mapping;
    if (!readSvgViewBoxMapping(reader, attributes, viewport, viewBox, mapping))
        return false;
    // The element's own transform places the viewport; the context push must not add it again.
    CLVAffineTrans outer = reader.currentTransform();
    for (auto it = attributes.begin(); it != attributes.end();) {
        if (it->name == svgkw::kTransform) {
            if (!parseSVGTransformAboutOrigin(it->value, attributes, reader.currentRefSizeForPercent(), outer, reader.context(),
                                              reader.errorOut()))
                return false;
            it = attributes.erase(it);
        } else {
            ++it;
        }
    }
    CLVAffineTrans inner = outer;
    inner.prepend(mapping);
    pushSvgViewportContext(reader, inner, viewBox ? viewBox->size : viewport.size);
    if (!startGroupGraphic(reader, attributes))
        return false;
    if (svgViewportClips(attributes)) {
        BezierPath outline = BezierPath::withRect(viewport);
        outline.transform(outer);
        reader.viewportClips().push_back({reader.graphicStack().size(), std::move(outline)});
    }
    return true;
}

bool startSymbol(CLVXMLParserDelegate &reader, SvgAttributes &attributes)
{
    // Percentages inside a symbol with a view box refer to the view box; its content is drawn
    // in the coordinates the symbol's own context push starts.
    if (const std::string *text = svgAttribute(attributes, svgkw::kViewBox)) {
        Rect box;
        if (!parseSVGViewBox(text, box, reader.scratch(), reader.errorOut(), reader.context().pixelFactor))
            return false;
        if (box.width() > 0 && box.height() > 0)
            pushSvgViewportContext(reader, reader.currentTransform(), box.size);
    }
    return startGroupGraphic(reader, attributes);
}

namespace {

// The end of a g, switch or nested svg; the viewport's clip, when given, cuts the result.
bool endSvgGroup(CLVXMLParserDelegate &reader, const BezierPath *viewportClip)
{
    std::vector<SvgDefinition> &stack = reader.graphicStack();
    if (!stack.empty() && !reader.attributesStack().empty())
        if (auto *text = xmlElementAs<CLVSVGImportText>(stack.back().element.get()); text && text->intaglioStandInForGroup())
            return endIntaglioTextGroup(reader);
    const SvgAttributes *ended = svgContainerEndAttributes(reader);
    if (!ended)
        return false;
    const SvgAttributes &attributes = *ended;
    std::shared_ptr<CLVGraphic> result = stack.back().graphic;
    if (CLVGroup *group = CLVGroup::asGroup(result.get())) {
        if (group->memberCount() == 0) {
            result.reset();
        } else if (group->memberCount() == 1) {
            // The group's opacity goes with its only member; a member that cannot take it
            // exactly stays in the group.
            // exactly stays in the group, and so does a faded group in an opaque one (which may
            // be a layer, whose members the drawing takes and whose opacity it has none of).
            const double opacity = group->groupOpacity();
            std::shared_ptr<CLVGraphic> only = group->groupArray().front();
            const CLVGroup *onlyGroup = CLVGroup::isPlainGroup(*only) ? CLVGroup::asGroup(only.get()) : nullptr;
            if (opacity < 1 ? !onlyGroup && !svgFadesExactly(*only) : onlyGroup && onlyGroup->groupOpacity() < 1) {
                group->setGroupEdit(kGroupEditFixed);
                group->setGroupEditInEffect(kGroupEditFixed);
                group->invalidateBounds();
            } else {
                result = applySvgOpacity(reader, std::move(only), opacity);
                const std::string *id = svgAttribute(attributes, svgkw::kId);
                if (id && !id->empty())
                    reader.setNameFromId(*result, QString::fromUtf8(id->data(), qsizetype(id->size())));
            }
        } else {
            group->setGroupEdit(kGroupEditFixed);
            group->setGroupEditInEffect(kGroupEditFixed);
            // Made when first asked for: a group's selection outline flattens every member.
            group->invalidateBounds();
        }
    }
    if (result && !reader.ownVisibility(result.get()))
        reader.rememberOwnVisibilityOf(result, attributes);
    if (result && viewportClip)
        result = clipSvgToViewport(reader, std::move(result), *viewportClip);
    if (result) {
        const CLVAffineTrans transform = reader.currentTransform();
        if (const auto style = reader.styleStack().svgGraphicStyleWithTransform(transform); style && style->svgStyleClipURI())
            result = reader.clipGraphic(std::move(result), *style->svgStyleClipURI(), transform);
    }
    if (result)
        result = reader.maskGraphic(std::move(result), attributes, reader.currentTransform());
    if (result)
        reader.applySvgFilter(*result, attributes, reader.currentTransform());
    if (result)
        handSvgContainerResult(reader, std::move(result));
    stack.pop_back();
    (void)reader.popAttributesStack();
    return true;
}

} // namespace

bool endGroupGraphic(CLVXMLParserDelegate &reader) { return endSvgGroup(reader, nullptr); }

bool endNestedSVG(CLVXMLParserDelegate &reader)
{
    std::vector<CLVXMLParserDelegate::ViewportClip> &clips = reader.viewportClips();
    if (!clips.empty() && clips.back().graphicDepth == reader.graphicStack().size()) {
        const BezierPath outline = std::move(clips.back().outline);
        clips.pop_back();
        return endSvgGroup(reader, &outline);
    }
    return endSvgGroup(reader, nullptr);
}

bool endFlowRegion(CLVXMLParserDelegate &reader)
{
    std::vector<SvgDefinition> &stack = reader.graphicStack();
    // A region outside any flowRoot has nothing to shape: it is dropped like one inside a
    // flowRoot that is not read, never treated as a broken file.
    const SvgAttributes *ended = svgContainerEndAttributes(reader);
    if (!ended)
        return false;
    const SvgAttributes &attributes = *ended;
    if (const std::shared_ptr<CLVGraphic> &region = stack.back().graphic) {
        reader.loadGraphicTag(*region, attributes);
        region->invalidateBounds();
        region->didChange();
    }
    // A region only shapes the text of the flowRoot around it and is never drawn itself.
    std::shared_ptr<CLVGraphic> region = stack.back().graphic;
    stack.pop_back();
    if (!stack.empty() && region)
        if (auto *root = xmlElementAs<CLVSVGImportText>(stack.back().element.get()); root && root->isFlowRoot())
            root->pushFlowRegion(std::move(region));
    (void)reader.popAttributesStack();
    return true;
}

bool endSymbol(CLVXMLParserDelegate &reader)
{
    std::vector<SvgDefinition> &stack = reader.graphicStack();
    const SvgAttributes *ended = svgContainerEndAttributes(reader);
    if (!ended)
        return false;
    const SvgAttributes &attributes = *ended;
    std::shared_ptr<CLVGraphic> result = stack.back().graphic;
    CLVGroup *group = CLVGroup::asGroup(result.get());
    if (group && group->memberCount() > 0) {
        if (group->memberCount() == 1 && CLVGroup::asGroup(group->groupArray().front().get())
            && (group->groupOpacity() >= 1 || CLVGroup::isPlainGroup(*group->groupArray().front())))
            result = applySvgOpacity(reader, group->groupArray().front(), group->groupOpacity());
        if (CLVGroup *kept = CLVGroup::asGroup(result.get())) {
            kept->assignGroupEdit(kGroupEditFixed);
            kept->invalidateBounds();
        }
        const CLVAffineTrans transform = reader.currentTransform();
        if (const auto style = reader.styleStack().svgGraphicStyleWithTransform(transform); style && style->svgStyleClipURI())
            result = reader.clipGraphic(result, *style->svgStyleClipURI(), transform);
        if (result) {
            reader.loadGraphicTag(*result, attributes);
            if (!reader.doingSecondPass()) {
                reader.definitions().push_back({result, nullptr});
                reader.rememberSymbol(result, attributes);
            }
        }
    }
    stack.pop_back();
    (void)reader.popAttributesStack();
    return reader.errorOut()->isNull();
}

bool endUseGraphic(CLVXMLParserDelegate &reader)
{
    if (reader.attributesStack().empty())
        return false;
    const SvgAttributes &attributes = reader.attributesStack().back();
    // A use that is not displayed draws nothing, whatever it names.
    if (const std::optional<std::string> display = svgOwnProperty(attributes, svgkw::kDisplay); display && *display == "none")
        return reader.popAttributesStack();
    const std::string *reference = svgLinkAttribute(attributes);
    bool inDrawingCoordinates = false;
    const SvgDefinition found = reference ? svgUseTarget(reader, *reference, inDrawingCoordinates) : SvgDefinition{};
    if (!found.graphic) {
        // Skipped without an error.
        (void)reader.popAttributesStack();
        return false;
    }
    const CLVAffineTrans placement = reader.currentTransform();
    const SvgAttributes *symbol = reader.symbolAttributes(found.graphic.get());
    // The drawing's view box already maps what defs holds (symbols excepted, built in their own
    // coordinates): the copy is taken back to user space before the use places it.
    std::optional<AffineTransform> sourceBase;
    if (inDrawingCoordinates && !symbol && reader.viewingBoxTransform())
        sourceBase = *reader.viewingBoxTransform();
    // What the copy inherits is in the coordinates it was built in.
    const std::optional<CLVSVGGraphicStyle> style
        = reader.styleStack().svgGraphicStyleWithTransform(sourceBase ? CLVAffineTrans(*sourceBase) : CLVAffineTrans());
    const Size reference0 = reader.currentRefSizeForPercent();
    const double factor = reader.context().pixelFactor;
    const std::string *xText = svgAttribute(attributes, "x");
    const std::string *yText = svgAttribute(attributes, "y");
    double x = 0;
    double y = 0;
    // A place that does not read is not given (zero), and noted.
    CLVError unread;
    if (!parseSVGLength("x", xText, &reference0.width, x, &unread, factor)) {
        reader.context().droppedFeatures.note("x");
        x = 0;
    }
    if (!parseSVGLength("y", yText, &reference0.height, y, &unread, factor)) {
        reader.context().droppedFeatures.note("y");
        y = 0;
    }
    CLVAffineTrans transform = placement;
    if (xText || yText)
        transform.prepend(AffineTransform::translation(x, y));

    // A symbol is drawn in a viewport of its own: its x, y, width and height, the use's width and
    // height over the symbol's, its view box mapped onto it, and cut to it unless its overflow
    // is visible.
    std::optional<BezierPath> viewportClip;
    if (symbol) {
        SvgAttributes sized;
        for (const std::string_view name : {std::string_view("x"), std::string_view("y"), svgkw::kWidth, svgkw::kHeight}) {
            const std::string *given = name == "x" || name == "y" ? nullptr : svgAttribute(attributes, name);
            if (!given)
                given = svgAttribute(*symbol, name);
            if (given)
                setSvgAttribute(sized, name, *given);
        }
        Rect viewport;
        if (!readSvgViewport(reader, sized, reference0, viewport))
            return false;
        if (!(viewport.width() > 0) || !(viewport.height() > 0))
            return reader.popAttributesStack();
        std::optional<Rect> viewBox;
        AffineTransform mapping;
        if (!readSvgViewBoxMapping(reader, *symbol, viewport, viewBox, mapping))
            return false;
        if (svgViewportClips(*symbol)) {
            viewportClip = BezierPath::withRect(viewport);
            viewportClip->transform(transform);
        }
        transform.prepend(mapping);
    }
    if (sourceBase) {
        if (const std::optional<AffineTransform> back = sourceBase->inverted())
            transform.prepend(*back);
    }

    const CLVGraphic *source = found.graphic.get();
    if (CLVGroup::isPlainGroup(*source)) {
        const CLVGroup *group = CLVGroup::asGroup(found.graphic.get());
        if (group->memberCount() == 1 && group->groupOpacity() >= 1)
            source = group->groupArray().front().get();
    }
    // Measured before copying, so an exponential file stops before it allocates.
    std::uint64_t count = 0;
    int deepest = 0;
    measureSvgGraphicTree(*source, count, 0, deepest, std::min(kSvgMaximumUseCopies, reader.maximumGraphics()));
    if (deepest > kSvgMaximumUseNesting)
        return tooManyGraphicsError(reader.errorOut(), reader.maximumGraphics());
    if (!reader.countUseCopies(count))
        return false;
    std::shared_ptr<CLVGraphic> instance = source->copyWithZone();
    if (!instance) {
        (void)reader.popAttributesStack();
        return false;
    }
    // What the copy inherits comes from the use; its visibility reaches every graphic of the copy
    // that does not set its own.
    const std::optional<double> opacity = svgOwnAlpha(attributes, svgkw::kOpacity);
    if (style) {
        CLVSVGGraphicStyle context = *style;
        context.setSVGStyleInheritance(0);
        if (opacity) {
            // The use's opacity fades the whole copy below; the colours it hands down keep the
            // opacities of fill and stroke alone.
            const std::optional<CLVSVGGraphicStyle> parent = reader.styleStack().parentSvgGraphicStyle();
            const double fillAlpha = svgOwnAlpha(attributes, svgkw::kFillOpacity)
                                         .value_or(parent && parent->fillColor() ? parent->fillColor()->alpha : 1);
            const double lineAlpha = svgOwnAlpha(attributes, svgkw::kStrokeOpacity)
                                         .value_or(parent && parent->lineColor() ? parent->lineColor()->alpha : 1);
            if (context.fillColor())
                context.setFillColor(context.fillColor()->withAlpha(fillAlpha));
            if (context.lineColor())
                context.setLineColor(context.lineColor()->withAlpha(lineAlpha));
        }
        applySvgUseStyle(*instance, *source, context);
    }
    if (!keepSvgVisibleCopy(reader, *instance, *source, svgOpenElementsHidden(reader)))
        return reader.popAttributesStack();
    instance = placeSvgCopy(std::move(instance), CLVAffineTrans(static_cast<const AffineTransform &>(transform)));
    if (opacity && *opacity < 1)
        instance = applySvgOpacity(reader, std::move(instance), *opacity);
    if (viewportClip) {
        instance->invalidateBounds();
        instance = clipSvgToViewport(reader, std::move(instance), *viewportClip);
        if (!instance)
            return reader.popAttributesStack();
    }
    // The copy stands for the use: a later use may name it by the use's id.
    if (hasSvgAttribute(attributes, svgkw::kId))
        reader.loadGraphicTag(*instance, attributes);
    reader.pushGraphic(std::move(instance), nullptr);
    (void)reader.popAttributesStack();
    return true;
}

// --- clip paths ---------------------------------------------------------------------------------

bool startClipPath(CLVXMLParserDelegate &reader, SvgAttributes &attributes)
{
    auto clip = std::make_shared<CLVSVGClipPath>();
    clip->loadFromAttributes(attributes);
    reader.pushGraphicStack({nullptr, std::move(clip)});
    // The outlines are built in the clip's own coordinates; the user's transform maps them.
    reader.transformStack().push_back(CLVAffineTrans());
    return true;
}

bool endClipPath(CLVXMLParserDelegate &reader)
{
    std::vector<SvgDefinition> &stack = reader.graphicStack();
    if (stack.empty() || reader.attributesStack().empty())
        return setSVGParseError(reader.errorOut());
    if (!reader.doingSecondPass())
        reader.definitions().push_back(stack.back());
    stack.pop_back();
    if (reader.transformStack().size() > 1)
        reader.transformStack().pop_back();
    (void)reader.popAttributesStack();
    return true;
}

// --- masks ------------------------------------------------------------------------------------------

bool startMask(CLVXMLParserDelegate &reader, SvgAttributes &attributes)
{
    auto mask = std::make_shared<CLVSVGMask>();
    const std::optional<std::string> type = svgOwnProperty(attributes, "mask-type");
    mask->loadFromAttributes(attributes, reader.context(), reader.currentRefSizeForPercent(), type && *type == "alpha");
    reader.pushGraphicStack({nullptr, std::move(mask)});
    // The content is built in the mask's own coordinates; the user's transform (or box) maps it.
    reader.transformStack().push_back(CLVAffineTrans());
    return true;
}

bool endMask(CLVXMLParserDelegate &reader)
{
    return endClipPath(reader);
}

// --- patterns ---------------------------------------------------------------------------------------

bool startPattern(CLVXMLParserDelegate &reader, SvgAttributes &attributes)
{
    auto pattern = std::make_shared<CLVSVGPattern>();
    if (!pattern->loadFromAttributes(attributes, reader.context(), reader.scratch(), reader.currentRefSizeForPercent(),
                                     reader.currentTransform(), reader.errorOut()))
        return false;
    reader.pushGraphicStack({nullptr, std::move(pattern)});
    return true;
}

bool endPattern(CLVXMLParserDelegate &reader)
{
    std::vector<SvgDefinition> &stack = reader.graphicStack();
    if (stack.empty() || reader.attributesStack().empty() || !xmlElementAs<CLVSVGPattern>(stack.back().element.get()))
        return setSVGDefsError(reader.errorOut());
    if (!reader.doingSecondPass())
        reader.definitions().push_back(stack.back());
    stack.pop_back();
    (void)reader.popAttributesStack();
    return true;
}

// --- gradients --------------------------------------------------------------------------------------

bool startGradient(CLVXMLParserDelegate &reader, SvgAttributes &attributes, std::shared_ptr<CLVSVGGradient> gradient)
{
    gradient->setPercentReference(reader.currentRefSizeForPercent());
    if (!gradient->loadFromAttributes(attributes, reader.context(), reader.scratch(), reader.errorOut()))
        return false;
    reader.pushGraphicStack({nullptr, std::move(gradient)});
    return true;
}

bool startLinearGradient(CLVXMLParserDelegate &reader, SvgAttributes &attributes)
{
    return startGradient(reader, attributes, std::make_shared<CLVSVGLinearGradient>());
}

bool startRadialGradient(CLVXMLParserDelegate &reader, SvgAttributes &attributes)
{
    return startGradient(reader, attributes, std::make_shared<CLVSVGRadialGradient>());
}

bool endGradient(CLVXMLParserDelegate &reader)
{
    std::vector<SvgDefinition> &stack = reader.graphicStack();
    if (stack.empty() || reader.attributesStack().empty())
        return setSVGDefsError(reader.errorOut());
    if (!reader.doingSecondPass())
        reader.definitions().push_back(stack.back());
    stack.pop_back();
    (void)reader.popAttributesStack();
    return true;
}

void resolveStopColorKeywordsInAttributes(CLVXMLParserDelegate &reader, SvgAttributes &attributes)
{
    const std::string *value = svgAttribute(attributes, svgkw::kStopColor);
    if (!value || reader.attributesStack().empty())
        return;
    const auto equalsNoCase = [](std::string_view a, std::string_view b) {
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
                return false;
        }
        return true;
    };
    std::string_view key;
    if (equalsNoCase(*value, "inherit"))
        key = svgkw::kStopColor;
    else if (equalsNoCase(*value, "currentColor"))
        key = "color";
    else
        return;
    const SvgAttributes &enclosing = reader.attributesStack().back();
    if (const std::string *replacement = svgAttribute(enclosing, key)) {
        const std::string copy = *replacement;
        setSvgAttribute(attributes, svgkw::kStopColor, copy);
    } else {
        for (auto it = attributes.begin(); it != attributes.end(); ++it) {
            if (it->name == svgkw::kStopColor) {
                attributes.erase(it);
                break;
            }
        }
    }
}

bool startGradientStop(CLVXMLParserDelegate &reader, SvgAttributes &attributes)
{
    resolveStopColorKeywordsInAttributes(reader, attributes);
    auto stop = std::make_shared<CLVSVGGradientStop>();
    if (!stop->loadFromAttributes(attributes, reader.context(), reader.scratch(), reader.errorOut()))
        return false;
    reader.pushGraphicStack({nullptr, std::move(stop)});
    return true;
}

bool endGradientStop(CLVXMLParserDelegate &reader)
{
    std::vector<SvgDefinition> &stack = reader.graphicStack();
    if (stack.empty() || reader.attributesStack().empty())
        return setSVGDefsError(reader.errorOut());
    auto *gradient = stack.size() >= 2 ? xmlElementAs<CLVSVGGradient>(stack[stack.size() - 2].element.get()) : nullptr;
    if (!gradient) {
        // A stop outside a gradient stops nothing: left out, and the rest is read.
        if (std::dynamic_pointer_cast<CLVSVGGradientStop>(stack.back().element))
            stack.pop_back();
        reader.context().droppedFeatures.note("<stop>");
        return reader.popAttributesStack();
    }
    if (auto stop = std::dynamic_pointer_cast<CLVSVGGradientStop>(stack.back().element))
        gradient->addGradientStop(std::move(stop));
    stack.pop_back();
    (void)reader.popAttributesStack();
    return true;
}

} // namespace velloran
