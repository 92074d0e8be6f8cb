// The copy-special commands put the selected paths' text on the clipboard: one line feed between
// graphics, graphics without text left out, the user's separator and the copy's SVG precision.
#include "canvas/clipboard/CopySpecialText.h"

#include "application/AppSettingNames.h"
#include "model/graphic/CLVGraphic.h"
#include "model/path/CLVBezier.h"
#include "model/path/periphery/PathTextExportHost.h"

#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace velloran {
namespace {

class CopySpecialNumbersHost : public PathTextExportHost {
public:
    [[nodiscard]] std::optional<QString> across(double x, const CLVGraphic &) const override
    {
        return QString::number(x);
    }
    [[nodiscard]] std::optional<QString> down(double y, const CLVGraphic &) const override
    {
        return QString::number(y);
    }
};

std::shared_ptr<CLVBezier> copySpecialSegment(Point from, Point to)
{
    auto path = std::make_shared<CLVBezier>();
    path->bezPath().moveTo(from);
    path->bezPath().lineTo(to);
    return path;
}

struct CopySpecialFixture : ::testing::Test {
    CopySpecialNumbersHost host;
    std::vector<std::shared_ptr<CLVGraphic>> selection{copySpecialSegment({0, 0}, {10, 0}),
                                                       std::make_shared<CLVGraphic>(),
                                                       copySpecialSegment({1.23456, 2}, {3, 4})};

    // Copy settings whose positions are the host's.
    [[nodiscard]] CopySpecialSettings settingsOfHost() const
    {
        CopySpecialSettings settings;
        settings.positions = &host;
        return settings;
    }
};

TEST_F(CopySpecialFixture, TablesOfTheSelectedPathsReachTheClipboardAsPlainText)
{
    CopySpecialSettings settings = settingsOfHost();
    settings.textTableSeparator = kTextTableSeparatorComma | kTextTableSeparatorSpace;
    QClipboard &clipboard = *QGuiApplication::clipboard();
    ASSERT_TRUE(copySpecialToClipboard(selection, CopySpecialForm::Table, settings, clipboard));
    EXPECT_EQ(clipboard.text().toStdString(), "M, 0, 0\nL, 10, 0\nM, 1.23456, 2\nL, 3, 4");
    // The separator belongs to the copy: the positions' host keeps its own.
    EXPECT_EQ(host.textTableSeparatorString(), QStringLiteral("\t"));
}

TEST_F(CopySpecialFixture, SvgPathDataTakesTheCopysPrecision)
{
    CopySpecialSettings settings = settingsOfHost();
    settings.svgDigits = 3;
    EXPECT_EQ(copySpecialText(selection, CopySpecialForm::SvgPathData, settings).toStdString(),
              "M0,0 L10,0\nM1.235,2 L3,4");
    EXPECT_EQ(host.svgNumberPrecision(), kDefaultSvgTextPrecision);
    // Without a precision of its own the copy writes path data at the archive precision, 12
    // digits, as every other SVG text does.
    const std::vector<std::shared_ptr<CLVGraphic>> fine{copySpecialSegment({1.2345678, 0.000012345}, {3, 4})};
    EXPECT_EQ(copySpecialText(fine, CopySpecialForm::SvgPathData, settingsOfHost()).toStdString(),
              "M1.2345678,0.000012345 L3,4");
}

TEST_F(CopySpecialFixture, NothingToCopyLeavesTheClipboardAlone)
{
    QClipboard &clipboard = *QGuiApplication::clipboard();
    clipboard.setText(QStringLiteral("kept"));
    const std::vector<std::shared_ptr<CLVGraphic>> plain{std::make_shared<CLVGraphic>()};
    EXPECT_FALSE(copySpecialToClipboard(plain, CopySpecialForm::CoordinateList, settingsOfHost(), clipboard));
    EXPECT_EQ(clipboard.text(), QStringLiteral("kept"));
}

// The separator items: the one separator left is never turned off.
TEST(CopySpecialSeparator, ChoosingASeparatorSwitchesOrToggles)
{
    constexpr std::int32_t comma = kTextTableSeparatorComma, tab = kTextTableSeparatorTab,
                           space = kTextTableSeparatorSpace;
    const struct {
        const char *name;
        std::int32_t current, chosen, expected;
    } rows[] = {
        {"comma alone, comma: tab alone", comma, comma, tab},
        {"tab alone, tab: comma alone", tab, tab, comma},
        {"space alone, space: tab alone", space, space, tab},
        {"tab, comma added", tab, comma, tab | comma},
        {"comma and space, space off", comma | space, space, comma},
        {"all three, tab off", comma | tab | space, tab, comma | space},
        {"space alone, comma added", space, comma, space | comma},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(switchedTextTableSeparator(row.current, row.chosen), row.expected);
    }
}

} // namespace
} // namespace velloran
