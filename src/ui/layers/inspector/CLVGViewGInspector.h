// The inspector's preview: the items of the selected rows drawn into square cells, one large and
// centred, or several in a grid beside the gear button. Pressing the mouse on a graphic's cell
// darkens everything else and has the panel highlight that graphic on the canvas, its layer in
// the layers drawer and its row in the outline, until the button is released. Clicks are tested
// only against the cells the last drawing stored.
//
// CLVGearPopupButton is the gear button in the preview's lower left corner: a rounded frame and
// the named outline "CLVGearButton", no title; its menu is the panel's gear menu.
#pragma once

#include "platform/Geometry.h"
#include "platform/Types.h"

#include <QPointer>
#include <QToolButton>
#include <QWidget>

#include <vector>

namespace velloran {

class CLVGInspectorPanel;
class CLVGRecord;

inline constexpr Index kPreviewNoPressedCell = INT64_MAX;

class CLVGearPopupButton final : public QToolButton {
    Q_OBJECT

public:
    explicit CLVGearPopupButton(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

class CLVGViewGInspector final : public QWidget {
    Q_OBJECT

public:
    explicit CLVGViewGInspector(QWidget *parent = nullptr);

    void setHostGInspectorPanel(CLVGInspectorPanel *panel);
    // The button's top-left at (4, height − its height − 3).
    void positionGearPopup(QWidget &button);

    // The cell of a single item (computeTargetRect).
    [[nodiscard]] Rect computeTargetRect() const;
    // The index of the stored cell under the point whose selected row's item is a graphic, else
    // kPreviewNoPressedCell; gives that row's record.
    [[nodiscard]] Index actOnPoint(QPointF point, CLVGRecord **record) const;
    [[nodiscard]] Index pressedCell() const { return darkenHighlight_; }
    // The cells of the last drawing, in the order of the drawn records.
    [[nodiscard]] const std::vector<Rect> &storedCells() const { return cells_; }
    [[nodiscard]] Index cellCapacity() const { return capacity_; }
    [[nodiscard]] Index drawnCellCount() const { return drawnCells_; }

Q_SIGNALS:
    void frameChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void drawFocusGRecord(QPainter &painter, CLVGRecord &record, const QRect &dirty);
    void drawFocusGRecords(QPainter &painter, const std::vector<CLVGRecord *> &records, const QRect &dirty);
    void drawGRecord(QPainter &painter, CLVGRecord &record, const Rect &cell, const QRect &dirty);
    void drawDarkenHighlight(QPainter &painter);
    [[nodiscard]] QRectF gearFrame() const;

    QPointer<CLVGInspectorPanel> host_;
    Index darkenHighlight_ = kPreviewNoPressedCell;
    Index capacity_ = 100;
    std::vector<Rect> cells_ = std::vector<Rect>(100);
    Index drawnCells_ = 0;
};

} // namespace velloran
