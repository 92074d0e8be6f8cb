// A conduit wall as documents store it: a hand-written dictionary read into a polyline wall
// whose settings come back by their archive names, keys left out keeping the factory values,
// unknown names reading as the defaults, and what is written read back equal; a hand-written
// drawing whose conduit carries door, window, dimension and corner-preference settings and an
// entry this version does not know, written back with every entry as the file held it; and a
// saved drawing whose walls share one stored copy of equal settings, each keeping its own corners.
#include "model/document/CLVDocument.h"
#include "model/document/FileTypeWriting.h"
#include "model/archive/FileTypes.h"
#include "model/graphic/CLVGraphic.h"
#include "model/layer/CLVLayer.h"
#include "model/walls/CLVPathPath.h"
#include "platform/AtomicFile.h"

#include "support/TestData.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace velloran {
namespace {

// The values go in as text, including numbers and flags such as 7.5 and NO, so the tests that use
// this helper also exercise the reader's parsing of text. Keys and values are taken as Latin-1.
PlistDictionary wallFixtureDictionary(std::initializer_list<std::pair<const char *, const char *>> entries)
{
    PlistDictionary dictionary;
    for (const auto &[key, value] : entries)
        dictionary.insert(QString::fromLatin1(key), PlistValue::string(QString::fromLatin1(value)));
    return dictionary;
}

TEST(WallSpecStorage, storedWallReadsBackAndRoundTrips)
{
    // One move and two lines, which is the element count of 3 expected of the path below.
    PlistDictionary stored = wallFixtureDictionary({{"Class", "CLVPathPath"}, {"SVGPath", "M0 0L100 0L100 50"}});
    // The miter limit and the end wall join are left out on purpose, so the checks for them see
    // the factory values. The thickness key must keep this exact spelling, since the reader and
    // the writer both use it.
    stored.insert(QStringLiteral("WallSpecification"),
                  PlistValue(wallFixtureDictionary({{"WallSpecClass", "CLVWallSpec"},
                                                    {"WallThickesss", "7.5"},
                                                    {"AutoMateWalls", "NO"},
                                                    {"NodesWallJoinStyle", "Round"},
                                                    {"StartWallJoinStyle", "Sharp"},
                                                    {"StartLeftWallEndStyle", "Closed"},
                                                    {"StartRightWallEndStyle", "Bevel"},
                                                    {"EndLeftWallEndStyle", "Half Back"},
                                                    {"EndRightWallEndStyle", "Zigzag"}})));
    // The Class entry decides which graphic is built, and the cast below confirms that it came out
    // as a CLVPathPath.
    const std::shared_ptr<CLVGraphic> read = CLVGraphic::graphicWithPropertyListRepresentation(stored, nullptr, nullptr);
    auto *wall = dynamic_cast<CLVPathPath *>(read.get());
    ASSERT_TRUE(wall);
    // The object also answers to a class name other than its C++ type, so code that asks by name
    // finds it as a CLVWallPath.
    EXPECT_TRUE(read->isKindOfClassNamed("CLVWallPath"));
    EXPECT_EQ(wall->path().elementCount(), 3);
    // This refers to settings inside the wall that read owns, so read has to stay alive until the
    // last comparison of the test.
    const CLVWallSpec &spec = wall->wallSpec();
    EXPECT_DOUBLE_EQ(spec.wallThickness(), 7.5);
    EXPECT_DOUBLE_EQ(spec.miterLimit(), 4);
    EXPECT_FALSE(spec.autoMate());
    EXPECT_EQ(spec.nodesWallJoinStyle(), kWallJoinRound);
    // Sharp is not a join name and falls back to bevel. The end join on the next line is also
    // bevel, but because its key is absent, so the two checks cover different paths through the
    // reader.
    EXPECT_EQ(spec.startWallJoinStyle(), kWallJoinBevel);
    EXPECT_EQ(spec.endWallJoinStyle(), kWallJoinBevel);
    EXPECT_EQ(spec.startLeftWallCornerShape(), kWallCornerButt);
    // For a corner, Bevel is accepted as an older name of the miter shape, whereas Zigzag below
    // matches nothing and reads as open.
    EXPECT_EQ(spec.startRightWallCornerShape(), kWallCornerMiter);
    EXPECT_EQ(spec.endLeftWallCornerShape(), kWallCornerRelief);
    EXPECT_EQ(spec.endRightWallCornerShape(), kWallCornerOpen);

    const PlistDictionary written = wall->propertyListRepresentation();
    const PlistDictionary writtenSpec = written.value(u"WallSpecification").toDictionary();
    EXPECT_EQ(writtenSpec.value(u"WallThickesss").toString(), QStringLiteral("7.5"));
    // The corner was read from Bevel but is written under its current name, Folded. Text may
    // therefore change over a round trip while the setting stays equal, which is why the second
    // reading compares settings and not dictionaries.
    EXPECT_EQ(writtenSpec.value(u"StartRightWallEndStyle").toString(), QStringLiteral("Folded"));
    const std::shared_ptr<CLVGraphic> again = CLVGraphic::graphicWithPropertyListRepresentation(written, nullptr, nullptr);
    auto *copy = dynamic_cast<CLVPathPath *>(again.get());
    ASSERT_TRUE(copy);
    // Whole-object equality also covers the settings that have no check of their own above.
    EXPECT_EQ(copy->wallSpec(), spec);
    EXPECT_EQ(copy->path(), wall->path());
    const std::shared_ptr<CLVGraphic> duplicated = wall->copyWithZone();
    auto *duplicate = dynamic_cast<CLVPathPath *>(duplicated.get());
    ASSERT_TRUE(duplicate);
    EXPECT_EQ(duplicate->wallSpec(), spec);
}

// The "WallSpecification" of the first graphic of the first layer of a JSON drawing; an index
// into the drawing's match store (bin + 16 x position) is looked up there, the stored entries
// joined by the wall's own.
QJsonObject storedWallSpecification(const QByteArray &json)
{
    const QJsonObject document = QJsonDocument::fromJson(json).object();
    // A missing level gives an undefined value instead of failing, and toObject turns that into an
    // empty object, so a drawing of the wrong shape first shows up in the Class check below. That
    // check is an EXPECT because the ASSERT macros need a function returning void.
    const QJsonObject wall = document.value(u"CLVLayersList")[0][u"GraphicsList"][0].toObject();
    EXPECT_EQ(wall.value(u"Class").toString(), QStringLiteral("CLVPathPath"));
    QJsonObject spec = wall.value(u"WallSpecification").toObject();
    // Without an index the wall holds its settings directly, and they are returned as they stand.
    if (!spec.contains(u"index"))
        return spec;
    // Taking the index out, not just reading it, keeps it from the merged result. Two files can
    // then compare equal even when their stores put the same settings at different positions.
    const int index = spec.take(u"index").toString().toInt();
    for (const QJsonValue store : document.value(u"ArchiveMatchStore")[u"Archive_Stores"].toArray()) {
        if (store[u"Class_Store"].toString() != QStringLiteral("CLVWallSpec"))
            continue;
        for (const QJsonValue bin : store[u"Match_Hashes"].toArray()) {
            // The remainder picks the bin and the quotient the position inside it: index 35 is bin
            // 3, because 35 % 16 is 3, and position 2, because 35 / 16 is 2.
            if (bin[u"BinIndex"].toString().toInt() != index % 16)
                continue;
            QJsonObject resolved = bin[u"BinMatches"][index / 16].toObject();
            for (auto own = spec.begin(); own != spec.end(); ++own) {
                // Only keys missing from the stored dictionary are taken from the wall, so a key
                // held by both keeps the stored text.
                if (!resolved.contains(own.key()))
                    resolved.insert(own.key(), own.value());
            }
            return resolved;
        }
    }
    // The failure is recorded but does not end the test here. The empty object returned next then
    // fails the caller's own check of the entries.
    ADD_FAILURE() << "no stored wall settings at index " << index;
    return {};
}

TEST(WallSpecStorage, aConduitWithADoorIsWrittenBackAsTheFileHeldIt)
{
    const QString fixture = test::testDataPath(QStringLiteral("walls/conduit-with-door.vlojson"));
    QFile file(fixture);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject stored = storedWallSpecification(file.readAll());
    // This has to stop the test: if the lookup had found nothing, the later comparisons could
    // succeed by matching one empty object with another.
    ASSERT_EQ(stored.count(), 23);

    const QString jsonType = typeNameForFileType(FileTypeCode::NativeJSON);
    CLVError error;
    const std::shared_ptr<CLVDocument> opened = CLVDocument::facelessDocumentWithContentsOfURL(
        fixture, jsonType, &CLVDocument::readLayersWithDocumentReaders, &error);
    ASSERT_TRUE(opened) << error.description().toStdString();
    // The front of both lists corresponds to the [0] positions that storedWallSpecification reads,
    // so the typed settings and the raw entries belong to the same wall.
    const auto *wall = dynamic_cast<const CLVPathPath *>(opened->layers().front()->graphics().front().get());
    ASSERT_TRUE(wall);
    const CLVWallSpec &spec = wall->wallSpec();
    // The values in the fixture differ from the factory ones, for example a door angle of 30
    // against 45 and an approach of 0.1 against 0.15, so a key that the reader skipped would fail
    // its check.
    EXPECT_EQ(spec.wallCornerPreference(), kWallCornerMiter);
    EXPECT_EQ(spec.wallDimension(), kWallDimensionOutside);
    EXPECT_EQ(spec.windowThicknessFraction(), 0.4);
    EXPECT_EQ(spec.windowApproachFraction(), 0.1);
    EXPECT_EQ(spec.bayWindowOutFraction(), 2);
    EXPECT_EQ(spec.bayWindowAlongFraction(), 0.25);
    EXPECT_EQ(spec.doorAngleDegrees(), 30);
    EXPECT_EQ(spec.doorArcDegrees(), 75);
    EXPECT_TRUE(spec.doorHingeRight());

    // Written, read again and written again: each time every entry of the file, with its text.
    QTemporaryDir folder;
    QByteArray previous;
    // A second owner of the same document. The loop replaces this one, while opened keeps the
    // first document, and with it wall and spec, alive.
    std::shared_ptr<CLVDocument> document = opened;
    // Round 0 writes the document opened from the fixture, and round 1 writes the one read back
    // from round 0's file, so an entry that survives only the first save is caught as well.
    for (int round = 0; round < 2; ++round) {
        const std::optional<FileWrapper> written = document->fileWrapperOfType(jsonType, &error);
        ASSERT_TRUE(written) << error.description().toStdString();
        // Both sides have been resolved through the match store, so it does not matter whether the
        // writer stored the settings in the wall or behind an index.
        EXPECT_EQ(storedWallSpecification(written->contents), stored) << written->contents.toStdString();
        const QString path = folder.filePath(QStringLiteral("round%1.vlojson").arg(round));
        ASSERT_TRUE(writeFileAtomically(path, written->contents));
        document = CLVDocument::facelessDocumentWithContentsOfURL(path, jsonType, &CLVDocument::readLayersWithDocumentReaders,
                                                                  &error);
        ASSERT_TRUE(document) << error.description().toStdString();
    }
}

TEST(WallSpecStorage, doorAndWindowSettingsDecideWhatIsShared)
{
    // Stays at the factory settings for the whole test; each row of the table below is a change
    // measured against it.
    const CLVWallSpec base;
    // The factory settings as a new wall writes them.
    const PlistDictionary factory = CLVWallSpec(base).propertyListRepresentation(ArchiveWriting{}).toDictionary();
    for (const auto &[key, text] : {std::pair{"WallThickesss", "4"}, std::pair{"WindowApproachFraction", "0.15"},
                                    std::pair{"BayWindowAlongFraction", "0.2"}, std::pair{"DoorAngleDegrees", "45"},
                                    std::pair{"DoorHingeRight", "NO"}, std::pair{"WallCornerPreference", "Half Forward"},
                                    std::pair{"NodesWallJoinStyle", "Bevel"}, std::pair{"WallDimension", "Center"}})
        EXPECT_EQ(factory.value(QString::fromLatin1(key)).toString(), QString::fromLatin1(text)) << key;
    // Match points at the origin are not written, and a new wall has them there.
    EXPECT_FALSE(factory.contains(u"StartLeftIntersectSVGPoint"));
    // One change to the factory settings and whether the result may still share a stored
    // dictionary with them. The change is a plain function pointer, so the lambdas in the table
    // cannot capture anything.
    struct Case {
        const char *what;
        void (*change)(CLVWallSpec &);
        bool shared;
    };
    // Some rows sit on either side of a tolerance: an angle of 45.9 still shares with 45 but 46
    // does not, and a pane 0.004 thicker shares but one 0.006 thicker does not. The numbers are
    // set relative to the factory values, so changing a factory value means changing its rows too.
    // The last row shares because corners are kept per wall.
    const Case cases[] = {
        {"door angle 0.9 off", [](CLVWallSpec &s) { s.setDoorAngleDegrees(45.9); }, true},
        {"door angle 1 off", [](CLVWallSpec &s) { s.setDoorAngleDegrees(46); }, false},
        {"door arc 1 off", [](CLVWallSpec &s) { s.setDoorArcDegrees(91); }, false},
        {"hinge side", [](CLVWallSpec &s) { s.setDoorHingeRight(true); }, false},
        {"pane 0.004 thicker", [](CLVWallSpec &s) { s.setWindowThicknessFraction(0.504); }, true},
        {"pane 0.006 thicker", [](CLVWallSpec &s) { s.setWindowThicknessFraction(0.506); }, false},
        {"approach", [](CLVWallSpec &s) { s.setWindowApproachFraction(0.16); }, false},
        {"bay out", [](CLVWallSpec &s) { s.setBayWindowOutFraction(1.51); }, false},
        {"bay along", [](CLVWallSpec &s) { s.setBayWindowAlongFraction(0.21); }, false},
        {"dimension", [](CLVWallSpec &s) { s.setWallDimension(kWallDimensionInside); }, false},
        {"corner preference", [](CLVWallSpec &s) { s.setWallCornerPreference(kWallCornerMiter); }, false},
        {"own corner", [](CLVWallSpec &s) { s.setEndLeftWallCornerShape(kWallCornerRound); }, true},
    };
    for (const Case &c : cases) {
        // Each row starts from a fresh copy, so the changes do not add up.
        CLVWallSpec changed = base;
        c.change(changed);
        EXPECT_EQ(base.targetMatches(changed), c.shared) << c.what;
    }
    // An entry this version does not read could hold anything: only equal ones are shared.
    CLVWallSpec unknown;
    // The dictionary holds nothing but the unknown entry, so the other settings keep their factory
    // values and the mismatch with base can come only from that entry.
    PlistDictionary stored;
    stored.insert(QStringLiteral("WallHatchName"), PlistValue::string(QStringLiteral("Brick")));
    unknown.loadPropertyListRepresentation(PlistValue(stored));
    EXPECT_EQ(unknown.unknownEntries(), stored);
    EXPECT_FALSE(base.targetMatches(unknown));
    // Copying carries the unknown entries along, and equal ones do not prevent sharing.
    EXPECT_TRUE(CLVWallSpec(unknown).targetMatches(unknown));
}

// Builds an L-shaped wall, 100 across and 50 up, starting at height y. Callers pass different
// heights to keep walls apart within one drawing.
std::shared_ptr<CLVPathPath> storedWall(double y, const CLVWallSpec &spec)
{
    auto wall = std::make_shared<CLVPathPath>();
    BezierPath centre;
    centre.moveTo({0, y});
    centre.lineTo({100, y});
    centre.lineTo({100, y + 50});
    wall->setBezPath(std::move(centre));
    wall->setWallSpec(spec);
    // Comes last, once both the path and the settings are in place.
    wall->invalidateBounds();
    return wall;
}

TEST(WallSpecStorage, equalSettingsAreStoredOnceAndEachWallKeepsItsOwnCorners)
{
    // The settings that the first three walls are expected to share. The variants below start as
    // copies of it, so each differs only in what is set afterwards.
    CLVWallSpec shared;
    shared.setWallThickness(6);
    shared.setNodesWallJoinStyle(kWallJoinMiter);
    shared.setAutoMate(false);
    // Equal for sharing: only the corners, the joined flags and the match points differ.
    CLVWallSpec ownCorners = shared;
    ownCorners.setStartLeftWallCornerShape(kWallCornerButt);
    ownCorners.setEndRightWallCornerShape(kWallCornerRound);
    ownCorners.setStartMated(true);
    ownCorners.setEndLeftWallMatchPoint({103.5, -2.25});
    // These two thicknesses enclose the sharing tolerance: 0.0004 away from 6 still counts as
    // equal, while 0.0006 away does not.
    CLVWallSpec nearlyThick = shared;
    nearlyThick.setWallThickness(6.0004);
    CLVWallSpec thicker = shared;
    thicker.setWallThickness(6.0006);

    auto document = std::make_shared<CLVDocument>();
    const std::vector<CLVWallSpec> specs{shared, ownCorners, nearlyThick, thicker};
    // The walls start at heights 0, 100, 200 and 300. The checks at the end go by position, so the
    // graphics must be read back in the order they are inserted here.
    for (std::size_t i = 0; i < specs.size(); ++i)
        document->layers().front()->insertGraphic(storedWall(100.0 * double(i), specs[i]), kNotFound);
    // The document is built in code and not read from a file, so its load phase is set by hand
    // before it is asked to write.
    document->setDocLoadPhase(kDocLoadPhaseLoaded);

    QTemporaryDir folder;
    // The XML form lets the test search the written bytes for a key as plain text.
    const FileTypeCode type = FileTypeCode::NativeXML;
    CLVError error;
    const std::optional<FileWrapper> written = document->fileWrapperOfType(typeNameForFileType(type), &error);
    ASSERT_TRUE(written) << error.description().toStdString();
    // One stored dictionary for the first three walls, one for the fourth.
    EXPECT_EQ(written->contents.count("<key>WallThickesss</key>"), 2);
    const QString path = folder.filePath(QStringLiteral("walls.") + extensionForFileType(type));
    ASSERT_TRUE(writeFileWrapperAtomically(*written, path, &error));
    const std::shared_ptr<CLVDocument> opened = CLVDocument::facelessDocumentWithContentsOfURL(
        path, typeNameForFileType(type), &CLVDocument::readLayersWithDocumentReaders, &error);
    ASSERT_TRUE(opened) << error.description().toStdString();

    // These pointers lead into walls owned by opened, which has to outlive them.
    std::vector<const CLVWallSpec *> read;
    for (const auto &layer : opened->layers()) {
        for (const auto &graphic : layer->graphics()) {
            if (const auto *wall = dynamic_cast<const CLVPathPath *>(graphic.get()))
                read.push_back(&wall->wallSpec());
        }
    }
    // Asserted before the indexing below, which would run past the end if a wall were missing.
    ASSERT_EQ(read.size(), 4u);
    EXPECT_EQ(*read[0], shared);
    // The shared settings with this wall's own corners, joined start and match point, although
    // the stored dictionary holds the first wall's.
    EXPECT_EQ(*read[1], ownCorners);
    EXPECT_TRUE(read[1]->startMated());
    // The joined start belongs to the second wall alone and must not reach the first through the
    // dictionary they share.
    EXPECT_FALSE(read[0]->startMated());
    // Within the sharing tolerance the stored thickness is the one read.
    EXPECT_EQ(read[2]->wallThickness(), 6);
    // The fourth wall has a stored dictionary of its own, so its thickness comes back exactly
    // instead of being pulled to 6.
    EXPECT_EQ(read[3]->wallThickness(), 6.0006);
}

} // namespace
} // namespace velloran
