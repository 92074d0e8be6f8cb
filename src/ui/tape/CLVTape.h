// The document's measuring tape as its drawing window shows it: the cursor read-out that follows
// the pointer while the tape tool is on (the place found, its kind and its numbers), and the
// extended cursor's two edge read-outs. The window makes one with its canvas and hands it to the
// canvas (CanvasCursorTracking::setTape); the tape view searches the selected graphics and hands
// it what it found.
#pragma once

#include "canvas/cursors/CanvasTape.h"
#include "model/graphic/CLVGraphic.h"
#include "ui/tape/CLVTapeCursorView.h"

#include <QPointer>

#include <functional>

namespace velloran {

class CLVDocument;
class CLVDocumentView;
struct CLVCursorSettings;

class CLVTape final : public CanvasTape {
public:
    // The read-outs are children of the window; showing the read-out puts the tape view over
    // the canvas and hiding it takes the view off.
    CLVTape(CLVDocument &document, CLVDocumentView &canvas, QWidget *window, std::function<void(bool)> showTapeView);
    ~CLVTape() override;
    CLVTape(const CLVTape &) = delete;
    CLVTape &operator=(const CLVTape &) = delete;

    [[nodiscard]] bool showCursorTape() const override { return showCursorTape_; }
    void setShowCursorTape(bool flag) override;
    [[nodiscard]] Point cursorTapePoint() const override { return cursorTapePoint_; }
    [[nodiscard]] double cursorTapeAngle() const override { return cursorTapeAngle_; }
    [[nodiscard]] std::int64_t tapeCursorState() const override { return tapeCursorState_; }
    [[nodiscard]] const TapeMarkInfo &markInfo() const { return markInfo_; }
    void loadCursorTapePoint(Point point) override;
    void loadCursorTapePoint(Point point, std::int64_t state, const TapeMarkInfo &markInfo) override;

    // The cursor read-out, which the measuring tape copies at its start.
    [[nodiscard]] CLVTapeCursorView &tapeCursorView() { return *cursorView_; }

    // --- the extended cursor's edge read-outs -------------------------------------------------------
    void showReadOutsWithCursorPoint(Point point) override;
    void turnOffReadOuts() override;
    // Discards the read-outs; the next one builds them anew (a ruler style was pasted or applied).
    void invalidateReadOuts();
    [[nodiscard]] bool readOutsValid() const { return readOutsValid_; }
    [[nodiscard]] const CLVTapeCursorView *horizontalReadOut() const { return horizontal_; }
    [[nodiscard]] const CLVTapeCursorView *verticalReadOut() const { return vertical_; }

    // The canvas point on the screen.
    [[nodiscard]] QPoint screenPointOf(Point canvasPoint) const;

private:
    void buildReadOutWindows();
    [[nodiscard]] const CLVCursorSettings &cursorSettings() const;

    CLVDocument &document_;
    CLVDocumentView &canvas_;
    QPointer<QWidget> window_;
    std::function<void(bool)> showTapeView_;
    QPointer<CLVTapeCursorView> cursorView_;
    Point cursorTapePoint_;
    double cursorTapeAngle_ = 0;
    TapeMarkInfo markInfo_;
    bool showCursorTape_ = false;
    bool cursorTapePointValid_ = false;
    std::int64_t tapeCursorState_ = kTapeCursorStateNone;
    bool readOutsValid_ = false;
    QPointer<CLVTapeCursorView> horizontal_;
    QPointer<CLVTapeCursorView> vertical_;
    QString lastHorizontalReadOutString_;
    QString lastVerticalReadOutString_;
    int holdHorizontalWidth_ = 0;
    int holdVerticalWidth_ = 0;
};

// Where the edge read-outs sit, by the settings' position: their lower-left corners on the
// screen (Qt's y downwards) for a visible area whose corners are given on the screen.
struct TapeReadOutPlaces {
    QPoint horizontal;
    QPoint vertical;
};
[[nodiscard]] TapeReadOutPlaces tapeReadOutPlaces(int position, QPoint cursor, QPoint visibleTopLeft,
                                                  QPoint visibleBottomRight, QSize horizontal, QSize vertical);

} // namespace velloran
