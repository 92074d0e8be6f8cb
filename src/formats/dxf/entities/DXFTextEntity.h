// TEXT: DXF's single-line text, with an insertion point, a height, a rotation in degrees, a style
// name, justification codes with a second alignment point, and "%%" control codes for a few
// special characters, underline and overline. It becomes a text area placed and turned like the
// DXF text. MTEXT (DXFMTextEntity) reads as a TEXT does and places itself on its own.
//
// The text is laid out when the graphic is first asked for, inside the read's build, whose base
// text font and font maps the fonts are found with.
#pragma once

#include "formats/dxf/entities/DXFAttributedString.h"
#include "formats/dxf/entities/DXFEntity.h"
#include "model/archive/CLVRange.h"
#include "text/layout/UnwrappedTextMeasure.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace velloran {

class CLVTextArea;
class DXFFontStyleRecord;
class DXFStyleTable;

// Horizontal and vertical justification: these bases plus codes 72 and 73.
inline constexpr std::int32_t kDXFJustifyBase = 554431;
inline constexpr std::int32_t kDXFVerticalJustifyBase = 444431;

// The "%%" control codes decoded: c, d and p the diameter, degree and plus-minus signs, "%" one
// percent sign; u and o removed, toggling underline and overline ranges in the arrays given (an
// open range is closed at the end of the text). Other codes stay as they are.
[[nodiscard]] QString decodePercentCodes(const QString &text, std::vector<CLVRange> *underlines,
                                         std::vector<CLVRange> *overlines);
// "\U+XXXX" (four hexadecimal digits) as its character, as older writers escape characters
// outside the file's code page.
[[nodiscard]] QString decodeUnicodeEscapes(const QString &text);

class DXFTextEntity : public DXFEntity {
public:
    DXFTextEntity(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena);
    ~DXFTextEntity() override;

    [[nodiscard]] bool hasPosition() const override { return true; }
    [[nodiscard]] QString entityType() const override { return QStringLiteral("TEXT"); }
    void crosslink(const DXFCrosslinkContext &context) override;
    // The text area, turned when the text has a rotation; kept as the entity's graphic.
    [[nodiscard]] std::shared_ptr<CLVGraphic> clvGraphicWithZone() override;
    // The base's style with the line off.
    void loadGraphicStyle(CLVMutableGraphicStyle &style) const override;
    // (x, y, characters x height x 0.6, height) in DXF units.
    [[nodiscard]] Rect dxfBounds() const override;

    [[nodiscard]] const QString &textTextEntity() const { return text_; }
    [[nodiscard]] bool hasText() const { return hasText_; }
    [[nodiscard]] double heightTextEntity() const { return height_; }
    [[nodiscard]] const QString &styleNameTextEntity() const { return styleName_; }
    [[nodiscard]] const std::vector<CLVRange> &underlineRanges() const { return underlines_; }
    [[nodiscard]] const std::vector<CLVRange> &overlineRanges() const { return overlines_; }
    [[nodiscard]] bool useSecondAlignmentPoint() const { return useSecondAlignment_; }
    [[nodiscard]] std::int32_t justifyTextEntry() const { return justify_; }
    [[nodiscard]] std::int32_t verticalJustifyTextEntry() const { return verticalJustify_; }
    [[nodiscard]] double rotationTextEntityAngle() const { return rotationAngle_; }
    [[nodiscard]] double xStretchFactor() const { return xStretch_; }
    // The text's rectangle in document points; laid out on first asking.
    [[nodiscard]] Rect clvTextRect();
    [[nodiscard]] DXFAttributedString *dxfAttributedString();

protected:
    // The MTEXT reading: code 50 or the direction vector, whichever comes later.
    struct MTextReading {};
    DXFTextEntity(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena, MTextReading);
    // For export.
    DXFTextEntity(DXFPairArena &arena, std::shared_ptr<CLVGraphic> graphic, double x, double y);

    // Lays the text out once: style, height, attributed text and the placing of its rectangle.
    void prepareText();
    // The MTEXT places its rectangle after the TEXT placement.
    virtual void placeTextRect() {}
    // The text area of a TEXT.
    [[nodiscard]] virtual std::shared_ptr<CLVTextArea> clvTextAreaWithZone();
    // Gives the area the entity's style (its copy through loadGraphicStyle).
    void styleTextArea(CLVTextArea &area) const;

    // Where an area lays its first and last baselines out (document y), the descent of its
    // last line's font, and across, where its lines' glyphs begin and how wide the widest is, in
    // the box's unstretched layout (from the box's left, without the lines' padding).
    struct AreaBaselines {
        double first = 0;
        double last = 0;
        double descent = 0;
        double left = 0;
        double width = 0;
    };
    // None without text; stretch is the area's width factor, the layout width the box's over it.
    [[nodiscard]] static std::optional<AreaBaselines> areaBaselines(CLVTextArea &area, double stretch);
    // Moves the area up or down so that its first baseline, laid out at `from`, is at `to`.
    static void moveFirstBaseline(CLVTextArea &area, double from, double to);
    // Moves the area across so that its lines' glyphs begin at x (column 0), are centred on it
    // (1) or end at it (2), as CAD programs place a text by its point: the box keeps the lines'
    // padding to the left of the glyphs, stretched with them.
    static void placeLinesAcross(CLVTextArea &area, const AreaBaselines &lines, double stretch, double x, int column);
    // The text's height in document points, as prepared (the entity's, else its style's).
    [[nodiscard]] double preparedHeight() const { return preparedHeight_; }

    void setTextTextEntity(QString text) { text_ = std::move(text); }
    // Lengths and points as the text is laid out: in document points, but for a text too tall
    // for fonts to measure (metres tall in a drawing in metres), which is laid out that many
    // times smaller and scaled to its size once placed.
    [[nodiscard]] double documentLength(double length) const { return length * unitScale_ / layoutScale_; }
    [[nodiscard]] Point layoutPoint(Point document) const { return {document.x / layoutScale_, document.y / layoutScale_}; }

    Rect textRect_;
    std::unique_ptr<DXFAttributedString> attributedString_;
    // The attributed text as prepared, laid out once.
    UnwrappedTextMeasure measure_;
    QString text_;
    QString styleName_ = QStringLiteral("STANDARD");
    std::vector<CLVRange> underlines_;
    std::vector<CLVRange> overlines_;
    double height_ = 0;
    double preparedHeight_ = 0;
    double layoutScale_ = 1;
    double rotationAngle_ = 0;
    double xStretch_ = 1;
    double rotation_ = 0;
    double thickness_ = 0;
    double relativeXScale_ = 0;
    double obliqueAngle_ = 0;
    double xSecond_ = 0;
    double ySecond_ = 0;
    double zSecond_ = 0;
    double xOrient_ = 0;
    double yOrient_ = 0;
    std::int32_t justify_ = kDXFJustifyBase;
    std::int32_t verticalJustify_ = kDXFVerticalJustifyBase;
    bool hasText_ = false;
    bool rotationDefined_ = false;
    bool orientVectorDefined_ = false;
    bool useSecondAlignment_ = false;
    bool backward_ = false;
    bool upsideDown_ = false;
    bool prepared_ = false;
    bool widthFactorGiven_ = false;
    bool obliqueAngleGiven_ = false;
    // An ATTRIB flagged invisible builds no graphic.
    bool invisible_ = false;

private:
    void readCommonCodes(bool mtext);
    // Moves a TEXT's laid-out area up or down so that its line stands as CAD programs stand it:
    // its baseline on the insertion point, or on the alignment point by the vertical
    // justification (the descenders' bottom, the capitals' middle or their top there).
    void standOnBaseline(CLVTextArea &area, double stretch) const;
    // The point a TEXT stands and turns on: its alignment point when justified by it (centred,
    // in the middle or right, or left with a vertical justification), else its insertion point
    // (an aligned or fitted text runs from there).
    [[nodiscard]] Point pivotPoint() const;
    // Makes the attributed text at the height (DXF units) and lays it out once, choosing the
    // scale at which a text too tall for fonts is laid out.
    void layOutAtHeight(double height, DXFFontStyleRecord *style, double obliqueness);
    // Whether the text is aligned or fitted between two points that differ, and the points'
    // distance in layout points (0 when it is not).
    [[nodiscard]] bool runsBetweenPoints() const;
    [[nodiscard]] double lengthBetweenPoints() const;
    // The laid-out line from its start to its last glyph's right edge (its advances less the last
    // glyph's right bearing), in layout points.
    [[nodiscard]] double inkWidth() const;
    // Scales an area laid out smaller than its size to its size (see documentLength).
    void scaleToDocumentSize(CLVTextArea &area) const;
    // The graphic, laid out in the text's plane, placed in the drawing's by its plane's transform.
    [[nodiscard]] std::shared_ptr<CLVGraphic> inDrawingPlane(std::shared_ptr<CLVGraphic> graphic) const;
    // The place of an MTEXT written in another plane: its direction, and the map across it.
    void otherPlaneMText(const DXFCrosslinkContext &context);

    const DXFStyleTable *styleTable_ = nullptr;
    // The second alignment point in document points, from the crosslink.
    Point secondPointPt_;
    double unitScale_ = 1;
    // The plane a TEXT or ATTRIB is written in (its points are the plane's), kept only for one
    // other than the drawing's: such a text is laid out in its own plane and then taken into
    // the drawing's by the transform (in document points), mirrored with it when the plane is
    // seen from below. An MTEXT's points are the drawing's.
    struct OtherPlane {
        DXFExtrusion plane;
        std::optional<AffineTransform> transform;
        // An MTEXT stands at its insertion point in the drawing's coordinates, unlike a TEXT,
        // whose points are the plane's.
        bool atDrawingPoint = false;
    };
    std::unique_ptr<OtherPlane> otherPlane_;
};

} // namespace velloran
