// The paragraph layout a text graphic gives its text: alignment, indents, spacings, line
// spacing and the inset of the text from its container. Written through the archive store so
// that equal paragraphs are stored once per file. Tab stops are not part of it.
#pragma once

#include "model/archive/ArchiveStoreTarget.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace velloran {

struct ParagraphStyle;

inline constexpr char kCLVParagraphClassName[] = "CLVParagraph";
// The user defaults key of the shared default paragraph.
inline constexpr char kUserDefaultParagraphKey[] = "Paragraph.Calvorn";

inline constexpr char kParagraphTextAlignmentKey[] = "TextAlignment";
inline constexpr char kParagraphFirstLineHeadIndentKey[] = "FirstLineHeadIndent";
inline constexpr char kParagraphHeadIndentKey[] = "HeadIndent";
inline constexpr char kParagraphTailIndentKey[] = "TailIndent";
inline constexpr char kParagraphSpacingKey[] = "ParagraphSpacing";
inline constexpr char kParagraphSpacingBeforeKey[] = "ParagraphSpacingBefore";
inline constexpr char kParagraphLineSpacingKey[] = "LineSpacing";
inline constexpr char kParagraphLineFragmentPaddingKey[] = "LineFragmentPadding";
// Written only where a paragraph has a line height multiple (a drawing read from a CAD file).
inline constexpr char kParagraphLineHeightMultipleKey[] = "LineHeightMultiple";

inline constexpr double kDefaultLineFragmentPadding = 5.0;
// The padding is stored with fewer digits than the other lengths.
inline constexpr int kLineFragmentPaddingPrecision = 3;
// Lengths this close are the same when looking for an equal stored paragraph.
inline constexpr double kParagraphMatchTolerance = 0.005;
// A stored length beyond this magnitude, or not finite, reads as the field's factory value: no
// page is that wide, and text layout with such insets would be meaningless.
inline constexpr double kParagraphLengthLimit = 1.0e6;

class CLVParagraph : public CLVArchiveStoreTargetO {
public:
    // The factory values: left aligned, no indents or spacings, a padding of 5 points.
    CLVParagraph() = default;
    // A copy carries the eight values only, never the store of the one it copies.
    CLVParagraph(const CLVParagraph &other);
    CLVParagraph &operator=(const CLVParagraph &other);

    [[nodiscard]] static CLVParagraph makeDefaultDefault() { return {}; }
    // A paragraph with the values of the shared default paragraph.
    [[nodiscard]] static CLVParagraph make();
    // With a style: the seven values a style carries and a padding of 0, for the caller to
    // set; without one: the shared default paragraph's values.
    [[nodiscard]] static CLVParagraph makeWithParagraphStyle(const ParagraphStyle *style);

    [[nodiscard]] std::int64_t clvTextAlignment() const { return alignment_; }
    void setCLVTextAlignment(std::int64_t alignment) { alignment_ = alignment; }
    [[nodiscard]] double firstLineHeadIndent() const { return firstLineHeadIndent_; }
    void setFirstLineHeadIndent(double indent) { firstLineHeadIndent_ = indent; }
    [[nodiscard]] double headIndent() const { return headIndent_; }
    void setHeadIndent(double indent) { headIndent_ = indent; }
    // Negative: the distance from the trailing margin.
    [[nodiscard]] double tailIndent() const { return tailIndent_; }
    void setTailIndent(double indent) { tailIndent_ = indent; }
    [[nodiscard]] double paragraphSpacing() const { return paragraphSpacing_; }
    void setParagraphSpacing(double spacing) { paragraphSpacing_ = spacing; }
    [[nodiscard]] double paragraphSpacingBefore() const { return paragraphSpacingBefore_; }
    void setParagraphSpacingBefore(double spacing) { paragraphSpacingBefore_ = spacing; }
    [[nodiscard]] double lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(double spacing) { lineSpacing_ = spacing; }
    [[nodiscard]] double lineFragmentPadding() const { return lineFragmentPadding_; }
    void setLineFragmentPadding(double padding) { lineFragmentPadding_ = padding; }
    // The paragraph style's line height multiple (0 for none); not one of the settings that
    // copyParagraphSettings copies, so that pasting settings keeps a text's own.
    [[nodiscard]] double lineHeightMultiple() const { return lineHeightMultiple_; }
    void setLineHeightMultiple(double multiple) { lineHeightMultiple_ = multiple; }

    // Sets the style's seven paragraph values from this paragraph and clears its tab stops.
    void loadNSParagraphStyle(ParagraphStyle &style) const;
    // Takes the seven values from the style; the padding stays.
    void loadFromNSParagraphStyle(const ParagraphStyle &style);
    [[nodiscard]] ParagraphStyle paragraphStyle() const;

    // The stored name of an alignment code, localised on request: Natural is stored as Left;
    // other codes have none (an empty text).
    [[nodiscard]] static QString textAlignmentName(std::int64_t alignment, bool localize);
    // The code of the first of Left, Right, Center and Justified whose name equals the text;
    // Left for any other text.
    [[nodiscard]] static std::int64_t textAlignmentFromString(QStringView name, bool localize);
    // The localised names of Left, Right, Center and Justified, in code order.
    [[nodiscard]] static const QStringList &textAlignmentNameStrings();
    // The localised names of Left, Right and Center.
    [[nodiscard]] static const QStringList &textAlignmentShortNameStrings();
    [[nodiscard]] static QString textAlignSubmenuTitle();

    static constexpr ArchiveTargetKind kArchiveTargetKind = ArchiveTargetKind::Paragraph;
    [[nodiscard]] ArchiveTargetKind archiveTargetKind() const override { return kArchiveTargetKind; }
    [[nodiscard]] bool targetMatches(const CLVArchiveStoreTargetO &candidate) const override;
    [[nodiscard]] QString archiveClassName() const override;
    [[nodiscard]] std::shared_ptr<const CLVArchiveStoreTargetO> archiveCopy() const override;

    // All eight keys; lengths that are not finite are written as 0.
    [[nodiscard]] PlistDictionary propertyListDictionary(const ArchiveWriting &writing) const;
    // At the default precision, away from any layer (settings, copies, the palettes).
    [[nodiscard]] PlistDictionary propertyListDictionary() const { return propertyListDictionary(ArchiveWriting{}); }
    // With a store, the index text of an equal stored paragraph or of this one newly stored;
    // without one, the dictionary.
    [[nodiscard]] PlistValue propertyListRepresentation(const ArchiveWriting &writing);
    [[nodiscard]] PlistValue propertyListRepresentation() { return propertyListRepresentation(ArchiveWriting{}); }
    // Sets each field whose key is present and readable; the others keep their values. A
    // number that is not finite (or beyond the length limit) gives the field its factory value.
    // False, with nothing changed, when the value resolves to no dictionary.
    bool loadPropertyListRepresentation(const PlistValue &written);

private:
    std::int64_t alignment_ = 0;
    double firstLineHeadIndent_ = 0;
    double headIndent_ = 0;
    double tailIndent_ = 0;
    double paragraphSpacing_ = 0;
    double paragraphSpacingBefore_ = 0;
    double lineSpacing_ = 0;
    double lineFragmentPadding_ = kDefaultLineFragmentPadding;
    double lineHeightMultiple_ = 0;
};

// What a paragraph applied over a text does with its paragraphs' line height multiples. The
// paragraph palette's settings and a pasted paragraph form leave each paragraph its own (the
// multiple is none of their settings, and a drawing's text would lose the pitch its lines were
// read at); a line spacing the user enters takes the applied paragraph's, so that the lines
// stand at their fonts' height and that spacing; a reader replacing the whole style takes it too.
enum class ParagraphLineHeights { KeepEach, FromParagraph };

// The paragraph that new text takes: made on first use with the factory values and the
// dictionary the user defaults keep under "Paragraph.Calvorn", then kept for the process. It has
// no line height multiple, whatever the dictionary holds: new text takes its fonts' lines.
// Main thread only.
[[nodiscard]] CLVParagraph &userDefaultParagraph();

// Makes target equal to source in place, so that those holding the target keep it.
void copyParagraphSettings(CLVParagraph &target, const CLVParagraph &source);

} // namespace velloran
