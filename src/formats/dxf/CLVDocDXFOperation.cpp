#include "formats/dxf/CLVDocDXFOperation.h"

#include "formats/dxf/DXFDrawing.h"
#include "formats/dxf/DXFDocumentLayers.h"
#include "formats/dxf/DXFEntities.h"
#include "formats/dxf/entities/DXFEntity.h"
#include "formats/dxf/entities/DXFGraphicBuild.h"
#include "foundation/ErrorCatalogue.h"
#include "model/archive/CLVFontMap.h"
#include "model/document/CLVBoundsAnalysis.h"
#include "model/document/DocumentDictionaryFormat.h"
#include "model/document/windowstate/NewDrawingWindowState.h"
#include "model/graphic/CLVGraphic.h"
#include "model/graphic/GraphicTag.h"
#include "model/layer/CLVLayer.h"
#include "model/properties/BaseTextFont.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMetaObject>

#include <algorithm>
#include <new>
#include <utility>

namespace velloran {

namespace {

// The entity kinds a refusal names at most.
constexpr qsizetype kDXFRefusalKindsListed = 8;

// The lines of a DXF text as its reader counts them: LF, CR and CR LF each end one; a last line
// without an end counts too.
std::uint64_t dxfTextLineCount(const QByteArray &text)
{
    std::uint64_t lines = 0;
    const char *at = text.constData();
    const char *end = at + text.size();
    while (at < end) {
        if (*at == '\n') {
            ++lines;
        } else if (*at == '\r') {
            ++lines;
            if (at + 1 < end && at[1] == '\n')
                ++at;
        }
        ++at;
    }
    if (!text.isEmpty() && text.back() != '\n' && text.back() != '\r')
        ++lines;
    return lines;
}

} // namespace

CLVDocDXFOperation::CLVDocDXFOperation(const DocReaderRequest &request, DxfReadSettings settings)
    : CLVDocDictOperation(request.fileType, request.fileWrapper, request.fileURL, request.applicationPresentationOptions),
      settings_(std::move(settings)), analysesBounds_(request.analysesDXFBounds)
{
    settings_.nextGraphicTag = request.nextGraphicTag;
    nextGraphicTag_ = request.nextGraphicTag;
}

void CLVDocDXFOperation::main()
{
    if (hasDocDict())
        return;
    // A read the system denies memory is refused with that reason; the user's other drawings are
    // untouched.
    try {
        readDrawing();
    } catch (const std::bad_alloc &) {
        replaceError(readOutOfMemoryError());
    }
}

void CLVDocDXFOperation::readDrawing()
{
    std::optional<QByteArray> contents = takeRegularFileContents();
    if (!contents) {
        recordUnreadFileError(fileWrapper());
        return;
    }
    setDocFileSize(std::uint64_t(contents->size()));
    if (contents->isEmpty()) {
        recordError(dxfContentError(QStringLiteral("The DXF file is empty (0 bytes)."), QString()));
        return;
    }
    DXFReadOptions options;
    options.initialEncoding = settings_.importEncoding;
    options.pairMemoryLimitBytes = settings_.pairMemoryLimitBytes;
    options.trueColorSpace = settings_.trueColorSpace;
    options.dimensionMaker = settings_.dimensionMaker;
    // The drawing is read to open it, never written back.
    options.buildOnly = true;
    CLVError error;
    std::unique_ptr<DXFDrawing> drawing = DXFDrawing::read(*contents, 0, &error, kDXFReadRevision, options);
    const bool binary = contents->startsWith(QByteArrayView(kDXFBinarySentinel));
    // Where a file cut short ends: its last line (a text file), or its length (a binary one).
    const std::uint64_t endsAt = drawing && !drawing->hasSections()
                                     ? (binary ? std::uint64_t(contents->size()) : dxfTextLineCount(*contents))
                                     : 0;
    contents.reset();
    if (!drawing) {
        recordError(error);
        return;
    }
    const bool complete = drawing->hasSections();
    const std::size_t pairCount = drawing->releaseLinePairs();
    drawing->crosslinkDXFInformation();
    DXFGraphicBuild build(settings_.nextGraphicTag, settings_.graphicsMemoryLimitBytes);
    build.setBaseTextFont(settings_.baseTextFont);
    build.setFontMapSet(settings_.fontMapSet);
    build.setNamedArrowShapes(settings_.namedArrowShapes);
    build.setSourceFile(opFileURL());
    std::vector<std::shared_ptr<CLVLayer>> layers;
    {
        const DXFGraphicBuild::Scope scope(build);
        layers = drawing->clvLayers();
    }
    nextGraphicTag_ = build.nextGraphicTag();
    handBackGraphicTags(build.nextGraphicTag() - settings_.nextGraphicTag);
    const std::optional<int> units = drawing->dxfHeader().clvUnits();
    const bool drawsNothing = std::all_of(layers.begin(), layers.end(),
                                          [](const std::shared_ptr<CLVLayer> &layer) { return layer->graphics().empty(); });
    if (drawsNothing && !build.exceeded()) {
        // A drawing that yields nothing is refused with its reason rather than opened empty as
        // if all were well; a complete file that holds no entity is an empty drawing.
        const CLVError refusal = emptyDrawingRefusal(*drawing, complete, pairCount);
        if (!refusal.isNull()) {
            layers.clear();
            recordError(refusal);
            return;
        }
    }
    drawing.reset();
    if (build.exceeded()) {
        // The drawing would make more graphics than the memory allows: refused whole rather than
        // opened without some of its entities.
        // The cause is the graphics the entities make (blocks inserted within blocks multiply
        // them), not the file's size: the refusal says so.
        layers.clear();
        recordError(CLVError(CLVErrorCode::DrawingTooLarge, QStringLiteral("Drawing Too Large to Open"),
                             QStringLiteral("The drawing's entities, its blocks inserted within one another counted "
                                            "each time, make more than the %1 graphics the memory set aside for "
                                            "one drawing holds.")
                                 .arg(build.graphicsAllowed()),
                             QStringLiteral("Explode or purge the nested blocks in the program that made the file.")));
        return;
    }
    // Every layer measures in the drawing's unit and is complete as it stands.
    for (const std::shared_ptr<CLVLayer> &layer : layers) {
        if (units)
            layer->clvScale().setUnits(CLVUnits::unitsFromIndex(*units));
        layer->setLayerLoaded(true);
    }
    // The analysis sheet shows where the drawing lies once the window has it.
    if (analysesBounds_)
        boundsAnalysis_ = boundsAnalysisOfLayers(layers);
    // A drawing of several layers opens showing them all, the layers drawer open and its groups
    // moved whole.
    PlistDictionary settings;
    PlistDictionary windowState;
    setMultiLayerWindowState(windowState, std::int64_t(layers.size()));
    if (!windowState.isEmpty())
        settings.insert(QString::fromLatin1(kWindowStateKey), PlistValue(std::move(windowState)));
    setBuiltDrawing(std::move(settings), std::move(layers));
    // A file cut short opens with what it holds, and the window (or the converter) says so.
    if (!complete)
        recordCatalogueError(setDXFCutShortNotice, QFileInfo(opFileURL()).fileName(), endsAt, binary);
}

CLVError emptyDrawingRefusal(const DXFDrawing &drawing, bool complete, std::size_t pairCount)
{
    const auto *records = drawing.dxfEntities();
    QStringList kinds;
    std::size_t entities = 0;
    if (records) {
        for (const std::unique_ptr<DXFLinePairBase> &record : *records) {
            const auto *entity = dynamic_cast<const DXFEntity *>(record.get());
            if (!entity)
                continue;
            ++entities;
            const QString kind = entity->typePair() ? entity->typePair()->stringLinePair() : entity->entityType();
            if (!kind.isEmpty() && !kinds.contains(kind) && kinds.size() < kDXFRefusalKindsListed)
                kinds.push_back(kind);
        }
    }
    if (entities > 0)
        return dxfContentError(QStringLiteral("None of the file's %1 entities (%2) draws anything in this program.")
                                   .arg(entities)
                                   .arg(kinds.join(QStringLiteral(", "))),
                               QString());
    if (complete)
        return {};
    return dxfContentError(QStringLiteral("The DXF file ends at line %1 without its \"EOF\", before any entity was "
                                          "read.")
                               .arg(std::uint64_t(2 * pairCount)),
                           QStringLiteral("The file may have been cut short while it was copied or written."));
}

std::shared_ptr<CLVBoundsAnalysis> CLVDocDXFOperation::dxfBoundsAnalysis() const
{
    return boundsAnalysis_;
}

void CLVDocDXFOperation::handBackGraphicTags(std::uint32_t used)
{
    // The read counted its tags on from one the application drew; the application's counter
    // moves on past them on the main thread, so that the tags it draws next do not meet them.
    QCoreApplication *application = QCoreApplication::instance();
    if (used == 0 || !application)
        return;
    QMetaObject::invokeMethod(application, [used] { advanceGraphicTagCounter(used); }, Qt::QueuedConnection);
}

std::vector<std::shared_ptr<CLVGraphic>> dxfDrawingGraphics(DXFDrawing &drawing)
{
    std::vector<std::shared_ptr<CLVGraphic>> graphics;
    const auto *records = drawing.dxfEntities();
    if (!records)
        return graphics;
    DXFGraphicBuild &build = DXFGraphicBuild::current();
    for (const std::unique_ptr<DXFLinePairBase> &record : *records) {
        auto *entity = dynamic_cast<DXFEntity *>(record.get());
        if (!entity || !build.chargeGraphics(1))
            continue;
        std::shared_ptr<CLVGraphic> graphic = entity->clvGraphicWithZone();
        if (build.exceeded())
            break;
        if (!graphic)
            continue;
        build.tagGraphic(*graphic);
        graphics.push_back(std::move(graphic));
    }
    return graphics;
}

void registerDxfDocReader()
{
    registerDocReaderFactory(FileTypeCode::DXF, [](const DocReaderRequest &request) -> std::shared_ptr<CLVDocDictOperation> {
        DxfReadSettings settings;
        settings.importEncoding = request.foreignRead.dxfImportEncoding;
        settings.pairMemoryLimitBytes = docMemoryLimitBytes() / 3;
        settings.graphicsMemoryLimitBytes = docMemoryLimitBytes() / 3;
        settings.trueColorSpace = defaultRGBColorSpace();
        settings.baseTextFont = baseTextFont();
        settings.fontMapSet = request.foreignRead.fontMapSet;
        settings.namedArrowShapes = request.foreignRead.namedArrowShapes;
        settings.dimensionMaker = request.foreignRead.dimensionMaker;
        return std::make_shared<CLVDocDXFOperation>(request, std::move(settings));
    });
}

} // namespace velloran
