// The ruler along the top of the canvas. Its second label of each pass is the font label: a click
// on it selects it and opens a font dialog whose choice becomes the rulers' font.
#pragma once

#include "ui/ruler/CLVRulerView.h"

#include <QFontDialog>
#include <QPointer>

namespace velloran {

class CLVHorizRulerView final : public CLVRulerView {
public:
    CLVHorizRulerView(CLVDocumentRuler &owner, QWidget *parent);
    ~CLVHorizRulerView() override;

    [[nodiscard]] bool rulerRangeInDocUnits(double &start, double &end) const override;
    [[nodiscard]] double baseTickHeight() const override { return 0.7 * height(); }
    [[nodiscard]] std::optional<RulerAxis> rulerAxis() const override { return RulerAxis::Horizontal; }

    // The font label is selected (drawn highlighted) while its font dialog is open.
    [[nodiscard]] bool fontKeySelected() const { return fontKeySelected_; }
    [[nodiscard]] QFontDialog *fontDialog() const { return fontDialog_; }
    // The frame the label takes on this ruler.
    [[nodiscard]] QRectF rulerTextFrame(const CLVRulerText &label) const;
    void changeFont(const QFont &font);
    void clearRulerStyleEditing();

protected:
    [[nodiscard]] QPointF tickStartPointForPoint(double at) const override;
    [[nodiscard]] QPointF tickEndPointForPoint(QPointF start, double length) const override;
    void drawBorder(QPainter &painter) const override;
    void drawRulerLabels(QPainter &painter) const override;
    [[nodiscard]] RulerUpdateCause otherAxisScrollCause() const override { return RulerUpdateVerticalScroller; }
    [[nodiscard]] bool makesFontKey() const override { return true; }
    void mousePressEvent(QMouseEvent *event) override;

private:
    void openFontDialog();

    bool fontKeySelected_ = false;
    QPointer<QFontDialog> fontDialog_;
};

} // namespace velloran
