// The drawing window's toolbar ("DocumentToolbar") and the filler views with which it enlarges
// the toolbar customisation dialog after that opens, so that the dialog's bottom row is not cut
// off. The toolbar's items come with the toolbar subsystem; until then it has none.
#pragma once

#include <QColor>
#include <QWidget>

#include <optional>

namespace velloran {

// A filler view: always 6 high, filled with its debug colour.
class CLVPushUpView : public QWidget {
public:
    static constexpr int kHeight = 6;

    explicit CLVPushUpView(QWidget *parent = nullptr);
    void setDebugColor(const QColor &color) { debugColor_ = color; update(); }
    [[nodiscard]] QColor debugColor() const { return debugColor_; }
    // The frame with its height replaced by 6.
    void setFrame(const QRect &frame);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor debugColor_;
};

// Toolbar display modes and size modes as the toolbar keeps them.
enum class ToolbarDisplayMode : int { Default = 0, IconAndLabel = 1, IconOnly = 2, LabelOnly = 3 };
enum class ToolbarSizeMode : int { Default = 0, Regular = 1, Small = 2 };

class CLVToolbar {
public:
    static constexpr char kIdentifier[] = "DocumentToolbar";
    // The release code that the platform layer reports for this platform.
    static constexpr int kRunningReleaseCode = 0x2400;

    // How many filler views the customisation dialog gets; none when it is left alone.
    [[nodiscard]] static std::optional<int> pushUpViewCount(ToolbarDisplayMode display, ToolbarSizeMode size,
                                                            int releaseCode, bool mainIsDrawingWindowNotFullScreen);
    // Adds the filler views to the dialog's one content widget, at its bottom; nothing when the
    // dialog is none or holds other than one content widget. Answers the number added.
    static int jiggerPanel(QWidget *customizationDialog, ToolbarDisplayMode display, ToolbarSizeMode size,
                           bool mainIsDrawingWindowNotFullScreen);
};

} // namespace velloran
