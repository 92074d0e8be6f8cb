/*
 * Keeps the state that changes while an import reads its elements, and finds or sets values in an
 * element's attribute list. The white-space flag always mirrors the top of the xml:space stack, so
 * both are changed only together, and each push needs its pop when the element ends.
 */
#include "formats/svg/in/SvgImportContext.h"

#include <algorithm>

namespace velloran {

namespace {

constexpr std::string_view kXmlSpacePreserve = "preserve";

// Folds the letters A to Z only, so the result does not depend on the locale.
bool asciiEqualNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

} // namespace

void SvgDroppedFeatures::note(std::string_view feature)
{
    // A file repeats one unknown value on thousands of elements; the list stays a handful long.
    if (std::find(features_.begin(), features_.end(), feature) == features_.end())
        features_.emplace_back(feature);
}

void SvgImportContext::clearXMLSpaceStack()
{
    xmlSpaceStack.clear();
    xmlSpacePreserve = false;
}

void SvgImportContext::pushXMLSpace(std::string_view value)
{
    xmlSpaceStack.emplace_back(value);
    // Any value other than "preserve" turns the flag off, also inside an element that preserves
    // space.
    xmlSpacePreserve = value == kXmlSpacePreserve;
}

void SvgImportContext::pushXMLSpaceForHandling(std::int32_t code)
{
    // The blank stands for "not preserved"; something must be pushed even then, to keep pushes and
    // pops even.
    pushXMLSpace(code == kSvgWhiteSpacePreserveCode ? kXmlSpacePreserve : std::string_view(" "));
}

void SvgImportContext::popXMLSpace()
{
    // The flag is worked out anew from the entry below: after "preserve", "default" and one pop it
    // is true again. A pop on an empty stack leaves it false.
    xmlSpacePreserve = false;
    if (!xmlSpaceStack.empty())
        xmlSpaceStack.pop_back();
    if (!xmlSpaceStack.empty() && xmlSpaceStack.back() == kXmlSpacePreserve)
        xmlSpacePreserve = true;
}

void SvgImportContext::detectXMLUTF8Encoding(std::string_view data)
{
    if (data.size() < 257)
        return;
    const std::string_view head = data.substr(0, 256);
    const std::size_t open = head.find('<');
    if (open == std::string_view::npos)
        return;
    const std::size_t question = head.find('?', open);
    // The first "<" must open a declaration; a comment or element there ends the check.
    if (question != open + 1)
        return;
    std::size_t word = std::string_view::npos;
    for (std::size_t i = question; i + 8 <= head.size(); ++i) {
        if (asciiEqualNoCase(head.substr(i, 8), "encoding")) {
            word = i + 8;
            break;
        }
    }
    if (word == std::string_view::npos)
        return;
    const std::size_t first = head.find('"', word);
    if (first == std::string_view::npos)
        return;
    const std::size_t second = head.find('"', first + 1);
    if (second == std::string_view::npos)
        return;
    if (asciiEqualNoCase(head.substr(first + 1, second - first - 1), "utf-8"))
        textEncodingUTF8 = true;
}

// The pointer leads into the list itself and holds only until the list changes.
const std::string *svgAttribute(const SvgAttributes &attributes, std::string_view name)
{
    for (const XmlAttribute &attribute : attributes) {
        if (attribute.name == name)
            return &attribute.value;
    }
    return nullptr;
}

const std::string *svgLinkAttribute(const SvgAttributes &attributes)
{
    const std::string *link = svgAttribute(attributes, "href");
    return link ? link : svgAttribute(attributes, "xlink:href");
}

// Keeps names unique and a replaced attribute in its place. Appending can move the storage, which
// ends pointers from svgAttribute.
void setSvgAttribute(SvgAttributes &attributes, std::string_view name, std::string_view value)
{
    for (XmlAttribute &attribute : attributes) {
        if (attribute.name == name) {
            attribute.value.assign(value);
            return;
        }
    }
    attributes.push_back({std::string(name), std::string(value)});
}

} // namespace velloran
