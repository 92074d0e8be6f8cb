// The library file: stored files written by hand from the format's tables read as they say, the
// three forms round trip Flat and Optimized, a new library writes exactly its defaults, and a
// file that does not read is never written over.
#include "library/CLVLibDocument.h"

#include "model/graphic/CLVGraphic.h"
#include "model/shapes/CLVRectangle.h"
#include "attributes/CLVGraphicStyle.h"
#include "support/ProcessorTime.h"
#include "support/TestData.h"
#include "support/TypedstreamBytes.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace velloran {
namespace {

// A file that does not open gives an empty array, so a comparison with stored, non-empty bytes
// fails at the comparison itself.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Tests that write work on a copy, never on the shared test data. QFile::copy() carries the
// permissions over, so a read-only source would give a copy that cannot be written; the owner's
// write permission is therefore set explicitly.
QString copyFixture(const QTemporaryDir &folder, const QString &name)
{
    const QString path = folder.filePath(name);
    QFile::copy(test::testDataPath(name), path);
    QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return path;
}

std::shared_ptr<CLVGraphic> rectangle(const Rect &rect, double lineWidth = 1)
{
    auto box = std::make_shared<CLVRectangle>();
    box->bezCreateWithRect(rect);
    // The style in use is constant and shared, so the width is set on a copy. Rectangles given
    // equal widths here end up with separate style objects of equal content.
    CLVMutableGraphicStyle style(*box->graphicStyle());
    style.setLineWidth(lineWidth);
    box->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(style));
    return box;
}

TEST(LibraryFile, aHandWrittenJSONLibraryReadsAsItsTablesSay)
{
    CLVLibDocument document;
    // A true result does not mean that the contents were understood: a damaged file also returns
    // true here and reports through readFailed(). Both have to be checked.
    ASSERT_TRUE(document.readFromURL(test::testDataPath(QStringLiteral("parts.vlojsonlib"))));
    CLVLib &lib = document.clvLib();
    EXPECT_FALSE(document.readFailed());
    EXPECT_EQ(lib.paletteFrameLib(), (Rect{{40.5, 60.25}, {220, 480}}));
    EXPECT_EQ(lib.presentationLib(), CLVLib::kPresentationElement);
    EXPECT_EQ(lib.serialization(), CLVLib::kSerializationFlat);
    EXPECT_EQ(lib.buttonPaletteSize(), (Size{90, 300}));
    EXPECT_EQ(lib.nByLibButtons(), 3U);
    EXPECT_FALSE(lib.verticalLibButtons());
    EXPECT_DOUBLE_EQ(lib.nameGraphicViewHeightLib(), 140);
    EXPECT_EQ(lib.createTimeStamp(), QDateTime(QDate(2026, 12, 30), QTime(12, 15, 42), QTimeZone::utc()));
    // The title is the file's name without its extension.
    EXPECT_EQ(lib.titleLib(), QStringLiteral("parts"));
    EXPECT_EQ(lib.libraryUUID(), QStringLiteral("5A1D6F0E-3C2B-4F8A-9E71-0B4C2D6A8E10"));

    // The element of an unrelated class is skipped; its siblings load in order.
    const CLVLibCollectionElement &root = lib.libCollectionElement();
    ASSERT_EQ(root.count(), 4);
    EXPECT_EQ(root.libElementAtIndex(0)->elementClass(), LibElementClass::Graphic);
    EXPECT_EQ(root.libElementAtIndex(0)->nameElement(), QStringLiteral("Crate"));
    EXPECT_EQ(root.libElementAtIndex(0)->graphicElement()->graphicType(), QStringLiteral("CLVRectangle"));
    // The cast checks the class that was built for the stored entry. Indexes count only the
    // elements that loaded, so the skipped one leaves no gap.
    const auto tool = std::dynamic_pointer_cast<CLVLibCreateToolElement>(root.libElementAtIndex(1));
    ASSERT_TRUE(tool);
    EXPECT_EQ(tool->classStringLibCreateToolElement(), QStringLiteral("CLVRectangle"));
    ASSERT_TRUE(tool->graphicElement());
    // Both graphics live until the comparison is over, so the second cannot reuse the address of
    // the first; different pointers do mean two objects.
    EXPECT_NE(tool->graphicElement(), tool->graphicElement()) << "a new graphic at every use";
    const auto arrange = std::dynamic_pointer_cast<CLVLibArrangeToolElement>(root.libElementAtIndex(2));
    ASSERT_TRUE(arrange);
    EXPECT_EQ(arrange->arrangeButtonTag(), 1404);
    EXPECT_TRUE(arrange->propertiesOnlyTransfer());
    const auto drawer = std::dynamic_pointer_cast<CLVLibCollectionElement>(root.libElementAtIndex(3));
    ASSERT_TRUE(drawer);
    ASSERT_EQ(drawer->count(), 1);
    EXPECT_EQ(drawer->libElementAtIndex(0)->nameElement(), QStringLiteral("Inner"));
    EXPECT_FALSE(drawer->libElementAtIndex(0)->libraryUUID()) << "a missing uuid key clears it";

    QStringList names;
    // Names are collected in order and depth first: the drawer's member comes after the root's own
    // tools, and the drawer itself adds no entry here.
    root.loadElementNames(names);
    EXPECT_EQ(names, (QStringList{QStringLiteral("Crate"), QStringLiteral("Box Tool"), QStringLiteral("Align"),
                                  QStringLiteral("Inner")}));
}

TEST(LibraryFile, missingAndOddKeysOfATextLibraryKeepWhatTheLibraryHas)
{
    CLVLibDocument document;
    ASSERT_TRUE(document.readFromURL(test::testDataPath(QStringLiteral("parts.vlodoclib"))));
    const CLVLib &lib = document.clvLib();
    ASSERT_FALSE(document.readFailed()) << document.documentReadError().description().toStdString();
    EXPECT_EQ(lib.presentationLib(), CLVLib::kPresentationButton);
    EXPECT_EQ(lib.serialization(), CLVLib::kSerializationOptimized) << "Flat only when spelt exactly";
    // 150 by 600 is what a new library has, so an incomplete pair leaves the size as it was
    // instead of mixing a stored height with a default width.
    EXPECT_EQ(lib.nonButtonPaletteSize(), (Size{150, 600})) << "a height without a width is not read";
    // The frame keeps usable values beside defaults: 12 differs from a new library's x of 300,
    // while 500, 150 and 600 equal its other values.
    EXPECT_EQ(lib.paletteFrameLib(), (Rect{{12, 500}, {150, 600}}));
    EXPECT_TRUE(lib.verticalLibButtons());
    const auto arrange = std::dynamic_pointer_cast<CLVLibArrangeToolElement>(lib.libCollectionElement().libElementAtIndex(0));
    ASSERT_TRUE(arrange);
    // A tag that is not a number reads as 0, and the element is still loaded.
    EXPECT_EQ(arrange->arrangeButtonTag(), 0) << "non-numeric tag text";
}

// The oldest libraries are the library dictionary archived as a typedstream: strings, one
// dictionary class and one array class, later objects naming their class by its mark (the table
// count after the class name + 145). tools.vlodatalib holds exactly these records.
QByteArray legacyToolLibraryArchive()
{
    // By the rule above, 151 stands for a table count of 6 and 153 for a count of 8. Both depend
    // on the order of the records below: another new class or object written ahead of the first
    // string or the first inner dictionary would shift them.
    constexpr int kStringMark = 151;
    constexpr int kDictionaryMark = 153;
    test::StreamBytes s;
    // This serves only strings after the first, because the mark refers back to a class name
    // already in the stream. The first string, "LibCollection", has to write its class out.
    const auto string = [&s](QByteArrayView text) { s.markedObject(kStringMark).stringContents(text); };
    s.header();
    s.root("NSMutableDictionary", "NSDictionary");
    s.bytes({0x84, 0x84}).name("NSObject");
    s.bytes({0x85, 0x84, 0x01, 0x69}).count(1); // the library
    s.newClassObject("NSString", 1).bytes({0x95, 0x84, 0x01, 0x2B}).stringContents("LibCollection");
    s.newClassObject("NSDictionary").bytes({0x95, 0x99}).count(2); // the root collection
    // Keys and values alternate, and a dictionary's count is in pairs: the root collection's 2 are
    // ClassElement and LibElements, and the tool's 4 cover the eight strings that follow it.
    string("ClassElement");
    string("CLVLibCollectionElement");
    string("LibElements");
    s.newClassObject("NSArray").bytes({0x95, 0x99}).count(1);
    // The tool can use the dictionary mark because the root collection has already written that
    // class out.
    s.markedObject(kDictionaryMark).count(4); // the creation tool
    string("ClassElement");
    string("CLVLibCreateToolElement");
    string("NameElement");
    string("Box Tool");
    string("uuid");
    string("0C6A5B7E-2222-4A2B-8C3D-4E5F60718293");
    string("ClassString");
    string("CLVRectangle");
    s.end().end().end().end(); // the tool, the elements, the collection, the library
    return s.data();
}

TEST(LibraryFile, aLegacyTypedstreamLibraryOpensWithItsElement)
{
    const QString path = test::testDataPath(QStringLiteral("tools.vlodatalib"));
    // Comparing the bytes first separates a changed fixture from a fault in reading: if the two
    // differ, the test stops before any library is opened.
    ASSERT_EQ(fileBytes(path), legacyToolLibraryArchive()) << "the stored fixture is the records above";
    ASSERT_EQ(fileTypeForFileName(path), FileTypeCode::LibraryBinary);
    CLVLibDocument document;
    ASSERT_TRUE(document.readFromURL(path));
    ASSERT_FALSE(document.readFailed()) << document.documentReadError().description().toStdString();
    const CLVLibCollectionElement &root = document.clvLib().libCollectionElement();
    ASSERT_EQ(root.count(), 1);
    const auto tool = std::dynamic_pointer_cast<CLVLibCreateToolElement>(root.libElementAtIndex(0));
    ASSERT_TRUE(tool);
    EXPECT_EQ(tool->nameElement(), QStringLiteral("Box Tool"));
    EXPECT_EQ(tool->libraryUUID(), QStringLiteral("0C6A5B7E-2222-4A2B-8C3D-4E5F60718293"));
    EXPECT_EQ(tool->classStringLibCreateToolElement(), QStringLiteral("CLVRectangle"));
    // The archive holds no graphic, only the class name; the tool makes the rectangle from that
    // name when asked.
    const std::shared_ptr<CLVGraphic> made = tool->graphicElement();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->graphicType(), QStringLiteral("CLVRectangle"));
    EXPECT_EQ(document.clvLib().titleLib(), QStringLiteral("tools"));
}

TEST(LibraryFile, aNewLibraryWritesExactlyItsDefaults)
{
    CLVLib lib;
    PlistDictionary expected;
    // Numbers and flags are stored as text too, so each expected value is a string and its
    // spelling counts: the frame's origin has six decimals, the sizes have none.
    const auto text = [&expected](const char *key, const char *value) {
        expected.insert(QString::fromLatin1(key), PlistValue::string(QString::fromLatin1(value)));
    };
    text("xFrame", "300.000000");
    text("yFrame", "500.000000");
    text("NonButtonPresentationLib", "Name");
    text("DisplayMode", "Name");
    text("widthFrame", "150");
    text("heightFrame", "600");
    text("Serialization", "Optimized");
    PlistDictionary root;
    // An empty library still writes its root collection, with its class and an empty list of
    // elements.
    root.insert(QStringLiteral("ClassElement"), PlistValue::string(QStringLiteral("CLVLibCollectionElement")));
    root.insert(QStringLiteral("LibElements"), PlistValue(PlistArray()));
    expected.insert(QStringLiteral("LibCollection"), PlistValue(root));
    text("NonButtonPaletteHeight", "600");
    text("NonButtonPaletteWidth", "150");
    text("ButtonPaletteHeight", "600");
    text("ButtonPaletteWidth", "150");
    text("NameGraphicViewHeightLib", "120");
    text("NByLibButtons", "0");
    text("VerticalLibButtons", "YES");
    // The dictionaries are compared whole, so an extra key fails as surely as a missing one. A new
    // library therefore writes no time stamps, title or UUID, and no ArchiveMatchStore although
    // its serialization is Optimized.
    EXPECT_EQ(lib.propertyListRepresentation(), expected);
}

TEST(LibraryFile, timeStampsEndInPlus0600AndReadBackToTheSecond)
{
    CLVLib lib;
    // The hour is chosen to cross midnight: 23:30:05 UTC plus six hours is 05:30:05 on the next
    // day, so the date has to move with the time. Changing only the suffix would store another
    // moment.
    const QDateTime stamp(QDate(2026, 6, 1), QTime(23, 30, 5), QTimeZone::utc());
    lib.setSaveTimeStamp(stamp);
    const QString text = lib.propertyListRepresentation().value(u"CLVSaveTimeStamp").toString();
    EXPECT_EQ(text, QStringLiteral("2026-06-02 05:30:05 +0600"));
    CLVLib back;
    back.loadPropertyListRepresentation(lib.propertyListRepresentation());
    // QDateTime compares moments, not zones, so this holds whichever zone the value read back is
    // kept in.
    EXPECT_EQ(back.saveTimeStamp(), stamp);
}

// A graphic, a creation tool, an arrange tool and a nested collection, through each form.
TEST(LibraryFile, everyFormRoundTripsFlatAndOptimized)
{
    QTemporaryDir folder;
    for (const FileTypeCode type : {FileTypeCode::LibraryJSON, FileTypeCode::LibraryText, FileTypeCode::LibraryBinary}) {
        for (const std::int32_t serialization : {CLVLib::kSerializationFlat, CLVLib::kSerializationOptimized}) {
            // The trace packs both loop values into one number: the form times ten, plus the
            // serialization.
            SCOPED_TRACE(int(type) * 10 + serialization);
            CLVLibDocument document(type);
            CLVLib &lib = document.clvLib();
            lib.setSerialization(serialization);
            CLVLibCollectionElement &root = lib.libCollectionElement();
            // Two graphics of one style share it in an optimized file.
            root.addLibElement(std::make_shared<CLVLibGraphicElement>(rectangle(Rect(0, 0, 30, 20), 3), QStringLiteral("Crate")));
            root.addLibElement(std::make_shared<CLVLibGraphicElement>(rectangle(Rect(5, 5, 10, 10), 3), QStringLiteral("Tile")));
            auto tool = std::make_shared<CLVLibCreateToolElement>();
            tool->setClassStringLibCreateToolElement(QStringLiteral("CLVRectangle"));
            tool->setNameElement(QStringLiteral("Box Tool"));
            root.addLibElement(tool);
            auto arrange = std::make_shared<CLVLibArrangeToolElement>();
            arrange->setArrangeButtonTag(1404);
            root.addLibElement(arrange);
            auto drawer = std::make_shared<CLVLibCollectionElement>();
            drawer->setNameElement(QStringLiteral("Drawer"));
            drawer->addLibElement(std::make_shared<CLVLibGraphicElement>(rectangle(Rect(1, 1, 2, 2)), QStringLiteral("Inner")));
            root.addLibElement(drawer);
            // The identifiers are given before saving, so the comparison after reading covers them
            // as well.
            lib.recurseUUID(true);

            // Both serializations of a form use the same path, so the second save replaces the
            // file of the first.
            const QString path = folder.filePath(QStringLiteral("round.") + extensionForFileType(type));
            ASSERT_TRUE(document.saveToURL(path, type));
            const PlistDictionary written = lib.propertyListRepresentation();
            // The store of shared objects belongs to the optimized form; a flat library must not
            // carry it.
            EXPECT_EQ(written.contains(u"ArchiveMatchStore"), serialization == CLVLib::kSerializationOptimized);

            // The second document is not told the form, so it has to find it from the file.
            CLVLibDocument reread;
            ASSERT_TRUE(reread.readFromURL(path));
            ASSERT_FALSE(reread.readFailed()) << reread.documentReadError().description().toStdString();
            // The elements are compared by what they would write, since reading builds new
            // objects. This covers the order, the nested drawer, the graphics and the identifiers
            // in one step.
            EXPECT_EQ(reread.clvLib().libCollectionElement().propertyListRepresentation(), root.propertyListRepresentation());
            EXPECT_EQ(reread.clvLib().serialization(), serialization);
        }
    }
}

// The JSON form writes no empty text: an element's empty name or identifier reads as none in
// every form, so that a library saved as JSON reads back to the same elements.
TEST(LibraryFile, emptyNamesAndIdentifiersReadAsNoneInEveryForm)
{
    PlistDictionary drawer;
    drawer.insert(QStringLiteral("ClassElement"), PlistValue::string(QStringLiteral("CLVLibCollectionElement")));
    // The key is present with an empty text, which is a different case from a missing key.
    drawer.insert(QStringLiteral("NameElement"), PlistValue::string(QString()));
    drawer.insert(QStringLiteral("uuid"), PlistValue::string(QString()));
    drawer.insert(QStringLiteral("LibElements"), PlistValue(PlistArray{}));
    PlistDictionary tool;
    tool.insert(QStringLiteral("ClassElement"), PlistValue::string(QStringLiteral("CLVLibCreateToolElement")));
    tool.insert(QStringLiteral("ClassString"), PlistValue::string(QString()));
    tool.insert(QStringLiteral("NameElement"), PlistValue::string(QString()));
    PlistDictionary root;
    root.insert(QStringLiteral("ClassElement"), PlistValue::string(QStringLiteral("CLVLibCollectionElement")));
    PlistArray members;
    members.append(PlistValue(drawer));
    members.append(PlistValue(tool));
    root.insert(QStringLiteral("LibElements"), PlistValue(std::move(members)));
    PlistDictionary stored;
    stored.insert(QStringLiteral("LibCollection"), PlistValue(root));
    stored.insert(QStringLiteral("Serialization"), PlistValue::string(QStringLiteral("Flat")));

    QTemporaryDir folder;
    for (const FileTypeCode type : {FileTypeCode::LibraryJSON, FileTypeCode::LibraryText, FileTypeCode::LibraryBinary}) {
        SCOPED_TRACE(int(type));
        CLVLibDocument document(type);
        // The dictionary is loaded directly, so each form starts from the same elements and the
        // first checks do not depend on a file parser.
        ASSERT_TRUE(document.clvLib().loadPropertyListRepresentation(stored));
        const CLVLibCollectionElement &elements = document.clvLib().libCollectionElement();
        ASSERT_EQ(elements.count(), 2);
        EXPECT_FALSE(elements.libElementAtIndex(0)->nameElement());
        EXPECT_FALSE(elements.libElementAtIndex(0)->libraryUUID());
        EXPECT_FALSE(elements.libElementAtIndex(1)->nameElement());
        const QString path = folder.filePath(QStringLiteral("empty.") + extensionForFileType(type));
        ASSERT_TRUE(document.saveToURL(path, type));
        CLVLibDocument reread;
        ASSERT_TRUE(reread.readFromURL(path));
        ASSERT_FALSE(reread.readFailed());
        // If an empty name were held as a name, the JSON file would leave it out and the library
        // read back would differ from the one in memory. Reading it as none from the start makes
        // both sides equal.
        EXPECT_EQ(reread.clvLib().libCollectionElement().propertyListRepresentation(), elements.propertyListRepresentation());
    }
}

TEST(LibraryFile, aFileThatDoesNotReadOpensEmptyAndIsNeverWrittenOver)
{
    QTemporaryDir folder;
    const QString path = copyFixture(folder, QStringLiteral("parts.vlojsonlib"));
    // Half of a JSON object cannot be complete, so the parser must fail. From here on, the cut
    // bytes are the contents to be preserved.
    QByteArray truncated = fileBytes(path);
    truncated.truncate(truncated.size() / 2);
    {
        // The inner scope closes the file, which flushes it, before the document reads the same
        // path.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(truncated);
    }
    CLVLibDocument document;
    ASSERT_TRUE(document.readFromURL(path));
    EXPECT_TRUE(document.readFailed());
    EXPECT_EQ(document.clvLib().libCollectionElement().count(), 0);
    // The title comes from the path, so it is there even when the contents are not.
    EXPECT_EQ(document.clvLib().titleLib(), QStringLiteral("parts"));
    EXPECT_TRUE(document.documentReadError().description().contains(QStringLiteral("parts.vlojsonlib")));

    // A real change is made first, so that the refusals below cannot be explained by there being
    // nothing to save.
    document.clvLib().libCollectionElement().addLibElement(
        std::make_shared<CLVLibGraphicElement>(rectangle(Rect(0, 0, 4, 4)), QStringLiteral("New")));
    document.updateChangeCount();
    EXPECT_FALSE(document.autosavePending());
    EXPECT_TRUE(document.saveNeedsNewName());
    CLVError error;
    // Each way back to the bad file is closed: no autosave is pending, a plain save fails with an
    // error, saving to the same path by name fails, and closing writes nothing.
    EXPECT_FALSE(document.saveDocument(&error));
    EXPECT_FALSE(error.isNull());
    EXPECT_FALSE(document.saveToURL(path, FileTypeCode::LibraryJSON));
    document.close();
    EXPECT_EQ(fileBytes(path), truncated);

    // A new name takes the changes.
    const QString other = folder.filePath(QStringLiteral("kept.vlojsonlib"));
    // The refusal belongs to the path, not to the document. Saving under another name works even
    // after close(), and the document then no longer asks for a new name.
    ASSERT_TRUE(document.saveToURL(other, FileTypeCode::LibraryJSON));
    EXPECT_FALSE(document.saveNeedsNewName());
    EXPECT_EQ(fileBytes(path), truncated);
}

// A library of 891 bytes whose nested spiral has a billion turns: refused before anything is
// built, as a drawing of its size would be, naming the element; the file is never written over.
TEST(LibraryFile, anElementThatBuildsFarTooMuchRefusesTheLibraryByName)
{
    QTemporaryDir folder;
    const QString path = copyFixture(folder, QStringLiteral("spiral-turns.vlojsonlib"));
    const QByteArray stored = fileBytes(path);
    // Processor time is measured instead of elapsed time, so a busy machine does not fail the
    // limit of 5000 milliseconds below.
    const std::int64_t start = test::processCpuMilliseconds();
    CLVLibDocument document;
    ASSERT_TRUE(document.readFromURL(path));
    EXPECT_TRUE(document.readFailed());
    EXPECT_LT(test::processCpuMilliseconds() - start, 5000);
    // One element over the limit refuses the whole library; the rest is not loaded without it,
    // since saving such a part would lose the element.
    EXPECT_EQ(document.clvLib().libCollectionElement().count(), 0);
    const CLVError error = document.documentReadError();
    EXPECT_EQ(error.code(), CLVErrorCode::DrawingTooLarge);
    // The quotes are part of the expected text: the message gives the element's stored name, by
    // which a user can find it.
    EXPECT_TRUE(error.description().contains(QStringLiteral("\"Endless Spiral\""))) << error.description().toStdString();
    EXPECT_TRUE(document.saveNeedsNewName());
    document.close();
    EXPECT_EQ(fileBytes(path), stored);
}

TEST(LibraryFile, aTitledLibrarySavesItselfAfterItsLastChange)
{
    QTemporaryDir folder;
    const QString path = copyFixture(folder, QStringLiteral("parts.vlojsonlib"));
    CLVLibDocument document;
    ASSERT_TRUE(document.readFromURL(path));
    // The fixture loads four elements, so a successful autosave leaves three in the file.
    document.clvLib().libCollectionElement().removeLibElementAtIndex(0);
    document.updateChangeCount();
    EXPECT_TRUE(document.autosavePending());
    // The autosave runs from the event loop, so the test has to process events for it to happen.
    // The deadline of 60 seconds turns a save that never comes into a failure at the assertion
    // below instead of a hang.
    const QDeadlineTimer deadline(60000);
    while (document.isDocumentEdited() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    ASSERT_FALSE(document.isDocumentEdited());
    CLVLibDocument reread;
    ASSERT_TRUE(reread.readFromURL(path));
    EXPECT_EQ(reread.clvLib().libCollectionElement().count(), 3);
    EXPECT_TRUE(reread.clvLib().saveTimeStamp().isValid());
    EXPECT_TRUE(reread.clvLib().changeTimeStamp().isValid());
}

// A library another release wrote (keys missing, odd values): opening it, marking it changed
// without a change, and a change undone by hand leave its bytes; a change to what it holds writes.
TEST(LibraryFile, aLibraryIsWrittenOnlyWhenWhatItHoldsChanged)
{
    QTemporaryDir folder;
    const QString path = copyFixture(folder, QStringLiteral("parts.vlodoclib"));
    const QByteArray original = fileBytes(path);
    CLVLibDocument document(FileTypeCode::LibraryText);
    ASSERT_TRUE(document.readFromURL(path));
    ASSERT_FALSE(document.readFailed());
    // This refers to the element held by the collection, so the renames below act on the library
    // itself. It stays valid only while the collection keeps that element.
    CLVLibElement &element = *document.clvLib().libCollectionElement().libElementAtIndex(0);

    document.updateChangeCount();
    ASSERT_TRUE(document.autosavePending());
    const QDeadlineTimer deadline(60000);
    // The wait is for the pending autosave to end, whether or not it writes.
    while (document.autosavePending() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    // The bytes are compared, not the contents: writing this library out again would add the
    // missing keys and tidy the odd values, so even a harmless rewrite would show.
    EXPECT_EQ(fileBytes(path), original) << "the autosave of a mark without a change";
    EXPECT_FALSE(document.isDocumentEdited());

    element.setNameElement(QStringLiteral("Renamed"));
    document.updateChangeCount();
    // "Tagless" is the name the element was read with, so the second call brings the library back
    // to what was read although two changes were marked. Whether to save is decided by comparing
    // contents, not by counting marks.
    element.setNameElement(QStringLiteral("Tagless"));
    document.updateChangeCount();
    EXPECT_FALSE(document.hasChangesToSave());
    document.close();
    EXPECT_EQ(fileBytes(path), original) << "the close after a change undone by hand";

    element.setNameElement(QStringLiteral("Renamed"));
    document.updateChangeCount();
    EXPECT_TRUE(document.hasChangesToSave());
    // Closing writes the change at once, without waiting for the autosave. The document also still
    // works after the earlier close(), which wrote nothing.
    document.close();
    CLVLibDocument reread;
    ASSERT_TRUE(reread.readFromURL(path));
    EXPECT_EQ(reread.clvLib().libCollectionElement().libElementAtIndex(0)->nameElement(), QStringLiteral("Renamed"));
}

// Files that read but hold no library say so, and are never written over; a damaged library
// still says where its text breaks.
TEST(LibraryFile, aFileThatHoldsNoLibrarySaysSo)
{
    struct Row {
        const char *name;
        const char *file;
        QByteArray bytes;
        const char *says;
    } const rows[] = {
        {"a JSON list", "list.vlojsonlib", "[\"Box\", \"Bolt\"]", "The file is not a library."},
        {"JSON of another writer", "numbers.vlojsonlib", "{\"LibCollection\": [1, 2]}", "The file is not a library."},
        {"a drawing", "drawing.vlojsonlib", "{\"CLVLayersList\": {\"Layer\": \"1\"}}", "The file is not a library."},
        {"a collection that is a graphic", "graphic.vlojsonlib",
         "{\"LibCollection\": {\"ClassElement\": \"CLVLibGraphicElement\"}}", "The file is not a library."},
        {"a property list of a list", "list.vlodoclib", "<plist><array><string>Box</string></array></plist>",
         "The file is not a library."},
        {"cut short", "cut.vlojsonlib", "{\"xFrame\": \"1\", \"LibCollection\": {", "Parse failure at line:1"},
    };
    QTemporaryDir folder;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = folder.filePath(QString::fromLatin1(row.file));
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(row.bytes);
        }
        CLVLibDocument document;
        ASSERT_TRUE(document.readFromURL(path));
        EXPECT_TRUE(document.readFailed());
        const QString said = document.documentReadError().description();
        EXPECT_TRUE(said.contains(QString::fromLatin1(row.says))) << said.toStdString();
        // Both kinds of message must also name the file.
        EXPECT_TRUE(said.contains(QString::fromLatin1(row.file))) << said.toStdString();
        EXPECT_EQ(document.clvLib().libCollectionElement().count(), 0);
        // An element is added and marked as a change, so the unchanged bytes at the end show that
        // close() refused to write, not that it had nothing to write.
        document.clvLib().libCollectionElement().addLibElement(std::make_shared<CLVLibCollectionElement>());
        document.updateChangeCount();
        document.close();
        EXPECT_EQ(fileBytes(path), row.bytes);
    }
}

TEST(LibraryFile, revertReadsTheFileAgainAndAFileGoneBadKeepsTheLibrary)
{
    QTemporaryDir folder;
    const QString path = copyFixture(folder, QStringLiteral("parts.vlojsonlib"));
    CLVLibDocument document;
    ASSERT_TRUE(document.readFromURL(path));
    document.clvLib().libCollectionElement().removeAll();
    document.updateChangeCount();
    // Reverting drops the marked change and its pending autosave along with the contents;
    // otherwise the autosave could run after the revert.
    ASSERT_TRUE(document.revertToSaved());
    EXPECT_EQ(document.clvLib().libCollectionElement().count(), 4);
    EXPECT_FALSE(document.isDocumentEdited());
    EXPECT_FALSE(document.autosavePending());

    // A file gone bad since: the revert says why and the user's library stays, still saved in place.
    document.clvLib().libCollectionElement().removeAll();
    // One element is put in so that the count tells the outcomes apart: 4 would mean the file's
    // library, 0 an emptied one, and 1 the user's own.
    document.clvLib().libCollectionElement().addLibElement(std::make_shared<CLVLibCollectionElement>());
    document.updateChangeCount();
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("{\"LibCollection\" : {");
    }
    CLVError error;
    // The failed revert gives its reason through the error and leaves the library and its edited
    // mark as they were.
    EXPECT_FALSE(document.revertToSaved(&error));
    EXPECT_TRUE(error.description().contains(QStringLiteral("parts.vlojsonlib"))) << error.description().toStdString();
    EXPECT_EQ(document.clvLib().libCollectionElement().count(), 1);
    EXPECT_TRUE(document.isDocumentEdited());
    // A failed revert differs from a failed opening: the document is not marked as unreadable, so
    // the save below may replace the damaged file with the library in memory.
    EXPECT_FALSE(document.readFailed());
    EXPECT_TRUE(document.saveDocument());
}

TEST(LibraryFile, theJSONBufferFollowsTheSizeLastRead)
{
    // The smallest buffer is 2 * 1024 * 1024 = 2097152 bytes, used for a size of 0 and up to that
    // very size. Above it a fifth is added: 3000000 + 600000 = 3600000. The middle check fixes the
    // boundary, since a fifth added there would already give more than 2.5 million.
    EXPECT_EQ(CLVLibDocument::jsonBufferBytes(0), 2097152);
    EXPECT_EQ(CLVLibDocument::jsonBufferBytes(2097152), 2097152);
    EXPECT_EQ(CLVLibDocument::jsonBufferBytes(3000000), 3600000);
}

} // namespace
} // namespace velloran
