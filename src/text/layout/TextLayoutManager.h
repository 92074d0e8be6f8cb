// Lays the text of one TextStorage out into an ordered list of text containers, paragraph by
// paragraph with QTextLayout, and answers the questions that drawing, hit testing and editing ask
// of laid-out text.
//
// Lines. For each line the current container is asked for a line fragment: the proposal spans
// the container's width at the current y and is as tall as the line's font. The line takes the
// answered width (less the container's padding and the paragraph's indents) and position. When
// the container also answers a remaining rectangle, the next line goes there, at the same y.
// A zero answer closes the container and the text goes on at the top of the next one (this is how
// one text flows through linked areas); after the last container the rest of the text is not
// laid out. A line that comes out taller than proposed is asked for again with its own height,
// at most three times; a line that the container moved lower (past a stretch closed from end to
// end) is asked for again at its new place, so that it is shaped where it stands.
//
// Glyphs. A glyph index is a UTF-16 index into the text: one glyph slot per character, the
// null glyph where a character (a paragraph separator, the second half of a surrogate pair)
// draws nothing of its own. Glyph ranges and character ranges therefore coincide.
//
// Measurement. Every font is measured at 72 dots per inch, so lengths are document points and
// a layout is the same on every screen. A paragraph whose fonts are not a whole number of points
// is laid out at a scale where they are and measured back in points, so that a text at 10.5
// points is laid out and drawn at 10.5, not at the whole size the font engine would round it to.
//
// Attributes. Kern is absolute letter spacing; expansion stretches the glyphs (by e^expansion);
// baseline offset and superscript move glyphs vertically when drawn; obliqueness shears them;
// a positive stroke width draws outlines only, a negative one fill and outline, each |w| % of
// the font size. Underlines, strike-throughs, colours, backgrounds and shadows are drawn here.
// Paragraph styles give alignment, indents, spacings and tab stops.
//
// Ownership: the storage is borrowed (it tells the layout manager when it goes away); containers
// are shared. Main thread only.
#pragma once

#include "platform/Geometry.h"
#include "model/archive/CLVRange.h"
#include "text/layout/TextStorage.h"

#include <QFont>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class QTextLayout;

namespace velloran {

class GraphicsContext;
class TextContainer;

// One placed line of text.
struct LineFragment {
    Index containerIndex = 0;
    Rect rect;      // the container's answer, container coordinates
    Rect usedRect;  // the part the glyphs and padding take
    CLVRange characterRange;
    double baseline = 0;  // y of the baseline, container coordinates
    Index paragraphIndex = 0;
    int lineNumber = 0;  // within the paragraph's QTextLayout
};

class TextLayoutManager final : public TextStorageObserver {
public:
    TextLayoutManager();
    ~TextLayoutManager();
    TextLayoutManager(const TextLayoutManager &) = delete;
    TextLayoutManager &operator=(const TextLayoutManager &) = delete;

    // --- what is laid out, and where ------------------------------------------------------------
    [[nodiscard]] TextStorage *textStorage() const { return storage_; }
    // Attaches the storage (detaching the previous one); none detaches.
    void setTextStorage(TextStorage *storage);
    [[nodiscard]] const std::vector<std::shared_ptr<TextContainer>> &textContainers() const { return containers_; }
    // A container belongs to one layout manager at a time; one already held elsewhere is refused.
    bool addTextContainer(std::shared_ptr<TextContainer> container);
    void removeTextContainerAtIndex(Index index);
    // The font of text that carries none.
    [[nodiscard]] const QFont &defaultFont() const { return defaultFont_; }
    void setDefaultFont(const QFont &font);

    // --- layout ---------------------------------------------------------------------------------
    void invalidateLayout();
    void ensureLayout();
    // The glyph count: the text's length.
    [[nodiscard]] Index numberOfGlyphs() const;
    // The first character that found no room in any container; the text length when all fit.
    [[nodiscard]] Index firstUnlaidCharacterIndex();
    [[nodiscard]] std::span<const LineFragment> lineFragments();

    // --- questions about laid-out glyphs --------------------------------------------------------
    // The glyphs laid into the container; an empty range at the end of the text for none.
    [[nodiscard]] CLVRange glyphRangeForTextContainer(const TextContainer &container);
    // The union of the used rectangles of the container's lines; zero for none.
    [[nodiscard]] Rect usedRectForTextContainer(const TextContainer &container);
    // The line fragment holding the glyph; none for a glyph that was not laid out.
    [[nodiscard]] const LineFragment *lineFragmentForGlyphAtIndex(Index glyphIndex);
    [[nodiscard]] Rect lineFragmentRectForGlyphAtIndex(Index glyphIndex, CLVRange *effectiveRange = nullptr);
    [[nodiscard]] Rect lineFragmentUsedRectForGlyphAtIndex(Index glyphIndex, CLVRange *effectiveRange = nullptr);
    [[nodiscard]] TextContainer *textContainerForGlyphAtIndex(Index glyphIndex);
    // The glyph's left edge on its baseline, container coordinates; none when not laid out.
    [[nodiscard]] std::optional<Point> locationForGlyphAtIndex(Index glyphIndex);
    // The glyph of the container nearest the point, and in *fraction how far across it the
    // point lies (0 at its left edge, 1 at its right); kNotFound when the container holds no text.
    [[nodiscard]] Index glyphIndexForPoint(Point point, const TextContainer &container, double *fraction = nullptr);
    // One rectangle per line fragment of the container that holds part of the range, each as
    // tall as its line; a range that ends a paragraph reaches the end of its fragment.
    [[nodiscard]] std::vector<Rect> rectsForCharacterRange(CLVRange range, const TextContainer &container);
    [[nodiscard]] Rect boundingRectForGlyphRange(CLVRange range, const TextContainer &container);

    // The height of a line of text in the font, at 72 dots per inch.
    [[nodiscard]] static double defaultLineHeightForFont(const QFont &font);
    // How far the baseline of a line in the font lies above the line's bottom: its descent and
    // leading, at 72 dots per inch.
    [[nodiscard]] static double baselineDescentForFont(const QFont &font);
    // The font as the layout measures it (at 72 dots per inch).
    [[nodiscard]] static QFont layoutFont(const QFont &font);

    // --- drawing --------------------------------------------------------------------------------
    // The highlight behind each run of the range's lines that has a background colour, in the
    // container's coordinates: what drawBackgroundForGlyphRange fills, for writers that draw it
    // themselves.
    struct BackgroundRect {
        Rect rect;
        Color color;
    };
    [[nodiscard]] std::vector<BackgroundRect> backgroundRectsForGlyphRange(CLVRange range, const TextContainer &container);
    // Backgrounds of the glyphs of the range that lie in the container at `origin` (user space).
    void drawBackgroundForGlyphRange(GraphicsContext &context, CLVRange range, const TextContainer &container,
                                     Point origin);
    // The glyphs of the range that lie in the container, with their underlines, strike-throughs,
    // outlines, shears and shadows.
    void drawGlyphsForGlyphRange(GraphicsContext &context, CLVRange range, const TextContainer &container,
                                 Point origin);

    // --- TextStorageObserver ----------------------------------------------------------------------
    void textStorageEdited(TextStorage &storage, CLVRange edited, Index newLength) override;
    void textStorageWillBeDestroyed(TextStorage &storage) override;

    struct Paragraph;

    // The characters the line breaking has gone over since this manager was made: for each line
    // broken at a word, the way to the first place after it where it could break; for each line
    // cut inside a word, the line and the measuring that chose to cut it. Stays in proportion to
    // the text, however long its words.
    [[nodiscard]] std::int64_t lineBreakingWork() const { return lineBreakingWork_; }

private:
    void layOutText();
    [[nodiscard]] std::optional<std::size_t> relayoutParagraph(Index from) const;
    [[nodiscard]] Index containerIndexOf(const TextContainer &container) const;
    [[nodiscard]] const Paragraph &paragraphOf(const LineFragment &fragment) const;

    TextStorage *storage_ = nullptr;
    std::vector<std::shared_ptr<TextContainer>> containers_;
    QFont defaultFont_;
    bool valid_ = false;
    // Where the next pass starts: paragraphs that end before this character are kept as laid
    // out. An edit of the storage moves it back to the edit; every other change to 0.
    Index relayoutFrom_ = 0;
    std::vector<std::unique_ptr<Paragraph>> paragraphs_;
    std::vector<LineFragment> fragments_;
    Index firstUnlaid_ = 0;
    std::int64_t lineBreakingWork_ = 0;
};

} // namespace velloran
