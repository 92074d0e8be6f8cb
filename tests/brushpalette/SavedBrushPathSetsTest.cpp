// The saved brush path sets without a window: the list's limits and current set, its file, the
// sets that drops of copied graphics make (and the drops refused), the drag out's threshold and
// data, and where the saved sets' view draws a set.
#include "ui/palettes/brushes/SavedBrushPathSets.h"

#include "support/BrushTestBrushes.h"

#include "canvas/clipboard/PasteboardTypes.h"
#include "foundation/CLVError.h"
#include "foundation/JsonWriter.h"
#include "model/document/BezierPasteboardData.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/image/CLVImage.h"
#include "model/path/CLVBezier.h"
#include "model/shapes/ovals/CLVOval.h"
#include "platform/EventTracking.h"
#include "ui/palettes/brushes/BrushPathSetDrops.h"
#include "ui/palettes/brushes/CLVBrushPlaceholderBezierView.h"
#include "ui/palettes/brushes/SavedBrushPathSetSources.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

// The set holds a single filled rectangle, 4 high. Tests pass another width when they need two
// sets that share a name but are not equal, such as "Reed" at 10 and at 30. The set is const, so
// the name is given by building a second one from it.
CLVBrushPathsPtr namedSet(const QString &name, double width = 10)
{
    const CLVBrushPathsPtr set = brushPathSet({BezierPath::withRect(Rect(0, 0, width, 4))}, brushPathStyle(Color::srgb(0, 0, 1)));
    return std::make_shared<const CLVBrushPaths>(*set, name);
}

QStringList namesOf(const BrushPathSetList &sets)
{
    QStringList names;
    for (const CLVBrushPathsPtr &set : sets)
        names.append(set->nameBrushPath());
    return names;
}

// A move and one curve make two elements, just enough for a drop to count the path. The curve runs
// from one corner of the box to the opposite one with its control points on the other two corners,
// so its bounds are exactly the box and tests can work out positions from it.
std::shared_ptr<CLVBezier> curve(const Rect &box, const std::optional<QString> &name = std::nullopt)
{
    auto bezier = std::make_shared<CLVBezier>();
    BezierPath path;
    path.moveTo(box.origin);
    path.curveTo(Point(box.maxX(), box.minY()), Point(box.minX(), box.maxY()), Point(box.maxX(), box.maxY()));
    bezier->setBezPath(std::move(path));
    bezier->setNameGraphic(name);
    return bezier;
}

// A copy of graphics as the canvas writes it: {"GraphicsList": [...]}.
PlistDictionary copyOf(const std::vector<std::shared_ptr<CLVGraphic>> &graphics)
{
    PlistArray list;
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics)
        list.append(PlistValue(graphic->propertyListRepresentation()));
    PlistDictionary copy;
    copy.insert(QStringLiteral("GraphicsList"), PlistValue(list));
    return copy;
}

// The bytes are stored as they come, whether or not they suit the type. That lets a case offer
// JSON under the property-list type. The caller owns the result.
std::unique_ptr<QMimeData> offering(const char *type, const QByteArray &bytes)
{
    auto data = std::make_unique<QMimeData>();
    data->setData(mimeTypeForPasteboardType(QString::fromLatin1(type)), bytes);
    return data;
}

// Sends the saved sets' file to a temporary folder. A new fixture object is made for each test, so
// no test reads a list that another one saved.
class SavedSetFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // Has to be set before the test first asks for savedBrushPathsFilePath(), since the saves
        // and reads below are meant to land in this folder.
        qputenv("XDG_DATA_HOME", folder.path().toLocal8Bit());
    }
    void writeFile(const QByteArray &data)
    {
        // QFile creates a missing file but not a missing folder, so the folder comes first.
        QDir().mkpath(QDir(folder.path()).filePath(QStringLiteral("velloran")));
        QFile file(savedBrushPathsFilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // WriteOnly has emptied any earlier file, so the data replaces it whole. The bytes are
        // flushed when the QFile goes out of scope, before the caller reads the file.
        file.write(data);
    }
    QTemporaryDir folder;
};

} // namespace

TEST(SavedBrushPathSets, TheFortyFirstAddDropsTheOldestAndRemovalsMoveTheCurrentSet)
{
    SavedBrushPathSets sets;
    // With no set added the index is 2^63 - 1, not 0, so that "no current set" cannot be taken for
    // the first set. The number is written out here; the check on the emptied list further down
    // uses the constant.
    EXPECT_EQ(sets.indexBrushPath(), std::uint64_t(9223372036854775807ull));
    EXPECT_EQ(sets.returnBrushPlaceholderPath(), nullptr);
    // Adds S0 to S40, 41 sets against a limit of 40. The last add pushes out S0, so S1 is now
    // first and S40 sits at index 39. An added set becomes the current one.
    for (int i = 0; i < 41; ++i)
        sets.add(namedSet(QStringLiteral("S%1").arg(i)));
    ASSERT_EQ(sets.nIndexBrushPaths(), 40u);
    EXPECT_EQ(sets.sets().front()->nameBrushPath(), QStringLiteral("S1"));
    EXPECT_EQ(sets.indexBrushPath(), 39u);
    EXPECT_EQ(sets.returnBrushPlaceholderPath()->nameBrushPath(), QStringLiteral("S40"));

    // Removing the last set moves the current one back to the new last; past the end nothing goes.
    ASSERT_TRUE(sets.remove());
    EXPECT_EQ(sets.indexBrushPath(), 38u);
    // 39 sets are left, with indices 0 to 38. With the index set to 100, remove() reports false
    // and takes nothing away, and the index then reads 38, the last set there is.
    sets.setIndexBrushPath(100);
    EXPECT_FALSE(sets.remove());
    EXPECT_EQ(sets.indexBrushPath(), 38u);
    // An empty list has no current set to replace, so the call reports false instead of adding the
    // set.
    EXPECT_FALSE(SavedBrushPathSets().replace(namedSet(QStringLiteral("X"))));

    SavedBrushPathSets one;
    one.add(namedSet(QStringLiteral("Only")));
    ASSERT_TRUE(one.remove());
    EXPECT_EQ(one.nIndexBrushPaths(), 0u);
    // Emptying the list must bring back the "no current set" index; 0 would point at a set that is
    // gone.
    EXPECT_EQ(one.indexBrushPath(), kSavedBrushPathsNotFound);

    // The longest name, the earliest of equally long ones; none for an empty list.
    SavedBrushPathSets names;
    EXPECT_TRUE(names.longestName().isNull());
    // "wxyz" and "abcd" both have four letters. The expected "wxyz" comes first in the list but
    // last in the alphabet, so a search that sorted, or that let a later equal length win, would
    // fail.
    for (const char *name : {"ab", "wxyz", "abcd", "q"})
        names.add(namedSet(QString::fromLatin1(name)));
    EXPECT_EQ(names.longestName(), QStringLiteral("wxyz"));
}

TEST_F(SavedSetFiles, TheListIsSavedUniquelyNamedAndTheLastRemovalDeletesTheFile)
{
    // The widths 10 and 20 tell the two sets apart once one has been renamed: the check on read[1]
    // would fail if they had changed places in the file.
    BrushPathSetList sets{namedSet(QStringLiteral("Leaf")), namedSet(QStringLiteral("Leaf"), 20)};
    ASSERT_TRUE(saveSavedBrushPathsFile(sets, nullptr));
    EXPECT_TRUE(savedBrushPathsFilePath().endsWith(QStringLiteral("velloran/BrushPaths.plist")));
    const BrushPathSetList read = readSavedBrushPathsFile(savedBrushPathsFilePath());
    ASSERT_EQ(read.size(), 2u);
    // The first of the equal names stays as it is and the later one gets the suffix "_01".
    EXPECT_EQ(namesOf(read), (QStringList{QStringLiteral("Leaf"), QStringLiteral("Leaf_01")}));
    EXPECT_TRUE(read[1]->targetMatches(*sets[1], true, true));

    BrushPathSetList none;
    // The save above left a file, so this call has one to delete. Saving an empty list removes the
    // file instead of writing an empty array.
    ASSERT_TRUE(saveSavedBrushPathsFile(none, nullptr));
    EXPECT_FALSE(QFileInfo::exists(savedBrushPathsFilePath()));
    // An empty list with no file to remove has nothing to do: it is no failed save.
    CLVError error;
    EXPECT_TRUE(saveSavedBrushPathsFile(none, &error));
    EXPECT_TRUE(error.description().isEmpty());
}

TEST_F(SavedSetFiles, ADamagedFileReadsInPartOrNotAtAll)
{
    BrushPathSetList sets{namedSet(QStringLiteral("Kept"))};
    ASSERT_TRUE(saveSavedBrushPathsFile(sets, nullptr));
    QFile file(savedBrushPathsFilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The damaged files are made from a real save, so that only the damage can explain a different
    // result.
    const QByteArray good = file.readAll();
    file.close();

    QByteArray mixed = good;
    // Adds a string where a set's dictionary belongs, and a dictionary whose "BrushPaths" is a
    // number. QByteArray::replace changes every "<array>" it finds, so any nested array gets the
    // same junk. The reader must skip the bad entries one by one and still return "Kept".
    mixed.replace("<array>", "<array><string>junk</string><dict><key>BrushPaths</key><integer>3</integer></dict>");
    writeFile(mixed);
    EXPECT_EQ(namesOf(readSavedBrushPathsFile(savedBrushPathsFilePath())), QStringList{QStringLiteral("Kept")});
    // Half of the XML is not well formed, so the result is an empty list, not the sets that came
    // before the cut.
    writeFile(good.left(good.size() / 2));
    EXPECT_TRUE(readSavedBrushPathsFile(savedBrushPathsFilePath()).empty());
    // Beyond the cap the file is not read at all, however well formed its start.
    QByteArray huge = good;
    // Adding as many spaces as the cap allows bytes puts the file over it by the length of the
    // good part. White space after the root element is legal XML, so the size is the only ground
    // for refusing this file.
    huge.append(QByteArray(int(kSavedBrushPathsFileMaxBytes), ' '));
    writeFile(huge);
    EXPECT_TRUE(readSavedBrushPathsFile(savedBrushPathsFilePath()).empty());
    // A folder in place of the file also gives an empty list.
    EXPECT_TRUE(readSavedBrushPathsFile(folder.path()).empty());
}

TEST(BrushPathDrops, TheCopyFormsAreReadAndForeignDataRefused)
{
    // One dictionary is written in both forms, so the accepted cases differ only in their encoding
    // and type.
    const PlistDictionary copy = copyOf({curve(Rect(0, 0, 40, 10))});
    const QByteArray xml = plistToData(PlistValue(copy), PlistFormat::Xml);
    QByteArray json;
    ASSERT_TRUE(jsonDataWithDictionary(copy, json));
    struct Case {
        const char *name;
        std::unique_ptr<QMimeData> data;
        bool accepted;
    };
    // The type chooses how the bytes are read: the JSON that is accepted under its own type is
    // refused under the property-list type, and good XML is refused under the brush type. The
    // garbage gives its length, 6, because its leading zero byte would otherwise end the string at
    // once.
    Case cases[] = {
        {"the property-list copy", offering(kCopyPasteboardType, xml), true},
        {"the JSON copy", offering(kCopyJSONPasteboardType, json), true},
        {"JSON under the property-list type", offering(kCopyPasteboardType, json), false},
        {"garbage", offering(kCopyPasteboardType, QByteArray("\x00\x01junk", 6)), false},
        {"an array, not a dictionary", offering(kCopyPasteboardType, plistToData(PlistValue(PlistArray()), PlistFormat::Xml)), false},
        {"no graphics list", offering(kCopyPasteboardType, plistToData(PlistValue(PlistDictionary()), PlistFormat::Xml)), false},
        {"a brush, not graphics", offering(kBrushPasteboardType, xml), false},
    };
    for (Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<PlistDictionary> read = brushCopyDictionaryFromMimeData(*c.data);
        // Data can fail in two places: the bytes give no dictionary, or the dictionary holds
        // nothing to drop. Testing read first keeps an empty optional from being dereferenced.
        EXPECT_EQ(read && canDropWithCLVCopyDictionary(*read), c.accepted);
        if (c.accepted)
            EXPECT_NE(brushPathsFromCopyDictionary(*read), nullptr);
    }
    // Both offered: the property-list form is the one read, even when it is damaged.
    QMimeData both;
    both.setData(mimeTypeForPasteboardType(QString::fromLatin1(kCopyPasteboardType)), QByteArray("damaged"));
    both.setData(mimeTypeForPasteboardType(QString::fromLatin1(kCopyJSONPasteboardType)), json);
    // The JSON here is good, so a result would mean that the reader had fallen back to it. It is
    // read only when the property-list type is not offered, as in the JSON case above.
    EXPECT_FALSE(brushCopyDictionaryFromMimeData(both).has_value());
}

TEST(BrushPathDrops, OnlyPathsOfTwoElementsCountAndNameTheSet)
{
    // A path with a move and nothing after it has one element, too few to draw anything.
    auto lone = std::make_shared<CLVBezier>();
    BezierPath point;
    point.moveTo(Point(5, 5));
    lone->setBezPath(point);
    const auto image = std::make_shared<CLVImage>();
    EXPECT_FALSE(canDropWithCLVCopyDictionary(copyOf({image, lone})));
    // The image and the lone point do not spoil the drop; one usable path among them is enough.
    EXPECT_TRUE(canDropWithCLVCopyDictionary(copyOf({image, lone, curve(Rect(0, 0, 10, 10))})));

    const QString curveKind = CLVBezier().graphicClass().typeNameForMenu();
    struct Case {
        const char *name;
        std::vector<std::shared_ptr<CLVGraphic>> graphics;
        QString setName;
    };
    // Two curves without names give the kind's menu name. With names, "Vine" wins over "Other"
    // because it comes first, even though the first path has none. In the last case the final
    // graphic is an image, so the set gets a null name although it does hold a path.
    const Case cases[] = {
        {"unnamed, the last a path: its kind", {curve(Rect(0, 0, 10, 10)), curve(Rect(20, 0, 10, 10))}, curveKind},
        {"the first name among the paths", {curve(Rect(0, 0, 10, 10)), curve(Rect(20, 0, 10, 10), QStringLiteral("Vine")),
                                            curve(Rect(40, 0, 10, 10), QStringLiteral("Other"))}, QStringLiteral("Vine")},
        {"unnamed, the last no path: no name", {curve(Rect(0, 0, 10, 10)), image}, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const CLVBrushPathsPtr set = brushPathsFromCopyDictionary(copyOf(c.graphics));
        ASSERT_NE(set, nullptr);
        EXPECT_EQ(set->nameBrushPath(), c.setName);
        // QString compares a null string equal to an empty one, so the line above cannot tell "no
        // name" from an empty name.
        EXPECT_EQ(set->nameBrushPath().isNull(), c.setName.isNull());
    }
}

TEST(BrushPathDrops, TheSetEndsOnTheYAxisWithItsMiddleOnTheXAxis)
{
    // The boxes span x 100 to 180 and y 40 to 100, with the middle at y 70. The whole set
    // therefore moves by (-180, -70): the first path comes to x -80 to -40 and the second to -30
    // to 0, which keeps the gap of 10 between them.
    const CLVBrushPathsPtr set = brushPathsFromCopyDictionary(copyOf({curve(Rect(100, 50, 40, 10)), curve(Rect(150, 40, 30, 60))}));
    ASSERT_NE(set, nullptr);
    ASSERT_EQ(set->nBrushPaths(), 2);
    const Rect united = set->boundsBrushPaths();
    EXPECT_NEAR(united.maxX(), 0, 1e-9);
    EXPECT_NEAR(united.midY(), 0, 1e-9);
    EXPECT_NEAR(united.width(), 80, 1e-9);
    // Each path keeps its place in the set: the first still lies left of the second.
    EXPECT_LT(set->brushPathWithIndex(0)->boundsBrushPath().maxX(), set->brushPathWithIndex(1)->boundsBrushPath().minX());
}

TEST(BrushPathDrops, ADragOutBeginsOnlyPastFivePointsAndCarriesTheSetBack)
{
    struct Case {
        const char *name;
        Point moved;
        bool begins;
    };
    // The distance is measured in a straight line from (10, 10). (13, 14) is 3 across and 4 up,
    // exactly 5, and does not begin a drag. (14, 14) moves only 4 on each axis but about 5.66 in
    // all, so it does.
    const Case cases[] = {
        {"exactly five points", Point(13, 14), false},
        {"just past five points", Point(10, 15.01), true},
        {"diagonally past five points", Point(14, 14), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(brushPathDragOutBegins(Point(10, 10), c.moved), c.begins);
    }

    // The data dropped again makes the same set.
    const CLVBrushPathsPtr set = brushPathsFromCopyDictionary(copyOf({curve(Rect(0, 0, 40, 10), QStringLiteral("Wave"))}));
    ASSERT_NE(set, nullptr);
    const QByteArray data = brushPathsDragData(*set);
    // The set already ends on the y axis with its middle on the x axis, so making a set from it
    // again moves it by nothing and it can match the first.
    const CLVBrushPathsPtr again = brushPathsFromCopyDictionary(plistFromData(data).toDictionary());
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->targetMatches(*set, true, true));
    // A set without paths gives no bytes, so there is nothing to drag.
    EXPECT_TRUE(brushPathsDragData(CLVBrushPaths()).isEmpty());
}

TEST(SavedBrushPathSetSources, SelectionsBrushesAndTheCanvas)
{
    // A rectangle and an oval: the set is named after the kind of the one painted last.
    auto rectangle = std::make_shared<CLVRectangle>();
    rectangle->bezCreateWithRect({10, 10, 40, 20});
    auto oval = std::make_shared<CLVOval>();
    oval->bezCreateWithRect({60, 10, 30, 30});
    const CLVBrushPathsPtr set = brushPathsFromSelection({rectangle, oval});
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->nBrushPaths(), 2);
    EXPECT_EQ(set->nameBrushPath(), oval->graphicClass().typeNameForMenu());
    // Guards the line above: if both kinds had the same menu name, that check could not tell which
    // graphic named the set.
    EXPECT_NE(set->nameBrushPath(), rectangle->graphicClass().typeNameForMenu());

    // A "None" brush made from a saved set becomes "Artistic", named after the set.
    const auto made = brushFromSavedSet(*CLVBrush::sharedDefaultDefault(), namedSet(QStringLiteral("Reed")));
    EXPECT_EQ(made->brushType(), BrushType::Artistic);
    EXPECT_EQ(made->nameBrush(), QStringLiteral("Reed"));
    EXPECT_FALSE(brushPathsSavable(*CLVBrush::sharedDefaultDefault()));
    EXPECT_TRUE(brushPathsSavable(*made));
    // A brush of this type is refused although it does hold a set, so having paths is not enough
    // to be savable.
    EXPECT_FALSE(brushPathsSavable(*brushLaying(BrushType::Cycle, namedSet(QStringLiteral("C")))));
    // The equal set is found before any other.
    const BrushPathSetList saved{namedSet(QStringLiteral("Other")), namedSet(QStringLiteral("Reed")), namedSet(QStringLiteral("Reed"))};
    // Indices 1 and 2 both equal the brush's set, and the earlier one is returned.
    EXPECT_EQ(indexOfSavedSetOfBrush(saved, *made), std::optional<std::size_t>(1));
    // The name "Reed" fits but the rectangle is 30 wide, not 10, so the name alone makes no match.
    EXPECT_EQ(indexOfSavedSetOfBrush({namedSet(QStringLiteral("Reed"), 30)}, *made), std::nullopt);

    // On the canvas the set's middle lands on the visible middle, each path in its place, with
    // its style and the set's name.
    const CLVBrushPathsPtr two = std::make_shared<const CLVBrushPaths>(
        *brushPathSet({BezierPath::withRect(Rect(-50, -5, 10, 10)), BezierPath::withRect(Rect(-20, 0, 20, 10))},
                      brushPathStyle(Color::srgb(1, 0, 0))),
        QStringLiteral("Pair"));
    // The visible rectangle's middle is (300, 350). The set spans x -50 to 0 and y -5 to 10, with
    // its middle at (-25, 2.5). The first path's middle (-45, 0) lies (-20, -2.5) from that and
    // the second's (-10, 5) lies (15, 2.5) from it, which gives the two points expected below.
    const std::vector<SavedSetCanvasPath> placed = savedSetCanvasPaths(*two, Rect(100, 200, 400, 300));
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[0].middle, Point(300 - 20, 350 - 2.5));
    EXPECT_EQ(placed[1].middle, Point(300 + 15, 350 + 2.5));
    const BezierPasteboardLook look = bezierLookFromPasteboardData(placed[0].data);
    EXPECT_EQ(look.name, QStringLiteral("Pair"));
    ASSERT_TRUE(look.style.has_value());
    EXPECT_TRUE(CLVGraphicStyle(*look.style).drawsFill());
}

TEST(SavedSetsView, TheShownSetIsFittedUprightWithEachPathInItsPlace)
{
    // This test has no fixture, so it points the data folder at its own temporary one. That must
    // happen before the view is made, because adding a set writes the file.
    QTemporaryDir folder;
    qputenv("XDG_DATA_HOME", folder.path().toLocal8Bit());
    CLVBrushPlaceholderBezierView view;
    view.resize(200, 80);
    EXPECT_FALSE(view.placeholderDrawingTransform().has_value());
    // A wide lower-left path and a small upper-right one.
    view.addBrushPlaceholderPath(std::make_shared<const CLVBrushPaths>(
        *brushPathSet({BezierPath::withRect(Rect(-100, -10, 60, 10)), BezierPath::withRect(Rect(-20, 5, 20, 5))},
                      brushPathStyle(Color::srgb(0, 0, 0))),
        QStringLiteral("Steps")));
    // The set is 100 by 20 and the inset view leaves 184 by 64, so the width is the tighter side.
    const std::optional<AffineTransform> fit = view.placeholderDrawingTransform();
    ASSERT_TRUE(fit.has_value());
    // These two points are the middles of the two rectangles.
    const Point lowerLeft = fit->transformPoint(Point(-70, -5));
    const Point upperRight = fit->transformPoint(Point(-10, 7.5));
    EXPECT_LT(lowerLeft.x, upperRight.x);
    // The view's y grows downward: the upper path is drawn nearer the top.
    EXPECT_GT(lowerLeft.y, upperRight.y);
    // Fitted inside the bounds inset by 8 points, centred.
    const Point first = fit->transformPoint(Point(-100, -10));
    const Point last = fit->transformPoint(Point(0, 10));
    EXPECT_NEAR((first.x + last.x) / 2, 100, 1e-9);
    EXPECT_NEAR((first.y + last.y) / 2, 40, 1e-9);
    // One left edge and one top edge are enough: the set is centred, so the right and bottom
    // margins are the same. The top edge comes from last, since y is turned over.
    EXPECT_GE(first.x, 8 - 1e-9);
    EXPECT_GE(last.y, 8 - 1e-9);
    // Added, the set is current and saved.
    EXPECT_EQ(view.indexBrushPath(), 0u);
    EXPECT_TRUE(QFileInfo::exists(CLVBrushPlaceholderBezierView::placeholderPathsFilename()));

    // Read back, no set is current until the view draws: it then shows the last one, in ink where
    // the fit puts it.
    CLVBrushPlaceholderBezierView reread;
    reread.resize(200, 80);
    // The file holds one set, yet reading it chooses none; the choice waits for the first drawing.
    EXPECT_EQ(reread.indexBrushPath(), kSavedBrushPathsNotFound);
    // grab() renders the widget and so runs its drawing code, which is what makes the set current.
    const QImage picture = reread.grab().toImage();
    EXPECT_EQ(reread.indexBrushPath(), 0u);
    // The first view's transform serves here too, since both views have the same size and show the
    // same set.
    const Point inked = fit->transformPoint(Point(-70, -5));
    EXPECT_LT(qGray(picture.pixel(int(inked.x), int(inked.y))), 100);
    // Pixel column 100 is x -50 in the set. At y 8 nothing lies there, as the wide path ends at y
    // 0 and the small one starts at x -20. Drawn upside down, the wide path would cover this pixel
    // and the check would fail.
    EXPECT_GT(qGray(picture.pixel(100, int(fit->transformPoint(Point(-70, 8)).y))), 200);
}

} // namespace velloran::test
