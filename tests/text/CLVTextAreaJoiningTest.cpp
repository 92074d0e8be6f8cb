// Joining a text area to the one before it on the same line: the bottoms must agree within a
// point, the second may start a little left of where the first ends, a wider gap becomes spaces
// measured on five spaces of the second's first attributes, and the first grows to the second's
// right edge. Laid out without a canvas.
#include "text/area/CLVTextArea.h"
#include "text/area/CLVTextAreaJoining.h"
#include "text/layout/TextLayoutManager.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>

#include <cmath>

namespace velloran {
namespace {

AttributedText styled(const QString &text, double size)
{
    auto attributes = std::make_shared<TextRunAttributes>();
    attributes->font = QFont(QStringLiteral("DejaVu Sans"), 12);
    attributes->font->setPointSizeF(size);
    AttributedText made;
    made.text = text;
    if (!text.isEmpty())
        made.runs.push_back(TextRun{0, text.size(), attributes});
    return made;
}

std::shared_ptr<CLVTextArea> areaAt(const QString &text, double size, Point origin, double height = 20)
{
    auto area = std::make_shared<CLVTextArea>();
    area->setCLVContents(styled(text, size));
    area->setHiddenBounds(Rect(origin, Size{500, height}));
    const std::optional<TextAreaImportLayout> layout = textAreaImportLayout(*area);
    // As wide as its text and its padding, as importers make them.
    const double width = layout ? layout->firstLineUsed.width : 10;
    area->setHiddenBounds(Rect(origin, Size{width, height}));
    return area;
}

double fiveSpaces(double size)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(size);
    return QFontMetricsF(TextLayoutManager::layoutFont(font)).horizontalAdvance(QStringLiteral("     "));
}

// The x at which the second area starts its text when its text should start `gap` after the
// first's last line.
double secondX(CLVTextArea &first, CLVTextArea &probe, double gap)
{
    const Rect la = textAreaImportLayout(first)->lastLineUsed;
    const Rect lb = textAreaImportLayout(probe)->lastLineUsed;
    return la.maxX() + gap - (lb.minX() - probe.hiddenBounds().minX());
}

TEST(CLVTextAreaJoining, joinsOnOneBaselineWithinTheTolerance)
{
    auto first = areaAt(QStringLiteral("Hello"), 12, {100, 100});
    auto probe = areaAt(QStringLiteral("World"), 12, {0, 100});
    // Starting exactly where the first ends: appended without spaces.
    auto second = areaAt(QStringLiteral("World"), 12, {secondX(*first, *probe, 0), 100});
    const Rect a = first->hiddenBounds();
    const Rect b = second->hiddenBounds();
    ASSERT_TRUE(mergeTextAreaOnSameLine(*first, *second));
    EXPECT_EQ(first->clvContents(), QStringLiteral("HelloWorld"));
    EXPECT_EQ(first->hiddenBounds(), Rect(a.minX(), a.minY(), b.maxX() - a.minX(), a.height()));
    EXPECT_EQ(second->clvContents(), QStringLiteral("World"));
}

TEST(CLVTextAreaJoining, bottomsAPointApartAndAreasFarLeftAreNotJoined)
{
    auto first = areaAt(QStringLiteral("Hello"), 12, {100, 100});
    auto lower = areaAt(QStringLiteral("World"), 12, {140, 101});
    auto higher = areaAt(QStringLiteral("World"), 12, {140, 99.01});
    auto farLeft = areaAt(QStringLiteral("World"), 12, {20, 100});
    auto empty = areaAt(QString(), 12, {140, 100});
    EXPECT_FALSE(mergeTextAreaOnSameLine(*first, *lower));
    EXPECT_FALSE(mergeTextAreaOnSameLine(*first, *farLeft));
    EXPECT_FALSE(mergeTextAreaOnSameLine(*first, *empty));
    EXPECT_EQ(first->clvContents(), QStringLiteral("Hello"));
    EXPECT_TRUE(mergeTextAreaOnSameLine(*first, *higher));
}

TEST(CLVTextAreaJoining, wideGapsBecomeSpaces)
{
    // A font whose space is about 2.5 points: 8.4 spaces' width of gap gives 8 spaces, all in the
    // second's first attributes.
    const double size = 2.5 * 5 / fiveSpaces(1.0);
    const double space = fiveSpaces(size) / 5;
    auto first = areaAt(QStringLiteral("Hello"), size, {100, 100});
    auto probe = areaAt(QStringLiteral("World"), size, {0, 100});
    auto second = areaAt(QStringLiteral("World"), size, {secondX(*first, *probe, 8.4 * space), 100});
    ASSERT_TRUE(mergeTextAreaOnSameLine(*first, *second));
    EXPECT_EQ(first->clvContents(), QStringLiteral("Hello        World"));
    const auto &runs = first->clvAttributedContents().runs;
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[1].location, 5);
    EXPECT_EQ(runs[1].attributes, second->clvAttributedContents().runs.front().attributes);

    // Five spaces no wider than 2 points add none, however wide the gap.
    auto tiny = areaAt(QStringLiteral("Hi"), 1.0, {100, 100});
    auto tinyProbe = areaAt(QStringLiteral("There"), 1.0, {0, 100});
    ASSERT_LE(fiveSpaces(1.0), 2.0);
    auto far = areaAt(QStringLiteral("There"), 1.0, {secondX(*tiny, *tinyProbe, 40), 100});
    ASSERT_TRUE(mergeTextAreaOnSameLine(*tiny, *far));
    EXPECT_EQ(tiny->clvContents(), QStringLiteral("HiThere"));
}

} // namespace
} // namespace velloran
