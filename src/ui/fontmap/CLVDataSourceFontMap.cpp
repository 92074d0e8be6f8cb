/*
 * Shows the records of the controller's focus map as an editable two-column Qt table. The model
 * stores no rows: a query for text or counts takes a fresh copy of the focus map from the host, so
 * the answers follow the current set, file type and direction. Cell edits go back through the
 * host's editFocusFontMap, and dragged rows travel as a binary property list that a drop hands to
 * the host's dropRows. The model does not notice a change of focus by itself, so reloadData has to
 * be called after one.
 */
#include "ui/fontmap/CLVDataSourceFontMap.h"

#include "canvas/clipboard/PasteboardTypes.h"
#include "foundation/LocalizedStrings.h"
#include "model/archive/CLVFontMap.h"
#include "ui/fontmap/CLVFontMapController.h"

#include <QMimeData>

#include <set>

namespace velloran {

namespace {

QString sourceKey(const char *key)
{
    return QString::fromLatin1(key);
}

} // namespace

CLVDataSourceFontMap::CLVDataSourceFontMap(CLVFontMapController &host, QObject *parent)
    : QAbstractTableModel(parent), host_(host)
{
}

QString CLVDataSourceFontMap::columnIdentifier(int column)
{
    return sourceKey(column == 0 ? kFontMapOSXColumn : kFontMapMappedColumn);
}

int CLVDataSourceFontMap::columnWithIdentifier(const QString &identifier)
{
    // Column 1 is also the answer for an identifier that is neither of the two.
    return identifier == sourceKey(kFontMapOSXColumn) ? 0 : 1;
}

const QString &CLVDataSourceFontMap::embeddedGlyphText()
{
    // Looked up once, at the first call, so the returned reference stays valid. The controller
    // compares cell texts with this string to recognise rows that use embedded glyphs.
    static const QString text = clvLocalizedString(QStringLiteral("Embedded Glyph"));
    return text;
}

QString CLVDataSourceFontMap::cellText(const QString &identifier, int row) const
{
    const QString missing = sourceKey(kFontMapMissingName);
    const std::optional<CLVFontMap> map = host_.focusFontMap();
    // The row is checked against the copy just taken: with 3 records, rows 0 to 2 pass and row 3
    // shows the missing name.
    if (!map || row < 0 || row >= static_cast<int>(map->fontMapRecords().size()))
        return missing;
    // Refers into the local copy, so it must not outlive this call.
    const CLVFontMapRecord &record = map->fontMapRecords()[static_cast<std::size_t>(row)];
    if (identifier == sourceKey(kFontMapMappedColumn))
        return record.mappedNameFontMap.value_or(missing);
    if (identifier != sourceKey(kFontMapOSXColumn))
        return missing;
    // In Import the flag wins over a system name that is also set; in Export the flag has no
    // effect on the text.
    if (map->directionFontMap() == static_cast<std::int32_t>(FontMapDirection::Import) && record.useEmbeddedGlyphs)
        return embeddedGlyphText();
    return record.osxNameFontMap.value_or(missing);
}

void CLVDataSourceFontMap::reloadData()
{
    // The reset makes attached views drop their selection, so a caller that wants to keep it has
    // to read it first and select again.
    beginResetModel();
    endResetModel();
}

int CLVDataSourceFontMap::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and the cells of a flat table have no children.
    if (parent.isValid())
        return 0;
    const std::optional<CLVFontMap> map = host_.focusFontMap();
    return map ? static_cast<int>(map->fontMapRecords().size()) : 0;
}

int CLVDataSourceFontMap::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant CLVDataSourceFontMap::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return cellText(columnIdentifier(index.column()), index.row());
}

QVariant CLVDataSourceFontMap::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    return clvLocalizedString(section == 0 ? QStringLiteral("System Font") : QStringLiteral("External Font"));
}

bool CLVDataSourceFontMap::setData(const QModelIndex &index, const QVariant &value, int role)
{
    const QString text = value.toString();
    // An empty text is refused, so editing a cell cannot blank a name.
    if (!index.isValid() || role != Qt::EditRole || text.isEmpty())
        return false;
    const bool system = index.column() == 0;
    // With false no map is created: without a focus map the callback does not run and the edit is
    // reported as refused.
    const bool edited = host_.editFocusFontMap(false, [&](CLVFontMap &map) {
        if (index.row() >= static_cast<int>(map.fontMapRecords().size()))
            return;
        CLVFontMapRecord &record = map.fontMapRecords()[static_cast<std::size_t>(index.row())];
        (system ? record.osxNameFontMap : record.mappedNameFontMap) = text;
    });
    // Only in memory: the next writing action stores it.
    if (edited)
        Q_EMIT dataChanged(index, index);
    return edited;
}

Qt::ItemFlags CLVDataSourceFontMap::flags(const QModelIndex &index) const
{
    // Rows take no drop on themselves: a drop lands between rows.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable | Qt::ItemIsDragEnabled;
}

QStringList CLVDataSourceFontMap::mimeTypes() const
{
    return {mimeTypeForPasteboardType(QString::fromLatin1(kRowsFontMapPasteboardType))};
}

QMimeData *CLVDataSourceFontMap::mimeData(const QModelIndexList &indexes) const
{
    // The view passes one index per cell, so a selected row arrives once for each column. The set
    // keeps one of each in ascending order: cells (2,0), (2,1), (0,0), (0,1) give rows 0 and 2.
    std::set<Index> rows;
    for (const QModelIndex &index : indexes)
        rows.insert(index.row());
    const std::optional<CLVFontMap> map = host_.focusFontMap();
    if (!map || rows.empty())
        return nullptr;
    const PlistDictionary dictionary = map->pboardDictionaryWithRows(std::vector<Index>(rows.begin(), rows.end()));
    // The caller takes ownership of this object; the null returned above starts no drag.
    auto *data = new QMimeData;
    data->setData(mimeTypes().constFirst(), plistToData(PlistValue(dictionary), PlistFormat::Binary));
    return data;
}

bool CLVDataSourceFontMap::canDropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                                           const QModelIndex &parent) const
{
    (void)action;
    (void)row;
    (void)column;
    // A valid parent means a drop onto a cell, which is refused; only positions between rows or on
    // the empty area pass.
    return data && !parent.isValid() && hasPasteboardData(*data, kRowsFontMapPasteboardType) &&
           host_.focusFontMap().has_value();
}

bool CLVDataSourceFontMap::dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                                        const QModelIndex &parent)
{
    if (!canDropMimeData(data, action, row, column, parent))
        return false;
    const PlistValue rows = plistFromData(pasteboardData(*data, kRowsFontMapPasteboardType));
    if (!rows.isDictionary())
        return false;
    // Qt passes row -1 for a drop that is not between two rows; it becomes the row count, so with
    // 5 rows the dropped ones go in at 5, the end.
    host_.dropRows(rows.toDictionary(), row < 0 ? rowCount() : row);
    // The rows moved within the model already: the view must not remove the dragged ones.
    return false;
}

} // namespace velloran
