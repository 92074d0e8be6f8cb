// The cells of the layers table's check-box columns ("Active", "On", "Lock"): rounded boxes of
// our own that follow the window's main state. Checked: a 12-point square with corners of 3,
// filled with the accent colour and a white tick in a main window, else with the window colour
// and a dim tick. Unchecked: an 11-point square filled with the text background, outlined with
// "CLV_Layers_Checkbox_Inactive" in a window that is not main. A click in the cell flips the
// value through the model.
#pragma once

#include <QStyledItemDelegate>

#include <functional>

class QPainter;

namespace velloran {

class UserInterfaceTheme;

class CLVCheckboxOverride : public QStyledItemDelegate {
public:
    using MainQuery = std::function<bool()>;
    // Whether the table's window is the main drawing window; none counts as main.
    explicit CLVCheckboxOverride(MainQuery windowIsMain, QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
    [[nodiscard]] QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const override;

    // The box itself, centred in the frame.
    static void drawCheckBox(QPainter &painter, const UserInterfaceTheme &theme, const QRectF &frame, bool checked, bool main,
                             const QPalette &palette);

private:
    MainQuery windowIsMain_;
};

} // namespace velloran
