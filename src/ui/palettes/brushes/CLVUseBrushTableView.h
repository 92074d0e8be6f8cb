// The use-brush list as a column of rows (CLVUseBrushView.h), one per brush of the palette's list,
// entry 0 at the top. It keeps the rows' selection, in-use and dimmed states across rebuilds,
// reorders the list when a row is dropped on another, takes brushes dropped from elsewhere (on a
// row, or below the rows) and forwards the rows' Use and Apply buttons to its host, the brushes
// palette.
#pragma once

#include "ui/palettes/brushes/UseBrushList.h"

#include <QWidget>

class QDrag;
class QMimeData;

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace velloran {

class CLVUseBrushView;

// What the list asks of the palette; implemented by CLVBrushesPanel.
class UseBrushListHost {
public:
    virtual void syncPanel() = 0;
    // A brush marked in use becomes the default for new paths; none ends the use mode.
    virtual void useUseBrush(const std::shared_ptr<const CLVBrush> &brush) = 0;
    virtual void applyBrush(const std::shared_ptr<const CLVBrush> &brush) = 0;
    virtual void replaceUseBrushTable(const BrushList &order) = 0;
    virtual void insertUseBrushes(const BrushList &brushes, std::int64_t index) = 0;
    // Runs a row's drag out until it ends.
    virtual void runUseBrushDrag(QDrag &drag) = 0;

protected:
    ~UseBrushListHost() = default;
};

// Shift and Command as the modifier flags the rows hand on.
inline constexpr std::uint64_t kUseBrushShiftFlag = 0x20000;
inline constexpr std::uint64_t kUseBrushCommandFlag = 0x100000;

class CLVUseBrushTableView final : public QWidget {
public:
    explicit CLVUseBrushTableView(QWidget *parent = nullptr);
    // A row's drag out, run by the host (a copy, inside the program's own types).
    void runDrag(QDrag &drag);

    void setHostPanelRef(UseBrushListHost *host) { host_ = host; }
    void setUseBrushTable(BrushList table) { table_ = std::move(table); }
    [[nodiscard]] const BrushList &useBrushTable() const { return table_; }
    // Rebuilds and lays out the rows: a quarter of the width high, grown to fill the viewport
    // (at most 1.5 widths), 10 points of margin.
    void syncUseBrushTableView();
    // Selects the rows of these brushes (names not compared) and scrolls them into view.
    void selectBrushes(const BrushList &brushes);
    void setAndRefreshEnableApplyButton(bool enable);
    void setEnableApplyButton(bool enable) { enableApply_ = enable; }
    [[nodiscard]] bool enableApplyButton() const { return enableApply_; }
    [[nodiscard]] std::size_t countUseBrushesSelected() const;
    // The brushes of the selected rows, bottom row first.
    void loadSelectedBrushes(BrushList &brushes) const;
    // The rows, bottom row first.
    [[nodiscard]] const std::vector<CLVUseBrushView *> &rows() const { return rows_; }
    // The height the viewport gives the rows; the superview's when set, else the list's own.
    void setViewportHeight(double height) { viewportHeight_ = height; }

    // --- the rows' requests ---
    void selectView(CLVUseBrushView *row, std::uint64_t modifiers);
    void useUseBrush(CLVUseBrushView *row);
    void applyUseBrush(CLVUseBrushView *row);
    // A row dragged onto the point (y up, list coordinates): the list reordered and handed back.
    void dropBrush(const std::shared_ptr<const CLVBrush> &brush, Point point);
    // Brushes from elsewhere dropped at the point: handed to the palette with their index.
    void dropBrushes(const BrushList &brushes, Point point);
    // A drop below the rows at the point (y up): false, and nothing changes, when refused.
    bool performDrop(const QMimeData &data, const QObject *source, Qt::DropActions offered, Point point);
    // The index dropped brushes at the point go to; -1 for the end.
    [[nodiscard]] std::int64_t dropIndexAt(Point point) const;
    // The row whose y-up frame holds the point, and whether the point is in its upper half.
    [[nodiscard]] CLVUseBrushView *rowAt(Point point, bool *upperHalf) const;
    // The row's frame in the list's y-up coordinates.
    [[nodiscard]] Rect rowFrame(const CLVUseBrushView *row) const;

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // The brushes a drop on the space below the rows carries: its brush data, else the brushes
    // of its copied graphics; none where a row lies (the row takes or refuses the drop) or from
    // a row of this list (there is nothing to add).
    [[nodiscard]] BrushList droppedBrushes(const QMimeData &data, const QObject *source, Point point) const;

    BrushList table_;
    std::vector<CLVUseBrushView *> rows_;
    UseBrushListHost *host_ = nullptr;
    bool enableApply_ = true;
    double viewportHeight_ = -1;
};

} // namespace velloran
