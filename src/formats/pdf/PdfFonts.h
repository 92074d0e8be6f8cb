// PDF font names resolved to installed fonts, and the named encodings of simple fonts.
//
// A PDF font's base name is a PostScript name, often behind a six-letter subset tag
// ("ABCDEF+DejaVuSans-Bold"). It stands for an installed font when a QFontDatabase family, or a
// face's fontconfig full or PostScript name, is exactly that name; fontconfig's substitute for an
// unknown name is never taken as found. Five candidates are tried in order: the name itself; the
// name without its first seven characters; that without what follows its first ","; without what
// follows its first "-"; the part before "-Identity-H".
#pragma once

#include <QFont>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace velloran {

class CLVFontMapSet;

// The candidates of a name that exist, in the order in which they are tried.
struct PdfFontCandidates {
    QString full;                    // the name itself
    std::optional<QString> trimmed;  // without its first seven characters (names of 8 or more)
    std::optional<QString> beforeComma;     // the trimmed name before its first ","
    std::optional<QString> beforeDash;      // the trimmed name before its first "-"
    std::optional<QString> beforeIdentity;  // the trimmed name before "-Identity-H" (any case)
};

// The candidates of a PDF font name.
[[nodiscard]] PdfFontCandidates pdfFontCandidates(const QString &name);

// Whether an installed font has exactly the name (family, full or PostScript name).
using PdfFontInstalledTest = std::function<bool(const QString &name)>;
[[nodiscard]] bool pdfFontNameIsInstalled(const QString &name);

// The first candidate that names an installed font (and its place, 0 to 4, in the order);
// none when none does.
struct PdfInstalledCandidate {
    QString name;
    int step = 0;
};
[[nodiscard]] std::optional<PdfInstalledCandidate> pdfInstalledFontCandidate(const PdfFontCandidates &candidates,
                                                                              const PdfFontInstalledTest &installed);

// The installed font of the name at the size (none when no face has that name); with the
// matrix [size 0 0 size 0 0] that is the same QFont at that pixel-free point size.
[[nodiscard]] std::optional<QFont> pdfInstalledFont(const QString &name, double size);

// The weight and slant a PDF font name states after its family ("Arial-BoldMT",
// "Helvetica-Oblique", "Times-BoldItalic", "NimbusRomNo9L-MediItal", "Verdana,Bold"): bold for
// Bold, Black, Heavy, Semibold, Demi and URW's "Medi"; italic for Italic, Oblique and "Ital";
// a weight lighter than regular for Thin and Hairline (100), ExtraLight and UltraLight (200)
// and Light (300), none for a bold name.
struct PdfFontNameStyle {
    bool bold = false;
    bool italic = false;
    std::optional<int> lightWeight;
};
[[nodiscard]] PdfFontNameStyle pdfFontNameStyle(const QString &name);

// The family part of a PDF font name: without its subset tag, before its style ("-" or ","),
// without a trailing "MT", "PS" or "PSMT", its words apart ("TimesNewRoman" "Times New Roman"),
// and the old URW names as fontconfig knows them ("NimbusSanL" "Nimbus Sans L").
[[nodiscard]] QString pdfFontFamilyPart(const QString &name);

// The installed family fontconfig puts in place of the family through its aliases (the standard
// PDF fonts to URW's, metric-compatible families); none when fontconfig only falls back to its
// default for the family's generic kind, so that a font truly missing is still reported.
[[nodiscard]] std::optional<QString> pdfFontconfigAliasFamily(const QString &family);

// Reads what the first PDF font's look-up reads and no page changes (the installed faces, the
// families fontconfig falls back to), ahead of the first page; any thread, once fontconfig's
// configuration is the current one.
void pdfReadFontLookupsAhead();

// The family of the installed face fontconfig matches to the pattern text (a family name or a
// generic family such as "serif"), after its configuration's substitutions; empty when none.
[[nodiscard]] QString fontconfigMatchedFamily(const QString &patternText);

// The font with the style the name states (the nearest bold or italic face of its family, or
// the face of the lighter weight, so that a light face stays light), unchanged where the family
// has no such face or the font already has it.
[[nodiscard]] QFont pdfFontWithNameStyle(const QFont &font, const QString &name);

// The string encoding of a named encoding ("MacRomanEncoding" 30, "WinAnsiEncoding" 12,
// "ShiftJISStringEncoding" 8, in any letter case); none for other names.
[[nodiscard]] std::optional<std::uint32_t> pdfNamedEncoding(const QByteArray &name);

// The key under which a missing simple font is recorded: the base name without its subset tag
// when a "+" stands at index 6, else the whole name.
[[nodiscard]] QString pdfFontMapKey(const QString &baseName);

} // namespace velloran
