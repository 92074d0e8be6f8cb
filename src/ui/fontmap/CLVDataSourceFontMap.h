// The font map window's table: the rows of the focus map of the current font map set, one row
// per record, with the system name in "OSX_FontName" and the external name in "Mapped_FontName".
// Rows are dragged as the rows dictionary under the rows pasteboard type; a drop between rows
// pastes them there (a drag within the map moves them).
#pragma once

#include <QAbstractTableModel>
#include <QString>

#include <optional>

namespace velloran {

class CLVFontMap;
class CLVFontMapController;

inline constexpr char kFontMapOSXColumn[] = "OSX_FontName";
inline constexpr char kFontMapMappedColumn[] = "Mapped_FontName";
// What a cell shows for a missing name.
inline constexpr char kFontMapMissingName[] = " - - - - ";

class CLVDataSourceFontMap final : public QAbstractTableModel {
public:
    explicit CLVDataSourceFontMap(CLVFontMapController &host, QObject *parent = nullptr);

    // The column's identifier, "OSX_FontName" or "Mapped_FontName".
    [[nodiscard]] static QString columnIdentifier(int column);
    [[nodiscard]] static int columnWithIdentifier(const QString &identifier);
    // The cell's text as the table shows it.
    [[nodiscard]] QString cellText(const QString &identifier, int row) const;
    // The localised "Embedded Glyph".
    [[nodiscard]] static const QString &embeddedGlyphText();

    // The rows changed from outside: the table reads them again.
    void reloadData();

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex &index) const override;

    [[nodiscard]] QStringList mimeTypes() const override;
    [[nodiscard]] QMimeData *mimeData(const QModelIndexList &indexes) const override;
    [[nodiscard]] Qt::DropActions supportedDragActions() const override { return Qt::CopyAction; }
    [[nodiscard]] Qt::DropActions supportedDropActions() const override { return Qt::CopyAction; }
    [[nodiscard]] bool canDropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                                       const QModelIndex &parent) const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override;

private:
    CLVFontMapController &host_;
};

} // namespace velloran
