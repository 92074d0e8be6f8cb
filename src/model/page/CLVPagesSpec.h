// The page tiling and canvas of one drawing: how many pages it spans across and down, the order
// in which they are numbered, whether page breaks, rulers and the attributes bar show, how the
// page area is backed (a solid colour or a transparency checkerboard, printed or not), and the
// canvas round the pages (margin, colour, border colour, with separate margins for full-screen
// and windowed display).
//
// The size of one page is not kept here: it is the page size of the drawing's print settings
// (CLVPrintInfo::pageSize). The page geometry below takes it as an argument; every user of the
// tiling relies on these rules. Main thread only.
#pragma once

#include "attributes/Color.h"
#include "foundation/UserDefaultSetting.h"
#include "platform/Geometry.h"
#include "platform/PropertyList.h"
#include "platform/Types.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace velloran {

// Page background displays, stored by their names "Background" and "Checkerboard".
inline constexpr std::int32_t kBackgroundDisplaySolid = 3876;
inline constexpr std::int32_t kBackgroundDisplayCheckerboard = 3877;

// The user-defaults key of the shared default for new drawings, and the document key.
inline constexpr char kPagesSpecDefaultsKey[] = "PagesSpec.Calvorn";
inline constexpr char kPagesSpecDocumentKey[] = "CLVPagesSpec";

// The full-screen bit of the application's presentation options.
inline constexpr std::uint64_t kFullScreenPresentationOption = 0x400;

// Stored page counts above this per axis are not taken (a million pages is no drawing).
inline constexpr std::int64_t kMaximumPagesPerSide = 1000;
// Stored canvas margins, drawer widths and checker squares above this are not taken.
inline constexpr double kMaximumCanvasLength = 100000;

// What a page background is filled into: the canvas, a printed page or a reduced picture of
// the drawing. Implemented by whoever draws; coordinates are those of the drawing.
class PageBackgroundPainter {
public:
    virtual ~PageBackgroundPainter();
    virtual void fillRect(const Rect &rect, const Color &color) = 0;
    // Squares of the given side alternating the two colours from the rectangle's origin, the
    // last ones clipped at the far edges.
    virtual void fillCheckerboard(const Color &first, const Color &second, double side, const Rect &rect) = 0;
};

class CLVPagesSpec {
public:
    // A copy of the shared default for new drawings (userDefaultPagesSpec).
    CLVPagesSpec();
    // The factory settings: one page, numbered across, white background, grey canvas.
    [[nodiscard]] static CLVPagesSpec makeDefaultDefault();

    // The shared default for new drawings: made on first use from the factory settings and the
    // dictionary under kPagesSpecDefaultsKey in the user defaults, kept until the program quits.
    [[nodiscard]] static CLVPagesSpec userDefaultPagesSpec();
    // The factory settings with the dictionary under kPagesSpecDefaultsKey laid over them, read now.
    [[nodiscard]] static CLVPagesSpec pagesSpecOfUserDefaults();

    // --- fields: plain accessors without side effects ---------------------------------------
    [[nodiscard]] std::int64_t pagesAcross() const { return pagesAcross_; }
    void setPagesAcross(std::int64_t count) { pagesAcross_ = count; }
    [[nodiscard]] std::int64_t pagesDown() const { return pagesDown_; }
    void setPagesDown(std::int64_t count) { pagesDown_ = count; }
    // Pages are numbered along each row first (else down each column first).
    [[nodiscard]] bool numberAcrossFirst() const { return numberAcrossFirst_; }
    void setNumberAcrossFirst(bool flag) { numberAcrossFirst_ = flag; }
    [[nodiscard]] bool showPageBreaks() const { return showPageBreaks_; }
    void setShowPageBreaks(bool flag) { showPageBreaks_ = flag; }
    [[nodiscard]] bool displayRulers() const { return displayRulers_; }
    void setDisplayRulers(bool flag) { displayRulers_ = flag; }
    [[nodiscard]] bool displayAttributesBar() const { return displayAttributesBar_; }
    void setDisplayAttributesBar(bool flag) { displayAttributesBar_ = flag; }
    [[nodiscard]] const std::optional<Color> &backgroundNSColor() const { return backgroundColor_; }
    void setBackgroundColor(std::optional<Color> color) { backgroundColor_ = color; }
    // The background is printed and exported.
    [[nodiscard]] bool printBackground() const { return printBackground_; }
    void setPrintBackground(bool flag) { printBackground_ = flag; }
    [[nodiscard]] std::int32_t backgroundDisplay() const { return backgroundDisplay_; }
    void setBackgroundDisplay(std::int32_t code) { backgroundDisplay_ = code; }
    [[nodiscard]] const std::optional<Color> &aCheckerColor() const { return aCheckerColor_; }
    void setACheckerColor(std::optional<Color> color) { aCheckerColor_ = color; }
    [[nodiscard]] const std::optional<Color> &bCheckerColor() const { return bCheckerColor_; }
    void setBCheckerColor(std::optional<Color> color) { bCheckerColor_ = color; }
    // The side of one checkerboard square at full size, in points.
    [[nodiscard]] double sizeChecker() const { return sizeChecker_; }
    void setSizeChecker(double side) { sizeChecker_ = side; }
    [[nodiscard]] const std::optional<Color> &canvasColor() const { return canvasColor_; }
    void setCanvasColor(std::optional<Color> color) { canvasColor_ = color; }
    [[nodiscard]] const std::optional<Color> &canvasBorderColor() const { return canvasBorderColor_; }
    void setCanvasBorderColor(std::optional<Color> color) { canvasBorderColor_ = color; }
    // The margin that the canvas and the page geometry use, in the current display mode.
    [[nodiscard]] double canvasMargin() const { return canvasMargin_; }
    void setCanvasMargin(double margin) { canvasMargin_ = margin; }
    [[nodiscard]] double fullScreenCanvasMargin() const { return fullScreenCanvasMargin_; }
    void setFullScreenCanvasMargin(double margin) { fullScreenCanvasMargin_ = margin; }
    [[nodiscard]] double nonFullScreenCanvasMargin() const { return nonFullScreenCanvasMargin_; }
    void setNonFullScreenCanvasMargin(double margin) { nonFullScreenCanvasMargin_ = margin; }
    [[nodiscard]] bool fullScreen() const { return fullScreen_; }
    void setFullScreen(bool flag) { fullScreen_ = flag; }
    [[nodiscard]] double layersDrawerWidth() const { return layersDrawerWidth_; }
    void setLayersDrawerWidth(double width) { layersDrawerWidth_ = width; }
    [[nodiscard]] double detailsDrawerWidth() const { return detailsDrawerWidth_; }
    void setDetailsDrawerWidth(double width) { detailsDrawerWidth_ = width; }

    // --- page geometry ----------------------------------------------------------------------
    // Counts below 1 count as 1 and above kMaximumPagesPerSide as that; a page side below
    // kMinimumPageSide counts as that, so no answer divides by zero or overflows.
    [[nodiscard]] std::int64_t printPageCount() const;
    // Pages across x page width, pages down x page height.
    [[nodiscard]] Size documentSize(Size pageSize) const;
    // The drawing plus the canvas margin on every side.
    [[nodiscard]] Size canvasSize(Size pageSize) const;
    // The 1-based number of the page under a point of the canvas (the pages start at the
    // margin, row 0 at the top); points beyond the pages give numbers beyond them.
    [[nodiscard]] Index pageNumberOfPoint(Point point, Size pageSize) const;
    // The rectangle of the page with a zero-based index.
    [[nodiscard]] Rect boundsOfPage(Index index, Size pageSize) const;

    // --- names of the background displays ---------------------------------------------------
    // "Background" and "Checkerboard" (through the lookup when localize); empty for other codes.
    [[nodiscard]] static QString backgroundDisplayName(std::int32_t code, bool localize);
    // 0 for a name it does not know.
    [[nodiscard]] static std::int32_t backgroundDisplayFromString(const QString &name, bool localize);
    [[nodiscard]] static const QStringList &backgroundDisplayNameStrings();

    // Same flags, counts, drawer widths and margin (0.005), canvas colours and display; then the
    // background colour for a solid display, or both checker colours and the square (0.05) for
    // any other. The screen-mode margins take no part.
    [[nodiscard]] bool targetMatches(const CLVPagesSpec &other) const;

    // Fills rect, which pictures host at full size, with the page background: a checkerboard
    // whose squares shrink with the picture, or (for a solid display, a host of 5 points or
    // less, or squares under 1 point) the background colour, over white when translucent.
    void drawBackgroundFillInRect(const Rect &rect, const Rect &host, PageBackgroundPainter &painter) const;

    // --- colour-space conversion of the drawing (only the background colour takes part) ------
    // One dictionary of the background colour in that space; empty when it cannot be converted.
    [[nodiscard]] PlistArray mappedColorDictionariesWithSupportedColorSpace(CLVSupportedColorSpace space) const;
    // Sets the background colour from the first dictionary; nothing for an empty array.
    void mapWithColorDictionaries(const PlistArray &dictionaries);
    [[nodiscard]] PlistArray unmappedColorDictionaries() const;
    [[nodiscard]] CLVSupportedColorSpace clvSupportedColorSpace() const;

    // --- stored form ------------------------------------------------------------------------
    [[nodiscard]] PlistDictionary propertyListRepresentation() const;
    // In place; a missing key keeps the current value, except the drawer widths (266 and 260)
    // and the attributes bar (shown). Unusable counts, lengths and colours are not taken.
    void loadPropertyListRepresentation(const PlistDictionary &dictionary);

    friend void copyPagesSpecSettings(CLVPagesSpec &target, const CLVPagesSpec &source);
    friend bool operator==(const CLVPagesSpec &, const CLVPagesSpec &) = default;

private:
    struct FactoryTag {};
    explicit CLVPagesSpec(FactoryTag);

    std::int64_t pagesAcross_ = 1;
    std::int64_t pagesDown_ = 1;
    bool numberAcrossFirst_ = true;
    bool showPageBreaks_ = false;
    bool displayRulers_ = false;
    bool displayAttributesBar_ = true;
    std::optional<Color> backgroundColor_;
    bool printBackground_ = false;
    std::int32_t backgroundDisplay_ = kBackgroundDisplaySolid;
    std::optional<Color> aCheckerColor_;
    std::optional<Color> bCheckerColor_;
    double sizeChecker_ = 8;
    std::optional<Color> canvasColor_;
    std::optional<Color> canvasBorderColor_;
    double canvasMargin_ = 0;
    double fullScreenCanvasMargin_ = 216;
    double nonFullScreenCanvasMargin_ = 0;
    bool fullScreen_ = false;
    double layersDrawerWidth_ = 266;
    double detailsDrawerWidth_ = 260;
};

// Sets the shared default for new drawings (CLVPagesSpec::userDefaultPagesSpec) for this run.
template <>
struct UserDefaultHandover<CLVPagesSpec> {
    using Type = const CLVPagesSpec &;
};
template <>
void setUserDefault<CLVPagesSpec>(const CLVPagesSpec &pagesSpec);

// Copies every setting of source into target.
void copyPagesSpecSettings(CLVPagesSpec &target, const CLVPagesSpec &source);

// The tiling dictionary that readers of foreign files put into the document they build: the
// stored default tiling with the given counts and flags, the canvas margin of the screen mode
// that the presentation options say, the rulers as stored (0), shown (1) or hidden (any other
// value), and the background colour when one is given.
[[nodiscard]] PlistDictionary exportPagesSpecPropertyList(std::int64_t pagesAcross, std::int64_t pagesDown,
                                                          bool numberAcrossFirst, bool showPageBreaks,
                                                          const std::optional<Color> &backgroundColor, int rulers,
                                                          std::uint64_t presentationOptions);

} // namespace velloran
