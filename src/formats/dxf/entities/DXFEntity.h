// The base of every DXF entity record. On import it reads the group codes all entities share
// (position 10/20/30, layer 8, line type 6, colour 62/420, line weight 370), is crosslinked
// against the header and the tables once the whole file has been read, and builds the graphic
// that stands for it (entity kinds override clvGraphicWithZone; the base builds none). On export
// it is made from a graphic and writes the common pairs before its kind appends its own.
//
// An entity keeps what it read in DXF units and axes (y up); the crosslink adds the document
// values. Layers are found without regard to case, line types by their exact name.
#pragma once

#include "attributes/Color.h"
#include "formats/dxf/DXFColor.h"
#include "formats/dxf/DXFLinePairBase.h"
#include "formats/dxf/entities/DXFExtrusion.h"
#include "formats/dxf/tables/DXFHeaderSection.h"
#include "platform/BezierPath.h"
#include "platform/Geometry.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace velloran {

class CLVDashPattern;
class CLVGraphic;
class CLVMutableArrow;
class CLVMutableGraphicStyle;
class DXFBlocksSection;
class DXFDimAssocObject;
class DXFDimStyleTable;
class DXFDrawing;
class DimensionGraphicMaker;
class DXFLayer;
class DXFLType;
class DXFObjectSection;
class DXFStyleTable;
class DXFSymbolTable;


// What the crosslink resolves an entity against, gathered once by the reader.
struct DXFCrosslinkContext {
    std::vector<DXFLType *> lineTypes;
    std::vector<DXFLayer *> layers;
    // The header's line-type scale, which every entity's own scale multiplies.
    double lineTypeScale = 1;
    // The file's AutoCAD version number (10 to 19).
    std::int32_t autoCADVersion = 10;
    // A DXF position as a document point (the header's conversion); the identity when unset.
    std::function<Point(double x, double y)> documentPoint;
    // The RGB space true colours are made in: the application's default, taken on the main
    // thread before the read.
    CLVSupportedColorSpace trueColorSpace = CLVSupportedColorSpace::SRGB;
    // A DXF length as a document length (the header's unit scale); the identity when unset.
    std::function<double(double length)> documentLength;
    // The drawing's blocks, which inserts find theirs in; none without a BLOCKS section.
    DXFBlocksSection *blocks = nullptr;
    // The drawing's objects, which clipped inserts find their spatial filters in; none without
    // an OBJECTS section.
    const DXFObjectSection *objects = nullptr;
    // The header's DXF length and point conversions, with the identity when unset.
    [[nodiscard]] double clvLength(double length) const { return documentLength ? documentLength(length) : length; }
    [[nodiscard]] Point clvPoint(double x, double y) const { return documentPoint ? documentPoint(x, y) : Point{x, y}; }
    // The drawing's text styles, which TEXT and MTEXT find theirs in; none without a STYLE table.
    const DXFStyleTable *styleTable = nullptr;
    // The BLOCK_RECORD table, which dimension styles name their arrow blocks through, and the
    // DIMSTYLE table; none without them.
    const DXFSymbolTable *symbolTable = nullptr;
    const DXFDimStyleTable *dimStyleTable = nullptr;
    // The read's maker of dimension graphics (DXFReadOptions); none: dimensions keep their block.
    DimensionGraphicMaker *dimensionMaker = nullptr;
};

class DXFEntity : public DXFLinePairBase {
public:
    // Reads the common codes of the record at *index and leaves *index at the next record.
    DXFEntity(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena);
    // For export: the graphic's tag string as the handle, the position (z 0), the graphic's layer
    // name, and the line width of a graphic that draws its line as the weight.
    DXFEntity(DXFPairArena &arena, std::shared_ptr<CLVGraphic> graphic, double x, double y);
    ~DXFEntity() override;

    // Whether 10 and 20 are required (they are not for the base).
    [[nodiscard]] virtual bool hasPosition() const { return false; }
    // The code-0 text written on export; none for the base.
    [[nodiscard]] virtual QString entityType() const { return {}; }
    // Resolves layer, colour, line type and position; kinds that override it call this first.
    virtual void crosslink(const DXFCrosslinkContext &context);
    // The graphic this entity stands for; none for the base.
    [[nodiscard]] virtual std::shared_ptr<CLVGraphic> clvGraphicWithZone() { return nullptr; }
    // The position with zero size, in DXF units.
    [[nodiscard]] Rect dxfBounds() const override;
    // Its layer and line-type names into the store too.
    void keepCompactly(DXFRecordStore &store) override;
    // Whether establishAssociations looks for other entities of the drawing (by their handles),
    // so that every entity must stay until it has run. Only the entities that answer yes are
    // asked to establish them: a kind that overrides establishAssociations says yes here.
    [[nodiscard]] virtual bool establishesAssociations() const { return false; }
    // Appends the common export pairs (kinds then append their own).
    virtual void loadEntityLinePairs();
    [[nodiscard]] virtual bool hasAssociation(const std::vector<DXFDimAssocObject *> &associations) const;
    virtual void establishAssociationsWithEntities(const std::vector<DXFEntity *> &entities);
    [[nodiscard]] virtual DXFEntity *entityWithHandle(std::uint32_t handle);
    [[nodiscard]] virtual QString namePositionEntity() const { return QStringLiteral("Position"); }
    // Line width from the weight (hundredths of a millimetre; none gives 1 point, 0 or less
    // leaves the width), the colour without white as the line colour, fill off, line on.
    virtual void loadGraphicStyle(CLVMutableGraphicStyle &style) const;
    // Arrows off at both ends and on each segment.
    virtual void loadArrow(CLVMutableArrow &arrow) const;
    // The resolved line type's pattern, else the shared default.
    [[nodiscard]] virtual std::shared_ptr<const CLVDashPattern> rtnDashPattern() const;
    // A colour "by block" (index 0) takes the block's index.
    virtual void setColorEntityFromBlockColor(std::uint64_t colorIndex);

    // "0" for a record that names no layer.
    [[nodiscard]] const QString &entityLayerName() const;
    // The layer the entity is drawn on: its own, except that an entity on "0" inside a block
    // takes the layer of the insert placing the block (DXF's rule), as the thread's insert
    // layer scope says, and every entity of a block inserted on a frozen layer takes it.
    [[nodiscard]] const QString &drawnLayerName() const;
    // An insert's attribute on "0" lies on the insert's layer, as the entities of its block on
    // "0" are drawn there: a CAD program hides it with the insert's layer.
    void takeInsertLayer(const DXFEntity &insert);
    // Whether a colour as read is "by layer" (no index, or 256).
    [[nodiscard]] static bool colorByLayer(const DXFColor &color);
    // The colour an entity "by layer" on the layer is drawn in (the foreground for a layer of
    // no colour or none).
    [[nodiscard]] static DXFColor layerDrawnColor(const DXFLayer *layer);
    // The colour "by layer" of the layer it is drawn on (drawnLayerName).
    [[nodiscard]] DXFColor drawnLayerColor() const;
    // The line type "by layer" of the layer it is drawn on, given that of its own layer.
    [[nodiscard]] DXFLType *drawnLayerLineType(DXFLType *ownLayers) const;
    // Whether its own layer is frozen, or it lies in a block inserted on a frozen layer.
    [[nodiscard]] bool drawnOnFrozenLayer() const;
    // The line type the layer names among the drawing's, none for none.
    [[nodiscard]] static DXFLType *layerLineType(const DXFLayer *layer, const std::vector<DXFLType *> &lineTypes);
    // Whether the record names its line type "by layer" (none named, or BYLAYER): asked before
    // the crosslink, which puts the resolved name in its place.
    [[nodiscard]] bool lineTypeByLayer() const;
    // Whether the record says it lies in paper space (67 1), on the sheet of a layout rather
    // than in the drawing's model.
    [[nodiscard]] bool inPaperSpace() const { return paperSpace_; }
    [[nodiscard]] double xPosition() const { return x_; }
    [[nodiscard]] double yPosition() const { return y_; }
    [[nodiscard]] double zPosition() const { return z_; }
    [[nodiscard]] Point positionPt() const { return positionPt_; }
    [[nodiscard]] DXFLType *lineType() const { return lineType_; }
    [[nodiscard]] const QString &lineTypeStr() const { return lineTypeName_; }
    // Sets the line type and its name (both none for none).
    void setNameAndLineType(DXFLType *lineType);
    [[nodiscard]] const DXFLayer *layer() const { return layer_; }
    [[nodiscard]] const DXFColor &dxfColor() const { return color_; }
    void setDXFColor(const DXFColor &color) { color_ = color; }
    [[nodiscard]] const std::shared_ptr<CLVGraphic> &clvGraphic() const { return graphic_; }
    void setCLVGraphic(std::shared_ptr<CLVGraphic> graphic) { graphic_ = std::move(graphic); }
    [[nodiscard]] std::int32_t dxfExportRevision() const { return exportRevision_; }
    void setDXFExportRevision(std::int32_t revision) { exportRevision_ = revision; }
    [[nodiscard]] bool hasLineThicknessMM() const { return hasLineWeight_; }
    [[nodiscard]] std::int64_t lineThicknessHundredthsOfMM() const { return lineWeight_; }
    [[nodiscard]] CLVSupportedColorSpace trueColorSpace() const { return trueColorSpace_; }
    // Appends a reactor (a handle pair) to those written on export; none is ignored.
    void addReactor(const DXFLinePair *reactor);
    [[nodiscard]] const DXFPairList &entityReactors() const { return reactors_; }
    // The record's handle, parsed once; none when it has no handle or it does not parse.
    [[nodiscard]] std::optional<std::uint32_t> quickHandle() const;

    // Appends 10 x, 20 y and 30 0.
    void loadEntityPositionLinePairs();
    // The plane the record's 210, 220 and 230 give (the drawing's without them), leaving what
    // the record found as it was.
    [[nodiscard]] DXFExtrusion readExtrusion();
    // Takes the position (10, 20, 30), written in the plane, into the drawing's plane.
    void placePositionInDrawingPlane(const DXFExtrusion &plane);

    // Styles a graphic this entity built: its annotation hidden (when asked and it has one), its
    // style filled by loadGraphicStyle, its arrow by loadArrow, its dash pattern the entity's.
    void styleBuiltGraphic(CLVGraphic &graphic, bool hideAnnotation = true) const;
    // Styles a graphic this entity built as a filled area (a solid, a wide line, an arrow head):
    // as styleBuiltGraphic does, then filled in the entity's colour, unstroked, by the winding
    // rule given or the style's own.
    void styleBuiltFill(CLVGraphic &graphic, std::optional<WindingRule> winding = std::nullopt) const;
    // Records the graphic as the entity's and answers it.
    std::shared_ptr<CLVGraphic> keepBuiltGraphic(std::shared_ptr<CLVGraphic> graphic);
    // Finds the blocks the entity places (inserts); before the bounds are taken, once per entity
    // of the ENTITIES section. The base places none.
    virtual void crosslinkInsertWithBlocks(DXFBlocksSection *blocks) { (void)blocks; }
    // The graphic of the entity's part on one layer: the whole graphic when the entity lies on
    // it (names compared exactly), else none. Inserts answer their block's entities on it.
    [[nodiscard]] virtual std::shared_ptr<CLVGraphic> clvGraphicWithZoneOnLayer(const QString &layerName);

private:
    friend class DXFInsertLayerScope;
    // The export constructors' common part: the graphic's layer name and line weight.
    void takeExportedGraphicsLayerAndWeight(DXFPairArena &arena);

    DXFPairList reactors_;
    double x_ = 0;
    double y_ = 0;
    double z_ = 0;
    // The entity's own line-type scale (code 48), and the one its dashes are drawn at: its own
    // times the drawing's.
    double lineTypeScale_ = 1;
    double dashScale_ = 1;
    QString layerName_;
    const DXFLinePair *layerPair_ = nullptr;
    std::shared_ptr<CLVGraphic> graphic_;
    std::int64_t lineWeight_ = 0;
    QString lineTypeName_;
    DXFColor color_;
    DXFLType *lineType_ = nullptr;
    const DXFLayer *layer_ = nullptr;
    Point positionPt_;
    // The narrow fields together, so that a drawing of many entities pays no padding for them.
    mutable std::optional<std::uint32_t> quickHandle_;
    std::int32_t exportRevision_ = kDXFRevision2010;
    CLVSupportedColorSpace trueColorSpace_ = CLVSupportedColorSpace::SRGB;
    bool hasLineWeight_ = false;
    bool paperSpace_ = false;
    mutable bool quickHandleKnown_ = false;

public:
    // Ties the entity's graphic to the graphics its association objects name (a dimension
    // snapped to what it measures, a hatch following its boundary). Called once per entity that
    // establishesAssociations, after the drawing's layers and the entities' graphics are built;
    // the base ties nothing.
    virtual void establishAssociations(DXFDrawing &drawing) { (void)drawing; }

    // For export with the handle the exporter gives (a new one when the text is empty); otherwise
    // as the export constructor above.
    DXFEntity(DXFPairArena &arena, std::shared_ptr<CLVGraphic> graphic, double x, double y, const QString &handleString);
};

// Walks a list of records in file order: the ATTRIB records that follow an INSERT are its
// attributes, and those on "0" take its layer (takeInsertLayer).
class DXFInsertAttributeLayers {
public:
    void meet(DXFEntity &entity);

private:
    const DXFEntity *insert_ = nullptr;
};

// While a block is built for an insert: the layer its entities on "0" are drawn on (the
// insert's drawn layer) and the colour and line type they take there "by layer", on this
// thread; the layer before is put back when the scope ends.
class DXFInsertLayerScope {
public:
    // With takesAll, every entity of the block is drawn on the layer, whatever its own (the
    // insert's layer is frozen, which hides the whole block in CAD programs).
    DXFInsertLayerScope(const QString &layer, const DXFColor &layerColor, DXFLType *layerLineType, bool takesAll = false);
    ~DXFInsertLayerScope();
    DXFInsertLayerScope(const DXFInsertLayerScope &) = delete;
    DXFInsertLayerScope &operator=(const DXFInsertLayerScope &) = delete;
    // The layer of the innermost scope; none outside every block.
    [[nodiscard]] static const QString *current();
    // The "by layer" colour of the innermost scope's layer; none outside every block.
    [[nodiscard]] static const DXFColor *currentColor();
    // The line type of the innermost scope's layer (none for none, and outside every block).
    [[nodiscard]] static DXFLType *currentLineType();
    // Whether the innermost scope draws every entity on its layer.
    [[nodiscard]] static bool currentTakesAll();

private:
    const QString *previous_;
    const DXFColor *previousColor_;
    DXFLType *previousLineType_;
    bool previousTakesAll_;
};

} // namespace velloran
