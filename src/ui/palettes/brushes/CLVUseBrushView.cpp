/*
 * Draws one brush of the use-brush list and turns mouse presses and drops on it into requests to
 * the list that owns it. Painting has a side effect that input relies on: drawIdentifiers stores
 * the rectangles of Use, Apply and the X, and clickAt later tests against them. A press opens a
 * session that ends either in clickAt or in startDrag, which packs the brushes as mime data and
 * lets the list run the drag. Incoming data is judged by dragOperationFor during the drag and
 * again at the drop, and concludeDrop then hands the brushes to the list. Geometry is kept in y-up
 * coordinates and flipped only where it meets Qt's y-down painter and events.
 */
#include "ui/palettes/brushes/CLVUseBrushView.h"

#include "attributes/BrushPathDrawing.h"
#include "attributes/CLVMutableBrush.h"
#include "canvas/clipboard/PasteboardTypes.h"
#include "foundation/LocalizedStrings.h"
#include "model/path/brush/BrushedStroke.h"
#include "platform/GraphicsContext.h"
#include "ui/palettes/brushes/BrushViewColors.h"
#include "ui/palettes/brushes/CLVUseBrushTableView.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontMetricsF>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include <cmath>

namespace velloran {

namespace {

// A press that moves farther than this starts a drag.
constexpr double kUseBrushDragDistance = 5;
// The sample line runs over this share of the row's width, centred.
constexpr double kUseBrushSampleStart = 0.08;
constexpr double kUseBrushSampleEnd = 0.92;
// A sample higher than this share of the row is shrunk to 0.9 of it.
constexpr double kUseBrushFitThreshold = 0.95;
constexpr double kUseBrushFitShare = 0.9;

QFont systemFont(double size)
{
    QFont font = QApplication::font();
    font.setPointSizeF(size);
    return font;
}

// A negative origin shift and twice that in size keep the centre: grown by 4, a box 10 by 12
// becomes 18 by 20.
Rect grown(const Rect &r, double by)
{
    return Rect(r.origin.x - by, r.origin.y - by, r.size.width + 2 * by, r.size.height + 2 * by);
}

// The edges count as inside. A rectangle without width holds no point, so an area that has not
// been laid out takes no clicks.
bool contains(const Rect &r, Point p)
{
    return r.size.width > 0 && p.x >= r.origin.x && p.x <= r.origin.x + r.size.width && p.y >= r.origin.y
        && p.y <= r.origin.y + r.size.height;
}

// The style passed in is shared and const, so the width is changed on a copy and other holders of
// the style see no difference.
std::shared_ptr<const CLVGraphicStyle> styleWithLineWidth(const CLVGraphicStyle &style, double width)
{
    CLVMutableGraphicStyle copy(style);
    copy.setLineWidth(width);
    return std::make_shared<const CLVGraphicStyle>(copy);
}

} // namespace

// The sample style is the brush's own style with line and fill set to one colour. It stays null
// when the brush has no graphic style, which the later code has to allow for.
CLVUseBrushView::CLVUseBrushView(CLVUseBrushTableView *list, std::shared_ptr<const CLVBrush> brush)
    : QWidget(list), list_(list), brush_(std::move(brush)),
      // The rows work in y-up coordinates.
      pressSessions_([this](const QPointF &p) { return Point{p.x(), height() - p.y()}; })
{
    // Qt delivers drag and drop events only to widgets that accept drops.
    setAcceptDrops(true);
    if (const std::shared_ptr<const CLVGraphicStyle> style = brush_->brushGraphicStyle()) {
        CLVMutableGraphicStyle sample(*style);
        const Color colour = brushViewStyleColor("CLV_Brush_Use_Brush", QColor(40, 40, 48));
        sample.setLineColor(colour);
        sample.setFillColor(colour);
        sampleStyle_ = std::make_shared<const CLVGraphicStyle>(sample);
    }
}

// Only schedules a repaint. The button rectangles change when that paint runs, so until then
// clicks are tested against the previous ones.
void CLVUseBrushView::invalidateUseButtons()
{
    update();
}

// Works out once how the sample is shrunk to the row, and which brush and line widths to draw it
// with. It must not run twice on the same row: the width in sampleStyle_ is divided in place, so a
// second run would divide it again.
void CLVUseBrushView::prepareFit(const Rect &r, const BezierPath &sample)
{
    // Brush and transform get their unscaled values first, so that each early return below leaves
    // both usable for drawBrush.
    drawingBrush_ = brush_;
    fit_ = AffineTransform::identity();
    const Rect bb = brushBoundsWithBezier(*brush_, sample);
    if (!(r.size.height > 1))
        return;
    // In a row 50 high, a sample 47 high gives q = 0.94 and is left alone. One 100 high gives q =
    // 2 and w = 0.45, so it is drawn 45 high, which is 0.9 of the row.
    const double q = bb.size.height / r.size.height;
    if (!(q > kUseBrushFitThreshold))
        return;
    const double w = kUseBrushFitShare / q;
    const double tx = bb.size.width * (1 - w) / (2 * w);
    const double ty = bb.size.height * (1 - w) / 2;
    // F(p) = w × (p + t).
    AffineTransform fit = AffineTransform::translation(tx, ty);
    // The scaling is appended, so it acts after the translation; the offsets above are therefore
    // in unscaled units.
    fit.append(AffineTransform::scaling(w, w));
    fit_ = fit;
    // Here the line widths sit in the styles of the brush's own paths, so the brush is rebuilt
    // with adjusted paths. In the other case the sample style carries the width and is the one
    // adjusted.
    if (brush_->brushStyle() == BrushStyle::FromBrush) {
        const std::shared_ptr<const CLVGraphicStyle> style = brush_->brushGraphicStyle();
        if (style && style->drawsLine() && brush_->brushPaths()) {
            std::vector<CLVBrushPathPtr> paths;
            for (const CLVBrushPathPtr &path : brush_->brushPaths()->brushPaths()) {
                // Dividing by w cancels the scaling: at w = 0.45 a line of width 0.9 is stored as
                // 2 and comes out 0.9 wide again. A path without a style keeps none.
                const std::shared_ptr<const CLVGraphicStyle> own = path->gStyleBrushPath();
                paths.push_back(std::make_shared<const CLVBrushPath>(path->pathBrushPath().value_or(BezierPath()),
                                                                      own ? styleWithLineWidth(*own, own->lineWidth() / w) : own));
            }
            // The rebuilt brush is only for drawing. brush_ stays as it was, so drags, drops and
            // requests to the list still use the unadjusted one.
            CLVMutableBrush remade(*brush_, brush_->brushType(),
                                   std::make_shared<const CLVBrushPaths>(std::move(paths), brush_->nameBrush()));
            drawingBrush_ = remade.brush();
        }
    } else if (sampleStyle_ && sampleStyle_->drawsLine()) {
        sampleStyle_ = styleWithLineWidth(*sampleStyle_, sampleStyle_->lineWidth() / w);
    }
}

// Strokes a straight line through the middle of the row with the brush. In a row 200 wide it runs
// from x = 16 to x = 184.
void CLVUseBrushView::drawBrush(GraphicsContext &context, const Rect &r)
{
    const double y = r.origin.y + r.size.height / 2;
    BezierPath sample;
    sample.moveTo(Point{r.origin.x + kUseBrushSampleStart * r.size.width, y});
    sample.lineTo(Point{r.origin.x + kUseBrushSampleEnd * r.size.width, y});
    // The fit is computed at the first paint and reused as long as fit_ is set, so repaints do not
    // measure the brush again.
    if (!fit_)
        prepareFit(r, sample);
    context.saveGraphicsState();
    // The sample fitted, then the y-up frame turned onto the painter's y-down one.
    AffineTransform work = *fit_;
    // Maps y to height - y after the fit. This takes the row rectangle to start at 0, as
    // paintEvent passes it.
    work.append(AffineTransform{1, 0, 0, -1, 0, r.size.height});
    context.concatTransform(work);
    applyBrushWithBezier(*drawingBrush_, sample, sampleStyle_.get());
    context.restoreGraphicsState();
}

// The order is the stacking order: background, border, sample, texts and buttons, then the overlay
// that dims all of them.
void CLVUseBrushView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Rect r(0, 0, width(), height());
    const QRectF box(0.5, 0.5, width() - 1.0, height() - 1.0);
    painter.fillRect(box, selected_ ? brushViewColor("CLV_Brush_Use_Background_Selected", QColor(214, 226, 246))
                                    : brushViewColor("CLV_Brush_Use_Background", QColor(250, 250, 250)));
    // The inset grows with the pen so that the border stays inside the widget. A pen of 3 at inset
    // 3 reaches out to 1.5, and one of 1.5 at inset 2 to 1.25.
    const double inset = selected_ ? 3 : 2;
    QPen border(selected_ ? palette().color(QPalette::Highlight) : brushViewColor("CLV_Brush_Use_Border", QColor(170, 170, 175)),
                selected_ ? 3 : 1.5);
    border.setJoinStyle(Qt::BevelJoin);
    painter.setPen(border);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(inset, inset, width() - 2 * inset, height() - 2 * inset));
    {
        GraphicsContext context(painter);
        GraphicsContextScope scope(context);
        drawBrush(context, r);
    }
    // Runs on every paint, dimmed or not, because it also records the areas that clickAt tests.
    drawIdentifiers(painter, r);
    if (dimmed_)
        painter.fillRect(box, brushViewColor("CLV_Brush_Use_Dim_Overlay", QColor(255, 255, 255, 150)));
}

// Draws name, type, X and buttons, and stores the clickable areas in y-up row coordinates, the
// same ones the mouse points are converted to.
void CLVUseBrushView::drawIdentifiers(QPainter &painter, const Rect &r)
{
    const double h = r.size.height;
    // Text whose y-up box starts at (x, y) drawn on the y-down painter.
    const auto text = [&painter, h](const QString &string, const QFont &font, const QColor &colour, double x, double y) {
        const QFontMetricsF metrics(font);
        painter.setFont(font);
        painter.setPen(colour);
        // drawText wants the baseline, which lies above the bottom of the box by the descent. With
        // h = 50, y = 4 and a descent of 3 it is at 43 from the top.
        painter.drawText(QPointF(x, h - y - metrics.descent()), string);
        return Size{metrics.horizontalAdvance(string), metrics.height()};
    };
    const auto measure = [](const QString &string, const QFont &font) {
        const QFontMetricsF metrics(font);
        return Size{metrics.horizontalAdvance(string), metrics.height()};
    };
    QFont nameFont = systemFont(12);
    nameFont.setItalic(true);
    const QColor nameColour = brushViewColor("CLV_Brush_Use_Indent_Text", QColor(60, 60, 70));
    const QString name = brush_->nameBrush();
    const Size nameSize = measure(name, nameFont);
    const double nameY = r.origin.y + r.size.height - nameSize.height - 5;
    text(name, nameFont, nameColour, 5, nameY);
    const QString type = brushTypeName(brush_->brushType(), true);
    const Size typeSize = measure(type, nameFont);
    const double typeX = r.origin.x + r.size.width - typeSize.width - 15;
    // The name has priority and the type is left out when they would crowd. In a row 200 wide a
    // type 60 wide starts at 125; beside a name 110 wide it is drawn, beside one 120 wide it is
    // not.
    if (typeX > nameSize.width + 10)
        text(type, nameFont, nameColour, typeX, nameY);

    const QFont cornerFont = systemFont(12);
    const QColor cornerColour = brushViewColor("CLV_Brush_Use_Corner_X", QColor(120, 120, 130));
    if (selected_) {
        const Size xSize = measure(QStringLiteral("X"), cornerFont);
        const double x = r.origin.x + r.size.width - xSize.width - 11;
        text(QStringLiteral("X"), cornerFont, cornerColour, x, r.origin.y + 4);
        // The area reaches 4 points beyond the letter to make it easier to hit. It is not cleared
        // when the row is deselected, which is why clickAt checks selected_ before using it.
        deselectRect_ = grown(Rect(x, r.origin.y + 4, xSize.width, xSize.height), 4);
    }
    const QFont buttonFont = systemFont(9);
    QFont inUseFont = systemFont(10);
    inUseFont.setBold(false);
    inUseFont.setLetterSpacing(QFont::AbsoluteSpacing, 2.0);
    // Draws a button whose text starts at x and returns its clickable area, 2 points larger on
    // each side than the box. For a text 20 by 12 at x = 12 in an unselected row, the box is (8,
    // 5, 28, 14) and the area (6, 3, 32, 18).
    const auto button = [&](const QString &title, const QFont &font, const QColor &textColour, const QColor &fill,
                            const QColor &stroke, double strokeWidth, double x) {
        // A selected row has a thicker border further in, so its buttons move up by 1.5.
        const double y = r.origin.y + 7 + (selected_ ? 1.5 : 0);
        const Size size = measure(title, font);
        const Rect boxUp(x - 4, y - 2, size.width + 8, size.height + 2);
        QPainterPath rounded;
        // The box is y-up, while the painter wants the top edge measured downwards: in a row 50
        // high, a box at y = 5 and 14 high has its top at 31.
        rounded.addRoundedRect(QRectF(boxUp.origin.x, h - boxUp.origin.y - boxUp.size.height, boxUp.size.width, boxUp.size.height), 2, 2);
        painter.setPen(QPen(stroke, strokeWidth));
        painter.setBrush(fill);
        painter.drawPath(rounded);
        text(title, font, textColour, x, y);
        return grown(boxUp, 2);
    };
    const QColor accent = palette().color(QPalette::Highlight);
    const QColor selectedContent = palette().color(QPalette::Mid);
    const QString use = clvLocalizedString(QStringLiteral("Use"));
    useRect_ = inUse_ ? button(use, inUseFont, brushViewColor("CLV_Brush_Use_InUse", QColor(255, 255, 255)), accent,
                               brushViewColor("CLV_Brush_Use_InUse", QColor(255, 255, 255)), 2, r.origin.x + 12)
                      : button(use, buttonFont, brushViewColor("CLV_Brush_Use_Button_Enabled_Text", QColor(20, 20, 20)),
                               brushViewColor("CLV_Brush_Use_Button_Enabled", QColor(235, 235, 240)), selectedContent, 1,
                               r.origin.x + 12);
    if (!inUse_ && !dimmed_) {
        const bool enabled = list_ && list_->enableApplyButton();
        const QString apply = clvLocalizedString(QStringLiteral("Apply"));
        // Placed from the width of the Use area, which differs between fonts and languages. With
        // that area 32 wide and starting at 6, the text starts at 46 and the Apply area at 40, 2
        // points past the end of the Use area at 38.
        const double x = r.origin.x + useRect_.size.width + 14;
        // A disabled button gets its area too, so a click on it goes to the list's applyUseBrush
        // and does not select the row.
        applyRect_ = enabled
            ? button(apply, buttonFont, brushViewColor("CLV_Brush_Use_Button_Enabled_Text", QColor(20, 20, 20)),
                     brushViewColor("CLV_Brush_Use_Button_Enabled", QColor(235, 235, 240)), selectedContent, 1, x)
            : button(apply, buttonFont, brushViewColor("CLV_Brush_Use_Button_Disabled_Text", QColor(150, 150, 150)),
                     brushViewColor("CLV_Brush_Use_Button_Disabled", QColor(245, 245, 245)),
                     brushViewColor("CLV_Brush_Use_Button_Disabled_Outline", QColor(200, 200, 200)), 1, x);
    }
}

// Tests the areas in a fixed order: Use, Apply, then the X, and any other point selects the row.
// The point is in y-up row coordinates. A brush without paths takes no clicks at all.
void CLVUseBrushView::clickAt(Point point, std::uint64_t modifierFlags)
{
    if (!list_ || !brush_->brushPaths() || brush_->brushPaths()->nBrushPaths() == 0)
        return;
    if (contains(useRect_, point)) {
        list_->useUseBrush(this);
        return;
    }
    // The Apply rectangle keeps its place while the button is hidden: it takes no clicks then.
    if (!inUse_ && !dimmed_ && contains(applyRect_, point)) {
        list_->applyUseBrush(this);
        return;
    }
    std::uint64_t flags = modifierFlags;
    // The X acts as a click with Shift and Command both held, so the list needs no separate
    // request for it.
    if (selected_ && contains(deselectRect_, point))
        flags |= kUseBrushShiftFlag | kUseBrushCommandFlag;
    list_->selectView(this, flags);
}

void CLVUseBrushView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    const QPointF at = event->position();
    // The flip has to match the one given to pressSessions_ in the constructor, because the
    // session measures the distance between this point and the later ones.
    mouseDownAt(Point{at.x(), height() - at.y()}, modifierFlagsFromQtModifiers(int(event->modifiers())));
}

// A press on a row: a click at the release, or a drag out once it moves far enough.
class CLVUseBrushView::ClickOrDragSession final : public BrushViewPressSession {
public:
    ClickOrDragSession(CLVUseBrushView &row, Point down, std::uint64_t modifierFlags) : row_(&row), down_(down), last_(down), flags_(modifierFlags) {}
    void mouseDragged(const TrackedMouseEvent &event) override
    {
        // A move by (3, 4) is exactly 5 and still a click; one by (4, 4) is about 5.7 and starts a
        // drag.
        last_ = event.locationInWindow;
        if (pointDistance(last_, down_) > kUseBrushDragDistance) {
            // Set before the session is finished, since sessionDidFinish reads it to choose
            // between drag and click.
            dragging_ = true;
            finishSession();
        }
    }
    // The release point decides what was clicked, not the point of the press. The modifiers are
    // those held at the press.
    void mouseUp(const TrackedMouseEvent &event) override { last_ = event.locationInWindow; }
    void sessionDidFinish() override
    {
        // The list may have rebuilt its rows meanwhile: the guarded pointer says whether this one lives.
        if (!row_)
            return;
        if (dragging_)
            row_->startDrag();
        else
            row_->clickAt(last_, flags_);
    }

private:
    QPointer<CLVUseBrushView> row_;
    Point down_;
    Point last_;
    std::uint64_t flags_;
    bool dragging_ = false;
};

CLVUseBrushView::~CLVUseBrushView() = default;

// Rows whose brush has no paths start no session, so they can be neither clicked nor dragged.
void CLVUseBrushView::mouseDownAt(Point point, std::uint64_t modifierFlags)
{
    if (!list_ || !brush_->brushPaths() || brush_->brushPaths()->nBrushPaths() == 0)
        return;
    pressSessions_.begin(std::make_unique<ClickOrDragSession>(*this, point, modifierFlags));
}

void CLVUseBrushView::mouseMoveEvent(QMouseEvent *event)
{
    if (!pressSessions_.mouseMoveEvent(*event))
        QWidget::mouseMoveEvent(event);
}

void CLVUseBrushView::mouseReleaseEvent(QMouseEvent *event)
{
    if (!pressSessions_.mouseReleaseEvent(*event))
        QWidget::mouseReleaseEvent(event);
}

void CLVUseBrushView::hideEvent(QHideEvent *event)
{
    // A press still under way is given up, so that it does not stay open on a row that is no
    // longer shown.
    pressSessions_.abandon();
    QWidget::hideEvent(event);
}

// With two or more rows selected the whole selection travels, and this row's brush is added at the
// end if it is not among them: with A and B selected, dragging C carries all three. With fewer
// selected, only this row's brush goes.
BrushList CLVUseBrushView::draggedBrushes() const
{
    BrushList brushes;
    if (list_ && list_->countUseBrushesSelected() >= 2) {
        list_->loadSelectedBrushes(brushes);
        if (indexOfUseBrush(brushes, *brush_, true) < 0)
            brushes.push_back(brush_);
    } else {
        brushes.push_back(brush_);
    }
    return brushes;
}

// Offers up to two forms: a graphics copy of this row's brush paths alone, and a property list of
// all the dragged brushes. A form with no data is left out, so the result can have no formats,
// which startDrag checks.
std::unique_ptr<QMimeData> CLVUseBrushView::dragMimeData() const
{
    auto mime = std::make_unique<QMimeData>();
    if (brush_->brushPaths()) {
        const QByteArray copy = graphicsCopyOfBrushPaths(*brush_->brushPaths());
        if (!copy.isEmpty())
            mime->setData(mimeTypeForPasteboardType(QString::fromLatin1(kCopyPasteboardType)), copy);
    }
    PlistArray array;
    for (const std::shared_ptr<const CLVBrush> &brush : draggedBrushes())
        array.append(PlistValue(brush->propertyListRepresentation()));
    if (!array.isEmpty()) {
        const QByteArray data = plistToData(PlistValue(array), PlistFormat::Binary);
        if (!data.isEmpty())
            mime->setData(mimeTypeForPasteboardType(QString::fromLatin1(kBrushPasteboardType)), data);
    }
    return mime;
}

void CLVUseBrushView::startDrag()
{
    std::unique_ptr<QMimeData> mime = dragMimeData();
    if (mime->formats().isEmpty())
        return;
    auto *drag = new QDrag(this);
    // The drag takes ownership of the mime data, hence the release from the unique pointer.
    drag->setMimeData(mime.release());
    const QImage image = brushPathsDragImage(brush_->brushPaths().get());
    if (!image.isNull()) {
        drag->setPixmap(QPixmap::fromImage(image));
        drag->setHotSpot(QPoint(image.width() / 2, image.height() / 2));
    }
    // The drop may rebuild the list, this row with it (and the drag, its child).
    QPointer<CLVUseBrushView> self(this);
    // Has to be set before runDrag, which returns only when the drag has ended. It is reset
    // afterwards if the row still exists.
    draggingBrushes_ = hasPasteboardData(*drag->mimeData(), kBrushPasteboardType);
    if (list_)
        list_->runDrag(*drag);
    if (self) {
        draggingBrushes_ = false;
        drag->deleteLater();
    }
}

// --- drops --------------------------------------------------------------------------------------------

bool CLVUseBrushView::canDropWithCLVBrushData(const QByteArray &data) const
{
    QString error;
    const PlistValue parsed = plistFromData(data, nullptr, &error);
    const PlistArray array = parsed.toArray();
    if (!error.isEmpty() || !parsed.isArray() || array.isEmpty())
        return false;
    const PlistValue first = array.at(0);
    if (!first.isDictionary())
        return false;
    // The type is checked before a brush is built from the dictionary, so entries with no
    // recognised type stop here.
    if (brushTypeFromName(first.toDictionary().value(QStringLiteral("BrushType")).toString(), false) == BrushType::None)
        return false;
    // A row does not take the brush it holds.
    const CLVBrush dropped(first.toDictionary());
    return !brush_->targetMatches(dropped);
}

// A non-empty graphics list is not enough: at least one brush must come out of it, otherwise the
// drop would add nothing.
bool CLVUseBrushView::canDropWithCLVGraphicsListData(const QByteArray &data)
{
    QString error;
    const PlistValue parsed = plistFromData(data, nullptr, &error);
    if (!error.isEmpty() || !parsed.isDictionary() || parsed.toDictionary().value(QStringLiteral("GraphicsList")).toArray().isEmpty())
        return false;
    return !brushesOfGraphicsCopy(parsed).empty();
}

// Answers with Copy or Ignore, and refuses a row dropped on itself or a source that does not offer
// copying.
Qt::DropAction CLVUseBrushView::dragOperationFor(const QMimeData &data, const QObject *source, Qt::DropActions offered) const
{
    if (source == this || !(offered & Qt::CopyAction))
        return Qt::IgnoreAction;
    const bool brushOffered = hasPasteboardData(data, kBrushPasteboardType);
    if (brushOffered) {
        const QByteArray brushData = pasteboardData(data, kBrushPasteboardType);
        // Brush data that is present settles the answer. A refusal must not fall through to the
        // graphics copy, because a row's drag carries both and the copy could admit what was just
        // refused. Only empty brush data moves on to it.
        if (!brushData.isEmpty())
            return canDropWithCLVBrushData(brushData) ? Qt::CopyAction : Qt::IgnoreAction;
    }
    if (!hasPasteboardData(data, kCopyPasteboardType))
        return Qt::IgnoreAction;
    return canDropWithCLVGraphicsListData(pasteboardData(data, kCopyPasteboardType)) ? Qt::CopyAction : Qt::IgnoreAction;
}

// Expects a drop already accepted by dragOperationFor, with the point in y-up list coordinates.
// Rows as sources lead to a reorder, other sources to an insertion.
void CLVUseBrushView::concludeDrop(const QMimeData &data, const QObject *source, Point listPoint)
{
    if (!list_)
        return;
    const bool brushOffered = hasPasteboardData(data, kBrushPasteboardType);
    const bool copyOffered = hasPasteboardData(data, kCopyPasteboardType);
    if (!brushOffered && !copyOffered)
        return;
    const auto onBrushes = [&data] {
        BrushList brushes;
        // Brushes that are switched off are skipped, so the result can be empty although data was
        // offered.
        for (const std::shared_ptr<const CLVBrush> &brush : brushesFromPropertyListData(pasteboardData(data, kBrushPasteboardType))) {
            if (brush->brushIsOn())
                brushes.push_back(brush);
        }
        return brushes;
    };
    // A row of a list dragged here reorders the list.
    if (brushOffered && source && dynamic_cast<const CLVUseBrushView *>(source)) {
        for (const std::shared_ptr<const CLVBrush> &brush : onBrushes())
            list_->dropBrush(brush, listPoint);
        return;
    }
    // For an insertion the graphics copy is preferred when both forms are offered; the property
    // list serves only when there is no copy.
    const BrushList brushes =
        copyOffered ? brushesOfGraphicsCopy(plistFromData(pasteboardData(data, kCopyPasteboardType))) : onBrushes();
    if (!brushes.empty())
        list_->dropBrushes(brushes, listPoint);
}

void CLVUseBrushView::dragEnterEvent(QDragEnterEvent *event)
{
    const Qt::DropAction action = dragOperationFor(*event->mimeData(), event->source(), event->possibleActions());
    if (action == Qt::IgnoreAction)
        return event->ignore();
    // Sets the action explicitly, since the one Qt proposes may be a move while the row takes
    // copies only.
    event->setDropAction(action);
    event->accept();
}

void CLVUseBrushView::dragMoveEvent(QDragMoveEvent *event)
{
    const Qt::DropAction action = dragOperationFor(*event->mimeData(), event->source(), event->possibleActions());
    if (action == Qt::IgnoreAction)
        return event->ignore();
    event->setDropAction(action);
    event->accept();
}

// Repeats the test made during the drag, so a caller that comes without earlier drag events gets
// the same refusals. On false the list has not been touched.
bool CLVUseBrushView::performDrop(const QMimeData &data, const QObject *source, Qt::DropActions offered, Point listPoint)
{
    if (!list_ || dragOperationFor(data, source, offered) == Qt::IgnoreAction)
        return false;
    concludeDrop(data, source, listPoint);
    return true;
}

void CLVUseBrushView::dropEvent(QDropEvent *event)
{
    if (!list_)
        return event->ignore();
    const QPoint inList = mapTo(list_, event->position().toPoint());
    // The list works y-up: in a list 300 high, a drop 40 below its top edge is at y = 260.
    const Point at{double(inList.x()), double(list_->height() - inList.y())};
    if (!performDrop(*event->mimeData(), event->source(), event->possibleActions(), at))
        return event->ignore();
    // From here on only the event is used, not the row, because the drop may have made the list
    // rebuild its rows.
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

} // namespace velloran
