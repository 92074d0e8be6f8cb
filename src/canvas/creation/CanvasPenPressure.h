// The pen's pressure from a viewport's tablet events: Qt makes the mouse events of the pen
// afterwards, and they carry the pressure remembered here; a mouse drags without any. The
// creation sessions that draw with a pen watch their viewport with one while they run.
#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace velloran {

class CanvasPenPressureWatch final : public QObject {
public:
    explicit CanvasPenPressureWatch(QWidget *widget);
    // The last pen pressure, 0 once a mouse moved.
    [[nodiscard]] double pressure() const { return pressure_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> widget_;
    double pressure_ = 0;
};

} // namespace velloran
