// What one SVG import shares among the reader's parts: the settings the starter chooses (points
// per SVG pixel, the working RGB colour space), what the reader learns on the way (which program
// wrote the file, the xml:space stack, the text encoding) and the scratch buffers of the value
// scanners. One import owns one context; imports running side by side share nothing.
#pragma once

#include "attributes/Color.h"
#include "model/hosts/GroupMemberRoles.h"
#include "platform/XmlEventParser.h"

#include <QString>

#include <algorithm>
#include <memory>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velloran {

// Which program wrote the file, found in its comments before the root.
enum SvgGeneratorCode : std::int32_t {
    kSvgGeneratorUnknown = 0,
    kSvgGeneratorIllustrator = 1,
    kSvgGeneratorCorelDraw = 2,
    kSvgGeneratorVelloran = 4,
    kSvgGeneratorIntaglio = 8,
    kSvgGeneratorApple = 16,
};

// The white-space handling code of text that asks for preserved white space.
inline constexpr std::int32_t kSvgWhiteSpacePreserveCode = 987244;

// What the reader read but left out of the drawing: values that do not parse or name keywords it
// does not know (read as not given), and elements and properties the drawing model has no
// counterpart for. Each feature is kept once, in the order first met: an attribute or property by
// its name ("stroke-linejoin"), an element kind by its tag ("<filter>"). The converter prints one
// line per feature with -v and the window shows them in one notice.
class SvgDroppedFeatures {
public:
    void note(std::string_view feature);
    [[nodiscard]] const std::vector<std::string> &features() const { return features_; }
    [[nodiscard]] bool empty() const { return features_.empty(); }

private:
    std::vector<std::string> features_;
};

class CLVFontMapSet;

// The font map set the text families are looked up in. The window program hands in its current
// set (whose recorded names the font map window then lists); the converter names one, which is
// read at the first lookup only, so a drawing without text reads no set file.
struct SvgFontMapping {
    QString setName;
    std::shared_ptr<CLVFontMapSet> set;
    // Text graphics get font conversion records (the font map window shows them).
    bool makeRecords = false;
    // The set, read by its name when none was given; an empty set when it cannot be had.
    [[nodiscard]] CLVFontMapSet *fontMapSet();

private:
    bool loaded_ = false;
};

struct SvgImportContext {
    // Points per SVG user unit: 1.0, 0.8 or 0.75 for 72, 90 or 96 pixels per inch.
    double pixelFactor = 0.8;
    std::int32_t generatorCode = kSvgGeneratorUnknown;
    // Colours are made in this space (Display P3 or sRGB), with the components as written.
    CLVSupportedColorSpace workingRGBSpace = CLVSupportedColorSpace::SRGB;
    // The import's tile stitching, which the SVG pictures inside it use too.
    ImageTilingFunctions imageTiling;
    // Intaglio paths with arrow codes announce heads drawn again by a later path marked
    // "intaglio:omit"; each announcement lets one such path be left out. Kept per import, so
    // one drawing's announcements never hide paths of another.
    std::int64_t arrowOmitCount = 0;
    // True when the text is UTF-8 (the only encoding the reader turns characters into).
    bool textEncodingUTF8 = true;
    SvgDroppedFeatures droppedFeatures;
    // SVG fonts read among the definitions so far: without any, a text's family is never looked
    // for among them, which would cost a scan of every definition per text.
    std::size_t svgFontsDefined = 0;
    // What the SVG pictures of image elements, and the pictures inside them, cost to read so far.
    std::uint64_t pictureReadCost = 0;
    // The user's language tags that systemLanguage is matched against; empty: the system locale's.
    std::vector<std::string> userLanguages;
    // Looked up from the style stack, which holds the context as const.
    mutable SvgFontMapping fontMapping;

    // --- xml:space ---
    std::vector<std::string> xmlSpaceStack;
    bool xmlSpacePreserve = false;
    void clearXMLSpaceStack();
    void pushXMLSpace(std::string_view value);
    void pushXMLSpaceForHandling(std::int32_t code);
    void popXMLSpace();

    // Looks for an XML declaration naming UTF-8 in double quotes within the first 256 bytes of
    // data longer than 256 bytes; sets the text encoding when found, else changes nothing.
    void detectXMLUTF8Encoding(std::string_view data);

    [[nodiscard]] Color rgbColor(double red, double green, double blue, double alpha) const
    {
        return Color::rgb(workingRGBSpace, red, green, blue, alpha);
    }
};

// The scanners' scratch: reals (a results buffer reused by every call, grown geometrically, so a
// long point list is never copied more than a few times) and a text buffer.
struct SvgScratch {
    std::vector<double> results;
    std::string text;
    SvgScratch()
    {
        results.reserve(5000 / sizeof(double));
        text.reserve(5000);
    }
    // Makes room for the slot index, growing by doubling.
    void ensureResultSlot(std::size_t index)
    {
        if (index >= results.size())
            results.resize(std::max<std::size_t>(index + 1, results.size() * 2 + 16));
    }
};

// The attributes of one element, in document order, with at most one entry per name.
using SvgAttributes = XmlAttributes;
[[nodiscard]] const std::string *svgAttribute(const SvgAttributes &attributes, std::string_view name);
// The element's link: href, which SVG 2 puts over xlink:href when both are given, else xlink:href.
[[nodiscard]] const std::string *svgLinkAttribute(const SvgAttributes &attributes);
[[nodiscard]] inline bool hasSvgAttribute(const SvgAttributes &attributes, std::string_view name)
{
    return svgAttribute(attributes, name) != nullptr;
}
// Replaces the value of the name, or appends the pair.
void setSvgAttribute(SvgAttributes &attributes, std::string_view name, std::string_view value);

} // namespace velloran
