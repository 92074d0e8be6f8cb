/*
 * Shows one colour list as a grid of pattern swatches and reports the one the user picks. The list
 * goes from the pop-up through loadPatternBrowseList into the model, which holds the list, a copy
 * of its keys and the swatch cache; the grid reads images and sizes back through item roles and
 * places the cells itself. The slider writes the cell size into the model, which does not announce
 * it, so browseSwatchSizeAction has to lay the grid out again. A pick travels the other way:
 * selected row, key, then the choose handler.
 */
#include "ui/palettes/pattern/CLVPatternBrowser.h"

#include "model/colorlists/DefaultPatternColorLists.h"
#include "ui/panels/ColorListMenuItems.h"
#include "ui/palettes/pattern/PatternListPopup.h"
#include "ui/palettes/pattern/PatternSwatchLayout.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QListView>
#include <QPainter>
#include <QSlider>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <unordered_map>

namespace velloran {

// The shown list's keys and their swatches at the current cell size.
class PatternSwatchModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    // No list empties the model. The keys are copied once here, so rows stay matched to them until
    // the next call; the cache goes too, because another list may use the same key for a different
    // tile.
    void setList(std::shared_ptr<const CLVColorList> list)
    {
        beginResetModel();
        list_ = std::move(list);
        keys_ = list_ ? list_->allKeys() : QStringList();
        cache_.clear();
        endResetModel();
    }
    [[nodiscard]] const std::shared_ptr<const CLVColorList> &list() const { return list_; }
    [[nodiscard]] const QStringList &keys() const { return keys_; }
    [[nodiscard]] int cellSize() const { return cellSize_; }
    // Emits no signal and leaves the cache alone: the caller must lay out the grid, and call
    // redrawSwatches once the size has settled.
    void setCellSize(int size) { cellSize_ = size; }
    // The next swatches are drawn at the cell size.
    void redrawSwatches()
    {
        cache_.clear();
        // An empty list has no last row to name (it would be -1). With 12 keys the range is rows 0
        // to 11.
        if (!keys_.isEmpty())
            Q_EMIT dataChanged(index(0), index(int(keys_.size()) - 1), {Qt::DecorationRole});
    }
    [[nodiscard]] QImage swatchForKey(const QString &key) const
    {
        if (const auto cached = cache_.find(key); cached != cache_.end())
            return cached->second;
        // A key without a usable tile gives a null image that is not cached, so it is looked up
        // again at each request.
        const std::optional<QImage> tile = list_ ? list_->patternImageWithKey(key) : std::nullopt;
        if (!tile || tile->isNull())
            return {};
        return cache_[key] = patternBrowserSwatch(*tile, cellSize_);
    }

    [[nodiscard]] int rowCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : int(keys_.size()); }
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= keys_.size())
            return {};
        const QString &key = keys_[index.row()];
        switch (role) {
        case Qt::DecorationRole:
            return swatchForKey(key);
        case Qt::ToolTipRole:
            return key;
        case Qt::SizeHintRole:
            return QSize(cellSize_, cellSize_);
        default:
            return {};
        }
    }

private:
    std::shared_ptr<const CLVColorList> list_;
    QStringList keys_;
    int cellSize_ = kPatternSwatchStartSize;
    // Mutable because const reads fill it. Entries are keyed by name, not by size, so they must be
    // cleared to get swatches at a new size.
    mutable std::unordered_map<QString, QImage> cache_;
};

namespace {

// A swatch in its cell (scaled while the slider is dragged), and a 3-point focus-coloured border
// round the chosen one.
class PatternSwatchDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QImage swatch = index.data(Qt::DecorationRole).value<QImage>();
        if (!swatch.isNull())
            painter->drawImage(QRectF(option.rect), swatch);
        if (option.state & QStyle::State_Selected) {
            // The pen is centred on its line, so the rectangle moves in by half the border: in a
            // cell from 0 to 64 the line runs from 1.5 to 62.5 and the stroke covers 0 to 3 and 61
            // to 64.
            const qreal border = 3;
            painter->setPen(QPen(option.palette.color(QPalette::Highlight), border));
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(QRectF(option.rect).adjusted(border / 2, border / 2, -border / 2, -border / 2));
        }
    }
    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        return index.data(Qt::SizeHintRole).toSize();
    }
};

// The grid: items placed by the swatch flow, flush left row by row.
class PatternSwatchGrid : public QListView {
public:
    explicit PatternSwatchGrid(QWidget *parent)
        : QListView(parent)
    {
        setViewMode(QListView::IconMode);
        // Free placement lets the grid set each item where the swatch flow puts it; items are
        // still never dragged (no drag is enabled).
        setMovement(QListView::Free);
        // Must follow setMovement, which turns dragging on for free movement.
        setDragEnabled(false);
        setResizeMode(QListView::Adjust);
        setWrapping(true);
        setSpacing(kPatternSwatchSpacing);
        setUniformItemSizes(true);
        setSelectionMode(QAbstractItemView::SingleSelection);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
    }

    void doItemsLayout() override
    {
        // The base layout runs first; the positions set below replace the ones it gave.
        QListView::doItemsLayout();
        const auto *swatches = static_cast<const PatternSwatchModel *>(model());
        if (!swatches)
            return;
        const qreal size = swatches->cellSize();
        const std::vector<QRectF> frames = leftAlignedSwatchFrames(
            flowedSwatchFrames(swatches->rowCount({}), {size, size}, viewport()->width(), kPatternSwatchSpacing,
                               kPatternSwatchSpacing),
            kPatternSwatchSpacing, kPatternSwatchSpacing);
        for (std::size_t row = 0; row < frames.size(); ++row)
            setPositionForIndex(frames[row].topLeft().toPoint(), swatches->index(int(row)));
    }
};

} // namespace

CLVPatternBrowser::CLVPatternBrowser(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("patternBrowser"));
    listPopup_ = new QComboBox(this);
    listPopup_->setObjectName(QStringLiteral("browsePatternListPopup"));
    sizeSlider_ = new QSlider(Qt::Horizontal, this);
    sizeSlider_->setObjectName(QStringLiteral("browseSwatchSizeSlider"));
    sizeSlider_->setRange(kPatternSwatchMinimumSize, kPatternSwatchMaximumSize);
    sizeSlider_->setValue(kPatternSwatchStartSize);
    sizeSlider_->setTracking(true);
    model_ = new PatternSwatchModel(this);
    grid_ = new PatternSwatchGrid(this);
    grid_->setObjectName(QStringLiteral("browsePatternCollectionView"));
    grid_->setItemDelegate(new PatternSwatchDelegate(grid_));
    grid_->setModel(model_);
    grid_->setMinimumHeight(2 * (kPatternSwatchStartSize + kPatternSwatchSpacing) + kPatternSwatchSpacing);

    auto *top = new QHBoxLayout;
    top->addWidget(listPopup_, 1);
    top->addWidget(sizeSlider_);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(top);
    column->addWidget(grid_, 1);

    connect(listPopup_, &QComboBox::activated, this, [this] { browsePatternListAction(); });
    connect(sizeSlider_, &QSlider::valueChanged, this, [this] { browseSwatchSizeAction(sizeSlider_->isSliderDown()); });
    connect(sizeSlider_, &QSlider::sliderReleased, this, [this] { browseSwatchSizeAction(false); });
    // Connected after setModel, which gives the view a new selection model. A cleared selection
    // arrives here too, with nothing chosen, and is passed over.
    connect(grid_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        const QModelIndexList chosen = grid_->selectionModel()->selectedIndexes();
        if (!chosen.isEmpty())
            chooseSwatch(chosen.first().row());
    });
}

CLVPatternBrowser::~CLVPatternBrowser() = default;

void CLVPatternBrowser::reloadPatternBrowseLists()
{
    installDefaultPatternColorList();
    // Taken before the refill, so that the same list can be found again by name among the new
    // items.
    const QString shown = model_->list() ? model_->list()->name() : QString();
    fillGroupedPatternListPopup(*listPopup_);
    int item = patternListItemNamed(*listPopup_, shown);
    if (item < 0)
        item = firstPatternListItem(*listPopup_);
    if (item < 0)
        return;
    // This does not emit activated, so browsePatternListAction does not run and the list is loaded
    // explicitly.
    listPopup_->setCurrentIndex(item);
    // The list the item stands for, as the pop-up was filled.
    loadPatternBrowseList(colorListOfMenuItem(*listPopup_, item));
}

void CLVPatternBrowser::loadPatternBrowseList(const std::shared_ptr<const CLVColorList> &list)
{
    if (!list)
        return;
    model_->setList(list);
}

const std::shared_ptr<const CLVColorList> &CLVPatternBrowser::shownList() const
{
    return model_->list();
}

QImage CLVPatternBrowser::browseSwatchForKey(const QString &key) const
{
    return model_->swatchForKey(key);
}

int CLVPatternBrowser::cellSize() const
{
    return model_->cellSize();
}

void CLVPatternBrowser::browsePatternListAction()
{
    loadPatternBrowseList(savedColorListNamed(patternListNameOfItem(*listPopup_, listPopup_->currentIndex())));
}

// Dragging from 64 to 80 lays the grid out at each new value with the old images stretched.
// Letting go changes no value, so sliderReleased makes a last call: the size already matches, the
// layout is skipped, and the swatches are drawn at 80.
void CLVPatternBrowser::browseSwatchSizeAction(bool dragging)
{
    const int size = sizeSlider_->value();
    const bool resized = size != model_->cellSize();
    model_->setCellSize(size);
    if (resized)
        grid_->doItemsLayout();
    if (!dragging)
        model_->redrawSwatches();
}

// The handler gets references into the model, which must not be used after setList has replaced
// the list and keys.
void CLVPatternBrowser::chooseSwatch(int row)
{
    const std::shared_ptr<const CLVColorList> &list = model_->list();
    if (list && row >= 0 && row < model_->keys().size() && chooseHandler_)
        chooseHandler_(*list, model_->keys()[row]);
}

} // namespace velloran
