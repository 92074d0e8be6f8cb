// The heads-up message: a small floating window that tells the user what a pending canvas mode
// expects (where to click for a bucket fill, which colour to make transparent). One instance,
// made on first use by the window utilities and kept; closing the window keeps the controller
// and its texts, and a message posted without a title keeps the previous title.
//
// The window is made on the first show: its bottom edge stands its own height plus 50 above the
// bottom of the main screen's visible area, 50 from its left edge. It floats above the drawing
// windows and does not take the keyboard when shown. A later message of another length resizes
// it at once about its bottom edge, so that no text is cut off.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class QLabel;
class QWidget;

namespace velloran {

class CLVHudMessage : public QObject {
public:
    CLVHudMessage();
    ~CLVHudMessage() override;

    void setHudMessage(const QString &message);
    void setHudTitle(const QString &title);
    [[nodiscard]] const std::optional<QString> &hudMessage() const { return message_; }
    [[nodiscard]] const std::optional<QString> &hudTitle() const { return title_; }

    // The window, made (and placed) on first request; windowHasLoaded tells without making it.
    [[nodiscard]] QWidget *window();
    [[nodiscard]] bool windowHasLoaded() const { return !window_.isNull(); }
    // The text field that shows the message; none before the window is made.
    [[nodiscard]] QLabel *hudMessageString() const;
    void showWindow();
    void close();

private:
    void windowDidLoad();
    void loadHudMessage();

    QPointer<QWidget> window_;
    QPointer<QLabel> field_;
    std::optional<QString> message_;
    std::optional<QString> title_;
    // Placed on the screen: later messages resize the window about its bottom edge.
    bool placed_ = false;
};

} // namespace velloran
