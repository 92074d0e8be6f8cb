// MTEXT: DXF's paragraph text, with an insertion point, a height, a reference rectangle width, an
// attachment point and a text in 250-character chunks with in-line formatting codes. It reads as
// a TEXT does (the later of code 50 and the direction vector gives its angle), places its box at
// the insertion point by the attachment point, and becomes a text area. Every text of a drawing
// is exported as an MTEXT made from its coded text.
#pragma once

#include "formats/dxf/entities/DXFTextEntity.h"

namespace velloran {

class CLVDocument;

// Exported text is written in chunks of this many characters: code 3 pairs, then code 1.
inline constexpr qsizetype kDXFMTextChunkLength = 250;

// The line spacing factor (44) at which CAD programs stand the lines of a text whose capitals are
// the height (in points) as far apart as its first paragraph's lines stand: that paragraph's line
// height multiple of its font's designed line, or its font's own line, and its line spacing, each
// measured as the import measures them, so that a text read back stands its lines where they
// stood. None for a paragraph whose lines keep their font's own height; within the factors CAD
// programs keep.
[[nodiscard]] std::optional<double> dxfMTextLineSpacingFactor(const AttributedText &text, double height);

class DXFMTextEntity final : public DXFTextEntity {
public:
    DXFMTextEntity(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena);
    // For export: the box at (x, y) of the width, turned by the angle (radians), with the coded
    // text, an optional background mask colour and the base text height.
    DXFMTextEntity(DXFPairArena &arena, std::shared_ptr<CLVGraphic> graphic, double x, double y, double boxWidth,
                   double angle, std::unique_ptr<DXFAttributedString> codedText, std::optional<Color> maskColor,
                   double baseTextHeight);

    [[nodiscard]] QString entityType() const override { return QStringLiteral("MTEXT"); }
    void crosslink(const DXFCrosslinkContext &context) override;
    // (x, y, reference width, height) in DXF units.
    [[nodiscard]] Rect dxfBounds() const override;
    void loadEntityLinePairs() override;
    // For export: the line spacing factor written (44, "at least" in 73); none writes neither.
    void setExportLineSpacingFactor(std::optional<double> factor) { exportLineSpacingFactor_ = factor; }

    [[nodiscard]] double refRectangleWidth() const { return refRectangleWidth_; }
    [[nodiscard]] std::int64_t attachmentPoint() const { return attachmentPoint_; }
    [[nodiscard]] bool orientVectorDefined() const { return orientVectorDefined_; }
    // The text area of the MTEXT, given the document (or none).
    [[nodiscard]] std::shared_ptr<CLVTextArea> clvTextAreaWithDocument(CLVDocument *document);

protected:
    void placeTextRect() override;
    [[nodiscard]] std::shared_ptr<CLVTextArea> clvTextAreaWithZone() override { return clvTextAreaWithDocument(nullptr); }

private:
    // Moves the laid-out area up or down so that its lines stand on the attachment point as CAD
    // programs stand them: the capitals of the first line (as tall as the text's height) reach
    // the top, the last line's descenders the bottom, and the middle lies halfway between.
    void standOnAttachmentPoint(CLVTextArea &area, double stretch) const;

    // The text with its lines spaced as CAD programs space an MTEXT's: 5/3 of its height times its
    // line spacing factor from baseline to baseline, further apart or closer than the font's own.
    [[nodiscard]] AttributedText cadSpacedLines(const AttributedText &text) const;
    // The text with each of its lines centred or right-aligned as the attachment point's column
    // says, as CAD programs align every line of an MTEXT (a left column keeps the text as it is).
    [[nodiscard]] AttributedText attachedLines(const AttributedText &text) const;
    // Whether the text may stand on several lines: it breaks them, or wraps at a reference width.
    [[nodiscard]] bool breaksLines(const AttributedText &text) const;
    // The attachment point's column: 0 left (or no attachment point), 1 centre, 2 right.
    [[nodiscard]] int attachedColumn() const;

    std::optional<Color> maskColor_;
    double lineSpacingFactor_ = 1; // 44
    double refRectangleWidth_ = 0;
    double exportAngle_ = 0;
    std::optional<double> exportLineSpacingFactor_;
    std::int64_t attachmentPoint_ = 0;
};

} // namespace velloran
