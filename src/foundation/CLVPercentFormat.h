// How a field shows a fraction: as a percentage (0.25 shows 25) or as the plain ratio, with how
// many decimals. Switching forms keeps the same significant digits: two more decimals for a
// ratio, two fewer for a percentage, within 0 to 6. Main thread only.
#pragma once

#include "foundation/CLVUnits.h"
#include "foundation/NumericEntry.h"
#include "platform/PropertyList.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace velloran {

enum CLVPercentForm : std::int32_t {
    kPercentFormPercent = 668,
    kPercentFormRatio = 669,
};

class CLVPercentFormat {
public:
    static constexpr std::int64_t kMaximumPercentPrecision = 6;

    CLVPercentFormat() { syncFormatters(); }

    [[nodiscard]] static std::optional<QString> nameWithPercentForm(int code, bool localize);
    // Percent only for its exact name; Ratio for anything else.
    [[nodiscard]] static int percentFormWithName(const QString &name, bool localize);
    // The localised ["Percent", "Ratio"], built once.
    [[nodiscard]] static const QStringList &percentFormNames();

    [[nodiscard]] int percentForm() const { return percentForm_; }
    void setPercentForm(int code) { percentForm_ = code; }
    [[nodiscard]] std::int64_t precisionPercent() const { return precisionPercent_; }
    void setPrecisionPercent(std::int64_t precision) { precisionPercent_ = precision; }
    [[nodiscard]] const NumberFormatter &percentFormatter() const { return percentFormatter_; }
    void syncFormatters();

    // The ratio as shown: times 100 in the Percent form.
    [[nodiscard]] double valueWithRatio(double ratio) const;
    // The entry read as the field reads it, back to a ratio.
    [[nodiscard]] double ratioWithValue(const NumericEntryControl *control) const;
    [[nodiscard]] double ratioWithNumber(double value) const;
    // Switches the form and moves the decimals with it (see above).
    void changePercentForm(int code);

    [[nodiscard]] PlistDictionary propertyListRepresentation() const;
    void loadPropertyListRepresentation(const PlistDictionary &dictionary);

    friend bool operator==(const CLVPercentFormat &a, const CLVPercentFormat &b)
    {
        return a.percentForm_ == b.percentForm_ && a.precisionPercent_ == b.precisionPercent_;
    }

private:
    int percentForm_ = kPercentFormRatio;
    std::int64_t precisionPercent_ = 2;
    NumberFormatter percentFormatter_;
};

} // namespace velloran
