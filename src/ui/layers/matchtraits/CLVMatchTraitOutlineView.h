// The match traits outline: a tree of the traits with a switch per row, and the delegate that
// paints the names and the switches (CLVMatchTraitCell). A click on a row's switch goes to the
// palette as the row's flag word; a click anywhere else only selects or opens rows.
#pragma once

#include <QStyledItemDelegate>
#include <QTreeView>

#include <cstdint>
#include <functional>

namespace velloran {

class CLVMatchTraitOutlineView final : public QTreeView {
public:
    explicit CLVMatchTraitOutlineView(QWidget *parent = nullptr);

    // Called with the flag word of the row whose switch was clicked.
    void setSwitchClickHandler(std::function<void(std::uint64_t)> handler) { clickHandler_ = std::move(handler); }

    // The text the names are drawn in (the control content font of size 12) and the switch's
    // size: 0.9 times that of "WHW" in that font.
    [[nodiscard]] static const QFont &outlineFont();
    [[nodiscard]] static QSizeF switchSize();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    std::function<void(std::uint64_t)> clickHandler_;
};

class CLVMatchTraitCell final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

} // namespace velloran
