// A DXF colour: an AutoCAD colour index (group 62 and its relatives) and/or a 24-bit true colour
// (group 420 and its relatives), as read from a record or written for one.
//
// Indexes 0 and 7 mean different things in the file and in the program. In the file 7 is the
// drawing's foreground and 0 "by block"; in the program 0 is black (the first entry of the index
// table) and 7 white. A colour remembers which convention its index follows; swapping to the
// other convention exchanges 0 and 7 but leaves the remembered convention as it was, so asking
// again swaps again (the importers ask once per colour).
//
// True colours come in two byte orders: group 420 holds red in bits 16-23 and blue in 0-7, the
// colour numbers of MTEXT formatting codes the other way round.
#pragma once

#include "attributes/Color.h"
#include "attributes/ColorTables.h"
#include "formats/dxf/DXFLinePair.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <limits>
#include <optional>

namespace velloran {

class CLVColorList;
class DXFPairArena;

// "No group code": a colour code that is not read or written.
inline constexpr std::int32_t kDXFNoGroupCode = std::numeric_limits<std::int32_t>::max();
// "To the end of the pairs".
inline constexpr std::size_t kDXFToTheEnd = std::numeric_limits<std::size_t>::max();

enum class DXFColorState : std::int32_t { File = 1288, Program = 1289 };
enum class DXFColorBytes : std::int32_t { RGB = 8745, BGR = 8746, None = 8747 };

inline constexpr int kDXFColorIndexCount = 256;

class DXFColor {
public:
    // Index 7 and true colour 0, neither present; file convention; no byte order.
    DXFColor() = default;
    // An index present, in the file convention.
    [[nodiscard]] static DXFColor withColorIndex(std::uint64_t index);
    // The colour number of an MTEXT colour code: a true colour in blue-green-red order.
    [[nodiscard]] static DXFColor withTrueColorNumber(std::uint64_t number);
    // For export, in the program convention: black gives index 0, white index 250, another
    // colour its 24-bit value in group 420 order; a pattern colour (or none) gives neither.
    [[nodiscard]] static DXFColor withColor(const std::optional<Color> &color);
    // Reads a colour from the pairs from `start` up to `end` (or the end of the list): the last
    // pair of the index code and of the true-colour code (group 420 order) seen before the walk
    // stops, which it does after a pair of the end-watch code or once both are found. *stoppedAt,
    // when given, receives the index where the walk stopped.
    [[nodiscard]] static DXFColor fromLinePairs(const DXFPairList &pairs, std::size_t start, std::size_t end,
                                                std::int32_t indexCode, std::int32_t rgbCode,
                                                std::int32_t endWatchCode, std::size_t *stoppedAt = nullptr);
    // Appends an integer pair of the index and one of the true colour, each when present and its
    // code is neither 0 nor kDXFNoGroupCode.
    void loadEntityLinePairs(DXFPairList &pairs, DXFPairArena &arena, std::int32_t indexCode,
                             std::int32_t rgbCode) const;

    [[nodiscard]] bool indexPresent() const { return indexPresent_; }
    [[nodiscard]] std::uint64_t colorIndex() const { return colorIndex_; }
    // Also marks the index present.
    void setColorIndex(std::uint64_t index);
    [[nodiscard]] bool trueColorPresent() const { return trueColorPresent_; }
    [[nodiscard]] std::uint64_t trueColor() const { return trueColor_; }
    // Also marks the true colour present; the byte order stays.
    void setTrueColor(std::uint64_t value);
    [[nodiscard]] DXFColorState state() const { return state_; }
    void setState(DXFColorState state) { state_ = state; }
    [[nodiscard]] DXFColorBytes byteFormat() const { return byteFormat_; }
    void setByteFormat(DXFColorBytes format) { byteFormat_ = format; }

    // The program colour: a true colour in the given RGB space (another byte order than the two
    // gives black); else the index's colour, 7 black unless white is allowed, 256 and above
    // black; else black. The space is the caller's (a file read takes the application's default
    // RGB space on the main thread and passes it on).
    [[nodiscard]] Color color(bool allowWhite, CLVSupportedColorSpace trueColorSpace) const;
    // The index table's colour for the index; none from 256 on or without an index.
    [[nodiscard]] std::optional<Color> indexColor() const;
    // Exchanges 0 and 7 when an index is present and the state asked for is not the one held.
    void swapBlackWhiteToColorState(DXFColorState state);

private:
    // The wide fields first: every entity holds a colour.
    std::uint64_t colorIndex_ = 7;
    std::uint64_t trueColor_ = 0;
    DXFColorState state_ = DXFColorState::File;
    DXFColorBytes byteFormat_ = DXFColorBytes::None;
    bool indexPresent_ = false;
    bool trueColorPresent_ = false;
};

// The 256 index colours, opaque Display P3, built once (safe from any thread).
[[nodiscard]] const std::array<Color, kDXFColorIndexCount> &dxfIndexColorTable();

// The palette that export colours are matched against (the DXF colour list), with the start of
// its nearest-entry search. Each export (or read) holds its own, so no two share a search.
class DXFColorPalette {
public:
    // No palette: every colour but black and white (when asked) gives index 0.
    DXFColorPalette() = default;
    // The list's byte table (rgbColorTableData) and its number of keys as the entry count.
    explicit DXFColorPalette(const CLVColorList &list);

    [[nodiscard]] bool loaded() const { return count_ > 0; }
    // With blackAndWhite, white gives 250 and black 7 (white tested first). Otherwise 0 without
    // a palette, else the index of the entry nearest to the colour's bytes.
    [[nodiscard]] int indexForColor(const Color &color, bool blackAndWhite);

private:
    QByteArray table_;
    int count_ = 0;
    PaletteSearch search_;
};

// The running export's palette (DXFExportContext.h), which an export loads before its entities
// are made: the list's byte table, or no palette without a list. Without a running export on the
// thread the thread's own palette, which holds none unless loaded.
void loadDXFExportPalette(const CLVColorList *list);
// The colour index of a colour under that palette (DXFColorPalette::indexForColor).
[[nodiscard]] int dxfColorIndexForColor(const Color &color, bool blackAndWhite);

// red·65536 + green·256 + blue, each floor(component × 255 + 0.5) held to 0-255, after catalog
// and non-RGB colours go to the default RGB space; none for pattern colours and failed
// conversions. The order of group 420.
[[nodiscard]] std::optional<std::uint32_t> dxfTrueColorForColor(const Color &color);
// The same in blue, green, red order: the colour numbers of MTEXT formatting codes.
[[nodiscard]] std::optional<std::uint32_t> mtextColorValueForColor(const Color &color);
// The MTEXT value as decimal text; a null string without a value, and for 0 unless allowed.
[[nodiscard]] QString mtextColorNumberString(const Color &color, bool zeroAllowed);

} // namespace velloran
