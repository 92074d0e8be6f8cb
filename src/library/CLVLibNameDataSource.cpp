/*
 * Serves the library's elements to a Qt table straight from the root collection, keeping no rows
 * of its own. Edits go to the element once the host or the library has made the value acceptable,
 * and then the host is told that the library changed. A drop passes canDropMimeData first, then
 * becomes either a move by element names or a paste made by the host. The host pointer is shared
 * by edits, drags and drops, and each of them is refused while it is null.
 */
#include "library/CLVLibNameDataSource.h"

#include "foundation/LocalizedStrings.h"

#include "library/CLVLib.h"
#include "library/CLVLibElement.h"
#include "library/LibraryPaste.h"

#include <QMimeData>

#include <algorithm>

namespace velloran {

CLVLibNameDataSource::CLVLibNameDataSource(CLVLib &library) : lib_(library) {}

void CLVLibNameDataSource::reloadRows()
{
    // Rows are read live from the collection, so nothing has to happen between the two calls. The
    // pair makes attached views drop their old indexes and ask for the count again.
    beginResetModel();
    endResetModel();
}

int CLVLibNameDataSource::rowCount(const QModelIndex &parent) const
{
    // The table is flat: a valid parent is a cell, and a cell has no children.
    return parent.isValid() ? 0 : int(lib_.libCollectionElement().count());
}

int CLVLibNameDataSource::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant CLVLibNameDataSource::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const std::shared_ptr<CLVLibElement> element =
        index.isValid() ? lib_.libCollectionElement().libElementAtIndex(index.row()) : nullptr;
    // A missing element shows the placeholder, while an element that merely lacks a name or UUID
    // shows an empty cell.
    if (!element)
        return QString::fromLatin1(kEmptyValue);
    if (index.column() == kNameColumn)
        return element->nameElement().value_or(QString());
    if (index.column() == kUUIDColumn)
        return element->libraryUUID().value_or(QString());
    return QString::fromLatin1(kEmptyValue);
}

QVariant CLVLibNameDataSource::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // The identifiers name the columns for the program; the user reads these titles.
    if (section == kNameColumn)
        return clvLocalizedString(QStringLiteral("Name"));
    if (section == kUUIDColumn)
        return QStringLiteral("UUID");
    return {};
}

Qt::ItemFlags CLVLibNameDataSource::flags(const QModelIndex &index) const
{
    // The invalid index stands for the table itself. Qt asks for its flags when a drop falls
    // between rows or below the last one, so without this flag only drops onto rows would be
    // offered.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable | Qt::ItemIsDragEnabled
         | Qt::ItemIsDropEnabled;
}

bool CLVLibNameDataSource::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !host_ || !index.isValid())
        return false;
    const std::shared_ptr<CLVLibElement> element = lib_.libCollectionElement().libElementAtIndex(index.row());
    if (!element)
        return false;
    const QString entered = value.toString();
    QString accepted;
    if (index.column() == kNameColumn) {
        // Comparing first keeps an untouched name away from the host, which could otherwise alter
        // it or report a repair for an edit that changed nothing.
        if (entered == element->nameElement().value_or(QString()))
            return false;
        accepted = host_->acceptableTableElementName(entered);
        if (accepted.isEmpty())
            return false;
        element->setNameElement(accepted);
    } else if (index.column() == kUUIDColumn) {
        if (entered == element->libraryUUID().value_or(QString()))
            return false;
        // An empty entry is refused without asking the library, so a UUID can be replaced here but
        // not cleared.
        accepted = entered.isEmpty() ? QString() : lib_.acceptableElementUUIDWithUUID(entered);
        if (accepted.isEmpty())
            return false;
        element->setLibraryUUID(accepted);
    } else {
        return false;
    }
    // The stored value may differ from the typed one, so the view has to read the cell again.
    Q_EMIT dataChanged(index, index);
    host_->tableChangedLibrary();
    return true;
}

// --- drags and drops --------------------------------------------------------------------------------

QStringList CLVLibNameDataSource::mimeTypes() const
{
    return host_ ? host_->tableDropMimeTypes() : QStringList();
}

QMimeData *CLVLibNameDataSource::mimeData(const QModelIndexList &indexes) const
{
    if (!host_)
        return nullptr;
    // A selected row yields one index per column. Rows 3 and 1 arrive as 3, 3, 1, 1, sort to 1, 1,
    // 3, 3 and end as 1, 3; the sort must come first because std::unique removes only neighbouring
    // duplicates.
    std::vector<Index> rows;
    for (const QModelIndex &index : indexes)
        if (index.isValid())
            rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows.empty() ? nullptr : host_->tableMimeDataForRows(rows);
}

std::optional<QStringList> CLVLibNameDataSource::namesMovedWithinLibrary(const PlistDictionary &libraryDictionary) const
{
    const PlistValue &path = libraryDictionary.value(QString::fromLatin1(kLibraryPathKey));
    // A stored path decides alone, even during a drag of this table's rows. The drag flag counts
    // only when the dictionary has no path string.
    const bool sameLibrary = path.isString() ? path.toString() == lib_.libIDString() : rowsDragInProgress_;
    if (!sameLibrary)
        return std::nullopt;
    const PlistValue &elements = libraryDictionary.value(QString::fromLatin1(kLibraryElementsKey));
    if (!elements.isArray() || elements.toArray().isEmpty())
        return std::nullopt;
    QStringList names;
    for (const PlistValue &entry : elements.toArray())
        if (entry.isDictionary())
            if (const PlistValue &name = entry.toDictionary().value(u"NameElement"); name.isString())
                names.append(name.toString());
    return names;
}

bool CLVLibNameDataSource::canDropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                                           const QModelIndex &parent) const
{
    (void)action;
    (void)row;
    (void)column;
    if (!host_ || !data || !host_->tableTakesMimeData(*data))
        return false;
    if (!parent.isValid())
        return true;
    // Onto a row: only a move within this library.
    const std::optional<PlistDictionary> library = host_->tableLibraryDictionary(*data);
    return library && namesMovedWithinLibrary(*library);
}

bool CLVLibNameDataSource::dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                                        const QModelIndex &parent)
{
    if (!canDropMimeData(data, action, row, column, parent))
        return false;
    const Index count = lib_.libCollectionElement().count();
    // With 5 rows, a drop onto row 2 gives 2, a drop between rows with row 3 gives 3, and a drop
    // past the end (row -1) gives 5.
    const Index target = parent.isValid() ? Index(parent.row()) : row < 0 ? count : Index(row);
    if (const std::optional<PlistDictionary> library = host_->tableLibraryDictionary(*data)) {
        if (const std::optional<QStringList> names = namesMovedWithinLibrary(*library)) {
            // The reset makes views forget their selection, so the moved rows are selected again
            // by name, and only after endResetModel, when the new order can be read.
            beginResetModel();
            lib_.libCollectionElement().moveElementsWithNames(*names, target);
            endResetModel();
            host_->tableSelectElementsWithNames(*names);
            host_->tableChangedLibrary();
            return true;
        }
    }
    // Only a move may land on a row, so the paste below serves drops between rows or past the end.
    if (parent.isValid())
        return false;
    // The paste reloads the rows itself (numberOfLibElementsChanged) and selects what it made.
    const bool pasted = host_->tablePasteMimeData(*data, target);
    if (pasted)
        host_->tableChangedLibrary();
    return pasted;
}

} // namespace velloran
