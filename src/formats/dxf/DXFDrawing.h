// A DXF file in memory: every pair of the file in one arena, and the sections built from them.
//
// The reader makes one pass over the bytes. Lines end at LF, CR or CR LF and alternate between
// code lines and value lines; a line that is too long or cannot be decoded stops the reading with
// the DXF parse error naming its line, and so does a file whose pairs would take more memory than
// the read may have. Structural faults (a missing "ENDSEC" or "EOF", unknown names) are no
// errors: what can be read is kept.
//
// A drawing is read, crosslinked and turned into graphics on one thread; the read touches no
// process-wide setting (what it needs comes in its options).
#pragma once

#include "attributes/Color.h"
#include "formats/dxf/DXFLinePair.h"
#include "formats/dxf/DXFPairArena.h"
#include "formats/dxf/DXFSection.h"
#include "formats/dxf/tables/DXFHeaderSection.h"
#include "foundation/CLVError.h"

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace velloran {

class ByteSink;
class CLVGraphic;
class CLVLayer;
class DXFBlocksSection;
class DXFGraphicHandles;
class DXFLTypeTable;
class DXFStyleTable;
struct DXFFontServices;
class DimensionGraphicMaker;
class DXFEntities;
class DXFEntity;
class DXFLayer;
class DXFLType;
class DXFLinePairBase;
class DXFObjectSection;
class DXFOutputBuffer;
class DXFReadStream;
class DXFTablesSection;

// The longest code line and value line a DXF file may hold, in bytes without the line end.
inline constexpr qsizetype kDXFMaximumCodeLineBytes = 253;
// The first bytes of a binary DXF file, and the whole sentinel before its first group (its
// terminating zero is the sentinel's last byte).
inline constexpr char kDXFBinarySentinel[] = "AutoCAD Binary DXF";
inline constexpr char kDXFBinarySentinelBytes[] = "AutoCAD Binary DXF\r\n\x1a";
inline constexpr qsizetype kDXFMaximumValueLineBytes = 4093;

struct DXFReadOptions {
    // The encoding text starts in, a platform string-encoding number (1 ASCII, 4 UTF-8, 8 Shift
    // JIS, 12 Windows Latin 1, 15 Windows Latin 2, 30 Mac OS Roman; any other reads as ASCII):
    // the program's DXF import encoding.
    std::uint32_t initialEncoding = 1;
    // The most bytes the file's pairs may take in memory; 0 for no bound.
    std::uint64_t pairMemoryLimitBytes = 0;
    // The RGB space the file's true colours are made in: the application's default RGB space.
    CLVSupportedColorSpace trueColorSpace = CLVSupportedColorSpace::SRGB;
    // Makes the dimension graphics that the file's linear and aligned dimensions become. None in
    // every program until dimension graphics are built: every dimension of a DXF file is drawn
    // from its block, none becomes a dimension graphic. Not owned; asked on the read's thread.
    DimensionGraphicMaker *dimensionMaker = nullptr;
    // The read only builds graphics, and writes nothing back: the ENTITIES sections' records are
    // made as their pairs are read (DXFReadStream.h), those of the compact kinds keep none of
    // their pairs, and clvLayers lets each such record go once its graphic is built (unless the
    // drawing's groups or associations may ask for it).
    bool buildOnly = false;
};

class DXFDrawing {
public:
    // Reads the data from its first byte (the offset is only kept), as text or, after the binary
    // sentinel, as binary DXF. None, with the error, when the data cannot be taken apart. A file without "EOF" keeps the sections
    // and the complete records it holds, and answers false to hasSections.
    [[nodiscard]] static std::unique_ptr<DXFDrawing> read(QByteArrayView data, std::uint64_t offset, CLVError *error,
                                                          std::int32_t exportRevision, const DXFReadOptions &options = {});
    ~DXFDrawing();
    DXFDrawing(const DXFDrawing &) = delete;
    DXFDrawing &operator=(const DXFDrawing &) = delete;

    // Resolves the drawing once, before any graphic is built: the extent of its entities first,
    // then the line types scaled to points, then every entity against the header and tables.
    void crosslinkDXFInformation();
    // The layer records of the first tables section that has a LAYER table, then a record for
    // each layer name that entities use and no record has (names compared exactly). Made once,
    // when the drawing is crosslinked (or at the first call before that), and kept: the entities
    // resolve against the very records the document layers are built from.
    [[nodiscard]] std::vector<DXFLayer *> dxfLayers();
    // The document layers of the crosslinked drawing (DXFDocumentLayers.h), never empty: built
    // under the thread's DXFGraphicBuild.
    [[nodiscard]] std::vector<std::shared_ptr<CLVLayer>> clvLayers();
    // The line-type records of the first tables section that has an LTYPE table.
    [[nodiscard]] std::vector<DXFLType *> dxfLineTypes() const;

    [[nodiscard]] std::uint64_t offset() const { return offset_; }
    [[nodiscard]] const DXFPairList &linePairs() const { return pairs_; }
    // Lets the list of every pair in file order go once the sections hold theirs (the pairs stay
    // in the arena), so that a read which goes on to build graphics holds no second list of the
    // whole file beside them; linePairs is empty from then on. Answers how many pairs the file
    // held.
    std::size_t releaseLinePairs();
    [[nodiscard]] DXFPairArena &arena() { return *arena_; }
    // Whether the file ended at its "EOF" pair: a file cut short holds what it had read.
    [[nodiscard]] bool hasSections() const { return hasSections_; }
    [[nodiscard]] const std::vector<std::unique_ptr<DXFSection>> &sections() const { return sections_; }
    [[nodiscard]] std::int32_t dxfExportRevision() const { return exportRevision_; }
    void setDXFExportRevision(std::int32_t revision) { exportRevision_ = revision; }

    // The first section of each kind; the header of a file without one is an empty header
    // (1 point per unit, no document unit).
    [[nodiscard]] DXFHeaderSection &dxfHeader();
    [[nodiscard]] DXFEntities *dxfEntitiesSection() const;
    // The entity records of the first ENTITIES section that has any list; none without one.
    [[nodiscard]] const std::vector<std::unique_ptr<DXFLinePairBase>> *dxfEntities() const;
    [[nodiscard]] DXFBlocksSection *dxfBlocks() const;
    [[nodiscard]] DXFTablesSection *dxfTables() const;
    [[nodiscard]] DXFObjectSection *dxfObjects() const;

    // The file the sections write, in the writer's two passes: every section's length, one buffer
    // of their sum and "EOF", then every section's bytes and "EOF". None when a section wrote past
    // what its length pass counted.
    [[nodiscard]] std::optional<QByteArray> exportSectionsData() const;
    // The same bytes handed to the sink a chunk at a time as they are written, never the whole
    // file in memory: how many were written, or none when a section wrote past what it counted
    // or the sink refused them.
    [[nodiscard]] std::optional<std::uint64_t> exportSectionsTo(ByteSink &sink) const;

    // --- writing a drawing read from a template (DXFDrawingExport.cpp) ---
    // A record per layer in the LAYER table of every tables section.
    void exportLayers(const std::vector<std::shared_ptr<CLVLayer>> &layers);
    // The layers' groups in every objects section, their members named by the handles their
    // entities took (members that wrote no entity are left out).
    void exportGroups(const std::vector<std::shared_ptr<CLVLayer>> &layers, DXFGraphicHandles &handles);
    // Empties the entity array of the entities section.
    void clearEntities();
    // The style table with "Standard" and "Annotative" given the fonts of the graphics gathered
    // from the layers (at most about 10,000; with a master layer only from layers of its unit and
    // factor); none without layers or a STYLE table.
    DXFStyleTable *exportLoadStyleTable(const std::vector<std::shared_ptr<CLVLayer>> &layers, const CLVLayer *masterLayer,
                                        const DXFFontServices &fonts);
    // The line-type table with a record for each dash pattern of the dashed, line-drawing
    // graphics gathered likewise (at most about 20,000); none without layers or an LTYPE table.
    DXFLTypeTable *exportLoadLineTypeTable(const std::vector<std::shared_ptr<CLVLayer>> &layers,
                                           const CLVLayer *masterLayer);
    // Appends the graphics' entities, at the drawing's export revision.
    void exportEntities(const std::vector<std::shared_ptr<CLVGraphic>> &graphics, DXFStyleTable *styleTable,
                        const DXFLTypeTable *lineTypeTable, DXFGraphicHandles &handles);
    void exportDXFStyles();
    void exportDXFLineTypes();
    // The first ENTITIES section, whether or not it held records.
    [[nodiscard]] DXFEntities *exportEntitiesSection() const;

private:
    // The length pass over every section and "EOF", and the write pass into the buffer.
    [[nodiscard]] std::uint64_t exportSectionsLength() const;
    void exportSectionsInto(DXFOutputBuffer &buffer) const;
    DXFDrawing();
    template <typename Section>
    [[nodiscard]] Section *firstSection(DXFSectionKind kind) const;
    void buildSections();
    // The table's layer records and an implicit record for each of the names (those the entities
    // use, in the order they first appear) that the table does not hold.
    [[nodiscard]] std::vector<DXFLayer *> layersNamedBy(const std::vector<QString> &names);

    std::unique_ptr<DXFPairArena> arena_;
    DXFPairList pairs_;
    // The ENTITIES sections a build-only read made as it read them, which buildSections takes.
    std::unique_ptr<DXFReadStream> stream_;
    std::size_t readPairCount_ = 0;
    bool buildOnly_ = false;
    std::vector<std::unique_ptr<DXFSection>> sections_;
    std::unique_ptr<DXFHeaderSection> emptyHeader_;
    std::vector<std::unique_ptr<DXFLayer>> implicitLayers_;
    std::optional<std::vector<DXFLayer *>> layers_;
    // The ENTITIES section's records as entities (none for a record that is no entity), one per
    // record, as the crosslink found them; the building of the layers takes them.
    std::vector<DXFEntity *> recordEntities_;
    // Whether any of them lies on a layout's sheet (paper space); true when not known.
    bool recordEntitiesOnSheet_ = true;
    CLVSupportedColorSpace trueColorSpace_ = CLVSupportedColorSpace::SRGB;
    DimensionGraphicMaker *dimensionMaker_ = nullptr;
    std::uint64_t offset_ = 0;
    std::int32_t exportRevision_ = 0;
    bool hasSections_ = false;
};

} // namespace velloran
