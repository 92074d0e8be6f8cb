/*
 * Shows a square panel centred over the viewport while a picture is dragged, and turns the
 * pointer's position into a region, a resampled version and a share of the destination size.
 * trigggerAnalysis starts the work: a job on a one-thread pool reads and decodes the picture,
 * completeAnalysis makes the smaller versions where the fit factor asks for them, and
 * publishVersions picks the first choice and ends the analysis. Workers hold copies of the input
 * and reach the view only through steps posted to the main thread, which are dropped once the
 * shared cancelled flag is raised. Geometry is kept with y growing upwards and is flipped by
 * toWidget and fromWidget.
 */
#include "canvas/droptarget/CLVDropTargetView.h"

#include "foundation/NumericEntry.h"
#include "model/archive/FileTypes.h"
#include "model/image/CLVPDFImage.h"
#include "foundation/ArchivedImage.h"
#include "attributes/images/BitmapFlips.h"
#include "attributes/images/BitmapTiffWriter.h"
#include "attributes/images/ImageDecoding.h"

#include <QCoreApplication>
#include <QFile>
#include <QProgressBar>
#include <QThread>
#include <QThreadPool>

#include <algorithm>

namespace velloran {

namespace {

// The progress bar's range and its steps.
constexpr int kProgressMaximum = 120;
// The bar stands at 5 from the start and at 20 once the picture is read; halving reports that add
// up to 100 percent bring it to 20 + 90 = 110 of 120.
constexpr int kProgressStart = 5;
constexpr int kProgressRead = 20;
constexpr double kProgressHalvingSpan = 90;
constexpr double kProgressBarHeight = 50;
constexpr double kVisibleBoxEnlargement = 1.15;
constexpr double kCentreRegionShare = 0.8;
constexpr double kNeedleThickness = 4;

// The data of a dragged file that was not read when the drag entered.
QByteArray dropTargetFileData(const QString &filename)
{
    QFile file(filename);
    // The size is tested before the file is opened, so an oversized file is never read into
    // memory; a file of exactly the limit still passes.
    if (filename.isEmpty() || file.size() > kImageMaximumEncodedBytes || !file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace

// The data is both input and output: when the picture is turned upright, its bytes are replaced by
// an encoding of the turned picture, so that image and bytes agree. Each fallback leaves the bytes
// as they came and decodes them plainly.
std::optional<QImage> dropTargetUprightImage(QByteArray &data)
{
    const int orientation = imageOrientationOfData(data);
    // Orientations up to 1, and 4, skip the turning and take the plain decoding below.
    const std::optional<ImageValue> stored = orientation > 1 && orientation != 4 ? initCLVWithData(data) : std::nullopt;
    if (!stored)
        return imageWithData(data);
    QByteArray png;
    const ImageValue upright = uprightImageOfOrientation(*stored, orientation, &png);
    const std::optional<BitmapImageRep> bitmap = bestBitmapImageRep(upright);
    // If turning changed nothing, the original bytes are kept rather than replaced by a new
    // encoding.
    if (upright.sameImageAs(*stored) || !bitmap)
        return imageWithData(data);
    // PNG cannot hold CMYK, so such a bitmap is written as TIFF with its colour profile; the
    // others use the PNG filled in by the turning.
    QByteArray turned = bitmap->colorModel() == BitmapColorModel::CMYK
                          ? tiffDataWithBitmapRep(*bitmap, bitmap->iccProfile(), bitmap->hasAlpha(), 1)
                          : png;
    QImage image = bitmap->toQImage();
    // Both the new bytes and the new image must exist before the data is overwritten, or the two
    // could describe different pictures.
    if (turned.isEmpty() || image.isNull())
        return imageWithData(data);
    data = std::move(turned);
    return image;
}

// Only a document of exactly one page has a size here. The bounds are rounded to whole units, so
// 595.28 by 841.89 gives 595 by 842.
std::optional<QSize> dropTargetPdfPageSize(const QByteArray &data)
{
    const std::shared_ptr<CLVPDFImage> pdf = CLVPDFImage::pdfImageWithData(data);
    if (!pdf || pdf->pageCount() != 1)
        return std::nullopt;
    const Size size = pdf->pdfBounds().size;
    return QSize(qRound(size.width), qRound(size.height));
}

// Regions 0 and 1 are the strips at the lower and upper end as seen on screen, 2 and 3 the left
// and right gauges, 4 the centre. All are measured from the panel's side length, with y upwards.
CLVDropTargetView::CLVDropTargetView(QWidget &viewport, const QRectF &visibleArea)
    : QWidget(&viewport), inset_(0.08 * kDropTargetSide), wallLength_(0.46 * kDropTargetSide),
      stepLength_(0.12 * kDropTargetSide)
{
    const double w = kDropTargetSide;
    const double regionWidth = wallLength_ - 2 * inset_ + 2;
    targetRects_[0] = QRectF((w - regionWidth) / 2, 1.5 * inset_, regionWidth, stepLength_ - 8);
    targetRects_[1] = QRectF((w - regionWidth) / 2, w - 1.5 * inset_ - stepLength_, regionWidth, stepLength_);
    const double gaugeHeight = wallLength_ - 12;
    targetRects_[2] = QRectF(1.5 * inset_, (w - gaugeHeight) / 2, stepLength_, gaugeHeight);
    targetRects_[3] = QRectF(w - 1.5 * inset_ - stepLength_, (w - gaugeHeight) / 2, stepLength_, gaugeHeight);
    // The centre has no size until setVisibleViewRect gives it one; until then buildIncomingPath
    // fits the picture into a square of wallLength_.
    targetRects_[4] = QRectF(QPointF(w / 2, w / 2), QSizeF());
    buildTargetPath();
    const QPointF centre = visibleArea.center();
    // The widget is taller than the square by the extra height, half above and half below, which
    // leaves room for read-outs that overhang its edges.
    setGeometry(QRectF(centre.x() - w / 2, centre.y() - w / 2 - kDropTargetExtraHeight / 2, w,
                       w + kDropTargetExtraHeight)
                    .toRect());
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Comes last because it reads the centre region and the right gauge set above.
    buildIncomingPath();
}

CLVDropTargetView::~CLVDropTargetView()
{
    // Does not wait for a running job: the job works on its own copies, and the raised flag drops
    // any step it still posts.
    killAnalysis();
}

QPointF CLVDropTargetView::toWidget(QPointF p) const
{
    // The flip is its own inverse, which is why fromWidget uses the same formula. With y = 0 the
    // result is the lower edge of the square on screen.
    return {p.x(), kDropTargetSide + kDropTargetExtraHeight / 2 - p.y()};
}

QRectF CLVDropTargetView::toWidget(const QRectF &r) const
{
    // Qt's bottomLeft has the larger y, which the flip makes the smaller one, so these two corners
    // become the top left and bottom right of the widget rectangle.
    return QRectF(toWidget(r.bottomLeft()), toWidget(r.topRight())).normalized();
}

QPointF CLVDropTargetView::fromWidget(QPointF p) const
{
    return {p.x(), kDropTargetSide + kDropTargetExtraHeight / 2 - p.y()};
}

QRectF CLVDropTargetView::regionInWidget(int region) const
{
    // An index outside the regions, kNoRegion included, gives an empty rectangle instead of
    // reading past the array.
    return region >= 0 && region < kNoRegion ? toWidget(targetRects_[region]) : QRectF();
}

QString CLVDropTargetView::byteSeparator() const
{
    return localeGroupingSeparator();
}

// Fits a box of the visible area's proportions into wallLength_ and then enlarges it: an area of
// 800 by 400 gives the full length by half of it, each times 1.15. A height of 1 or less keeps the
// square, which also avoids dividing by zero.
void CLVDropTargetView::setVisibleViewRect(const QRectF &rect)
{
    visibleViewRect_ = rect;
    const double w = rect.width();
    const double h = rect.height();
    QSizeF box(wallLength_, wallLength_);
    if (h > 1)
        box = w >= h ? QSizeF(wallLength_, wallLength_ * h / w) : QSizeF(wallLength_ * w / h, wallLength_);
    box *= kVisibleBoxEnlargement;
    visPath_ = QRectF(QPointF((kDropTargetSide - box.width()) / 2, (kDropTargetSide - box.height()) / 2), box);
    // The strips move with the box, keeping gaps of 9 and 4 units. Qt's bottom is the edge with
    // the larger y, so region 0 ends just before the box begins.
    targetRects_[0].moveBottom(visPath_.top() - 9);
    targetRects_[1].moveTop(visPath_.bottom() + 4);
    const QSizeF centre = box * kCentreRegionShare;
    targetRects_[4] = QRectF(visPath_.center() - QPointF(centre.width() / 2, centre.height() / 2), centre);
    buildIncomingPath();
    update();
}

void CLVDropTargetView::setImageInput(DropTargetImageInput input)
{
    input_ = std::move(input);
    // The size of a decoded image takes precedence over the size given with the input.
    setIncomingImageSize(input_.image.isNull() ? input_.incomingImageSize : input_.image.size());
}

void CLVDropTargetView::setIncomingImageSize(QSize size)
{
    input_.incomingImageSize = size;
    buildIncomingPath();
    update();
}

// Scales the picture to fit the centre region and then by the chosen share. A 400 by 200 picture
// in a 100 by 80 region has the factor min(0.25, 0.4) = 0.25; with a share of 0.5 it is drawn 50
// by 25. If a side of the picture or region is 1 or less, the picture's own size is used, so
// nothing is divided by zero.
void CLVDropTargetView::buildIncomingPath()
{
    QRectF reference = targetRects_[4];
    if (reference.isEmpty())
        reference = QRectF((kDropTargetSide - wallLength_) / 2, (kDropTargetSide - wallLength_) / 2, wallLength_,
                           wallLength_);
    const QSizeF image = input_.incomingImageSize;
    QSizeF size = image;
    if (reference.width() > 1 && reference.height() > 1 && image.width() > 1 && image.height() > 1)
        size = image * (std::min(reference.width() / image.width(), reference.height() / image.height())
                        * imageDestinationScale_);
    incomingPath_ = QRectF(reference.center() - QPointF(size.width() / 2, size.height() / 2), size);
    const QRectF &gauge = targetRects_[3];
    // Maps the share linearly onto the gauge, less 2 to centre the needle of thickness 4. The
    // clamp keeps the needle inside at both ends: the smallest share would otherwise start 2 units
    // before the gauge.
    double y = (imageDestinationScale_ - kSmallestDestinationShare) / (kLargestDestinationShare - kSmallestDestinationShare)
                   * gauge.height() + gauge.y() - 2;
    y = std::clamp(y, gauge.top(), gauge.bottom() - kNeedleThickness);
    shareNeedleRect_ = QRectF(gauge.x(), y, gauge.width(), kNeedleThickness);
}

// Must run again whenever the versions or the chosen index change, since bands and needle are both
// derived from them. Without versions the bands are left empty.
void CLVDropTargetView::buildResampleGuage()
{
    resampleGuageBands_.clear();
    const std::size_t n = resampleResults_.size();
    const QRectF &gauge = targetRects_[2];
    if (n == 0)
        return;
    const double band = gauge.height() / double(n);
    const std::vector<double> widths = resampleGaugeBandWidths(n, gauge.width());
    for (std::size_t u = 0; u < n; ++u)
        resampleGuageBands_.emplace_back(gauge.x(), gauge.y() + band * double(u), widths[u], band);
    if (resampleIndex_ < n) {
        // The needle counts from the far end, so version 0 sits in the band with the largest y.
        // With 4 versions, a band of 25 and index 1, it lies 25 * 2 + 25 / 3, about 58.3, above
        // the gauge's start.
        const double bottom = gauge.y() + band * double(n - 1 - resampleIndex_) + band / 3;
        resampleGuageNeedleRect_ = QRectF(gauge.x(), bottom, gauge.width(), kNeedleThickness);
    }
    update(toWidget(gauge.adjusted(-3, -3, 3, 3)).toAlignedRect());
}

// --- the analysis -----------------------------------------------------------------------------

void CLVDropTargetView::postToView(const ViewHandle &handle, std::function<void(CLVDropTargetView &)> step)
{
    // The call goes through the application, which outlives every view; on the main thread the
    // view is looked up again and the flag read, so that neither a view gone nor a drag ended
    // sees the step.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [handle, step = std::move(step)] {
            if (*handle.view && !handle.cancelled->load())
                step(**handle.view);
        },
        Qt::QueuedConnection);
}

void CLVDropTargetView::runOnQueue(std::function<void()> work)
{
    // The pool is gone after killAnalysis, and work asked for then is dropped.
    if (!dropTargetQueue_)
        return;
    dropTargetQueue_->start([work = std::move(work)] {
        QThread::currentThread()->setObjectName(QString::fromLatin1(kDropTargetQueueName));
        work();
    });
}

void CLVDropTargetView::trigggerAnalysis()
{
    dropTargetQueue_ = std::make_unique<QThreadPool>();
    // One thread makes the jobs run one after another in the order they were queued.
    dropTargetQueue_->setMaxThreadCount(1);
    dropTargetQueue_->setObjectName(QString::fromLatin1(kDropTargetQueueName));
    loadIncomingImageSize();
    // A picture that is already decoded needs no reading and no bar; only the halving may still go
    // to the pool.
    if (!input_.image.isNull()) {
        completeAnalysis();
        return;
    }
    auto *bar = new QProgressBar(this);
    // With y upwards, a rectangle starting at 0 puts the bar along the lower end of the panel.
    const QRectF barArea = toWidget(QRectF(0, 0, width(), kProgressBarHeight));
    bar->setGeometry(barArea.toAlignedRect());
    bar->setRange(0, kProgressMaximum);
    bar->setValue(kProgressStart);
    bar->setTextVisible(false);
    bar->show();
    progressIndicator_ = bar;
    // The worker's own copies.
    runOnQueue([handle = viewHandle(), input = input_] {
        QByteArray data = input.data.isEmpty() ? dropTargetFileData(input.filename) : input.data;
        // Data of 8 bytes or fewer counts as no picture: no step is posted and the view keeps its
        // first read-out.
        if (data.size() <= 8 || handle.cancelled->load())
            return;
        const auto fileType = std::int32_t(imageDataType(data));
        const std::uint64_t size = std::uint64_t(data.size());
        // Type and byte count are posted ahead of the decoding, which can take long, so the label
        // can show them meanwhile. Queued steps arrive in order, so the next step can rely on the
        // type set here.
        postToView(handle, [size, fileType](CLVDropTargetView &view) {
            view.input_.imageDataSize = size;
            view.input_.imageFileType = fileType;
            view.loadIncomingImageSize();
        });
        // A PDF is measured on the main thread, where the model's PDF reader runs; it gets no
        // versions.
        std::optional<QImage> image;
        if (FileTypeCode(fileType) != FileTypeCode::PDF)
            image = dropTargetUprightImage(data);
        // The bytes may by now be those of the turned picture, while the size and type posted
        // before still describe the dragged file.
        postToView(handle, [image = image.value_or(QImage()), data = std::move(data)](CLVDropTargetView &view) {
            view.input_.data = data;
            view.input_.image = image;
            if (FileTypeCode(view.input_.imageFileType) == FileTypeCode::PDF)
                view.setIncomingImageSize(dropTargetPdfPageSize(data).value_or(QSize()));
            else
                view.setIncomingImageSize(image.size());
            if (view.progressIndicator_)
                view.progressIndicator_->setValue(kProgressRead);
            // Both calls need the image and its size already stored: the label switches to width
            // and height, and completeAnalysis computes the fit from them. A PDF leaves the image
            // null, so completeAnalysis returns at once.
            view.loadIncomingImageSize();
            view.completeAnalysis();
        });
    });
}

// The halving kernels' reports, which they queue to the main thread: each advances the bar by
// its percent of the halving's span, while the view is there and its drag goes on.
class CLVDropTargetView::DropTargetProgress : public ResamplingProgressIndicator {
public:
    explicit DropTargetProgress(ViewHandle handle) : handle_(std::move(handle)) {}
    void incrementBy(double percent) override
    {
        // The view is tested first because the bar is reached through it.
        if (!*handle_.view || handle_.cancelled->load())
            return;
        QProgressBar *bar = (*handle_.view)->progressIndicator_;
        if (!bar)
            return;
        // The sum is kept as a fraction, since one percent is worth only 0.9 steps and would be
        // lost if each report were cut to a whole number.
        done_ += percent / 100 * kProgressHalvingSpan;
        bar->setValue(std::min(kProgressMaximum, kProgressRead + int(done_)));
    }

private:
    ViewHandle handle_;
    double done_ = 0;
};

// Runs on the main thread once the image and its size are known. It either queues the halving or
// publishes the picture as it is.
void CLVDropTargetView::completeAnalysis()
{
    if (input_.image.isNull())
        return;
    const std::optional<double> factor =
        resampleFitFactor({visibleViewRect_.width(), visibleViewRect_.height()}, input_.incomingImageSize);
    if (factor && fitFactorAsksForHalving(*factor)) {
        runOnQueue([handle = viewHandle(), image = input_.image, data = input_.data, f = *factor] {
            auto progress = std::make_shared<DropTargetProgress>(handle);
            // The worker gets the shared flag itself, not a copy of its value, so a cancellation
            // raised during the halving is visible to it.
            std::vector<ResampleImageDrop> versions = resampleVersions(image, data, f, *handle.cancelled, progress);
            postToView(handle, [versions = std::move(versions)](CLVDropTargetView &view) mutable {
                view.publishVersions(std::move(versions));
            });
        });
    } else if (!input_.data.isEmpty()) {
        // The picture itself becomes the only version, paired with its own bytes; without bytes
        // nothing is published.
        publishVersions({{input_.image, input_.data, {}, {}}});
    }
}

void CLVDropTargetView::publishVersions(std::vector<ResampleImageDrop> versions)
{
    resampleResults_ = std::move(versions);
    // The old index is cleared first, because setResampleIndex ignores an unchanged index and
    // would leave the read-outs of the previous versions standing. An empty list keeps kNoVersion.
    resampleIndex_ = kNoVersion;
    setResampleIndex(initialResampleIndex(resampleResults_.size()));
    killAnalysis();
}

void CLVDropTargetView::killAnalysis()
{
    // The exchange lets only the first call through, so ending after publishing and again in the
    // destructor is harmless.
    if (cancelled_->exchange(true))
        return;
    // Work already queued runs to its end; the pool waits for it only as it goes away, away
    // from the view.
    if (dropTargetQueue_) {
        // Deleting a pool blocks until its jobs are done, so the deletion is handed to the global
        // pool and the main thread goes on at once.
        QThreadPool *queue = dropTargetQueue_.release();
        QThreadPool::globalInstance()->start([queue] { delete queue; });
    }
    delete progressIndicator_.data();
}

// --- choosing ---------------------------------------------------------------------------------

void CLVDropTargetView::setResampleIndex(std::size_t index)
{
    // An index past the end is ignored, so the gauge may be asked even while there are no
    // versions.
    if (index == resampleIndex_ || index >= resampleResults_.size())
        return;
    resampleIndex_ = index;
    loadDPI();
    buildResampleGuage();
    update();
}

// Gives the chosen version, or null when none is chosen or it is too narrow to insert. The null
// case also clears the choice, so picking the same index again takes effect. The pointer goes into
// resampleResults_ and holds until publishVersions replaces that list.
ResampleImageDrop *CLVDropTargetView::resampleResult()
{
    if (resampleIndex_ < resampleResults_.size()
        && resampleResults_[resampleIndex_].resampleImage.width() > kNarrowestInsertableVersion)
        return &resampleResults_[resampleIndex_];
    resampleIndex_ = kNoVersion;
    return nullptr;
}

void CLVDropTargetView::chooseVersionAt(double y)
{
    const QRectF &gauge = targetRects_[2];
    setResampleIndex(resampleIndexWithYPosition(y, gauge.top(), gauge.height(), resampleResults_.size()));
}

void CLVDropTargetView::chooseShareAt(double y, bool refreshAlways)
{
    const QRectF &gauge = targetRects_[3];
    const double share = imageScaleWithYPosition(y, gauge.top(), gauge.height());
    // The comparison is with the last share applied, not the last one seen, so a slow movement of
    // tiny steps still adds up to a refresh.
    if (!refreshAlways && std::abs(share - imageDestinationScale_) <= kDestinationShareRefreshStep)
        return;
    imageDestinationScale_ = share;
    buildIncomingPath();
    loadDPI();
    update();
}

// The gauges are tested first and reach outwards beyond their rectangles: within a gauge's height,
// the pointer counts as on it for as long as the frame around the pointer still overlaps the
// gauge's outer edge. The other regions need the pointer inside them.
int CLVDropTargetView::regionUnderPointer() const
{
    const QPointF p = dragLocation_;
    const QRectF &right = targetRects_[3];
    const QRectF &left = targetRects_[2];
    if (p.y() >= right.top() && p.y() <= right.bottom() && p.x() > right.left() && right.right() > imageInfoFrame_.left())
        return 3;
    if (p.y() >= left.top() && p.y() <= left.bottom() && p.x() < left.right() && left.left() < imageInfoFrame_.right())
        return 2;
    for (int region = 0; region < kNoRegion; ++region) {
        if (targetRects_[region].contains(p))
            return region;
    }
    return kNoRegion;
}

void CLVDropTargetView::setDragLocation(QPointF viewportPoint, Qt::KeyboardModifiers modifiers)
{
    const Qt::KeyboardModifiers watched = modifiers & (Qt::ShiftModifier | Qt::ControlModifier);
    // Handled even if the pointer has not moved, since Control and Shift change which encoding's
    // size loadDPI shows.
    if (watched != modifiers_) {
        modifiers_ = watched;
        loadDPI();
        update();
    }
    dragLocation_ = fromWidget(viewportPoint - QPointF(pos()));
    // Qt does not tell a drop target the dragged picture's frame: the pointer stands for it, and
    // the frame drawn around it is the designed one for a frame of no size.
    const double u = kDropTargetSide;
    const QRectF frame(dragLocation_ - QPointF(u / 2, u / 2), QSizeF(u, u));
    if (frame != imageInfoFrame_) {
        // The old place is repainted before the frame moves and the new one after it, or a trace
        // of the old frame would remain.
        update(toWidget(imageInfoFrame_.adjusted(-5, -5, 5, 5)).toAlignedRect());
        imageInfoFrame_ = frame;
        const QSizeF label = QFontMetricsF(font()).size(0, imageInfoSizeStr_) + QSizeF(16, 4);
        imageInfoSizeRect_ = QRectF(frame.center().x() - label.width() / 2, frame.bottom() - 6 - label.height(),
                                    label.width(), label.height());
        update(toWidget(imageInfoFrame_.adjusted(-5, -5, 5, 5)).toAlignedRect());
    }
    const QRectF area(0, 0, kDropTargetSide, kDropTargetSide);
    // Leaving takes more than entering: the panel stays active until the whole frame is outside,
    // but becomes active only when the pointer itself is inside. At 1.2 sides to the right the
    // frame still overlaps and the panel stays active; at 1.6 it does not. This prevents flicker
    // at the edge.
    if (dropTargetActive_ && !imageInfoFrame_.intersects(area)) {
        dropTargetActive_ = false;
        update();
    } else if (!dropTargetActive_ && area.contains(dragLocation_) && dragLocation_.x() > 0 && dragLocation_.y() > 0) {
        dropTargetActive_ = true;
        update();
    }
    const int region = regionUnderPointer();
    // Within the same region only the gauges have work, following the pointer along their height.
    if (region == targetRectIndex_) {
        if (region == 2)
            chooseVersionAt(dragLocation_.y());
        else if (region == 3)
            chooseShareAt(dragLocation_.y(), false);
        return;
    }
    // Crossing the centre keeps the last region selected, so targetRectIndex_ never becomes 4
    // here.
    if (region == 4)
        return;
    targetRectIndex_ = region;
    update();
    if (region == 2)
        chooseVersionAt(dragLocation_.y());
    else if (region == 3)
        chooseShareAt(dragLocation_.y(), true);
}

// --- read-outs --------------------------------------------------------------------------------

void CLVDropTargetView::loadIncomingImageSize()
{
    const auto type = FileTypeCode(input_.imageFileType);
    if (!input_.image.isNull())
        imageInfoSizeStr_ = QStringLiteral("W: %1\nH: %2").arg(input_.image.width()).arg(input_.image.height());
    else if (type == FileTypeCode::Unrecognized)
        imageInfoSizeStr_ = QStringLiteral("???");
    else
        imageInfoSizeStr_ = dropTargetByteCountText(extensionForFileType(type), input_.imageDataSize, byteSeparator());
    update();
}

void CLVDropTargetView::loadDPI()
{
    // Cleared first, so that with no version chosen the read-outs are blank instead of describing
    // the previous one.
    imgSizeStr_.clear();
    dpiStr_.clear();
    memoryUsedAppStr_.clear();
    memoryUsedFileStr_.clear();
    if (resampleIndex_ >= resampleResults_.size() || resampleResults_[resampleIndex_].resampleImage.isNull()) {
        update();
        return;
    }
    ResampleImageDrop &version = resampleResults_[resampleIndex_];
    const QImage &image = version.resampleImage;
    imgSizeStr_ = QStringLiteral("W: %1\nH: %2").arg(image.width()).arg(image.height());
    DropTargetResolutionInput resolution;
    resolution.visibleWidth = visibleViewRect_.width();
    resolution.visibleHeight = visibleViewRect_.height();
    resolution.incomingWidth = input_.incomingImageSize.width();
    resolution.incomingHeight = input_.incomingImageSize.height();
    resolution.versionWidth = image.width();
    resolution.versionHeight = image.height();
    resolution.share = imageDestinationScale_;
    resolution.viewZoom = graphicViewZoom_;
    dpiStr_ = QStringLiteral("DPI: %1").arg(dropTargetDotsPerInch(resolution));
    const QByteArray *stored = &version.resampleImageData;
    // Control shows the size of the JPEG variant, and Shift with it that of the small one; Shift
    // alone changes nothing.
    if (modifiers_ & Qt::ControlModifier)
        stored = &resampleJpegVariant(version, modifiers_ & Qt::ShiftModifier ? JpegVariant::Small : JpegVariant::Plain);
    const QString extension = extensionForFileType(imageDataType(*stored));
    memoryUsedFileStr_ = dropTargetByteCountText(extension, std::uint64_t(stored->size()), byteSeparator());
    // Counts whole rows including their padding: a 24-bit image 101 pixels wide takes 304 bytes a
    // row, not 303, so 10 rows make 3040.
    memoryUsedAppStr_ =
        dropTargetMemoryText(std::uint64_t(image.bytesPerLine()) * std::uint64_t(image.height()), byteSeparator());
    const QFontMetricsF metrics(font());
    const QSizeF storedSize = metrics.size(0, memoryUsedFileStr_) + QSizeF(14, 3);
    const QSizeF memorySize = metrics.size(0, memoryUsedAppStr_) + QSizeF(14, 3);
    // With y upwards, the stored size begins 6 units below the square's lower edge and the memory
    // size 6 units inside its upper edge.
    storedSizeRect_ = QRectF((kDropTargetSide - storedSize.width()) / 2, -6, storedSize.width(), storedSize.height());
    memoryRect_ = QRectF((kDropTargetSide - memorySize.width()) / 2, kDropTargetSide - 6, memorySize.width(),
                         memorySize.height());
    update();
}

} // namespace velloran
