// A check box in the attribute bar's look: a rounded 13-point square in the buttons' face colour
// with the bar's check mark, no label. A click toggles it and reports the new state; the views
// set it from the selection with setChecked.
#pragma once

#include <QAbstractButton>
#include <QPainterPath>

namespace velloran {

class CLVAttributedCheckBox : public QAbstractButton {
public:
    explicit CLVAttributedCheckBox(QWidget *parent = nullptr);

    void setWindowIsMain(bool flag) { windowIsMain_ = flag; }
    [[nodiscard]] bool windowIsMain() const { return windowIsMain_; }
    // Drops the outlines; the next draw makes them again.
    void cleanAndDeactivate();
    [[nodiscard]] const QPainterPath &framePath() const { return framePath_; }

    [[nodiscard]] QSize sizeHint() const override { return {16, 16}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool windowIsMain_ = true;
    QPainterPath framePath_;
    QPainterPath checkMarkPath_;
};

} // namespace velloran
