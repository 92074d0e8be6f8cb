// The table of a library's Name presentation, as a model the library keeps for its whole life
// (it outlives the palette): one row per member of the root collection, the columns "Name" and
// "uuid", both editable.
//
// Edits go through the library's rules (a name is repaired and made unique, a UUID made unique)
// and are changes to save; an edit that leaves the value as it was changes nothing. Rows outside
// the elements show "Empty" and take no edit.
//
// Rows drag out and drops come in through the presentation that shows the table (LibNameTableHost):
// it knows the clipboard's types. The model decides what a drop means: library elements from this
// same library (the same "Library Path") move by their names to the drop row, whether dropped on
// a row or between rows; anything else is taken only between rows (a drop onto a row is refused)
// and pasted there. Without a host the table shows the library and takes no edit or drop.
// Main thread only.
#pragma once

#include "platform/PropertyList.h"
#include "platform/Types.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <optional>
#include <vector>

class QMimeData;

namespace velloran {

class CLVLib;

// What the presentation showing the table does for it.
class LibNameTableHost {
public:
    // The proposed name made acceptable and unique in the library (the user told when repaired).
    [[nodiscard]] virtual QString acceptableTableElementName(const QString &proposed) = 0;
    // The library changed: stamp it, mark it edited, resynchronise the palette.
    virtual void tableChangedLibrary() = 0;
    // The MIME names the table takes, and whether the data offers any of them.
    [[nodiscard]] virtual QStringList tableDropMimeTypes() const = 0;
    [[nodiscard]] virtual bool tableTakesMimeData(const QMimeData &data) const = 0;
    // What a drag of the rows carries; none when it cannot be written.
    [[nodiscard]] virtual QMimeData *tableMimeDataForRows(const std::vector<Index> &rows) const = 0;
    // The library pasteboard dictionary the data carries; none when it carries none.
    [[nodiscard]] virtual std::optional<PlistDictionary> tableLibraryDictionary(const QMimeData &data) const = 0;
    // Pastes what the data offers at the row; false when nothing was pasted.
    virtual bool tablePasteMimeData(const QMimeData &data, Index row) = 0;
    // Selects the rows of the names alone.
    virtual void tableSelectElementsWithNames(const QStringList &names) = 0;

protected:
    ~LibNameTableHost() = default;
};

class CLVLibNameDataSource final : public QAbstractTableModel {
public:
    enum Column : int { kNameColumn = 0, kUUIDColumn = 1 };
    static constexpr char kNameColumnIdentifier[] = "Name";
    static constexpr char kUUIDColumnIdentifier[] = "uuid";
    static constexpr char kEmptyValue[] = "Empty";

    explicit CLVLibNameDataSource(CLVLib &library);

    void setTableHost(LibNameTableHost *host) { host_ = host; }
    [[nodiscard]] LibNameTableHost *tableHost() const { return host_; }
    // The element count changed, or the library was read anew: the table shows it again.
    void reloadRows();

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex &index) const override;
    // False (nothing changed) without a host, outside the elements, for the same value or for a
    // value the library's rules empty.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    [[nodiscard]] QStringList mimeTypes() const override;
    [[nodiscard]] QMimeData *mimeData(const QModelIndexList &indexes) const override;
    [[nodiscard]] Qt::DropActions supportedDragActions() const override { return Qt::CopyAction; }
    [[nodiscard]] Qt::DropActions supportedDropActions() const override { return Qt::CopyAction; }
    // A drop on a row comes with `parent` valid and `row` -1; between rows with `row` set (-1 past
    // the last row: the end).
    [[nodiscard]] bool canDropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                                       const QModelIndex &parent) const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override;

    // A drag of this table's own rows is under way: its drop back here is a move, even in a
    // library that has no path yet (an untitled one writes no "Library Path").
    void setRowsDragInProgress(bool dragging) { rowsDragInProgress_ = dragging; }

    // The names of the library dictionary's elements when it comes from this very library; none
    // for another library or no elements.
    [[nodiscard]] std::optional<QStringList> namesMovedWithinLibrary(const PlistDictionary &libraryDictionary) const;

private:
    CLVLib &lib_;
    LibNameTableHost *host_ = nullptr;
    bool rowsDragInProgress_ = false;
};

} // namespace velloran
