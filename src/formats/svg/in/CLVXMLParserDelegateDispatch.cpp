// The parser's callbacks: element dispatch through the element table, the context push, and the
// character data, comments and CDATA blocks.
#include "formats/svg/in/CLVXMLParserDelegate.h"
#include "formats/svg/SvgKeywords.h"

#include "formats/svg/in/SvgElementTable.h"
#include "formats/svg/in/SvgTextElements.h"
#include "formats/svg/in/SvgValues.h"
#include "foundation/ErrorCatalogue.h"

#include <algorithm>
#include <cctype>

namespace velloran {

namespace {

// The root is dispatched through a row of its own, so its end is found by the element it
// started rather than by the state of the graphic stack.
const SvgElementRow kSvgRootRow{svgkw::kSvg, SvgContextPush::Yes, &startSVGDrawingWithAttributes, true, &endSVGDrawing};
// An svg kept in defs is drawn only where a use places it, in the viewport its x, y, width and
// height make with the use's width and height over them, as a symbol is: it is read as one.
const SvgElementRow kSvgDefinedViewportRow{svgkw::kSvg, SvgContextPush::Symbol, &startSymbol, true, &endSymbol};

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

// The errors an element's start gives for what it could not read (a number, length, unit,
// colour, transform, reference, view box, point list or text property, or an element out of its
// place), as opposed to the file's XML or the read budget, which end the import.
bool isSvgValueError(const CLVError &error)
{
    switch (error.code()) {
    case CLVErrorCode::SVGParse:
    case CLVErrorCode::SVGDefs:
    case CLVErrorCode::SVGPointsComma:
    case CLVErrorCode::SVGPointsOddCount:
    case CLVErrorCode::SVGGeometry:
    case CLVErrorCode::SVGTransform:
    case CLVErrorCode::SVGStyle:
    case CLVErrorCode::SVGColorStyle:
    case CLVErrorCode::SVGHexValue:
    case CLVErrorCode::SVGDashArray:
    case CLVErrorCode::SVGUnits:
    case CLVErrorCode::SVGLength:
    case CLVErrorCode::SVGURL:
    case CLVErrorCode::SVGText:
    case CLVErrorCode::SVGTextPath:
    case CLVErrorCode::SVGFont:
    case CLVErrorCode::SVGTextAnchor:
        return true;
    default:
        return false;
    }
}

// Elements that are never drawn where they stand but only through references: read even under
// an element that hides its children.
bool isSvgDefinitionElement(std::string_view name)
{
    static constexpr std::string_view names[] = {svgkw::kDefs,  "symbol",    "linearGradient", "radialGradient",
                                                  "pattern",     "clipPath",  "marker",         "mask",
                                                  "filter",      "style",     "font",           "font-face"};
    return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

// Elements whose effect the drawing has no counterpart for: read past, and noted by their tag,
// while the graphics that use them keep their plain paint.
bool isSvgUnsupportedEffectElement(std::string_view name)
{
    return name == "filter" || name == "mask" || name == "foreignObject";
}

bool startsWithNoneWord(std::string_view value)
{
    std::size_t at = 0;
    while (at < value.size() && isSvgWhiteSpace(value[at]))
        ++at;
    if (value.size() - at < 4)
        return false;
    for (std::size_t i = 0; i < 4; ++i)
        if (char(value[at + i] | 0x20) != "none"[i])
            return false;
    return true;
}

// display: none as an attribute or a declaration of the style attribute (the later wins).
bool displaysNone(const SvgAttributes &attributes)
{
    bool none = false;
    if (const std::string *display = svgAttribute(attributes, svgkw::kDisplay))
        none = startsWithNoneWord(*display);
    if (const std::string *style = svgAttribute(attributes, svgkw::kStyle)) {
        for (std::size_t at = style->find("display"); at != std::string::npos; at = style->find("display", at + 7)) {
            if (at > 0 && (std::isalnum((unsigned char)(*style)[at - 1]) || (*style)[at - 1] == '-'))
                continue;
            std::size_t colon = at + 7;
            while (colon < style->size() && isSvgWhiteSpace((*style)[colon]))
                ++colon;
            if (colon >= style->size() || (*style)[colon] != ':')
                continue;
            none = startsWithNoneWord(std::string_view(*style).substr(colon + 1));
        }
    }
    return none;
}

} // namespace

bool CLVXMLParserDelegate::skipUnreadableElement(std::string_view name)
{
    if (!isSvgValueError(parseError_) || (name == svgkw::kSvg && openElements_.size() <= 1))
        return false;
    std::string tag;
    tag.reserve(name.size() + 2);
    tag.append("<").append(name).append(">");
    context_.droppedFeatures.note(tag);
    parseError_ = CLVError();
    if (!openElements_.empty())
        openElements_.back().hidesChildren = true;
    return true;
}

bool CLVXMLParserDelegate::startElement(std::string_view name, XmlAttributes &attributes)
{
    if (openElements_.size() >= kSvgMaximumElementDepth)
        return setSVGParseError(&parseError_);
    if (!chargeReadBudget(kSvgBytesPerElement))
        return false;
    // Every element takes its place among the open elements style-sheet selectors see, drawn or
    // not.
    trimSVGAttributeDictionary(attributes);
    cascadeStyles(name, attributes);
    // A filter's primitives are kept for the shadow they may make; nothing of them is drawn.
    if (filterBeingRead_ && openElements_.size() > filterBeingRead_->depth && filterBeingRead_->primitives.size() < 64)
        filterBeingRead_->primitives.push_back({std::string(name), attributes});
    if (skippedFrom_ != 0) {
        openElements_.push_back({nullptr, false});
        return true;
    }

    // Under display none (or an element left out), only definitions are read; an element of
    // display none is not drawn and hides its subtree.
    if (insideDrawing() && !isSvgDefinitionElement(name)) {
        const bool underHidden = !openElements_.empty() && openElements_.back().hidesChildren;
        if (underHidden || displaysNone(attributes)) {
            openElements_.push_back({.row = nullptr, .pushed = false, .hidesChildren = true});
            return true;
        }
    }

    const SvgElementRow *row = nullptr;
    if (!insideDrawing()) {
        if (name == svgkw::kSvg)
            row = &kSvgRootRow;
    } else {
        row = findSvgRow(rows_, name, context_.generatorCode);
        if (name == svgkw::kSvg && !openElements_.empty() && openElements_.back().row
            && openElements_.back().row->name == svgkw::kDefs)
            row = &kSvgDefinedViewportRow;
        // Nothing inside such an element is drawn where it stands.
        if (!row && isSvgUnsupportedEffectElement(name)) {
            const std::string *id = svgAttribute(attributes, svgkw::kId);
            if (name == "filter" && !filterBeingRead_ && id) {
                // Noted at its end unless it is a drop shadow.
                filterBeingRead_ = FilterBeingRead{*id, openElements_.size(), {}};
            } else {
                std::string tag;
                tag.append("<").append(name).append(">");
                context_.droppedFeatures.note(tag);
            }
            openElements_.push_back({.row = nullptr, .pushed = false, .hidesChildren = true});
            return true;
        }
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
            (void)parseSVGStyleAttribute(*svgAttribute(attributes, svgkw::kStyle), styled, nullptr,
                                         &context_.droppedFeatures);
            answer = row->start(*this, styled);
        } else {
            answer = row->start(*this, attributes);
        }
    }
    if (!answer) {
        // A start that answers no without an error skips its element quietly; one that could
        // not read a value of the element skips it too, and notes it.
        openElements_.back().row = nullptr;
        if (skipUnreadableElement(name))
            return true;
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
    const std::string *transformText = svgAttribute(entry, svgkw::kTransform);
    // A transform list that does not read is not given: the element keeps its parent's space
    // ("none" and an empty list are the identity as written).
    const auto readTransform = [&](CLVAffineTrans &target) {
        const CLVAffineTrans before = target;
        if (parseSVGTransformAboutOrigin(*transformText, entry, refSizeForPercent_, target, context_, nullptr))
            return true;
        target = before;
        const std::string_view text = *transformText;
        if (text != "none" && text.find_first_not_of(" \t\r\n") != std::string_view::npos)
            context_.droppedFeatures.note(svgkw::kTransform);
        entry.erase(std::remove_if(entry.begin(), entry.end(),
                                   [](const XmlAttribute &attribute) { return attribute.name == svgkw::kTransform; }),
                    entry.end());
        return false;
    };
    if (row->push == SvgContextPush::Symbol) {
        CLVAffineTrans symbolTransform;
        if (transformText)
            (void)readTransform(symbolTransform);
        if (!hasSvgAttribute(entry, svgkw::kTransform))
            setSvgAttribute(entry, svgkw::kTransform, "matrix(1,0,0,1,0,0)");
        transformStack_.push_back(symbolTransform);
    } else if (transformText) {
        CLVAffineTrans composed = transformStack_[std::min(transformsBefore, transformStack_.size()) - 1];
        if (readTransform(composed))
            transformStack_.push_back(composed);
    }
    openElements_.back() = {row, true};
    if (!styleStack_->pushWithAttributes(entry, definitions_, name, scratch_, &parseError_)) {
        // The style level was not pushed: take the rest of the context back out, so the stacks
        // stay balanced for the element's end.
        if (hasSvgAttribute(entry, svgkw::kTransform) && transformStack_.size() > 1)
            transformStack_.pop_back();
        attributesStack_.pop_back();
        openElements_.back() = {nullptr, false};
        if (skipUnreadableElement(name))
            return true;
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
    if (filterBeingRead_ && openElements_.size() == filterBeingRead_->depth) {
        if (const std::optional<SvgDropShadow> shadow = svgDropShadowOfPrimitives(filterBeingRead_->primitives, context_))
            filterShadows_[filterBeingRead_->id] = *shadow;
        else
            context_.droppedFeatures.note("<filter>");
        filterBeingRead_.reset();
    }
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
    auto *element = xmlElementAs<CLVSVGImportText>(graphicStack_.back().element.get());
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
