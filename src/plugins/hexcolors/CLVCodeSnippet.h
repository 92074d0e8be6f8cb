// A code snippet: the current colour written as a line of program source. A name for the
// snippet pop-up, a printf-style format and a variable form that says which values fill it:
//
//   "rgbaFloats"          red / 255, green / 255, blue / 255, alpha      doubles
//   "rgbFloats"           red / 255, green / 255, blue / 255             doubles
//   "rgbFixedAlphaFloat"  red, green, blue integers, alpha a double
//   "rgbFixed"            red, green, blue                               integers
//   "rgbaFixed"           red, green, blue, alpha × 255 (cut)            integers
//   "rgbPackedInt"        javaRGBInt                                     one integer
//   "rgbaPackedInt"       javaRGBAInt                                    one integer
//
// Snippets come from the settings file too, with any format a user wrote. A format is filled
// only when its conversions ask exactly for the values its form gives, in number and kind (a
// floating conversion for a double, an integer one for an integer; no "*" width, no positional
// or string conversions); any other gives "??", so no format can read past the values.
#pragma once

#include "platform/PropertyList.h"

#include <QString>

#include <memory>
#include <vector>

namespace velloran {

class CLVHexColorSpec;

inline constexpr char kCodeSnippetNameKey[] = "NameSnippet";
inline constexpr char kCodeSnippetFormatKey[] = "FormatSnippet";
inline constexpr char kCodeSnippetVarsKey[] = "VarsSnippet";
// What a snippet shows when it cannot be filled.
inline constexpr char kCodeSnippetUnfilled[] = "??";

class CLVCodeSnippet {
public:
    CLVCodeSnippet() = default;
    CLVCodeSnippet(QString name, QString format, QString varForm)
        : name_(std::move(name)), format_(std::move(format)), varForm_(std::move(varForm))
    {
    }

    [[nodiscard]] const QString &nameSnippet() const { return name_; }
    void setNameSnippet(const QString &name) { name_ = name; }
    [[nodiscard]] const QString &formatStringSnippet() const { return format_; }
    void setFormatStringSnippet(const QString &format) { format_ = format; }
    [[nodiscard]] const QString &varFormSnippet() const { return varForm_; }
    void setVarFormSnippet(const QString &varForm) { varForm_ = varForm; }

    [[nodiscard]] PlistDictionary propertyListRepresentation() const;
    // Each of the three keys present (as a string) replaces its field; the others stay.
    void loadPropertyListRepresentation(const PlistDictionary &dictionary);

    // The format filled with the form's values of the colour code; "??" for an unknown form or a format
    // that does not match it.
    [[nodiscard]] QString codeSnippetWithColorSpec(const CLVHexColorSpec &spec) const;

    // The sixteen built-in snippets' dictionaries, and the snippets made from them; made once.
    [[nodiscard]] static const PlistArray &buildDefaultCodeSnippetDictionaries();
    [[nodiscard]] static const std::vector<std::shared_ptr<const CLVCodeSnippet>> &buildDefaultCodeSnippets();

private:
    QString name_;
    QString format_;
    QString varForm_;
};

using CodeSnippetList = std::vector<std::shared_ptr<const CLVCodeSnippet>>;

// One value a variable form hands to a format.
struct SnippetValue {
    bool isDouble = false;
    double real = 0;
    long long integer = 0;
};

// The format filled with the values, when its conversions match them in number and kind; null
// otherwise. Widths and precisions above 64 are refused too.
[[nodiscard]] QString fillSnippetFormat(const QString &format, const std::vector<SnippetValue> &values);

} // namespace velloran
