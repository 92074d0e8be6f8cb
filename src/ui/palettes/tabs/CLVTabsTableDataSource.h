// The tabs palette's table: one row per tab stop, its position in the first column and its
// width (the distance from the stop before) in the second, as the palette formatted them. A cell
// edited in place goes back to the palette, which moves the stop; a row beyond the texts reads
// "???".
#pragma once

#include <QAbstractTableModel>
#include <QStringList>

namespace velloran {

class CLVTabPanel;

class CLVTabsTableDataSource final : public QAbstractTableModel {
public:
    // Column identifiers: the position column reads as 0, the width column as another number.
    static constexpr int kPositionColumn = 0;
    static constexpr int kWidthColumn = 1;

    explicit CLVTabsTableDataSource(QObject *parent = nullptr);

    void setHostTabPanel(CLVTabPanel *panel) { host_ = panel; }
    [[nodiscard]] CLVTabPanel *hostTabPanel() const { return host_; }
    // Two texts per stop, position then width; the palette replaces them whole.
    [[nodiscard]] const QStringList &tabsTable() const { return texts_; }
    void setTabsTable(QStringList texts);

    [[nodiscard]] int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    [[nodiscard]] int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex &index) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The text of the cell, the localised "???" beyond the texts.
    [[nodiscard]] QString objectValue(int column, int row) const;

private:
    QStringList texts_;
    CLVTabPanel *host_ = nullptr;
};

} // namespace velloran
