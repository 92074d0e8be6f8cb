// The Page Setup palette's preview: the paper and its page area at a reduced scale and, when a
// drawing is inspected, one page of the drawing inside the page area (CLVPInfoGraphicsView, a
// child whose frame is the page area and which draws the page's drawing rectangle into it).
#pragma once

#include "platform/Geometry.h"

#include <QWidget>

namespace velloran {

class CLVPInfoPanel;

class CLVPInfoGraphicsView final : public QWidget {
public:
    explicit CLVPInfoGraphicsView(QWidget *parent = nullptr);
    void setPanel(CLVPInfoPanel *panel) { panel_ = panel; }
    // The drawing rectangle the view shows (canvas coordinates, y down).
    [[nodiscard]] const Rect &drawingBounds() const { return drawingBounds_; }
    void setDrawingBounds(const Rect &bounds) { drawingBounds_ = bounds; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    CLVPInfoPanel *panel_ = nullptr;
    Rect drawingBounds_;
};

class CLVPageView final : public QWidget {
public:
    explicit CLVPageView(QWidget *parent = nullptr);
    void setCLVPInfoPanelController(CLVPInfoPanel *panel);
    [[nodiscard]] CLVPInfoGraphicsView *graphicsView() const { return graphicsView_; }
    // The paper and the page area in widget coordinates (y down), as last laid out.
    [[nodiscard]] Rect paperRect();
    [[nodiscard]] Rect pageRect();
    // Places the graphics view on the page area and gives it the previewed page.
    void layoutPreview();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    [[nodiscard]] Rect flipped(const Rect &rect) const;
    [[nodiscard]] bool showsDrawing();

    CLVPInfoPanel *panel_ = nullptr;
    CLVPInfoGraphicsView *graphicsView_ = nullptr;
};

} // namespace velloran
