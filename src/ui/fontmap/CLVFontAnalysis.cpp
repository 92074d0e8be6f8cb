/*
 * Fills, paints and runs the sheet that lists font conversions. The sheet hands its records to the
 * data source, which supplies the cell texts and, through a callback into the sheet, tells whether
 * a row's key is already in the controller's focus map. The delegate reads that answer through an
 * item role and slants the text. The selection decides whether the add button is enabled, and
 * adding goes through the controller, which edits, saves and re-syncs its own window. The
 * controller is known only from runPropertiesPanel until the dialog finishes.
 */
#include "ui/fontmap/CLVFontAnalysis.h"

#include "foundation/LocalizedStrings.h"
#include "model/hosts/GroupDrawingHosts.h"
#include "ui/fontmap/CLVFontMapController.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace velloran {

namespace {

// The order is the order on screen and has to match the titles in headerData, which are picked by
// the same number: 0 is the external font, 1 the system font.
constexpr std::array<const char *, 4> kAnalysisColumns{kFontAnalysisEXTColumn, kFontAnalysisOSXColumn,
                                               kFontAnalysisDerivationColumn, kFontAnalysisCharacterMapColumn};
// Sideways shift per unit of height: a point 10 pixels above the baseline moves 3 pixels to the
// right.
constexpr qreal kPresentSlant = 0.3;

QString analysisKey(const char *key)
{
    return QString::fromLatin1(key);
}

} // namespace

// --- the rows --------------------------------------------------------------------------------------

void CLVDataSourceFontAnalysis::setFontConversionInfos(std::vector<CLVFontConversionRecord> records)
{
    // The swap sits inside a reset so that views drop their indexes to the old rows. Pointers
    // handed out by fontConversionInfoWithIndex end here too.
    beginResetModel();
    records_ = std::move(records);
    endResetModel();
}

const CLVFontConversionRecord *CLVDataSourceFontAnalysis::fontConversionInfoWithIndex(int row) const
{
    // The pointer leads into records_ and holds until the records are next replaced; a row outside
    // them gives null.
    return row >= 0 && row < static_cast<int>(records_.size()) ? &records_[static_cast<std::size_t>(row)] : nullptr;
}

QString CLVDataSourceFontAnalysis::columnIdentifier(int column)
{
    return column >= 0 && column < static_cast<int>(kAnalysisColumns.size()) ? analysisKey(kAnalysisColumns[static_cast<std::size_t>(column)])
                                                                      : QString();
}

std::optional<QString> CLVDataSourceFontAnalysis::stringValueForTableColumn(const QString &identifier, int row) const
{
    const CLVFontConversionRecord *record = fontConversionInfoWithIndex(row);
    if (!record)
        return std::nullopt;
    if (identifier == analysisKey(kFontAnalysisOSXColumn))
        return record->reportOSXFontFamilyName();
    if (identifier == analysisKey(kFontAnalysisEXTColumn))
        return record->reportExternalFontFamilyName();
    if (identifier == analysisKey(kFontAnalysisDerivationColumn))
        return record->reportDerivation();
    // Reached by the character map column and also by an identifier that is none of the others,
    // such as the empty one of an unknown column.
    return record->reportCharacterMapName();
}

int CLVDataSourceFontAnalysis::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(records_.size());
}

int CLVDataSourceFontAnalysis::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(kAnalysisColumns.size());
}

QVariant CLVDataSourceFontAnalysis::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return stringValueForTableColumn(columnIdentifier(index.column()), index.row()).value_or(QString());
    // Asked afresh whenever a cell is painted and not cached, so after a change to the map a
    // repaint is enough to update the marking. Without a callback no row is marked.
    if (role == kFontAnalysisPresentRole)
        return present_ && present_(index.row());
    // The delegate's initStyleOption picks this font up, so plain and slanted rows have the same
    // size.
    if (role == Qt::FontRole) {
        QFont font = QFont();
        font.setPointSizeF(11);
        return font;
    }
    return {};
}

QVariant CLVDataSourceFontAnalysis::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const std::array<const char *, 4> titles{"External Font", "System Font", "Derivation", "Character Map"};
    return section >= 0 && section < 4 ? clvLocalizedString(analysisKey(titles[static_cast<std::size_t>(section)])) : QVariant();
}

// --- the marking -----------------------------------------------------------------------------------

QColor FontAnalysisItemDelegate::presentColor()
{
    if (const std::optional<GraphicsColor> color = appNamedColor(u"CLV_Font_Analysis_present_in_menu"))
        return QColor::fromRgbF(float(color->red), float(color->green), float(color->blue), float(color->alpha));
    // Used when no colour is found under that name.
    return QColor(51, 115, 217);
}

void FontAnalysisItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (!index.data(kFontAnalysisPresentRole).toBool()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The cell's background and selection as usual, then the text slanted in the marking colour.
    QStyleOptionViewItem background = option;
    // Fills the option with the model's text and font, which the drawing below needs; the option
    // handed in does not carry them yet.
    initStyleOption(&background, index);
    const QString text = background.text;
    // The text is lifted out because it is drawn by hand below.
    background.text.clear();
    if (const QWidget *widget = option.widget)
        widget->style()->drawPrimitive(QStyle::PE_PanelItemViewItem, &background, painter, widget);

    // The view uses the same painter for its other cells, so the clip, font, pen and slant set
    // here must be undone at the end.
    painter->save();
    // Set before the slant is applied, so the clip stays the upright cell and leaning letters are
    // cut at its edge.
    painter->setClipRect(option.rect);
    painter->setFont(background.font);
    painter->setPen(presentColor());
    const QRect rect = option.rect.adjusted(4, 0, -4, 0);
    // Shear about the text's baseline, so the letters lean to the right as an oblique face does.
    const QFontMetricsF metrics(background.font);
    // Centres the text in the cell: with top 0, height 20, ascent 10 and descent 4 the baseline is
    // (20 + 10 - 4) / 2 = 13, so the text spans 3 to 17 and leaves 3 on both sides.
    const qreal baseline = rect.top() + (rect.height() + metrics.ascent() - metrics.descent()) / 2;
    QTransform slant;
    // The steps act on a point from last to first: the baseline moves to 0, the shear is applied,
    // the baseline moves back. Without the two moves the text would shift sideways by its distance
    // from the top of the view. The shear is negative because y grows downwards: y = -10 above the
    // baseline gives x + 3.
    slant.translate(0, baseline);
    slant.shear(-kPresentSlant, 0);
    slant.translate(0, -baseline);
    // True adds the slant to the view's own transform instead of replacing it.
    painter->setTransform(slant, true);
    painter->drawText(QPointF(rect.left(), baseline), metrics.elidedText(text, Qt::ElideRight, rect.width()));
    painter->restore();
}

// --- the sheet -------------------------------------------------------------------------------------

CLVFontAnalysis::CLVFontAnalysis(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CLVFontAnalysis"));
    setWindowTitle(clvLocalizedString(QStringLiteral("Font Analysis")));
    setWindowModality(Qt::WindowModal);
    auto *layout = new QVBoxLayout(this);
    auto *labels = new QFormLayout;
    fileName_ = new QLabel(this);
    fileType_ = new QLabel(this);
    direction_ = new QLabel(this);
    labels->addRow(clvLocalizedString(QStringLiteral("File:")), fileName_);
    labels->addRow(clvLocalizedString(QStringLiteral("Type:")), fileType_);
    labels->addRow(clvLocalizedString(QStringLiteral("Direction:")), direction_);
    layout->addLayout(labels);

    dataSource_ = new CLVDataSourceFontAnalysis(this);
    // The data source knows nothing of maps; asking back through the sheet makes its answers
    // follow the controller's current focus map.
    dataSource_->setPresence([this](int row) { return rowIsInFocusFontMap(row); });
    table_ = new QTableView(this);
    table_->setObjectName(QStringLiteral("fontAnalysisTableView"));
    table_->setModel(dataSource_);
    table_->setItemDelegate(new FontAnalysisItemDelegate(table_));
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(table_, 1);
    // Connected after setModel, since setting a model gives the table a new selection model.
    connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { tableViewSelectionChanged(); });

    auto *buttons = new QDialogButtonBox(this);
    toMapButton_ = buttons->addButton(clvLocalizedString(QStringLiteral("Add to Map")), QDialogButtonBox::ActionRole);
    toMapButton_->setObjectName(QStringLiteral("toMapButton"));
    // Push buttons in a dialog become the default when they get the focus; turned off here so that
    // Return keeps closing the sheet instead of adding rows.
    toMapButton_->setAutoDefault(false);
    QPushButton *ok = buttons->addButton(QDialogButtonBox::Ok);
    ok->setDefault(true);
    layout->addWidget(buttons);
    connect(toMapButton_, &QPushButton::clicked, this, [this] { toMapAction(); });
    connect(ok, &QPushButton::clicked, this, [this] { okFontAnalysisAction(); });
    // The signal comes for accepting and rejecting alike, so both ways of closing clean up.
    connect(this, &QDialog::finished, this, [this] {
        // Between runs the sheet holds no records.
        dataSource_->setFontConversionInfos({});
        // From here on focusMap returns nothing and toMapAction returns at once.
        controller_ = nullptr;
    });
    resize(560, 300);
}

CLVFontAnalysis::~CLVFontAnalysis() = default;

void CLVFontAnalysis::runPropertiesPanel(QWidget *window, std::vector<CLVFontConversionRecord> records,
                                         const QString &fileName, const QString &fileType, FontMapDirection direction,
                                         CLVFontMapController &controller)
{
    // Direction and controller come before the records: filling the table can make it ask which
    // rows are present, and that test uses both.
    directionFontMap_ = direction;
    controller_ = &controller;
    dataSource_->setFontConversionInfos(std::move(records));
    fileName_->setText(fileName);
    fileType_->setText(fileType);
    direction_->setText(CLVFontMap::directionFontMapName(static_cast<std::int32_t>(direction), true));
    // The sheet is reused, so it starts without a selection and with the button off until rows are
    // selected.
    table_->clearSelection();
    toMapButton_->setEnabled(false);
    // The flags are passed on because setParent with a parent alone resets them, and the sheet
    // would become a plain child widget inside the window.
    if (window && window != parentWidget())
        setParent(window, windowFlags());
    // Returns at once; the end of the sheet is reported through the finished signal connected in
    // the constructor.
    open();
}

std::optional<CLVFontMap> CLVFontAnalysis::focusMap() const
{
    return controller_ ? controller_->focusFontMap() : std::nullopt;
}

bool CLVFontAnalysis::rowIsInFontMap(int row, const CLVFontMap &map, FontMapDirection direction) const
{
    const bool importing = direction == FontMapDirection::Import;
    // The key is the external name in Import and the system name in Export, and it is compared
    // with the same side of the map's records. A row beyond the records has no key and counts as
    // absent.
    const std::optional<QString> key =
        dataSource_->stringValueForTableColumn(analysisKey(importing ? kFontAnalysisEXTColumn : kFontAnalysisOSXColumn), row);
    if (!key || map.fontMapRecords().empty())
        return false;
    for (const CLVFontMapRecord &record : map.fontMapRecords()) {
        const std::optional<QString> &name = importing ? record.mappedNameFontMap : record.osxNameFontMap;
        // In Import a row with "Helvetica" is present if a record maps "helvetica". Records
        // without a name on that side are passed over.
        if (name && name->compare(*key, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool CLVFontAnalysis::rowIsInFocusFontMap(int row) const
{
    const std::optional<CLVFontMap> map = focusMap();
    return map && rowIsInFontMap(row, *map, directionFontMap_);
}

std::vector<int> CLVFontAnalysis::selectedRows() const
{
    std::vector<int> rows;
    for (const QModelIndex &index : table_->selectionModel()->selectedRows())
        rows.push_back(index.row());
    // The selection comes in no fixed order; sorted, the rows are added to the map in the order in
    // which the table lists them.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void CLVFontAnalysis::tableViewSelectionChanged()
{
    const std::vector<int> rows = selectedRows();
    const std::optional<CLVFontMap> map = focusMap();
    bool enabled = false;
    if (!rows.empty()) {
        // One selected row that the map lacks is enough: with rows 1 and 3 selected and only 1
        // present, the button is on, and pressing it adds both. If both are present, it is off.
        enabled = !map || map->fontMapRecords().empty() ||
                  std::any_of(rows.begin(), rows.end(), [&](int row) { return !rowIsInFontMap(row, *map, directionFontMap_); });
    }
    toMapButton_->setEnabled(enabled);
}

void CLVFontAnalysis::toMapAction()
{
    const std::vector<int> rows = selectedRows();
    if (rows.empty() || !controller_)
        return;
    const bool importing = directionFontMap_ == FontMapDirection::Import;
    std::vector<CLVFontMapRecord> added;
    for (const int row : rows) {
        const CLVFontConversionRecord *info = dataSource_->fontConversionInfoWithIndex(row);
        if (!info)
            continue;
        // Only the key side gets a name. The other side stays unset and shows as missing in the
        // font map window, where the user can fill it in.
        CLVFontMapRecord record;
        if (importing)
            record.mappedNameFontMap = info->reportExternalFontFamilyName();
        else
            record.osxNameFontMap = info->reportOSXFontFamilyName();
        record.useEmbeddedGlyphs = info->embeddedGlyphsUsed();
        added.push_back(std::move(record));
    }
    // True creates the focus map if there is none. The callback runs before the call returns, so
    // it may use the local list by reference.
    controller_->editFocusFontMap(true, [&](CLVFontMap &map) {
        map.fontMapRecords().insert(map.fontMapRecords().end(), added.begin(), added.end());
    });
    controller_->saveFontMapSet();
    controller_->syncFontMapPanel();
    table_->clearSelection();
    // The records did not change, so no model signal is due; the repaint asks for the presence
    // again and slants the rows just added.
    table_->viewport()->update();
    tableViewSelectionChanged();
}

void CLVFontAnalysis::okFontAnalysisAction()
{
    // Accepting emits finished, and the cleanup connected in the constructor runs.
    accept();
}

} // namespace velloran
