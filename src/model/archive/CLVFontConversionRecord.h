// How one font of an imported file was turned into a system font: the family the file asked
// for, the system family used, how it was found and the character map applied. Readers make
// records and hand them to the graphics they build; graphics store them under
// "FontConversionInfo", and the font analysis sheet lists a document's distinct records.
//
// A record counts the times it has been read from a drawing; after five reads it is written as
// an empty dictionary, so that an old import's report fades out of a drawing saved again and
// again.
#pragma once

#include "platform/PropertyList.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace velloran {

inline constexpr char kFontConversionExternalNameKey[] = "ExternalFontFamilyName";
inline constexpr char kFontConversionSystemNameKey[] = "OSXFontFamilyNameKey";
inline constexpr char kFontConversionCharacterMapKey[] = "CharacterMapName";
inline constexpr char kFontConversionBitsKey[] = "FontConversionBits";
inline constexpr char kFontConversionLoadsKey[] = "NLoads";

// How the font was found. Readers may set further bits: those are kept but not reported.
enum FontConversionBit : std::uint32_t {
    kFontConversionDefaultFontUsed = 0x01,
    kFontConversionSystemFontMatch = 0x02,
    kFontConversionNoSystemFontMatch = 0x04,
    kFontConversionGenericFontMatch = 0x08,
    kFontConversionMappedFontUsed = 0x10,
    kFontConversionGenericFontUsed = 0x20,
    kFontConversionEmbeddedGlyphsUsed = 0x40,
    kFontConversionFontGuessUsed = 0x80,
};

// A record read more often than this is written empty.
inline constexpr std::uint64_t kFontConversionMaxLoads = 4;

class CLVFontConversionRecord {
public:
    CLVFontConversionRecord() = default;
    CLVFontConversionRecord(std::optional<QString> externalFontFamilyName, std::optional<QString> osxFontFamilyName,
                            std::uint32_t fontConversionBits, std::optional<QString> characterMapName);
    // A record read from its stored dictionary (counts as one more load).
    explicit CLVFontConversionRecord(const PlistDictionary &stored) { loadPropertyListRepresentation(stored); }

    [[nodiscard]] const std::optional<QString> &externalFontFamilyName() const { return external_; }
    [[nodiscard]] const std::optional<QString> &osxFontFamilyName() const { return system_; }
    [[nodiscard]] std::uint32_t fontConversionBits() const { return bits_; }
    [[nodiscard]] const std::optional<QString> &characterMapName() const { return characterMap_; }
    [[nodiscard]] std::uint64_t nLoads() const { return loads_; }

    // The same names (each absent in both or equal) and bits; the load count is not compared.
    [[nodiscard]] bool targetMatches(const CLVFontConversionRecord &other) const;

    // The names, or the localised "None".
    [[nodiscard]] QString reportExternalFontFamilyName() const;
    [[nodiscard]] QString reportOSXFontFamilyName() const;
    [[nodiscard]] QString reportCharacterMapName() const;
    // The localised phrase of each known bit that is set, in bit order, each followed by a space.
    [[nodiscard]] QString reportDerivation() const;
    [[nodiscard]] bool embeddedGlyphsUsed() const { return (bits_ & kFontConversionEmbeddedGlyphsUsed) != 0; }

    [[nodiscard]] PlistDictionary propertyListRepresentation() const;
    void loadPropertyListRepresentation(const PlistDictionary &stored);

    friend bool operator==(const CLVFontConversionRecord &, const CLVFontConversionRecord &) = default;

private:
    std::optional<QString> external_;
    std::optional<QString> system_;
    std::uint32_t bits_ = 0;
    std::optional<QString> characterMap_;
    std::uint64_t loads_ = 0;
};

} // namespace velloran
