/*
 * Turns fixed tables of keywords and codes into three named colour lists kept in one map for the
 * run. Each builder first asks holdOrAdopt whether the map or the saved lists already have its
 * name, and makes colours from its table only when neither does; holdAndSave then registers the
 * new list and puts it in the map. checkAndInstallColorLists runs the three builders and tests the
 * result for staleness. rebuildColorLists has to empty both places before building, since the
 * builders otherwise stop at the first copy they find. hexColorListWithToken only reads the map.
 */
#include "plugins/hexcolors/HexColorLists.h"

#include "model/colorlists/CLVColorList.h"
#include "model/colorlists/ColorListsOfTheRun.h"
#include "plugins/hexcolors/CLVHexColorSpec.h"

#include <array>

namespace velloran {

namespace {

// One table row: the key a colour is stored under and its components as whole numbers from 0 to
// 255. The numbers carry no colour space; keywordColor gives them one when a list is built, so the
// same row yields a different colour for another managed space.
struct KeywordColor {
    const char *key;
    int red;
    int green;
    int blue;
};

// CSS 2.1's seventeen keywords.
constexpr KeywordColor kCSSKeywordColors[] = {
    {"maroon", 128, 0, 0},   {"red", 255, 0, 0},     {"yellow", 255, 255, 0},   {"olive", 128, 128, 0},
    {"purple", 128, 0, 128}, {"fuchsia", 255, 0, 255}, {"white", 255, 255, 255}, {"lime", 0, 255, 0},
    {"green", 0, 128, 0},    {"navy", 0, 0, 128},    {"blue", 0, 0, 255},       {"aqua", 0, 255, 255},
    {"teal", 0, 128, 128},   {"black", 0, 0, 0},     {"silver", 192, 192, 192}, {"gray", 128, 128, 128},
    {"orange", 255, 165, 0},
};

// The "Browser Safe" keys' codes, in the list's order (greys and primaries first).
constexpr const char *kBrowserSafeCodes[] = {
    "000000", "FFFFFF", "333333", "666666", "999999", "CCCCCC", "FF0000", "00FF00", "0000FF", "FFFF00",
    "FF00FF", "00FFFF", "330000", "660000", "990000", "CC0000", "003300", "006600", "009900", "00CC00",
    "000033", "000066", "000099", "0000CC", "333300", "666600", "999900", "CCCC00", "330033", "660066",
    "990099", "CC00CC", "003333", "006666", "009999", "00CCCC", "FFCC99", "CC9966", "990033", "FF3366",
    "CC0033", "FF0033", "FF9999", "CC3366", "FFCCFF", "CC6699", "993366", "660033", "CC3399", "FF99CC",
    "FF66CC", "FF99FF", "FF6699", "CC0066", "FF0066", "FF3399", "FF0099", "FF33CC", "FF00CC", "FF66FF",
    "FF33FF", "CC0099", "990066", "CC66CC", "CC33CC", "CC99FF", "CC66FF", "CC33FF", "993399", "CC00FF",
    "9900CC", "CC99CC", "996699", "663366", "660099", "9933CC", "9900FF", "9933FF", "9966CC", "663399",
    "6633CC", "6600CC", "9966FF", "330066", "6600FF", "6633FF", "CCCCFF", "9999FF", "9999CC", "6666CC",
    "6666FF", "666699", "333366", "333399", "330099", "3300CC", "3300FF", "3333FF", "3333CC", "0066FF",
    "0033FF", "3366FF", "3366CC", "0033CC", "336699", "0066CC", "99CCFF", "6699FF", "003366", "6699CC",
    "006699", "3399CC", "0099CC", "66CCFF", "3399FF", "003399", "0099FF", "33CCFF", "00CCFF", "99FFFF",
    "66FFFF", "33FFFF", "669999", "99CCCC", "CCFFFF", "33CCCC", "66CCCC", "339999", "336666", "00FFCC",
    "33FFCC", "33CC99", "00CC99", "66FFCC", "99FFCC", "00FF99", "339966", "006633", "336633", "669966",
    "66CC66", "99FF99", "66FF66", "339933", "99CC99", "66FF99", "33FF99", "33CC66", "00CC66", "66CC99",
    "009966", "009933", "33FF66", "00FF66", "CCFFCC", "CCFF99", "99FF66", "99FF33", "00FF33", "33FF33",
    "00CC33", "33CC33", "66FF33", "66CC33", "33FF00", "66FF00", "99FF00", "66CC00", "33CC00", "339900",
    "99CC66", "669933", "99CC33", "336600", "669900", "99CC00", "CCFF66", "CCFF33", "CCFF00", "CCCC33",
    "999933", "CCCC66", "666633", "999966", "CCCC99", "FFFFCC", "FFFF99", "FFFF66", "FFFF33", "FFCC00",
    "FFCC66", "FFCC33", "CC9933", "996600", "CC9900", "FF9900", "CC6600", "993300", "CC6633", "663300",
    "FF9966", "FF6633", "FF9933", "FF6600", "CC3300", "996633", "663333", "996666", "CC9999", "993333",
    "CC6666", "FFCCCC", "FF3333", "CC3333", "FF6666", "FF3300",
};

// SVG 1.1's keywords with their values, keyed as the list has always been keyed.
constexpr KeywordColor kSVGKeywordColors[] = {
    {"aliceblue", 240, 248, 255}, {"antiquewhite", 250, 235, 215}, {"aqua", 0, 255, 255},
    {"aquamarine", 127, 255, 212}, {"azure", 240, 255, 255}, {"beige", 245, 245, 220},
    {"bisque", 255, 228, 196}, {"black", 0, 0, 0}, {"blanchedalmond", 255, 235, 205}, {"blue", 0, 0, 255},
    {"blueviolet", 138, 43, 226}, {"brown", 165, 42, 42}, {"burlywood", 222, 184, 135},
    {"cadetblue", 95, 158, 160}, {"chartreuse", 127, 255, 0}, {"chocolate", 210, 105, 30},
    {"coral", 255, 127, 80}, {"cornflowerblue", 100, 149, 237}, {"cornsilk", 255, 248, 220},
    {"crimson", 220, 20, 60}, {"cyan", 0, 255, 255}, {"darkblue", 0, 0, 139}, {"darkcyan", 0, 139, 139},
    {"darkgoldenrod", 184, 134, 11}, {"darkgray", 169, 169, 169}, {"darkgreen", 0, 100, 0},
    {"darkgrey", 169, 169, 169}, {"darkkhaki", 189, 183, 107}, {"darkmagneta", 139, 0, 139},
    {"darkolivegreen", 85, 107, 47}, {"darkorange", 255, 140, 0}, {"darkorchid", 153, 50, 204},
    {"darkred", 139, 0, 0}, {"darksalmon", 233, 150, 122}, {"darkseagreen", 143, 188, 143},
    {"dakrslateblue", 72, 61, 139}, {"darkslategray", 47, 79, 79}, {"darkslategrey", 47, 79, 79},
    {"darkturquoise", 0, 206, 209}, {"darkviolet", 148, 0, 211}, {"deeppink", 255, 20, 147},
    {"deepskyblue", 0, 191, 255}, {"dimgray", 105, 105, 105}, {"dimgrey", 105, 105, 105},
    {"dodgerblue", 30, 144, 255}, {"firebrick", 178, 34, 34}, {"floralwhite", 255, 250, 240},
    {"forestgreen", 34, 139, 34}, {"fuchsia", 255, 0, 255}, {"gainsboro", 220, 220, 220},
    {"ghostwhite", 248, 248, 255}, {"gold", 255, 215, 0}, {"goldenrod", 218, 165, 32},
    {"gray", 128, 128, 128}, {"green", 0, 128, 0}, {"greenyellow", 173, 255, 47}, {"grey", 128, 128, 128},
    {"honedew", 240, 255, 240}, {"hotpink", 255, 105, 180}, {"indianred", 205, 92, 92},
    {"indigo", 75, 0, 130}, {"ivory", 255, 255, 240}, {"khaki", 240, 230, 140}, {"lavender", 230, 230, 250},
    {"lavenderblush", 255, 240, 245}, {"lawngreen", 124, 252, 0}, {"lemonchiffon", 255, 250, 205},
    {"lightblue", 173, 216, 230}, {"lightcoral", 240, 128, 128}, {"lightcyan", 224, 255, 255},
    {"lightgoldenrodyellow", 250, 250, 210}, {"lightgray", 211, 211, 211}, {"lightgreen", 144, 238, 144},
    {"lightpink", 255, 182, 193}, {"lightsalmon", 255, 160, 122}, {"lightseagreen", 32, 178, 170},
    {"lightskyblue", 135, 206, 250}, {"lightslategray", 119, 136, 153}, {"lightslategrey", 119, 136, 153},
    {"lightsteelblue", 176, 196, 222}, {"lightyellow", 255, 255, 224}, {"lime", 0, 255, 0},
    {"limegreen", 50, 205, 50}, {"linen", 250, 240, 230}, {"magenta", 255, 0, 255}, {"maroon", 128, 0, 0},
    {"mediumaquamarine", 102, 205, 170}, {"mediumblue", 0, 0, 205}, {"mediumorchid", 186, 85, 211},
    {"mediumpurple", 147, 112, 219}, {"meadiumseagreen", 60, 179, 113}, {"mediumslateblue", 123, 104, 238},
    {"mediumspringgreen", 0, 250, 154}, {"mediumturquoise", 72, 209, 204}, {"mediumvioletred", 199, 21, 133},
    {"midnightblue", 25, 25, 112}, {"mintcream", 245, 255, 250}, {"mistyrose", 255, 228, 225},
    {"moccasin", 255, 228, 181}, {"navajowhite", 255, 222, 173}, {"navy", 0, 0, 128},
    {"oldlace", 253, 245, 230}, {"olive", 128, 128, 0}, {"olivedrab", 107, 142, 35}, {"orange", 255, 165, 0},
    {"orangered", 255, 69, 0}, {"orchid", 218, 112, 214}, {"palegoldenrod", 238, 232, 170},
    {"palegreen", 152, 251, 152}, {"paleturquoise", 175, 238, 238}, {"palevioletred", 219, 112, 147},
    {"papayawhip", 255, 239, 213}, {"peachpuff", 255, 218, 185}, {"peru", 205, 133, 63},
    {"pink", 255, 192, 203}, {"plum", 221, 160, 221}, {"powderblue", 176, 224, 230}, {"purple", 128, 0, 128},
    {"red", 255, 0, 0}, {"rosybrown", 188, 143, 143}, {"royalblue", 65, 105, 225},
    {"saddlebrown", 139, 69, 19}, {"salmon", 250, 128, 114}, {"sandybrown", 244, 164, 96},
    {"seagreen", 46, 139, 87}, {"seashell", 255, 245, 238}, {"sienna", 160, 82, 45},
    {"sliver", 192, 192, 192}, {"skyblue", 135, 206, 235}, {"slateblue", 106, 90, 205},
    {"slategray", 112, 128, 144}, {"slategrey", 112, 128, 144}, {"snow", 255, 250, 250},
    {"springgreen", 0, 255, 127}, {"stealblue", 70, 130, 180}, {"tan", 210, 180, 140}, {"teal", 0, 128, 128},
    {"thistle", 216, 191, 216}, {"tomato", 255, 99, 71}, {"turquoise", 64, 224, 208},
    {"violet", 238, 130, 238}, {"wheat", 245, 222, 179}, {"white", 255, 255, 255},
    {"whitesmoke", 245, 245, 245}, {"yellow", 255, 255, 0}, {"yellowgreen", 154, 205, 50},
};

// The lists built or adopted this run, by name: the page's share of the run's colour lists.
std::shared_ptr<ColorListsByName> heldHexColorLists()
{
    // The pointer leads to one shared map, not a copy for each caller, so what a builder stores
    // through it is there for the next call and for the lookups by token.
    return pickerPageColorListsOfTheRun();
}

// Sets the three numbers on a spec made for the managed space and takes the colour from it. The
// components must not be negative: the casts to an unsigned type would turn -1 into a huge value.
// The tables here stay within 0 to 255.
Color keywordColor(int red, int green, int blue, HexManagedColorSpace managed)
{
    CLVHexColorSpec spec(managed);
    spec.setHexRed(std::uint64_t(red), std::uint64_t(green), std::uint64_t(blue));
    return spec.colorHexColorSpec();
}

// Steps 1 and 2 of every builder: held already, or the user's list of the name adopted. True
// when there is nothing to build.
bool holdOrAdopt(const QString &name)
{
    // Copying the pointer shares the map, so the assignment further down changes the run's lists
    // themselves.
    const std::shared_ptr<ColorListsByName> held = heldHexColorLists();
    // A held list wins over a saved one, whatever space it was made in. The managed space is no
    // argument here, which is why a change of space has to go through rebuildColorLists; calling a
    // builder again would change nothing.
    if (held->contains(name))
        return true;
    // A saved list is taken by its name alone, with no comparison of its keys or colours against
    // the tables. checkAndInstallColorLists looks at the adopted lists afterwards for the signs of
    // an outdated one.
    if (std::shared_ptr<const CLVColorList> saved = savedColorListNamed(name)) {
        (*held)[name] = std::move(saved);
        return true;
    }
    // Nothing has been stored under the name at this point, so the caller must build the list and
    // pass it to holdAndSave.
    return false;
}

// Takes the list by value because it ends up owned by the map: it is saved first, while still
// whole, and then moved into a shared constant object that readers can keep.
void holdAndSave(CLVColorList list)
{
    // A list that cannot be saved still serves this run; the colour-list code tells the user.
    (void)registerAndSaveColorList(list);
    // The name is taken before the move below. The right side of that assignment is evaluated
    // first, so asking the list for its name inside the brackets would read an object already
    // moved from.
    const QString name = list.name();
    (*heldHexColorLists())[name] = std::make_shared<const CLVColorList>(std::move(list));
}

// Taking the table by reference to an array lets the compiler deduce N, so a row added to a table
// is picked up with no count to update.
template <std::size_t N>
void buildKeywordList(const char *name, const KeywordColor (&colors)[N], HexManagedColorSpace managed)
{
    const QString listName = QLatin1String(name);
    // Leaves before the managed space is used, so the space matters only for a list that is really
    // built here.
    if (holdOrAdopt(listName))
        return;
    CLVColorList list(listName);
    for (const KeywordColor &color : colors)
        list.setColorForKey(QLatin1String(color.key), keywordColor(color.red, color.green, color.blue, managed));
    holdAndSave(std::move(list));
}

// Reads only the lists held in the map, so it must run after the builders. A list that is not held
// does not count as stale, and neither does a CSS list without the test key. Browser Safe is not
// tested itself, though it is rebuilt along with the other two.
bool heldListsAreStale()
{
    const std::shared_ptr<const CLVColorList> css = hexColorListWithToken(HexColorListToken::CSSKeyword);
    if (css) {
        if (const std::optional<Color> orange = css->colorWithKey(QLatin1String(kStaleTestCSSKey))) {
            // The stored colour may be in another space, so it is brought to sRGB before its blue
            // is compared with the fixed limit. The table's orange is 255, 165, 0, with no blue at
            // all, which leaves a wide gap below 0.25.
            const std::optional<Color> srgb =
                colorConvertedToSupportedColorSpace(orange->componentColor(), CLVSupportedColorSpace::SRGB);
            // The model is checked before the components are read, as index 2 means blue only in
            // an RGB colour. A failed conversion counts as not stale.
            if (srgb && srgb->model() == ColorModel::RGB && srgb->components[2] > kStaleOrangeBlue)
                return true;
        }
    }
    const std::shared_ptr<const CLVColorList> svg = hexColorListWithToken(HexColorListToken::SVGKeyword);
    // Here the absence of the key is the sign, not its colour: a held list without it makes the
    // whole set be rebuilt.
    return svg && !svg->colorWithKey(QLatin1String(kStaleTestSVGKey));
}

} // namespace

Color webSafeColorFromName(const QString &name, HexManagedColorSpace managed)
{
    CLVHexColorSpec spec(managed);
    // Taking the last six characters drops the "#" of a key. The length is tested first because
    // right(6) hands back a shorter string whole, so "F0A" would otherwise reach the spec; as it
    // is, the spec stays as constructed.
    if (name.size() >= 6)
        spec.setWithString(name.right(6));
    return spec.colorHexColorSpec();
}

void buildWebSafeList(HexManagedColorSpace managed)
{
    const QString listName = QLatin1String(kBrowserSafeColorListName);
    if (holdOrAdopt(listName))
        return;
    CLVColorList list(listName);
    for (const char *code : kBrowserSafeCodes) {
        // The key is made once and its colour is read back from it, so the two cannot disagree:
        // "FF9966" becomes the key "#FF9966" and the colour 255, 153, 102.
        const QString key = QLatin1Char('#') + QLatin1String(code);
        list.setColorForKey(key, webSafeColorFromName(key, managed));
    }
    holdAndSave(std::move(list));
}

void buildCSSKeywordList(HexManagedColorSpace managed)
{
    buildKeywordList(kCSSKeywordHexColorListName, kCSSKeywordColors, managed);
}

void buildSVGKeywordList(HexManagedColorSpace managed)
{
    buildKeywordList(kSVGKeywordColorListName, kSVGKeywordColors, managed);
}

// On a later call in the same run the three builders return at once, because their lists are held,
// and only the staleness test does any work.
void checkAndInstallColorLists(HexManagedColorSpace managed)
{
    buildCSSKeywordList(managed);
    buildWebSafeList(managed);
    buildSVGKeywordList(managed);
    // One stale list is enough to replace all three. The test is not repeated after the rebuild,
    // so this cannot loop.
    if (heldListsAreStale())
        rebuildColorLists(managed);
}

// Both the held entry and the saved copy have to go before the builders run, as holdOrAdopt would
// accept either one and skip the build. Code that still has a pointer to an old list keeps that
// list with its old colours, and must ask hexColorListWithToken again to get the new one.
void rebuildColorLists(HexManagedColorSpace managed)
{
    for (const char *name : {kCSSKeywordHexColorListName, kBrowserSafeColorListName, kSVGKeywordColorListName}) {
        const QString listName = QLatin1String(name);
        // Removed whether held or not, so that no saved copy in the old space is adopted again.
        heldHexColorLists()->erase(listName);
        removeApplicationColorList(listName);
    }
    buildCSSKeywordList(managed);
    buildWebSafeList(managed);
    buildSVGKeywordList(managed);
}

std::shared_ptr<const CLVColorList> hexColorListWithToken(HexColorListToken token)
{
    // This name must equal the one the builder stored the list under, or the lookup finds nothing.
    const QString name = nameFromHexColorList(token);
    if (name.isEmpty())
        return nullptr;
    const std::shared_ptr<const ColorListsByName> held = heldHexColorLists();
    // Uses find because a lookup must not add an entry: an empty one under the name would make
    // holdOrAdopt report the list as held, and it would never be built.
    const auto found = held->find(name);
    return found == held->end() ? nullptr : found->second;
}

} // namespace velloran
