/*
 * Serves a flat list of texts to a Qt view as a two-column table and hands edits to the host
 * panel. Two neighbouring texts make one row, so row and column are turned into one list index. An
 * edit does not touch the list: new text appears when setTabsTable replaces it.
 */
#include "ui/palettes/tabs/CLVTabsTableDataSource.h"

#include "foundation/LocalizedStrings.h"
#include "ui/palettes/tabs/CLVTabPanel.h"

namespace velloran {

CLVTabsTableDataSource::CLVTabsTableDataSource(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void CLVTabsTableDataSource::setTabsTable(QStringList texts)
{
    // The reset pair tells attached views to drop their indexes, since the row count may change
    // with the list.
    beginResetModel();
    texts_ = std::move(texts);
    endResetModel();
}

int CLVTabsTableDataSource::rowCount(const QModelIndex &parent) const
{
    // Valid parents have no children, as the table is flat. An unpaired last text makes no row:
    // five texts give two rows.
    return parent.isValid() ? 0 : int(texts_.size() / 2);
}

int CLVTabsTableDataSource::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 2;
}

QString CLVTabsTableDataSource::objectValue(int column, int row) const
{
    // Row 2, width column: 2 * 2 + 1 = 5, the sixth text.
    const qsizetype at = qsizetype(row) * 2 + (column != kPositionColumn ? 1 : 0);
    if (row < 0 || at >= texts_.size())
        return clvLocalizedString(QStringLiteral("???"));
    return texts_.at(at);
}

QVariant CLVTabsTableDataSource::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return objectValue(index.column(), index.row());
}

bool CLVTabsTableDataSource::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Without a host the edit is refused, as nothing else could apply it.
    if (!index.isValid() || role != Qt::EditRole || !host_)
        return false;
    const QString text = value.toString();
    if (index.column() == kPositionColumn)
        host_->updatePosition(text, index.row());
    else
        host_->updateWidth(text, index.row());
    // True means the text was handed over, not that the host accepted it.
    return true;
}

Qt::ItemFlags CLVTabsTableDataSource::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
}

QVariant CLVTabsTableDataSource::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return clvLocalizedString(section == kPositionColumn ? QStringLiteral("Position") : QStringLiteral("Width"));
}

} // namespace velloran
