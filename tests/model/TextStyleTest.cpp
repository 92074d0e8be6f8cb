// The text style for new text: its stored form, both readers, what it writes into run
// attributes, its colour-space answers, the scope names, and the three scopes through the
// drawing's stored forms.
#include "DocumentTestSupport.h"

#include "attributes/ColorPropertyList.h"
#include "foundation/JsonReader.h"
#include "model/archive/ArchivedTextAttributes.h"
#include "model/archive/KeyedAttributedText.h"
#include "foundation/CLVError.h"
#include "model/document/CLVDocument.h"
#include "model/document/DocFileWrapper.h"
#include "model/document/FileTypeWriting.h"
#include "model/document/DocumentDictionaryFormat.h"
#include "model/document/textstyle/DocumentTextStyle.h"
#include "model/layer/CLVLayer.h"
#include "support/PlistTestValues.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velloran {
namespace {

using namespace test;

// The keys come back sorted, so a comparison doesn't depend on the order in which the dictionary
// hands them out. Whatever they are compared with has to be sorted as well.
QStringList keysOf(const PlistDictionary &dictionary)
{
    QStringList keys;
    for (const auto &[name, value] : dictionary)
        keys << name;
    keys.sort();
    return keys;
}

// The result of the conversion is dereferenced without a check, so pass only a colour that has a
// stored form.
PlistValue colorValue(const Color &color)
{
    return PlistValue(*propertyListFromColor(color));
}

// Each row edits a fresh factory style and compares the complete set of keys, so a key written
// needlessly fails the test just as a missing one does. A property at or near its factory value
// adds no key.
TEST(TextStyle, theStoredFormWritesOnlyWhatIsSet)
{
    struct Row {
        const char *name;
        std::function<void(CLVMutableTextStyle &)> edit;
        const char *key;        // the key the edit adds to the factory three, or none
        const char *written;    // its text, when it is text
    };
    // The edges in numbers: 12.04 is 0.04 from the factory size of 12 and is left out, while 12.06
    // is 0.06 away and is written. A stroke of -1.23456789 is rounded to six decimals. The bits
    // 0x0201 are 513 in decimal, and masked with 0x000F they leave 1. The last row copies the
    // factory names into a new list and still expects the key, so equal contents alone don't keep
    // favourites out of the stored form.
    const Row rows[] = {
        {"the factory style", [](CLVMutableTextStyle &) {}, nullptr, nullptr},
        {"a size within 0.05 of 12", [](CLVMutableTextStyle &s) { s.setFontPointSize(12.04); }, nullptr, nullptr},
        {"a size beyond it", [](CLVMutableTextStyle &s) { s.setFontPointSize(12.06); }, "TextFontSize", "12.06"},
        {"a slant at the threshold", [](CLVMutableTextStyle &s) { s.setOblique(0.0005); }, nullptr, nullptr},
        {"the toggled slant", [](CLVMutableTextStyle &s) { s.obliqueTextFont(); }, "Oblique", "0.2"},
        {"a stroke at precision 6", [](CLVMutableTextStyle &s) { s.setStrokeWidth(-1.23456789); }, "TextStrokeWidth",
         "-1.234568"},
        {"a stroke not finite", [](CLVMutableTextStyle &s) { s.setStrokeWidth(NAN); }, nullptr, nullptr},
        {"underline bits", [](CLVMutableTextStyle &s) { s.applyUnderlineOrStrike(0x0201, 0xFFFF, "NSUnderline"); },
         "UnderlineBits", "513"},
        {"strike bits masked", [](CLVMutableTextStyle &s) { s.applyUnderlineOrStrike(0x0201, 0x000F, "NSStrikethrough"); },
         "StrikeThroughBits", "1"},
        {"another attribute name", [](CLVMutableTextStyle &s) { s.applyUnderlineOrStrike(1, 0xF, "NSKern"); }, nullptr,
         nullptr},
        {"the painted background", [](CLVMutableTextStyle &s) { s.setTextBackground(true); }, "TextBackground", "YES"},
        {"a stroke colour", [](CLVMutableTextStyle &s) { s.setStrokeColor(Color::gray(0.5)); }, "TextStrokeColor",
         nullptr},
        {"favourites of its own, even the factory names",
         [](CLVMutableTextStyle &s) { s.setFontFavorites(std::make_shared<const QStringList>(*factoryFontFavorites())); },
         "FontFavorites", nullptr},
    };
    // Even an untouched style writes these three keys; a row can add at most one more to them.
    const QStringList factory{"DefaultTextColor", "FontForNew", "TextBackgroundColor"};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CLVMutableTextStyle style;
        row.edit(style);
        const PlistDictionary written = style.propertyListRepresentation();
        QStringList expected = factory;
        if (row.key)
            expected << row.key;
        // The extra key was appended at the end, but its sorted place may be elsewhere:
        // "FontFavorites" belongs between "DefaultTextColor" and "FontForNew".
        expected.sort();
        EXPECT_EQ(keysOf(written), expected);
        // The rows for the stroke colour and the favourites store no plain text, so for them only
        // the presence of the key is checked.
        if (row.written)
            EXPECT_EQ(written.value(key(row.key)).toString(), QString::fromLatin1(row.written));
        // What is written reads back as the same style.
        EXPECT_TRUE(CLVTextStyle(written) == CLVTextStyle(style.propertyListRepresentation()));
    }
    // The toggled slant survives the round trip, toggles back to 0, and a slant below the
    // threshold toggles to 0.2.
    CLVMutableTextStyle slanted;
    slanted.obliqueTextFont();
    CLVMutableTextStyle read(slanted.propertyListRepresentation());
    EXPECT_DOUBLE_EQ(read.oblique(), 0.2);
    read.obliqueTextFont();
    EXPECT_EQ(read.oblique(), 0.0);
    // 0.0004 is not zero, so a toggle that compared with exactly 0 would clear the slant here
    // instead of turning it on.
    read.setOblique(0.0004);
    read.obliqueTextFont();
    EXPECT_DOUBLE_EQ(read.oblique(), 0.2);
}

// Pins the defaults that the other tests in this file build on, such as Avenir at 12 points, no
// slant, and black on white in Display P3. Changing a default changes which values the stored form
// may leave out.
TEST(TextStyle, theFactoryStyle)
{
    const CLVTextStyle style;
    EXPECT_TRUE(style == CLVTextStyle(PlistDictionary()));
    // This compares the pointers, so it asks for the very same shared list; the next line compares
    // the names in it.
    EXPECT_EQ(style.fontFavorites(), factoryFontFavorites());
    EXPECT_EQ(*style.fontFavorites(), (QStringList{"Avenir", "Times", "Monaco", "Arial Black"}));
    ASSERT_TRUE(style.fontForNu());
    EXPECT_EQ(style.fontForNu()->family(), "Avenir");
    EXPECT_EQ(style.fontForNu()->pointSizeF(), 12);
    EXPECT_EQ(style.fontPointSize(), 12);
    EXPECT_EQ(style.oblique(), 0);
    EXPECT_FALSE(style.textBackground());
    EXPECT_TRUE(colorsAreEqual(style.textColor(), Color::rgb(CLVSupportedColorSpace::DisplayP3, 0, 0, 0)));
    EXPECT_TRUE(colorsAreEqual(style.textBackgroundColor(), Color::rgb(CLVSupportedColorSpace::DisplayP3, 1, 1, 1)));
    EXPECT_EQ(style.clvSupportedColorSpace(), CLVSupportedColorSpace::DisplayP3);
    // A style read without its own favourites shares the one factory list.
    EXPECT_EQ(CLVTextStyle(style.propertyListRepresentation()).fontFavorites(), factoryFontFavorites());
}

// The same stored dictionary goes through the constructor and through
// loadPropertyListRepresentation over a style that already has values. The two agree on usable
// values but can differ on missing or unusable ones, which is why a row carries a separate check
// for each reader.
TEST(TextStyle, bothReadersTakeTheStoredKeys)
{
    PlistArray mixed;
    mixed.append(text("Times"));
    mixed.append(PlistValue::integer(4));
    mixed.append(text("Monaco"));
    struct Row {
        const char *name;
        const char *key;
        PlistValue value;
        std::function<void(const CLVTextStyle &)> initialised;
        std::function<void(const CLVTextStyle &)> loaded;  // over a style with a stroke 2 and grey text
    };
    // The returned check outlives this call, so it captures the flag by value.
    const auto background = [](bool on) {
        return [on](const CLVTextStyle &s) { EXPECT_EQ(s.textBackground(), on); };
    };
    // Only the exact text "YES" turns the background on; "yes" and a boolean true both read as
    // off. Where the readers part: for favourites that are no list, the constructor falls back to
    // the factory list while the loader leaves a null pointer, so code that uses a loaded style
    // must check before dereferencing. For an infinite stroke width the constructor gives 0 and
    // the loader keeps the 2 it had.
    const Row rows[] = {
        {"TextBackground YES", "TextBackground", text("YES"), background(true), background(true)},
        {"TextBackground NO", "TextBackground", text("NO"), background(false), background(false)},
        {"TextBackground yes", "TextBackground", text("yes"), background(false), background(false)},
        {"TextBackground as a boolean", "TextBackground", PlistValue::boolean(true), background(false), background(false)},
        {"favourites skip what is no string", "FontFavorites", PlistValue(mixed),
         [](const CLVTextStyle &s) { EXPECT_EQ(*s.fontFavorites(), (QStringList{"Times", "Monaco"})); },
         [](const CLVTextStyle &s) { EXPECT_EQ(*s.fontFavorites(), (QStringList{"Times", "Monaco"})); }},
        {"favourites that are no list", "FontFavorites", text("Times"),
         [](const CLVTextStyle &s) { EXPECT_EQ(s.fontFavorites(), factoryFontFavorites()); },
         [](const CLVTextStyle &s) { EXPECT_FALSE(s.fontFavorites()); }},
        {"an oblique not finite", "Oblique", PlistValue::real(NAN), [](const CLVTextStyle &s) { EXPECT_EQ(s.oblique(), 0); },
         [](const CLVTextStyle &s) { EXPECT_EQ(s.oblique(), 0); }},
        {"a size not finite", "TextFontSize", PlistValue::real(INFINITY),
         [](const CLVTextStyle &s) { EXPECT_EQ(s.fontPointSize(), 12); },
         [](const CLVTextStyle &s) { EXPECT_EQ(s.fontPointSize(), 12); }},
        {"a size as a number", "TextFontSize", PlistValue::real(18),
         [](const CLVTextStyle &s) { EXPECT_EQ(s.fontPointSize(), 18); },
         [](const CLVTextStyle &s) { EXPECT_EQ(s.fontPointSize(), 18); }},
        {"a stroke width not finite", "TextStrokeWidth", PlistValue::real(-INFINITY),
         [](const CLVTextStyle &s) { EXPECT_EQ(s.strokeWidth(), 0); },
         [](const CLVTextStyle &s) { EXPECT_EQ(s.strokeWidth(), 2); }},
        {"underline bits as text", "UnderlineBits", text("513"),
         [](const CLVTextStyle &s) { EXPECT_EQ(s.underlineBits(), 513u); },
         [](const CLVTextStyle &s) { EXPECT_EQ(s.underlineBits(), 513u); }},
        {"font data that is no font", "FontForNew", PlistValue::data("not an archive"),
         [](const CLVTextStyle &s) { EXPECT_EQ(s.fontForNu()->family(), "Avenir"); },
         [](const CLVTextStyle &s) { EXPECT_EQ(s.fontForNu()->family(), "Avenir"); }},
        // Without "DefaultTextColor" the initialiser keeps black, the loader has none; a missing
        // "TextBackgroundColor" in the loader leaves the text colour read before it alone.
        {"no colours at all", "Nothing", text(""),
         [](const CLVTextStyle &s) { EXPECT_TRUE(s.textColor() && s.textBackgroundColor()); },
         [](const CLVTextStyle &s) { EXPECT_FALSE(s.textColor() || s.textBackgroundColor()); }},
        {"a text colour without a background", "DefaultTextColor", colorValue(Color::gray(0.25)),
         [](const CLVTextStyle &s) { EXPECT_TRUE(colorsAreEqual(s.textColor(), Color::gray(0.25))); },
         [](const CLVTextStyle &s) {
             // The earlier grey of 0.5 is replaced by the stored 0.25, while the background, which
             // has no key in this dictionary, ends up with no colour at all.
             EXPECT_TRUE(colorsAreEqual(s.textColor(), Color::gray(0.25)));
             EXPECT_FALSE(s.textBackgroundColor());
         }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        PlistDictionary stored;
        // The dictionary holds this one key, so a row also shows what a reader does when the
        // others are missing.
        stored.insert(key(row.key), row.value);
        row.initialised(CLVTextStyle(stored));
        CLVMutableTextStyle loaded;
        // Both values differ from the defaults, a stroke of 0 and black text, so a value that was
        // kept can be told from one that was reset.
        loaded.setStrokeWidth(2);
        loaded.setTextColor(Color::gray(0.5));
        loaded.loadPropertyListRepresentation(stored);
        row.loaded(loaded);
    }
}

// Follows one font through the style's stored form and back, then looks inside the archive bytes,
// because both the object order and the spelling of the font name are part of the format.
TEST(TextStyle, theFontForNewIsAKeyedArchiveOfTheFont)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(13);
    font.setBold(true);
    CLVMutableTextStyle style;
    style.setFontForNew(font);
    const PlistDictionary written = style.propertyListRepresentation();
    const QByteArray data = written.value(key("FontForNew")).toData();
    const CLVTextStyle read(written);
    ASSERT_TRUE(read.fontForNu());
    EXPECT_EQ(read.fontForNu()->family(), "DejaVu Sans");
    EXPECT_TRUE(read.fontForNu()->bold());
    EXPECT_EQ(read.fontForNu()->pointSizeF(), 13);
    // The archive names the font as the keyed font reading expects it.
    const PlistValue archive = plistFromData(data);
    // In a keyed archive the objects refer to each other by their index in "$objects", and index 0
    // is the null placeholder. Here the font's own dictionary is at 1 and its name at 2.
    const PlistArray objects = archive.toDictionary().value(key("$objects")).toArray();
    // The name has no space and carries the weight as a suffix: "DejaVu Sans" in bold becomes
    // "DejaVuSans-Bold". Reading has to undo both to give back the family and the bold flag
    // checked above.
    EXPECT_EQ(objects.at(2).toString(), "DejaVuSans-Bold");
    EXPECT_EQ(objects.at(1).toDictionary().value(key("NSSize")).toReal(), 13);

    // A family the system lacks keeps its name through a round trip.
    QFont missing(QStringLiteral("Foo Sans"));
    missing.setPointSizeF(9);
    // The space is lost in the archived name, and without an installed family to match it against,
    // the name comes back as "FooSans".
    EXPECT_EQ(fontFromKeyedArchive(keyedArchiveOfFont(missing))->family(), "FooSans");
    // Empty data gives no font here. The fallback to Avenir for unusable font data, tested above,
    // comes from the style's readers and not from this function.
    EXPECT_FALSE(fontFromKeyedArchive(QByteArray()));
}

// Covers both directions between a style and a run: overrideAttributes pushes the style into the
// run, and loadWithAttributes takes a style from one.
TEST(TextStyle, overrideAttributesWritesTheStyleIntoARun)
{
    CLVMutableTextStyle style;
    // The run starts with values that differ from the factory style, so the checks can tell a
    // value that was overwritten from one that was left alone.
    TextRunAttributes run;
    run.backColor = Color::gray(0.5);
    run.obliqueness = 0.3;
    run.underline = 2;
    run.strokeWidth = 4;
    style.overrideAttributes(run);
    // No painted background: the run keeps its own.
    EXPECT_TRUE(colorsAreEqual(run.backColor, Color::gray(0.5)));
    // Zeros are written too: the style replaces the run's slant, underline and stroke instead of
    // merging with them, so text that had these loses them.
    EXPECT_EQ(run.obliqueness, 0);
    EXPECT_EQ(run.underline, 0);
    EXPECT_EQ(run.strokeWidth, 0);
    EXPECT_EQ(run.font->family(), "Avenir");
    EXPECT_TRUE(colorsAreEqual(run.foreColor, style.color()));

    style.setTextBackground(true);
    // With the painted background on, a missing colour is written as well and clears the run's
    // grey. The flag decides whether the background is touched, and the colour only decides what
    // is put there. A missing font likewise clears the run's font.
    style.setTextBackgroundColor(std::nullopt);
    style.setOblique(-0.1);
    style.applyUnderlineOrStrike(9, 0xF, "NSStrikethrough");
    style.setFontForNew(std::nullopt);
    style.overrideAttributes(run);
    EXPECT_FALSE(run.backColor);
    EXPECT_EQ(run.obliqueness, -0.1);
    EXPECT_EQ(run.strike, 9);
    EXPECT_FALSE(run.font);

    // Loading from attributes takes the lines, slant and colours, not the font.
    CLVMutableTextStyle loaded;
    TextRunAttributes source;
    source.backColor = Color::gray(0.2);
    source.obliqueness = 0.25;
    source.underline = 0x0201;
    source.font = QFont(QStringLiteral("DejaVu Serif"));
    loaded.loadWithAttributes(source);
    // The flag was off in the new style; a back colour in the source is enough to turn it on.
    EXPECT_TRUE(loaded.textBackground());
    EXPECT_TRUE(colorsAreEqual(loaded.textBackgroundColor(), Color::gray(0.2)));
    EXPECT_EQ(loaded.oblique(), 0.25);
    EXPECT_EQ(loaded.underlineBits(), 0x0201u);
    // The source has no fore colour, and the text colour is still the factory black afterwards.
    EXPECT_TRUE(colorsAreEqual(loaded.textColor(), Color::rgb(CLVSupportedColorSpace::DisplayP3, 0, 0, 0)));
    EXPECT_EQ(loaded.fontForNu()->family(), "Avenir");
}

// Checks the colour mapping as a round trip, where the dictionaries the style hands out converted
// to grey are fed back into it, and then the lookups between scope names and numbers.
TEST(TextStyle, colourSpaceAnswersAndScopeNames)
{
    CLVMutableTextStyle style;
    const PlistArray gray = style.mappedColorDictionariesWithSupportedColorSpace(CLVSupportedColorSpace::Gray);
    ASSERT_EQ(gray.count(), 1);
    EXPECT_EQ(supportedColorSpaceOfColor(colorFromPropertyList(gray.at(0))), CLVSupportedColorSpace::Gray);
    EXPECT_EQ(style.unmappedColorDictionaries().count(), 1);
    style.mapWithColorDictionaries(gray);
    EXPECT_EQ(style.clvSupportedColorSpace(), CLVSupportedColorSpace::Gray);
    // An entry that is no colour and an empty array must both leave the style as it was, so the
    // answer stays Gray after these two calls.
    PlistArray notAColour;
    notAColour.append(text("red"));
    style.mapWithColorDictionaries(notAColour);
    style.mapWithColorDictionaries(PlistArray());
    EXPECT_EQ(style.clvSupportedColorSpace(), CLVSupportedColorSpace::Gray);
    // The answer must not depend on a text colour being set, since the style allows none.
    style.setTextColor(std::nullopt);
    EXPECT_EQ(style.clvSupportedColorSpace(), CLVSupportedColorSpace::Gray);

    EXPECT_EQ(fontScopeFromString("Drawing", false), 1);
    EXPECT_EQ(fontScopeFromString("Layer", true), 2);
    // An unknown name falls back to 0. The opposite lookup has no fallback: 3 is one past the last
    // of the three scopes and gives no name.
    EXPECT_EQ(fontScopeFromString("Page", false), 0);
    EXPECT_EQ(fontScopeName(2, false), QStringLiteral("Layer"));
    EXPECT_FALSE(fontScopeName(3, false));
    EXPECT_EQ(fontScopeNames().size(), 3);
}

// JSON has a reader of its own, while the XML and binary forms share plistFromData. The check
// inside is an EXPECT because an ASSERT can't be used in a function that returns a value; if
// parsing fails, the test records it and goes on with what the dictionary then holds.
PlistDictionary parsedDrawing(const QByteArray &bytes, FileTypeCode type)
{
    if (type == FileTypeCode::NativeJSON) {
        PlistDictionary dictionary;
        EXPECT_TRUE(jsonDictionaryWithData(bytes, dictionary));
        return dictionary;
    }
    return plistFromData(bytes).toDictionary();
}

// Saves and reloads a drawing in each of the three native forms. The two styles differ in size,
// background, slant and favourites, so mixing up the scopes would show.
TEST(TextStyle, theDrawingAndLayerStylesAndTheScopeGoThroughEveryForm)
{
    CLVMutableTextStyle own;
    own.setFontPointSize(18);
    own.setTextBackground(true);
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPointSizeF(18);
    own.setFontForNew(font);
    CLVMutableTextStyle layerStyle;
    layerStyle.setOblique(0.2);
    layerStyle.setFontFavorites(std::make_shared<const QStringList>(QStringList{"DejaVu Sans"}));

    for (FileTypeCode type : {FileTypeCode::NativeXML, FileTypeCode::NativeBinary, FileTypeCode::NativeJSON}) {
        SCOPED_TRACE(int(type));
        auto document = std::make_shared<CLVDocument>();
        // The Drawing scope is in force while the drawing's own style is set, and the layer gets
        // its style directly. The scope is switched to Layer last, and that is the value the file
        // must carry.
        document->setFontScope(kFontScopeDrawing);
        setDocumentDefaultTextStyle(*document, own.immutableCopy());
        document->activeLayer()->setDefaultTextStyle(layerStyle.propertyListRepresentation());
        document->setFontScope(kFontScopeLayer);

        CLVError error;
        const std::optional<FileWrapper> wrapper = document->fileWrapperOfType(typeNameForFileType(type), &error);
        ASSERT_TRUE(wrapper);
        const PlistDictionary stored = parsedDrawing(wrapper->contents, type);
        EXPECT_EQ(stored.value(key("DocFontScope")).toString(), "Layer");

        // Reading goes into a new document, so whatever the checks below find can only have come
        // from the stored dictionary.
        auto read = std::make_shared<CLVDocument>();
        read->loadPrimaryProperties(stored);
        read->loadControllerProperties(stored);
        read->setLayers(read->layersFromDocumentDictionary(stored, &error));
        // The next lookup reads the style of a layer, so the test stops here if none was read.
        ASSERT_FALSE(read->layers().empty());
        EXPECT_EQ(read->fontScope(), kFontScopeLayer);
        const CLVTextStylePtr layer = documentDefaultTextStyle(*read);
        EXPECT_DOUBLE_EQ(layer->oblique(), 0.2);
        EXPECT_EQ(*layer->fontFavorites(), QStringList{"DejaVu Sans"});
        // Switching the scope changes the answer without loading again, so the drawing's style was
        // stored and read even though Layer was the active scope at the time of saving.
        read->setFontScope(kFontScopeDrawing);
        const CLVTextStylePtr drawing = documentDefaultTextStyle(*read);
        EXPECT_EQ(drawing->fontPointSize(), 18);
        EXPECT_TRUE(drawing->textBackground());
        EXPECT_EQ(drawing->fontForNu()->family(), "DejaVu Serif");
        // The App scope is the application's (here the factory style) and is not written.
        read->setFontScope(kFontScopeApp);
        EXPECT_TRUE(*documentDefaultTextStyle(*read) == CLVTextStyle());
    }
}

} // namespace
} // namespace velloran
