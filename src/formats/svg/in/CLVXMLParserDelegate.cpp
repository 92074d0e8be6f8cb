// The reader's life cycle, its context stacks and the second pass.
#include "formats/svg/in/CLVXMLParserDelegate.h"
#include "formats/svg/SvgKeywords.h"

#include "formats/svg/in/SvgElementTable.h"
#include "formats/svg/in/SvgValues.h"
#include "foundation/ErrorCatalogue.h"
#include "model/graphic/CLVGraphic.h"
#include "model/layer/CLVLayer.h"

namespace velloran {

// The context and any rows handed in are held by reference, so both must outlive the reader.
CLVXMLParserDelegate::CLVXMLParserDelegate(QString fileURL, SvgImportContext &context,
                                           const std::vector<SvgElementRow> *rows)
    : fileURL_(std::move(fileURL)),
      context_(context),
      rows_(rows ? *rows : svgElementRows()),
      styleStack_(std::make_unique<CLVSVGStyleStack>(context, &context.droppedFeatures))
{
    // The stack is never left empty: currentTransform() reads its back and setInitialTransform()
    // writes its front, both without a check.
    transformStack_.emplace_back();
}

CLVXMLParserDelegate::~CLVXMLParserDelegate() = default;

// Only the bottom entry changes; transforms already pushed above it are not recomputed. The copy
// kept aside seeds the stack again for a second pass.
void CLVXMLParserDelegate::setInitialTransform(const CLVAffineTrans &transform)
{
    initialTransform_ = transform;
    transformStack_.front() = transform;
}

// The mark alone is not enough: with no definitions and no style rules collected, a second parse
// would have nothing more to resolve.
bool CLVXMLParserDelegate::secondPassNeeded() const
{
    return secondPassMarked_ && (!definitions_.empty() || (cssRules_ && !cssRules_->empty()));
}

// Definitions, style rules and remembered symbols stay, so references to things later in the file
// can now be resolved. The mark stays too, so secondPassNeeded() may still answer true;
// doingSecondPass() tells the passes apart.
void CLVXMLParserDelegate::clearForSecondPass()
{
    doingSecondPass_ = true;
    // The first pass's drawing goes before the second is made, so that the second reuses its
    // memory instead of the import holding two drawings at once.
    resultLayers_.clear();
    drawingGraphics_.reset();
    useGraphics_.clear();
    buildingDefs_ = 0;
    graphicStack_.clear();
    attributesStack_.clear();
    transformStack_.clear();
    transformStack_.push_back(initialTransform_);
    styleStack_ = std::make_unique<CLVSVGStyleStack>(context_, &context_.droppedFeatures);
    imageCount_ = 0;
    madeGraphics_ = 0;
    useCopies_ = 0;
    drawingSize_ = Size{1024, 1024};
    // Must follow the new style stack, which receives the percentage diagonal here.
    setCurrentRefSizeForPercent(drawingSize_);
    setAside_.clear();
    viewingBoxTransform_.reset();
    pagesAcross_ = 1;
    pagesDown_ = 1;
    openElements_.clear();
    cssDepth_ = 0;
    skippedFrom_ = 0;
    viewportClips_.clear();
    lookingForStyleSubstitutions_ = false;
}

void CLVXMLParserDelegate::setCurrentRefSizeForPercent(Size size)
{
    refSizeForPercent_ = size;
    styleStack_->setPercentDiagonal(svgNormalizedDiagonal(size));
}

// Undoes one context push, and with it the viewport entry directly beneath, if there is one. An
// error already set makes the answer false even when every pop succeeds.
bool CLVXMLParserDelegate::popAttributesStack()
{
    if (!styleStack_->popWithError(&parseError_))
        return false;
    if (attributesStack_.empty())
        return setSVGParseError(&parseError_);
    bool ok = true;
    // Refuses to take the bottom transform, which belongs to no element.
    const auto popTransform = [&] {
        if (transformStack_.size() < 2)
            ok = setSVGParseError(&parseError_);
        else
            transformStack_.pop_back();
    };
    // Asked before the attributes go, since they alone tell whether the element pushed a
    // transform.
    if (hasSvgAttribute(attributesStack_.back(), svgkw::kTransform))
        popTransform();
    attributesStack_.pop_back();
    if (!attributesStack_.empty()) {
        const SvgAttributes &hold = attributesStack_.back();
        // An entry with a held width keeps the percentage size from outside a viewport and owns
        // one transform. Closing an element with its own transform above such an entry therefore
        // pops two transforms and two attribute entries, but one style level.
        if (const std::string *width = svgAttribute(hold, svgkw::kHoldWidth)) {
            // Starts from the size in force, so a missing held height leaves the height unchanged.
            Size outside = refSizeForPercent_;
            (void)readSVGNumber(*width, outside.width);
            if (const std::string *height = svgAttribute(hold, svgkw::kHoldHeight))
                (void)readSVGNumber(*height, outside.height);
            setCurrentRefSizeForPercent(outside);
            popTransform();
            attributesStack_.pop_back();
        }
    }
    return ok && parseError_.isNull();
}

// From here insideDrawing() answers true.
void CLVXMLParserDelegate::beginDrawing(Size size)
{
    drawingSize_ = size;
    setCurrentRefSizeForPercent(size);
    drawingGraphics_.emplace();
    useGraphics_.clear();
}

void CLVXMLParserDelegate::finishDrawing(std::vector<std::shared_ptr<CLVLayer>> layers, std::optional<Color> background)
{
    resultLayers_ = std::move(layers);
    backgroundColor_ = background;
    // Emptied but not reset, so insideDrawing() stays true after the root has ended.
    if (drawingGraphics_)
        drawingGraphics_->clear();
}

} // namespace velloran
