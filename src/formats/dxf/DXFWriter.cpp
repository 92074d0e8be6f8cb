/*
 * Makes a DXF file by reading the template of the requested revision, filling that drawing from
 * the request's layers and then serialising its sections. One shared routine does the filling and
 * hands the finished drawing to a callback, which either gathers the bytes in memory or sends them
 * to a sink. The order inside it matters: style and line type tables are loaded before the
 * entities that use them, and the handle seed is set after everything that takes handles. Failures
 * leave through one helper that keeps the first error reported.
 */
#include "formats/dxf/DXFWriter.h"

#include "formats/dxf/DXFDrawing.h"
#include "formats/dxf/DXFEntities.h"
#include "formats/dxf/DXFExportContext.h"
#include "formats/dxf/export/DXFGraphicHandles.h"
#include "formats/dxf/tables/DXFHeaderSection.h"
#include "formats/dxf/tables/DXFLTypeTable.h"
#include "formats/dxf/tables/DXFStyleTable.h"
#include "model/colorlists/CLVColorList.h"
#include "model/colorlists/DXFColorList.h"
#include "model/layer/CLVLayer.h"
#include "platform/Bundle.h"
#include "platform/ByteSink.h"

#include <QFile>

#include <algorithm>

namespace velloran {

namespace {

CLVError dxfExportError(const QString &reason)
{
    return CLVError(CLVErrorCode::DrawingDataPreparation, QStringLiteral("The DXF file could not be made."), reason);
}

// Returns false in every case, so a caller can report and leave in one statement. An error that is
// already set stays, which lets a specific reason from deeper down survive a general one added
// later; a null error pointer is accepted.
bool failDXFExport(CLVError *error, const QString &reason)
{
    if (error && error->isNull())
        *error = dxfExportError(reason);
    return false;
}

struct DXFTemplateRow {
    std::int32_t revision;
    const char *name;
};

constexpr DXFTemplateRow kDXFTemplateRows[] = {
    {kDXFRevisionR12, "AutoCAD_R12"},   {kDXFRevision2000, "AutoCAD_2000"}, {kDXFRevision2004, "AutoCAD_2004"},
    {kDXFRevision2007, "AutoCAD_2007"}, {kDXFRevision2010, "AutoCAD_2010"}, {kDXFRevision2013, "AutoCAD_2013"},
};

} // namespace

// An empty string means the revision has no row in the table, and dxfTemplatePath passes that on
// as an empty path. For kDXFRevision2004 the path ends in /dxf/AutoCAD_2004.dxf.
QString dxfTemplateNameForRevision(std::int32_t revision)
{
    for (const DXFTemplateRow &row : kDXFTemplateRows) {
        if (row.revision == revision)
            return QString::fromLatin1(row.name);
    }
    return {};
}

QString dxfTemplatePath(std::int32_t revision)
{
    const QString name = dxfTemplateNameForRevision(revision);
    if (name.isEmpty())
        return {};
    return Bundle::main().resourcesPath() + QStringLiteral("/dxf/") + name + QStringLiteral(".dxf");
}

std::unique_ptr<DXFDrawing> readDXFTemplate(std::int32_t revision, CLVError *error)
{
    const QString path = dxfTemplatePath(revision);
    if (path.isEmpty()) {
        failDXFExport(error, QStringLiteral("No DXF revision has the code %1.").arg(revision));
        return nullptr;
    }
    return readDXFTemplateFile(path, revision, error);
}

std::unique_ptr<DXFDrawing> readDXFTemplateFile(const QString &path, std::int32_t revision, CLVError *error)
{
    // Read afresh for every export: the writer fills the drawing it reads.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        failDXFExport(error, QStringLiteral("The DXF template %1 cannot be read: %2.").arg(path, file.errorString()));
        return nullptr;
    }
    const QByteArray data = file.readAll();
    // Kept apart from the caller's error so that its description can be quoted inside the message
    // naming the template.
    CLVError readError;
    std::unique_ptr<DXFDrawing> drawing = DXFDrawing::read(data, 0, &readError, revision);
    // A file that reads without failure but yields no sections is refused too, since there would
    // be nothing to fill.
    if (!drawing || !drawing->hasSections()) {
        failDXFExport(error, QStringLiteral("The DXF template %1 is not a DXF drawing. %2")
                                 .arg(path, readError.isNull() ? QString() : readError.description()));
        return nullptr;
    }
    drawing->setDXFExportRevision(revision);
    return drawing;
}

namespace {

// Runs the export of the request up to its sections' writing, which write does (the export's
// context still held, as made pairs write in its encoding). With spill the entities' bytes wait
// in a temporary file rather than in memory. False, with the error, when it failed.
bool runDXFExport(const DXFWriteRequest &request, bool spill, CLVError *error,
                  const std::function<bool(const DXFDrawing &drawing)> &write)
{
    // The context gets only a raw pointer to the colour list, so this owner is declared first and
    // is destroyed after it.
    const std::shared_ptr<const CLVColorList> colors = nuDXFColorList();
    DXFExportContext context(request.revision, colors.get());
    // An inactive context means another export holds the shared state, so nothing may be touched
    // before this check.
    if (!context.isActive())
        return failDXFExport(error, QStringLiteral("Another DXF export is still running."));
    context.setFontServices(request.fonts);
    if (request.layers.empty())
        return failDXFExport(error, QStringLiteral("There is no layer to export."));
    std::unique_ptr<DXFDrawing> drawing = readDXFTemplate(request.revision, error);
    if (!drawing)
        return false;
    const std::vector<std::shared_ptr<CLVLayer>> &layers = request.layers;
    drawing->exportLayers(layers);
    // Drops the entities that came with the template, so that those written below come from the
    // request.
    drawing->clearEntities();
    const DXFFontServices &fonts = context.fontServices();
    DXFStyleTable *styles = drawing->exportLoadStyleTable(layers, request.masterLayer, fonts);
    DXFLTypeTable *lineTypes = drawing->exportLoadLineTypeTable(layers, request.masterLayer);
    if (!styles || !lineTypes || !drawing->exportEntitiesSection()) {
        return failDXFExport(error, QStringLiteral("The DXF template %1 lacks its STYLE or LTYPE table or its ENTITIES section.")
                                        .arg(dxfTemplatePath(request.revision)));
    }
    // Nothing reads the entity records once written: their bytes are kept rather than their pairs.
    drawing->exportEntitiesSection()->setWritesEntitiesAsMade(true);
    drawing->exportEntitiesSection()->setSpillsWrittenEntities(spill);
    DXFGraphicHandles handles;
    // Room for a handle per graphic at the start, rather than rehashing as a large drawing
    // fills the table (groups' members come on top).
    std::size_t graphicCount = 0;
    // Null layers count as nothing here and are skipped below. Layers of 300 and 200 graphics give
    // 500, so room for 1000 handles is reserved.
    for (const std::shared_ptr<CLVLayer> &layer : layers)
        graphicCount += layer ? layer->graphics().size() : 0;
    handles.reserve(2 * graphicCount);
    // The last layer of the list is written first.
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
        if (!*layer)
            continue;
        // Captures the loop's iterator by reference, so aroundLayer must call it before returning
        // and not store it. If aroundLayer never calls it, that layer's entities are left out.
        const auto writeEntities = [&] { drawing->exportEntities((*layer)->graphics(), styles, lineTypes, handles); };
        if (request.aroundLayer)
            request.aroundLayer(**layer, writeEntities);
        else
            writeEntities();
    }
    // Runs after the layer loop because it takes the same handle table that the entity export was
    // given.
    drawing->exportGroups(layers, handles);
    drawing->exportDXFStyles();
    drawing->exportDXFLineTypes();
    // Every handle written is in the export's set by now.
    if (const std::optional<std::uint32_t> largest = largestUsedDXFHandle(); largest && *largest < UINT32_MAX)
        drawing->dxfHeader().setHandleSeed(*largest + 1);
    // The seed is one above the largest handle used, so 0x2F gives 0x30. With no handles, or with
    // UINT32_MAX, where adding 1 would wrap to 0, the header keeps the seed it had. The callback
    // must finish with the drawing here, as the drawing and the context end with this function.
    return write(*drawing);
}

} // namespace

std::optional<QByteArray> writeDXFData(const DXFWriteRequest &request, CLVError *error)
{
    std::optional<QByteArray> data;
    // Entities stay in memory here, as the whole result is returned as one byte array anyway.
    const bool written = runDXFExport(request, false, error, [&](const DXFDrawing &drawing) {
        data = drawing.exportSectionsData();
        return data || failDXFExport(error, QStringLiteral("The DXF sections wrote more than they counted."));
    });
    return written ? data : std::nullopt;
}

std::optional<std::uint64_t> writeDXF(const DXFWriteRequest &request, ByteSink &sink, CLVError *error)
{
    std::optional<std::uint64_t> length;
    // Spills the entities to a temporary file, so a large drawing need not be held in memory
    // before it reaches the sink.
    const bool written = runDXFExport(request, true, error, [&](const DXFDrawing &drawing) {
        length = drawing.exportSectionsTo(sink);
        if (length)
            return true;
        // The sink is asked first, to tell an output that refused the bytes from a failure in
        // counting or in the temporary file.
        return failDXFExport(error, sink.failed()
                                        ? QStringLiteral("The DXF file could not be written.")
                                        : QStringLiteral("The DXF sections wrote more than they counted, or the temporary "
                                                         "file of their entities could not be written or read back."));
    });
    return written ? length : std::nullopt;
}

} // namespace velloran
