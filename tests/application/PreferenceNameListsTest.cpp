// The creation-mode, window-tabbing and SVG pixel-size name lists, and the importers' tag
// strings.
#include "application/AppSettingNames.h"
#include "application/CLVAppDocController.h"
#include "application/DrawingDocumentIsOpen.h"
#include "application/SvgPixelSizeNames.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/GraphicTag.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace velloran {
namespace {

// Checks that stored modes and their displayed names convert into each other, and how tag strings
// come from a counter. The name tests call plain functions that take and return values. The tag
// test instead works on a counter shared through setGraphicTagCounts and graphicTagCounter, so it
// saves the value first and puts it back last. The final test follows drawingDocumentIsOpen while
// a controller gains and loses its one document.
TEST(PreferenceNameLists, creationModesByNameAndTheirList)
{
    EXPECT_EQ(circleAndSquareCreateFromName(QStringLiteral("Center Out Create"), false), 9836);
    EXPECT_EQ(circleAndSquareCreateFromName(QStringLiteral("Box Create"), false), 9835);
    EXPECT_EQ(circleAndSquareCreateFromName(QStringLiteral("Corner Create"), false), 0);
    EXPECT_EQ(circleAndSquareCreateFromName(QString(), true), 0);
    EXPECT_EQ(nameFromCircleAndSquareCreate(9836, false), QStringLiteral("Center Out Create"));
    // 9837 is one past the last mode; it yields an empty name rather than a neighbouring one.
    EXPECT_TRUE(nameFromCircleAndSquareCreate(9837, false).isEmpty());
    ASSERT_EQ(allNamesCircleAndSquareCreate().size(), 2);
    EXPECT_EQ(circleAndSquareCreateFromName(allNamesCircleAndSquareCreate().front(), true), 9835);
    EXPECT_EQ(circleAndSquareCreateFromName(allNamesCircleAndSquareCreate().back(), true), 9836);
    // The stored mode means what the shapes read it as.
    EXPECT_EQ(kCircleAndSquareCenterOutCreate, std::int32_t(CircleAndSquareCreate::CenterOutCreate));
}

TEST(PreferenceNameLists, windowTabbingModesAndSvgPixelSizes)
{
    ASSERT_EQ(windowTabbingModeNameStrings().size(), 3);
    // The index in the list is itself the stored mode, so reordering the names would change what
    // saved settings mean.
    for (std::int64_t mode = 0; mode < 3; ++mode)
        EXPECT_EQ(windowTabbingModeFromString(windowTabbingModeNameStrings().at(mode), true), mode);
    EXPECT_EQ(windowTabbingModeFromString(QStringLiteral("Disallowed"), false), 2);
    EXPECT_EQ(windowTabbingModeFromString(QStringLiteral("Never"), false), 0);
    EXPECT_TRUE(nameFromWindowTabbingMode(3, false).isEmpty());

    // A name of no pixel size reads as size 0, 72 pixels per inch.
    const int unknown = svgPixelsPerInchFromString(QStringLiteral("300 Pixels Per Inch"));
    EXPECT_EQ(unknown, kSvgPixelSize72);
    EXPECT_EQ(svgPixelsPerInchOfSize(unknown), 72);
}

TEST(PreferenceNameLists, importerTagStringsAreWrittenLeastSignificantDigitFirst)
{
    const std::uint32_t savedCounter = graphicTagCounter();
    setGraphicTagCounts({0x1A2B3C4D, nGraphicsCreated()});
    std::uint32_t tag = 0;
    // Each hexadecimal digit becomes one character, lowest first: 0x1A2B3C4D ends in D, so the
    // text starts with D and ends with 1. The tag takes the counter's value before the counter
    // moves on by one.
    EXPECT_EQ(newTagString(&tag), QStringLiteral("D4C3B2A1"));
    EXPECT_EQ(tag, 0x1A2B3C4Du);
    EXPECT_EQ(graphicTagCounter(), 0x1A2B3C4Eu);
    // The counter wraps.
    setGraphicTagCounts({0xFFFFFFFF, nGraphicsCreated()});
    EXPECT_EQ(newTagString(nullptr), QStringLiteral("FFFFFFFF"));
    EXPECT_EQ(graphicTagCounter(), 0u);

    // The date-seeded tag on a pinned clock: counter + whole days + day fraction × 4294967295.
    const GraphicTagSource pinned{[] { return QDateTime(QDate(2001, 1, 3), QTime(12, 0), QTimeZone::utc()); }, {}};
    setGraphicTagCounts({5, nGraphicsCreated()});
    const QString text = buildGraphicTagStringSettingTag(pinned, &tag);
    // The pinned clock is 2.5 days past the start of 2001: 2 whole days, and 0.5 × 4294967295 =
    // 2147483647.5, cut to 2147483647. With the counter at 5 the tag is 2147483654.
    EXPECT_EQ(tag, 5u + 2u + 2147483647u);
    EXPECT_EQ(text, graphicTagStringFromTag(tag));
    EXPECT_EQ(graphicTagCounter(), 6u);
    setGraphicTagCounts({savedCounter, nGraphicsCreated()});
}

TEST(PreferenceNameLists, aDrawingIsOpenOnlyWhileTheControllerKeepsOne)
{
    CLVAppDocController controller;
    EXPECT_FALSE(drawingDocumentIsOpen(controller));
    auto drawing = std::make_shared<CLVDocument>();
    controller.addDocument(drawing);
    EXPECT_TRUE(drawingDocumentIsOpen(controller));
    (void)controller.removeDocument(drawing.get());
    EXPECT_FALSE(drawingDocumentIsOpen(controller));
}

} // namespace
} // namespace velloran
