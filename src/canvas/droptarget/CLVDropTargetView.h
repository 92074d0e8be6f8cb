// The image drop target: the overlay a canvas opens in the middle of its visible area while a
// picture is dragged over it. It reads the dragged picture on a worker of its own, one per drag
// ("com.velloran.dropTargetQueue"), prepares the ladder of smaller versions (ResampleImageDrop),
// and shows two gauges: on the left the version to insert, the largest at the top; on the right
// the share of the visible canvas the inserted picture fills. Read-outs give the version's pixel
// size, the resolution it would have, its stored size (the JPEG's with Ctrl held, the smaller
// JPEG's with Ctrl and Shift) and the memory it takes. CanvasImageDropTarget opens it, feeds it
// the drag's moves and asks it for the chosen version at the drop.
//
// Worker results reach the view as queued calls on the main thread; each first reads the
// drag's cancel flag, so that nothing arriving after the drag ended touches the view. The
// worker holds copies of the picture and bytes, never the view's own.
//
// Geometry is kept as designed, in points with y upwards: the target square runs from 0 to W
// (200) both ways, with 80-point bands below and above it for the read-out boxes.
#pragma once

#include "canvas/droptarget/DropTargetGauges.h"
#include "canvas/droptarget/ResampleImageDrop.h"

#include <QPainterPath>
#include <QPointer>
#include <QWidget>

#include <atomic>
#include <memory>

class QProgressBar;
class QThreadPool;

namespace velloran {

inline constexpr char kDropTargetQueueName[] = "com.velloran.dropTargetQueue";
inline constexpr double kDropTargetSide = 200;
inline constexpr double kDropTargetExtraHeight = 160;

// What the canvas knows of the dragged picture when it opens the overlay.
struct DropTargetImageInput {
    QString filename;
    QByteArray data;
    QImage image;               // decoded already (small files), upright
    QSize incomingImageSize{100, 100};
    std::uint64_t imageDataSize = 0;
    std::int32_t imageFileType = 78546;
};

// The page size of a PDF of exactly one page; none for any other data. Main thread only.
[[nodiscard]] std::optional<QSize> dropTargetPdfPageSize(const QByteArray &data);
// The dropped picture of the bytes, upright: a picture whose file records a turn or a mirror
// (a camera's photograph) is turned as it asks, and the bytes become the turned picture's (PNG,
// TIFF for CMYK), so that the graphic stores what it shows. None when the bytes are no picture.
// Safe on the analysis threads.
[[nodiscard]] std::optional<QImage> dropTargetUprightImage(QByteArray &data);

class CLVDropTargetView : public QWidget {
public:
    // A 200 x 200 target in the middle of the visible rect (viewport coordinates), the read-out
    // bands above and below it.
    CLVDropTargetView(QWidget &viewport, const QRectF &visibleArea);
    ~CLVDropTargetView() override;

    // The visible area inset by 15 points, in viewport coordinates, and the canvas zoom (bounds
    // over frame width, 0 for none).
    void setVisibleViewRect(const QRectF &rect);
    [[nodiscard]] const QRectF &visibleViewRect() const { return visibleViewRect_; }
    void setGraphicViewZoom(double zoom) { graphicViewZoom_ = zoom; }
    void setImageInput(DropTargetImageInput input);
    void setIncomingImageSize(QSize size);

    // Starts reading and halving; killAnalysis cancels what has not yet reached the view.
    void trigggerAnalysis();
    void completeAnalysis();
    void killAnalysis();
    [[nodiscard]] bool analysisCancelled() const { return cancelled_->load(); }

    // The pointer (viewport coordinates) and the keys held, at every move of the drag.
    void setDragLocation(QPointF viewportPoint, Qt::KeyboardModifiers modifiers);
    [[nodiscard]] bool dropTargetActive() const { return dropTargetActive_; }
    [[nodiscard]] Qt::KeyboardModifiers modifierFlags() const { return modifiers_; }
    [[nodiscard]] double dropTargetDestinationScale() const { return imageDestinationScale_; }
    [[nodiscard]] const std::vector<ResampleImageDrop> &resampleResults() const { return resampleResults_; }
    [[nodiscard]] std::size_t resampleIndex() const { return resampleIndex_; }
    void setResampleIndex(std::size_t index);
    // The chosen version when it is published and wider than 15 pixels; else none, and no
    // version stays chosen.
    [[nodiscard]] ResampleImageDrop *resampleResult();

    // The read-outs as shown (tests).
    [[nodiscard]] const QString &dpiText() const { return dpiStr_; }
    [[nodiscard]] const QString &versionSizeText() const { return imgSizeStr_; }
    [[nodiscard]] const QString &imageSizeText() const { return imageInfoSizeStr_; }
    [[nodiscard]] const QString &storedSizeText() const { return memoryUsedFileStr_; }
    [[nodiscard]] const QString &memoryText() const { return memoryUsedAppStr_; }
    // The regions in widget coordinates (tests drive the pointer with them): 0 resolution, 1
    // version size, 2 left gauge, 3 right gauge, 4 centre.
    [[nodiscard]] QRectF regionInWidget(int region) const;
    [[nodiscard]] int targetRectIndex() const { return targetRectIndex_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    static constexpr int kNoRegion = 5;

    void buildTargetPath();
    void buildIncomingPath();
    void buildResampleGuage();
    void loadDPI();
    void loadIncomingImageSize();
    void publishVersions(std::vector<ResampleImageDrop> versions);
    void runOnQueue(std::function<void()> work);
    // What the worker keeps of the view: never the view itself, only a way to find it again on
    // the main thread, and the drag's cancel flag.
    // Both are shared pointers, copied on any thread; the view's pointer is read on the main
    // thread only.
    struct ViewHandle {
        std::shared_ptr<const QPointer<CLVDropTargetView>> view;
        std::shared_ptr<std::atomic_bool> cancelled;
    };
    [[nodiscard]] ViewHandle viewHandle() { return {viewLink_, cancelled_}; }
    class DropTargetProgress;
    // Posts a step to the main thread that runs only while the view is there and its drag goes on.
    static void postToView(const ViewHandle &handle, std::function<void(CLVDropTargetView &)> step);
    void chooseShareAt(double y, bool refreshAlways);
    void chooseVersionAt(double y);
    [[nodiscard]] int regionUnderPointer() const;
    [[nodiscard]] QPointF toWidget(QPointF designPoint) const;
    [[nodiscard]] QRectF toWidget(const QRectF &designRect) const;
    [[nodiscard]] QPointF fromWidget(QPointF widgetPoint) const;
    [[nodiscard]] QString byteSeparator() const;

    // Geometry, y upwards.
    double inset_;
    double wallLength_;
    double stepLength_;
    QPainterPath targetPath_;
    QRectF targetRects_[5];
    int targetRectIndex_ = kNoRegion;
    QRectF visPath_;
    QRectF incomingPath_;
    QRectF shareNeedleRect_;
    std::vector<QRectF> resampleGuageBands_;
    QRectF resampleGuageNeedleRect_;
    QRectF imageInfoFrame_;
    QRectF imageInfoSizeRect_;
    QPointF dragLocation_;
    QRectF storedSizeRect_;
    QRectF memoryRect_;

    // Read-outs.
    QString dpiStr_ = QStringLiteral("DPI ???");
    QString imgSizeStr_ = QStringLiteral("Image");
    QString imageInfoSizeStr_ = QStringLiteral("Size");
    QString memoryUsedAppStr_;
    QString memoryUsedFileStr_;

    // The analysis.
    DropTargetImageInput input_;
    QRectF visibleViewRect_;
    double graphicViewZoom_ = 0;
    double imageDestinationScale_ = kInitialDestinationShare;
    std::vector<ResampleImageDrop> resampleResults_;
    std::size_t resampleIndex_ = kNoVersion;
    bool dropTargetActive_ = false;
    Qt::KeyboardModifiers modifiers_;
    std::shared_ptr<std::atomic_bool> cancelled_ = std::make_shared<std::atomic_bool>(false);
    std::shared_ptr<const QPointer<CLVDropTargetView>> viewLink_ = std::make_shared<const QPointer<CLVDropTargetView>>(this);
    std::unique_ptr<QThreadPool> dropTargetQueue_;
    QPointer<QProgressBar> progressIndicator_;

public:
    static constexpr std::size_t kNoVersion = std::size_t(-1);
};

} // namespace velloran
