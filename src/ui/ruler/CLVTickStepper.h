// The small stepper in the rulers' corner that chooses the tick pattern: an upper half that steps
// up and a lower half that steps down, repeating while held, without wrapping.
#pragma once

#include <QTimer>
#include <QWidget>

#include <functional>

namespace velloran {

class CLVTickStepper final : public QWidget {
public:
    explicit CLVTickStepper(QWidget *parent);

    [[nodiscard]] int value() const { return value_; }
    void setValue(int value);
    [[nodiscard]] int maximum() const { return maximum_; }
    void setMaximum(int maximum);
    [[nodiscard]] int minimum() const { return minimum_; }
    void setMinimum(int minimum);
    // What the upper half adds to the value (the lower half takes it away); 1 unless set.
    [[nodiscard]] int increment() const { return increment_; }
    void setIncrement(int increment) { increment_ = increment; }
    // Called with the new value after each step the user makes.
    void setAction(std::function<void(int)> action) { action_ = std::move(action); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void step();

    int value_ = 0;
    int minimum_ = 0;
    int maximum_ = 0;
    int direction_ = 0;
    int increment_ = 1;
    QTimer repeat_;
    std::function<void(int)> action_;
};

} // namespace velloran
