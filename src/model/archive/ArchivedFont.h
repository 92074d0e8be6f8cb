// One font as a drawing stores it: PostScript name, family, size and trait mask, shared through
// the archive store so that equal fonts are written once per file. The stored names are kept
// as read, whatever font the system gives for them, so that a drawing opened and saved on a
// system without the font loses nothing.
#pragma once

#include "model/archive/ArchiveStoreTarget.h"

#include <QFont>
#include <QString>

#include <cstdint>
#include <optional>

namespace velloran {

inline constexpr char kCLVFontClassName[] = "CLVFont";
inline constexpr char kArchivedFontSizeKey[] = "Size";
inline constexpr char kArchivedFontTraitsKey[] = "Traits";
inline constexpr char kArchivedFontNameKey[] = "Name";
inline constexpr char kArchivedFontFamilyKey[] = "Family";

// Bits of the stored trait mask.
enum FontTrait : std::uint64_t {
    kFontTraitItalic = 1,
    kFontTraitBold = 2,
    kFontTraitUnbold = 4,
    kFontTraitNarrow = 16,
    kFontTraitExpanded = 32,
    kFontTraitCondensed = 64,
    kFontTraitSmallCaps = 128,
    kFontTraitPoster = 256,
    kFontTraitCompressed = 512,
    kFontTraitFixedPitch = 1024,
    kFontTraitUnitalic = 16777216,
};

// Sizes below this are no size at all: the font is made at the default size.
inline constexpr double kArchivedFontMinSize = 0.002;
inline constexpr double kArchivedFontDefaultSize = 12.0;
// Sizes this close are the same size.
inline constexpr double kArchivedFontSizeTolerance = 0.005;
// The last resort when neither the named font nor a base font can be had.
inline constexpr char kArchivedFontLastResortFamily[] = "Avenir";

class CLVFont : public CLVArchiveStoreTargetO {
public:
    CLVFont() = default;
    // The record of a system font: its PostScript-style name, family, size and traits.
    explicit CLVFont(const QFont &font);

    [[nodiscard]] const std::optional<QString> &fontNameCLVFont() const { return name_; }
    void setFontNameCLVFont(std::optional<QString> name) { name_ = std::move(name); }
    [[nodiscard]] const std::optional<QString> &fontFamilyNameCLVFont() const { return family_; }
    void setFontFamilyNameCLVFont(std::optional<QString> family) { family_ = std::move(family); }
    [[nodiscard]] double fontPointSize() const { return pointSize_; }
    void setFontPointSize(double size) { pointSize_ = size; }
    [[nodiscard]] std::uint64_t nsFontTraitMask() const { return traits_; }
    void setNSFontTraitMask(std::uint64_t traits) { traits_ = traits; }

    // The system font for the record: the named font, else the family, else the font the
    // current font map set gives for the name, else the application's base font, at the
    // record's size (12 points when it has none) with the record's traits.
    [[nodiscard]] QFont nsFont() const;

    static constexpr ArchiveTargetKind kArchiveTargetKind = ArchiveTargetKind::Font;
    [[nodiscard]] ArchiveTargetKind archiveTargetKind() const override { return kArchiveTargetKind; }
    [[nodiscard]] bool targetMatches(const CLVArchiveStoreTargetO &candidate) const override;
    // The traits, names and point size: what targetMatches compares.
    [[nodiscard]] bool addArchiveMatchKey(ArchiveMatchKey &key) const override;
    [[nodiscard]] QString archiveClassName() const override;
    [[nodiscard]] std::shared_ptr<const CLVArchiveStoreTargetO> archiveCopy() const override;

    [[nodiscard]] PlistDictionary propertyListDictionary(const ArchiveWriting &writing) const;
    // At the default precision, away from any layer (settings, copies, the palettes).
    [[nodiscard]] PlistDictionary propertyListDictionary() const { return propertyListDictionary(ArchiveWriting{}); }
    // The index text with a store (an equal stored font's when there is one), the dictionary
    // without one.
    [[nodiscard]] PlistValue propertyListRepresentation(const ArchiveWriting &writing);
    [[nodiscard]] PlistValue propertyListRepresentation() { return propertyListRepresentation(ArchiveWriting{}); }
    void loadPropertyListRepresentation(const PlistValue &written);

private:
    std::optional<QString> name_;
    std::optional<QString> family_;
    double pointSize_ = 0;
    std::uint64_t traits_ = 0;
};

// The weight and slant of the face a system font draws. A font may name its face by its style
// name alone ("Bold Italic" of a family, as the font panel and the lookups by full or PostScript
// name give it), which the font database draws whatever the font's weight and slant say: the
// style's own weight and slant count then, else the font's.
struct FontFaceTraits {
    int weight = QFont::Normal;
    bool italic = false;
};
[[nodiscard]] FontFaceTraits fontFaceTraitsOf(const QFont &font);
// The trait mask of a system font, its face's weight and slant among them.
[[nodiscard]] std::uint64_t fontTraitMaskOf(const QFont &font);
// The PostScript-style name of a system font's face: its family without spaces, then "-" and the
// style ("Bold", "Italic", "BoldItalic") when it has one.
[[nodiscard]] QString postScriptNameOf(const QFont &font);
// The installed family whose PostScript-style name is that one, with the style it names; none
// when no installed family has that name.
[[nodiscard]] std::optional<QFont> installedFontWithPostScriptName(const QString &name, double pointSize);
// The family the built-in font map sets name as the system font of every row they hold.
inline constexpr char kBuiltInFontMapSystemFamily[] = "Lucida Grande";

// The installed font a user or a file names: by PostScript-style name, else by family name. The
// built-in sets' family, where it is not installed, is the family fontconfig takes for
// sans-serif.
[[nodiscard]] std::optional<QFont> installedFontNamed(const QString &name, double pointSize);

// Fonts of older drawings that the system lacks are resolved through the font map set the
// application's settings name ("Default" when they name none). The settings are main-thread
// only, and fonts are made on loading threads too: the main thread publishes the setting here
// (nsFont() does so itself whenever it runs on the main thread) and other threads read what was
// published last. Until the main thread has published, the set is "Default".
void publishArchivedFontMapSetName();
// The set's name; none when the setting is not a string (an empty set is used then).
[[nodiscard]] std::optional<QString> archivedFontMapSetName();

} // namespace velloran
