// The settings face of the web and CSS colour page: a rounded frame that holds the page's
// settings controls (CLVHexColorPicker lays them out).
#pragma once

#include <QWidget>

namespace velloran {

class CLVHexSettingsView final : public QWidget {
public:
    explicit CLVHexSettingsView(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The view's frame: the bounds inset by 1 point, a rounded rectangle of radius 8 filled with the
// control colour and outlined in the control text colour. The colour view draws it too.
void drawHexPageFrame(QPainter &painter, const QWidget &view);

} // namespace velloran
