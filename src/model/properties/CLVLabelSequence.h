// CLVLabelSequence: how a label text numbers its labels: a first value and a step, the digits
// after the point, the notation (Fixed, Scientific or a printf format of the user's) and a styled
// prefix and suffix around each number. A copyable value; a label text holds one.
//
// A printf format is the user's or a file's text: it is written through formatRealWithPrintfFormat
// (foundation/RealPrintfFormat.h), which takes it only when it holds exactly one floating
// conversion and otherwise writes the fixed form of the precision.
#pragma once

#include "model/archive/ArchivedTextAttributes.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace velloran {

inline constexpr std::int32_t kLabelFormFixed = 8812;
inline constexpr std::int32_t kLabelFormScientific = 8813;
inline constexpr std::int32_t kLabelFormPrintf = 8814;

class CLVLabelSequence {
public:
    [[nodiscard]] double firstValueLabelSequence() const { return first_; }
    void setFirstValueLabelSequence(double value) { first_ = value; }
    [[nodiscard]] double deltaValueLabelSequence() const { return delta_; }
    void setDeltaValueLabelSequence(double value) { delta_ = value; }
    [[nodiscard]] std::int64_t precisionLabelSequence() const { return precision_; }
    void setPrecisionLabelSequence(std::int64_t precision) { precision_ = precision; }
    // 8812 "Fixed", 8813 "Scientific", 8814 "printf".
    [[nodiscard]] std::int32_t formLabelText() const { return form_; }
    void setFormLabelText(std::int32_t form) { form_ = form; }
    // The printf notation's format; none until one is given.
    [[nodiscard]] const std::optional<QString> &formatStr() const { return formatStr_; }
    void setFormatStr(std::optional<QString> format) { formatStr_ = std::move(format); }
    [[nodiscard]] const AttributedText &prefixAttrStr() const { return prefix_; }
    void setPrefixAttrStr(AttributedText text) { prefix_ = std::move(text); }
    [[nodiscard]] const AttributedText &suffixAttrStr() const { return suffix_; }
    void setSuffixAttrStr(AttributedText text) { suffix_ = std::move(text); }

    // The format in use: the format string for printf (when there is one), else "%.<p>f", or
    // "%.<p>e" for Scientific, with the precision p.
    [[nodiscard]] QString labelFormatStr() const;
    // A value written in the format in use (a refused printf format gives the fixed form).
    [[nodiscard]] QString formattedLabelValue(double value) const;

    // "Fixed" and "Scientific", localised when asked; "printf" never; none for other codes.
    [[nodiscard]] static std::optional<QString> formLabelTextName(std::int32_t form, bool localize);
    // The code of a name (localised names when asked); an unknown name gives Fixed.
    [[nodiscard]] static std::int32_t formLabelTextFromString(const QString &name, bool localize);
    // The three names as a pop-up lists them, in code order, localised.
    [[nodiscard]] static QStringList formLabelTextNameStrings();

private:
    double first_ = 0;
    double delta_ = 1;
    std::int64_t precision_ = 0;
    std::int32_t form_ = kLabelFormFixed;
    std::optional<QString> formatStr_;
    AttributedText prefix_;
    AttributedText suffix_;
};

// Same text and the same runs sharing the same attributes.
[[nodiscard]] bool sameAttributedText(const AttributedText &a, const AttributedText &b);

} // namespace velloran
