/*
 * Gathers the colour lists a BMP export can choose from and turns them, with a layout
 * specification, into the contents of two pop-ups. The collected lists come back in a vector of
 * the type the menu builder takes as its second argument. A depth of millions of colours gives one
 * fixed title; the other depths give four fixed items followed by the known lists, each tested
 * against the depth. Lists are shared read-only and told apart by name alone: duplicates, the
 * selected item and the list to view are all settled by comparing names.
 */
#include "formats/export/BmpColorListMenu.h"

#include "attributes/Color.h"
#include "formats/export/CLVExport.h"
#include "formats/export/CLVWinImageSpec.h"
#include "formats/export/ExportColorTables.h"
#include "foundation/LocalizedStrings.h"
#include "model/archive/ApplicationSupportFiles.h"
#include "model/colorlists/CLVColorList.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace velloran {

namespace {

constexpr int kBmpSixteenColors = 16;
constexpr int kBmpMostColors = 256;
constexpr qint64 kBmpColorListFileLimit = 4 * 1024 * 1024;

// Only lists of plain RGB colours, of a count the depth holds, can be written as its table.
bool bmpListSuitsDepth(const CLVColorList &list, WinImageColorDepth depth)
{
    // The ranges do not overlap: a list of 16 keys suits Colors16 alone, one of 17 to 256 keys
    // suits the other depths, and one of 257 suits none.
    const Index count = list.count();
    const bool sized = depth == WinImageColorDepth::Colors16 ? count <= kBmpSixteenColors
                                                              : count > kBmpSixteenColors && count <= kBmpMostColors;
    if (!sized)
        return false;
    return std::all_of(list.allKeys().begin(), list.allKeys().end(), [&list](const QString &key) {
        const std::optional<Color> color = list.colorWithKey(key);
        return color && color->kind() == ColorKind::Component && color->model() == ColorModel::RGB;
    });
}

// Looks through the two built-in lists before the known ones, so a saved list that shares a
// built-in name never hides it. Null entries are passed over, and null comes back when no list has
// the name.
std::shared_ptr<const CLVColorList> bmpListNamed(const QString &name,
                                                 const std::vector<std::shared_ptr<const CLVColorList>> &knownLists)
{
    for (const std::shared_ptr<const CLVColorList> &fixed : {windows16ColorList(), webSafeColorList()}) {
        if (fixed && fixed->name() == name)
            return fixed;
    }
    for (const std::shared_ptr<const CLVColorList> &list : knownLists) {
        if (list && list->name() == name)
            return list;
    }
    return nullptr;
}

} // namespace

std::vector<std::shared_ptr<const CLVColorList>> bmpKnownColorLists()
{
    // These two go in unchecked, so a reader of the vector must allow for null entries, as both
    // loops over knownLists here do.
    std::vector<std::shared_ptr<const CLVColorList>> lists{velloranHSBToolbarColorList(), cssKeywordColorList()};
    const QString support = applicationSupportFolderPath();
    if (support.isEmpty())
        return lists;
    const QDir folder(support + QLatin1Char('/') + QLatin1String(kColorListsFolderName));
    for (const QFileInfo &file : folder.entryInfoList({QStringLiteral("*.plist")}, QDir::Files, QDir::Name)) {
        // A file of exactly 4,194,304 bytes is still read; one byte more and it is skipped before
        // loading.
        if (file.size() > kBmpColorListFileLimit)
            continue;
        // Lists are looked up by file name without the last suffix: "My.Set.plist" asks for
        // "My.Set".
        if (std::shared_ptr<const CLVColorList> list = savedColorListNamed(file.completeBaseName()))
            lists.push_back(std::move(list));
    }
    return lists;
}

BmpColorListMenu bmpColorListMenu(const CLVWinImageSpec &spec, const std::vector<std::shared_ptr<const CLVColorList>> &knownLists)
{
    BmpColorListMenu menu;
    const WinImageColorDepth depth = spec.colorDepthWIS();
    if (depth == WinImageColorDepth::Millions || depth == WinImageColorDepth::MillionsWithAlpha) {
        menu.lists.push_back({clvLocalizedString(depth == WinImageColorDepth::Millions ? QStringLiteral("16.7 Million")
                                                                                       : QStringLiteral("XP Millions With Alpha")),
                              true});
        // The early return leaves the view part at its defaults, no list and disabled.
        menu.listsEnabled = false;
        menu.selected = 0;
        return menu;
    }
    const bool sixteen = depth == WinImageColorDepth::Colors16;
    const bool most = depth == WinImageColorDepth::Colors256;
    const std::shared_ptr<const CLVColorList> windows = windows16ColorList();
    const std::shared_ptr<const CLVColorList> webSafe = webSafeColorList();
    menu.lists.push_back({windows ? windows->name() : QString(), sixteen});
    menu.lists.push_back({webSafe ? webSafe->name() : QString(), most});
    menu.lists.push_back({CLVExport::nameFromExportColorTable(ExportColorTable::Best16, true), sixteen});
    menu.lists.push_back({CLVExport::nameFromExportColorTable(ExportColorTable::Best256, true), most});
    for (const std::shared_ptr<const CLVColorList> &list : knownLists) {
        // An item whose title is already present is dropped, so the built-in item of that name
        // keeps its place and its enabled state.
        if (!list || std::any_of(menu.lists.begin(), menu.lists.end(),
                                 [&list](const BmpColorListMenuItem &item) { return item.title == list->name(); }))
            continue;
        menu.lists.push_back({list->name(), bmpListSuitsDepth(*list, depth)});
    }
    const QString &name = spec.colorListNameWIS();
    for (std::size_t index = 0; index < menu.lists.size(); ++index) {
        // The loop runs to the end, so if two items had the same title the later one would be
        // selected.
        if (menu.lists[index].title == name)
            menu.selected = int(index);
    }
    if (!name.isEmpty()) {
        if (std::shared_ptr<const CLVColorList> list = bmpListNamed(name, knownLists); list && list->count() > 0) {
            menu.viewedList = std::move(list);
            menu.viewEnabled = true;
        }
    }
    return menu;
}

} // namespace velloran
