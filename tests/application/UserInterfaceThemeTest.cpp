// The user-interface theme: its built-in themes from the named-colour table, the not-main rule by
// identity, the theme dictionary (written against the reference colours, read back with its
// damage mended), equality, the name tables, the accent-matched outline and the themed icons.
#include "application/AppCurrentUserInterfaceTheme.h"
#include "application/CLVAppDelegate.h"
#include "application/CLVUserInterfaceTheme.h"
#include "application/SystemAccentColor.h"
#include "attributes/ColorPropertyList.h"
#include "attributes/images/ToolIconData.h"
#include "model/hosts/GroupDrawingHosts.h"
#include "platform/UserDefaults.h"
#include "support/FakeOneShotScheduler.h"

#include <QGuiApplication>
#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace velloran;

namespace {

// The theme keys are plain char constants while dictionaries are keyed by QString, so each lookup
// and insert goes through here.
QString key(const char *text)
{
    return QString::fromLatin1(text);
}

PlistValue text(const char *value)
{
    return PlistValue::string(QString::fromUtf8(value));
}

// Reads into a freshly constructed theme, so whatever the loader leaves alone keeps the
// constructor's value and not that of a built-in theme.
CLVUserInterfaceTheme themeRead(const PlistDictionary &dictionary)
{
    CLVUserInterfaceTheme theme;
    theme.loadPropertyListRepresentation(PlistValue(dictionary));
    return theme;
}

// The size is taken as a PlistValue rather than a double, so that a test can also pass text, an
// integer or NaN where a number belongs.
PlistDictionary sizeEntry(const char *name, PlistValue size)
{
    PlistDictionary entry;
    entry.insert(key(kThemeElementNameKey), text(name));
    entry.insert(key(kThemeElementSizeKey), std::move(size));
    return entry;
}

// Name and colour components sit side by side in one dictionary, which lets a test overwrite a
// single component afterwards. The colour has to be one that propertyListFromColor can write, as
// its result is dereferenced directly.
PlistDictionary colorEntry(const char *name, const Color &color)
{
    PlistDictionary entry = *propertyListFromColor(color);
    entry.insert(key(kThemeElementNameKey), text(name));
    return entry;
}

// The tolerance holds for each channel on its own: 0.002 is about half of one 8-bit step (1/255 is
// about 0.0039). A NaN channel compares as false and so never counts as near.
bool nearGraphics(const GraphicsColor &a, const GraphicsColor &b)
{
    constexpr double kTolerance = 0.002;
    return std::fabs(a.red - b.red) < kTolerance && std::fabs(a.green - b.green) < kTolerance &&
           std::fabs(a.blue - b.blue) < kTolerance && std::fabs(a.alpha - b.alpha) < kTolerance;
}

// Sets the desktop accent for one test.
class ScopedAccent {
public:
    explicit ScopedAccent(const Color &accent) { setSystemAccentColor(accent); }
    // Clears the accent instead of putting an earlier one back. With two of these in one scope the
    // later accent holds until the scope ends. As a destructor it also runs when an ASSERT leaves
    // the test early, so the next test starts without an accent.
    ~ScopedAccent() { setSystemAccentColor(std::nullopt); }
};

TEST(UserInterfaceTheme, BuiltInThemesTakeTheNamedColoursAndDifferOnlyInNameAndIcons)
{
    const CLVUserInterfaceTheme &bigSur = CLVUserInterfaceTheme::bigSurUserInterfaceTheme();
    const CLVUserInterfaceTheme &tahoe = CLVUserInterfaceTheme::tahoeUserInterfaceTheme();
    const CLVUserInterfaceTheme &sierra = CLVUserInterfaceTheme::sierraUserInterfaceTheme();
    EXPECT_EQ(bigSur.themeName(), QStringLiteral("Big Sur"));
    EXPECT_EQ(tahoe.iconTheme(), 1);
    EXPECT_EQ(sierra.iconTheme(), 2);
    for (const CLVUserInterfaceTheme *theme : {&bigSur, &tahoe, &sierra}) {
        SCOPED_TRACE(theme->themeName()->toStdString());
        EXPECT_TRUE(theme->outlineHandles());
        EXPECT_EQ(theme->handleShape(), kRoundHandleShape);
        EXPECT_EQ(theme->uiSize(0), 1.5);
        EXPECT_EQ(theme->uiSize(5), 1.0);
        // The three themes share one colour array, so changing a colour in a copy must give that
        // copy an array of its own. The next test relies on this.
        EXPECT_EQ(theme->userInterfaceThemeColors(), bigSur.userInterfaceThemeColors());
        EXPECT_TRUE(theme->isEqualToTheme(*theme));
    }
    // Names do not count in the comparison, and the loop has shown sizes, shape, outline flag and
    // colours to agree, so the icon style alone has to make these two unequal.
    EXPECT_FALSE(bigSur.isEqualToTheme(tahoe)) << "the icon styles differ";
    // Every one of the 61 colours is in the named-colour table: none stays black.
    for (Index index = 0; index < CLVUserInterfaceTheme::kColorCount; ++index) {
        // The name is dereferenced at once, so each index below kColorCount needs a catalogue
        // name. A colour added without one breaks this line before the table is even asked.
        const QString name = *CLVUserInterfaceTheme::catalogNameOfUserInterfaceColor(index);
        ASSERT_TRUE(appNamedColor(name).has_value()) << name.toStdString();
        EXPECT_EQ(bigSur.uiColor(index, true), *appNamedColor(name)) << name.toStdString();
    }
    // The not-main form of a colour comes from the table's "_Not_Main" or "_NotMain" entry, else
    // it is the main colour.
    EXPECT_EQ(bigSur.uiColor(kThemeGraphicHandleColor, false), *appNamedColor(u"CLV_Graphic_Handle_Not_Main"));
    EXPECT_EQ(bigSur.uiColor(kThemeGroupIndicatorColor, false), *appNamedColor(u"CLV_Group_Indicator_NotMain"));
    EXPECT_EQ(bigSur.uiColor(kThemeControlHandleColor, false), *appNamedColor(u"CLV_Control_Handle"));
}

TEST(UserInterfaceTheme, AChangedColourShowsTowardWhiteOutsideTheMainWindow)
{
    CLVUserInterfaceTheme theme = CLVUserInterfaceTheme::bigSurUserInterfaceTheme();
    // Taken before the change below, since setColor alters what this same call answers for the
    // copy.
    const GraphicsColor builtInNotMain = theme.uiColor(kThemeGraphicHandleColor, false);
    // The very colour again, by value: no longer the built-in entry, so it is washed out.
    theme.setColor(theme.uiColor(kThemeGraphicHandleColor), kThemeGraphicHandleColor);
    // The main colour keeps its value after being set again; only the form for other windows
    // changes. That form depends on which entry the array holds, not on the colour in it.
    const GraphicsColor main = theme.uiColor(kThemeGraphicHandleColor, true);
    EXPECT_NE(theme.uiColor(kThemeGraphicHandleColor, false), builtInNotMain);
    // The washed-out form is computed from the main colour with a blend fraction of 0.4, so it is
    // compared within a tolerance and not exactly.
    EXPECT_TRUE(nearGraphics(theme.uiColor(kThemeGraphicHandleColor, false),
                             blendedColorWithFraction(main, 0.4, kWhiteGraphicsColor)));
    // The built-in theme shared its array, and keeps it.
    EXPECT_EQ(CLVUserInterfaceTheme::bigSurUserInterfaceTheme().uiColor(kThemeGraphicHandleColor, false), builtInNotMain);

    // Past the arrays: black for the main window, light grey for another; sizes past 5 are 1.
    EXPECT_EQ(theme.uiColor(61, true), kBlackGraphicsColor);
    EXPECT_TRUE(nearGraphics(theme.uiColor(61, false), {2.0 / 3, 2.0 / 3, 2.0 / 3, 1}));
    EXPECT_EQ(theme.uiSize(6), 1.0);
    // A default-constructed theme answers for index 6 and size 0 as if they were past the end:
    // black and 1. Its handles are round, though, whereas a theme read from an empty dictionary
    // gets square ones.
    const CLVUserInterfaceTheme plain;
    EXPECT_EQ(plain.uiColor(6, true), kBlackGraphicsColor);
    EXPECT_EQ(plain.uiSize(0), 1.0);
    EXPECT_EQ(plain.handleShape(), kRoundHandleShape);
}

TEST(UserInterfaceTheme, AnEmptyDictionaryReadsAsTheReferenceWithSquareHandles)
{
    CLVUserInterfaceTheme theme;
    // Set to a known value first; otherwise the check below could not tell a flag left alone from
    // one that the loader wrote.
    theme.setOutlineHandles(false);
    theme.loadPropertyListRepresentation(PlistValue(PlistDictionary()));
    EXPECT_FALSE(theme.outlineHandles()) << "an absent outline flag stays";
    EXPECT_EQ(theme.handleShape(), kSquareHandleShape);
    EXPECT_EQ(theme.iconTheme(), 0);
    EXPECT_FALSE(theme.themeName().has_value());
    for (int index = 0; index < CLVUserInterfaceTheme::kSizeCount; ++index)
        EXPECT_EQ(theme.uiSize(index), 1.0) << index;
    // The very entries of the built-in themes, so the not-main forms keep working.
    const auto &reference = *CLVUserInterfaceTheme::referenceColors();
    // Stops the test on a size mismatch, because the loop indexes both arrays by the length of the
    // reference.
    ASSERT_EQ(theme.userInterfaceThemeColors()->size(), reference.size());
    for (std::size_t i = 0; i < reference.size(); ++i)
        EXPECT_EQ((*theme.userInterfaceThemeColors())[i], reference[i]) << i;
    // Equal colour values would not be enough here. If the loader copied the colours into new
    // entries, this would give the blend toward white instead of the table's not-main colour.
    EXPECT_EQ(theme.uiColor(kThemeGraphicHandleColor, false),
              CLVUserInterfaceTheme::bigSurUserInterfaceTheme().uiColor(kThemeGraphicHandleColor, false));
}

TEST(UserInterfaceTheme, OnlyColoursThatDifferFromTheReferenceAreWrittenAndReadBack)
{
    const PlistDictionary builtIn = CLVUserInterfaceTheme::tahoeUserInterfaceTheme().propertyListRepresentation();
    // With no colour changed the key itself is missing; no empty array is written in its place.
    EXPECT_FALSE(builtIn.contains(key(kThemeColorsKey)));
    // The flag is stored as the text "YES", not as a boolean, and the reader accepts just that
    // spelling.
    EXPECT_EQ(builtIn.value(key(kThemeOutlineHandlesKey)).toString(), QStringLiteral("YES"));
    EXPECT_EQ(builtIn.value(key(kThemeHandleShapeKey)).toString(), QStringLiteral("Round"));
    EXPECT_EQ(builtIn.value(key(kThemeIconThemeKey)).toString(), QStringLiteral("Monochrome"));
    EXPECT_EQ(builtIn.value(key(kThemeNameKey)).toString(), QStringLiteral("Tahoe"));
    const PlistArray sizes = builtIn.value(key(kThemeSizesKey)).toArray();
    // Unlike colours, sizes are written in full: Tool Button is listed although its 1.0 is also
    // what a missing size reads as. The entries follow the size index, from Handles at 0 to Tool
    // Button at 5.
    ASSERT_EQ(sizes.count(), 6);
    EXPECT_EQ(sizes.at(0).toDictionary().value(key(kThemeElementNameKey)).toString(), QStringLiteral("Handles"));
    EXPECT_EQ(sizes.at(0).toDictionary().value(key(kThemeElementSizeKey)).toReal(), 1.5);
    EXPECT_EQ(sizes.at(5).toDictionary().value(key(kThemeElementNameKey)).toString(), QStringLiteral("Tool Button"));

    // One changed colour, the quadratic control among them: exactly one entry, under its own
    // (misspelt) name, read back at its own index.
    CLVUserInterfaceTheme changed = CLVUserInterfaceTheme::tahoeUserInterfaceTheme();
    const Color red = Color::srgb(1, 0, 0);
    // Index 10 is chosen because its written name is one that userInterfaceColorFromName answers
    // with 0. A reader that relied on that lookup alone would paint colour 0 red and lose colour
    // 10, which the checks on indices 10 and 0 below would catch.
    changed.setColor(red, 10);
    changed.setHandleShape(kSquareHandleShape);
    changed.setOutlineHandles(false);
    const PlistDictionary written = changed.propertyListRepresentation();
    const PlistArray colors = written.value(key(kThemeColorsKey)).toArray();
    ASSERT_EQ(colors.count(), 1);
    EXPECT_EQ(colors.at(0).toDictionary().value(key(kThemeElementNameKey)).toString(), QStringLiteral("Quadradic Bezier Control"));
    const CLVUserInterfaceTheme reread = themeRead(written);
    // Covers sizes, shape, outline flag, icon style and colours in one go. The name is not part of
    // equality and is therefore checked separately below.
    EXPECT_TRUE(reread.isEqualToTheme(changed));
    EXPECT_EQ(reread.uiColor(10, true), (GraphicsColor{1, 0, 0, 1}));
    EXPECT_EQ(reread.uiColor(0, true), changed.uiColor(0, true)) << "colour 0 is not overwritten";
    EXPECT_EQ(reread.themeName(), QStringLiteral("Tahoe"));
    EXPECT_EQ(reread.handleShape(), kSquareHandleShape);
}

// Damaged dictionaries read with defaults: wrong types, names nobody knows, NaN and huge sizes.
TEST(UserInterfaceTheme, DamagedDictionariesReadWithDefaultsAndSizesAreHeldToTheSheetsRanges)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    PlistArray sizes;
    // One entry for each way a size can go wrong: too large, negative, NaN, a number as text, text
    // that is no number, an integer above the range, an unknown name, and an element that is no
    // dictionary. Each must be handled without spoiling its neighbours.
    sizes.append(PlistValue(sizeEntry("Handles", PlistValue::real(1e9))));
    sizes.append(PlistValue(sizeEntry("Page Break", PlistValue::real(-3))));
    sizes.append(PlistValue(sizeEntry("Canvas Border", PlistValue::real(nan))));
    sizes.append(PlistValue(sizeEntry("Group Border", text("2.5"))));
    sizes.append(PlistValue(sizeEntry("Bezier Control Line", text("wide"))));
    sizes.append(PlistValue(sizeEntry("Tool Button", PlistValue::integer(100))));
    sizes.append(PlistValue(sizeEntry("Elbow Room", PlistValue::real(7))));
    sizes.append(text("not a dictionary"));
    PlistArray colors;
    colors.append(PlistValue(colorEntry("Graphic Handle", Color::srgb(1, 0, 0))));
    colors.append(PlistValue(colorEntry("No Such Element", Color::srgb(0, 1, 0))));
    // Starts as a valid black entry and then has its red component replaced by NaN, so the number
    // is the only thing wrong with it.
    PlistDictionary notANumber = colorEntry("Guides", Color::srgb(0, 0, 0));
    notANumber.insert(QStringLiteral("RedPlus"), PlistValue::real(nan));
    colors.append(PlistValue(notANumber));
    colors.append(PlistValue::integer(4));
    PlistDictionary dictionary;
    dictionary.insert(key(kThemeSizesKey), PlistValue(sizes));
    dictionary.insert(key(kThemeColorsKey), PlistValue(colors));
    // From here on the values have the wrong type or an unknown word: a number for the shape, an
    // unknown icon style, a number for the name and a lower-case flag.
    dictionary.insert(key(kThemeHandleShapeKey), PlistValue::integer(8833));
    dictionary.insert(key(kThemeIconThemeKey), text("Sepia"));
    dictionary.insert(key(kThemeNameKey), PlistValue::real(2));
    dictionary.insert(key(kThemeOutlineHandlesKey), text("yes"));

    const CLVUserInterfaceTheme theme = themeRead(dictionary);
    // Numbers out of range are held to the nearest end: 1e9 becomes 16 and -3 becomes 0.
    EXPECT_EQ(theme.uiSize(0), 16.0);
    EXPECT_EQ(theme.uiSize(1), 0.0);
    // NaN has no nearest end, so it gives the default 1.0 and not a limit. The text "wide" at
    // index 4 does the same, while the text "2.5" at index 3 is read as a number.
    EXPECT_EQ(theme.uiSize(2), 1.0);
    EXPECT_EQ(theme.uiSize(3), 2.5);
    EXPECT_EQ(theme.uiSize(4), 1.0);
    // The upper limit differs by size: Tool Button stops at 1.5 where Handles goes up to 16.
    EXPECT_EQ(theme.uiSize(5), 1.5);
    // The button follows the limited factor, not the stored 100: 63 is 42 times 1.5.
    EXPECT_EQ(theme.toolButtonSize(), QSize(63, 63));
    EXPECT_EQ(theme.uiColor(kThemeGraphicHandleColor, true), (GraphicsColor{1, 0, 0, 1}));
    const CLVUserInterfaceTheme &reference = CLVUserInterfaceTheme::bigSurUserInterfaceTheme();
    // The name lookup can answer 0, which is also a valid index. If the loader took that answer at
    // face value, the green of "No Such Element" would land on colour 0.
    EXPECT_EQ(theme.uiColor(0, true), reference.uiColor(0, true)) << "an unknown name changes no colour";
    // Index 53 is the Guides entry with the NaN. The whole entry is dropped, so the colour stays
    // at the reference and does not become black with one broken channel.
    EXPECT_EQ(theme.uiColor(53, true), reference.uiColor(53, true)) << "a colour that is no number is skipped";
    EXPECT_EQ(theme.handleShape(), kSquareHandleShape) << "a shape that is no name reads as absent";
    EXPECT_EQ(theme.iconTheme(), 0);
    EXPECT_FALSE(theme.themeName().has_value());
    // A flag that is present but not "YES" turns the outline off, whereas an absent flag leaves
    // the theme's value as it was.
    EXPECT_FALSE(theme.outlineHandles()) << "only \"YES\" is yes";

    // A shape name that names no shape reads as absent too, and so writes back as it reads.
    PlistDictionary oval;
    oval.insert(key(kThemeHandleShapeKey), text("Oval"));
    const CLVUserInterfaceTheme ovalTheme = themeRead(oval);
    EXPECT_EQ(ovalTheme.handleShape(), kSquareHandleShape);
    EXPECT_EQ(themeRead(ovalTheme.propertyListRepresentation()).handleShape(), ovalTheme.handleShape());

    // Anything but a dictionary reads as an empty one.
    CLVUserInterfaceTheme fromText;
    fromText.loadPropertyListRepresentation(text("Tahoe"));
    EXPECT_EQ(fromText.handleShape(), kSquareHandleShape);
    EXPECT_EQ(fromText.uiSize(0), 1.0);
}

// Two copies are changed step by step, so each check differs from the one before in a single
// respect.
TEST(UserInterfaceTheme, EqualityIgnoresNamesAndToleratesTinySizeDifferences)
{
    CLVUserInterfaceTheme a = CLVUserInterfaceTheme::bigSurUserInterfaceTheme();
    CLVUserInterfaceTheme b = a;
    b.setThemeName(QStringLiteral("Mine"));
    EXPECT_TRUE(a.isEqualToTheme(b));
    a.setSize(1.0, 2);
    // The tolerance lies between the two tries: a difference of 0.0009 still counts as equal, one
    // of 0.002 does not.
    b.setSize(1.0009, 2);
    EXPECT_TRUE(a.isEqualToTheme(b));
    b.setSize(1.002, 2);
    EXPECT_FALSE(a.isEqualToTheme(b));
    // Starts again from a copy; otherwise the size difference left from above would make the
    // themes unequal and hide whether the colour counts.
    b = a;
    b.setColor(Color::srgb(0.1, 0.2, 0.3), 40);
    EXPECT_FALSE(a.isEqualToTheme(b));
    // Each theme now holds its own entry with the same colour. Equality goes by value while the
    // not-main form goes by entry, so themes that compare equal can still look different in a
    // window that is not main.
    a.setColor(Color::srgb(0.1, 0.2, 0.3), 40);
    EXPECT_TRUE(a.isEqualToTheme(b)) << "equal colours, different entries";
}

TEST(UserInterfaceTheme, NameTables)
{
    // The list is shorter than the 61 colours, so its length must not be used as the number of
    // colours; kColorCount is for that.
    EXPECT_EQ(CLVUserInterfaceTheme::allNamesUserInterfaceColor().size(), 59);
    EXPECT_EQ(CLVUserInterfaceTheme::allNamesUserInterfaceColor().at(2), QStringLiteral("Graphic Details"));
    EXPECT_EQ(CLVUserInterfaceTheme::allNamesUserInterfaceColor().at(46), QStringLiteral("Freeze Interactive"));
    EXPECT_EQ(CLVUserInterfaceTheme::userInterfaceColorFromName(u"Control Hightlight", false), 12);
    // 0 is also the index of a real colour, so a caller cannot tell from the result alone whether
    // the name was found.
    EXPECT_EQ(CLVUserInterfaceTheme::userInterfaceColorFromName(u"Quadradic Bezier Control", false), 0);
    // Index 61, one past the last colour, still gives a name of two spaces; only from 62 on is
    // there none. Sizes behave alike, with 6 and 7.
    EXPECT_EQ(CLVUserInterfaceTheme::nameFromUserInterfaceColor(61, false), QStringLiteral("  "));
    EXPECT_FALSE(CLVUserInterfaceTheme::nameFromUserInterfaceColor(62, false).has_value());
    EXPECT_EQ(CLVUserInterfaceTheme::nameFromUserInterfaceSize(6, false), QStringLiteral("  "));
    EXPECT_FALSE(CLVUserInterfaceTheme::nameFromUserInterfaceSize(7, false).has_value());
    EXPECT_EQ(CLVUserInterfaceTheme::handleShapeFromName(u"Round", false), kRoundHandleShape);
    // For shapes 0 does mean "no such shape": it has no name of its own, as the next check shows.
    EXPECT_EQ(CLVUserInterfaceTheme::handleShapeFromName(u"Oval", false), 0);
    EXPECT_FALSE(CLVUserInterfaceTheme::nameFromHandleShape(0, false).has_value());
    EXPECT_EQ(CLVUserInterfaceTheme::iconThemeFromName(u"Color", false), 2);
    EXPECT_EQ(CLVUserInterfaceTheme::allUserInterfaceSizes().size(), 6);
}

TEST(UserInterfaceTheme, IconBaseName)
{
    // A null base means that no base name is expected. The rows also fix the least length at 14
    // characters whatever the suffix: "Tool-Color" has 10 and is refused although it ends in a
    // style name. In the last row 17 characters lose the 5 of "Color" and the one before, which
    // leaves the 11 of "a-ColorColo".
    const struct {
        const char *name;
        const char *base;
    } rows[] = {
        {"Tool-Rectangle-Rounded-Highlight", "Tool-Rectangle-Rounded"},  // 19 + 1 + 9 characters
        {"ArrangeToolsX-Monochrome", "ArrangeToolsX"},
        {"Tool-Color", nullptr},                // too short
        {"Tool-Rectangle-Rounded", nullptr},    // no suffix
        {"ab-Monochrome", nullptr},             // 13 characters: too short
        {"abc-Monochrome", "abc"},
        {"a-ColorColorColor", "a-ColorColo"},   // a suffix from the end; the character before goes
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const std::optional<QString> base = iconBaseName(QString::fromLatin1(row.name));
        // Checked in two ways because a null pointer turned into a QString would be an empty
        // string, which is not the same as no result.
        if (row.base)
            EXPECT_EQ(base, QString::fromLatin1(row.base));
        else
            EXPECT_FALSE(base.has_value());
    }
}

TEST(UserInterfaceTheme, TheAttributeBarOutlineFollowsTheIconStyleAndTheAccent)
{
    const ScopedAccent accent(Color::rgb(CLVSupportedColorSpace::DisplayP3, 0.204, 0.471, 0.965));
    // The result is not the accent itself but a colour chosen to go with it: the blue accent set
    // above gives an amber.
    const Color matched = accentMatchedTintColor();
    EXPECT_EQ(matched.space, CLVSupportedColorSpace::DisplayP3);
    EXPECT_NEAR(matched.components[0], 0.945, 1e-9);
    EXPECT_NEAR(matched.components[1], 0.733, 1e-9);
    EXPECT_NEAR(matched.components[2], 0.290, 1e-9);
    const Color bigSur = CLVUserInterfaceTheme::bigSurUserInterfaceTheme().attributeBarButtonOutlineColorWindowIsMain(true);
    EXPECT_TRUE(colorsAreEqual(bigSur, matched));
    const Color tahoe = CLVUserInterfaceTheme::tahoeUserInterfaceTheme().attributeBarButtonOutlineColorWindowIsMain(true);
    // This theme's outline stays at mid grey with the accent still set, so its icon style decides
    // and not the accent.
    EXPECT_TRUE(colorsAreEqual(tahoe, Color::srgb(0.5, 0.5, 0.5)));
    const Color notMain = CLVUserInterfaceTheme::bigSurUserInterfaceTheme().attributeBarButtonOutlineColorWindowIsMain(false);
    // The same grey applies to Big Sur once the window is not main, so the accent shows in the
    // main window only.
    EXPECT_TRUE(colorsAreEqual(notMain, Color::srgb(0.5, 0.5, 0.5)));
    // An sRGB accent is matched by its Display P3 components: pure red lands on the red row.
    const ScopedAccent red(Color::srgb(0.808, 0.282, 0.271));
    // Blue is enough to tell the matches apart: 0.830 here against 0.290 for the first accent.
    EXPECT_NEAR(accentMatchedTintColor().components[2], 0.830, 1e-9);
}

// Icons by style: Monochrome shows the grey variant as drawn; Highlight tints it toward the
// accent when painted, far more for a button that is on; Color falls back on the plain icon.
TEST(UserInterfaceTheme, ThemedIconsTakeTheVariantOfTheirStyle)
{
    const QString name = QStringLiteral("Tool-0401-Rectangle");
    // The images are read straight from the folder named by the VELLORAN_RESOURCES environment
    // variable. Without it the path leads nowhere, and the two ASSERT lines stop the test before
    // empty images are compared.
    const QImage plain(QImage(QStringLiteral("%1/icons/%2.png").arg(qEnvironmentVariable("VELLORAN_RESOURCES"), name)));
    const QImage grey(QImage(QStringLiteral("%1/icons/%2-Monochrome.png").arg(qEnvironmentVariable("VELLORAN_RESOURCES"), name)));
    ASSERT_FALSE(plain.isNull());
    ASSERT_FALSE(grey.isNull());
    // Icons are asked for at the size of the file, since scaling would change pixels and break the
    // exact comparisons. The plain file has to be of the same size for its own comparison to hold.
    const QSize size = grey.size();
    const auto pixelsOf = [&](const CLVUserInterfaceTheme &theme, int state) {
        // Both sides of each comparison are brought to one pixel format, because QImage can treat
        // the same picture in different formats as unequal.
        return theme.iconImageNamed(name, state).pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    };
    EXPECT_EQ(pixelsOf(CLVUserInterfaceTheme::tahoeUserInterfaceTheme(), 0), grey.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    EXPECT_EQ(pixelsOf(CLVUserInterfaceTheme::sierraUserInterfaceTheme(), 0), plain.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    EXPECT_TRUE(CLVUserInterfaceTheme::tahoeUserInterfaceTheme().iconImageNamed(QStringLiteral("No-Such-Icon"), 0).isNull());

    // Pure red, so that any tint shows up as red rising above green, which is what the measure
    // below counts.
    const ScopedAccent accent(Color::srgb(1, 0, 0));
    const QImage off = pixelsOf(CLVUserInterfaceTheme::bigSurUserInterfaceTheme(), 0);
    const QImage on = pixelsOf(CLVUserInterfaceTheme::bigSurUserInterfaceTheme(), 1);
    // Summed over the opaque pixels: the red lead over green grows with the tint.
    const auto redLead = [](const QImage &image) {
        // A grey pixel adds nothing and a pixel of red 200 and green 150 adds 50. Pixels that are
        // not fully opaque are left out, so soft edges do not blur the sum.
        double lead = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) == 255)
                    lead += qRed(image.pixel(x, y)) - qGreen(image.pixel(x, y));
        return lead;
    };
    // The untinted variant has to start near zero; otherwise a lead in the painted icons would say
    // nothing about the tint.
    EXPECT_NEAR(redLead(grey.convertToFormat(QImage::Format_ARGB32_Premultiplied)), 0, 1) << "the variant is grey";
    // The floor of 1.0 keeps the check meaningful when the icon that is off has hardly any lead:
    // four times almost nothing would be passed by almost anything.
    EXPECT_GT(redLead(on), 4 * std::max(1.0, std::fabs(redLead(off))));
}

TEST(UserInterfaceTheme, TheDelegateInstallsTheStoredThemeOrTahoeAndCopiesTheStatics)
{
    {
        // Each block uses a defaults name of its own, so the theme recorded in the second block is
        // not found by this one.
        UserDefaults defaults(QStringLiteral("UserInterfaceThemeNothingStored"));
        test::FakeOneShotScheduler scheduler;
        // Defaults and scheduler are declared before the delegate and are therefore destroyed
        // after it.
        CLVAppDelegate delegate(defaults, scheduler);
        EXPECT_EQ(delegate.userInterfaceTheme(), nullptr);
        // Without a theme the statics are "Big Sur"'s.
        delegate.setUserInterfaceStatics();
        EXPECT_EQ(delegate.userInterfaceStatics().handleShape, kRoundHandleShape);
        EXPECT_TRUE(delegate.userInterfaceStatics().outlineHandles);
        // This call is what brings in a theme: userInterfaceTheme() answered null above and
        // answers Tahoe below. The ASSERT guards the dereference that follows.
        ASSERT_NE(delegate.appUserInterfaceTheme(), nullptr);
        EXPECT_EQ(delegate.userInterfaceTheme()->themeName(), QStringLiteral("Tahoe"));
        // The lasting host answers whichever theme is current.
        const UserInterfaceThemeHost &current = delegate.currentUserInterfaceTheme();
        // The change is made on a copy and then installed, which leaves the theme that was current
        // untouched.
        auto red = std::make_shared<CLVUserInterfaceTheme>(*delegate.userInterfaceTheme());
        red->setColor(Color::srgb(1, 0, 0), kThemeGraphicHandleColor);
        delegate.setUserInterfaceTheme(red);
        EXPECT_EQ(current.uiColor(kThemeGraphicHandleColor, true), (GraphicsColor{1, 0, 0, 1}));
        // The size role is asked for through a pointer, so it is checked before use. Factor 0 is
        // the Handles size of 1.5 that came along with the copy.
        ASSERT_NE(current.asUserInterfaceThemeSizeRole(), nullptr);
        EXPECT_EQ(current.asUserInterfaceThemeSizeRole()->uiSizeFactor(0), 1.5);
    }
    {
        UserDefaults defaults(QStringLiteral("UserInterfaceThemeStored"));
        test::FakeOneShotScheduler scheduler;
        CLVAppDelegate delegate(defaults, scheduler);
        CLVUserInterfaceTheme square = CLVUserInterfaceTheme::tahoeUserInterfaceTheme();
        square.setHandleShape(kSquareHandleShape);
        square.setColor(Color::srgb(1, 0, 0), kThemeHandleOutlineColor);
        // Must come before the install, which is when the stored theme is read. The dictionary is
        // the theme's own written form, so this also takes a shape and a colour through writing
        // and reading.
        ASSERT_TRUE(delegate.recordAppState(PlistValue(square.propertyListRepresentation()), key(kUserInterfaceThemeStateKey)));
        delegate.installUserInterfaceTheme();
        // The statics are copies and not a view of the theme, so they are taken again after the
        // install.
        delegate.setUserInterfaceStatics();
        EXPECT_EQ(delegate.userInterfaceStatics().handleShape, kSquareHandleShape);
        EXPECT_EQ(delegate.userInterfaceStatics().handleOutlineColor, (GraphicsColor{1, 0, 0, 1}));
        // A theme is installed once: a later install keeps it.
        const auto installed = delegate.userInterfaceTheme();
        delegate.installUserInterfaceTheme();
        EXPECT_EQ(delegate.userInterfaceTheme(), installed);
    }
}

} // namespace
