/*
 * Builds the built-in pattern lists from tables of tile names and from numbered runs of tiles,
 * finds them by name and writes the missing ones. defaultPatternColorListWithName is the centre:
 * it sends a name to the family tables, to a builder or to the saved lists, and the install
 * functions write what it answers. Two stores are shared, the lists saved by name and the cache of
 * lists built in this run, and the order in which a helper asks them decides its answer. The two
 * toolbar builders use the same tables but return fresh lists and touch neither store.
 */
#include "model/colorlists/DefaultPatternColorLists.h"

#include "attributes/ColorListKeys.h"
#include "foundation/LocalizedStrings.h"
#include "model/colorlists/BuiltInPatternTiles.h"
#include "model/colorlists/ColorListsOfTheRun.h"
#include "model/colorlists/DXFColorList.h"
#include "model/colorlists/DefaultColorListNames.h"
#include "model/colorlists/ToolbarPatternColorLists.h"

#include <QSet>

#include <span>

namespace velloran {

namespace {

// One tile and its key in a family list. The image name goes to patternColorFromName; the key
// passes through entryKey first, so the text here is not always the final key.
struct PatternEntry {
    const char *image;
    const char *key;
};

// Ties a list name to its table. The span does not own the entries, so it must point to an array
// that lives as long as the program, as the constexpr tables here do.
struct FamilyList {
    const char *name;
    std::span<const PatternEntry> entries;
};

// The order of a table is the order in which its colours are added. This table and the Metal,
// Shimmer, Stone and Texture tables also go together into the texture toolbar list under these
// same keys, so a key must stay unique across those five.
constexpr PatternEntry kBrick[] = {{"Brick_Ancient", "Ancient"}, {"Brick_Bricks", "Bricks"}, {"Brick_Herring", "HerringBone"},
                                   {"Brick_Old", "Old"},         {"Brick_Red", "Red"},       {"Brick_Yellow", "Yellow"}};
constexpr PatternEntry kMetal[] = {{"Metal_Bamboo", "Bamboo"}, {"Metal_Brushed", "Brushed"}, {"Metal_Cast", "Cast"},
                                   {"Metal_Curtain", "Curtain"}, {"Metal_Foil", "Foil"},     {"Metal_Nails", "Nails"},
                                   {"Metal_Patch", "Patch"}};
constexpr PatternEntry kShimmer[] = {{"Shimmer_BlueWater", "Blue Water"}, {"Shimmer_ClearWater", "Clear Water"},
                                     {"Shimmer_PoolWater", "Pool Water"}, {"Shimmer_Cinder", "Cinder"},
                                     {"Shimmer_HotCoals", "Hot Coals"},   {"Shimmer_PurpleBoil", "Purple Boil"},
                                     {"Shimmer_PurpleSmoke", "Purple Smoke"}};
constexpr PatternEntry kStone[] = {{"Stone_Column", "Column"}, {"Stone_Granite", "Granite"},      {"Stone_Gravel", "Gravel"},
                                   {"Stone_Marble", "Marble"}, {"Stone_OldCity", "Old City"},    {"Stone_PeaGravel", "Pea Gravel"},
                                   {"Stone_Rough", "Rough"}};
constexpr PatternEntry kTexture[] = {{"Texture_Bark", "Bark"},           {"Texture_Cork", "Cork"},
                                     {"Texture_FineBlue", "Fine Blue"},  {"Texture_GrayCarpet", "Gray Carpet"},
                                     {"Texture_GreenPlaid", "Green Plaid"}, {"Texture_Skin", "Skin"}};
constexpr PatternEntry kWood[] = {{"Wood_Cherry", "Cherry"}, {"Wood_FineGrain", "Fine Grain"}, {"Wood_Inlay", "Inlay"},
                                  {"Wood_Lattice", "Lattice"}, {"Wood_Panel", "Panel"},       {"Wood_Parquet", "Parquet"},
                                  {"Wood_Weave", "Weave"}};
// This table and those after it, up to Squares, also number the pattern toolbar keys by position.
// An entry inserted or moved here shifts the toolbar keys of all entries that follow it.
constexpr PatternEntry kBlocks[] = {{"Blocks_Brick", "Brick"},
                                    {"Blocks_DenseTilted", "Dense Tilted"},
                                    {"Blocks_Diamond", "Diamond"},
                                    {"Blocks_TiltedBrick", "Tilted Brick"},
                                    {"Blocks_SparceTilted", "Sparce Tilted"}};
constexpr PatternEntry kChecker[] = {{"Checker_Black", "Black"},
                                     {"Checker_BlackDiamond", "Black Diamond"},
                                     {"Checker_Flag", "Flag"},
                                     {"Checker_GrayDiamond", "Gray Diamond"},
                                     {"Checker_WhiteDiamond", "White Diamond"}};
constexpr PatternEntry kCross[] = {{"Cross_BackForth", "Back Forth"}, {"Cross_CrissCross", "Criss Cross"},
                                   {"Cross_Dense", "Dense"},          {"Cross_Dotted", "Dotted"},
                                   {"Cross_Faint", "Faint"},          {"Cross_Peaked", "Peaked"},
                                   {"Cross_Solid", "Solid"},          {"Cross_Sparce", "Sparce"},
                                   {"Cross_Xes", "Xs"}};
constexpr PatternEntry kDot[] = {{"Dot_Black", "Black"},
                                 {"Dot_BlackOnWhite", "Black on White"},
                                 {"Dot_Gray", "Gray"},
                                 {"Dot_SparceWhite", "Sparce White"},
                                 {"Dot_White", "White"},
                                 {"Dot_WhiteOnBlack", "White on Black"}};
constexpr PatternEntry kLines[] = {{"Lines_AcrossAlternate", "Across Alternate"},
                                   {"Lines_AcrossThick", "Across Thick"},
                                   {"Lines_Dashes", "Dashes"},
                                   {"Lines_DownAlternate", "Down Alternate"},
                                   {"Lines_DownThin", "Down Thin"}};
constexpr PatternEntry kRipples[] = {{"Ripples_BlackPeaks", "Black Peaks"}, {"Ripples_Dense", "Dense"},
                                     {"Ripples_LinedPeaks", "Lined Peaks"}, {"Ripples_ZigZag", "Zig Zag"},
                                     {"Ripples_Sparce", "Sparce"}};
// The first key is the localised "Dash"; the Squares list uses the first five keys.
constexpr PatternEntry kSlants[] = {{"Slants_Dash", "Dash"},
                                    {"Slants_DashAlternate", "Dash Alternate"},
                                    {"Slants_ThickDense", "Thick Dense"},
                                    {"Slants_ThickSparce", "Thick Sparce"},
                                    {"Slants_ThinDense", "Thin Dense"},
                                    {"Slants_ThinSparce", "Thin Sparce"},
                                    {"Slants_TriAlternate", "Tri Alternate"}};
// Sharing keys with Slants is possible because each family fills a list of its own, and the
// pattern toolbar list makes numbered keys instead of using these.
constexpr PatternEntry kSquares[] = {{"Squares_Black", "Dash"},
                                     {"Squares_Dotted", "Dash Alternate"},
                                     {"Squares_Tiles", "Thick Dense"},
                                     {"Squares_White", "Thick Sparce"},
                                     {"Squares_Windows", "Thin Dense"}};

// The table that defaultPatternColorListWithName searches first. A name listed here is answered by
// familyList alone and never reaches the comparisons after that search.
constexpr FamilyList kFamilyLists[] = {
    {"Brick.vlodoc", kBrick},     {"Metal.vlodoc", kMetal}, {"Shimmer.vlodoc", kShimmer}, {"Stone.vlodoc", kStone},
    {"Texture.vlodoc", kTexture}, {"Wood.vlodoc", kWood},   {"Blocks.vlodoc", kBlocks},   {"Checker.vlodoc", kChecker},
    {"Cross.vlodoc", kCross},     {"Dot.vlodoc", kDot},     {"Lines.vlodoc", kLines},     {"Ripples.vlodoc", kRipples},
    {"Slants.vlodoc", kSlants},   {"Squares.vlodoc", kSquares}};

QString entryKey(const PatternEntry &entry)
{
    // Only the word "Dash" passes through the translations: the other keys are fixed texts.
    const QString key = QString::fromLatin1(entry.key);
    // The whole key must match, so "Dash Alternate" stays as it is. The translated key is fixed
    // when the list is built, in the language in use at that moment.
    return key == QLatin1String("Dash") ? clvLocalizedString(key) : key;
}

void addPattern(CLVColorList &list, const QString &key, const QString &image)
{
    // A missing tile leaves its entry out.
    if (std::optional<Color> color = patternColorFromName(image))
        list.setColorForKey(key, *color);
}

void addEntries(CLVColorList &list, std::span<const PatternEntry> entries)
{
    for (const PatternEntry &entry : entries)
        addPattern(list, entryKey(entry), QString::fromLatin1(entry.image));
}

// The width is a minimum filled with zeros: number 5 gives "05" at width 2 and "5" at width 1,
// while 103 at width 2 stays "103".
QString numbered(const char *prefix, int number, int width)
{
    return QString::fromLatin1(prefix) + QStringLiteral("%1").arg(number, width, 10, QLatin1Char('0'));
}

CLVColorList buildMacDrawIIList()
{
    CLVColorList list(QStringLiteral("MacDrawII.vlodoc"));
    // Width 1 leaves the numbers without padding, so the run goes from "MacDrawII_3" to
    // "MacDrawII_52", and each name serves as both key and tile.
    for (int number = 3; number <= 52; ++number)
        addPattern(list, numbered("MacDrawII_", number, 1), numbered("MacDrawII_", number, 1));
    return list;
}

CLVColorList buildMacDrawOrigList()
{
    CLVColorList list(QStringLiteral("MacDrawOrig.vlodoc"));
    // Tiles for the keys 4 to 9, in that order; the index below is the number less 4, so the table
    // must keep exactly these six places.
    const char *first[] = {"ClarisDraw_05", "MacDrawII_4", "ClarisDraw_07", "MacDrawII_6", "ClarisDraw_12", "ClarisDraw_14"};
    for (int number = 4; number <= 36; ++number) {
        // From 10 on, the key number is one above the tile number: "MacDrawOrig_10" shows
        // "MacDrawII_9" and "MacDrawOrig_36" shows "MacDrawII_35". The table is read only below
        // 10, which keeps its index within 0 to 5.
        const QString image = number < 10 ? QString::fromLatin1(first[number - 4]) : numbered("MacDrawII_", number - 1, 1);
        addPattern(list, numbered("MacDrawOrig_", number, 1), image);
    }
    return list;
}

CLVColorList buildClarisDrawList()
{
    CLVColorList list(QStringLiteral("ClarisDraw.vlodoc"));
    // Width 2 is part of the tile names: the run starts at "ClarisDraw_02", and an unpadded name
    // would not match the padded ones used in the MacDrawOrig table.
    for (int number = 2; number <= 63; ++number)
        addPattern(list, numbered("ClarisDraw_", number, 2), numbered("ClarisDraw_", number, 2));
    return list;
}

CLVColorList buildWallpaperList()
{
    CLVColorList list(QStringLiteral("AW_Wallpaper.vlodoc"));
    for (const char *run : {"AW_Gonzo_", "AW_Object_", "AW_Paper_", "AW_Stone_", "AW_Textiles_"}) {
        // Each run is tried with the numbers 00 to 19, 100 names in all. A run with fewer tiles
        // simply gives fewer entries, since addPattern leaves out a name without a tile.
        for (int number = 0; number < 20; ++number)
            addPattern(list, numbered(run, number, 2), numbered(run, number, 2));
    }
    return list;
}

CLVColorList buildWindows16List()
{
    // Plain colours, not tiles: the code holds red, green and blue as two hexadecimal digits each,
    // so "WD_800080" is half red and half blue. The keys are fixed English names and are not
    // translated.
    static constexpr std::pair<const char *, const char *> kColors[] = {
        {"Black", "WD_000000"},  {"White", "WD_FFFFFF"}, {"Red", "WD_FF0000"},   {"Yellow", "WD_FFFF00"},
        {"Lime", "WD_00FF00"},   {"Aqua", "WD_00FFFF"},  {"Blue", "WD_0000FF"},  {"Fuchsia", "WD_FF00FF"},
        {"Gray", "WD_808080"},   {"Silver", "WD_C0C0C0"}, {"Maroon", "WD_800000"}, {"Olive", "WD_808000"},
        {"Green", "WD_008000"},  {"Teal", "WD_008080"},  {"Navy", "WD_000080"},  {"Purple", "WD_800080"}};
    CLVColorList list(QString::fromLatin1(kWindows16ColorListName));
    for (const auto &[key, code] : kColors)
        list.setColorForKey(QString::fromLatin1(key), colorFromWebSafeKey(QString::fromLatin1(code)));
    return list;
}

// The pattern lists built this run: the run's share of them.
std::shared_ptr<ColorListsByName> builtInListCache()
{
    return builtInPatternColorListsOfTheRun();
}

// The family lists: built and held when nothing is stored; none when a stored list exists.
std::shared_ptr<const CLVColorList> familyList(const FamilyList &family)
{
    const QString name = QString::fromLatin1(family.name);
    // The local pointer keeps the map alive while the iterator from it is in use.
    const std::shared_ptr<ColorListsByName> cache = builtInListCache();
    // The cache is asked before the saved lists. A family list built in this run is therefore
    // still answered after it has been written, while one that was stored before its first use is
    // answered with none.
    if (auto found = cache->find(name); found != cache->end())
        return found->second;
    // This answer is not cached, so the saved lists are asked again on the next call.
    if (savedColorListNamed(name))
        return nullptr;
    CLVColorList list(name);
    addEntries(list, family.entries);
    // The cache and the caller share one list, which is const so that neither can change it for
    // the other.
    return (*cache)[name] = std::make_shared<const CLVColorList>(std::move(list));
}

// The heritage and wallpaper lists: the stored list or the built one, held for the run.
std::shared_ptr<const CLVColorList> heldList(const QString &name, CLVColorList (*build)())
{
    const std::shared_ptr<ColorListsByName> cache = builtInListCache();
    if (auto found = cache->find(name); found != cache->end())
        return found->second;
    // The builder runs only when neither the cache nor the saved lists have the name. Unlike
    // familyList, this hands out the stored list, and whichever list is found first stays the
    // answer for as long as the cache holds it.
    std::shared_ptr<const CLVColorList> list = savedColorListNamed(name);
    if (!list)
        list = std::make_shared<const CLVColorList>(build());
    return (*cache)[name] = list;
}

// The stored list, else the built one, registered and written.
std::shared_ptr<const CLVColorList> storedOrWrittenList(const QString &name, CLVColorList (*build)())
{
    if (std::shared_ptr<const CLVColorList> saved = savedColorListNamed(name))
        return saved;
    // The list is asked for again by name after the save, so the caller gets the registered list
    // and not a separate copy.
    registerAndSaveColorList(build());
    return savedColorListNamed(name);
}

} // namespace

std::optional<Color> patternColorFromName(const QString &imageName)
{
    const QImage tile = builtInPatternTile(imageName);
    // A null tile means that the name has no picture. Answering none here is what lets addPattern
    // skip the entry instead of adding an empty pattern.
    return tile.isNull() ? std::nullopt : std::optional(Color::pattern(tile));
}

std::shared_ptr<const CLVColorList> nuClarisDrawColorList()
{
    return storedOrWrittenList(QStringLiteral("ClarisDraw.vlodoc"), buildClarisDrawList);
}

std::shared_ptr<const CLVColorList> nuWindows16ColorList()
{
    return storedOrWrittenList(QString::fromLatin1(kWindows16ColorListName), buildWindows16List);
}

CLVColorList buildPatternToolbarColorList()
{
    CLVColorList list(QString::fromLatin1(kToolbarPatternListName));
    // Each toolbar key shows the ClarisDraw tile of the same number, from 02 to 63, which is why
    // the families below begin at 64.
    for (int number = 2; number <= 63; ++number)
        addPattern(list, numbered("Toolbar_", number, 2), numbered("ClarisDraw_", number, 2));
    // The geometric families, numbered on from 64 in their order; three keys break the numbering.
    int number = 64;
    for (const auto &entries : {std::span<const PatternEntry>(kBlocks), std::span<const PatternEntry>(kChecker),
                                std::span<const PatternEntry>(kCross), std::span<const PatternEntry>(kDot),
                                std::span<const PatternEntry>(kLines), std::span<const PatternEntry>(kRipples),
                                std::span<const PatternEntry>(kSlants), std::span<const PatternEntry>(kSquares)}) {
        for (const PatternEntry &entry : entries) {
            const QString image = QString::fromLatin1(entry.image);
            if (image == QLatin1String("Slants_ThickDense")) {
                // The left-out tile still uses up its number, 101, so that the next one,
                // "Slants_ThickSparce", keeps "Toolbar_102".
                ++number;
                continue;
            }
            // The number advances even when the key is replaced below: "Dot_BlackOnWhite" uses up
            // 84 and "Slants_ThinDense" 103, so their neighbours keep 85 and 104.
            QString key = numbered("Toolbar_", number++, 2);
            if (image == QLatin1String("Dot_BlackOnWhite"))
                key = QStringLiteral("Toolbar_824");
            else if (image == QLatin1String("Slants_ThinDense"))
                key = QStringLiteral("Thin Toolbar_103");
            addPattern(list, key, image);
        }
    }
    return list;
}

CLVColorList buildTextureToolbarColorList()
{
    CLVColorList list(QString::fromLatin1(kToolbarTextureListName));
    // Wood is not among these families. The entries keep their family keys, such as "Ancient", and
    // not the numbered toolbar keys.
    for (const auto &entries : {std::span<const PatternEntry>(kBrick), std::span<const PatternEntry>(kMetal),
                                std::span<const PatternEntry>(kShimmer), std::span<const PatternEntry>(kStone),
                                std::span<const PatternEntry>(kTexture)})
        addEntries(list, entries);
    return list;
}

std::shared_ptr<const CLVColorList> defaultPatternColorListWithName(const QString &name)
{
    // Names are compared exactly, including case and ending. A match ends the search even when
    // familyList answers none because a stored copy exists.
    for (const FamilyList &family : kFamilyLists) {
        if (name == QLatin1String(family.name))
            return familyList(family);
    }
    if (name == QLatin1String("MacDrawII.vlodoc"))
        return heldList(name, buildMacDrawIIList);
    if (name == QLatin1String("MacDrawOrig.vlodoc"))
        return heldList(name, buildMacDrawOrigList);
    if (name == QLatin1String("AW_Wallpaper.vlodoc"))
        return heldList(name, buildWallpaperList);
    // heldList calls this only when no stored list was found, so nuClarisDrawColorList then
    // builds, registers and saves one. Asking for this name can therefore write a file, while
    // asking for the MacDraw and wallpaper lists only fills the cache. The lambda copies the list
    // because a builder returns it by value.
    if (name == QLatin1String("ClarisDraw.vlodoc"))
        return heldList(name, [] { return CLVColorList(*nuClarisDrawColorList()); });
    if (name == QLatin1String(kWindows16ColorListName))
        return heldList(name, [] { return CLVColorList(*nuWindows16ColorList()); });
    if (name == QLatin1String(kDXFColorListName))
        return nuDXFColorList();
    // The DXF hatches come only from a stored list: no hatch tiles ship.
    if (name == QLatin1String(kDefaultColorListName))
        return savedColorListNamed(name);
    return nullptr;
}

namespace {

void installDefaultListWithName(const QString &name, QSet<QString> &available)
{
    // A stored list stays as the user left it.
    if (available.contains(name) || savedColorListNamed(name))
        return;
    // None is a normal answer here, for instance for a name that is not built in; nothing is
    // written then.
    if (std::shared_ptr<const CLVColorList> list = defaultPatternColorListWithName(name)) {
        writeApplicationColorList(*list);
        available.insert(name);
    }
}

QSet<QString> availablePatternColorListNames()
{
    // Names are gathered once into a set, so the test for an existing list is a lookup by exact
    // name.
    QSet<QString> names;
    for (const std::shared_ptr<const CLVColorList> &list : availablePatternColorLists())
        names.insert(list->name());
    return names;
}

} // namespace

void installDefaultPatternColorListWithName(const QString &name)
{
    QSet<QString> available = availablePatternColorListNames();
    installDefaultListWithName(name, available);
}

void installDefaultPatternColorList()
{
    static bool installed = false;
    if (installed)
        return;
    // Set before the work, so a call made while the installation runs returns at once. A list that
    // could not be written is not tried again through this function in the same run. The flag has
    // no lock and relies on the main thread rule.
    installed = true;
    installMissingDefaultPatternColorLists();
}

void installMissingDefaultPatternColorLists()
{
    // At launch no list is read (each is read when first shown or used): a list registered or
    // stored under the name stays as the user left it, and only a missing one is written.
    for (const char *name : kDefaultColorListNames) {
        const QString listName = QString::fromLatin1(name);
        // The test must stay free of reading: savedColorListNamed in its place could load each
        // stored list at launch. It also has to come before the lookup below, which asks for the
        // saved list itself.
        if (colorListExistsWithoutReading(listName))
            continue;
        if (std::shared_ptr<const CLVColorList> list = defaultPatternColorListWithName(listName))
            writeApplicationColorList(*list);
    }
}

} // namespace velloran
