#include "ProgramStart.h"

#include "FontConfigurationRelease.h"

#include "application/AppSettingNames.h"
#include "application/ApplicationStateKeys.h"
#include "application/ApplicationStatics.h"
#include "application/CLVAppDelegate.h"
#include "application/SvgPixelSizeNames.h"
#include "formats/bitmap/CLVDocBitmapImageOperation.h"
#include "formats/dxf/CLVDocDXFOperation.h"
#include "formats/dxf/DXFWriter.h"
#include "formats/export/CLVExportController.h"
#include "formats/export/SvgExportRoutes.h"
#include "formats/pdf/CLVDocPDFOperation.h"
#include "formats/pdf/PdfPageImporter.h"
#include "formats/svg/CLVDocumentPlaceHolder.h"
#include "formats/svg/SvgDocumentWriter.h"
#include "formats/svg/SvgExportOptions.h"
#include "formats/svg/in/CLVDocSVGOperation.h"
#include "formats/svg/in/SvgImport.h"
#include "converter/DxfDataFromDocDict.h"
#include "model/archive/CLVFontMap.h"
#include "model/colorlists/ColorListsOfTheRun.h"
#include "model/dimensiongraphics/DimensionGraphicsMaker.h"
#include "model/document/CLVDocument.h"
#include "model/document/DocumentThumbnail.h"
#include "library/CLVLibDocument.h"
#include "library/LibraryThumbnail.h"
#include "model/group/CLVJoin.h"
#include "model/image/CLVImage.h"
#include "model/image/CLVPDFImage.h"
#include "model/image/ImageTiling.h"
#include "model/kinds/ModelKinds.h"
#include "model/graphic/GraphicKind.h"
#include "model/path/ArrowDecorations.h"
#include "model/path/CLVAnnotation.h"
#include "model/path/CLVBezier.h"
#include "model/roles/PathRole.h"
#include "plugins/CLVQLDrawingRep.h"
#include "plugins/StoredPictureThumbnail.h"
#include "platform/UserDefaults.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdio>

namespace velloran {

namespace {

// The SVG reader's settings for a drawing opened in a window: the resolution chosen in the
// settings ("SVGPixelSize"), the font map set and the working colour space, read on the main
// thread when the read starts.
SvgImportSettings windowSvgImportSettings()
{
    SvgImportSettings settings;
    const PlistDictionary states = UserDefaults::standard().dictionaryValue(QString::fromLatin1(kApplicationStatesKey));
    const PlistValue size = states.value(QString::fromLatin1(kSVGPixelSizeKey));
    const int pixelsPerInch = size.isNone() ? 72 : svgPixelsPerInchOfSize(svgPixelsPerInchFromString(size.toString()));
    settings.pointsPerPixel = 72.0 / pixelsPerInch;
    const PlistValue fontMapSet = states.value(QString::fromLatin1(kFontMapSetNameDefaultsKey));
    settings.fontMapSetName = fontMapSet.isString() ? fontMapSet.toString() : QString::fromLatin1(kDefaultFontMapSetName);
    settings.workingRGBSpace = defaultRGBColorSpace();
    return settings;
}

// The converter's SVG step: the same import, its document dictionary or its failure.
void installSvgReading(ConverterServices &services)
{
    const DocumentServices *documents = services.documents;
    services.readSvgDrawing = [documents](const QByteArray &data, const SvgReadSettings &given, SvgReadResult *result) {
        SvgImportSettings settings;
        settings.imageTiling = documents->imageTiling;
        settings.fileURL = given.fileURL;
        settings.pointsPerPixel = given.pointsPerPixel;
        settings.nextGraphicTag = given.nextGraphicTag;
        settings.fontMapSetName = given.fontMapSetName;
        settings.workingRGBSpace = defaultRGBColorSpace();
        SvgImportOutcome outcome = importSvgDrawing(data, settings);
        result->nextGraphicTag = outcome.nextGraphicTag;
        if (!outcome.ok) {
            result->error = outcome.error;
            result->lineNumber = outcome.lineNumber;
            return false;
        }
        result->documentDictionary = std::move(outcome.documentDictionary);
        for (const std::string &feature : outcome.droppedFeatures)
            result->droppedFeatures.append(QString::fromStdString(feature));
        return true;
    };
}

void setApplicationNames()
{
    QCoreApplication::setApplicationName(QStringLiteral("Velloran"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VELLORAN_VERSION));
    QCoreApplication::setOrganizationName(QStringLiteral("velloran"));
}

// A join's member paths draw their arrow heads as their own paths do, through their document's
// decorations; the annotations of members have no drawer yet.
void drawJoinMemberArrows(CLVGraphic &member, const BezierPath &path, const CLVGraphicStyle &style, double minLineWidth)
{
    const auto *role = member.role<PathRole>();
    if (role && role->arrow())
        arrowDecorationsOf(member.documentServices()).drawArrowsForPath(*role->arrow(), path, style, nullptr, minLineWidth, 1.0);
}

// A join draws its members' paths as one; each member's text along its path is drawn through the
// member's own laid-out annotation.
void drawJoinMemberAnnotation(CLVGraphic &member, const Rect &, const CLVColorModification *colorModification,
                              int renderTarget)
{
    auto *path = pathGraphicOf(&member);
    if (path && path->annotation())
        path->annotation()->drawAnnotationForPath(*path, colorModification, renderTarget);
}

} // namespace

FormatServices commonFormatServices()
{
    FormatServices services;
    // DXF exports name their text fonts as they are: a program without font maps (the window
    // program puts in its own).
    services.dxfFonts = [] { return DXFFontServices{}; };
    return services;
}

DocumentServices commonDocumentServices()
{
    DocumentServices services;
    services.imageTiling = imageTilingFunctionsOfImageKinds();
    services.joinDrawers.arrows = &drawJoinMemberArrows;
    services.joinDrawers.annotations = &drawJoinMemberAnnotation;
    // A DXF file's linear and aligned dimensions open as free, side and external dimensions.
    services.dimensionGraphicMaker = &dimensionGraphicsMaker();
    return services;
}

void startProgram()
{
    setApplicationNames();
    // The model's kinds, before anything reads a drawing or fills a tool palette.
    registerModelKinds();
    initApplicationStatics();
    // The colour lists of this run, which catalog colours of every drawing read, on any thread,
    // name: a list and a key of it. They start from the saved files and last the process.
    setColorCatalog(std::make_shared<ColorListsOfTheRun>());
    // SVG, compressed SVG and Intaglio drawings open through the SVG reader, which looks their
    // fonts up in the opening drawing's font map set (DocumentServices::foreignReads; by its name
    // without one).
    registerSvgDocReaders([] {
        SvgImportSettings settings = windowSvgImportSettings();
        return settings;
    });
    // DXF files open through the DXF reader, in the opening drawing's DXF import encoding.
    registerDxfDocReader();
    // Pictures (TIFF, JPEG, PNG, GIF, BMP, HEIC) open as a drawing of one image graphic.
    registerBitmapDocReaders();
    // PDF files open as a drawing of their pages, one placed PDF page each.
    registerPdfDocReader();
    // Placed PDF pages of older drawings keep their PDF in the drawing's shared data.
    CLVDocument::setSharedPDFImageBuilder(&CLVPDFImage::buildSharedDataImage);
    // A BMP handed to a document is placed as an image graphic of its picture.
    CLVDocument::setBMPImageReader(&CLVImage::bmpImageGraphic);
}

std::optional<int> runWindowlessLaunchAction(LaunchAction action, int argc, char **argv)
{
    switch (action) {
    case LaunchAction::PrintVersion:
        std::printf("Velloran %s\n", VELLORAN_VERSION);
        return 0;
    case LaunchAction::PrintHelp:
        std::fputs(launchUsageText().toLocal8Bit().constData(), stdout);
        return 0;
    case LaunchAction::MakeThumbnail:
    case LaunchAction::ShowPreview:
    case LaunchAction::PrintMetadata:
        break;
    case LaunchAction::DeveloperExport:
    case LaunchAction::RunWindow:
        return std::nullopt;
    }
    // These read the user's settings and change none: what an open window saved stays.
    UserDefaults::standard().setReadOnly(true);
    if (action == LaunchAction::MakeThumbnail)
        return runThumbnailer(argc, argv);
    if (action == LaunchAction::ShowPreview)
        return runPreviewProgram(argc, argv);
    return runMetadataProgram(argc, argv);
}

// --- the converter -------------------------------------------------------------------------------

ConverterProgram::ConverterProgram()
    : documentServices_(commonDocumentServices()), formatServices_(commonFormatServices()),
      exportWriter_(std::make_unique<CLVExportController>(formatServices_)),
      pdfImporter_(std::make_unique<PdfPageImporter>([] {
          // The user's stored text combining, base font and font maps, as a window reads them;
          // a window-less drawing has no working colour space of its own, so sRGB.
          CLVAppDelegate delegate;
          delegate.restoreTextImportStates();
          PdfCaptureSettings settings;
          settings.autoCombineText = delegate.fields().autoCombineText;
          settings.baseFont = delegate.appBaseFont();
          settings.fontMapSet = delegate.fontMapSet();
          return settings;
      }))
{
    documentServices_.vectorContentImporter = pdfImporter_.get();
    documentServices_.commandLine = true;
    // A placed page drawn as its placeholder leaves the output short of the page: the run says so
    // for the input and exits 1, rather than passing the output for a whole one.
    documentServices_.pdfPageFailures = [partial = &partialResults_](const QString &message, const QString &informative) {
        partial->note(message + QLatin1Char(' ') + informative);
    };
    services_.partialResults = &partialResults_;
    services_.finishedDrawings = &finishedDrawings_;
    // The user's stored export options hold here as in a window.
    {
        CLVAppDelegate delegate;
        delegate.restoreAppStates();
        applicationExports_ = std::make_unique<CLVExport>(delegate.clvExport());
    }
    formatServices_.applicationExportOptions = applicationExports_.get();
    services_.documents = &documentServices_;
    // Window-less drawings export under the application-wide options.
    services_.exportWriter = exportWriter_.get();
    installSvgReading(services_);
    // The SVG settings of the application-wide export options, at the preference's pixel size.
    const auto conversionSvgOptions = [this] {
        SvgExportOptions options = svgExportOptions();
        if (const CLVExport *application = formatServices_.applicationExportOptions)
            options = svgExportOptionsFromExport(*application, options.pixelScale);
        return options;
    };
    services_.svgDataForDocumentDictionary = [this, conversionSvgOptions](const PlistDictionary &dictionary,
                                                                          const std::optional<QString> &configuration,
                                                                          const QString &destinationPath, ByteSink &sink) {
        CLVError error;
        return writeSVGForDocumentDictionary(dictionary, configuration, conversionSvgOptions(),
                                             formatServices_.applicationExportOptions, destinationPath, sink, &error);
    };
    services_.svgOfOpenedDocument = [this, conversionSvgOptions](CLVDocument &document, const std::optional<QString> &configuration,
                                                                 const QString &destinationPath, ByteSink &sink) {
        CLVError error;
        return writeSVGForOpenedDocument(document, configuration, conversionSvgOptions(),
                                         formatServices_.applicationExportOptions, destinationPath, sink, &error);
    };
    services_.dxfDataFromDocDict = [this](PlistDictionary dictionary, ConversionFlags flags, ByteSink &sink,
                                          const ConverterLog &log) {
        return dxfFromDocDict(std::move(dictionary), flags, formatServices_.dxfFonts(), sink, log);
    };
    services_.exportTypes = CLVExportController::exportDataTypes();
}

ConverterProgram::~ConverterProgram() = default;

std::vector<ServiceSlot> converterServiceSlots(const ConverterServices &services)
{
    return {
        {"documents", services.documents != &DocumentServices::none()},
        {"readSvgDrawing", static_cast<bool>(services.readSvgDrawing)},
        {"svgDataForDocumentDictionary", static_cast<bool>(services.svgDataForDocumentDictionary)},
        {"svgOfOpenedDocument", static_cast<bool>(services.svgOfOpenedDocument)},
        {"dxfDataFromDocDict", static_cast<bool>(services.dxfDataFromDocDict)},
        {"exportWriter", services.exportWriter != nullptr},
        {"exportTypes", !services.exportTypes.empty()},
        {"partialResults", services.partialResults != nullptr},
        {"finishedDrawings", services.finishedDrawings != nullptr},
    };
}

// --- the thumbnailer -----------------------------------------------------------------------------

namespace {

// A library's thumbnail is made of its elements; a library with none that has a picture asks for
// no thumbnail, as a drawing that stores none does.
ThumbnailOutcome writeLibraryThumbnail(const QString &sizeText, const QString &input, const QString &output)
{
    QString sizeError;
    const std::optional<int> size = thumbnailSizeFromText(sizeText, &sizeError);
    if (!size)
        return {ThumbnailStatus::Failed, sizeError};
    const LibraryThumbnail thumbnail = libraryThumbnail(input, *size);
    if (!thumbnail.error.isEmpty())
        return {ThumbnailStatus::Failed, QStringLiteral("%1 cannot be read: %2").arg(input, thumbnail.error)};
    if (thumbnail.image.isNull())
        return {ThumbnailStatus::NoPicture, QStringLiteral("the library has no element with a picture")};
    return writeThumbnailImage(thumbnail.image, output);
}

} // namespace

int runThumbnailer(int argc, char **argv)
{
    if (argc != 5) {
        std::fputs("usage: velloran --thumbnail SIZE IN OUT\n", stderr);
        return int(ThumbnailStatus::Failed);
    }
    // Drawing needs a GUI application object but never a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    // Every graphic class the drawing may name, text areas included.
    startProgram();
    const QString input = QString::fromLocal8Bit(argv[3]);
    if (CLVLibDocument::isLibraryType(fileTypeForFileName(input))) {
        const ThumbnailOutcome outcome = writeLibraryThumbnail(QString::fromLocal8Bit(argv[2]), input, QString::fromLocal8Bit(argv[4]));
        if (outcome.status == ThumbnailStatus::Failed)
            std::fprintf(stderr, "velloran: %s\n", outcome.message.toLocal8Bit().constData());
        releaseFontConfiguration();
        return int(outcome.status);
    }
    const DocumentServices documentServices = commonDocumentServices();
    // The picture the drawing stored when saved, read and drawn as the desktop's thumbnail asks;
    // the drawing itself only when it stored none that draws.
    const StoredPictureThumbnailer storedPicture = [](const QString &inputPath, int size) {
        return storedPictureThumbnail(CLVQLDrawingRep::readForThumbnail(inputPath), size);
    };
    const ThumbnailOutcome outcome = writeDocumentThumbnail(documentServices, QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                                                            QString::fromLocal8Bit(argv[4]), storedPicture);
    if (outcome.status == ThumbnailStatus::Failed)
        std::fprintf(stderr, "velloran: %s\n", outcome.message.toLocal8Bit().constData());
    releaseFontConfiguration();
    return int(outcome.status);
}

} // namespace velloran
