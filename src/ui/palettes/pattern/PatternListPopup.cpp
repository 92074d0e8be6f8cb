/*
 * Fills a combo box with the pattern lists under group headers and finds items again by list name.
 * Lists are matched to groups by short name, the part before ".vlodoc", while each item stores the
 * list's full name under a role of its own. Lookups go through that stored name, because the
 * visible text is localized and headers carry no name.
 */
#include "ui/palettes/pattern/PatternListPopup.h"

#include "foundation/LocalizedStrings.h"
#include "model/colorlists/CLVColorList.h"
#include "ui/panels/ColorListMenuItems.h"

#include <QComboBox>
#include <QStandardItemModel>

#include <array>
#include <map>
#include <vector>

namespace velloran {

namespace {

constexpr int kPatternListNameRole = Qt::UserRole + 41;
constexpr char kBuiltInSuffix[] = ".vlodoc";

struct PatternListGroup {
    const char *title;
    std::vector<const char *> members;
};

// The order here is the order in the pop-up, for groups and for members. Members are short names;
// one without an available list is passed over.
const std::array<PatternListGroup, 6> &patternListGroups()
{
    static const std::array<PatternListGroup, 6> groups{{
        {"Textures", {"Brick", "Stone", "Wood", "Metal", "Shimmer", "Texture"}},
        {"Geometric", {"Lines", "Slants", "Cross", "Checker", "Squares", "Blocks", "Dot", "Ripples"}},
        {"Hatches", {"DXF_HATCHES"}},
        {"Wallpaper", {"AW_Wallpaper"}},
        {"Heritage", {"MacDrawOrig", "MacDrawII", "ClarisDraw"}},
        {"Toolbar", {"Toolbar", "ToolbarTextures"}},
    }};
    return groups;
}

QString shortListName(const QString &name)
{
    // Cuts at the first occurrence, wherever it stands: "Brick.vlodoc" becomes "Brick", and a name
    // without the suffix stays whole.
    const qsizetype suffix = name.indexOf(QLatin1String(kBuiltInSuffix));
    return suffix < 0 ? name : name.left(suffix);
}

void addHeader(QComboBox &popup, const QString &title)
{
    popup.addItem(clvLocalizedString(title));
    // Without flags the item can be neither chosen nor highlighted, but it still counts in the
    // indices.
    if (auto *model = qobject_cast<QStandardItemModel *>(popup.model()))
        model->item(popup.count() - 1)->setFlags(Qt::NoItemFlags);
}

void addList(QComboBox &popup, const std::shared_ptr<const CLVColorList> &list)
{
    popup.addItem(clvLocalizedString(list->name()));
    popup.setItemData(popup.count() - 1, list->name(), kPatternListNameRole);
    setColorListOfMenuItem(popup, popup.count() - 1, list);
}

} // namespace

void fillGroupedPatternListPopup(QComboBox &popup)
{
    // Short name to the list's full name, in first-seen order; a later list replaces an earlier.
    std::vector<QString> order;
    std::map<QString, std::shared_ptr<const CLVColorList>> byShortName;
    for (const std::shared_ptr<const CLVColorList> &list : availablePatternColorLists()) {
        const QString shortName = shortListName(list->name());
        // Tested before the map is written, so each short name enters the order once.
        // "Brick.vlodoc" followed by "Brick" keeps the first one's place but offers the second
        // list.
        if (!byShortName.contains(shortName))
            order.push_back(shortName);
        byShortName[shortName] = list;
    }
    // Drops the caller's own items too, so they have to be added again after each refill.
    popup.clear();
    std::map<QString, bool> used;
    for (const PatternListGroup &group : patternListGroups()) {
        bool headed = false;
        for (const char *member : group.members) {
            const auto found = byShortName.find(QString::fromLatin1(member));
            if (found == byShortName.end())
                continue;
            // The header is added with the group's first list found, so a group without lists
            // shows no header.
            if (!headed)
                addHeader(popup, QString::fromLatin1(group.title));
            headed = true;
            addList(popup, found->second);
            used[found->first] = true;
        }
    }
    bool headed = false;
    // Whatever no group claimed follows in first-seen order, not in the map's alphabetical one.
    for (const QString &shortName : order) {
        if (used.contains(shortName))
            continue;
        if (!headed)
            addHeader(popup, QStringLiteral("Other"));
        headed = true;
        addList(popup, byShortName[shortName]);
    }
}

QString patternListNameOfItem(const QComboBox &popup, int index)
{
    return popup.itemData(index, kPatternListNameRole).toString();
}

int firstPatternListItem(const QComboBox &popup)
{
    return firstColorListMenuItem(popup);
}

int patternListItemNamed(const QComboBox &popup, const QString &name)
{
    if (name.isEmpty())
        return -1;
    // The exact name wins; short names are compared only when it is not there.
    if (const int exact = popup.findData(name, kPatternListNameRole, Qt::MatchExactly); exact >= 0)
        return exact;
    // "Brick.vlodoc" is offered as "Brick" when the file-named list came later.
    const QString shortName = shortListName(name);
    for (int index = 0; index < popup.count(); ++index) {
        const QString item = patternListNameOfItem(popup, index);
        // Headers and commands give an empty name and must not take part in the comparison.
        if (!item.isEmpty() && shortListName(item) == shortName)
            return index;
    }
    return -1;
}

} // namespace velloran
