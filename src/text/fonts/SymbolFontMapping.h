// Fonts that address their glyphs by the codes of the Latin keyboard: the Symbol font (Greek
// letters on the letter keys) and the Zapf Dingbats family (ornaments on the printable ASCII
// codes). A text switched to one of them is recoded so that the same keys show that font's
// glyphs, and back again; other fonts whose glyphs lie in a block far from the ASCII codes are
// shifted as a block. The three kinds are told apart by the fonts' names, as fontconfig reports
// them; the Symbol encoding and the dingbat pairings are our own tables. Code units are UTF-16.
#pragma once

#include "model/archive/CLVRange.h"

#include <QString>

#include <optional>
#include <vector>

class QFont;

namespace velloran {

class TextStorage;

enum class SymbolFontKind { Symbol, Zapf, Generic };

// "Symbol" exactly; a name beginning "zapf" or "itczapf" in any case; any other.
[[nodiscard]] SymbolFontKind symbolFontKindOfName(const QString &name);
// Symbol and Zapf families recode text.
[[nodiscard]] bool isSymbolFontFamily(const QString &family);

// In place over a range of the buffer (cut to it).
// Through the 8-bit encoding (ISO Latin-1 here) into the Symbol encoding: a becomes alpha.
// A range holding a character Latin-1 cannot hold is left as it is.
void toSymbolMapCharacters(QString &buffer, CLVRange range);
void fromSymbolMapCharacters(QString &buffer, CLVRange range);
void toZapfMapCharacters(QString &buffer, CLVRange range);
void fromZapfMapCharacters(QString &buffer, CLVRange range);

// The code units 0 to 0xFFFF a font covers.
class CharacterCoverage {
public:
    CharacterCoverage() : covered_(0x10000, false) {}
    [[nodiscard]] bool contains(char16_t unit) const { return covered_[unit]; }
    void insert(char16_t unit) { covered_[unit] = true; }
    void insertRange(char16_t first, char16_t last);

private:
    std::vector<bool> covered_;
};
[[nodiscard]] CharacterCoverage fontCoveredCharacters(const QFont &font);

// The first run of consecutive members longer than 64 code points, walking 1 to 0xFFFE, that
// ends before 0xFFFE; none when there is none.
[[nodiscard]] std::optional<CLVRange> locateBaseRange(const CharacterCoverage &set);
// The block shift of a generic receiver from the previous font's block to its own.
void mapGenericCharacters(QString &buffer, CLVRange range, const CharacterCoverage &receiverSet,
                          const CharacterCoverage &previousSet);

// A font as the recoding sees it: its name and what it covers.
struct MappingFont {
    QString name;
    const CharacterCoverage *coverage = nullptr;
};

// The range's characters recoded from the previous font's coding into the receiver's; with no
// previous font, unchanged. The covered set, when given, stands for the receiver's.
[[nodiscard]] QString mapString(const QString &text, CLVRange range, const MappingFont &receiver,
                                const CharacterCoverage *coveredSet, const std::optional<MappingFont> &previous);

// Whether the font covers at least one code unit of the range (none for an empty range).
[[nodiscard]] bool fontCoversAnyCharacters(const QFont &font, const QString &text, CLVRange range);
// Recodes the range into the font's coding and gives it the font, with the attributes of its
// first run; nothing when the font already covers every code unit of it.
void complyTextWithFont(const QFont &font, TextStorage &storage, CLVRange range);

} // namespace velloran
