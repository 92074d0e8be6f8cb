// Icon outlines: the shipped resource loads and every icon parses; entries of the other forms
// and faulty entries answer as documented.
#include "geometry/IconPaths.h"

#include "foundation/CLVError.h"
#include "geometry/PathQueries.h"
#include "platform/PropertyList.h"

#include <QFile>

#include <gtest/gtest.h>

namespace velloran {
namespace {

// Every shipped outline lies on the 128-unit design grid centred on the origin, where the bar
// places and scales it.
TEST(IconPaths, ShippedIconsLoadAndParse)
{
    // With the variable unset the path becomes /CLVIconPaths.plist at the file system root, the
    // open fails and the ASSERT ends the test before anything is parsed.
    QFile file(qEnvironmentVariable("VELLORAN_RESOURCES") + QStringLiteral("/CLVIconPaths.plist"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Starts as the wrong answer on purpose: if plistFromData left it untouched, the Xml
    // comparison below would fail instead of passing by luck.
    PlistFormat format = PlistFormat::Binary;
    const PlistValue table = plistFromData(file.readAll(), &format);
    ASSERT_TRUE(table.isDictionary());
    EXPECT_EQ(format, PlistFormat::Xml);
    // The stepper's four, the attribute bar's image buttons and the inspector's gear.
    EXPECT_EQ(table.toDictionary().count(), 67);
    for (const PlistDictionary::Entry &entry : table.toDictionary()) {
        SCOPED_TRACE(entry.first.toStdString());
        BezierPath path;
        CLVError error;
        // Looks the name up without a table argument, so the loader has to find by itself the same
        // names that were read from the file here. A failure ends the whole loop; the trace names
        // the icon.
        ASSERT_TRUE(loadIconPath(entry.first, path, &error));
        EXPECT_TRUE(error.isNull());
        EXPECT_GE(path.elementCount(), 4);
        const Rect bounds = path.bounds();
        EXPECT_GE(bounds.minX(), -64);
        EXPECT_GE(bounds.minY(), -64);
        EXPECT_LE(bounds.maxX(), 64);
        EXPECT_LE(bounds.maxY(), 64);
        // The bounds checks alone would accept an outline collapsed to a line or a dot. A box of
        // 32 by 32 units (1024) passes, one of 31 by 32 (992) does not.
        EXPECT_GT(bounds.width() * bounds.height(), 1000);
    }
    BezierPath path;
    // A null error pointer must be accepted, and an unknown name must leave the path empty.
    EXPECT_FALSE(loadIconPath(QStringLiteral("NoSuchIcon"), path, nullptr));
    EXPECT_TRUE(path.isEmpty());
}

// The stepper's faces fill the grid's width and half its height, the upper face rounded at its
// top; each chevron points the way its name says, in y-down coordinates.
TEST(IconPaths, StepperOutlinesFitTheirPlaces)
{
    BezierPath top;
    ASSERT_TRUE(loadIconPath(QString::fromLatin1(kIconStepperTop), top, nullptr));
    EXPECT_EQ(top.bounds(), (Rect{{-64, -32}, {128, 64}}));
    // Two units inside the lower left corner is filled, while one unit inside the upper left is
    // not: only the upper side is rounded.
    EXPECT_TRUE(top.containsPoint({-62, 30}));
    EXPECT_FALSE(top.containsPoint({-63, -31})); // the rounded corner
    BezierPath bottom;
    ASSERT_TRUE(loadIconPath(QString::fromLatin1(kIconStepperBottom), bottom, nullptr));
    EXPECT_EQ(bottom.bounds(), (Rect{{-64, -32}, {128, 64}}));
    // The mirrored case: with y growing downward, 31 is next to the lower edge, where this face is
    // rounded.
    EXPECT_FALSE(bottom.containsPoint({-63, 31}));
    BezierPath up;
    ASSERT_TRUE(loadIconPath(QString::fromLatin1(kIconChevronUp), up, nullptr));
    // Each chevron is probed on its centre line, near the tip and at the same distance on the open
    // side, so a flipped outline fails both checks.
    EXPECT_TRUE(up.containsPoint({0, -28}));
    EXPECT_FALSE(up.containsPoint({0, 28}));
    BezierPath down;
    ASSERT_TRUE(loadIconPath(QString::fromLatin1(kIconChevronDown), down, nullptr));
    EXPECT_TRUE(down.containsPoint({0, 28}));
    EXPECT_FALSE(down.containsPoint({0, -28}));
}

PlistDictionary iconTable(const char *key, const char *text)
{
    // Builds the smallest table the loader takes: one entry named Icon holding a single key. The
    // key is a parameter so that a row can also use one the loader does not know.
    PlistDictionary entry;
    entry.insert(QString::fromLatin1(key), PlistValue::string(QString::fromLatin1(text)));
    PlistDictionary table;
    table.insert(QStringLiteral("Icon"), entry);
    return table;
}

TEST(IconPaths, EntryForms)
{
    struct Row {
        const char *name;
        PlistDictionary table;
        bool loaded;
        Index elements;
        CLVErrorCode code;
    };
    PlistDictionary both = iconTable(kIconPathPointsKey, "0,0 4,0 4,4");
    {
        PlistDictionary entry = both.value(u"Icon").toDictionary();
        entry.insert(QString::fromLatin1(kIconPathDataKey), PlistValue::string(QStringLiteral("M0,0 L9,9 L9,0 z")));
        both.insert(QStringLiteral("Icon"), entry);
    }
    // The text would be valid path data under the right key; as a bare string in place of the
    // entry it is still refused.
    PlistDictionary notADictionary;
    notADictionary.insert(QStringLiteral("Icon"), PlistValue::string(QStringLiteral("M0,0 L1,1")));
    // Failures come in two kinds. Text that is too short, a missing key or an entry of the wrong
    // type returns false with the code None; malformed text returns false with an SVG code. A
    // caller therefore has to test the return value, not the error.
    const Row rows[] = {
        {"path data", iconTable(kIconPathDataKey, "M0,0 L4,0 L4,4 z"), true, 5, CLVErrorCode::None},
        {"points make a closed polygon", iconTable(kIconPathPointsKey, "0,0 4,0\n4,4"), true, 5, CLVErrorCode::None},
        {"points win over path data", both, true, 5, CLVErrorCode::None},
        {"text too short", iconTable(kIconPathDataKey, "M0,0"), false, 0, CLVErrorCode::None},
        {"neither key", iconTable("path", "M0,0 L4,0 L4,4 z"), false, 0, CLVErrorCode::None},
        {"entry not a dictionary", notADictionary, false, 0, CLVErrorCode::None},
        {"odd count of numbers", iconTable(kIconPathPointsKey, "0,0 4,0 4"), false, 0, CLVErrorCode::SVGPointsOddCount},
        {"foreign character in points", iconTable(kIconPathPointsKey, "0,0 4;0 4,4"), false, 0,
         CLVErrorCode::SVGPointsCharacter},
        {"path data fault keeps what was read", iconTable(kIconPathDataKey, "M0,0 L4,0 X"), false, 2,
         CLVErrorCode::SVGIllegalCharacter},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        BezierPath path;
        CLVError error;
        EXPECT_EQ(loadIconPath(row.table, QStringLiteral("Icon"), path, &error), row.loaded);
        // Compared for failing rows too: "M0,0 L4,0 X" returns false yet leaves the move-to and
        // one line in the path, so false does not imply an empty path.
        EXPECT_EQ(path.elementCount(), row.elements);
        EXPECT_EQ(error.code(), row.code);
    }
}

} // namespace
} // namespace velloran
