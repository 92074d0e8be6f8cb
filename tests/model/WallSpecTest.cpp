// The settings of a wall: the names of the corner shapes and joins both ways, the clearing that
// keeps a new wall from starting joined, the look taken from a line style, and reading: older
// match point keys, points near the origin left unwritten, an index reply whose stored entries
// win for the shared keys, and bad values that leave their fields as they were.
#include "attributes/CLVGraphicStyle.h"
#include "model/archive/CLVArchiveStore.h"
#include "model/walls/CLVPathPath.h"
#include "model/walls/CLVWallSpec.h"

#include <gtest/gtest.h>

#include <limits>

namespace velloran {
namespace {

// Holds text values only, so tests that need a real number or a nested dictionary insert it
// afterwards.
PlistDictionary textDictionary(std::initializer_list<std::pair<const char *, const char *>> entries)
{
    PlistDictionary dictionary;
    for (const auto &[key, value] : entries)
        dictionary.insert(QString::fromLatin1(key), PlistValue::string(QString::fromLatin1(value)));
    return dictionary;
}

TEST(WallSpecNames, cornerShapesAndJoinsReadAndWriteByName)
{
    // One corner shape with its two names: the one written to documents and the one shown in
    // menus.
    struct Case {
        std::uint32_t code;
        const char *archive;
        const char *menu;
    };
    // The archive names are distinct, but nine of the rows share the menu text Miter. A menu text
    // therefore cannot always be turned back into its code, and the loop reads back the archive
    // names only.
    const Case corners[] = {
        {kWallCornerRelief, "Half Back", "Relief"},     {kWallCornerOpen, "Open", "Open"},
        {kWallCornerExtend, "Half Forward", "Extend"},  {kWallCornerMiter, "Folded", "Miter"},
        {kWallCornerRound, "Round", "Round"},           {kWallCornerButt, "Closed", "Butt"},
        {kWallCornerJointRelief, "Joint Relief", "Miter"}, {kWallCornerJoinedRelief, "Joined Relief", "Miter"},
        {kWallCornerJoinedBevel, "Joined Bevel", "Miter"}, {kWallCornerJoinedRound, "Joined Round", "Miter"},
        {kWallCornerJoinedMiter, "Joined Miter", "Miter"}, {kWallCornerOpenArrow, "Open Arrow", "Miter"},
        {kWallCornerSweptArrow, "Swept Arrow", "Miter"},   {kWallCornerDotArrow, "Dot Arrow", "Miter"},
    };
    for (const Case &c : corners) {
        // The second argument chooses the naming: false for archive names, true for menu texts.
        EXPECT_EQ(CLVWallSpec::wallCornerShapeName(c.code, false), QString::fromLatin1(c.archive)) << c.code;
        EXPECT_EQ(CLVWallSpec::wallCornerShapeName(c.code, true), QString::fromLatin1(c.menu)) << c.code;
        EXPECT_EQ(CLVWallSpec::wallCornerShapeFromString(QString::fromLatin1(c.archive), false), c.code) << c.archive;
    }
    // A code without a name gives an empty result in either naming. Reading is more lenient:
    // unknown text still yields a shape.
    EXPECT_FALSE(CLVWallSpec::wallCornerShapeName(66224, false));
    EXPECT_FALSE(CLVWallSpec::wallCornerShapeName(66239, true));
    // The old name of the miter corner; anything unknown is Open; among the menu texts the first
    // "Miter" in the reading order wins.
    EXPECT_EQ(CLVWallSpec::wallCornerShapeFromString(u"Bevel", false), kWallCornerMiter);
    EXPECT_EQ(CLVWallSpec::wallCornerShapeFromString(u"Zigzag", false), kWallCornerOpen);
    EXPECT_EQ(CLVWallSpec::wallCornerShapeFromString(u"Miter", true), kWallCornerMiter);
    EXPECT_EQ(CLVWallSpec::wallCornerShapeFromString(u"Butt", true), kWallCornerButt);
    EXPECT_EQ(CLVWallSpec::wallCornerShapeNameStrings().mid(0, 6),
              (QStringList{"Relief", "Open", "Extend", "Miter", "Round", "Butt"}));

    // Joins have a naming of their own. Bevel is a join style in its own right here, while as a
    // corner name it reads as the miter shape. An unknown join name such as Sharp falls back to
    // bevel.
    EXPECT_EQ(CLVWallSpec::wallMatchStyleFromString(u"Round", true), kWallJoinRound);
    EXPECT_EQ(CLVWallSpec::wallMatchStyleFromString(u"Miter", false), kWallJoinMiter);
    EXPECT_EQ(CLVWallSpec::wallMatchStyleFromString(u"Sharp", false), kWallJoinBevel);
    EXPECT_EQ(CLVWallSpec::wallMatchStyleNameStrings(), (QStringList{"Bevel", "Round", "Miter"}));
    EXPECT_FALSE(CLVWallSpec::wallMatchStyleName(76223, false));
}

TEST(WallSpecDefaults, aNewWallNeverStartsJoined)
{
    // A reference to the defaults shared by the whole program, so the changes below reach each
    // wall created until they are undone. The copy in kept is put back on the last line; an ASSERT
    // in between could return early and leave later tests with a thickness of 9.
    CLVWallSpec &shared = userDefaultWallSpec();
    const CLVWallSpec kept = shared;
    shared.setStartLeftWallCornerShape(kWallCornerJoinedBevel);
    shared.setEndLeftWallCornerShape(kWallCornerJoinedRelief);
    shared.setStartRightWallCornerShape(kWallCornerJoinedRound);
    shared.setEndRightWallCornerShape(kWallCornerJointRelief);
    shared.setStartMated(true);
    shared.setEndMated(true);
    shared.setWallThickness(9);

    // Has to be created after the changes, because it takes over the shared defaults when it is
    // constructed. The thickness of 9 shows that it did.
    const CLVPathPath wall;
    const CLVWallSpec &spec = wall.wallSpec();
    EXPECT_EQ(spec.wallThickness(), 9);
    // Clearing turns a joined shape into its plain counterpart: Joined Bevel becomes the miter
    // corner, Joined Relief becomes relief and Joined Round becomes round. Joint Relief is not one
    // of the joined shapes and stays as it is, despite the similar name.
    EXPECT_EQ(spec.startLeftWallCornerShape(), kWallCornerMiter);
    EXPECT_EQ(spec.endLeftWallCornerShape(), kWallCornerRelief);
    EXPECT_EQ(spec.startRightWallCornerShape(), kWallCornerRound);
    EXPECT_EQ(spec.endRightWallCornerShape(), kWallCornerJointRelief);
    EXPECT_FALSE(spec.startMated());
    EXPECT_FALSE(spec.endMated());
    // The factory settings do not read the shared default.
    EXPECT_EQ(CLVWallSpec().wallThickness(), 4);
    // Joined Miter clears to the extended corner, not to the miter one, which is what Joined Bevel
    // clears to. This calls the clearing directly, without a wall.
    CLVWallSpec joinedMiter;
    joinedMiter.setEndRightWallCornerShape(kWallCornerJoinedMiter);
    joinedMiter.clearWallSpecMates();
    EXPECT_EQ(joinedMiter.endRightWallCornerShape(), kWallCornerExtend);
    shared = kept;
}

TEST(WallSpecDefaults, aLineStyleGivesThicknessJoinsAndCorners)
{
    // The join and cap of a line style, with the wall join and corner shape expected from them.
    struct Case {
        LineJoin join;
        LineCap cap;
        std::uint32_t wallJoin;
        std::uint32_t corner;
    };
    // The line join decides the wall joins and the line cap the corners. A square cap, which
    // projects past the end of a line, becomes the extended corner.
    for (const Case &c : {Case{LineJoin::Miter, LineCap::Butt, kWallJoinMiter, kWallCornerButt},
                          Case{LineJoin::Round, LineCap::Round, kWallJoinRound, kWallCornerRound},
                          Case{LineJoin::Bevel, LineCap::Square, kWallJoinBevel, kWallCornerExtend}}) {
        auto style = std::make_shared<CLVMutableGraphicStyle>();
        style->setLineWidth(7);
        style->setLineJoinStyle(c.join);
        style->setLineCapStyle(c.cap);
        CLVWallSpec spec;
        // Moves the start join away from the bevel that the third row expects, so that row shows
        // the style overwriting it.
        spec.setStartWallJoinStyle(kWallJoinRound);
        spec.loadWallAttributesWithGraphicStyle(*style);
        EXPECT_EQ(spec.wallThickness(), 7);
        // One line join sets all three wall joins, and likewise one cap sets all four corners
        // below.
        for (std::uint32_t join : {spec.startWallJoinStyle(), spec.endWallJoinStyle(), spec.nodesWallJoinStyle()})
            EXPECT_EQ(join, c.wallJoin);
        for (std::uint32_t corner : {spec.startLeftWallCornerShape(), spec.endLeftWallCornerShape(),
                                     spec.startRightWallCornerShape(), spec.endRightWallCornerShape()})
            EXPECT_EQ(corner, c.corner);
    }
}

TEST(WallSpecReading, matchPointsComeFromTheOlderKeyFirstAndNearTheOriginAreNotWritten)
{
    // The start left point is stored under two keys with different values: {9, 9} as one text
    // here, and X 3 and Y 4 as a dictionary under the older key. The expected (3, 4) shows that
    // the older key wins. The end right point has only the text form, which is used when the older
    // key is absent.
    PlistDictionary stored = textDictionary({{"StartLeftIntersectSVGPoint", "{9, 9}"}, {"EndRightIntersectSVGPoint", "{1, 2}"}});
    PlistDictionary older;
    older.insert(QStringLiteral("X"), PlistValue::string(QStringLiteral("3")));
    older.insert(QStringLiteral("Y"), PlistValue::string(QStringLiteral("4")));
    stored.insert(QStringLiteral("StartLeftIntersectPoint"), PlistValue(older));
    CLVWallSpec spec;
    // Set before loading so that the check for the origin below shows the load resetting the
    // point, not just leaving a new one untouched.
    spec.setEndLeftWallMatchPoint({5, 5});
    spec.loadPropertyListRepresentation(PlistValue(stored));
    EXPECT_EQ(spec.startLeftWallMatchPoint(), (Point{3, 4}));
    EXPECT_EQ(spec.endRightWallMatchPoint(), (Point{1, 2}));
    // A point the file does not hold is at the origin.
    EXPECT_EQ(spec.endLeftWallMatchPoint(), (Point{}));

    CLVWallSpec near;
    // The limit for writing lies between these two distances: 0.00005 from the origin is dropped
    // and 0.0002 is kept. A dropped point comes back as exactly the origin.
    near.setStartLeftWallMatchPoint({0.00005, 0});
    near.setEndLeftWallMatchPoint({0.0002, 0});
    const PlistDictionary written = near.propertyListRepresentation().toDictionary();
    EXPECT_FALSE(written.contains(u"StartLeftIntersectSVGPoint"));
    EXPECT_TRUE(written.contains(u"EndLeftIntersectSVGPoint"));
}

TEST(WallSpecReading, anIndexReplyTakesTheStoredSettingsWithItsOwnCornersAndFlags)
{
    // Declared ahead of the specs that are given its address, so it is destroyed after them.
    CLVArchiveStore store;
    CLVWallSpec first;
    first.setWallThickness(6);
    first.setEndLeftWallCornerShape(kWallCornerButt);
    // With a store attached, writing gives a reply that carries an index into the store. The spec
    // in the previous test has none and writes its settings directly.
    first.setArchiveStoreRef(&store);
    const PlistValue reply = first.propertyListRepresentation();
    ASSERT_TRUE(reply.isDictionary());
    PlistDictionary edited = reply.toDictionary();
    ASSERT_TRUE(edited.contains(u"index"));
    // Walls joined at different ends share one stored dictionary: each keeps its own flags.
    edited.insert(QStringLiteral("StartMatedWalls"), PlistValue::string(QStringLiteral("YES")));
    // Contradicts the stored thickness of 6. Thickness is a shared setting, so the stored value
    // has to win.
    edited.insert(QStringLiteral("WallThickesss"), PlistValue::string(QStringLiteral("8")));
    // Contradicts the stored Butt corner in the same way, but corners belong to the single wall,
    // so here the reply's own value wins.
    edited.insert(QStringLiteral("EndLeftWallEndStyle"), PlistValue::string(QStringLiteral("Round")));

    CLVWallSpec read;
    // The store has to be attached before loading, since the index can be resolved only in the
    // store that issued it.
    read.setArchiveStoreRef(&store);
    read.loadPropertyListRepresentation(PlistValue(edited));
    EXPECT_EQ(read.wallThickness(), 6);
    EXPECT_TRUE(read.startMated());
    EXPECT_EQ(read.endLeftWallCornerShape(), kWallCornerRound);
}

TEST(WallSpecReading, badValuesKeepTheirFieldsAndEverythingElseIsRead)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Readable and unreadable values are mixed, so that one bad entry is shown not to stop the
    // entries around it from being read.
    PlistDictionary stored = textDictionary({{"WallThickesss", "inf"},
                                             {"WallMiterLimit", "2.5"},
                                             {"WallCornerPreference", "Wavy"},
                                             {"StartWallJoinStyle", "Sharp"},
                                             {"EndWallJoinStyle", "Round"},
                                             {"WallDimension", "Sideways"},
                                             {"AutoMateWalls", "yes"},
                                             {"DoorHingeRight", "YES"},
                                             {"StartLeftWallEndStyle", "Sawtooth"}});
    // The helper stores text only, so the NaN goes in as a real number. Together with the text inf
    // above, this covers a non-finite value arriving in either form.
    stored.insert(QStringLiteral("DoorArcDegrees"), PlistValue::real(nan));
    // An index no store holds: the reply's own entries are still read.
    stored.insert(QStringLiteral("index"), PlistValue::string(QStringLiteral("41")));
    // Left empty, so that looking up index 41 finds nothing.
    CLVArchiveStore store;
    CLVWallSpec spec;
    spec.setArchiveStoreRef(&store);
    spec.loadPropertyListRepresentation(PlistValue(stored));
    // The infinite thickness and the NaN arc are refused, which leaves the factory values 4 and
    // 90.
    EXPECT_EQ(spec.wallThickness(), 4);
    EXPECT_EQ(spec.doorArcDegrees(), 90);
    EXPECT_EQ(spec.miterLimit(), 2.5);
    // An unknown corner name does not keep the field: it reads as open, although the factory
    // preference is Half Forward.
    EXPECT_EQ(spec.wallCornerPreference(), kWallCornerOpen);
    EXPECT_EQ(spec.startWallJoinStyle(), kWallJoinBevel);
    EXPECT_EQ(spec.endWallJoinStyle(), kWallJoinRound);
    EXPECT_EQ(spec.wallDimension(), kWallDimensionCenter);
    // Lowercase yes does not switch the flag on, while the uppercase YES given for the door hinge
    // does.
    EXPECT_FALSE(spec.autoMate());
    EXPECT_TRUE(spec.doorHingeRight());
    EXPECT_EQ(spec.startLeftWallCornerShape(), kWallCornerOpen);
}

} // namespace
} // namespace velloran
