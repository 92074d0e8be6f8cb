// One ruler of a drawing window: numbered labels at round intervals of the active layer's scale,
// ticks between them after the style's tick pattern, and a border next to the canvas. The
// horizontal, vertical and corner kinds override the few operations that depend on the axis.
// Labels are objects the ruler paints itself, rebuilt on refresh and reused while the canvas
// scrolls.
#pragma once

#include "model/ruler/RulerLabels.h"
#include "model/ruler/RulerLayout.h"

#include <QColor>
#include <QWidget>

namespace velloran {

class CLVDocumentRuler;

// Tool tips, as the user reads them.
inline constexpr char kRulerViewToolTip[] =
    "Select first horizontal number to change font.\nClick and drag to move origin.\nCmd key to move orgin but not graphics.";
inline constexpr char kCornerRulerToolTip[] = "Use stepper to change tick pattern";
// Outside the main window the ruler background is blended this far towards the window colour.
inline constexpr double kRulerInactiveBlend = 0.4;

class CLVRulerView : public QWidget {
public:
    CLVRulerView(CLVDocumentRuler &owner, QWidget *parent);

    [[nodiscard]] CLVDocumentRuler *graphicRuler() const { return owner_; }
    void cleanControllerTriad() { owner_ = nullptr; }

    [[nodiscard]] std::vector<RulerLabelSet::Label> rulerTextArray() const { return labels_.rulerTextArray(); }
    [[nodiscard]] RulerLabelSet &rulerLabels() { return labels_; }

    // All labels made anew, then the linked grid follows and the ruler redraws.
    virtual void refreshRulerView();
    // After the visible part of the canvas moved: labels reused where they can be.
    void targetViewMoved();
    // The style's font or label colour changed.
    void softUpdateRulerView();
    void softUpdateRulerTextColor();

    [[nodiscard]] QColor rulerBackgroundColor() const;
    [[nodiscard]] bool shouldLiveResizeOptimize() const { return shouldLiveResizeOptimize_; }
    void setShouldLiveResizeOptimize(bool flag) { shouldLiveResizeOptimize_ = flag; }

    // The visible range along the ruler's axis in document units; false without a document.
    [[nodiscard]] virtual bool rulerRangeInDocUnits(double &start, double &end) const;
    [[nodiscard]] virtual double baseTickHeight() const { return 0; }

protected:
    // Where a tick at this position along the axis starts, and where it ends.
    [[nodiscard]] virtual QPointF tickStartPointForPoint(double at) const { return {at, at}; }
    [[nodiscard]] virtual QPointF tickEndPointForPoint(QPointF start, double length) const
    {
        return start + QPointF(0, length);
    }
    virtual void drawBorder(QPainter &painter) const { (void)painter; }
    virtual void drawTicksInRect(QPainter &painter, const QRect &rect) const;
    virtual void drawRulerLabels(QPainter &painter) const { (void)painter; }
    // The cause of a redraw that this ruler skips while optimising: scrolling along the other axis.
    [[nodiscard]] virtual RulerUpdateCause otherAxisScrollCause() const { return RulerUpdateOther; }
    [[nodiscard]] virtual bool makesFontKey() const { return false; }
    [[nodiscard]] virtual bool runsVertically() const { return false; }
    // Fewer labels than this draw no ticks.
    [[nodiscard]] virtual int minLabelsForTicks() const { return 3; }

    void drawTicksFrom(QPainter &painter, double a, double b) const;
    [[nodiscard]] QColor rulerTickColor() const;
    [[nodiscard]] QColor rulerLabelColor() const;
    [[nodiscard]] RulerLabelContext labelContext() const;

    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

    CLVDocumentRuler *owner_;
    RulerLabelSet labels_;

private:
    bool shouldLiveResizeOptimize_ = false;
};

// The colour of a stored colour, as the rulers draw it.
[[nodiscard]] QColor rulerQColor(const std::optional<Color> &color, const QColor &fallback);
// The window background colour of the application's palette.
[[nodiscard]] QColor rulerWindowColor();
[[nodiscard]] QColor rulerSystemGreyColor();

} // namespace velloran
