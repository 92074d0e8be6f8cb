// The stored tool-tip delay read at launch: milliseconds in any stored kind, nonsense ignored.
#include "platform/UserDefaults.h"
#include "ui/ToolTipDelayStyle.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velloran {
namespace {

TEST(ToolTipDelayStyle, storedDelaysAreReadWithinBounds)
{
    // Defaults under a name of their own, so the test does not write to the standard ones.
    UserDefaults defaults(QStringLiteral("ToolTipDelayStyleTest"));
    struct Case {
        const char *name;
        PlistValue stored;
        std::optional<int> milliseconds;
    } cases[] = {
        {"absent", PlistValue(), std::nullopt},
        {"integer", PlistValue::integer(3000), 3000},
        {"text", PlistValue::string(QStringLiteral("2500")), 2500},
        {"zero", PlistValue::integer(0), std::nullopt},
        {"negative", PlistValue::integer(-5), std::nullopt},
        {"NaN", PlistValue::real(std::nan("")), std::nullopt},
        {"huge", PlistValue::real(1e300), 3600 * 1000},
        {"words", PlistValue::string(QStringLiteral("soon")), std::nullopt},
        {"dictionary", PlistValue(PlistDictionary()), std::nullopt},
    };
    // The cases share one key, each replacing the value before it. Zero and negative numbers count
    // as no delay, while a number that is too large is cut and not dropped: 1e300 gives 3600 *
    // 1000 = 3600000.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        defaults.setValue(QString::fromLatin1(kInitialToolTipDelayDefault), c.stored);
        EXPECT_EQ(storedToolTipDelayMilliseconds(defaults), c.milliseconds);
    }
    const ToolTipDelayStyle style(1234);
    // The style answers the wake-up hint with the very number it was made with.
    EXPECT_EQ(style.styleHint(QStyle::SH_ToolTip_WakeUpDelay), 1234);
}

} // namespace
} // namespace velloran
