/*
 * Reads RTF bytes in one forward pass into plain text, attribute runs, and a view size where the
 * file gives one. Braces save and restore the formatting state, control words change it, and
 * characters go where the state's destination sends them: the document, the font table, the colour
 * table or nowhere. A run stays open while the look is unchanged and is written out when it
 * changes. Line spacing is gathered by paragraph on the side and cut into the runs at the end,
 * once the last run is closed. Broken input gives no document at all, not a partial one.
 */
#include "text/layout/RtfReader.h"

#include "attributes/Color.h"

#include <QFont>
#include <QStringDecoder>

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <vector>

namespace velloran {

namespace {

constexpr double kTwipsPerPoint = 20;
constexpr double kDefaultRtfFontSize = 12;

// The settings that end with their group. A nested group starts from a copy of its parent's state,
// so text in groups inside a skipped one is dropped too.
struct RtfState {
    int font = 0;
    double size = kDefaultRtfFontSize;
    bool bold = false;
    bool italic = false;
    int color = 0;
    // The paragraph's line spacing, "\slN", and whether "\slmult1" makes it a multiple of the
    // single line; alone it is a height in twips, which the text's lines do not take.
    int lineSpacing = 0;
    bool lineSpacingMultiple = false;
    // The characters to skip after a \uN escape.
    int unicodeSkip = 1;
    // A destination whose text is not the document's (font table, colour table, \* groups).
    enum class Destination { Text, FontTable, ColorTable, Skip } destination = Destination::Text;
};

struct RtfColorEntry {
    int red = 0, green = 0, blue = 0;
    bool set = false;
};

class RtfParser {
public:
    // Keeps only a reference to the bytes, which must outlive the parser.
    explicit RtfParser(const QByteArray &data) : data_(data), codePage_("windows-1252") {}

    std::optional<RtfDocument> parse()
    {
        if (!data_.startsWith("{\\rtf"))
            return std::nullopt;
        std::vector<RtfState> stack;
        RtfState state;
        while (pos_ < data_.size()) {
            const char c = data_[pos_];
            if (c == '{') {
                // Nesting beyond the limit fails the whole read, not just the group.
                if (stack.size() >= std::size_t(kRtfMaximumDepth))
                    return std::nullopt;
                stack.push_back(state);
                ++pos_;
            } else if (c == '}') {
                if (stack.empty())
                    return std::nullopt;
                // Closes a last font entry that has no semicolon. After "{\f0 Helvetica;}" the
                // name is already empty, so nothing is stored twice.
                if (state.destination == RtfState::Destination::FontTable && !fontName_.isEmpty())
                    endFontEntry();
                // The last paragraph takes the settings in force where the document ends.
                if (stack.size() == 1)
                    endParagraph(state);
                state = stack.back();
                stack.pop_back();
                ++pos_;
                // The outermost group has closed; bytes after it are ignored.
                if (stack.empty())
                    break;
            } else if (c == '\\') {
                controlWord(state);
            } else if (c == '\r' || c == '\n') {
                // Bare line ends only wrap the file's source. A break in the text comes from \par,
                // \line or a backslash before the line end.
                ++pos_;
            } else {
                appendText(state, QString(QChar::fromLatin1(c)));
                ++pos_;
            }
        }
        // The bytes ran out with a group still open, so the file is cut short. A file ending
        // exactly at its last brace has an empty stack here and passes.
        if (!stack.empty() && pos_ >= data_.size())
            return std::nullopt;
        // The order matters: the last run has to be in the list before the paragraph multiples are
        // cut into it.
        flushRun();
        applyParagraphMultiples();
        return document_;
    }

private:
    void controlWord(RtfState &state)
    {
        ++pos_;
        if (pos_ >= data_.size())
            return;
        const char c = data_[pos_];
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            ++pos_;
            switch (c) {
            case '\'': {
                bool ok = false;
                // Two hex digits name one byte: \'e9 is 0xE9, which Windows-1252 reads as é.
                // Digits that don't parse add no text.
                const int byte = data_.mid(pos_, 2).toInt(&ok, 16);
                pos_ += 2;
                if (ok)
                    appendText(state, codePageCharacter(char(byte)));
                break;
            }
            case '*': state.destination = RtfState::Destination::Skip; break;
            case '\\': case '{': case '}': appendText(state, QString(QChar::fromLatin1(c))); break;
            case '~': appendText(state, QString(QChar(0xA0))); break;
            case '\n': case '\r': paragraphBreak(state); break;
            default: break;
            }
            return;
        }
        const qsizetype start = pos_;
        while (pos_ < data_.size() && std::isalpha(static_cast<unsigned char>(data_[pos_])))
            ++pos_;
        const QByteArray word = data_.mid(start, pos_ - start);
        bool hasParameter = false;
        int parameter = 0;
        const qsizetype numberStart = pos_;
        if (pos_ < data_.size() && (data_[pos_] == '-' || std::isdigit(static_cast<unsigned char>(data_[pos_])))) {
            ++pos_;
            while (pos_ < data_.size() && std::isdigit(static_cast<unsigned char>(data_[pos_])) && pos_ - numberStart < 10)
                ++pos_;
            // A lone minus sign or a number too large for an int leaves the word without a
            // parameter and the value at 0.
            parameter = data_.mid(numberStart, pos_ - numberStart).toInt(&hasParameter);
        }
        // One space after a word belongs to the word; a second one is text.
        if (pos_ < data_.size() && data_[pos_] == ' ')
            ++pos_;
        applyWord(state, word, hasParameter, parameter);
    }

    void applyWord(RtfState &state, const QByteArray &word, bool hasParameter, int parameter)
    {
        // A bare \b turns bold on, as does \b1; \b0 turns it off.
        const auto flag = [&](bool &field) { field = !hasParameter || parameter != 0; };
        if (word == "fonttbl") {
            state.destination = RtfState::Destination::FontTable;
        } else if (word == "colortbl") {
            state.destination = RtfState::Destination::ColorTable;
            colors_.clear();
            pendingColor_ = {};
        } else if (word == "stylesheet" || word == "info" || word == "pict" || word == "header" || word == "footer"
                   || word == "fldinst" || word == "listtable" || word == "listoverridetable") {
            // Words in a skipped group still change the state, but its text is dropped and the
            // closing brace brings the old state back.
            state.destination = RtfState::Destination::Skip;
        } else if (state.destination == RtfState::Destination::ColorTable) {
            if (word == "red") pendingColor_.red = parameter;
            else if (word == "green") pendingColor_.green = parameter;
            else if (word == "blue") pendingColor_.blue = parameter;
            else return;
            pendingColor_.set = true;
        } else if (word == "f") {
            if (state.destination == RtfState::Destination::FontTable)
                fontNumber_ = parameter;
            else
                state.font = parameter;
        } else if (word == "fs" && hasParameter && parameter > 0) {
            // \fs counts half points: \fs24 is 12 points.
            state.size = parameter / 2.0;
        } else if (word == "b") {
            flag(state.bold);
        } else if (word == "i") {
            flag(state.italic);
        } else if (word == "cf") {
            state.color = parameter;
        } else if (word == "plain") {
            state.bold = state.italic = false;
            state.size = kDefaultRtfFontSize;
            state.color = 0;
        } else if (word == "par") {
            paragraphBreak(state);
        } else if (word == "line") {
            // The same character as \par, but the paragraph goes on, so both lines share one
            // spacing.
            appendText(state, QStringLiteral("\n"));
        } else if (word == "pard") {
            state.lineSpacing = 0;
            state.lineSpacingMultiple = false;
        } else if (word == "sl") {
            state.lineSpacing = hasParameter ? parameter : 0;
        } else if (word == "slmult") {
            state.lineSpacingMultiple = hasParameter && parameter != 0;
        } else if (word == "tab") {
            appendText(state, QStringLiteral("\t"));
        } else if (word == "uc") {
            state.unicodeSkip = std::clamp(parameter, 0, 8);
        } else if (word == "u" && hasParameter) {
            // The parameter is a signed 16-bit number, so units above 32767 are written negative:
            // -4051 becomes 65536 - 4051 = 61485.
            appendText(state, QString(QChar(char16_t(parameter < 0 ? parameter + 65536 : parameter))));
            skipFallback(state.unicodeSkip);
        } else if (word == "vieww" && parameter > 0) {
            viewWidth_ = parameter / kTwipsPerPoint;
            noteViewSize();
        } else if (word == "viewh" && parameter > 0) {
            viewHeight_ = parameter / kTwipsPerPoint;
            noteViewSize();
        }
    }

    // A byte of the writer's code page (Windows-1252, which RTF writers use by default).
    QString codePageCharacter(char byte)
    {
        // Without a Windows-1252 decoder, Latin-1 stands in; the two differ only in the bytes 0x80
        // to 0x9F.
        if (!codePage_.isValid())
            return QString::fromLatin1(QByteArray(1, byte));
        return codePage_.decode(QByteArray(1, byte));
    }

    void skipFallback(int count)
    {
        for (int k = 0; k < count && pos_ < data_.size(); ++k) {
            if (data_[pos_] == '\\' && pos_ + 1 < data_.size() && data_[pos_ + 1] == '\'')
                pos_ += 4;
            else if (data_[pos_] == '{' || data_[pos_] == '}')
                break;
            else
                ++pos_;
        }
    }

    void noteViewSize()
    {
        // The two words may come in either order; the size is set only once both are known.
        if (viewWidth_ > 0 && viewHeight_ > 0)
            document_.viewSize = Size{viewWidth_, viewHeight_};
    }

    void appendText(const RtfState &state, const QString &text)
    {
        if (state.destination == RtfState::Destination::FontTable) {
            for (QChar c : text) {
                if (c == u';')
                    endFontEntry();
                else
                    fontName_ += c;
            }
            return;
        }
        if (state.destination == RtfState::Destination::ColorTable) {
            // Each entry ends with a semicolon; the first, usually empty, is the automatic colour.
            for (QChar c : text) {
                if (c == u';') {
                    // "\colortbl;\red255\green0\blue0;" stores an unset entry 0 and red as entry
                    // 1, so \cf1 is red.
                    colors_.push_back(pendingColor_);
                    pendingColor_ = {};
                }
            }
            return;
        }
        if (state.destination != RtfState::Destination::Text)
            return;
        if (!runOpen_ || !sameLook(state)) {
            // The old run must be closed before the new text is added, since its length is
            // measured up to the current end of the text.
            flushRun();
            runState_ = state;
            runStart_ = document_.text.text.size();
            runOpen_ = true;
        }
        document_.text.text += text;
    }

    // A paragraph ends with its line break, and takes the paragraph settings in force there.
    void paragraphBreak(const RtfState &state)
    {
        appendText(state, QStringLiteral("\n"));
        if (state.destination == RtfState::Destination::Text)
            endParagraph(state);
    }

    void endParagraph(const RtfState &state)
    {
        const Index end = document_.text.text.size();
        // An empty paragraph, a spacing without \slmult, and a zero or negative spacing leave the
        // lines at their own height.
        if (end > paragraphStart_ && state.lineSpacingMultiple && state.lineSpacing > 0) {
            const double multiple = state.lineSpacing / kRtfSingleLineShares;
            // A single line is every line's own height, as no multiple at all.
            if (multiple != 1 && multiple >= kLeastLineHeightMultiple && multiple <= kMostLineHeightMultiple)
                paragraphMultiples_.push_back({{paragraphStart_, end - paragraphStart_}, multiple});
        }
        paragraphStart_ = end;
    }

    // One pass over the runs, cut where a paragraph with a multiple begins or ends: the
    // paragraphs are in order and apart, and a file of many of them reads in time.
    void applyParagraphMultiples()
    {
        if (paragraphMultiples_.empty())
            return;
        std::vector<TextRun> runs;
        std::size_t next = 0;
        for (const TextRun &run : document_.text.runs) {
            Index at = run.location;
            const Index end = run.location + run.length;
            while (at < end) {
                // This index never goes back. A paragraph reaching past this run is kept for the
                // next one.
                while (next < paragraphMultiples_.size() && paragraphMultiples_[next].first.end() <= at)
                    ++next;
                if (next == paragraphMultiples_.size() || paragraphMultiples_[next].first.location >= end) {
                    runs.push_back({at, end - at, run.attributes});
                    break;
                }
                // A run over 0 to 10 with a multiple on 4 to 8 becomes three: 0 to 4 as it was, 4
                // to 8 with the multiple, 8 to 10 as it was.
                const auto &[range, multiple] = paragraphMultiples_[next];
                if (range.location > at) {
                    runs.push_back({at, range.location - at, run.attributes});
                    at = range.location;
                }
                const Index stop = std::min(end, range.end());
                // Attributes are shared between pieces, so the multiple goes on a copy; set in
                // place, it would spread to the rest of the run.
                auto attributes = std::make_shared<TextRunAttributes>(*run.attributes);
                ParagraphStyle paragraph = attributes->paragraphStyle.value_or(ParagraphStyle{});
                paragraph.lineHeightMultiple = multiple;
                attributes->paragraphStyle = paragraph;
                runs.push_back({at, stop - at, std::move(attributes)});
                at = stop;
            }
        }
        document_.text.runs = std::move(runs);
    }

    void endFontEntry()
    {
        fonts_[fontNumber_] = fontName_.trimmed();
        fontName_.clear();
    }

    // Line spacing is left out on purpose of the look: a change of spacing alone opens no new run,
    // and applyParagraphMultiples makes that cut later.
    bool sameLook(const RtfState &state) const
    {
        return state.font == runState_.font && state.size == runState_.size && state.bold == runState_.bold
               && state.italic == runState_.italic && state.color == runState_.color;
    }

    void flushRun()
    {
        if (!runOpen_)
            return;
        runOpen_ = false;
        const Index length = document_.text.text.size() - runStart_;
        if (length <= 0)
            return;
        auto attributes = std::make_shared<TextRunAttributes>();
        // Font and colour numbers are looked up only now, when the run closes, so the tables must
        // have been read by then. An unknown font number gives a QFont with no family named.
        QFont font(fonts_.contains(runState_.font) ? fonts_.at(runState_.font) : QString());
        font.setPointSizeF(runState_.size);
        font.setBold(runState_.bold);
        font.setItalic(runState_.italic);
        attributes->font = font;
        // Colour 0, a number past the table and an entry without components set no colour on the
        // run.
        if (runState_.color > 0 && std::size_t(runState_.color) < colors_.size() && colors_[runState_.color].set) {
            const RtfColorEntry &entry = colors_[runState_.color];
            attributes->foreColor = Color::srgb(entry.red / 255.0, entry.green / 255.0, entry.blue / 255.0);
        }
        document_.text.runs.push_back({runStart_, length, std::move(attributes)});
    }

    const QByteArray &data_;
    QStringDecoder codePage_;
    qsizetype pos_ = 0;
    RtfDocument document_;
    std::map<int, QString> fonts_;
    int fontNumber_ = 0;
    QString fontName_;
    std::vector<RtfColorEntry> colors_;
    RtfColorEntry pendingColor_;
    double viewWidth_ = 0, viewHeight_ = 0;
    bool runOpen_ = false;
    RtfState runState_;
    Index runStart_ = 0;
    // Where the open paragraph begins. endParagraph moves it on even when no multiple is stored,
    // so the stored ranges are in order and never overlap.
    Index paragraphStart_ = 0;
    // The paragraphs (with their line breaks) whose lines take a multiple of their single line.
    std::vector<std::pair<CLVRange, double>> paragraphMultiples_;
};

} // namespace

std::optional<RtfDocument> rtfDocumentFromData(const QByteArray &data)
{
    return RtfParser(data).parse();
}

} // namespace velloran
