// The built-in plain colour lists: the HSB toolbar list, the web-safe list, the CSS keyword list
// and the Windows 16 list. Each is made once a run; the first three are also kept as files, and
// a file is trusted only when its test colour is what this program's rule makes of the key, so a
// file written by another rule (an earlier build's order, another hue wheel) is built afresh.
#include "model/colorlists/CLVColorList.h"
#include "model/colorlists/ColorListsOfTheRun.h"

#include "attributes/ColorListKeys.h"
#include "model/colorlists/DefaultColorListNames.h"
#include "model/colorlists/DefaultPatternColorLists.h"

#include <cmath>
#include <mutex>

namespace velloran {

namespace {

// A stored test colour is the rule's own when within this of the expected components.
constexpr double kBuiltInTestColorTolerance = 0.001;

// Pads to two digits so that the parts of a key keep fixed places: 0 gives "00" and 0x10 gives
// "10". The value has to lie in 0 to 0xFF, because a larger one would give a third digit and shift
// the parts after it.
QString builtInHexByte(int value)
{
    return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
}

// An absent colour fails, so a list without its test key counts as not passing. The model is
// checked before the components are compared, since the first three mean red, green and blue only
// in an RGB colour.
bool isPureRed(const std::optional<Color> &stored)
{
    if (!stored)
        return false;
    const Color color = stored->componentColor();
    return color.model() == ColorModel::RGB && std::abs(color.components[0] - 1) < kBuiltInTestColorTolerance
           && color.components[1] < kBuiltInTestColorTolerance && color.components[2] < kBuiltInTestColorTolerance;
}

// Makes 256 entries: white, 15 greys, then 15 hues with 16 shades each. The order of the add calls
// is the order of the list, so moving a loop moves the swatches.
CLVColorList buildHSBToolbarList()
{
    CLVColorList list(QString::fromLatin1(kDefaultToolbarColorListName));
    const auto add = [&list](int hue, int saturation, int brightness) {
        const QString key = QStringLiteral("HSB_") + builtInHexByte(hue) + builtInHexByte(saturation) + builtInHexByte(brightness);
        list.setColorForKey(key, colorFromHSBKey(key));
    };
    // White goes in by itself because the grey steps of 0x10 start at black and stop at 0xE0, so
    // they do not reach 0xFF.
    add(0, 0, 0xFF);
    for (int brightness = 0; brightness <= 0xE0; brightness += 0x10)
        add(0, 0, brightness);
    const int levels[] = {0xFF, 0xC0, 0x80, 0x40};
    // Hue runs from 0x10 to 0xF0 and leaves out 0, which serves the greys above; pure red is
    // expected at the far end, under HSB_F0FFFF. Saturation changes fastest, so hue 0x10 begins
    // HSB_10FFFF, HSB_10C0FF, HSB_1080FF, HSB_1040FF, HSB_10FFC0.
    for (int hue = 0x10; hue <= 0xF0; hue += 0x10) {
        for (int brightness : levels) {
            for (int saturation : levels)
                add(hue, saturation, brightness);
        }
    }
    return list;
}

// Greys and primaries first, then the colours in bands of hue, as web palettes show them.
constexpr const char *kWebSafeKeys[] = {
    "000000", "FFFFFF", "333333", "666666", "999999", "CCCCCC", "FF0000", "00FF00", "0000FF", "FFFF00", "FF00FF", "00FFFF",
    "330000", "660000", "990000", "CC0000", "003300", "006600", "009900", "00CC00", "000033", "000066", "000099", "0000CC",
    "333300", "666600", "999900", "CCCC00", "330033", "660066", "990099", "CC00CC", "003333", "006666", "009999", "00CCCC",
    "FFCC99", "CC9966", "990033", "FF3366", "CC0033", "FF0033", "FF9999", "CC3366", "FFCCFF", "CC6699", "993366", "660033",
    "CC3399", "FF99CC", "FF66CC", "FF99FF", "FF6699", "CC0066", "FF0066", "FF3399", "FF0099", "FF33CC", "FF00CC", "FF66FF",
    "FF33FF", "CC0099", "990066", "CC66CC", "CC33CC", "CC99FF", "CC66FF", "CC33FF", "993399", "CC00FF", "9900CC", "CC99CC",
    "996699", "663366", "660099", "9933CC", "9900FF", "9933FF", "9966CC", "663399", "6633CC", "6600CC", "9966FF", "330066",
    "6600FF", "6633FF", "CCCCFF", "9999FF", "9999CC", "6666CC", "6666FF", "666699", "333366", "333399", "330099", "3300CC",
    "3300FF", "3333FF", "3333CC", "0066FF", "0033FF", "3366FF", "3366CC", "0033CC", "336699", "0066CC", "99CCFF", "6699FF",
    "003366", "6699CC", "006699", "3399CC", "0099CC", "66CCFF", "3399FF", "003399", "0099FF", "33CCFF", "00CCFF", "99FFFF",
    "66FFFF", "33FFFF", "669999", "99CCCC", "CCFFFF", "33CCCC", "66CCCC", "339999", "336666", "00FFCC", "33FFCC", "33CC99",
    "00CC99", "66FFCC", "99FFCC", "00FF99", "339966", "006633", "336633", "669966", "66CC66", "99FF99", "66FF66", "339933",
    "99CC99", "66FF99", "33FF99", "33CC66", "00CC66", "66CC99", "009966", "009933", "33FF66", "00FF66", "CCFFCC", "CCFF99",
    "99FF66", "99FF33", "00FF33", "33FF33", "00CC33", "33CC33", "66FF33", "66CC33", "33FF00", "66FF00", "99FF00", "66CC00",
    "33CC00", "339900", "99CC66", "669933", "99CC33", "336600", "669900", "99CC00", "CCFF66", "CCFF33", "CCFF00", "CCCC33",
    "999933", "CCCC66", "666633", "999966", "CCCC99", "FFFFCC", "FFFF99", "FFFF66", "FFFF33", "FFCC00", "FFCC66", "FFCC33",
    "CC9933", "996600", "CC9900", "FF9900", "CC6600", "993300", "CC6633", "663300", "FF9966", "FF6633", "FF9933", "FF6600",
    "CC3300", "996633", "663333", "996666", "CC9999", "993333", "CC6666", "FFCCCC", "FF3333", "CC3333", "FF6666", "FF3300"};
// Six levels (00, 33, 66, 99, CC, FF) for three components give 6 x 6 x 6 = 216 colours. The check
// counts entries, so it notices a lost or added key but not one typed twice in place of another.
static_assert(std::size(kWebSafeKeys) == 216);

CLVColorList buildWebSafeList()
{
    CLVColorList list(QString::fromLatin1(kWebSafeColorListName));
    for (const char *digits : kWebSafeKeys) {
        const QString key = QStringLiteral("WS_") + QLatin1String(digits);
        list.setColorForKey(key, colorFromWebSafeKey(key));
    }
    return list;
}

// Gives 17 colours: 15 from the table, then silver and orange at the end. The keys of this list
// are the bare keywords, while the WS_ keys serve just to work out the colours.
CLVColorList buildCSSKeywordList()
{
    // The half levels come from web-safe keys ("8" is exactly 0.5).
    static constexpr std::pair<const char *, const char *> kKeywords[] = {
        {"maroon", "WS_800000"}, {"red", "WS_FF0000"},  {"yellow", "WS_FFFF00"}, {"olive", "WS_808000"}, {"purple", "WS_800080"},
        {"fuchsia", "WS_FF00FF"}, {"white", "WS_FFFFFF"}, {"lime", "WS_00FF00"},  {"green", "WS_008000"}, {"navy", "WS_000080"},
        {"blue", "WS_0000FF"},   {"aqua", "WS_00FFFF"}, {"teal", "WS_008080"},   {"black", "WS_000000"}, {"gray", "WS_808080"}};
    CLVColorList list(QString::fromLatin1(kCSSKeywordColorListName));
    for (const auto &[keyword, webSafeKey] : kKeywords)
        list.setColorForKey(QString::fromLatin1(keyword), colorFromWebSafeKey(QString::fromLatin1(webSafeKey)));
    // Silver (192 / 255, about 0.753) and orange's green (165 / 255, about 0.647) are given as
    // fractions of 255 in the default RGB space instead of through a web-safe key.
    const CLVSupportedColorSpace space = defaultRGBColorSpace();
    list.setColorForKey(QStringLiteral("silver"), Color::rgb(space, 192 / 255.0, 192 / 255.0, 192 / 255.0));
    list.setColorForKey(QStringLiteral("orange"), Color::rgb(space, 1, 165 / 255.0, 0));
    return list;
}

// The stored list when its test passes (copied under its name), else the list built, registered
// and written; held for the run either way.
std::shared_ptr<const CLVColorList> heldBuiltInList(const QString &name, bool (*storedPasses)(const CLVColorList &),
                                                    CLVColorList (*build)())
{
    // The pointer is declared before the lock and so is released after it, which keeps the mutex
    // alive until it is unlocked. The lock covers the lookup, the reading, the building and the
    // writing, so two threads asking at once cannot both build the list.
    const std::shared_ptr<GuardedColorLists> builtIns = builtInColorListsOfTheRun();
    const std::lock_guard lock(builtIns->mutex);
    ColorListsByName &cache = builtIns->lists;
    // After the first request of the run the same shared list comes back, and the stored copy is
    // not tested again.
    if (auto found = cache.find(name); found != cache.end())
        return found->second;
    if (const std::shared_ptr<const CLVColorList> stored = savedColorListNamed(name); stored && storedPasses(*stored))
        return cache[name] = std::make_shared<const CLVColorList>(CLVColorList::makeWithNameCLV(name));
    // A failed write is logged and reported by the write; the list still serves this run.
    registerAndSaveColorList(build());
    // Has to follow the registration, so that the name now leads to the fresh list and not to the
    // stored one that failed its test.
    return cache[name] = savedColorListNamed(name);
}

// Checks the hue wheel: this program's full turn is 0xF0, so that hue is red again. Were the full
// turn 0xFF, the same key would stand for 240 / 255 of 360, about 339 degrees, with blue near
// 0.35, far beyond the tolerance.
bool storedHSBListPasses(const CLVColorList &stored)
{
    return isPureRed(stored.colorWithKey(QStringLiteral("HSB_F0FFFF")));
}

// The colour is brought into the default RGB space first, so that the comparison with 1, 0, 0 is
// made there whatever space the file used. The test for a missing key comes first because the
// conversion reads the colour.
bool storedWebSafeListPasses(const CLVColorList &stored)
{
    const std::optional<Color> red = stored.colorWithKey(QStringLiteral("WS_FF0000"));
    return red && isPureRed(colorConvertedToSupportedColorSpace(red->componentColor(), defaultRGBColorSpace()));
}

// Looks at orange's green component, which the builder sets to about 0.647. A list with no orange,
// a non-RGB orange or a green of 0.3 or less is built again.
bool storedCSSListPasses(const CLVColorList &stored)
{
    const std::optional<Color> orange = stored.colorWithKey(QStringLiteral("orange"));
    return orange && orange->model() == ColorModel::RGB && orange->components[1] > 0.3;
}

} // namespace

std::shared_ptr<const CLVColorList> velloranHSBToolbarColorList()
{
    return heldBuiltInList(QString::fromLatin1(kDefaultToolbarColorListName), storedHSBListPasses, buildHSBToolbarList);
}

// Skips both the held list and the test of the stored one, builds afresh and replaces the held
// entry. Callers that still hold the earlier pointer keep the earlier list, since a held list is
// replaced and not altered.
std::shared_ptr<const CLVColorList> rebuildVelloranHSBToolbarColorList()
{
    const std::shared_ptr<GuardedColorLists> builtIns = builtInColorListsOfTheRun();
    const std::lock_guard lock(builtIns->mutex);
    const QString name = QString::fromLatin1(kDefaultToolbarColorListName);
    registerAndSaveColorList(buildHSBToolbarList());
    return builtIns->lists[name] = savedColorListNamed(name);
}

std::shared_ptr<const CLVColorList> webSafeColorList()
{
    return heldBuiltInList(QString::fromLatin1(kWebSafeColorListName), storedWebSafeListPasses, buildWebSafeList);
}

std::shared_ptr<const CLVColorList> cssKeywordColorList()
{
    return heldBuiltInList(QString::fromLatin1(kCSSKeywordColorListName), storedCSSListPasses, buildCSSKeywordList);
}

// Has no file and no test: the colours are copied from nuWindows16ColorList into a list held for
// the run.
std::shared_ptr<const CLVColorList> windows16ColorList()
{
    const std::shared_ptr<GuardedColorLists> builtIns = builtInColorListsOfTheRun();
    const std::lock_guard lock(builtIns->mutex);
    ColorListsByName &cache = builtIns->lists;
    const QString name = QString::fromLatin1(kWindows16ColorListName);
    if (auto found = cache.find(name); found != cache.end())
        return found->second;
    // A null result is returned without being held, so the next call asks again.
    const std::shared_ptr<const CLVColorList> windows = nuWindows16ColorList();
    if (!windows)
        return nullptr;
    CLVColorList copy(windows->name());
    // The keys come from the list itself, so each lookup finds a colour and can be dereferenced
    // directly.
    for (const QString &key : windows->allKeys())
        copy.setColorForKey(key, *windows->colorWithKey(key));
    return cache[name] = std::make_shared<const CLVColorList>(std::move(copy));
}

// Maps 0 to the web-safe list and 1 to the CSS keyword list; another number, such as 2, gives an
// empty name.
QString nameFromCLVColorList(int kind)
{
    switch (kind) {
    case 0:
        return QString::fromLatin1(kWebSafeColorListName);
    case 1:
        return QString::fromLatin1(kCSSKeywordColorListName);
    default:
        return {};
    }
}

// The reverse of nameFromCLVColorList for 0 and 1. Names other than the CSS list's fall back to 0,
// so a result of 0 does not prove that the web-safe list was named.
int colorListFromString(const QString &name)
{
    return name == QLatin1String(kCSSKeywordColorListName) ? 1 : 0;
}

} // namespace velloran
