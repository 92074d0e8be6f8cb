// The document properties record, and the document that owns one: what it stores, what a new
// drawing copies from the application, what a stored drawing gives back, and the Quick Look
// picture they choose.
#include "model/document/CLVDocument.h"
#include "model/document/DocumentDictionaryFormat.h"
#include "model/document/FileTypeWriting.h"
#include "model/archive/FileTypes.h"
#include "model/hosts/DocumentApplicationHost.h"
#include "model/properties/CLVNumerate.h"
#include "model/properties/CLVProperties.h"
#include "model/properties/CLVTimeFormat.h"
#include "model/document/QuickLookChoice.h"
#include "support/FakeDocumentServices.h"
#include "support/TestData.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace velloran {
namespace {

// The record writes its numbers and flags as text too, such as "0" and "YES", so expected values
// are built as strings.
PlistValue propertiesText(const char *text)
{
    return PlistValue::string(QString::fromUtf8(text));
}

// A new record writes just the Quick Look settings. Texts and lists that are not set leave no key,
// and neither do the default serialization and a UUID flag that is off.
TEST(DocumentProperties, FreshRecordWritesFourKeys)
{
    const PlistDictionary written = CLVProperties().propertyListRepresentation();
    EXPECT_EQ(written.count(), 4);
    EXPECT_EQ(written.value(u"QuickLookContent"), propertiesText("First Page"));
    EXPECT_EQ(written.value(u"QuickLookPage"), propertiesText("0"));
    EXPECT_EQ(written.value(u"QuickLookFormat"), propertiesText("pdf"));
    EXPECT_EQ(written.value(u"QuickLookUseSmallerOf_JPG_PDF"), propertiesText("YES"));
    // Quick Look settings alone do not count as present properties, although they are written.
    EXPECT_FALSE(CLVProperties().anyPropertiesPresent());
}

// Every field checked here is first moved off its default, so a load that merged instead of
// replacing would leave a trace.
TEST(DocumentProperties, LoadingResetsEveryField)
{
    CLVProperties properties;
    properties.setTitleProperty(QStringLiteral("Plan"));
    properties.setSerialization(kPropertiesSerializationFlat);
    properties.setUUIDProperties(true);
    properties.setQuickLookPageNumber(7);
    // An empty dictionary stands for a record with no keys at all.
    properties.loadPropertyListRepresentation({});
    EXPECT_FALSE(properties.titleProperty());
    EXPECT_EQ(properties.quickLookContent(), kQuickLookContentFirstPage);
    EXPECT_EQ(properties.quickLookPageNumber(), 0u);
    EXPECT_EQ(properties.quickLookFormat(), std::int32_t(FileTypeCode::PDF));
    // Unlike a new record, a missing flag is NO.
    EXPECT_FALSE(properties.quickLookUseSmallerOf_JPG_PDF());
    // A missing serialization key reads as Optimized, which is also why a record with that setting
    // need not write it.
    EXPECT_EQ(properties.serialization(), kPropertiesSerializationOptimized);
    EXPECT_FALSE(properties.uuidProperties());
}

TEST(DocumentProperties, RoundTripKeepsEveryField)
{
    CLVProperties properties;
    properties.setTitleProperty(QStringLiteral("Plan"));
    properties.setAuthorsProperty(QStringList{QStringLiteral("Ada"), QStringLiteral("Grace")});
    properties.setKeywordsProperty(QStringList{QStringLiteral("pump")});
    properties.setDescriptionProperty(QStringLiteral("d"));
    // Set but empty on purpose: it must come back as an empty text and not as no text, which is
    // checked in the last line of the test.
    properties.setCommentProperty(QString());
    properties.setOrganizationsProperty(QStringList{QStringLiteral("Works")});
    properties.setCopyrightProperty(QStringLiteral("c"));
    properties.setProjectsProperty(QStringList{QStringLiteral("P1"), QStringLiteral("P2")});
    properties.setVersionProperty(QStringLiteral("2"));
    properties.setQuickLookContent(kQuickLookContentSpecificPage);
    properties.setQuickLookPageNumber(3);
    properties.setQuickLookUseSmallerOf_JPG_PDF(false);
    // The format is held as a number but stored by name, here "png", so the stored record does not
    // depend on the numbering.
    properties.setQuickLookFormat(std::int32_t(FileTypeCode::PNG));
    properties.setSerialization(kPropertiesSerializationFlat);
    properties.setUUIDProperties(true);
    const PlistDictionary written = properties.propertyListRepresentation();
    EXPECT_EQ(written.value(u"Serialization"), propertiesText("Flat"));
    EXPECT_EQ(written.value(u"uuid"), propertiesText("YES"));
    EXPECT_EQ(written.value(u"QuickLookPage"), propertiesText("3"));
    EXPECT_EQ(written.value(u"QuickLookFormat"), propertiesText("png"));
    // A flag that is off is left out, and loading takes the missing key as off. The two rules
    // belong together: if loading fell back to the value of a new record, which is on, the setting
    // would flip on each round trip.
    EXPECT_FALSE(written.contains(u"QuickLookUseSmallerOf_JPG_PDF"));
    CLVProperties read;
    read.loadPropertyListRepresentation(written);
    // The comparison covers the whole record, so the test needs no separate check for each list
    // and text.
    EXPECT_TRUE(read.targetMatches(properties));
    EXPECT_EQ(read.commentProperty(), QString());
}

// Texts and lists follow different rules: an empty title differs from none and counts as present,
// while an empty list of authors equals none and does not.
TEST(DocumentProperties, EqualityOfNoneEmptyAndLists)
{
    CLVProperties emptyTitle;
    emptyTitle.setTitleProperty(QString());
    EXPECT_FALSE(emptyTitle.targetMatches(CLVProperties()));
    EXPECT_TRUE(emptyTitle.anyPropertiesPresent());
    CLVProperties emptyAuthors;
    emptyAuthors.setAuthorsProperty(QStringList());
    EXPECT_TRUE(emptyAuthors.targetMatches(CLVProperties()));
    EXPECT_FALSE(emptyAuthors.anyPropertiesPresent());
    CLVProperties reordered;
    reordered.setAuthorsProperty(QStringList{QStringLiteral("b"), QStringLiteral("a")});
    CLVProperties ordered;
    ordered.setAuthorsProperty(QStringList{QStringLiteral("a"), QStringLiteral("b")});
    // Lists are compared in order, so the same two authors the other way round make a different
    // record.
    EXPECT_FALSE(reordered.targetMatches(ordered));
    // Clearing keeps the Quick Look settings and the UUID flag.
    ordered.setQuickLookContent(kQuickLookContentNone);
    ordered.setUUIDProperties(true);
    ordered.setSerialization(kPropertiesSerializationFlat);
    // Clearing is for the descriptive fields and the serialization, so it is no substitute for a
    // fresh record: Quick Look None and the UUID flag set above are still there afterwards.
    ordered.clearProperties();
    EXPECT_FALSE(ordered.authorsProperty());
    EXPECT_EQ(ordered.serialization(), kPropertiesSerializationOptimized);
    EXPECT_EQ(ordered.quickLookContent(), kQuickLookContentNone);
    EXPECT_TRUE(ordered.uuidProperties());
}

TEST(DocumentProperties, Decodings)
{
    // Names are matched with their exact case. Anything unknown, "none" and the empty text
    // included, reads as First Page, so a damaged entry does not turn the picture off.
    const struct {
        const char *name;
        std::int32_t content;
    } contents[] = {{"None", 0}, {"First Page", 1}, {"Full Drawing", 2}, {"First Image", 3}, {"Specific Page", 4},
                    {"none", 1}, {"", 1}};
    for (const auto &row : contents) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CLVProperties::quickLookContentFromString(QString::fromUtf8(row.name), false), row.content);
    }
    // 5 is one past the last content, and a number without a name gives an empty text instead of a
    // default one.
    EXPECT_TRUE(CLVProperties::quickLookContentName(5, false).isEmpty());
    // The list holds four names although five texts decode above, so its positions cannot be taken
    // for content numbers without checking.
    EXPECT_EQ(CLVProperties::allQuickLookContentNames().size(), 4);
    EXPECT_EQ(serializationFromString(QStringLiteral("Flat"), false), kPropertiesSerializationFlat);
    EXPECT_EQ(serializationFromString(QStringLiteral("Optimized"), false), kPropertiesSerializationOptimized);
    // The serialization names are exact in case as well, and Optimized is the fallback in both
    // directions: for the text "flat" and for the number 7.
    EXPECT_EQ(serializationFromString(QStringLiteral("flat"), false), kPropertiesSerializationOptimized);
    EXPECT_EQ(serializationName(7, false), QStringLiteral("Optimized"));

    // Stored texts that are not what they should be.
    PlistDictionary odd;
    // A negative page becomes 0. The field is unsigned, so letting the value through would turn it
    // into a huge page number.
    odd.insert(QStringLiteral("QuickLookPage"), propertiesText("-4"));
    // An unknown format name reads as Unrecognized, unlike a missing one, which reads as PDF.
    odd.insert(QStringLiteral("QuickLookFormat"), propertiesText("nothing"));
    // Only the exact "YES" turns a flag on; lower case counts as off.
    odd.insert(QStringLiteral("uuid"), propertiesText("yes"));
    // A text where a list belongs is dropped, not wrapped into a list of one.
    odd.insert(QStringLiteral("AuthorsProperty"), propertiesText("not a list"));
    CLVProperties properties;
    properties.loadPropertyListRepresentation(odd);
    EXPECT_EQ(properties.quickLookPageNumber(), 0u);
    EXPECT_EQ(properties.quickLookFormat(), std::int32_t(FileTypeCode::Unrecognized));
    EXPECT_FALSE(properties.uuidProperties());
    EXPECT_FALSE(properties.authorsProperty());
}

// --- the Quick Look choice, with renderers that say what they were asked -------------------------

struct FakeQuickLookRenderers {
    // The lengths are all that matters to the choice, so the fake pictures are plain runs of one
    // letter.
    qsizetype pdfLength = 100;
    qsizetype jpegLength = 10;
    // Records the calls in order. This is how the tests see that no picture was rendered without
    // need.
    QStringList asked;

    // The callbacks hold a pointer to this object, so it must outlive the renderers it hands out.
    QuickLookRenderers renderers()
    {
        QuickLookRenderers r;
        // The page counts for Specific Page only, as the document's area does.
        r.area = [](std::int32_t content, std::uint64_t page) {
            // The area carries the content and the page in its origin, so they can be read back
            // from the log: Specific Page with page 3 is logged as "pdf 4,3".
            return Rect(double(content), content == kQuickLookContentSpecificPage ? double(page) : 0.0, 10, 10);
        };
        r.pdf = [this](const Rect &area) -> std::optional<QByteArray> {
            asked.append(QStringLiteral("pdf %1,%2").arg(area.minX()).arg(area.minY()));
            return QByteArray(pdfLength, 'p');
        };
        // Logs only the type, so that a JPEG made for the comparison can be told from a PNG or
        // TIFF that was asked for.
        r.bitmap = [this](const Rect &, const QString &type) -> std::optional<QByteArray> {
            asked.append(type);
            return QByteArray(jpegLength, 'b');
        };
        return r;
    }
};

// The size comparison starts at 32768 bytes: a PDF of 32767 is kept and no JPEG is rendered, while
// one of 32768 is weighed against a JPEG of 10 bytes and loses. The rows with another format skip
// the comparison.
TEST(DocumentProperties, QuickLookChoice)
{
    const struct {
        const char *name;
        std::int32_t content;
        bool smaller;
        FileTypeCode format;
        qsizetype pdfLength;
        const char *key; // empty: no picture
        // What must have been rendered, in order; an empty list means that nothing was.
        QStringList asked;
    } rows[] = {
        {"none stores nothing", 0, true, FileTypeCode::PDF, 100, "", {}},
        {"small pdf kept without a jpeg", 1, true, FileTypeCode::PDF, 32767, "AAA_CLVQuicklookData", {"pdf 1,0"}},
        {"large pdf loses to a smaller jpeg", 2, true, FileTypeCode::PDF, 32768, "BBB_CLVQuicklookData",
         {"pdf 2,0", "public.jpeg"}},
        {"specific page", 4, false, FileTypeCode::PDF, 100, "AAA_CLVQuicklookData", {"pdf 4,3"}},
        {"png format", 1, false, FileTypeCode::PNG, 100, "BBB_CLVQuicklookData", {"public.png"}},
        {"tiff format", 3, false, FileTypeCode::TIFF, 100, "BBB_CLVQuicklookData", {"public.tiff"}},
        {"other format is a pdf", 1, false, FileTypeCode::GIF, 100, "AAA_CLVQuicklookData", {"pdf 1,0"}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        CLVProperties properties;
        properties.setQuickLookContent(row.content);
        // The page is 3 in every row, yet only the row for Specific Page shows it in its area; the
        // others log 0.
        properties.setQuickLookPageNumber(3);
        properties.setQuickLookUseSmallerOf_JPG_PDF(row.smaller);
        properties.setQuickLookFormat(std::int32_t(row.format));
        FakeQuickLookRenderers fake;
        fake.pdfLength = row.pdfLength;
        const std::optional<QuicklookPicture> picture = quicklookPictureForProperties(properties, fake.renderers());
        // A missing picture is compared as an empty key, so one column serves both cases.
        EXPECT_EQ(picture ? picture->key : QString(), QString::fromLatin1(row.key));
        EXPECT_EQ(fake.asked, row.asked);
    }
    // A JPEG as long as the PDF does not win.
    CLVProperties properties;
    // These properties are those of a new record: First Page, PDF, smaller of the two. At 40000
    // bytes the PDF is long enough for a JPEG to be made, and the tie goes to the PDF.
    FakeQuickLookRenderers fake;
    fake.pdfLength = 40000;
    fake.jpegLength = 40000;
    EXPECT_EQ(quicklookPictureForProperties(properties, fake.renderers())->key, QStringLiteral("AAA_CLVQuicklookData"));
}

// --- the document ---------------------------------------------------------------------------------

class SettingsApplicationHost : public DocumentApplicationHost {
public:
    // Gives null while no master is set, which is how a new drawing learns that it has to use the
    // factory properties.
    const CLVProperties *masterProperties() const override { return master ? &*master : nullptr; }
    const CLVNumerate *defaultNumerate() const override { return &numerate; }
    const CLVTimeFormat *defaultTimeFormat() const override { return &timeFormat; }

    std::optional<CLVProperties> master;
    CLVNumerate numerate;
    CLVTimeFormat timeFormat;
};

// The application's settings and the services of the documents made under them.
struct InstalledSettingsHost {
    // The services point at the host beside them, so documents made with them must not outlive
    // this object.
    InstalledSettingsHost() { services.application = &host; }
    SettingsApplicationHost host;
    test::FakeDocumentServices services;
};

// Leaves the layers out, since the tests look only at the settings. The type matters for the
// version text, which differs for JSON.
PlistDictionary settingsDictionaryOf(CLVDocument &document, FileTypeCode type = FileTypeCode::NativeXML)
{
    return document.documentDictionaryForDocumentIncludeLayers(false, type);
}

// A drawing that uses none of the three settings stores none of them, so the missing keys are as
// much a part of the format as the written ones.
TEST(DocumentProperties, DocumentStoresOnlyWhatIsInUse)
{
    CLVDocument document;
    PlistDictionary dictionary = settingsDictionaryOf(document);
    EXPECT_FALSE(dictionary.contains(u"CLVProperties"));
    EXPECT_FALSE(dictionary.contains(u"CLVNumerate"));
    EXPECT_FALSE(dictionary.contains(u"CLVTimeFormat"));

    // One text is enough for the properties to be stored; for numbering and the time format it is
    // the used-once flag that does it.
    document.docProperties().setTitleProperty(QStringLiteral("Plan"));
    document.clvNumerate().setNumerateUsedOnce(true);
    CLVTimeFormat format;
    format.setTimeFormatUsedOnce(true);
    // The time format is set as a whole, while the properties and the numbering are changed in
    // place through the document.
    document.setCLVTimeFormat(format);
    dictionary = settingsDictionaryOf(document);
    EXPECT_EQ(dictionary.value(u"CLVProperties").toDictionary().value(u"TitleProperty"), propertiesText("Plan"));
    EXPECT_EQ(dictionary.value(u"CLVNumerate").toDictionary().value(u"NumerateUsedOnce"), propertiesText("YES"));
    // The key is "Used Once" with a space, unlike "NumerateUsedOnce" above; files depend on both
    // spellings.
    EXPECT_EQ(dictionary.value(u"CLVTimeFormat").toDictionary().value(u"Used Once"), propertiesText("YES"));
}

// The serialization is written behind the version number in the same text, so a change of either
// changes this value.
TEST(DocumentProperties, SerializationDecidesTheJsonVersion)
{
    CLVDocument document;
    EXPECT_EQ(settingsDictionaryOf(document, FileTypeCode::NativeJSON).value(u"AAAA_CLVDocumentVersion"),
              propertiesText("11.1.0 : Optimized"));
    document.docProperties().setSerialization(kPropertiesSerializationFlat);
    // The document has no second copy to keep in step: what is set on the properties is read from
    // the document, and the other way round below.
    EXPECT_EQ(document.documentSerialization(), kDocumentSerializationFlat);
    EXPECT_EQ(settingsDictionaryOf(document, FileTypeCode::NativeJSON).value(u"AAAA_CLVDocumentVersion"),
              propertiesText("11.1.0 : Flat"));
    document.setDocumentSerialization(kDocumentSerializationOptimized);
    EXPECT_EQ(document.docProperties().serialization(), kPropertiesSerializationOptimized);
}

TEST(DocumentProperties, NewDrawingCopiesTheApplicationSettings)
{
    InstalledSettingsHost installed;
    CLVProperties master;
    master.setTitleProperty(QStringLiteral("Plan"));
    master.setUUIDProperties(true);
    // The master must be in place before the document is made, because the settings are copied in
    // its constructor.
    installed.host.master = master;
    installed.host.numerate.setPrefixTextNumerate(QStringLiteral("V-"));
    installed.host.timeFormat.setTwelveHourClock(false);
    // The application's format is marked as used, but the new drawing must start with the flag
    // off. Otherwise it would store a time format that it has not used itself.
    installed.host.timeFormat.setTimeFormatUsedOnce(true);

    CLVDocument document(installed.services);
    EXPECT_TRUE(document.docProperties().targetMatches(master));
    // The UUID flag comes along with the master properties and is read here through the document.
    EXPECT_TRUE(document.uuidProperties());
    EXPECT_EQ(document.clvNumerate().prefixTextNumerate(), QStringLiteral("V-"));
    EXPECT_FALSE(document.clvTimeFormat().twelveHourClock());
    EXPECT_FALSE(document.clvTimeFormat().timeFormatUsedOnce());

    // Without master properties the new drawing has the factory ones.
    installed.host.master.reset();
    // The first document stays alive, so the reset is seen to affect a drawing made later.
    CLVDocument plain(installed.services);
    EXPECT_FALSE(plain.docProperties().anyPropertiesPresent());
}

TEST(DocumentProperties, UUIDGivenWhenTheWindowSettingsLoad)
{
    CLVDocument document;
    // The flag is still off, so loading the window settings gives no UUID.
    document.loadDocWindowConfigurationFromDictionary({});
    EXPECT_FALSE(document.documentUUID());
    document.docProperties().setUUIDProperties(true);
    // The dictionary holds no UUID, so with the flag on the document makes a new one.
    document.loadDocWindowConfigurationFromDictionary({});
    ASSERT_TRUE(document.documentUUID());
    const QString uuid = *document.documentUUID();
    // Upper case and without braces is the stored form: 32 hex digits and 4 hyphens make 36
    // characters. QUuid's own default text has braces and lower case.
    EXPECT_EQ(uuid, uuid.toUpper());
    EXPECT_FALSE(uuid.contains(u'{'));
    EXPECT_EQ(uuid.size(), 36);
    // An existing UUID stays.
    document.loadDocWindowConfigurationFromDictionary({});
    // Loading again must not replace it, or a drawing would change its identity each time its
    // window settings load.
    EXPECT_EQ(document.documentUUID(), uuid);
}

TEST(DocumentProperties, SwapIsUndoable)
{
    CLVDocument document;
    // Grouping by event relies on an event loop to close the group. None turns in this test, so
    // the group is opened and closed by hand.
    document.undoManager().setGroupsByEvent(false);
    CLVProperties edited;
    edited.setTitleProperty(QStringLiteral("Plan"));
    document.undoManager().beginUndoGrouping();
    // Takes the new state first and the state to return to second, both as property lists.
    document.swapDocPropertiesPlist(PlistValue(edited.propertyListRepresentation()),
                                    PlistValue(document.docProperties().propertyListRepresentation()));
    document.undoManager().endUndoGrouping();
    EXPECT_EQ(document.docProperties().titleProperty(), QStringLiteral("Plan"));
    // Undo goes through the same kind of property list, so it restores only what the old state had
    // written.
    document.undoManager().undo();
    EXPECT_FALSE(document.docProperties().titleProperty());
    // A loaded record without this key has the flag off. That it is on again shows that the old
    // state wrote it and that undo loaded it.
    EXPECT_TRUE(document.docProperties().quickLookUseSmallerOf_JPG_PDF());
}

// Opens the drawing without a window. A failure is reported here with its text but does not stop
// the test, so callers must check for null before using the result.
std::shared_ptr<CLVDocument> openSettingsDrawing(const QString &path, FileTypeCode type)
{
    CLVError error;
    std::shared_ptr<CLVDocument> document = CLVDocument::facelessDocumentWithContentsOfURL(
        path, typeNameForFileType(type), &CLVDocument::readLayersWithDocumentReaders, &error);
    EXPECT_TRUE(document) << error.description().toStdString();
    return document;
}

// Used for the drawing as stored and again after writing it, so both are held to the same values.
void expectStoredSettings(const CLVDocument &document)
{
    const CLVProperties &properties = document.docProperties();
    EXPECT_EQ(properties.titleProperty(), QStringLiteral("Pump house"));
    EXPECT_EQ(properties.authorsProperty(), (QStringList{QStringLiteral("Ada"), QStringLiteral("Grace")}));
    // The list is there but empty, which is not the same as no list. The version text below is
    // likewise empty but set.
    EXPECT_EQ(properties.keywordsProperty(), QStringList());
    EXPECT_EQ(properties.versionProperty(), QString());
    EXPECT_EQ(properties.quickLookContent(), kQuickLookContentSpecificPage);
    EXPECT_EQ(properties.quickLookPageNumber(), 3u);
    EXPECT_EQ(properties.quickLookFormat(), std::int32_t(FileTypeCode::PNG));
    EXPECT_FALSE(properties.quickLookUseSmallerOf_JPG_PDF());
    // The serialization comes from the stored properties even though this drawing is XML, where no
    // version text shows it.
    EXPECT_EQ(document.documentSerialization(), kDocumentSerializationFlat);
    EXPECT_TRUE(document.uuidProperties());

    const CLVNumerate &numerate = document.clvNumerate();
    EXPECT_EQ(numerate.targetNumerate(), kNumerateTargetAddCenteredText);
    EXPECT_EQ(numerate.choiceNumerate(), kNumerateChoiceAllLayers);
    EXPECT_EQ(numerate.sequenceNumerate(), kNumerateSequenceDownThenAcross);
    EXPECT_EQ(numerate.referenceNumerate(), kNumerateReferenceTops);
    EXPECT_EQ(numerate.prefixTextNumerate(), QStringLiteral("P-"));
    EXPECT_EQ(numerate.suffixTextNumerate(), QStringLiteral(")"));
    EXPECT_TRUE(numerate.useSuffixNumerate());
    EXPECT_FALSE(numerate.renumberNumerate());
    EXPECT_FALSE(numerate.pageSequenceNumerate());
    EXPECT_TRUE(numerate.updateFirstNumber());
    EXPECT_TRUE(numerate.numerateUsedOnce());
    EXPECT_EQ(numerate.firstNumberNumerate(), 42);
    // Beyond the 32-bit range: limited to it.
    EXPECT_EQ(numerate.stepNumberNumerate(), 2147483647);

    const CLVTimeFormat &format = document.clvTimeFormat();
    EXPECT_FALSE(format.includeTitleTimeFormat());
    EXPECT_FALSE(format.timeAfterDate());
    EXPECT_TRUE(format.GMTDelta());
    EXPECT_FALSE(format.twelveHourClock());
    EXPECT_TRUE(format.timeFormatUsedOnce());
    // The formats are kept by field, and the checks touch a different field for the type, the
    // inclusion and the separator, so a shift by one would show.
    EXPECT_EQ(format.typeTimeFormatForField(0), kTimeFormatTypeZeroNumber);
    EXPECT_EQ(format.includeTimeFormatForField(3), kTimeFormatIncludeNone);
    EXPECT_EQ(format.seperatorTimeFormatForField(1), QStringLiteral("/"));
    // Written whole, so the separators it lacks are empty.
    EXPECT_EQ(format.seperatorTimeFormatForField(2), QString());
    EXPECT_EQ(format.seperatorTime(), QStringLiteral("."));
}

TEST(DocumentProperties, StoredDrawingReadsBackAndRoundTrips)
{
    // The drawing lies in the test data and is only read; the copy goes to the temporary folder.
    const QString stored = velloran::test::testDataPath(QStringLiteral("properties/settings-drawing.xml.plist"));
    const std::shared_ptr<CLVDocument> document = openSettingsDrawing(stored, FileTypeCode::NativeXML);
    ASSERT_TRUE(document);
    {
        // The trace ends with this block, so a failure in the second check is not labelled "as
        // stored".
        SCOPED_TRACE("as stored");
        expectStoredSettings(*document);
    }
    const QString path = QDir::temp().filePath(QStringLiteral("velloran-settings-roundtrip.xml.plist"));
    CLVError error;
    // A failed write stops the test here, before a file left from elsewhere could be read as the
    // result.
    ASSERT_TRUE(document->writeSafelyToURL(path, typeNameForFileType(FileTypeCode::NativeXML), &error))
        << error.description().toStdString();
    const std::shared_ptr<CLVDocument> again = openSettingsDrawing(path, FileTypeCode::NativeXML);
    // Removed before the check for null, so the file is gone even if reading it failed.
    QFile::remove(path);
    ASSERT_TRUE(again);
    SCOPED_TRACE("written again");
    // Anything that writing leaves out or changes fails here although the first check passed,
    // which puts the fault on the writing side or on reading back what it wrote.
    expectStoredSettings(*again);
}

} // namespace
} // namespace velloran
