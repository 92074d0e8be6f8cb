// Where finished graphics go: into the innermost open group, into the definitions inside defs, or
// to the drawing; the containers g, nested svg and symbol; defs with its own stacks; use copies;
// the gradient and stop definition elements.
#include "formats/svg/in/CLVXMLParserDelegate.h"
#include "formats/svg/SvgKeywords.h"

#include "attributes/CLVGradientFill.h"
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
#include "model/graphic/CLVGraphic.h"
#include "model/group/CLVGroup.h"

#include <QString>

#include <algorithm>
#include <limits>

namespace velloran {

namespace {

CLVSVGGraphicStyle *svgGraphicStyleOf(const CLVGraphic &graphic)
{
    // Graphics the reader builds carry the style stack's style, with its references.
    return const_cast<CLVSVGGraphicStyle *>(dynamic_cast<const CLVSVGGraphicStyle *>(graphic.graphicStyle().get()));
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
// from the use element.
void applySvgUseStyle(CLVGraphic &graphic, const CLVSVGGraphicStyle &context)
{
    if (CLVGroup *group = CLVGroup::asGroup(&graphic)) {
        for (const std::shared_ptr<CLVGraphic> &member : group->groupArray())
            applySvgUseStyle(*member, context);
        return;
    }
    if (const CLVSVGGraphicStyle *own = svgGraphicStyleOf(graphic)) {
        auto styled = std::make_shared<CLVSVGGraphicStyle>(*own);
        styled->applySVGGraphicStyle(context);
        graphic.setGraphicStyle(std::move(styled));
    }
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
    else if (auto *marker = dynamic_cast<CLVSVGMarker *>(below.element.get()))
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
    for (const std::vector<SvgDefinition> *list : {&definitions_, &graphicStack_}) {
        for (auto it = list->rbegin(); it != list->rend(); ++it) {
            if (it->element && it->element->name() == wanted)
                return *it;
        }
    }
    return {};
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

} // namespace

void CLVXMLParserDelegate::pushGraphic(std::shared_ptr<CLVGraphic> graphic,
                                       std::vector<std::shared_ptr<CLVGraphic>> *markers)
{
    if (!graphic)
        return;
    if (buildingDefs_ == 0)
        createTagForGraphicXML(*graphic);
    if (const CLVSVGGraphicStyle *style = svgGraphicStyleOf(*graphic)) {
        if (style->svgStyleURI()) {
            const SvgDefinition found = clvPaintServer(*style->svgStyleURI());
            if (auto *gradient = dynamic_cast<CLVSVGGradient *>(found.element.get())) {
                if (auto fill = gradient->clvGradientFillWithDefs(
                        definitions_, svgGradientTargetOf(*graphic, currentTransform()), style->fillOpacity()))
                    graphic->setGradientFill(std::move(fill));
            } else if (auto *pattern = dynamic_cast<CLVSVGPattern *>(found.element.get())) {
                if (auto fill = pattern->clvPatternWithBounds(graphic->hiddenBounds()))
                    graphic->setGraphicPattern(std::move(fill));
            }
        }
    }
    std::optional<std::string> clipURI;
    if (const CLVSVGGraphicStyle *style = svgGraphicStyleOf(*graphic))
        clipURI = style->svgStyleClipURI();
    graphic = svgStrokeBelowFill(std::move(graphic), [this](CLVGraphic &made) { createTagForGraphicXML(made); });
    if (clipURI) {
        graphic = clipGraphic(std::move(graphic), *clipURI, currentTransform());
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
    graphic->didChange();
    if (!graphicStack_.empty()) {
        const SvgDefinition &top = graphicStack_.back();
        if (CLVGroup *group = CLVGroup::asGroup(top.graphic.get()))
            group->groupAddNewGraphic(graphic);
        else if (auto *clip = dynamic_cast<CLVSVGClipPath *>(top.element.get()))
            clip->setClipCLVGraphic(graphic);
        else if (auto *pattern = dynamic_cast<CLVSVGPattern *>(top.element.get()))
            pattern->patternAddGraphic(graphic);
        else if (auto *marker = dynamic_cast<CLVSVGMarker *>(top.element.get()))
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

std::shared_ptr<CLVGraphic> CLVXMLParserDelegate::clipGraphic(std::shared_ptr<CLVGraphic> graphic,
                                                              const std::string &reference,
                                                              const CLVAffineTrans &transform)
{
    const SvgDefinition found = findSVGLink(reference, definitions_);
    const auto *clip = dynamic_cast<const CLVSVGClipPath *>(found.element.get());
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
            if (auto *gradient = dynamic_cast<CLVSVGGradient *>(found.element.get())) {
                if (auto fill = gradient->clvGradientFillWithDefs(
                        definitions_, svgGradientTargetOf(*graphic, transform), style->fillOpacity()))
                    graphic->setGradientFill(std::move(fill));
            }
        }
    }
    std::optional<std::string> clipURI;
    if (const CLVSVGGraphicStyle *style = svgGraphicStyleOf(*graphic))
        clipURI = style->svgStyleClipURI();
    graphic = svgStrokeBelowFill(std::move(graphic), [this](CLVGraphic &made) { createTagForGraphicXML(made); });
    if (clipURI)
        graphic = clipGraphic(std::move(graphic), *clipURI, transform);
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
    reader.pushGraphicStack({svgReaderGroup(reader, attributes), nullptr});
    return reader.countMadeGraphics(1);
}

bool startNestedSVG(CLVXMLParserDelegate &reader, SvgAttributes &attributes)
{
    const std::string *x = svgAttribute(attributes, "x");
    const std::string *y = svgAttribute(attributes, "y");
    const std::string *width = svgAttribute(attributes, svgkw::kWidth);
    const std::string *height = svgAttribute(attributes, svgkw::kHeight);
    if (x && y && width && height) {
        const Size reference = reader.currentRefSizeForPercent();
        const double factor = reader.context().pixelFactor;
        double vx = 0;
        double vy = 0;
        double vw = 0;
        double vh = 0;
        CLVError *error = reader.errorOut();
        if (!parseSVGLength("x", x, &reference.width, vx, error, factor) || !parseSVGLength("y", y, &reference.height, vy, error, factor)
            || !parseSVGLength(svgkw::kWidth, width, &reference.width, vw, error, factor)
            || !parseSVGLength(svgkw::kHeight, height, &reference.height, vh, error, factor))
            return false;
        SvgAttributes hold = attributes;
        setSvgAttribute(hold, svgkw::kHoldWidth, std::to_string(reference.width));
        setSvgAttribute(hold, svgkw::kHoldHeight, std::to_string(reference.height));
        // The hold entry carries no transform of its own: its translation is popped by the
        // hold's own rule.
        for (auto it = hold.begin(); it != hold.end();) {
            if (it->name == svgkw::kTransform)
                it = hold.erase(it);
            else
                ++it;
        }
        reader.attributesStack().push_back(std::move(hold));
        CLVAffineTrans moved = reader.currentTransform();
        moved.prepend(AffineTransform::translation(vx, vy));
        reader.transformStack().push_back(moved);
        reader.setCurrentRefSizeForPercent({vw, vh});
    }
    return startGroupGraphic(reader, attributes);
}

bool endGroupGraphic(CLVXMLParserDelegate &reader)
{
    std::vector<SvgDefinition> &stack = reader.graphicStack();
    if (!stack.empty() && !reader.attributesStack().empty())
        if (auto *text = dynamic_cast<CLVSVGImportText *>(stack.back().element.get()); text && text->intaglioStandInForGroup())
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
            result = group->groupArray().front();
            const std::string *id = svgAttribute(attributes, svgkw::kId);
            if (id && id->size() > 1)
                reader.setNameFromId(*result, QString::fromUtf8(id->data(), qsizetype(id->size())));
        } else {
            group->setGroupEdit(kGroupEditFixed);
            group->setGroupEditInEffect(kGroupEditFixed);
            // Made when first asked for: a group's selection outline flattens every member.
            group->invalidateBounds();
        }
    }
    if (result) {
        const CLVAffineTrans transform = reader.currentTransform();
        if (const auto style = reader.styleStack().svgGraphicStyleWithTransform(transform); style && style->svgStyleClipURI())
            result = reader.clipGraphic(std::move(result), *style->svgStyleClipURI(), transform);
    }
    if (result)
        handSvgContainerResult(reader, std::move(result));
    stack.pop_back();
    (void)reader.popAttributesStack();
    return true;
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
        if (auto *root = dynamic_cast<CLVSVGImportText *>(stack.back().element.get()); root && root->isFlowRoot())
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
        if (group->memberCount() == 1 && CLVGroup::asGroup(group->groupArray().front().get()))
            result = group->groupArray().front();
        if (CLVGroup *kept = CLVGroup::asGroup(result.get())) {
            kept->assignGroupEdit(kGroupEditFixed);
            kept->invalidateBounds();
        }
        const CLVAffineTrans transform = reader.currentTransform();
        if (const auto style = reader.styleStack().svgGraphicStyleWithTransform(transform); style && style->svgStyleClipURI())
            result = reader.clipGraphic(result, *style->svgStyleClipURI(), transform);
        if (result) {
            reader.loadGraphicTag(*result, attributes);
            if (!reader.doingSecondPass())
                reader.definitions().push_back({result, nullptr});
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
    const std::string *reference = svgAttribute(attributes, svgkw::kXlinkHref);
    if (!reference)
        reference = svgAttribute(attributes, svgkw::kHref);
    const SvgDefinition found = reference ? reader.clvLinkObject(*reference) : SvgDefinition{};
    if (!found.graphic) {
        // Skipped without an error.
        (void)reader.popAttributesStack();
        return false;
    }
    const CLVAffineTrans placement = reader.currentTransform();
    const std::optional<CLVSVGGraphicStyle> style = reader.styleStack().svgGraphicStyleWithTransform(placement);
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

    const CLVGraphic *source = found.graphic.get();
    if (CLVGroup::isPlainGroup(*source)) {
        const CLVGroup *group = CLVGroup::asGroup(found.graphic.get());
        if (group->memberCount() == 1)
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
    CLVAffineTrans transform = placement;
    if (xText || yText)
        transform.prepend(AffineTransform::translation(x, y));
    instance = svgGraphicForTransform(std::move(instance), CLVAffineTrans(static_cast<const AffineTransform &>(transform)));
    if (style) {
        CLVSVGGraphicStyle context = *style;
        context.setSVGStyleInheritance(0);
        applySvgUseStyle(*instance, context);
    }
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

// --- patterns ---------------------------------------------------------------------------------------

bool startPattern(CLVXMLParserDelegate &reader, SvgAttributes &attributes)
{
    auto pattern = std::make_shared<CLVSVGPattern>();
    if (!pattern->loadFromAttributes(attributes, reader.context(), reader.errorOut()))
        return false;
    reader.pushGraphicStack({nullptr, std::move(pattern)});
    return true;
}

bool endPattern(CLVXMLParserDelegate &reader)
{
    std::vector<SvgDefinition> &stack = reader.graphicStack();
    if (stack.empty() || reader.attributesStack().empty() || !dynamic_cast<CLVSVGPattern *>(stack.back().element.get()))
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
    auto *gradient = stack.size() >= 2 ? dynamic_cast<CLVSVGGradient *>(stack[stack.size() - 2].element.get()) : nullptr;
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
