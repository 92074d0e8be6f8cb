// The text elements of an SVG file as the reader collects them: text, tspan and textPath. Each
// keeps its positioning attributes (the first x, y, dx, dy and rotate values, and a whole x list),
// its white-space mode, decoration and character data, and its child spans in document order.
// White space follows SVG's rules: xml:space="preserve" keeps every space (line breaks and tabs
// read as spaces); by default line breaks are removed, tabs become spaces, runs of spaces one,
// and spaces at the text's ends go, while a space between spans, in either span or between
// them, separates their words.
// At the end of a text the builder (SvgTextBuilding.cpp) hands each element its font and style,
// then asks for the joined attributed content, the start position in user space and the bounds.
//
// Implemented here; used by the element rows of SvgTextBuilding.cpp and by nothing else.
#pragma once

#include "formats/svg/in/CLVSVGGraphicStyle.h"
#include "formats/svg/in/SvgImportContext.h"
#include "formats/svg/in/SvgTextFont.h"
#include "foundation/CLVXMLElement.h"
#include "model/archive/ArchivedTextAttributes.h"
#include "model/archive/CLVRangeArray.h"
#include "platform/Geometry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velloran {

class CLVError;
class CLVGraphic;

inline constexpr std::int32_t kSvgWhiteSpaceDefaultCode = 987243;

// Bits of an element's text mask.
enum : std::uint32_t {
    kSvgTextXGiven = 0x1,
    kSvgTextYGiven = 0x2,
    kSvgTextDxGiven = 0x4,
    kSvgTextDyGiven = 0x8,
    kSvgTextRotateGiven = 0x10,
    kSvgTextXmlSpaceGiven = 0x40,
    kSvgTextOwnDecoration = 0x80,
    kSvgTextRowAdvanceValid = 0x100,
    kSvgTextIsTextPath = 0x80000,
    kSvgTextDxInEm = 0x1000000,
    kSvgTextDyInEm = 0x2000000,
    kSvgTextDxInEx = 0x4000000,
    kSvgTextDyInEx = 0x8000000,
    kSvgTextNoPositionPart = 0x10000000,
    // What a text made from a span keeps of its parent's mask.
    kSvgTextPositionBits = 0x1 | 0x2 | 0x4 | 0x8 | 0x20 | 0x40 | 0x80,
};

// Decoration bits.
enum : std::int32_t { kSvgDecorationOverline = 1, kSvgDecorationUnderline = 2, kSvgDecorationLineThrough = 4 };

inline constexpr std::uint64_t kSvgRowsNotSet = 0x7FFFFFFFFFFFFFFFull;

// One laid-out line of a built text: its glyphs and the rectangle they use, in the text area's
// layout coordinates, x at the start of the glyphs (the padding added). Recorded by the text
// builder when it places the text (SvgTextBuilding.cpp).
struct CLVCharPositionInformation {
    CLVRange glyphRange;
    Rect usedRect;
};

class CLVSVGImportText : public CLVXMLElement {
public:
    [[nodiscard]] static constexpr bool holdsKind(XmlElementKind kind) { return kind == XmlElementKind::SvgImportText; }
    [[nodiscard]] XmlElementKind elementKind() const override { return XmlElementKind::SvgImportText; }
    enum class Kind { Text, Span, TextPath };
    // preserve: the reader's xml:space state when the element starts.
    CLVSVGImportText(Kind kind, bool preserve);

    [[nodiscard]] Kind kind() const { return kind_; }
    [[nodiscard]] bool isText() const { return kind_ == Kind::Text; }
    // A flowRoot: a text whose content flows into the shape of its first region.
    [[nodiscard]] bool isFlowRoot() const { return flowRoot_; }
    void setFlowRoot(bool flag) { flowRoot_ = flag; }
    void pushFlowRegion(std::shared_ptr<CLVGraphic> region) { flowRegions_.push_back(std::move(region)); }
    [[nodiscard]] const std::vector<std::shared_ptr<CLVGraphic>> &flowRegions() const { return flowRegions_; }
    // In Intaglio files a group of spans is one text: this text stands in for the group.
    [[nodiscard]] bool intaglioStandInForGroup() const { return intaglioStandIn_; }
    void setIntaglioStandInForGroup(bool flag) { intaglioStandIn_ = flag; }

    // Reads id, x, y, dx, dy, rotate, xml:space, text-decoration and baseline-shift, in that
    // order; the first failure sets the error (39, 41 or a length error).
    bool loadFromAttributes(const SvgAttributes &attributes, Size refSizeForPercent, double pixelFactor, CLVError *error,
                            SvgDroppedFeatures *dropped = nullptr);
    // One piece of character data. With default handling line breaks are removed, tabs become
    // spaces and runs of spaces one space, keeping a space at either end (the text trims its own
    // ends and collapses spaces across span boundaries when it joins its spans); preserve handling
    // makes line breaks and tabs spaces and keeps every one.
    bool acceptRawText(std::string_view piece, CLVError *error);
    // The characters the element's glyphs draw in an SVG font: its own character data as the
    // file holds it, runs of spaces and a space before a span kept; a line break with the white
    // space around it reads as one space between characters and as nothing at either end (it is
    // the file's layout, not text); preserve handling reads breaks and tabs as spaces.
    [[nodiscard]] QString glyphCharacters() const;

    // --- state ---
    [[nodiscard]] std::uint32_t svgTextMask() const { return mask_; }
    void setSvgTextMask(std::uint32_t mask) { mask_ = mask; }
    [[nodiscard]] const QString &text() const { return text_; }
    void setText(QString text) { text_ = std::move(text); }
    void clearRawText() { raw_.clear(); }
    [[nodiscard]] double textAngle() const { return angle_; }
    void setTextAngle(double radians) { angle_ = radians; }
    [[nodiscard]] Point textStartPosition() const { return start_; }
    void setTextStartPosition(Point point) { start_ = point; }
    // dx and dy as written, before any em or ex scaling.
    [[nodiscard]] Point textShift() const { return shift_; }
    // A text path laid along its path: where its text ends, in the text's own coordinates; the
    // span after it continues there.
    [[nodiscard]] const std::optional<Point> &textPathEndPoint() const { return textPathEndPoint_; }
    void setTextPathEndPoint(Point point) { textPathEndPoint_ = point; }
    [[nodiscard]] std::uint64_t nRows() const { return nRows_; }
    void setNRows(std::uint64_t rows) { nRows_ = rows; }
    [[nodiscard]] double averageRowAdvance() const { return averageRowAdvance_; }
    void setAverageRowAdvance(double advance) { averageRowAdvance_ = advance; }
    [[nodiscard]] const std::vector<double> &xPositions() const { return xPositions_; }
    [[nodiscard]] bool participateInPositionDefinition() const { return (mask_ & kSvgTextNoPositionPart) == 0; }
    void setParticipateInPositionDefinition(bool flag);
    void setSVGFont(std::optional<SvgTextFont> font) { font_ = std::move(font); }
    [[nodiscard]] const std::optional<SvgTextFont> &svgFont() const { return font_; }
    void setTextGraphicStyle(std::optional<CLVSVGGraphicStyle> style) { style_ = std::move(style); }
    [[nodiscard]] const std::vector<CLVCharPositionInformation> &charPositions() const { return charPositions_; }
    void appendCharPosition(CLVCharPositionInformation line) { charPositions_.push_back(line); }
    [[nodiscard]] std::size_t spanCount() const { return children().size(); }
    [[nodiscard]] CLVSVGImportText &span(std::size_t index) const;

    // --- inherited values ---
    [[nodiscard]] const SvgTextFont *getSVGFont() const;
    [[nodiscard]] const CLVSVGGraphicStyle *getTextGraphicStyle() const;
    [[nodiscard]] std::int32_t getWhiteSpaceHandling() const;
    [[nodiscard]] std::int32_t getSVGTextDecoration() const;
    [[nodiscard]] double getXCoordinate() const;
    [[nodiscard]] double getYCoordinate() const;

    // --- results, cached until invalidateTextContent ---
    [[nodiscard]] const std::shared_ptr<const TextRunAttributes> &textAttributes();
    // The joined content of the element and its spans; empty for none.
    [[nodiscard]] const AttributedText &textContent();
    // The content as a span builds it (own text, or the children's contents one after another):
    // what a text path lays along its path.
    [[nodiscard]] AttributedText spanContent();
    [[nodiscard]] Point getTextPosition();
    [[nodiscard]] Rect textBounds();
    // Appends the ranges to overline, each from offset on.
    void loadOverlineRanges(CLVRangeArray &ranges, Index offset);
    void invalidateTextContent();

    // Moves the element's own pending text into a new last span; next is the span that ends now
    // and follows that text, none at the element's end. Pending text of spaces only separates
    // the spans around it: it is added to the end of the span before, dropped at a text's end,
    // before a span with its own x and y, after a text path and (unless preserved) at a text's
    // start, and becomes a span of its own only at a span's start or a preserved text's.
    void movePendingTextIntoSpan(bool takesPartInPosition, std::optional<SvgTextFont> font,
                                 std::optional<CLVSVGGraphicStyle> style, const CLVSVGImportText *next = nullptr);
    // The pieces a text is cut into (nothing appended when it stays whole); see SvgTextBuilding.
    void loadNeededIndividualTextElements(std::vector<std::shared_ptr<CLVSVGImportText>> &pieces);

private:
    [[nodiscard]] CLVSVGImportText *textParent() const;
    // The last element without spans among the last spans, none for an element without spans or
    // when they end in a text path.
    [[nodiscard]] CLVSVGImportText *lastTextLeaf();
    // The white space rule of a run of text, applied to the text of the spans before they are
    // measured and joined: with default handling a space at the start or the end of the text, or
    // next to a span that starts a run of its own (placed by x or y, shifted in em, a text path,
    // a flowed paragraph), is removed, and a space after a space across a span boundary too.
    void collapseWhiteSpaceAcrossSpans();
    [[nodiscard]] double xPositionToChild(const CLVSVGImportText *child) const;
    [[nodiscard]] double yPositionToChild(const CLVSVGImportText *child) const;
    void buildJoinedContent();
    void promoteSpan(std::vector<std::shared_ptr<CLVSVGImportText>> &pieces, std::size_t index);
    void loadSubText(std::vector<std::shared_ptr<CLVSVGImportText>> &pieces, std::size_t first, std::size_t count,
                     std::uint64_t rows);

    Kind kind_;
    bool flowRoot_ = false;
    bool intaglioStandIn_ = false;
    std::vector<std::shared_ptr<CLVGraphic>> flowRegions_;
    bool readerPreservedAtStart_;
    std::int32_t whiteSpaceHandling_;
    std::int32_t decoration_ = 0;
    std::int32_t baselineShift_ = 0;
    std::uint32_t mask_ = 0;
    Point start_;
    Point shift_;
    std::optional<Point> textPathEndPoint_;
    double angle_ = 0;
    std::optional<SvgTextFont> font_;
    std::optional<CLVSVGGraphicStyle> style_;
    QString text_;
    std::string raw_;
    std::vector<double> xPositions_;
    std::vector<CLVCharPositionInformation> charPositions_;
    std::uint64_t nRows_ = kSvgRowsNotSet;
    double averageRowAdvance_ = 0;
    // The span ends a row that another row follows: the space that ends it is not measured, as
    // the row shows none at its end.
    bool endsRow_ = false;

    std::shared_ptr<const TextRunAttributes> attributes_;
    AttributedText content_;
    Rect bounds_;
    Point position_;
    bool attributesValid_ = false, contentValid_ = false, boundsValid_ = false, positionValid_ = false;
};

// Width and height of styled text, measured as the layout measures it.
[[nodiscard]] Size svgMeasureAttributedText(const AttributedText &text);

} // namespace velloran
