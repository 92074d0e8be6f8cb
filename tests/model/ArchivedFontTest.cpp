/*
 * Checks how a font record is stored and how it becomes a font the system can draw. Records are
 * built field by field or from a QFont and written as a dictionary or as a reference into a store;
 * nsFont then settles on the recorded font, one from a font map set, or the base font. The mapping
 * tests share state on disk and in the user defaults, which their fixture clears. Loading threads
 * rely on a set name published after the setting changes and before they start.
 */
#include "model/archive/ArchivedFont.h"

#include "foundation/FontFamilyName.h"
#include "model/archive/CLVArchiveStore.h"
#include "model/archive/CLVFontMap.h"
#include "platform/UserDefaults.h"

#include <QDir>

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>

#include <gtest/gtest.h>

#include <thread>

namespace velloran {
namespace {

// Fills the record directly, without asking the font database, so names that no system has are
// kept exactly as given.
CLVFont makeFont(std::optional<QString> name, std::optional<QString> family, double size, std::uint64_t traits)
{
    CLVFont font;
    font.setFontNameCLVFont(std::move(name));
    font.setFontFamilyNameCLVFont(std::move(family));
    font.setFontPointSize(size);
    font.setNSFontTraitMask(traits);
    return font;
}

TEST(ArchivedFont, DictionaryKeysAndRoundTrip)
{
    struct Case {
        CLVFont font;
        const char *traits; // null: no "Traits" key
    };
    // The traits are written as hexadecimal text: read that way, 1000400 has just two bits set,
    // one for each of the two flags combined. A mask of 0 writes no key, and reading takes the
    // missing key as 0 again.
    const Case cases[] = {
        {makeFont(QStringLiteral("Helvetica-BoldOblique"), QStringLiteral("Helvetica"), 14.5,
                  kFontTraitBold | kFontTraitItalic),
         "3"},
        {makeFont(QStringLiteral("NoSuchFont-Regular"), std::nullopt, 9, 0), nullptr},
        {makeFont(std::nullopt, QStringLiteral("Serif"), 12, kFontTraitUnitalic | kFontTraitFixedPitch), "1000400"},
    };
    for (const Case &c : cases) {
        CLVFont written = c.font;
        const PlistValue value = written.propertyListRepresentation(); // no store: the dictionary
        ASSERT_TRUE(value.isDictionary());
        const PlistDictionary &d = value.toDictionary();
        if (c.traits)
            EXPECT_EQ(d.value(u"Traits").toString(), QString::fromLatin1(c.traits));
        else
            EXPECT_FALSE(d.contains(u"Traits"));
        EXPECT_EQ(d.contains(u"Name"), c.font.fontNameCLVFont().has_value());
        EXPECT_EQ(d.contains(u"Family"), c.font.fontFamilyNameCLVFont().has_value());

        CLVFont read;
        read.loadPropertyListRepresentation(value);
        EXPECT_EQ(read.fontNameCLVFont(), c.font.fontNameCLVFont());
        EXPECT_EQ(read.fontFamilyNameCLVFont(), c.font.fontFamilyNameCLVFont());
        EXPECT_EQ(read.nsFontTraitMask(), c.font.nsFontTraitMask());
        EXPECT_DOUBLE_EQ(read.fontPointSize(), c.font.fontPointSize());
    }
}

// A family the font database tells apart by its foundry is stored by its family name alone.
TEST(ArchivedFont, aFoundryTagIsNotStored)
{
    // The tag must be gone from the face name as well as the family name, since both are stored
    // with the drawing.
    QFont tagged(QStringLiteral("C059 [UKWN]"));
    tagged.setPointSizeF(12);
    const CLVFont font(tagged);
    EXPECT_EQ(font.fontFamilyNameCLVFont(), QStringLiteral("C059"));
    EXPECT_EQ(font.fontNameCLVFont(), QStringLiteral("C059"));
}

TEST(ArchivedFont, Matching)
{
    const QString name = QStringLiteral("Times-Roman");
    const QString family = QStringLiteral("Times");
    struct Case {
        CLVFont a, b;
        bool matches;
    };
    // Sizes match within a small tolerance: a difference of 0.004 still counts as equal, while
    // 0.01 doesn't. Traits must be the same, and a missing family differs from a given one, but
    // two missing ones agree, so two blank records match.
    const Case cases[] = {
        {makeFont(name, family, 12, 2), makeFont(name, family, 12.004, 2), true},
        {makeFont(name, family, 12, 2), makeFont(name, family, 12.01, 2), false},
        {makeFont(name, family, 12, 2), makeFont(name, QStringLiteral("Other"), 12, 2), false},
        {makeFont(name, family, 12, 2), makeFont(name, std::nullopt, 12, 2), false},
        {makeFont(name, family, 12, 2), makeFont(name, family, 12, 3), false},
        {makeFont(std::nullopt, std::nullopt, 0, 0), makeFont(std::nullopt, std::nullopt, 0, 0), true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.a.targetMatches(c.b), c.matches);
}

TEST(ArchivedFont, EqualFontsAreStoredOnce)
{
    CLVArchiveStore writer;
    CLVFont a = makeFont(QStringLiteral("Times-Roman"), QStringLiteral("Times"), 12, 0);
    // 12.001 is within the matching tolerance of 12, so this record gets the same reply as the
    // first. The small difference is lost, as both references lead to one stored entry.
    CLVFont b = makeFont(QStringLiteral("Times-Roman"), QStringLiteral("Times"), 12.001, 0);
    CLVFont c = makeFont(QStringLiteral("Times-Roman"), QStringLiteral("Times"), 20, 0);
    std::vector<PlistValue> written;
    for (CLVFont *font : {&a, &b, &c}) {
        font->setArchiveStoreRef(&writer);
        written.push_back(font->propertyListRepresentation());
        font->setArchiveStoreRef(nullptr);
    }
    ASSERT_TRUE(written[0].isString());
    EXPECT_EQ(written[0], written[1]);
    EXPECT_NE(written[0], written[2]);

    CLVArchiveStore reader;
    reader.loadPropertyListRepresentation(*writer.propertyListRepresentation());
    CLVFont read;
    // The reply is only a string, so the record needs its store before loading; the reference then
    // leads to the third font with its size of 20.
    read.setArchiveStoreRef(&reader);
    read.loadPropertyListRepresentation(written[2]);
    EXPECT_DOUBLE_EQ(read.fontPointSize(), 20);
}

TEST(ArchivedFont, PlatformFontFallsBackAndKeepsRecord)
{
    const QFont base = QFontDatabase::systemFont(QFontDatabase::GeneralFont);

    // Size 0 gives 12 points; an unknown name without a family gives the base font at the size.
    const CLVFont unsized = makeFont(QStringLiteral("NoSuchFontAnywhere-Bold"), std::nullopt, 0, 0);
    EXPECT_DOUBLE_EQ(unsized.nsFont().pointSizeF(), 12.0);
    const CLVFont missing = makeFont(QStringLiteral("NoSuchFontAnywhere-Bold"), std::nullopt, 17, 0);
    const QFont fallback = missing.nsFont();
    EXPECT_EQ(fallback.family(), base.family());
    EXPECT_DOUBLE_EQ(fallback.pointSizeF(), 17.0);
    EXPECT_EQ(missing.fontNameCLVFont(), QStringLiteral("NoSuchFontAnywhere-Bold")); // unchanged
}

TEST(ArchivedFont, PlatformFontTakesTraitsAndInstalledName)
{
    const QStringList families = QFontDatabase::families();
    if (families.isEmpty())
        GTEST_SKIP() << "no fonts installed";
    const QString family = families.front();
    QFont source(family);
    source.setPointSizeF(15);
    source.setBold(true);
    source.setItalic(true);
    const CLVFont record(source);
    EXPECT_EQ(record.nsFontTraitMask() & (kFontTraitBold | kFontTraitItalic), kFontTraitBold | kFontTraitItalic);
    // The family's name as stored, without a foundry tag the font database may give it.
    EXPECT_EQ(record.fontFamilyNameCLVFont(), fontFamilyWithoutFoundry(family));

    const QFont made = record.nsFont();
    EXPECT_EQ(made.family(), fontFamilyWithoutFoundry(family));
    EXPECT_TRUE(made.bold());
    EXPECT_TRUE(made.italic());
    EXPECT_DOUBLE_EQ(made.pointSizeF(), 15);

    // The wanted traits win over the style the name implies.
    CLVFont plain = record;
    // Only the mask changes, so the recorded name still stands for the bold italic face. A mask of
    // 0 therefore has to clear styles that the face found by name would bring along.
    plain.setNSFontTraitMask(0);
    EXPECT_FALSE(plain.nsFont().bold());
    EXPECT_FALSE(plain.nsFont().italic());
}

// A family the font database does not list but the system draws with a face chosen for it
// (Helvetica by a metric-compatible face) reads back as that family, measuring what it measured
// when the drawing was made: text fitted to its box still fits. An unknown family still falls
// back to the base font.
TEST(ArchivedFont, aFamilyTheSystemStandsInForReadsBackAsItself)
{
    const QString family = QStringLiteral("Helvetica");
    const QString unknownFace = QFontInfo(QFont(QStringLiteral("NoSuchFamilyAnywhere"))).family();
    if (QFontDatabase::hasFamily(family) || QFontInfo(QFont(family)).family() == unknownFace)
        GTEST_SKIP() << "needs a system that stands in for Helvetica without listing it (fonts-urw-base35)";
    QFont source(family);
    source.setPointSizeF(270);
    const QFont read = CLVFont(source).nsFont();
    EXPECT_EQ(read.family(), family);
    EXPECT_DOUBLE_EQ(read.pointSizeF(), 270);
    for (const char *text : {"Hg", "4000", "Level"}) {
        SCOPED_TRACE(text);
        EXPECT_DOUBLE_EQ(QFontMetricsF(read).horizontalAdvance(QString::fromLatin1(text)),
                         QFontMetricsF(source).horizontalAdvance(QString::fromLatin1(text)));
    }
    const QString base = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    EXPECT_EQ(makeFont(QStringLiteral("NoSuchFontAnywhere"), QStringLiteral("NoSuchFamilyAnywhere"), 12, 0).nsFont().family(), base);
}

// A face named by its style alone is recorded as the face the font draws, whatever weight and
// slant the font states; a family the database lacks is read by the style's words.
TEST(ArchivedFont, aFaceFoundByItsStyleNameIsRecordedUnderItsOwnName)
{
    if (!QFontDatabase::hasFamily(QStringLiteral("DejaVu Sans")))
        GTEST_SKIP() << "fonts-dejavu is needed";
    struct Row {
        const char *family;
        const char *style;
        QFont::Weight weight;
        const char *name;
        std::uint64_t traits;
    };
    // The recorded name joins the family, without its spaces, to the style, with Oblique written
    // as Italic; Book adds no suffix. A style name outweighs the stated weight: Book with Bold
    // stays DejaVuSans with traits 0, while the same weight without a style name gives
    // DejaVuSans-Bold.
    const Row rows[] = {
        {"DejaVu Sans", "Bold Oblique", QFont::Normal, "DejaVuSans-BoldItalic", kFontTraitBold | kFontTraitItalic},
        {"DejaVu Sans", "Bold", QFont::Normal, "DejaVuSans-Bold", kFontTraitBold},
        {"DejaVu Sans", "Oblique", QFont::Normal, "DejaVuSans-Italic", kFontTraitItalic},
        // The style's face is drawn, not the weight the font states.
        {"DejaVu Sans", "Book", QFont::Bold, "DejaVuSans", 0},
        {"DejaVu Sans", "", QFont::Bold, "DejaVuSans-Bold", kFontTraitBold},
        {"No Such Family Here", "Bold Italic", QFont::Normal, "NoSuchFamilyHere-BoldItalic",
         kFontTraitBold | kFontTraitItalic},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(std::string(row.family) + " " + row.style);
        QFont font(QString::fromLatin1(row.family));
        font.setPointSizeF(13);
        font.setWeight(row.weight);
        if (*row.style)
            font.setStyleName(QString::fromLatin1(row.style));
        const CLVFont record(font);
        EXPECT_EQ(record.fontNameCLVFont().value_or(QString()).toStdString(), row.name);
        EXPECT_EQ(record.nsFontTraitMask(), row.traits);
        EXPECT_EQ(postScriptNameOf(font).toStdString(), row.name);
    }

    // The record makes the face again.
    QFont boldOblique(QStringLiteral("DejaVu Sans"));
    boldOblique.setStyleName(QStringLiteral("Bold Oblique"));
    // The record says BoldItalic, yet the face found again calls itself Bold Oblique, so the
    // lookup has to treat the two slant words as the same.
    EXPECT_EQ(QFontInfo(CLVFont(boldOblique).nsFont()).styleName(), QStringLiteral("Bold Oblique"));
}

// Fonts of older drawings that the system lacks go through the font map set named in the
// application's settings.
class ArchivedFontMapping : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A folder left from an earlier run could hold a Default set, which applies even without a
        // setting and would change the results.
        QDir(fontMapsFolderPath()).removeRecursively();
        const QString base = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
        for (const QString &family : QFontDatabase::families()) {
            // The mapped family must differ from the base font, or a mapped result would look just
            // like a fallback.
            if (family != base && !family.contains(u'-')) {
                mapped_ = family;
                break;
            }
        }
    }
    void TearDown() override
    {
        // The setting goes first, so that publishing again replaces the name with what the cleared
        // settings give. In the other order, this test's set name would stay published for later
        // tests.
        UserDefaults::standard().removeValue(QString::fromLatin1(kApplicationStatesDefaultsKey));
        publishArchivedFontMapSetName();
        QDir(fontMapsFolderPath()).removeRecursively();
    }
    void writeSet(const QString &name, const QString &systemFont)
    {
        // The set holds one import map for XML drawings, whose single record turns
        // NoSuchFontAnywhere-Bold into systemFont. A failed write ends only this helper, and the
        // calling test goes on without the set.
        CLVFontMap map;
        map.setFileTypeFontMap(FileTypeCode::NativeXML);
        map.setDirectionFontMap(FontMapDirection::Import);
        map.setFontMapRecords({CLVFontMapRecord{systemFont, QStringLiteral("NoSuchFontAnywhere-Bold"), std::nullopt, false}});
        CLVFontMapSet set;
        set.setNameFontMapSet(name);
        set.setFontMapSet({map});
        ASSERT_TRUE(writeFontMapSetFile(set));
    }
    static void setSetting(PlistValue value)
    {
        PlistDictionary states;
        states.insert(QString::fromLatin1(kFontMapSetNameDefaultsKey), std::move(value));
        UserDefaults::standard().setValue(QString::fromLatin1(kApplicationStatesDefaultsKey), PlistValue(states));
    }
    // Stays empty when no suitable family is installed, and the tests then skip.
    QString mapped_;
};

TEST_F(ArchivedFontMapping, UnavailableFontFallsBackThroughTheSet)
{
    if (mapped_.isEmpty())
        GTEST_SKIP() << "needs an installed family besides the base font";
    const QString base = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    writeSet(QStringLiteral("Default"), mapped_);
    writeSet(QStringLiteral("Chosen"), mapped_);
    writeSet(QStringLiteral("Broken"), QStringLiteral("NoSuchInstalledFamily"));

    struct Case {
        const char *label;
        PlistValue setting; // none: no setting
        std::optional<QString> family;
        bool wantsMapped;
    };
    // No setting means the Default set, but a setting that names no file or isn't a string gives
    // no set at all and doesn't go back to Default. A set whose target isn't installed ends at the
    // base font too. In the last case the name would match the record, but a record without a
    // family isn't mapped.
    const Case cases[] = {
        {"no setting: Default", PlistValue(), QStringLiteral("NoSuchFamilyAnywhere"), true},
        {"named set", PlistValue::string(QStringLiteral("Chosen")), QStringLiteral("NoSuchFamilyAnywhere"), true},
        {"set without the file", PlistValue::string(QStringLiteral("Missing")), QStringLiteral("NoSuchFamilyAnywhere"), false},
        {"setting not a string", PlistValue::integer(3), QStringLiteral("NoSuchFamilyAnywhere"), false},
        {"mapped font not installed", PlistValue::string(QStringLiteral("Broken")), QStringLiteral("NoSuchFamilyAnywhere"), false},
        {"no family: not mapped", PlistValue(), std::nullopt, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        if (c.setting.isNone())
            UserDefaults::standard().removeValue(QString::fromLatin1(kApplicationStatesDefaultsKey));
        else
            setSetting(c.setting);
        // Nothing is published between the cases, so a lookup on this thread must follow the
        // settings as they stand at that moment.
        const QFont font = makeFont(QStringLiteral("NoSuchFontAnywhere-Bold"), c.family, 14, 0).nsFont();
        EXPECT_EQ(font.family(), c.wantsMapped ? mapped_ : base);
        EXPECT_DOUBLE_EQ(font.pointSizeF(), 14);
    }

    // An unknown name is recorded in the copy the lookup loaded, never in the file.
    UserDefaults::standard().removeValue(QString::fromLatin1(kApplicationStatesDefaultsKey));
    (void)makeFont(QStringLiteral("Unheard-Of"), QStringLiteral("NoSuchFamilyAnywhere"), 12, 0).nsFont();
    const std::optional<CLVFontMap> stored =
        loadFontMapSetNamed(QStringLiteral("Default"))->fontMapWithFileType(FileTypeCode::NativeXML, FontMapDirection::Import);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->fontMapRecords().size(), 1U);
}

TEST_F(ArchivedFontMapping, LoadingThreadsUseThePublishedSetName)
{
    if (mapped_.isEmpty())
        GTEST_SKIP() << "needs an installed family besides the base font";
    writeSet(QStringLiteral("Chosen"), mapped_);
    setSetting(PlistValue::string(QStringLiteral("Chosen")));
    // Publishing comes after the setting and before the threads start, or they would see an older
    // name.
    publishArchivedFontMapSetName();
    EXPECT_EQ(archivedFontMapSetName(), QStringLiteral("Chosen"));
    const CLVFont record = makeFont(QStringLiteral("NoSuchFontAnywhere-Bold"), QStringLiteral("NoSuchFamilyAnywhere"), 11, 0);
    // The vector has its full size before a thread starts, so the references stay valid, and each
    // thread writes only its own element. The record is shared but used as const. All threads must
    // be joined before the families are read.
    std::vector<QString> families(4);
    std::vector<std::thread> threads;
    for (QString &family : families)
        threads.emplace_back([&record, &family] { family = record.nsFont().family(); });
    for (std::thread &thread : threads)
        thread.join();
    for (const QString &family : families)
        EXPECT_EQ(family, mapped_);

    // A setting that isn't a string publishes no name, and this replaces the earlier name instead
    // of leaving it in force.
    setSetting(PlistValue::boolean(true));
    publishArchivedFontMapSetName();
    EXPECT_EQ(archivedFontMapSetName(), std::nullopt);
}

} // namespace
} // namespace velloran
