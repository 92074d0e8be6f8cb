// DXF text with its formatting codes. MTEXT strings carry their formatting inside the text:
// groups in braces and backslash codes for colour, height, font, slant, tracking, width,
// underline, overline and paragraph breaks. On import a coded string becomes the program's
// attributed text, with its overlined stretches reported beside it (the text system has no
// overline attribute); on export attributed text becomes a coded MTEXT string, with the STYLE
// record that stands for its first run.
//
// Groups do not nest: the first unescaped "}" after a "{" ends the group. Chopping and parsing
// each run in one pass over the text, so a long or hostile MTEXT costs time in proportion to its
// length and no stack.
#pragma once

#include "formats/dxf/DXFFont.h"
#include "model/archive/ArchivedTextAttributes.h"
#include "model/archive/CLVRangeArray.h"

#include <QString>
#include <QStringView>

#include <memory>
#include <optional>
#include <vector>

namespace velloran {

class DXFFontStyleRecord;
class DXFStyleRecord;
class DXFStyleTable;

// The attributes of one piece while parsing: the text attributes and whether it is overlined (the
// text system has no overline attribute; the finished text reports overlines as ranges).
struct DXFCodedAttributes {
    TextRunAttributes attributes;
    bool overline = false;
};

class DXFAttributedString {
public:
    // Import: parses the coded text at once. The style record (or none) gives the base font at the
    // height (points); the units are the header's points per DXF unit (0 without a header),
    // which absolute height codes are multiplied by. A missing text gives empty text.
    // The base obliqueness (a TEXT's or its style's oblique angle) slants every run that no "\Q"
    // code sets otherwise.
    DXFAttributedString(const std::optional<QString> &string, DXFFontStyleRecord *styleRecord, double height,
                        double autocadUnits, const DXFFontServices &services, double baseObliqueness = 0);
    // Export: codes the attributed text at once against the STYLE table.
    DXFAttributedString(const AttributedText &text, const std::optional<CLVRangeArray> &overlines,
                        DXFStyleTable &styleTable, const DXFFontServices &services);

    // The attributed text; built on the first call and kept.
    [[nodiscard]] const AttributedText &attributedString();
    void replaceAttributedString(AttributedText text);
    // Import: the coded text given; export: the coded text made.
    [[nodiscard]] const QString &string() const { return string_; }
    // The overlined ranges of the built text; none until the text has an overlined piece.
    [[nodiscard]] const std::optional<CLVRangeArray> &overlinesRangeArray();
    [[nodiscard]] DXFStyleRecord *baseStyleRecord() const { return baseStyleRecord_; }
    [[nodiscard]] double basePointSize() const { return basePointSize_; }

    // The pieces of a coded string: plain stretches and brace groups (braces included), empty
    // groups dropped. A "}" before the first "{" stays in the text before the group.
    static std::vector<QStringView> chopString(QStringView string);

private:
    struct Piece {
        DXFCodedAttributes attributes;
        std::optional<QString> text;
    };
    void parsePiece(QStringView piece, const TextRunAttributes &base);
    void applyCode(QChar letter, QStringView value, DXFCodedAttributes &current, const TextRunAttributes &base);

    QString string_;
    std::vector<Piece> pieces_;
    std::optional<AttributedText> cached_;
    std::optional<CLVRangeArray> overlines_;
    DXFFontServices services_;
    DXFStyleRecord *baseStyleRecord_ = nullptr;
    double basePointSize_ = 0;
    double autocadUnits_ = 0;
};

// "\f" with the family's export name and "|b", "|i", "|c" each 1 or 0; no ";".
[[nodiscard]] QString mtextFontCode(const TextRunAttributes &attributes, const DXFFontServices &services);
// The colour code placed after the text's first "{" (or the text wrapped in a group of its own);
// unchanged when it has a colour code already, the colour no number, or its only "{" ends it.
[[nodiscard]] QString insertMTextColorCode(const QString &text, const std::optional<Color> &color);
// Runs alike enough to share an MTEXT code: size within 0.1, family, the three traits, colour,
// underline, kern within 0.5, expansion within 0.05.
[[nodiscard]] bool mtextRunAttributesMatch(const TextRunAttributes &a, const TextRunAttributes &b);
// Line feeds, then carriage returns, become "\P"; a right double quotation mark a plain one.
[[nodiscard]] QString excapeNewlines(const QString &text);

[[nodiscard]] double obliquenessToMTextAngle(double obliqueness);
[[nodiscard]] double mtextAngleToObliqueness(double angle);
[[nodiscard]] double kernToMTextTracking(double kern, double pointSize);
[[nodiscard]] double mtextTrackingToKern(double tracking, double pointSize);
[[nodiscard]] double expansionToMTextWidth(double expansion);
[[nodiscard]] double mtextWidthToExpansion(double width);

} // namespace velloran
