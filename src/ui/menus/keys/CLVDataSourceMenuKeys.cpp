/*
 * Turns the merged key set into a tree that a Qt view can walk. rebuild() asks the callback for
 * the sets, keeps the merged one and notes each record's parent and row in placements_; an index
 * carries only the record's address, which is looked up there. Titles and keys are read from the
 * records when a view asks, so changed texts need just a dataChanged signal. Records added,
 * removed or replaced need a rebuild, because the noted rows and parents would no longer fit.
 */
#include "ui/menus/keys/CLVDataSourceMenuKeys.h"

#include "foundation/LocalizedStrings.h"

#include <QApplication>
#include <QFont>
#include <QPalette>

namespace velloran {

CLVDataSourceMenuKeys::CLVDataSourceMenuKeys(Sets sets, QObject *parent)
    : QAbstractItemModel(parent), sets_(std::move(sets))
{
    // The callback runs already here, so it must be able to answer while its owner is still being
    // built.
    rebuild();
}

void CLVDataSourceMenuKeys::rebuild()
{
    // The set and the placements change together inside the reset, so a view is not told to read
    // again until both fit each other.
    beginResetModel();
    keys_ = sets_().merged();
    placements_.clear();
    if (keys_)
        place(keys_->menuRecords(), nullptr);
    endResetModel();
}

void CLVDataSourceMenuKeys::place(const MenuRecordList &records, const CLVMenuRecord *parent)
{
    for (std::size_t row = 0; row < records.size(); ++row) {
        const MenuRecordPtr &record = records[row];
        // The third item of a top-level menu gets that menu's record as parent and row 2; a
        // top-level record gets a null parent.
        placements_[record.get()] = Placement{record, parent, int(row)};
        place(record->childrenMenuRecords(), record.get());
    }
}

void CLVDataSourceMenuKeys::refreshAll()
{
    if (!keys_)
        return;
    for (const MenuRecordPtr &record : keys_->menuRecords())
        emitChanged(record.get(), true);
}

void CLVDataSourceMenuKeys::reloadRecord(const CLVMenuRecord *record, bool withChildren)
{
    // A null record, or one the shown set does not hold, is ignored before anything reads it.
    if (record && placements_.count(record))
        emitChanged(record, withChildren);
}

void CLVDataSourceMenuKeys::emitChanged(const CLVMenuRecord *record, bool withChildren)
{
    const QModelIndex first = indexOfRecord(record, NameColumn);
    if (!first.isValid())
        return;
    // One signal spans both columns, since a change can touch the title as well as the key.
    Q_EMIT dataChanged(first, indexOfRecord(record, CommandColumn));
    if (!withChildren)
        return;
    for (const MenuRecordPtr &child : record->childrenMenuRecords())
        emitChanged(child.get(), true);
}

MenuRecordPtr CLVDataSourceMenuKeys::recordAtIndex(const QModelIndex &index) const
{
    if (!index.isValid() || index.model() != this)
        return nullptr;
    // The stored address serves only as a map key and is not dereferenced, so an index kept across
    // a rebuild cannot reach a record that is gone.
    const auto found = placements_.find(static_cast<const CLVMenuRecord *>(index.internalPointer()));
    return found == placements_.end() ? nullptr : found->second.record;
}

QModelIndex CLVDataSourceMenuKeys::indexOfRecord(const CLVMenuRecord *record, int column) const
{
    const auto found = placements_.find(record);
    if (found == placements_.end())
        return {};
    return createIndex(found->second.row, column, const_cast<CLVMenuRecord *>(record));
}

const MenuRecordList *CLVDataSourceMenuKeys::recordsUnder(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return keys_ ? &keys_->menuRecords() : nullptr;
    // The list is handed out by address and outlives this local share, because placements_ holds
    // the record until the next rebuild.
    const MenuRecordPtr record = recordAtIndex(parent);
    return record ? &record->childrenMenuRecords() : nullptr;
}

QModelIndex CLVDataSourceMenuKeys::index(int row, int column, const QModelIndex &parent) const
{
    const MenuRecordList *records = recordsUnder(parent);
    if (!records || row < 0 || std::size_t(row) >= records->size() || column < 0 || column > CommandColumn)
        return {};
    return createIndex(row, column, (*records)[std::size_t(row)].get());
}

QModelIndex CLVDataSourceMenuKeys::parent(const QModelIndex &child) const
{
    if (!child.isValid())
        return {};
    const auto found = placements_.find(static_cast<const CLVMenuRecord *>(child.internalPointer()));
    // A top-level record has no parent record, which Qt expects to see as an invalid index.
    if (found == placements_.end() || !found->second.parent)
        return {};
    return indexOfRecord(found->second.parent, NameColumn);
}

int CLVDataSourceMenuKeys::rowCount(const QModelIndex &parent) const
{
    // Only cells of the first column have children; without this the Command cell would offer the
    // same subtree again.
    if (parent.isValid() && parent.column() != NameColumn)
        return 0;
    const MenuRecordList *records = recordsUnder(parent);
    return records ? int(records->size()) : 0;
}

int CLVDataSourceMenuKeys::columnCount(const QModelIndex &) const
{
    return 2;
}

QString CLVDataSourceMenuKeys::nameOfRecord(const CLVMenuRecord &record)
{
    // An empty user title counts as none. With the path File, Save and no title the row reads
    // "Save"; with the title "Store" it reads "Store"; with neither title nor path it shows the
    // application's name.
    if (record.menuName() && !record.menuName()->isEmpty())
        return *record.menuName();
    if (!record.menuNames().isEmpty())
        return record.menuNames().constLast();
    return QLatin1String(kMenuRecordApplicationName);
}

QString CLVDataSourceMenuKeys::commandOfRecord(const CLVMenuRecord &record)
{
    if (!record.hasKeyEquivalent())
        return {};
    return record.commandKeyDisplayString().value_or(QString());
}

QVariant CLVDataSourceMenuKeys::data(const QModelIndex &index, int role) const
{
    const MenuRecordPtr record = recordAtIndex(index);
    if (!record)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return index.column() == NameColumn ? nameOfRecord(*record) : commandOfRecord(*record);
    case Qt::ForegroundRole:
        if (!record->changeAllowed())
            return QApplication::palette().color(QPalette::Disabled, QPalette::Text);
        return {};
    case Qt::FontRole: {
        // The user set is asked for afresh at each call, not kept with keys_, so a cleared item
        // loses its bold face on a plain repaint.
        const MenuKeysPtr user = sets_().user();
        if (record->changeAllowed() && user
            && CLVMenuRecord::matchingMenuRecordWithMenuRecords(*record, user->menuRecords())) {
            QFont bold = QApplication::font();
            bold.setBold(true);
            return bold;
        }
        return {};
    }
    default:
        return {};
    }
}

Qt::ItemFlags CLVDataSourceMenuKeys::flags(const QModelIndex &index) const
{
    const MenuRecordPtr record = recordAtIndex(index);
    if (!record)
        return Qt::NoItemFlags;
    // Items that may not change cannot even be selected.
    return record->changeAllowed() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::ItemIsEnabled;
}

QVariant CLVDataSourceMenuKeys::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return section == NameColumn ? clvLocalizedString(QStringLiteral("Name"))
                                 : clvLocalizedString(QStringLiteral("Command"));
}

} // namespace velloran
