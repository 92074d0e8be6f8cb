#include "formats/pdf/PdfPageImporter.h"

#include "attributes/CLVGradientFill.h"
#include "attributes/CLVShadow.h"
#include "foundation/CLVError.h"
#include "foundation/ErrorCatalogue.h"
#include "formats/pdf/PdfCaptureContext.h"
#include "formats/pdf/PdfLogging.h"
#include "formats/pdf/PdfOperatorTable.h"
#include "formats/pdf/PdfPromotion.h"
#include "formats/pdf/PdfTextShowing.h"
#include "formats/pdf/reader/PdfDocument.h"
#include "model/document/CLVDocument.h"
#include "model/hosts/DocumentServices.h"
#include "model/graphic/GraphicTag.h"
#include "model/group/CLVGroup.h"
#include "model/image/CLVImage.h"
#include "model/image/CLVPDFImage.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QScopedValueRollback>
#include <QTemporaryDir>

#include <algorithm>
#include <optional>

namespace velloran {

namespace {

// Four image members or more may be tiles of one picture.
constexpr std::size_t kPdfTilingCheckImages = 4;

bool setImportError(CLVError *error, const CLVError &value)
{
    if (error && error->isNull())
        *error = value;
    return false;
}

QByteArray readTempFileBack(const QString &path, CLVError *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        setImportError(error, fileSaveErrorWithReason(file.errorString()));
        return {};
    }
    return file.readAll();
}

// The captured graphics into one group: promoted, tagged anew, of the document, with its
// group-edit mode; tiles stitched.
std::shared_ptr<CLVGroup> groupOfCapturedGraphics(CLVGraphic::GraphicList graphics, CLVDocument *document,
                                                  bool combineText)
{
    if (graphics.empty())
        return nullptr;
    auto group = std::make_shared<CLVGroup>();
    const std::int32_t groupEdit = document ? document->groupEdit() : group->groupEdit();
    group->setGraphicShadow(CLVShadow::sharedDefaultDefault());
    if (group->gradientFill() && group->gradientFill()->gradientFillType() != GradientFillType::None)
        group->setGradientFill(CLVGradientFill::sharedDefaultDefault());
    promoteConvertedGraphics(graphics, document);
    if (combineText)
        graphics = checkForSingleCharTextRuns(std::move(graphics));
    std::size_t images = 0;
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        std::uint32_t tag = 0;
        QString tagString = buildGraphicTagStringSettingTag(documentServicesOf(document).tags, &tag);
        graphic->setGraphicTagString(std::move(tagString));
        graphic->setGraphicTag(tag);
        graphic->setGraphicDocument(document);
        if (graphic->graphicClass().isKindOf(CLVImage::staticGraphicClass()))
            ++images;
    }
    // Fresh graphics, members of nothing: added without looking each up among the members.
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics)
        group->groupAddNewGraphic(graphic);
    group->assignGroupEdit(groupEdit);
    group->setGroupEditInEffect(groupEdit);
    if (images >= kPdfTilingCheckImages)
        group->imageTilingCheck(documentServicesOf(document).imageTiling);
    // Once, after the tiles were stitched: the bounds of a large group cost a walk of them all.
    group->invalidateBounds();
    group->generateAllBounds();
    group->didChange();
    return group;
}

} // namespace

QString pdfTempFileName(const QString &tagString)
{
    const auto seconds = std::uint32_t(QDateTime::currentSecsSinceEpoch());
    return QStringLiteral("Velloran_tmp_%1_%2.pdf").arg(seconds, 8, 16, QLatin1Char('0')).arg(tagString);
}

QString writePDFTempFile(const QByteArray &data, const QString &tagString, const QString &folder, CLVError *error)
{
    if (data.isEmpty() || folder.isEmpty())
        return {};
    const QString path = QDir(folder).filePath(pdfTempFileName(tagString));
    // The file lives only until it is read back, so it is written in place and never synced to
    // the disk: a sync of even a small PDF costs more than its whole conversion. It is made
    // anew, readable by its owner only (the shared temporary folder is the system's): a file of
    // that name already there, or a link, is never written through, and a file written short
    // goes.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        setImportError(error, fileSaveErrorWithReason(file.errorString()));
        return {};
    }
    if (file.write(data) != data.size() || !file.flush()) {
        setImportError(error, fileSaveErrorWithReason(file.errorString()));
        file.close();
        (void)QFile::remove(path);
        return {};
    }
    file.close();
    return path;
}

AffineTransform pdfPageTransform(const QRectF &cropBox, int rotation)
{
    const double left = cropBox.left(), right = cropBox.right();
    // QRectF is y down: in PDF terms its top() is the box's lower edge.
    const double bottom = cropBox.top(), top = cropBox.bottom();
    switch (rotation) {
    case 90:
        return {0, 1, 1, 0, -bottom, -left};
    case 180:
        return {-1, 0, 0, 1, right, -bottom};
    case 270:
        return {0, -1, -1, 0, top, right};
    default:
        return {1, 0, 0, -1, -left, top};
    }
}

PdfPageImporter::PdfPageImporter(SettingsSource settings) : m_settings(std::move(settings)) {}

std::vector<std::shared_ptr<CLVGraphic>> PdfPageImporter::graphicsFromPdfPage(CLVPDFImage &image, CLVError *error)
{
    if (m_converting) {
        setImportError(error, drawingConversionError(QStringLiteral("A PDF conversion is already running.")));
        return {};
    }
    const QScopedValueRollback<bool> running(m_converting, true);
    const std::optional<QByteArray> &data = image.imageData();
    if (!data || data->isEmpty())
        return {};
    // Bytes the picture could not show are still read by qpdf, which tells why it cannot.
    const Index shown = image.shownPage();
    const Index page = shown >= 0 ? shown : std::max<Index>(image.pageNumber(), 0);
    // In the system's temporary folder, under the image's name. A folder of our own is made
    // only when that name is taken (another run of the same second and tag, or a name set there
    // to make this one fail): making and removing a folder costs a small PDF's conversion a
    // tenth of its time where the disk discards freed blocks as they go.
    std::optional<QTemporaryDir> ownFolder;
    QString path = writePDFTempFile(*data, image.graphicTagString(), QDir::tempPath(), nullptr);
    if (path.isEmpty()) {
        ownFolder.emplace();
        if (!ownFolder->isValid()) {
            setImportError(error, fileSaveErrorWithReason(ownFolder->errorString()));
            return {};
        }
        path = writePDFTempFile(*data, image.graphicTagString(), ownFolder->path(), error);
        if (path.isEmpty())
            return {};
    }
    const QByteArray bytes = readTempFileBack(path, error);
    if (!QFile::remove(path))
        qCDebug(lcPdfImport) << "the temporary file could not be removed:" << path;
    std::unique_ptr<PdfDocument> pdf = PdfDocument::fromBytes(bytes, error);
    if (!pdf)
        return {};
    return graphicsFromPage(*pdf, int(page), image.graphicDocument(), error);
}

std::vector<std::shared_ptr<CLVGraphic>> PdfPageImporter::graphicsFromPage(PdfDocument &pdf, int pageIndex,
                                                                            CLVDocument *document, CLVError *error)
{
    if (pageIndex < 0 || pageIndex >= pdf.pageCount())
        return {};
    const PdfCaptureSettings settings = m_settings ? m_settings() : PdfCaptureSettings();
    PdfCaptureContext context(pdf, document, settings);
    installPdfOperatorTable(context);

    const PdfPage page = pdf.page(pageIndex);
    auto pageState = std::make_unique<CLVPDFCaptureState>(settings);
    pageState->setTransformCaptureState(pdfPageTransform(page.cropBox, page.rotation));
    context.pushPageState(std::move(pageState));
    context.setCapturePageDictionary(page.dictionary);
    const CLVPDFResourceContent resources
        = CLVPDFResourceContent::forPageResources(page.resources, page.contents, &context.scanner());
    (void)context.scanStream(page.contents, resources);
    // Text of a text object the stream does not end ("BT" without "ET") is kept too.
    if (context.inTextObject() && pdfTextIsHeld(context))
        placePdfHeldText(context);

    const CLVError stopped = context.error();
    if (!stopped.isNull()) {
        qCDebug(lcPdfImport) << "page" << pageIndex + 1 << "not converted:" << stopped.description();
        reportPdfMissingFonts(context);
        setImportError(error, stopped);
        return {};
    }
    std::shared_ptr<CLVGroup> group = groupOfCapturedGraphics(context.takeCapturedGraphics(), document,
                                                              settings.autoCombineText);
    reportPdfMissingFonts(context);
    if (!group)
        return {};
    return {group};
}

} // namespace velloran
