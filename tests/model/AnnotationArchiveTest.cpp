// The annotation as data: defaults, its shared and per-path archive parts, the names of its
// codes, its shadow kept in step with the text, and what its host reads and writes.
#include "attributes/CLVShadow.h"
#include "model/archive/CLVArchiveStore.h"
#include "model/archive/KeyedAttributedText.h"
#include "model/path/CLVAnnotation.h"
#include "model/path/CLVBezier.h"
#include "model/path/PathDictionaryKeys.h"
#include "platform/GraphicsContext.h"
#include "platform/UserDefaults.h"

#include "BezierTestSupport.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

// Sets up CLVAnnotation objects, passes them through property lists and compares what comes back.
// Settings that paths can share go into an archive store and are referred to by index, while text
// and placement stay in the dictionary of each path. Reading therefore needs the store loaded
// first. Other tests follow the shadow into the text runs and check what a CLVBezier does with its
// annotation. The helper below gives empty text no run at all, and other text a single run over
// its whole length.
AttributedText annoArchivePlainText(const QString &text)
{
    AttributedText answer;
    answer.text = text;
    if (!text.isEmpty())
        answer.runs.push_back({0, text.size(), std::make_shared<const TextRunAttributes>()});
    return answer;
}

QString annotationKey(const char *name)
{
    return QString::fromLatin1(name);
}

// Built as mutable and handed out as const, so the annotation and the test can hold the same
// object without either changing it.
std::shared_ptr<const CLVShadow> annoArchiveShadowOf(bool on, ShadowMethod method)
{
    auto shadow = std::make_shared<CLVMutableShadow>();
    shadow->setShadowOn(on);
    shadow->setShadowMethod(method);
    return shadow;
}

TEST(AnnotationModel, makeAnnotationTakesTheUserDefaultButStartsAsAPlainTextBox)
{
    // These are the values without a user default. The settings below differ from them (width 44
    // against 100, Show against Hide), so a match later can only come from the default.
    CLVAnnotation factory;
    EXPECT_EQ(factory.annotationShowMode(), kAnnotationShowHide);
    EXPECT_EQ(factory.annotateWidth(), 100);

    auto defaults = std::make_unique<CLVAnnotation>();
    defaults->setAnnotateText(annoArchivePlainText(QStringLiteral("Label")));
    defaults->setAnnotationShowMode(kAnnotationShowShow);
    defaults->setAnnotationFormat(kAnnotationFormatContour);
    defaults->setAnnotateWidth(44);
    defaults->setAnnotateSpacing(2);
    defaults->setAnnotationShadow(annoArchiveShadowOf(true, ShadowMethod::Vector));
    CLVRangeArray ranges;
    ranges.addRange({0, 2});
    defaults->setHighlightRanges(ranges);
    // Ownership moves to the store of defaults, which is shared by the whole process. The last
    // line of the test clears it, as later tests would otherwise start from "Label".
    setUserDefault<CLVAnnotation>(std::move(defaults));

    const std::unique_ptr<CLVAnnotation> made = CLVAnnotation::makeAnnotation();
    EXPECT_EQ(made->annotateText()->text, QStringLiteral("Label"));
    EXPECT_EQ(made->annotationShowMode(), kAnnotationShowShow);
    EXPECT_EQ(made->annotateWidth(), 44);
    EXPECT_EQ(made->annotateSpacing(), 2);
    // Format, shadow and highlight ranges were all set in the default but are not carried over.
    // Text, show mode, width and spacing are.
    EXPECT_EQ(made->annotationFormat(), kAnnotationFormatTextBox);
    EXPECT_FALSE(made->annotationShadow());
    EXPECT_FALSE(made->highlightRanges());
    setUserDefault<CLVAnnotation>(nullptr);
}

TEST(AnnotationModel, inUseNeedsTextAndShowOrAShadowThatIsOn)
{
    struct Row {
        const char *text;
        std::int32_t show;
        bool shadowOn;
        bool inUse;
        bool textTarget;
    };
    // Mode 1 needs only text, mode 2 needs text and a shadow that is on, and mode 0 is never in
    // use. The last row separates the two answers: in mode 2 with the shadow off there is still a
    // text target, although nothing is in use.
    for (const Row &row : {Row{"A", 1, false, true, true}, Row{"", 1, false, false, false}, Row{"A", 0, true, false, false},
                           Row{"A", 2, true, true, true}, Row{"A", 2, false, false, true}}) {
        SCOPED_TRACE(testing::Message() << row.text << " show " << row.show << " shadow " << row.shadowOn);
        CLVAnnotation annotation;
        annotation.setAnnotateText(annoArchivePlainText(QString::fromLatin1(row.text)));
        annotation.setAnnotationShowMode(row.show);
        annotation.setAnnotationShadow(annoArchiveShadowOf(row.shadowOn, ShadowMethod::Vector));
        EXPECT_EQ(annotation.annotationInUse(), row.inUse);
        EXPECT_EQ(annotation.hasTextTarget(), row.textTarget);
    }
}

TEST(AnnotationModel, namesAndListsFollowTheirCodes)
{
    EXPECT_EQ(CLVAnnotation::annotationFormatFromString(QStringLiteral("Reverse")), kAnnotationFormatReverse);
    // An unknown name falls back to a fixed code and is not an error: Text Box for a format and,
    // below, Show for a show mode. The other way round, a code past the last one (3) gives a null
    // name.
    EXPECT_EQ(CLVAnnotation::annotationFormatFromString(QStringLiteral("Sideways")), kAnnotationFormatTextBox);
    EXPECT_EQ(CLVAnnotation::annotationShowFromName(QStringLiteral("Shadow Only")), kAnnotationShowShadowOnly);
    EXPECT_EQ(CLVAnnotation::annotationShowFromName(QStringLiteral("Maybe")), kAnnotationShowShow);
    EXPECT_TRUE(CLVAnnotation::annotationShowName(3).isNull());
    EXPECT_EQ(CLVAnnotation::annotationFormatNameStrings(),
              (QStringList{"Text Box", "Along", "Contour", "Reverse", "Flipped", "Mirror"}));
    EXPECT_EQ(CLVAnnotation::annotationShowNameStrings(), (QStringList{"Hide", "Show", "Shadow Only"}));
}

TEST(AnnotationModel, textIsKeptWithoutNulCharacters)
{
    CLVAnnotation annotation;
    // Four characters with the NUL at index 2. The run has to shrink along with the text, from
    // length 4 to 3, or it would reach past the end.
    annotation.setAnnotateText(annoArchivePlainText(QStringLiteral("ab") + QChar(0) + QStringLiteral("c")));
    EXPECT_EQ(annotation.annotateText()->text, QStringLiteral("abc"));
    ASSERT_EQ(annotation.annotateText()->runs.size(), 1u);
    EXPECT_EQ(annotation.annotateText()->runs.front().length, 3);
}

TEST(AnnotationArchive, nearlyEqualSettingsShareOneStoredDictionaryAndKeepTheirOwnPlacement)
{
    CLVArchiveStore store{static_cast<std::int32_t>(FileTypeCode::NativeXML)};
    // The shift is derived from the position (20 gives 2, 70 gives 7), so each annotation has its
    // own placement to recognise it by.
    const auto annotated = [](double angle, double position, const char *text) {
        auto annotation = std::make_unique<CLVAnnotation>();
        annotation->setAnnotateText(annoArchivePlainText(QString::fromLatin1(text)));
        annotation->setAnnotationShowMode(kAnnotationShowShow);
        annotation->setAnnotateAngle(angle);
        annotation->setAnnotatePosition(position);
        annotation->setAnnotateShift(position / 10);
        return annotation;
    };
    std::unique_ptr<CLVAnnotation> first = annotated(30, 20, "first");
    // The angle is 0.6 away from the first one, close enough to count as the same setting.
    std::unique_ptr<CLVAnnotation> second = annotated(30.6, 70, "second");
    // The store has to be set before the property list is made, since that is when the shared part
    // is put into it.
    first->setArchiveStoreRef(&store);
    second->setArchiveStoreRef(&store);
    const PlistValue a = first->propertyListRepresentation();
    const PlistValue b = second->propertyListRepresentation();
    ASSERT_TRUE(a.isDictionary() && b.isDictionary());
    EXPECT_EQ(a.toDictionary().value(annotationKey(kArchiveReplyIndexKey)), b.toDictionary().value(annotationKey(kArchiveReplyIndexKey)));
    // The per-path part travels with each path.
    EXPECT_FALSE(a.toDictionary().contains(annotationKey(kAnnotateAngleKey)));
    EXPECT_TRUE(b.toDictionary().contains(annotationKey(kAnnotatePositionKey)));

    // Written after both annotations have added their part, so the index each of them holds can be
    // found in it.
    const std::optional<PlistDictionary> written = store.propertyListRepresentation();
    ASSERT_TRUE(written);
    CLVArchiveStore readStore{static_cast<std::int32_t>(FileTypeCode::NativeXML)};
    // Loaded before any annotation is read, because the dictionaries hold just an index for the
    // shared part.
    readStore.loadPropertyListRepresentation(*written);
    for (const auto &[value, position, text] :
         {std::tuple{a, 20.0, "first"}, std::tuple{b, 70.0, "second"}}) {
        CLVAnnotation read;
        read.setArchiveStoreRef(&readStore);
        ASSERT_TRUE(read.loadPropertyListRepresentation(value));
        // Both read 30. Sharing has a price: the second annotation gives up its own 30.6 for the
        // stored value, while its position, shift and text come back exactly.
        EXPECT_EQ(read.annotateAngle(), 30);
        EXPECT_EQ(read.annotatePosition(), position);
        EXPECT_EQ(read.annotateShift(), position / 10);
        EXPECT_EQ(read.annotateText()->text, QString::fromLatin1(text));
    }
}

TEST(AnnotationArchive, aShadowThatIsOffIsNotWrittenAndReadsAsTheSharedDefault)
{
    CLVAnnotation annotation;
    annotation.setAnnotateText(annoArchivePlainText(QStringLiteral("x")));
    annotation.setAnnotationShadow(annoArchiveShadowOf(false, ShadowMethod::Vector));
    // The flag is written only together with a shadow. It is missing while the shadow is off and
    // appears as "YES" once the shadow is on, without being set again.
    annotation.setShadowPaletteInspectingAnnotation(true);
    const PlistDictionary written = annotation.propertyListRepresentation().toDictionary();
    EXPECT_FALSE(written.contains(annotationKey(kAnnotationShadowKey)));
    EXPECT_FALSE(written.contains(annotationKey(kAnnotateInspectingKey)));
    CLVAnnotation read;
    read.loadPropertyListRepresentation(PlistValue(written));
    // Compares pointers: the reader takes the one shared default object and does not make an equal
    // copy.
    EXPECT_EQ(read.annotationShadow(), CLVShadow::sharedDefaultDefault());

    annotation.setAnnotationShadow(annoArchiveShadowOf(true, ShadowMethod::Vector));
    const PlistDictionary on = annotation.propertyListRepresentation().toDictionary();
    EXPECT_TRUE(on.contains(annotationKey(kAnnotationShadowKey)));
    EXPECT_EQ(on.value(annotationKey(kAnnotateInspectingKey)).toString(), QStringLiteral("YES"));
}

TEST(AnnotationArchive, showNamesOfOlderAndNewerFilesAndUnknownFormats)
{
    struct Row {
        const char *show;
        std::int32_t mode;
    };
    // "NO" and "YES" map to the same codes as "Hide" and "Show". A name that is not known reads as
    // Show, so the text stays visible.
    for (const Row &row : {Row{"NO", 0}, Row{"YES", 1}, Row{"Shadow Only", 2}, Row{"Hide", 0}, Row{"Sometimes", 1}}) {
        PlistDictionary dictionary;
        dictionary.insert(annotationKey(kAnnotateShowKey), PlistValue::string(QString::fromLatin1(row.show)));
        dictionary.insert(annotationKey(kAnnotateFormatKey), PlistValue::string(QStringLiteral("Spiral")));
        CLVAnnotation read;
        // Starts from another format, so that Text Box has to come from the loader and not from a
        // new object's initial value.
        read.setAnnotationFormat(kAnnotationFormatMirror);
        read.loadPropertyListRepresentation(PlistValue(dictionary));
        EXPECT_EQ(read.annotationShowMode(), row.mode) << row.show;
        EXPECT_EQ(read.annotationFormat(), kAnnotationFormatTextBox);
    }
}

TEST(AnnotationArchive, undecodableKeyedTextShowsTheWarningAndIsWrittenBackUnchanged)
{
    // These bytes cannot be decoded. The annotation shows a warning in their place but keeps the
    // bytes, so saving again writes them back and not the warning.
    const QByteArray junk("not an archive at all");
    PlistDictionary dictionary;
    dictionary.insert(annotationKey(kKeyedAnnotateTextContentsKey), PlistValue::data(junk));
    dictionary.insert(annotationKey(kAnnotateShowKey), PlistValue::string(QStringLiteral("Show")));
    CLVAnnotation read;
    read.loadPropertyListRepresentation(PlistValue(dictionary));
    ASSERT_TRUE(read.annotateText());
    EXPECT_TRUE(read.annotateText()->text.startsWith(QStringLiteral("Warning, text data from older technology archive")));
    const PlistDictionary written = read.propertyListRepresentation().toDictionary();
    EXPECT_EQ(written.value(annotationKey(kKeyedAnnotateTextContentsKey)).toData(), junk);
}

TEST(AnnotationShadow, aBitmapShadowLivesInTheTextRunsAndAnyOtherStateStripsIt)
{
    CLVAnnotation annotation;
    AttributedText text = annoArchivePlainText(QStringLiteral("abcd"));
    // Two runs, so that a shadow applied to or taken from the first run alone would be noticed.
    text.runs = {{0, 2, std::make_shared<const TextRunAttributes>()}, {2, 2, std::make_shared<const TextRunAttributes>()}};
    annotation.setAnnotateText(text);
    // Fetches the text on each call, because setting a shadow can replace the runs.
    const auto runShadows = [&annotation] {
        std::vector<bool> answer;
        for (const TextRun &run : annotation.annotateText()->runs)
            answer.push_back(run.attributes && run.attributes->shadow);
        return answer;
    };
    const std::shared_ptr<const CLVShadow> bitmap = annoArchiveShadowOf(true, ShadowMethod::Bitmap);
    annotation.setAnnotationShadow(bitmap);
    EXPECT_EQ(runShadows(), (std::vector<bool>{true, true}));
    EXPECT_TRUE(bitmapShadowMatchesShadow(annotation.annotateText()->runs[0].attributes->shadow->bitmapShadow(),
                                          bitmap->bitmapShadow()));
    // The same shadow again leaves the text as it is.
    const std::shared_ptr<const TextRunAttributes> kept = annotation.annotateText()->runs[0].attributes;
    annotation.setAnnotationShadow(bitmap);
    EXPECT_EQ(annotation.annotateText()->runs[0].attributes, kept);

    annotation.setAnnotationShadow(annoArchiveShadowOf(true, ShadowMethod::Vector));
    EXPECT_EQ(runShadows(), (std::vector<bool>{false, false}));
    // Puts the bitmap shadow back into the runs first, so that the null shadow has something to
    // strip.
    annotation.setAnnotationShadow(bitmap);
    annotation.setAnnotationShadow(nullptr);
    EXPECT_EQ(runShadows(), (std::vector<bool>{false, false}));
}

TEST(AnnotationHost, aPathWritesItsAnnotationOnlyWithTextAndHidesOneItsDictionaryLacks)
{
    auto path = std::make_shared<CLVBezier>();
    path->bezPath().moveTo({0, 0});
    path->bezPath().lineTo({100, 0});
    auto annotation = std::make_unique<CLVAnnotation>();
    annotation->setAnnotationShowMode(kAnnotationShowShow);
    path->setAnnotation(std::move(annotation));
    // Show mode alone is not enough. Without text the path leaves the annotation out of its
    // dictionary.
    EXPECT_FALSE(path->propertyListRepresentation().contains(annotationKey(kClBezAnnotateKey)));

    path->annotation()->setAnnotateText(annoArchivePlainText(QStringLiteral("Hi")));
    PlistDictionary written = path->propertyListRepresentation();
    EXPECT_TRUE(written.contains(annotationKey(kClBezAnnotateKey)));

    // A damaged annotation dictionary reads with defaults and keeps the path.
    written.insert(annotationKey(kClBezAnnotateKey), PlistValue(PlistDictionary()));
    // The empty dictionary still yields an annotation, and the path keeps its two elements, the
    // move and the line.
    const std::shared_ptr<CLVBezier> damaged = test::readStoredBezier({written, std::nullopt});
    ASSERT_TRUE(damaged && damaged->annotation());
    EXPECT_EQ(damaged->path().elementCount(), 2);

    written.remove(annotationKey(kClBezAnnotateKey));
    // Loads into the path that already has an annotation. A missing key hides that annotation
    // instead of deleting it: the mode goes from Show to Hide, and the text "Hi" stays.
    path->loadPropertyListRepresentation(written);
    ASSERT_TRUE(path->annotation());
    EXPECT_EQ(path->annotation()->annotationShowMode(), kAnnotationShowHide);
    EXPECT_EQ(path->annotation()->annotateText()->text, QStringLiteral("Hi"));
}

} // namespace
} // namespace velloran
