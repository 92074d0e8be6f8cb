// The transfer palette's tab view. A tab can be switched off (the instructions tab, while the
// graphic scope is off): it cannot be chosen, and its tab bar crosses its label with a band of the
// named colour "CLV_Transfer_Disable" so that the user sees why.
#pragma once

#include <QColor>
#include <QTabBar>
#include <QTabWidget>

namespace velloran {

inline constexpr char kTransferDisableColorName[] = "CLV_Transfer_Disable";

class CLVEnableTabBar final : public QTabBar {
public:
    explicit CLVEnableTabBar(QWidget *parent = nullptr);

    // A disabled tab is not chosen by a click and shows the band over its label.
    [[nodiscard]] bool enabledTabViewItem(int index) const { return isTabEnabled(index); }
    void setEnabledTabViewItem(int index, bool enabled);
    void setDisableColor(const QColor &color) { disableColor_ = color; }
    [[nodiscard]] QColor disableColor() const { return disableColor_; }
    // The band over the label rectangle (x, y, w, h): (x, y + 0.2 h, w, 0.6 h).
    [[nodiscard]] static QRectF disabledBand(const QRectF &label);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor disableColor_{191, 191, 191, 128};
};

class CLVTransferTabView final : public QTabWidget {
public:
    explicit CLVTransferTabView(QWidget *parent = nullptr);
    [[nodiscard]] CLVEnableTabBar *enableTabBar() const { return bar_; }

private:
    CLVEnableTabBar *bar_;
};

} // namespace velloran
