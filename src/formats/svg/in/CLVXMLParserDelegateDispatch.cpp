// The parser's callbacks: element dispatch through the element table, the context push, and the
// character data, comments and CDATA blocks.
#include "formats/svg/in/CLVXMLParserDelegate.h"
#include "formats/svg/SvgKeywords.h"

#include "formats/svg/in/SvgElementTable.h"
#include "formats/svg/in/SvgTextElements.h"
#include "foundation/ErrorCatalogue.h"

#include <algorithm>

namespace velloran {

namespace {

// The root is dispatched through a row of its own, so its end is found by the element it
// started rather than by the state of the graphic stack.
const SvgElementRow kSvgRootRow{svgkw::kSvg, SvgContextPush::Yes, &startSVGDrawingWithAttributes, true, &endSVGDrawing};

bool containsNoCase(std::string_view text, std::string_view word)
{
    if (word.size() > text.size())
        return false;
    const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
    for (std::size_t i = 0; i + word.size() <= text.size(); ++i) {
        std::size_t k = 0;
        while (k < word.size() && lower(text[i + k]) == lower(word[k]))
            ++k;
        if (k == word.size())
            return true;
    }
    return false;
}

const SvgElementRow *findSvgRow(const std::vector<SvgElementRow> &rows, std::string_view name, std::int32_t generator)
{
    for (const SvgElementRow &row : rows) {
        if (row.name == name && (!row.intaglioOnly || generator == kSvgGeneratorIntaglio))
            return &row;
    }
    return nullptr;
}

} // namespace

bool CLVXMLParserDelegate::startElement(std::string_view name, XmlAttributes &attributes)
{
    if (openElements_.size() >= kSvgMaximumElementDepth)
        return setSVGParseError(&parseError_);
    if (!chargeReadBudget(kSvgBytesPerElement))
        return false;
    if (skippedFrom_ != 0) {
        openElements_.push_back({nullptr, false});
        return true;
    }
    trimSVGAttributeDictionary(attributes);
    cascadeStyles(name, attributes);

    const SvgElementRow *row = nullptr;
    if (!insideDrawing()) {
        if (name == svgkw::kSvg)
            row = &kSvgRootRow;
    } else {
        row = findSvgRow(rows_, name, context_.generatorCode);
        // Definitions after graphics that may use them need the second pass.
        if (name == svgkw::kDefs && drawingGraphics_ && !drawingGraphics_->empty())
            markSecondPassNeeded();
    }
    // Of the children of a switch only the first whose conditions hold is read.
    if (!openElements_.empty() && openElements_.back().row && openElements_.back().row->name == kSvgSwitchElement
        && isSvgSwitchCandidate(name)) {
        OpenElement &parent = openElements_.back();
        if (parent.switchChose || !svgConditionsHold(attributes, userLanguages())) {
            openElements_.push_back({nullptr, false});
            skippedFrom_ = openElements_.size();
            return true;
        }
        parent.switchChose = true;
    }
    // An element the drawing does not take, or whose row cannot read it yet, is skipped: its end
    // does nothing.
    const bool skipped = !row || (row->startRequired && !row->start);
    openElements_.push_back({skipped ? nullptr : row, false});
    if (skipped)
        return true;

    const std::size_t transformsBefore = transformStack_.size();
    bool answer = true;
    if (row->start) {
        if (row->loadsWithStyle && hasSvgAttribute(attributes, svgkw::kStyle)) {
            SvgAttributes styled = attributes;
            if (!parseSVGStyleAttribute(*svgAttribute(attributes, svgkw::kStyle), styled, &parseError_))
                return false;
            answer = row->start(*this, styled);
        } else {
            answer = row->start(*this, attributes);
        }
    }
    if (!answer) {
        // A start that answers no without an error skips its element quietly.
        openElements_.back().row = nullptr;
        return stopIfError(false);
    }
    if (row == &kSvgRootRow && attributes.size() && svgAttribute(attributes, svgkw::kClass)
        && svgAttribute(attributes, svgkw::kClass)->size() > 1)
        markSecondPassNeeded();
    if (row->push == SvgContextPush::No) {
        openElements_.back() = {row, false};
        return true;
    }
    // The transform of the element's context is built on the one that was on top before its own
    // start pushed anything.
    attributesStack_.push_back(attributes);
    SvgAttributes &entry = attributesStack_.back();
    bool ok = true;
    const std::string *transformText = svgAttribute(entry, svgkw::kTransform);
    if (row->push == SvgContextPush::Symbol) {
        CLVAffineTrans symbolTransform;
        if (transformText)
            ok = parseSVGTransform(*transformText, symbolTransform, &parseError_, context_.pixelFactor);
        else
            setSvgAttribute(entry, svgkw::kTransform, "matrix(1,0,0,1,0,0)");
        transformStack_.push_back(symbolTransform);
    } else if (transformText) {
        CLVAffineTrans composed = transformStack_[std::min(transformsBefore, transformStack_.size()) - 1];
        ok = parseSVGTransformAboutOrigin(*transformText, entry, refSizeForPercent_, composed, context_, &parseError_);
        transformStack_.push_back(composed);
    }
    openElements_.back() = {row, true};
    if (!ok)
        return false;
    if (!styleStack_->pushWithAttributes(entry, definitions_, scratch_, &parseError_)) {
        // The style level was not pushed: take the rest of the context back out, so the stacks
        // stay balanced for the element's end.
        if (hasSvgAttribute(entry, svgkw::kTransform) && transformStack_.size() > 1)
            transformStack_.pop_back();
        attributesStack_.pop_back();
        openElements_.back() = {nullptr, false};
        return stopIfError(false);
    }
    return true;
}

void CLVXMLParserDelegate::cascadeStyles(std::string_view name, XmlAttributes &attributes)
{
    bool firstChild = true;
    if (cssDepth_ > 0)
        firstChild = cssAncestry_[cssDepth_ - 1].elementChildren++ == 0;
    std::optional<SvgAttributes> cascaded =
        cascadeSvgStyleSheets(cssRules(), name, attributes, firstChild, cssAncestry_, cssDepth_, cssScratch_);
    if (cssDepth_ == cssAncestry_.size())
        cssAncestry_.emplace_back();
    SvgCssElement &open = cssAncestry_[cssDepth_++];
    open.name.assign(name);
    const std::string *id = svgAttribute(attributes, svgkw::kId);
    const std::string *classes = svgAttribute(attributes, svgkw::kClass);
    open.id.assign(id ? *id : std::string());
    open.classes.assign(classes ? *classes : std::string());
    open.firstChild = firstChild;
    open.elementChildren = 0;
    if (cssRules_ && cssRules_->testsAttributes())
        open.attributes = attributes;
    else
        open.attributes.clear();
    if (cascaded)
        attributes = std::move(*cascaded);
}

bool CLVXMLParserDelegate::endElement(std::string_view name)
{
    (void)name;
    if (cssDepth_ > 0)
        --cssDepth_;
    if (openElements_.empty())
        return setSVGParseError(&parseError_);
    const OpenElement open = openElements_.back();
    openElements_.pop_back();
    if (openElements_.size() < skippedFrom_)
        skippedFrom_ = 0;
    if (!open.row)
        return true;
    bool answer = true;
    if (open.row->end && (open.pushed || open.row->push == SvgContextPush::No))
        answer = open.row->end(*this);
    else if (open.pushed)
        answer = popAttributesStack();
    return stopIfError(answer);
}

bool CLVXMLParserDelegate::characters(std::string_view text)
{
    if (lookingForStyleSubstitutions_) {
        if (doingSecondPass_ || text.size() < 3)
            return true;
        if (!cssRules_)
            cssRules_.emplace();
        return stopIfError(parseSVGStyleCharacters(text, &*cssRules_, &parseError_, &context_.droppedFeatures));
    }
    // Character data directly inside an open text element is its text; elsewhere it is dropped.
    if (openElements_.empty() || !openElements_.back().row || graphicStack_.empty())
        return true;
    const std::string_view row = openElements_.back().row->name;
    if (row != svgkw::kText && row != svgkw::kTspan && row != svgkw::kTextPath && row != svgkw::kFlowRoot
        && row != svgkw::kFlowPara && row != svgkw::kFlowSpan)
        return true;
    auto *element = dynamic_cast<CLVSVGImportText *>(graphicStack_.back().element.get());
    if (!element)
        return true;
    return stopIfError(element->acceptRawText(text, &parseError_));
}

bool CLVXMLParserDelegate::comment(std::string_view text)
{
    if (!insideDrawing() && text.size() > 5 && context_.generatorCode == kSvgGeneratorUnknown) {
        if (containsNoCase(text, "Adobe Illustrator"))
            context_.generatorCode = kSvgGeneratorIllustrator;
        else if (containsNoCase(text, "Velloran"))
            context_.generatorCode = kSvgGeneratorVelloran;
        else if (containsNoCase(text, "CorelDRAW"))
            context_.generatorCode = kSvgGeneratorCorelDraw;
        else if (containsNoCase(text, "Intaglio"))
            context_.generatorCode = kSvgGeneratorIntaglio;
        else if (containsNoCase(text, "Apple"))
            context_.generatorCode = kSvgGeneratorApple;
    }
    return parseError_.isNull();
}

bool CLVXMLParserDelegate::cdata(std::string_view text)
{
    if (!lookingForStyleSubstitutions_ || doingSecondPass_ || text.size() < 3)
        return parseError_.isNull();
    if (!cssRules_)
        cssRules_.emplace();
    const bool read = parseSVGStyleCData(text, &*cssRules_, &parseError_, &context_.droppedFeatures);
    if (read && drawingGraphics_ && !drawingGraphics_->empty())
        markSecondPassNeeded();
    return stopIfError(read);
}

bool startStyleSubstitutions(CLVXMLParserDelegate &reader, SvgAttributes &attributes)
{
    const std::string *type = svgAttribute(attributes, svgkw::kType);
    if (type) {
        std::string lower = *type;
        for (char &c : lower)
            c = (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
        if (lower != "text/css")
            return true;
    }
    reader.setLookingForStyleSubstitutions(true);
    return true;
}

bool endStyleSubstitutions(CLVXMLParserDelegate &reader)
{
    reader.setLookingForStyleSubstitutions(false);
    return true;
}

} // namespace velloran
