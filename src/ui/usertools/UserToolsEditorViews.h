// The two views of the user tools editor. The construction view draws the edited set's grid,
// each cell with its tool's icon (the user's picture instead while the editor previews them),
// frames the inspected cell, selects a cell on a click and takes tools dragged from the tool
// palettes ("com.calvorn.tool"); a drop on a cell puts the tool there, replacing what it held.
// It starts no drags: a tool leaves only by the inspector's minus button or by being replaced.
//
// The inspector shows the inspected tool's icon and user picture, takes a picture dropped on the
// picture box (PNG, JPEG or TIFF data, or a file URL of one), and holds the plus button (the
// add-tool menu, AddToolMenus.h) and the minus button (the cell is emptied).
//
// Sizes follow the tool buttons: cell s, spacing g, border 12. The matrix is
// (n × s + (n + 1) × g) by (d × s + (d + 1) × g), the view 24 larger each way.
//
// Main thread only.
#pragma once

#include "ui/panels/tools/ToolButtonMetrics.h"

#include <QImage>
#include <QRectF>
#include <QIcon>
#include <QWidget>

#include <functional>
#include <optional>

namespace velloran {

class CLVUserTool;
class CLVUserToolsWindowController;
class UserInterfaceTheme;

// The cell under a point of the construction view, found as the view finds it: the matrix's
// corner at (border, border), then k = ⌊(point − border) ÷ (s + g)⌋ each way; a point in a gap
// or outside the matrix is on no cell.
struct UserToolsCellHit {
    int across = -1;
    int down = -1;
    QRectF cell;
};
[[nodiscard]] std::optional<UserToolsCellHit> userToolsCellAt(QPointF point, int across, int down,
                                                               const ToolButtonMetrics &metrics);

class CLVConstructUserToolsView final : public QWidget {
public:
    explicit CLVConstructUserToolsView(CLVUserToolsWindowController &host, QWidget *parent = nullptr);

    // The matrix size for the set's counts.
    [[nodiscard]] QSizeF sizeMatrixRectConstructUserToolsView() const;
    // The view takes the matrix size plus 24 each way.
    void layoutConstructUserToolsView();
    // The cell's rectangle (row 0 at the top).
    [[nodiscard]] QRectF cellRect(int across, int down) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    bool acceptsDrag(QDropEvent *event);
    [[nodiscard]] QImage cellImage(const CLVUserTool &tool) const;

    CLVUserToolsWindowController &host_;
    std::optional<QRectF> hoover_;
};

class CLVInspectUserToolView final : public QWidget {
public:
    static constexpr int kWidth = 150;
    static constexpr int kHeight = 100;

    explicit CLVInspectUserToolView(CLVUserToolsWindowController &host, QWidget *parent = nullptr);

    void setMinusButtonEnabled(bool enabled);
    [[nodiscard]] bool minusButtonEnabled() const { return minusEnabled_; }
    // The icon box, the picture box, the plus and the minus button's areas.
    [[nodiscard]] QRectF toolImageRect() const { return toolImageRect_; }
    [[nodiscard]] QRectF userImageRect() const { return userImageRect_; }
    [[nodiscard]] QRectF plusButtonRect() const { return plusRect_; }
    [[nodiscard]] QRectF minusButtonRect() const { return minusRect_; }
    // The buttons' pictures, "CLVLayerPlusButton" and "CLVLayerMinusButton" of the program's
    // images; null when the program has none.
    [[nodiscard]] const QIcon &plusButtonImage() const { return plusImage_; }
    [[nodiscard]] const QIcon &minusButtonImage() const { return minusImage_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void layoutInspectUserToolView();
    bool acceptsDrag(QDropEvent *event);

    CLVUserToolsWindowController &host_;
    QRectF toolImageRect_;
    QRectF userImageRect_;
    QRectF plusRect_;
    QRectF minusRect_;
    QIcon plusImage_;
    QIcon minusImage_;
    QSizeF buttonImageSize_;
    bool minusEnabled_ = true;
    bool userImageActive_ = false;
};

} // namespace velloran
