/*
 * Presents the trait tree to Qt as a model of two columns, name and switch, and keeps the tree in
 * the user defaults. Each index carries its node's tag instead of a pointer, and the node is
 * looked up by tag whenever it is needed. A tag holds the root number above bit 16, the group
 * number in the next byte and the item number in the lowest, with 0 for a level not reached. The
 * constructor loads the stored tree; after a change the caller reports it with switchesChanged and
 * saves it with storeSettings.
 */
#include "ui/layers/matchtraits/CLVMatchTraitsDataSource.h"

#include "foundation/LocalizedStrings.h"
#include "platform/UserDefaults.h"

namespace velloran {

namespace {

// The name a nameless node shows.
constexpr char kNamelessTrait[] = "Nope";

} // namespace

CLVMatchTraitsDataSource::CLVMatchTraitsDataSource(QObject *parent)
    : QAbstractItemModel(parent)
{
    const PlistValue &stored = UserDefaults::standard().value(QString::fromLatin1(kMatchTraitSettingsKey));
    // Without a stored dictionary the tree keeps the state it was constructed with.
    if (stored.isDictionary())
        tree_.loadPropertyListRepresentation(stored.toDictionary());
}

const MatchTraitSet *CLVMatchTraitsDataSource::nodeOf(const QModelIndex &index) const
{
    return index.isValid() ? tree_.traitSetWithTag(tagOf(index)) : nullptr;
}

QModelIndex CLVMatchTraitsDataSource::indexForTag(std::uint32_t tag, int column) const
{
    const std::uint64_t flags = std::uint64_t(tag) << 32;
    if (!tree_.traitSetWithTag(tag))
        return {};
    const int group = matchTraitGroupNumber(flags);
    const int item = matchTraitItemNumber(flags);
    // The deepest number that is not 0 gives the row, counted from 1 in the tag and from 0 in the
    // model: 0x020301 is row 0 in its group, 0x020300 row 2 under its root, and 0x020000 root row
    // 1. Children must therefore be numbered in the order they are stored, or index() and this
    // method would disagree.
    const int row = item ? item - 1 : group ? group - 1 : matchTraitRootNumber(flags) - 1;
    return createIndex(row, column, quintptr(tag));
}

void CLVMatchTraitsDataSource::switchesChanged(std::uint32_t tag)
{
    // The whole family of the root is announced, because one click can change switches above the
    // clicked row too.
    const int root = int(tag >> 16);
    const QModelIndex rootIndex = indexForTag(makeMatchTraitTag(root, 0, 0), kMatchTraitIncludeColumn);
    if (!rootIndex.isValid())
        return;
    Q_EMIT dataChanged(rootIndex, rootIndex);
    // Children are counted through column 0, since rowCount gives 0 for the switch column.
    const int groups = rowCount(index(rootIndex.row(), 0));
    for (int group = 1; group <= groups; ++group) {
        const QModelIndex groupIndex = indexForTag(makeMatchTraitTag(root, group, 0), kMatchTraitIncludeColumn);
        Q_EMIT dataChanged(groupIndex, groupIndex);
        // One signal can cover only rows with the same parent, so the items of each group are
        // announced separately.
        const int items = rowCount(index(groupIndex.row(), 0, rootIndex));
        if (items > 0) {
            Q_EMIT dataChanged(indexForTag(makeMatchTraitTag(root, group, 1), kMatchTraitIncludeColumn),
                               indexForTag(makeMatchTraitTag(root, group, items), kMatchTraitIncludeColumn));
        }
    }
}

void CLVMatchTraitsDataSource::storeSettings() const
{
    UserDefaults &defaults = UserDefaults::standard();
    defaults.setValue(QString::fromLatin1(kMatchTraitSettingsKey), tree_.propertyListRepresentation());
    defaults.synchronize();
}

QModelIndex CLVMatchTraitsDataSource::index(int row, int column, const QModelIndex &parent) const
{
    if (row < 0 || column < 0 || column > kMatchTraitIncludeColumn)
        return {};
    if (!parent.isValid())
        return row < kMatchTraitRootCount ? createIndex(row, column, quintptr(makeMatchTraitTag(row + 1, 0, 0))) : QModelIndex();
    const MatchTraitSet *node = nodeOf(parent);
    if (!node || row >= int(node->traitData.size()))
        return {};
    return createIndex(row, column, quintptr(matchTraitTag(node->traitData[std::size_t(row)].traitFlags)));
}

QModelIndex CLVMatchTraitsDataSource::parent(const QModelIndex &child) const
{
    if (!child.isValid())
        return {};
    // Clearing the lowest number in use gives the parent: 0x020301 leads to 0x020300, that to
    // 0x020000, and a root has none.
    const std::uint32_t tag = tagOf(child);
    if ((tag & 0xFF) != 0)
        return indexForTag(tag & 0xFFFF00);
    if ((tag & 0xFF00) != 0)
        return indexForTag(tag & 0xFF0000);
    return {};
}

int CLVMatchTraitsDataSource::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return int(tree_.matchTraits().size());
    if (parent.column() != kMatchTraitNameColumn)
        return 0;
    const MatchTraitSet *node = nodeOf(parent);
    return node ? int(node->traitData.size()) : 0;
}

int CLVMatchTraitsDataSource::columnCount(const QModelIndex &) const
{
    return 2;
}

QVariant CLVMatchTraitsDataSource::data(const QModelIndex &index, int role) const
{
    const MatchTraitSet *node = nodeOf(index);
    if (!node)
        return {};
    // Answered for both columns: the delegate paints the switch from it and the view passes it on
    // when the switch is clicked.
    if (role == kMatchTraitFlagsRole)
        return QVariant::fromValue(qulonglong(node->traitFlags));
    if (role == Qt::DisplayRole && index.column() == kMatchTraitNameColumn)
        return node->traitName.isEmpty() ? QString::fromLatin1(kNamelessTrait) : node->traitName;
    return {};
}

QVariant CLVMatchTraitsDataSource::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return clvLocalizedString(section == kMatchTraitNameColumn ? QStringLiteral("Name") : QStringLiteral("Include"));
}

Qt::ItemFlags CLVMatchTraitsDataSource::flags(const QModelIndex &index) const
{
    // Rows are neither checkable nor editable for Qt, as the switch is painted by the delegate and
    // its clicks are handled by the view.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

} // namespace velloran
