// The menu-keys outline's model: the merged key set as a tree, one row per record, with the
// columns "Name" (the user's title, else the path's last title) and "Command" (the key with its
// modifier glyphs). Records the user may not change are grey and cannot be selected; records
// the user changed are bold.
//
// The model keeps the set it shows alive, so a reapply that replaces the merged set never
// leaves it with records that are gone; rebuild() takes the current merged set of the sets it
// is given.
#pragma once

#include "ui/menus/keys/CLVMenuKeys.h"

#include <QAbstractItemModel>

#include <functional>
#include <unordered_map>

namespace velloran {

class CLVDataSourceMenuKeys final : public QAbstractItemModel {
public:
    enum Column { NameColumn = 0, CommandColumn = 1 };

    // The sets shown, asked at each rebuild and for the user's records.
    using Sets = std::function<const MenuKeySets &()>;
    explicit CLVDataSourceMenuKeys(Sets sets, QObject *parent = nullptr);

    // Shows the current merged set from scratch.
    void rebuild();
    // Tells the views that the records' texts may have changed (their objects stayed).
    void refreshAll();
    // The same for one record's row, and for its children when asked.
    void reloadRecord(const CLVMenuRecord *record, bool withChildren);

    [[nodiscard]] MenuRecordPtr recordAtIndex(const QModelIndex &index) const;
    [[nodiscard]] QModelIndex indexOfRecord(const CLVMenuRecord *record, int column = NameColumn) const;

    [[nodiscard]] QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    [[nodiscard]] QModelIndex parent(const QModelIndex &child) const override;
    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex &index) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The texts of the two columns.
    [[nodiscard]] static QString nameOfRecord(const CLVMenuRecord &record);
    [[nodiscard]] static QString commandOfRecord(const CLVMenuRecord &record);

private:
    Sets sets_;
    struct Placement {
        MenuRecordPtr record;
        const CLVMenuRecord *parent = nullptr;
        int row = 0;
    };
    void place(const MenuRecordList &records, const CLVMenuRecord *parent);
    [[nodiscard]] const MenuRecordList *recordsUnder(const QModelIndex &parent) const;
    void emitChanged(const CLVMenuRecord *record, bool withChildren);

    MenuKeysPtr keys_;
    std::unordered_map<const CLVMenuRecord *, Placement> placements_;
};

} // namespace velloran
