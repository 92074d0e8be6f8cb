// The font analysis sheet: after a foreign drawing was read while the font map window shows, a
// window-modal sheet on that window lists the drawing's distinct font conversions (the family
// the file asked for, the system family used, how it was found, the character map applied).
// Rows whose key (the external family in Import, the system family in Export) the focus map
// already has, ignoring case, are drawn slanted in the marking colour; "Add to Map" appends the
// selected rows to the map (present ones again too) and writes the set.
//
// Main thread only.
#pragma once

#include "model/archive/CLVFontConversionRecord.h"
#include "model/archive/CLVFontMap.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QStyledItemDelegate>

#include <vector>

class QLabel;
class QPushButton;
class QTableView;

namespace velloran {

class CLVFontMapController;

// The sheet's columns by identifier.
inline constexpr char kFontAnalysisOSXColumn[] = "OSX";
inline constexpr char kFontAnalysisEXTColumn[] = "EXT";
inline constexpr char kFontAnalysisDerivationColumn[] = "DERIV";
inline constexpr char kFontAnalysisCharacterMapColumn[] = "CHARMAP";
// The item-data role that tells the delegate a row is in the focus map.
inline constexpr int kFontAnalysisPresentRole = Qt::UserRole + 1;

class CLVDataSourceFontAnalysis final : public QAbstractTableModel {
public:
    explicit CLVDataSourceFontAnalysis(QObject *parent = nullptr) : QAbstractTableModel(parent) {}

    void setFontConversionInfos(std::vector<CLVFontConversionRecord> records);
    [[nodiscard]] const CLVFontConversionRecord *fontConversionInfoWithIndex(int row) const;
    // The presence test of the host's rows; none: nothing is marked.
    void setPresence(std::function<bool(int)> present) { present_ = std::move(present); }

    [[nodiscard]] static QString columnIdentifier(int column);
    // The cell's text; none beyond the records.
    [[nodiscard]] std::optional<QString> stringValueForTableColumn(const QString &identifier, int row) const;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<CLVFontConversionRecord> records_;
    std::function<bool(int)> present_;
};

// Draws the rows already in the map slanted by 0.3 in the marking colour.
class FontAnalysisItemDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    [[nodiscard]] static QColor presentColor();
};

class CLVFontAnalysis final : public QDialog {
public:
    explicit CLVFontAnalysis(QWidget *parent);
    ~CLVFontAnalysis() override;

    // Shows the sheet on the window over the records, for the focus map of the controller.
    void runPropertiesPanel(QWidget *window, std::vector<CLVFontConversionRecord> records, const QString &fileName,
                            const QString &fileType, FontMapDirection direction, CLVFontMapController &controller);

    // Whether the row's key is a key of the map, ignoring case.
    [[nodiscard]] bool rowIsInFontMap(int row, const CLVFontMap &map, FontMapDirection direction) const;
    [[nodiscard]] bool rowIsInFocusFontMap(int row) const;
    void tableViewSelectionChanged();
    void toMapAction();
    void okFontAnalysisAction();

    [[nodiscard]] QTableView *fontAnalysisTableView() const { return table_; }
    [[nodiscard]] QPushButton *toMapButton() const { return toMapButton_; }
    [[nodiscard]] CLVDataSourceFontAnalysis *dataSourceFontAnalysis() const { return dataSource_; }
    [[nodiscard]] QLabel *fileNameFontAnalysis() const { return fileName_; }
    [[nodiscard]] QLabel *fileTypeFontAnalysis() const { return fileType_; }
    [[nodiscard]] QLabel *directionFontAnalysis() const { return direction_; }

private:
    [[nodiscard]] std::vector<int> selectedRows() const;
    [[nodiscard]] std::optional<CLVFontMap> focusMap() const;

    CLVDataSourceFontAnalysis *dataSource_ = nullptr;
    QTableView *table_ = nullptr;
    QPushButton *toMapButton_ = nullptr;
    QLabel *fileName_ = nullptr;
    QLabel *fileType_ = nullptr;
    QLabel *direction_ = nullptr;
    CLVFontMapController *controller_ = nullptr;
    FontMapDirection directionFontMap_ = FontMapDirection::Import;
};

} // namespace velloran
