// Styled text as drawings store it: the plain text and its attribute runs, each run's
// attributes shared through the archive store so that equal runs are written once per file.
#pragma once

#include "attributes/CLVShadow.h"
#include "attributes/Color.h"
#include "model/archive/ArchivedFont.h"
#include "model/archive/CLVParagraph.h"

#include <QFont>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace velloran {

inline constexpr char kCLVTextAttributesClassName[] = "CLVTextAttributes";
inline constexpr char kAttrStrStringKey[] = "String";
inline constexpr char kAttrStrTextAttributeKey[] = "TextAttribute";
inline constexpr char kAttrStrTextAttributesKey[] = "TextAttributes";

// Real attributes whose magnitude is this small are not written.
inline constexpr double kTextAttributeMinReal = 0.002;
// Real attributes this close are the same.
inline constexpr double kTextAttributeTolerance = 0.005;
inline constexpr std::int64_t kDefaultLigature = 1;

// Alignment codes of a paragraph of text; Natural follows the writing direction.
enum TextAlignment : std::int64_t {
    kTextAlignmentLeft = 0,
    kTextAlignmentRight = 1,
    kTextAlignmentCenter = 2,
    kTextAlignmentJustified = 3,
    kTextAlignmentNatural = 4,
};

struct TextTabStop {
    double location = 0;
    std::int64_t alignment = kTextAlignmentLeft;
    // A decimal stop: the text after the tab is aligned at its decimal point.
    bool decimal = false;
    friend bool operator==(const TextTabStop &, const TextTabStop &) = default;
};

// The paragraph layout that a run of text carries: lengths in points.
struct ParagraphStyle {
    std::int64_t alignment = kTextAlignmentNatural;
    double firstLineHeadIndent = 0, headIndent = 0, tailIndent = 0;
    double paragraphSpacing = 0, paragraphSpacingBefore = 0, lineSpacing = 0;
    // The spacing of the tab positions past the last stop; 0 for none.
    double defaultTabInterval = 0;
    std::vector<TextTabStop> tabStops;
    // Each line's height as a share of its fonts' own, before the line spacing is added; 0 (as
    // stored paragraphs have it) and 1 leave it. Below 1 it sets lines closer than their fonts
    // do, as a CAD drawing spaces its text's lines at a height of its own; a negative line
    // spacing never does.
    double lineHeightMultiple = 0;
    friend bool operator==(const ParagraphStyle &, const ParagraphStyle &) = default;
};

// Line height multiples outside these leave a line its fonts' height (0, a stored paragraph's).
inline constexpr double kLeastLineHeightMultiple = 0.01;
inline constexpr double kMostLineHeightMultiple = 100;

// The style's line height multiple where it is a usable one; none where its lines keep their
// fonts' height.
[[nodiscard]] inline std::optional<double> usableLineHeightMultiple(const ParagraphStyle &style)
{
    const double multiple = style.lineHeightMultiple;
    if (multiple >= kLeastLineHeightMultiple && multiple <= kMostLineHeightMultiple)
        return multiple;
    return std::nullopt;
}

// Stored text takes fixed tab stops rather than its writer's: two left stops at these
// positions and this default interval past them.
inline constexpr double kArchivedTextTabStops[] = {36.0, 72.0};
inline constexpr double kArchivedTextDefaultTabInterval = 36.0;

struct StoredTextFont {
    CLVFont record;
    QFont resolved;
};

// The attributes of one run of styled text.
struct TextRunAttributes {
    std::optional<QFont> font;
    std::optional<ParagraphStyle> paragraphStyle;
    std::shared_ptr<const CLVShadow> shadow;
    std::optional<Color> foreColor, backColor, strokeColor, underlineColor, strikeColor;
    std::int64_t underline = 0, superscript = 0, strike = 0, ligature = kDefaultLigature;
    double baseline = 0, kern = 0, strokeWidth = 0, obliqueness = 0, expansion = 0;
    // Kerning has three states: no kern (the font's own kerning), a kern of 0 (kerning off) and
    // any other kern. A kern other than 0 is always there; a kern of 0 only with this flag.
    bool hasKern = false;
    // The font as a drawing stored it, with the font it resolved to when read. While the run's
    // font is still that resolved font, the stored names are written back, so that a font the
    // system lacks (drawn through a substitute) is not replaced by the substitute's name.
    std::shared_ptr<const StoredTextFont> storedFont;
    // Exactly equal: every field the same, the shared parts the same objects.
    friend bool operator==(const TextRunAttributes &, const TextRunAttributes &) = default;
};

struct TextRun {
    Index location = 0;
    Index length = 0;
    std::shared_ptr<const TextRunAttributes> attributes;
};

// Plain text with runs that cover it in order, without gaps or overlaps.
struct AttributedText {
    QString text;
    std::vector<TextRun> runs;
};

class CLVTextAttributes : public CLVArchiveStoreTargetO {
public:
    CLVTextAttributes();
    explicit CLVTextAttributes(std::shared_ptr<const TextRunAttributes> attributes);

    [[nodiscard]] const std::shared_ptr<const TextRunAttributes> &nsAttributes() const { return attributes_; }
    void setNSAttributes(std::shared_ptr<const TextRunAttributes> attributes) { attributes_ = std::move(attributes); }
    [[nodiscard]] const std::optional<CLVParagraph> &clvParagraph() const { return paragraph_; }
    void setClvParagraph(std::optional<CLVParagraph> paragraph) { paragraph_ = std::move(paragraph); }
    [[nodiscard]] const std::shared_ptr<const CLVShadow> &clvShadow() const { return shadow_; }
    void setClvShadow(std::shared_ptr<const CLVShadow> shadow) { shadow_ = std::move(shadow); }
    [[nodiscard]] const std::optional<CLVFont> &clvFont() const { return font_; }
    void setClvFont(std::optional<CLVFont> font) { font_ = std::move(font); }

    static constexpr ArchiveTargetKind kArchiveTargetKind = ArchiveTargetKind::TextAttributes;
    [[nodiscard]] ArchiveTargetKind archiveTargetKind() const override { return kArchiveTargetKind; }
    [[nodiscard]] bool targetMatches(const CLVArchiveStoreTargetO &candidate) const override;
    // The colours, line kinds, kerning state, baseline and stroke width of the run's
    // attributes: what every match compares.
    [[nodiscard]] bool addArchiveMatchKey(ArchiveMatchKey &key) const override;
    [[nodiscard]] QString archiveClassName() const override;
    [[nodiscard]] std::shared_ptr<const CLVArchiveStoreTargetO> archiveCopy() const override;

    [[nodiscard]] PlistValue propertyListRepresentation(const ArchiveWriting &writing);
    // At the default precision, away from any layer (settings, copies, the palettes).
    [[nodiscard]] PlistValue propertyListRepresentation() { return propertyListRepresentation(ArchiveWriting{}); }
    void loadPropertyListRepresentation(const PlistValue &written);

private:
    std::shared_ptr<const TextRunAttributes> attributes_;
    std::shared_ptr<const CLVShadow> shadow_;
    std::optional<CLVFont> font_;
    std::optional<CLVParagraph> paragraph_;
};

// A whole styled string written in place; lives for one write or read.
class CLVAttrStrArchive {
public:
    // The text is stored without its NUL characters.
    void setAttrStr(const AttributedText &text);
    [[nodiscard]] const AttributedText &attrStr() const { return text_; }
    void setArchiveStoreRef(CLVArchiveStore *store) { store_ = store; }

    [[nodiscard]] PlistDictionary propertyListRepresentation(const ArchiveWriting &writing) const;
    // At the default precision, away from any layer (settings, copies, the palettes).
    [[nodiscard]] PlistDictionary propertyListRepresentation() const { return propertyListRepresentation(ArchiveWriting{}); }
    void loadPropertyListRepresentation(const PlistDictionary &propertyList);

private:
    AttributedText text_;
    CLVArchiveStore *store_ = nullptr;
};

// The text without NUL characters, each remaining character keeping its attributes; runs left
// empty are dropped and runs reaching past the end of the text are clipped to it.
[[nodiscard]] AttributedText attributedStringRemovingNulls(const AttributedText &text);
// A range as stored: "{location, length}".
[[nodiscard]] QString rangeText(Index location, Index length);
// Location and length of a stored range; none for anything that is not a range with both
// numbers whole and not negative.
[[nodiscard]] std::optional<std::pair<Index, Index>> rangeFromText(QStringView text);

} // namespace velloran
