/*
 * Builds a tree of SVG text elements and turns it into styled text with positions and bounds.
 * Attributes are read first, each recorded with a mask bit that tells a given value from an
 * inherited one; character data is then decoded into the element it stands in, and text standing
 * beside child spans is moved into spans of its own. Asking for the content collapses white space
 * across the spans and joins them, choosing a separator from where each span is placed. Content,
 * attributes, position and bounds are cached behind separate valid flags, so code that changes a
 * span's text must invalidate it and the spans above it. A last step splits a text whose spans do
 * not form one block into several texts that share the original spans.
 */
#include "formats/svg/in/SvgTextElements.h"

#include "formats/svg/in/SvgValues.h"
#include "foundation/ErrorCatalogue.h"
#include "model/archive/CLVCharacterMap.h"
#include "model/graphic/CLVGraphic.h"
#include "text/fonts/ExactFontMetrics.h"
#include "text/layout/TextLayoutManager.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace velloran {

namespace {

// Just these four characters count. A no-break space is not among them, so it survives the
// trimming and collapsing done here.
bool svgTextIsWhite(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

// Default handling of one piece of character data: line ends and tabs made spaces and runs of
// spaces collapsed to one, as browsers and SVG 2's white-space rules read it (SVG 1.1 dropped line
// ends, which runs together words written on lines of their own). A space at either end stays: whether it shows depends on what stands
// beside the piece, which the text decides when its pieces are joined (trimmed at the text's
// ends, collapsed with a space across a span's boundary).
QString svgTextCollapseDefault(const QString &raw)
{
    QString out;
    out.reserve(raw.size());
    for (QChar c : raw) {
        if (c == u'\r' || c == u'\n' || c == u'\t')
            c = u' ';
        // Compares with what was already written, not with the raw text, so mixed white space
        // collapses too: "a", space, line end, space, "b" gives "a b".
        if (c == u' ' && !out.isEmpty() && out.back() == u' ')
            continue;
        out.append(c);
    }
    return out;
}

// True for an empty text as well, so a caller that needs real spaces must test for emptiness
// first. Tabs and line ends need no test, because the text has had them turned into spaces by
// then.
bool svgTextOnlySpaces(const QString &text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c == u' '; });
}

// The number of spaces a gap shows, in space widths w: none up to 0.6 w, then one more space past
// each of 1.2 w, 2.2 w, ... 8.2 w.
int svgTextSpacesForGap(double gap, double w)
{
    // Written as a negated comparison so that a gap that is not a number also gives no space.
    if (!(gap > 0.6 * w))
        return 0;
    int k = 0;
    // With w = 10, a gap of 7 passes no step and gives 1 space, while a gap of 25 passes 12 and 22
    // and gives 3. Eight steps cap the result at 9 spaces, however wide the gap.
    for (int step = 0; step < 8; ++step)
        if (gap > (1.2 + step) * w)
            ++k;
    return 1 + k;
}

// Replaces character for character, so the length stays the same and a carriage return followed by
// a line feed becomes two spaces.
QString svgTextPreserve(const QString &raw)
{
    QString out = raw;
    for (QChar &c : out)
        if (c == u'\r' || c == u'\n' || c == u'\t')
            c = u' ';
    return out;
}

// Accepts null attributes and attributes without a font; both fall back to the default QFont. The
// measuring helpers get their run fonts here, so that widths and heights come from the same font.
QFont svgTextRunFont(const TextRunAttributes *attributes)
{
    return TextLayoutManager::layoutFont(attributes && attributes->font ? *attributes->font : QFont());
}

// Callers measure a space as the width of "x x" less that of "xx", which gives the space as it
// sits between letters.
double svgTextWidthWith(const QString &text, const std::shared_ptr<const TextRunAttributes> &attributes)
{
    return ExactFontMetrics(svgTextRunFont(attributes.get())).horizontalAdvance(text);
}

// Null when there are no runs, which the font and width helpers above accept.
std::shared_ptr<const TextRunAttributes> svgTextFirstAttributes(const AttributedText &text)
{
    return text.runs.empty() ? nullptr : text.runs.front().attributes;
}

// Keeps the rule the other helpers rely on: runs lie end to end, cover the whole text and are
// never empty. Every addition to a joined text goes through here for that reason.
void svgTextAppendRun(AttributedText &to, const QString &piece, std::shared_ptr<const TextRunAttributes> attributes)
{
    if (piece.isEmpty())
        return;
    // Compares the pointers, not the values behind them, so two equal sets of attributes held in
    // different objects stay separate runs.
    if (!to.runs.empty() && to.runs.back().attributes == attributes) {
        to.runs.back().length += piece.size();
    } else {
        // The location is the text's length before the piece is added, so the append has to come
        // after this.
        to.runs.push_back({static_cast<Index>(to.text.size()), static_cast<Index>(piece.size()), std::move(attributes)});
    }
    to.text.append(piece);
}

// Shortens text and runs together. With runs of 3 and 2 characters and a count of 3, the text
// keeps 2 characters, the second run (starting at 3) is dropped and the first is cut to length 2.
void svgTextChopEnd(AttributedText &text, Index count)
{
    text.text.chop(count);
    const Index length = text.text.size();
    while (!text.runs.empty() && text.runs.back().location >= length)
        text.runs.pop_back();
    if (!text.runs.empty())
        text.runs.back().length = length - text.runs.back().location;
}

// Adds a piece with its separator: the result's trailing white space goes, the piece's leading
// white space goes (a piece of white space only keeps its last character).
void svgTextAppendPiece(AttributedText &result, const AttributedText &piece, const QString &separator)
{
    // A result of a single white character is left as it is. For longer ones the white space goes
    // before the separator is added, so "ab " joined to "  cd" by a line end gives "ab", line end,
    // "cd" with no spaces around the break.
    if (result.text.size() >= 2 && svgTextIsWhite(result.text.back())) {
        Index n = 0;
        while (n < result.text.size() && svgTextIsWhite(result.text[result.text.size() - 1 - n]))
            ++n;
        svgTextChopEnd(result, n);
    }
    if (piece.text.isEmpty())
        return;
    Index skip = 0;
    while (skip < piece.text.size() && svgTextIsWhite(piece.text[skip]))
        ++skip;
    if (skip == piece.text.size())
        skip = piece.text.size() - 1;
    // The separator takes the attributes of the text before it. The test for an empty result also
    // guards runs.back(), since the trimming above may have removed every run.
    if (!separator.isEmpty() && !result.text.isEmpty())
        svgTextAppendRun(result, separator, result.runs.back().attributes);
    for (const TextRun &run : piece.runs) {
        // Runs wholly inside the skipped white space fall out and the run across its end is cut.
        // With a skip of 2 and runs at 0 (length 1) and 1 (length 4), the first gives nothing and
        // the second gives characters 2 to 4.
        const Index from = std::max(run.location, skip);
        if (from < run.location + run.length)
            svgTextAppendRun(result, piece.text.mid(from, run.location + run.length - from), run.attributes);
    }
}

// The text without the white space that ends it.
AttributedText svgTextWithoutTrailingWhite(const AttributedText &text)
{
    Index n = 0;
    while (n < text.text.size() && svgTextIsWhite(text.text[text.text.size() - 1 - n]))
        ++n;
    AttributedText shown = text;
    svgTextChopEnd(shown, n);
    return shown;
}

} // namespace

// Measures the text as a single row: widths add up over the runs, and the height is the largest
// ascent plus the largest descent, which may come from different runs. Line ends add no row, and a
// text without runs measures zero.
Size svgMeasureAttributedText(const AttributedText &text)
{
    double width = 0, ascent = 0, descent = 0;
    for (const TextRun &run : text.runs) {
        const ExactFontMetrics metrics(svgTextRunFont(run.attributes.get()));
        width += metrics.horizontalAdvance(text.text.mid(run.location, run.length));
        ascent = std::max(ascent, metrics.ascent());
        descent = std::max(descent, metrics.descent());
    }
    return {width, ascent + descent};
}

CLVSVGImportText::CLVSVGImportText(Kind kind, bool preserve)
    : kind_(kind), readerPreservedAtStart_(preserve),
      whiteSpaceHandling_(preserve ? kSvgWhiteSpacePreserveCode : kSvgWhiteSpaceDefaultCode)
{
    if (kind == Kind::TextPath)
        mask_ |= kSvgTextIsTextPath;
}

// Reads the attributes that are present and leaves the members of absent ones alone. Horizontal
// lengths are read against ref.width and vertical ones against ref.height. False is returned only
// when there is no dropped-features list.
bool CLVSVGImportText::loadFromAttributes(const SvgAttributes &attributes, Size ref, double pixelFactor, CLVError *error,
                                          SvgDroppedFeatures *dropped)
{
    // With a dropped-features list, an attribute that does not read is noted and not given;
    // without one it is the text's error.
    CLVError ignored;
    // With a list, parsing errors go into a local that is thrown away, so the caller's error stays
    // untouched while loading goes on.
    CLVError *failure = dropped ? &ignored : error;
    // For values judged here, where no parser has filled in the error: without a list the given
    // function sets it and its result is returned.
    const auto unread = [&](std::string_view name, bool (*fill)(CLVError *)) {
        if (!dropped)
            return fill(error);
        dropped->note(name);
        return true;
    };
    // For values a parser has already refused. The error was written through failure by then, so
    // only the result is left to decide.
    const auto unreadValue = [&](std::string_view name) {
        if (!dropped)
            return false;
        dropped->note(name);
        return true;
    };
    if (const std::string *id = svgAttribute(attributes, "id"))
        setName(QString::fromStdString(*id));
    if (const std::string *x = svgAttribute(attributes, "x")) {
        std::vector<double> list;
        if (parseSVGLengthList(x, &ref.width, start_.x, &list, failure, pixelFactor)) {
            // The list is kept just for two or more positions; a single x is fully held by
            // start_.x.
            if (list.size() >= 2)
                xPositions_ = std::move(list);
            mask_ |= kSvgTextXGiven;
        } else if (!unreadValue("x")) {
            return false;
        } else {
            // Resets the value so that nothing a failed parse left behind remains, and leaves the
            // given bit off, so the x of an enclosing text is used.
            start_.x = 0;
        }
    }
    if (const std::string *y = svgAttribute(attributes, "y")) {
        if (parseSVGLength(y, &ref.height, start_.y, failure, pixelFactor))
            mask_ |= kSvgTextYGiven;
        else if (!unreadValue("y"))
            return false;
        else
            start_.y = 0;
    }
    // Handles dx and dy alike. A value in em or ex loses its two-letter unit before parsing and
    // the unit is kept as a mask bit: "1.2em" is stored as 1.2 with the em bit. The conversion
    // waits for getTextPosition, since it needs the font.
    const auto shift = [&](const char *name, const double *reference, double &value, std::uint32_t given,
                           std::uint32_t em, std::uint32_t ex) {
        const std::string *text = svgAttribute(attributes, name);
        if (!text)
            return true;
        std::string number = *text;
        // At least three characters are asked for so that something is left to parse once the unit
        // is cut off.
        if (number.size() >= 3 && number.find("em") != std::string::npos) {
            mask_ |= em;
            number.resize(number.size() - 2);
        } else if (number.size() >= 3 && number.find("ex") != std::string::npos) {
            mask_ |= ex;
            number.resize(number.size() - 2);
        }
        if (!parseSVGLength(&number, reference, value, failure, pixelFactor)) {
            // The unit bits were set before the parse and must go again, because the joining tests
            // the em bits without looking at the given bit and would otherwise act on a shift that
            // was not read.
            mask_ &= ~(em | ex);
            value = 0;
            return unreadValue(name);
        }
        mask_ |= given;
        return true;
    };
    if (!shift("dx", &ref.width, shift_.x, kSvgTextDxGiven, kSvgTextDxInEm, kSvgTextDxInEx)
        || !shift("dy", &ref.height, shift_.y, kSvgTextDyGiven, kSvgTextDyInEm, kSvgTextDyInEx))
        return false;
    if (const std::string *rotate = svgAttribute(attributes, "rotate")) {
        CLVError unreadAngle;
        if (rotate->empty()) {
            if (!unread("rotate", &setSVGTextError))
                return false;
        } else if (parseSVGAngle(*rotate, angle_, &unreadAngle)) {
            mask_ |= kSvgTextRotateGiven;
        }
    }
    // The given bit is set just for the two known keywords. Any other value leaves it off, so the
    // element goes on taking its handling from its parent.
    if (const std::string *space = svgAttribute(attributes, "xml:space")) {
        if (*space == "preserve") {
            whiteSpaceHandling_ = kSvgWhiteSpacePreserveCode;
            mask_ |= kSvgTextXmlSpaceGiven;
        } else if (*space == "default") {
            whiteSpaceHandling_ = kSvgWhiteSpaceDefaultCode;
            mask_ |= kSvgTextXmlSpaceGiven;
        } else if (!unread("xml:space", space->size() != 7 && space->size() != 8 ? &setSVGTextError : &setSVGFontError)) {
            return false;
        }
    }
    if (const std::string *decoration = svgAttribute(attributes, "text-decoration")) {
        // Kept so that a list with an unknown word can be undone as a whole: words before the bad
        // one have already changed decoration_.
        const auto before = decoration_;
        decoration_ = 0;
        bool known = true;
        const std::string &d = *decoration;
        std::size_t i = 0;
        while (i < d.size()) {
            while (i < d.size() && (d[i] == ',' || d[i] == ' ' || d[i] == '\t' || d[i] == '\r' || d[i] == '\n'))
                ++i;
            if (i >= d.size())
                break;
            std::string_view word;
            // A quoted word ends at the matching quote, or at the end of the value if there is
            // none. Both branches move i past at least one character, so the loop ends.
            if (d[i] == '"' || d[i] == '\'') {
                const std::size_t end = d.find(d[i], i + 1);
                word = std::string_view(d).substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1);
                i = end == std::string::npos ? d.size() : end + 1;
            } else {
                const std::size_t end = d.find(',', i);
                word = std::string_view(d).substr(i, end == std::string::npos ? std::string::npos : end - i);
                i = end == std::string::npos ? d.size() : end;
            }
            // Clears what the words before it set, and later words still count: "underline, none,
            // overline" leaves overline alone. "blink" is accepted further down but sets no bit.
            if (word == "none")
                decoration_ = 0;
            else if (word == "overline")
                decoration_ |= kSvgDecorationOverline;
            else if (word == "underline")
                decoration_ |= kSvgDecorationUnderline;
            else if (word == "line-through")
                decoration_ |= kSvgDecorationLineThrough;
            else if (word != "blink")
                known = false;
        }
        // Set for "none" too, so that a span can switch off the underline of the text around it:
        // its own empty value is then used instead of the parent's.
        if (known)
            mask_ |= kSvgTextOwnDecoration;
        else if (!unread("text-decoration", &setSVGFontError))
            return false;
        else
            decoration_ = before;
    }
    if (const std::string *baseline = svgAttribute(attributes, "baseline-shift")) {
        baselineShift_ = parseSvgBaselineShift(*baseline);
        mask_ |= kSvgTextOwnDecoration;
    }
    return true;
}

// Adds bytes to raw_ and rebuilds text_ from all of them, so white space also collapses where two
// pieces meet: "a " and then " b" give "a b". Whatever was changed in text_ before is overwritten.
// The white-space handling is asked for here, so the attributes and the parent must be in place
// before the first piece comes. An empty piece changes nothing.
bool CLVSVGImportText::acceptRawText(std::string_view piece, CLVError *error)
{
    if (piece.empty())
        return true;
    raw_.append(piece);
    const QString decoded = QString::fromUtf8(raw_);
    // A replacement character in the result means bad UTF-8 only if its own three bytes do not
    // occur in the source; a document may contain that character itself. A piece that ends in the
    // middle of a character fails here as well.
    if (decoded.contains(QChar::ReplacementCharacter) && !raw_.empty() && raw_.find("\xEF\xBF\xBD") == std::string::npos)
        return setSVGStringEncodingError(error);
    text_ = getWhiteSpaceHandling() == kSvgWhiteSpacePreserveCode ? svgTextPreserve(decoded)
                                                                   : svgTextCollapseDefault(decoded);
    return true;
}

// Works from the raw bytes, not from text_, so the collapsing across spans does not show here. In
// default handling a line end together with the white space around it becomes one space, while
// runs of spaces within a line stay: "  a ", line end, "   b", line end gives "  a b".
QString CLVSVGImportText::glyphCharacters() const
{
    const QString raw = QString::fromUtf8(raw_);
    if (getWhiteSpaceHandling() == kSvgWhiteSpacePreserveCode)
        return svgTextPreserve(raw);
    const auto isBreak = [](QChar c) { return c == u'\n' || c == u'\r'; };
    const auto isWhite = [&](QChar c) { return c == u' ' || c == u'\t' || isBreak(c); };
    QString drawn;
    drawn.reserve(raw.size());
    bool afterBreak = false;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw[i];
        if (isBreak(c)) {
            // Spaces before the break go now. If nothing but spaces came before it, drawn is empty
            // again and the break shows nothing.
            while (!drawn.isEmpty() && drawn.back() == u' ')
                drawn.chop(1);
            while (i + 1 < raw.size() && isWhite(raw[i + 1]))
                ++i;
            // The space for the break waits until another character follows, so a break at the end
            // of the text adds none.
            afterBreak = true;
            continue;
        }
        if (afterBreak && !drawn.isEmpty())
            drawn += u' ';
        afterBreak = false;
        drawn += c == u'\t' ? QChar(u' ') : c;
    }
    return drawn;
}

// The bit has the reverse sense of the flag, so an element takes part unless it is told otherwise.
void CLVSVGImportText::setParticipateInPositionDefinition(bool flag)
{
    if (flag)
        mask_ &= ~kSvgTextNoPositionPart;
    else
        mask_ |= kSvgTextNoPositionPart;
}

// The cast is unchecked: each child must be a CLVSVGImportText and the index must be below
// spanCount(). The child comes back modifiable even from a const element, which the collapsing and
// splitting use.
CLVSVGImportText &CLVSVGImportText::span(std::size_t index) const
{
    return static_cast<CLVSVGImportText &>(*children()[index]);
}

// The lookups of inherited values climb through this, and null ends the climb.
CLVSVGImportText *CLVSVGImportText::textParent() const
{
    return xmlElementAs<CLVSVGImportText>(parent());
}

// The nearest font wins as a whole; nothing is merged from fonts further up. The pointer leads
// into this element or one above it, so it holds only as long as that element keeps its font.
const SvgTextFont *CLVSVGImportText::getSVGFont() const
{
    if (font_)
        return &*font_;
    const CLVSVGImportText *up = textParent();
    return up ? up->getSVGFont() : nullptr;
}

// Null means that no element up to the top has a style, which textAttributes treats as not final.
const CLVSVGGraphicStyle *CLVSVGImportText::getTextGraphicStyle() const
{
    if (style_)
        return &*style_;
    const CLVSVGImportText *up = textParent();
    return up ? up->getTextGraphicStyle() : nullptr;
}

// The element's own xml:space comes first, then the chain of parents. The reader's setting from
// construction counts only where the chain ends, so a span with a text above it does not use its
// own copy.
std::int32_t CLVSVGImportText::getWhiteSpaceHandling() const
{
    if (mask_ & kSvgTextXmlSpaceGiven)
        return whiteSpaceHandling_;
    if (const CLVSVGImportText *up = textParent())
        return up->getWhiteSpaceHandling();
    return readerPreservedAtStart_ ? kSvgWhiteSpacePreserveCode : kSvgWhiteSpaceDefaultCode;
}

// Asks the bit and not the value, because a decoration of 0 may be a deliberate "none".
std::int32_t CLVSVGImportText::getSVGTextDecoration() const
{
    if (mask_ & kSvgTextOwnDecoration)
        return decoration_;
    const CLVSVGImportText *up = textParent();
    return up ? up->getSVGTextDecoration() : 0;
}

// Gives the nearest given x, without any dx, and 0 if no element has one. The y below follows the
// same rule.
double CLVSVGImportText::getXCoordinate() const
{
    if (mask_ & kSvgTextXGiven)
        return start_.x;
    const CLVSVGImportText *up = textParent();
    return up ? up->getXCoordinate() : 0;
}

double CLVSVGImportText::getYCoordinate() const
{
    if (mask_ & kSvgTextYGiven)
        return start_.y;
    const CLVSVGImportText *up = textParent();
    return up ? up->getYCoordinate() : 0;
}

// Builds the drawing attributes from the inherited font, style and decoration. Each rebuild makes
// a new shared object, and because runs merge by pointer, texts built from different objects stay
// in separate runs. The reference is to the member, which a later rebuild replaces.
const std::shared_ptr<const TextRunAttributes> &CLVSVGImportText::textAttributes()
{
    if (attributesValid_)
        return attributes_;
    auto attributes = std::make_shared<TextRunAttributes>();
    const SvgTextFont *font = getSVGFont();
    const std::int32_t baseline = font ? font->baseline : baselineShift_;
    const std::int32_t anchor = font ? font->anchor : kSvgAnchorStart;
    if (font)
        attributes->font = font->textFont();
    const Color clear = Color::rgb(CLVSupportedColorSpace::DisplayP3, 0, 0, 0, 0);
    const CLVSVGGraphicStyle *style = getTextGraphicStyle();
    if (style) {
        if (style->drawsLine()) {
            const double size = font ? font->pointSize() : 12.0;
            // The stroke width is a percentage of the font size: a line of 2 at size 16 gives
            // 12.5. Sizes of 0.1 or less would blow the quotient up, so they get a fixed 3.
            attributes->strokeWidth = size > 0.1 ? style->lineWidth() * 100.0 / size : 3.0;
            if (style->lineColor())
                attributes->strokeColor = style->lineColor();
            if (style->drawsFill()) {
                // A negative width stands for filling and stroking together, a positive one for
                // the stroke alone.
                attributes->strokeWidth = -attributes->strokeWidth;
                attributes->foreColor = style->fillColor();
            } else {
                // The fill has to be made transparent explicitly, so that outlined text does not
                // get a fill colour from elsewhere.
                attributes->foreColor = clear;
            }
        } else {
            // A style with neither line nor fill gives transparent text: it is not seen but still
            // takes up its room.
            attributes->foreColor = style->drawsFill() ? style->fillColor() : std::optional<Color>(clear);
        }
    }
    const std::int32_t decoration = getSVGTextDecoration();
    if (decoration & kSvgDecorationUnderline)
        attributes->underline = 1;
    if (decoration & kSvgDecorationLineThrough)
        attributes->strike = 1;
    if (baseline == kSvgBaselineSub)
        attributes->superscript = -1;
    else if (baseline == kSvgBaselineSuper)
        attributes->superscript = 1;
    if (anchor == kSvgAnchorMiddle || anchor == kSvgAnchorEnd) {
        ParagraphStyle paragraph;
        paragraph.alignment = anchor == kSvgAnchorMiddle ? kTextAlignmentCenter : kTextAlignmentRight;
        attributes->paragraphStyle = paragraph;
    }
    attributes_ = std::move(attributes);
    // Without a style the result is not kept as valid, so a style set later on this element or
    // above it is picked up at the next call.
    attributesValid_ = style != nullptr;
    return attributes_;
}

// Goes down through the last child at each level to the element whose characters end the text so
// far. Null when there are no children yet or when a text path lies on the way.
CLVSVGImportText *CLVSVGImportText::lastTextLeaf()
{
    CLVSVGImportText *leaf = this;
    while (!leaf->children().empty()) {
        leaf = &leaf->span(leaf->spanCount() - 1);
        // A text path's characters go along its path: what follows it is not part of them.
        if (leaf->mask_ & kSvgTextIsTextPath)
            return nullptr;
    }
    return leaf == this ? nullptr : leaf;
}

// Turns the characters standing directly in this element into a child span, so that loose text and
// spans keep their reading order. As the new span goes to the end of the children, this must run
// before the next span is added. Without a font or style of its own, the span inherits from this
// element. A null next means that no span follows.
void CLVSVGImportText::movePendingTextIntoSpan(bool takesPartInPosition, std::optional<SvgTextFont> font,
                                               std::optional<CLVSVGGraphicStyle> style, const CLVSVGImportText *next)
{
    if (!text_.isEmpty() && svgTextOnlySpaces(text_)) {
        // White space between spans separates their words: it goes to the end of the span
        // before. At the text's end, before a span placed anew (which starts a new run of
        // text) and after a text path it shows nothing; at the start of a text it is the text's
        // leading space, which only preserve handling keeps.
        const bool placedAnew = next && (next->mask_ & kSvgTextXGiven) && (next->mask_ & kSvgTextYGiven);
        // Holds for a whole text only. White space at the end of a nested span may still part its
        // words from what follows that span, so it is kept.
        const bool textEnds = kind_ == Kind::Text && !next;
        CLVSVGImportText *before = placedAnew || textEnds ? nullptr : lastTextLeaf();
        if (before) {
            // Collapsed with a space that ends the span before, unless preserved.
            if (getWhiteSpaceHandling() == kSvgWhiteSpacePreserveCode || !before->text_.endsWith(u' '))
                before->text_ += text_;
            // The raw bytes are added even when the space itself was collapsed away, so they stay
            // complete for glyphCharacters.
            before->raw_ += raw_;
            before->invalidateTextContent();
        }
        const bool leading = !placedAnew && !textEnds && children().empty();
        // White space gets past this only at the start of an element, and there only in a nested
        // span or under preserve handling; it then becomes a span of its own below. In all other
        // cases it has been handed to the span before or is dropped.
        if (before || !leading || (kind_ == Kind::Text && getWhiteSpaceHandling() != kSvgWhiteSpacePreserveCode)) {
            text_.clear();
            raw_.clear();
            return;
        }
    }
    if (text_.isEmpty()) {
        raw_.clear();
        return;
    }
    auto pending = std::make_shared<CLVSVGImportText>(Kind::Span, readerPreservedAtStart_);
    pending->text_ = std::move(text_);
    pending->raw_ = std::move(raw_);
    pending->setParticipateInPositionDefinition(takesPartInPosition);
    pending->font_ = std::move(font);
    pending->style_ = std::move(style);
    // A moved-from string has no promised content, so both are emptied before new character data
    // can arrive.
    text_.clear();
    raw_.clear();
    addChild(pending);
}

// Edits the text_ of the leaves so that at most one space shows where two spans meet and none at
// the ends of a run of text. "Hello " and " world " become "Hello " and "world". Leaves under
// preserve handling are not changed, but a space that ends one still swallows the leading space of
// a default leaf after it.
void CLVSVGImportText::collapseWhiteSpaceAcrossSpans()
{
    const auto isDefault = [](const CLVSVGImportText &element) {
        return element.getWhiteSpaceHandling() != kSvgWhiteSpacePreserveCode;
    };
    // The spans between the leaf and this element cache joined text that contains the leaf, so
    // they are invalidated too. The walk stops at this element, whose content is being rebuilt. A
    // span taken over from another text keeps its old parent, so there the walk goes on to the
    // top.
    const auto invalidate = [this](CLVSVGImportText &leaf) {
        for (CLVSVGImportText *up = &leaf; up && up != this; up = up->textParent())
            up->invalidateTextContent();
    };
    if (children().empty()) {
        if (isDefault(*this)) {
            while (text_.startsWith(u' '))
                text_.remove(0, 1);
            while (text_.endsWith(u' '))
                text_.chop(1);
        }
        return;
    }
    // The leaf that ends the text so far, and whether a space ends it (at the start of a run of
    // text nothing stands before the next leaf, so its leading space goes too).
    CLVSVGImportText *last = nullptr;
    bool afterSpace = true;
    // Closes a run of text: the space that ends it goes, and the next leaf counts as standing at a
    // start, so its leading space goes too.
    const auto endRun = [&] {
        if (last && isDefault(*last) && last->text_.endsWith(u' ')) {
            while (last->text_.endsWith(u' '))
                last->text_.chop(1);
            invalidate(*last);
        }
        last = nullptr;
        afterSpace = true;
    };
    // Visits the leaves in reading order. It is a std::function because it calls itself for nested
    // spans.
    const std::function<void(CLVSVGImportText &)> visit = [&](CLVSVGImportText &element) {
        if (!element.children().empty()) {
            for (std::size_t i = 0; i < element.spanCount(); ++i)
                visit(element.span(i));
            return;
        }
        if (afterSpace && isDefault(element) && element.text_.startsWith(u' ')) {
            element.text_.remove(0, 1);
            invalidate(element);
        }
        // A leaf that is empty, or has just become so, leaves the state as it was. For "a ", " "
        // and " b" the middle one vanishes and the last still loses its space, giving "a b".
        if (element.text_.isEmpty())
            return;
        afterSpace = element.text_.back() == u' ';
        last = &element;
    };
    for (std::size_t i = 0; i < spanCount(); ++i) {
        CLVSVGImportText &c = span(i);
        // A span placed by its own x or y, shifted in em, a text path or a flowed paragraph starts
        // a run of text of its own: the joining puts the separator its place asks for.
        constexpr std::uint32_t ownRun = kSvgTextXGiven | kSvgTextYGiven | kSvgTextDxInEm | kSvgTextDyInEm | kSvgTextIsTextPath;
        if (i > 0 && (flowRoot_ || (c.mask_ & ownRun)))
            endRun();
        // Its characters are collapsed by spanContent as a run of their own. The state is that of
        // a fresh start at this point, so the span after the path loses its leading space.
        if (c.mask_ & kSvgTextIsTextPath)
            continue;
        visit(c);
    }
    endRun();
}

namespace {

// Text set in a font whose font map row names a character map is recoded through that map of
// the shared set (read at the first need, from this loading thread).
QString svgTextThroughCharacterMap(const QString &text, const SvgTextFont *font)
{
    // The text comes back unchanged when the font names no map, and also when the set or the named
    // map is not found.
    if (!font || !font->charMapName)
        return text;
    // Held in a local so that the set stays alive while the plain pointer taken from it is used.
    const std::shared_ptr<const CLVCharacterMapSet> maps = CharacterMapStore::shared().snapshotLoadingIfNeeded();
    const CLVCharacterMap *map = maps ? maps->characterMapWithName(*font->charMapName) : nullptr;
    return map ? map->charMapString(text) : text;
}

} // namespace

// Gives the element's joined text, built at the first call and kept until it is invalidated.
// Building may change the tree: loose text becomes a span and the leaves lose white space. The
// reference is to the member, so a rebuild changes what a caller holds.
const AttributedText &CLVSVGImportText::textContent()
{
    if (contentValid_)
        return content_;
    content_ = {};
    if (kind_ == Kind::TextPath) {
        // Its characters go along its path, never into the text that holds it.
    } else if (children().empty()) {
        if (kind_ == Kind::Text)
            collapseWhiteSpaceAcrossSpans();
        // The recoding is done on the way into the content, once per leaf and with that leaf's
        // font; text_ keeps the characters as read, so a rebuild does not recode twice.
        if (!text_.isEmpty())
            svgTextAppendRun(content_, svgTextThroughCharacterMap(text_, getSVGFont()), textAttributes());
    } else {
        // Text left after the last span has to become a span before the collapsing and joining,
        // which look at children only. It takes no part in positioning, so the bounds put it right
        // after the span before.
        movePendingTextIntoSpan(false, std::nullopt, std::nullopt);
        if (kind_ == Kind::Text) {
            // Has to come before the joining: it changes the leaves' text and drops their cached
            // content, which the joining then reads.
            collapseWhiteSpaceAcrossSpans();
            buildJoinedContent();
        }
        else
            for (std::size_t i = 0; i < spanCount(); ++i) {
                // Spans inside a span are strung together without separators; only a whole text
                // works out gaps and line ends.
                const AttributedText &piece = span(i).textContent();
                for (const TextRun &run : piece.runs)
                    svgTextAppendRun(content_, piece.text.mid(run.location, run.length), run.attributes);
            }
    }
    contentValid_ = true;
    return content_;
}

// Joins the spans of a text, choosing for each a separator that shows its placement as characters:
// a line end for a lower row, spaces for a gap, nothing for text that runs on. Spans without
// characters are passed over, and if all are empty the content stays empty.
void CLVSVGImportText::buildJoinedContent()
{
    std::size_t first = 0;
    while (first < spanCount() && span(first).textContent().text.isEmpty())
        ++first;
    if (first == spanCount())
        return;
    content_ = span(first).textContent();
    const bool preserve = getWhiteSpaceHandling() == kSvgWhiteSpacePreserveCode;
    // The x where the text on the current row ends; unset until a span with both x and y has been
    // compared with the one before it.
    std::optional<double> lineEnd;
    double scale = 0;
    // Font measures are divided by the font's scale factor to compare them with positions. A
    // factor near zero, or no font, leaves them as they are and avoids a division by zero.
    const auto scaled = [&](double v) { return scale > 0.0001 ? v / scale : v; };
    for (std::size_t i = first + 1; i < spanCount(); ++i) {
        CLVSVGImportText &c = span(i);
        CLVSVGImportText &p = span(i - 1);
        const AttributedText &piece = c.textContent();
        if (piece.text.isEmpty())
            continue;
        const bool hasXY = (c.mask_ & kSvgTextXGiven) && (c.mask_ & kSvgTextYGiven);
        const Point cp = c.getTextPosition();
        const Point pp = p.getTextPosition();
        QString separator;
        // Preserved text keeps all its white space, so nothing is trimmed here and no gap is
        // filled with spaces; only a line end may be added. With a previous span 20 high, a placed
        // span starts a new line once it lies more than 3 lower.
        if (preserve) {
            if (hasXY)
                separator = cp.y > pp.y + 0.15 * p.textBounds().size.height ? QStringLiteral("\n") : QString();
            else
                separator = (c.mask_ & kSvgTextDyInEm) && c.shift_.y > 0.6 ? QStringLiteral("\n") : QString();
            if (!separator.isEmpty())
                svgTextAppendRun(content_, separator, content_.runs.back().attributes);
            for (const TextRun &run : piece.runs)
                svgTextAppendRun(content_, piece.text.mid(run.location, run.length), run.attributes);
            continue;
        }
        const std::shared_ptr<const TextRunAttributes> firstAttributes = svgTextFirstAttributes(piece);
        if (hasXY) {
            const SvgTextFont *font = c.getSVGFont();
            scale = font ? font->scaledByFactor : 0;
            const double h = scaled(c.textBounds().size.height);
            // Less than a fifth of the height counts as the same row: with a height of 20,
            // differences below 4. A span further up gets no separator at all.
            if (std::abs(cp.y - pp.y) < 0.2 * h) {
                if (!lineEnd)
                    lineEnd = pp.x + scaled(svgMeasureAttributedText(p.textContent()).width);
                const double w = scaled(svgTextWidthWith(QStringLiteral("x x"), firstAttributes)
                                        - svgTextWidthWith(QStringLiteral("xx"), firstAttributes));
                if (cp.x > *lineEnd + 0.6 * w) {
                    // The thresholds of svgTextSpacesForGap, measured from the end of the row.
                    // With the end at 100 and a space of 5, an x of 112 is past 103, 106 and 111
                    // but not 116, which makes 3 spaces.
                    int k = 0;
                    for (int step = 0; step < 8; ++step)
                        if (cp.x > *lineEnd + (1.2 + step) * w)
                            ++k;
                    separator = QString(1 + k, u' ');
                }
            } else if (cp.y > pp.y + 0.15 * h) {
                separator = QStringLiteral("\n");
            }
            lineEnd = cp.x + scaled(svgMeasureAttributedText(piece).width);
        } else if ((flowRoot_ || (c.mask_ & (kSvgTextXGiven | kSvgTextYGiven)))
                   && !(c.mask_ & (kSvgTextDxInEm | kSvgTextDyInEm))) {
            // A flowed paragraph, or a span placed anew along one axis only (unless shifted in em,
            // below).
            separator = QStringLiteral(" ");
        } else if (!(c.mask_ & (kSvgTextDxInEm | kSvgTextDyInEm))) {
            // A span within the run of text: its white space, and the one of the span before,
            // already collapsed across the boundary, separate the words. A gap made by a dx
            // shift where neither has any shows as the spaces that fill it.
            const bool spaced = (!content_.text.isEmpty() && svgTextIsWhite(content_.text.back()))
                                || svgTextIsWhite(piece.text.front());
            if (!spaced && (c.mask_ & kSvgTextDxGiven) && !(c.mask_ & kSvgTextDxInEx)) {
                const SvgTextFont *font = c.getSVGFont();
                const double factor = font ? font->scaledByFactor : 0;
                const double w = svgTextWidthWith(QStringLiteral("x x"), firstAttributes)
                                 - svgTextWidthWith(QStringLiteral("xx"), firstAttributes);
                // The shift is in the units of the document, so the space width is brought to the
                // same scale first.
                const int spaces = svgTextSpacesForGap(c.shift_.x, factor > 0.0001 ? w / factor : w);
                if (spaces > 0)
                    svgTextAppendRun(content_, QString(spaces, u' '), content_.runs.back().attributes);
            }
            // Added without trimming, because the collapsing has already settled which white space
            // stays at this boundary.
            for (const TextRun &run : piece.runs)
                svgTextAppendRun(content_, piece.text.mid(run.location, run.length), run.attributes);
            continue;
        } else {
            const double w = scaled(svgTextWidthWith(QStringLiteral("M M"), firstAttributes)
                                    - svgTextWidthWith(QStringLiteral("MM"), firstAttributes));
            const double hM = ExactFontMetrics(svgTextRunFont(firstAttributes.get())).height();
            if ((c.mask_ & kSvgTextDyInEm) && c.shift_.y > 0.6 * hM) {
                separator = QStringLiteral("\n");
            } else {
                // Counts steps as for a gap, but there is no lower limit: a span shifted in em is
                // parted from the text before it by at least one space.
                int k = 0;
                for (int step = 0; step < 8; ++step)
                    if (c.shift_.x > w * (1.2 + step))
                        ++k;
                separator = QString(1 + k, u' ');
            }
        }
        // White space on both sides of the joint goes first, so the separator alone stands between
        // the two.
        svgTextAppendPiece(content_, piece, separator);
    }
    if (content_.text.size() >= 2 && svgTextIsWhite(content_.text.front())) {
        Index n = 0;
        // Stops before the last character, so a text of white space only keeps one character. The
        // runs are built anew because all their locations move.
        while (n + 1 < content_.text.size() && svgTextIsWhite(content_.text[n]))
            ++n;
        AttributedText trimmed;
        for (const TextRun &run : content_.runs) {
            const Index from = std::max(run.location, n);
            if (from < run.location + run.length)
                svgTextAppendRun(trimmed, content_.text.mid(from, run.location + run.length - from), run.attributes);
        }
        content_ = std::move(trimmed);
    }
}

// Gives the characters of an element even if it is a text path, for which textContent is empty.
// The result is not cached. Text still standing loose beside child spans is not included, so it
// has to be moved into a span beforehand.
AttributedText CLVSVGImportText::spanContent()
{
    AttributedText content;
    // A text path is a run of text of its own.
    if (kind_ == Kind::TextPath)
        collapseWhiteSpaceAcrossSpans();
    if (children().empty()) {
        if (!text_.isEmpty())
            svgTextAppendRun(content, text_, textAttributes());
        return content;
    }
    for (std::size_t i = 0; i < spanCount(); ++i) {
        const AttributedText &piece = span(i).textContent();
        for (const TextRun &run : piece.runs)
            svgTextAppendRun(content, piece.text.mid(run.location, run.length), run.attributes);
    }
    return content;
}

// Adds up the dx of the spans before the child, not their widths; the caller adds the child's own.
// After shifts of 5 and 3, a child with a dx of 2 stands 10 from the text's x. The y version below
// does the same with dy.
double CLVSVGImportText::xPositionToChild(const CLVSVGImportText *child) const
{
    double sum = 0;
    for (std::size_t i = 0; i < spanCount() && &span(i) != child; ++i)
        sum += span(i).shift_.x;
    return sum;
}

double CLVSVGImportText::yPositionToChild(const CLVSVGImportText *child) const
{
    double sum = 0;
    for (std::size_t i = 0; i < spanCount() && &span(i) != child; ++i)
        sum += span(i).shift_.y;
    return sum;
}

// Finds where the element's baseline starts, each axis on its own. Without a shift it is the
// nearest given coordinate; with a coordinate and a shift of its own it is their sum; with a shift
// alone the shifts of the spans before it count too. The result is cached.
Point CLVSVGImportText::getTextPosition()
{
    if (positionValid_)
        return position_;
    // Only the element's own font converts em and ex here. Without one the number is used as it
    // stands.
    const SvgTextFont *font = font_ ? &*font_ : nullptr;
    const auto scaledShift = [&](double value, std::uint32_t em, std::uint32_t ex) {
        if (!font)
            return value;
        if (mask_ & em)
            return font->emScale(value);
        if (mask_ & ex)
            return font->exScale(value);
        return value;
    };
    const CLVSVGImportText *up = textParent();
    Point p;
    if (!(mask_ & kSvgTextDxGiven))
        p.x = getXCoordinate();
    else if (mask_ & kSvgTextXGiven)
        p.x = start_.x + scaledShift(shift_.x, kSvgTextDxInEm, kSvgTextDxInEx);
    else if (up)
        p.x = getXCoordinate() + up->xPositionToChild(this) + shift_.x;
    if (!(mask_ & kSvgTextDyGiven))
        p.y = getYCoordinate();
    else if (mask_ & kSvgTextYGiven)
        p.y = start_.y + scaledShift(shift_.y, kSvgTextDyInEm, kSvgTextDyInEx);
    else if (up)
        p.y = getYCoordinate() + up->yPositionToChild(this) + shift_.y;
    position_ = p;
    positionValid_ = true;
    return position_;
}

Rect CLVSVGImportText::textBounds()
{
    if (boundsValid_)
        return bounds_;
    bounds_ = Rect{};
    if (flowRoot_ && !flowRegions_.empty()) {
        // Flowed text fills its region, so the first region's bounds are used without measuring
        // the characters, and their origin becomes the text's position.
        bounds_ = flowRegions_.front()->hiddenBounds();
        position_ = bounds_.origin;
        positionValid_ = true;
        boundsValid_ = true;
        return bounds_;
    }
    if (children().empty() || kind_ != Kind::Text) {
        const AttributedText &content = textContent();
        if (!content.text.isEmpty()) {
            const Point position = getTextPosition();
            // The space that ends a row is there to part words when rows are joined; measured, it
            // would make the row too wide.
            const Size size = svgMeasureAttributedText(endsRow_ ? svgTextWithoutTrailingWhite(content) : content);
            const SvgTextFont *font = getSVGFont();
            const double descent = font ? ExactFontMetrics(TextLayoutManager::layoutFont(font->textFont())).descent() : 0;
            // The position is on the baseline, so the top lies one ascent above it. With y = 100,
            // ascent 12 and descent 4 the box runs from 88 to 104.
            bounds_ = Rect{{position.x, position.y - size.height + descent}, size};
        } else if (!children().empty()) {
            bounds_ = span(0).textBounds();
            for (std::size_t i = 1; i < spanCount(); ++i)
                if (span(i).participateInPositionDefinition())
                    bounds_ = rectUnion(bounds_, span(i).textBounds());
        }
    } else {
        (void)textContent();
        Rect previous = span(0).textBounds();
        bounds_ = previous;
        // A text made of spans starts where its first span does, so this replaces the position
        // found from its own attributes.
        position_ = span(0).getTextPosition();
        positionValid_ = true;
        for (std::size_t i = 1; i < spanCount(); ++i) {
            CLVSVGImportText &c = span(i);
            Rect box;
            if (c.participateInPositionDefinition()) {
                box = c.textBounds();
            } else {
                const Size size = svgMeasureAttributedText(c.textContent());
                // A span without a place of its own follows directly on the one before, with the
                // bottom edges level. After a box at x 10, width 30, y 0, height 20, a span 12
                // high starts at x 40 and y 8.
                box = Rect{{previous.origin.x + previous.size.width, previous.origin.y + previous.size.height - size.height}, size};
            }
            bounds_ = rectUnion(bounds_, box);
            previous = box;
        }
    }
    boundsValid_ = true;
    return bounds_;
}

// Adds a range for each stretch with an overline, where offset is the place of this element's
// first character. An element that is not a whole text is judged as one stretch by its own or
// inherited decoration, and an empty one adds nothing.
void CLVSVGImportText::loadOverlineRanges(CLVRangeArray &ranges, Index offset)
{
    if (children().empty() || kind_ != Kind::Text) {
        const Index length = textContent().text.size();
        if ((getSVGTextDecoration() & kSvgDecorationOverline) && length > 0)
            ranges.addRange({offset, length});
        return;
    }
    Index at = offset;
    for (std::size_t i = 0; i < spanCount(); ++i) {
        span(i).loadOverlineRanges(ranges, at);
        at += span(i).textContent().text.size();
    }
}

// The four caches build on each other, so they are dropped together. Only this element is
// affected: the content of the elements above it stays valid until they are invalidated too.
void CLVSVGImportText::invalidateTextContent()
{
    attributesValid_ = contentValid_ = boundsValid_ = positionValid_ = false;
}

// Decides whether the text can stay whole. Pieces remains empty if it can; otherwise it receives
// the texts to use instead, each holding some of the spans. Rows below each other at the same x
// form one block; a span placed anywhere else starts another.
void CLVSVGImportText::loadNeededIndividualTextElements(std::vector<std::shared_ptr<CLVSVGImportText>> &pieces)
{
    const std::size_t n = spanCount();
    if (n < 2)
        return;
    for (std::size_t i = 1; i < n; ++i) {
        // One later span that is turned or runs along a path is enough to make every span, the
        // first included, a text of its own. The first is not tested, since a turn there alone
        // asks for no split.
        if (std::abs(span(i).angle_) > 0.001 || (span(i).mask_ & kSvgTextIsTextPath)) {
            for (std::size_t k = 0; k < n; ++k)
                promoteSpan(pieces, k);
            return;
        }
    }
    // The x is the left edge of the current block, and the y moves down row by row.
    Point row0 = span(0).getTextPosition();
    std::uint64_t rows = 1;
    double advance = 0;
    std::size_t blockStart = 0;
    bool cut = false;
    for (std::size_t i = 1; i < n; ++i) {
        CLVSVGImportText &c = span(i);
        // A whole text nested among the spans calls off the splitting: the blocks cut so far are
        // discarded.
        if (c.kind_ == Kind::Text) {
            pieces.clear();
            cut = false;
            break;
        }
        if (!(c.mask_ & (kSvgTextXGiven | kSvgTextYGiven | kSvgTextDxGiven | kSvgTextDyGiven))) {
            c.setParticipateInPositionDefinition(false);
            continue;
        }
        const Point p = c.getTextPosition();
        if (std::abs(p.y - row0.y) < 0.1)
            continue;
        if (std::abs(p.x - row0.x) < 0.1 && p.y > row0.y) {
            // Sums the row distances. Baselines at 10, 22 and 36 give 12 + 14 = 26 over 3 rows, so
            // an average advance of 13.
            advance += p.y - row0.y;
            ++rows;
            row0.y = p.y;
            if (getWhiteSpaceHandling() != kSvgWhiteSpacePreserveCode) {
                CLVSVGImportText &before = span(i - 1);
                // Without this space the last word of one row and the first of the next would run
                // together when the rows are joined; endsRow_ keeps it out of the measured width.
                if (!before.text_.isEmpty() && before.text_.back() != u' ')
                    before.text_.append(u' ');
                before.endsRow_ = true;
                before.invalidateTextContent();
            }
            continue;
        }
        // Closes the block before this span, which then becomes the first of the next one.
        loadSubText(pieces, blockStart, i - blockStart, rows);
        cut = true;
        row0 = p;
        rows = 1;
        advance = 0;
        blockStart = i;
    }
    if (cut) {
        // The last block has no following span to close it, so it is added here.
        loadSubText(pieces, blockStart, n - blockStart, rows);
        return;
    }
    // Row count and average advance describe this text only if it stayed in one piece; the cut
    // blocks carry their own row counts.
    if (pieces.empty() && rows >= 2) {
        nRows_ = rows;
        averageRowAdvance_ = advance / static_cast<double>(rows - 1);
        mask_ |= kSvgTextRowAdvanceValid;
    }
}

void CLVSVGImportText::promoteSpan(std::vector<std::shared_ptr<CLVSVGImportText>> &pieces, std::size_t index)
{
    auto child = std::static_pointer_cast<CLVSVGImportText>(children()[index]);
    if (child->mask_ & kSvgTextIsTextPath) {
        // Drawn along its path, not as a text of its own; the text after it goes on where the
        // path's text ends.
        if (child->textPathEndPoint_ && index + 1 < spanCount()) {
            CLVSVGImportText &next = span(index + 1);
            if (!(next.mask_ & kSvgTextIsTextPath)) {
                next.start_ = *child->textPathEndPoint_;
                next.mask_ |= kSvgTextXGiven | kSvgTextYGiven;
                // The position may have been worked out before the path's end was known, so it has
                // to be found again from the new start.
                next.positionValid_ = false;
            }
        }
        return;
    }
    auto text = std::make_shared<CLVSVGImportText>(Kind::Text, readerPreservedAtStart_);
    // The new text takes over the flags except those for position, so its place comes from its
    // span.
    text->mask_ = mask_ & ~static_cast<std::uint32_t>(kSvgTextPositionBits);
    text->angle_ = child->angle_;
    // The angle moves from the span to the text around it; left in both, it would turn the
    // characters twice.
    child->angle_ = 0;
    // The span keeps this text as its parent, so that it still inherits from it.
    text->children().push_back(child);
    pieces.push_back(std::move(text));
}

// Gathers a stretch of spans into a new text with this one's font, style and flags. A count
// running past the end is cut short, and an empty stretch adds nothing.
void CLVSVGImportText::loadSubText(std::vector<std::shared_ptr<CLVSVGImportText>> &pieces, std::size_t first,
                                   std::size_t count, std::uint64_t rows)
{
    if (count == 0 || first >= spanCount())
        return;
    auto text = std::make_shared<CLVSVGImportText>(Kind::Text, readerPreservedAtStart_);
    text->nRows_ = rows;
    text->mask_ = mask_;
    text->font_ = font_;
    text->style_ = style_;
    // The new text has no parent to ask, so the handling is worked out here and marked as given;
    // otherwise the lookup would fall back to the reader's setting.
    text->whiteSpaceHandling_ = getWhiteSpaceHandling();
    text->mask_ |= kSvgTextXmlSpaceGiven;
    const std::size_t end = std::min(spanCount(), first + count);
    for (std::size_t i = first; i < end; ++i) {
        auto child = std::static_pointer_cast<CLVSVGImportText>(children()[i]);
        // Whole texts nested among the spans are left out of the block.
        if (child->kind_ == Kind::Text)
            continue;
        // The span keeps this text as its parent for what it inherits.
        text->children().push_back(child);
    }
    pieces.push_back(std::move(text));
}

} // namespace velloran
