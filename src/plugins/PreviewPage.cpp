/*
 * Fixes a drawing's picture, its size and its facts once in the constructor, then measures and
 * paints from that state without changing it. columnLayout is the one list of column rows:
 * columnHeight adds it up to size the page, and draw walks it in the same order to place the text.
 * The two must therefore keep the same starting height, fonts and gaps, or text would run past the
 * panel. image and writeToFile both paint through draw, and differ in the device and the scale
 * they set up.
 */
#include "plugins/PreviewPage.h"

#include "attributes/images/BitmapPngWriter.h"
#include "foundation/LocalizedStrings.h"
#include "platform/Bundle.h"
#include "platform/PdfImageRep.h"
#include "plugins/CLVQLDrawingRep.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <algorithm>

namespace velloran {

namespace {

// The icon spans 32 to 160 across the 200-point column, so its middle is 32 + 128 / 2 = 96.
// kTextCentre repeats that number to centre the texts under the icon; change the two together.
constexpr double kIconTop = 50;
constexpr double kIconSide = 128;
constexpr double kIconLeft = 32;
constexpr double kTextCentre = 96;
constexpr double kColumnBottomMargin = 20;

// Gives a null image when the file cannot be loaded, so callers test isNull before drawing or
// measuring it.
QImage previewResourcePicture(const QString &name)
{
    const QString path = QDir(Bundle::main().resourcesPath()).filePath(QStringLiteral("preview/%1.png").arg(name));
    return QImage(path);
}

// Sized in the page's units, so that a point of the page is a pixel of its picture and a point of
// its PDF, whatever the device's resolution.
QFont previewFont(int points)
{
    QFont font;
    font.setPixelSize(points);
    font.setBold(true);
    return font;
}

QColor previewTextColour()
{
    return QColor(kPreviewTextGrey, kPreviewTextGrey, kPreviewTextGrey);
}

QSizeF previewFittedSize(QSizeF size)
{
    // Written as negated comparisons so that a NaN side is refused along with zero and negative
    // ones. The default QSizeF returned here counts as empty, which the constructor takes as "no
    // picture".
    if (!(size.width() > 0) || !(size.height() > 0))
        return {};
    // The 1.0 keeps small pictures at their own size. 8192 x 2048 gives min(1, 0.5, 2) = 0.5 and
    // so 4096 x 1024, with the proportions kept.
    const double scale = std::min({1.0, kPreviewLargestPicture / size.width(), kPreviewLargestPicture / size.height()});
    return size * scale;
}

} // namespace

PreviewPage::PreviewPage(const CLVQLDrawingRep &rep)
    : pdf_(rep.pdfRep()), bitmap_(rep.bitmapRep()), fileTypeText_(rep.fileTypeString()),
      fileName_(QFileInfo(rep.url()).completeBaseName()), facts_(drawingFacts(rep.url(), rep.documentDictionary()))
{
    if (!rep.fileIconName().isEmpty())
        icon_ = previewResourcePicture(rep.fileIconName());
    pictureSize_ = previewFittedSize(rep.thumbnailSize());
    // Without a usable size both sources are dropped, because draw prefers the PDF, then the
    // bitmap, and reaches the no-preview picture only when neither is there.
    if (pictureSize_.isEmpty()) {
        pdf_.reset();
        bitmap_ = QImage();
        noPreview_ = previewResourcePicture(QStringLiteral("NoPreviewInformationQL"));
        // The fixed size keeps a picture area on the page even if the resource fails to load; draw
        // then leaves just its frame there.
        pictureSize_ = noPreview_.isNull() ? QSizeF(320, 400) : QSizeF(noPreview_.size());
    }
}

PreviewPage::~PreviewPage() = default;

// Each gap is the space above its row. A row added here changes the measured height and the
// drawing together.
std::vector<PreviewPage::ColumnText> PreviewPage::columnLayout() const
{
    std::vector<ColumnText> texts;
    texts.push_back({clvLocalizedString(QStringLiteral("Velloran Drawing")), 5, true});
    // This row is left out with its gap when empty. The rows below stay even with an empty text
    // and still take up a line's height.
    if (!fileTypeText_.isEmpty())
        texts.push_back({fileTypeText_, 5, false});
    texts.push_back({clvLocalizedString(QStringLiteral("File Name:")), 15, false});
    texts.push_back({fileName_, 2, false});
    texts.push_back({facts_.sizeText, 15, false});
    texts.push_back({clvLocalizedString(QStringLiteral("Created:")), 15, false});
    texts.push_back({facts_.createdText, 5, false});
    texts.push_back({clvLocalizedString(QStringLiteral("Last Modified:")), 15, false});
    texts.push_back({facts_.modifiedText, 5, false});
    texts.push_back({facts_.layersText, 25, false});
    texts.push_back({facts_.graphicsText, 5, false});
    texts.push_back({facts_.pagesText, 5, false});
    texts.push_back({clvLocalizedString(QStringLiteral("Title:")), 15, false});
    texts.push_back({facts_.titleText, 5, false});
    return texts;
}

// The full texts, before draw shortens the ones too wide for the column.
QStringList PreviewPage::columnTexts() const
{
    QStringList texts;
    for (const ColumnText &text : columnLayout())
        texts.append(text.text);
    return texts;
}

double PreviewPage::columnHeight() const
{
    // Starts at 50 + 128 = 178, under the icon's square, even when there is no icon; draw starts
    // its rows at the same height.
    double y = kIconTop + kIconSide;
    const QFontMetricsF headline(previewFont(14)), body(previewFont(12));
    for (const ColumnText &text : columnLayout())
        y += text.gap + (text.headline ? headline : body).height();
    return y + kColumnBottomMargin;
}

QSizeF PreviewPage::pageSize() const
{
    return {pictureSize_.width() + kPreviewFactsColumnWidth, std::max(pictureSize_.height(), columnHeight())};
}

void PreviewPage::draw(QPainter &painter) const
{
    // The outer save and restore give the caller's painter back with its pen, brush and font
    // unchanged.
    const QSizeF page = pageSize();
    const double w = pictureSize_.width();
    painter.save();
    const QRectF panel(w, 0, page.width() - w, page.height());
    painter.fillRect(panel, QColor(kPreviewFactsFill[0], kPreviewFactsFill[1], kPreviewFactsFill[2]));
    QPen pen(previewTextColour());
    pen.setWidthF(1);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // Both frames are inset by 2 so that the 1-point line stays inside its area. They are drawn
    // before the picture, which paints over its own frame wherever it is opaque.
    painter.drawRect(panel.adjusted(2, 2, -2, -2));
    painter.drawRect(QRectF(QPointF(0, 0), pictureSize_).adjusted(2, 2, -2, -2));

    if (!icon_.isNull()) {
        // Saved separately so that the opacity ends with the icon and the texts stay solid.
        painter.save();
        painter.setOpacity(0.8);
        painter.drawImage(QRectF(w + kIconLeft, kIconTop, kIconSide, kIconSide), icon_);
        painter.restore();
    }

    double y = kIconTop + kIconSide;
    for (const ColumnText &text : columnLayout()) {
        const QFont font = previewFont(text.headline ? 14 : 12);
        const QFontMetricsF metrics(font);
        // Measured width, at most 192. A text 100 wide starts at w + 96 - 50 = w + 46, and one at
        // the limit starts at the column's left edge.
        const double width = std::min(metrics.horizontalAdvance(text.text), kPreviewFactsColumnWidth - 8);
        y += text.gap;
        painter.setFont(font);
        // Uses the same limit as the width above, so the shortened text fits its rectangle.
        // Cutting in the middle keeps the start and the end of a long file name.
        const QString shown = metrics.elidedText(text.text, Qt::ElideMiddle, kPreviewFactsColumnWidth - 8);
        painter.drawText(QRectF(w + kTextCentre - width / 2, y, width, metrics.height()), Qt::AlignCenter, shown);
        y += metrics.height();
    }

    const QRectF picture(QPointF(0, 0), pictureSize_);
    if (pdf_) {
        const Rect box = pdf_->pageBounds(0);
        painter.save();
        // Maps the PDF page's own box onto the fitted picture size: a box 8192 wide shown 4096
        // wide is drawn at 0.5.
        painter.scale(pictureSize_.width() / box.size.width, pictureSize_.height() / box.size.height);
        pdf_->drawPage(painter, 0);
        painter.restore();
    } else if (!bitmap_.isNull()) {
        painter.drawImage(picture, bitmap_);
    } else if (!noPreview_.isNull()) {
        painter.save();
        // Source mode copies the picture's alpha instead of blending it, so on an image the frame
        // underneath does not show through transparent parts. The restore below brings normal
        // blending back.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(picture, noPreview_);
        painter.restore();
    }
    painter.restore();
}

QImage PreviewPage::image(double scale) const
{
    const QSizeF page = pageSize() * scale;
    // The lower bound of 1 keeps a tiny scale from asking for an empty image. A null image then
    // means that it could not be allocated, and no painter is opened on it.
    QImage image(qMax(1, qRound(page.width())), qMax(1, qRound(page.height())), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return image;
    // A new QImage holds uninitialised pixels, and draw does not cover every one of them.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(scale, scale);
    draw(painter);
    painter.end();
    return image;
}

// QSaveFile replaces the target only at commit, so each earlier return leaves an existing file at
// path as it was. reason is written without a check and must not be null.
bool PreviewPage::writeToFile(const QString &path, QString *reason) const
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    QSaveFile file(path);
    if (suffix != QLatin1String("png") && suffix != QLatin1String("pdf")) {
        *reason = QStringLiteral("the output must be a .png or a .pdf file: %1").arg(path);
        return false;
    }
    if (!file.open(QIODevice::WriteOnly)) {
        *reason = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    if (suffix == QLatin1String("png")) {
        // Through libpng, without the image format plug-ins Qt's writer would load.
        const std::optional<QByteArray> png = pngDataWithImage(image());
        if (!png) {
            *reason = QStringLiteral("the preview cannot be encoded as PNG");
            return false;
        }
        // A failed write fails the commit below, which says why.
        file.write(*png);
    } else {
        QPdfWriter writer(&file);
        // At 72 dots an inch one painter unit is one point, as the layout expects. Resolution,
        // page size and margins must be set before the painter begins, since that starts the first
        // page.
        writer.setResolution(72);
        writer.setPageSize(QPageSize(pageSize(), QPageSize::Point));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setCreator(QStringLiteral("Velloran"));
        QPainter painter;
        if (!painter.begin(&writer)) {
            *reason = QStringLiteral("the preview cannot be written as PDF");
            return false;
        }
        draw(painter);
        // Ending the painter writes the rest of the PDF into the file, so it has to come before
        // the commit.
        painter.end();
    }
    if (!file.commit()) {
        *reason = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

} // namespace velloran
