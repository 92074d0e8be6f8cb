/*
 * Reads a finished PDF that has a classic cross-reference table and writes it anew. Page content
 * is inflated piece by piece through ContentRewriter, which rounds numbers, drops saved states
 * that paint nothing and lifts what lies between a group's two marks into a form with its own
 * alpha; the result is deflated straight into the output. Objects without a stream wait in a map
 * until the content is done, then go into object streams, followed by a cross-reference stream.
 * One counter gives out the new object numbers, and the cross-reference stream has to take the
 * last. A failure to read, inflate or deflate gives no result instead of half a file.
 */
#include "platform/PdfPostPass.h"

#include "platform/PdfPageJoins.h"

#include <QTransform>

#include <zlib.h>

#include <algorithm>
#include <charconv>
#include <deque>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

namespace velloran {

namespace {

// Objects per object stream: large enough that the dictionaries deflate well together, small
// enough that a reader finds one without inflating much.
constexpr int kObjectsPerStream = 500;
// Bytes of page content held back before they go to the deflater.
constexpr qsizetype kContentFlushBytes = 1 << 16;
// Bytes of inflated content read at a time.
constexpr int kInflateChunk = 1 << 18;
// Digits after the point: a thousandth of a point on the page, a thousandth of a colour channel
// (an eighth of an 8-bit step, so every channel reads back as the step it was).
constexpr int kPageDecimals = 3;
constexpr int kColorDecimals = 3;
// The most decimals a coordinate gets, also used when the scale is unknown. appendRoundedDecimal's
// digit buffer has room for this many behind 30 whole digits.
constexpr int kMaxDecimals = 9;

bool isWhite(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0';
}

// These end a token without any white space, so that "/A/B" is two names and "0 R>>" ends its R at
// the bracket.
bool isDelimiter(char c)
{
    return c == '(' || c == ')' || c == '<' || c == '>' || c == '[' || c == ']' || c == '{' || c == '}' || c == '/'
        || c == '%';
}

// Copies the text first, since a string_view has no closing zero and strtod would read on into the
// bytes behind it. None unless the whole text is one finite number; text over 40 characters is
// refused, which keeps the copy within its 48 bytes.
std::optional<double> parseNumber(std::string_view text)
{
    if (text.empty() || text.size() > 40)
        return std::nullopt;
    char buffer[48];
    std::memcpy(buffer, text.data(), text.size());
    buffer[text.size()] = '\0';
    char *end = nullptr;
    const double value = std::strtod(buffer, &end);
    if (end != buffer + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The shortest form of the value to the given decimals: no trailing zeros, no zero before the
// point ("-.5"), never "-0".
void appendNumber(QByteArray &out, double value, int decimals)
{
    char buffer[64];
    const int length = std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    if (length <= 0 || length >= int(sizeof buffer)) {
        out.append('0');
        return;
    }
    std::string_view text(buffer, std::size_t(length));
    // The point is what stops the stripping, so a whole number printed without decimals, such as
    // 100, keeps its zeros. At three decimals -0.5 is printed as -0.500, becomes -0.5 here and
    // goes out as -.5.
    if (text.find('.') != std::string_view::npos) {
        while (text.back() == '0')
            text.remove_suffix(1);
        if (text.back() == '.')
            text.remove_suffix(1);
    }
    bool negative = false;
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    if (text.size() > 1 && text.front() == '0' && text[1] == '.')
        text.remove_prefix(1);
    // What rounds to nothing ends here: -0.0004 at three decimals is printed as -0.000, shrinks to
    // -0 and goes out as 0, its sign left off.
    if (text.empty() || text == "0") {
        out.append('0');
        return;
    }
    if (negative)
        out.append('-');
    out.append(text.data(), qsizetype(text.size()));
}

// The same as appendNumber(out, value, decimals) for a number written in plain decimals, worked
// on its digits: the engine writes a million numbers for a few thousand shapes. False, writing
// nothing, when the text is not such a number.
bool appendRoundedDecimal(QByteArray &out, std::string_view text, int decimals)
{
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    if ((whole.empty() && fraction.empty()) || whole.size() > 30)
        return false;
    // One place for the carry, at most 30 whole digits and the decimals asked for: with
    // kMaxDecimals that is 40 of the 64. The point is not stored; wholeEnd remembers where it
    // falls.
    char digits[64];
    std::size_t count = 0;
    digits[count++] = '0';  // room for a carry
    for (const char c : whole) {
        if (c < '0' || c > '9')
            return false;
        digits[count++] = c;
    }
    const std::size_t wholeEnd = count;
    // Runs over the whole fraction although digits past the decimals are dropped, so that 1.25e-7
    // is refused at its e before out is touched and the caller can still write the text as it
    // stands.
    for (std::size_t i = 0; i < fraction.size(); ++i) {
        const char c = fraction[i];
        if (c < '0' || c > '9')
            return false;
        if (int(i) < decimals && count < sizeof digits)
            digits[count++] = c;
    }
    // The first dropped digit alone decides. 9.9996 at three decimals is held as 09999 with the
    // point after the second digit; the 6 carries through the nines into the spare place and makes
    // 10000, which is 10.000 and goes out as 10.
    if (int(fraction.size()) > decimals && fraction[std::size_t(decimals)] >= '5') {
        std::size_t i = count;
        while (i > 0) {
            --i;
            if (digits[i] == '9') {
                digits[i] = '0';
                continue;
            }
            ++digits[i];
            break;
        }
    }
    std::size_t end = count;
    while (end > wholeEnd && digits[end - 1] == '0')
        --end;
    std::size_t begin = 0;
    while (begin < wholeEnd && digits[begin] == '0')
        ++begin;
    // Also true when nothing is left between begin and end, as for 0.000. The sign is written
    // after this test, so a negative number that rounds to nothing comes out as a plain 0.
    const bool zero = std::all_of(digits + begin, digits + end, [](char c) { return c == '0'; });
    if (zero) {
        out.append('0');
        return true;
    }
    if (negative)
        out.append('-');
    out.append(digits + begin, qsizetype(wholeEnd - begin));
    if (end > wholeEnd) {
        out.append('.');
        out.append(digits + wholeEnd, qsizetype(end - wholeEnd));
    }
    return true;
}

// --- deflate ---------------------------------------------------------------------------------

class Deflater {
public:
    // Keeps a reference to the target and appends to it as it goes: the target must outlive the
    // deflater, and nothing else may be appended there before finish, or foreign bytes land inside
    // the stream. MAX_WBITS asks for zlib's header and checksum, which FlateDecode expects.
    Deflater(QByteArray &target, int level) : target_(target)
    {
        ok_ = deflateInit2(&stream_, level, Z_DEFLATED, MAX_WBITS, 8, Z_DEFAULT_STRATEGY) == Z_OK;
    }
    ~Deflater()
    {
        if (ok_)
            deflateEnd(&stream_);
    }
    // zlib's state points back at its z_stream, so a copy could not go on with it, and both
    // destructors would end the same state.
    Deflater(const Deflater &) = delete;
    Deflater &operator=(const Deflater &) = delete;

    void write(const char *data, qsizetype size) { run(data, size, Z_NO_FLUSH); }
    // Ends the stream; false when zlib failed anywhere.
    bool finish()
    {
        run(nullptr, 0, Z_FINISH);
        return ok_;
    }
    [[nodiscard]] qsizetype written() const { return written_; }

private:
    void run(const char *data, qsizetype size, int flush)
    {
        if (!ok_)
            return;
        stream_.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data));
        stream_.avail_in = uInt(size);
        char buffer[1 << 16];
        int result = Z_OK;
        // Goes round again while a call fills the buffer, as more output may be waiting. At the
        // finish it goes on until zlib reports the stream's end, since the last bytes can take
        // several rounds.
        do {
            stream_.next_out = reinterpret_cast<Bytef *>(buffer);
            stream_.avail_out = sizeof buffer;
            result = deflate(&stream_, flush);
            // The other results are no failure here: Z_BUF_ERROR says just that there was nothing
            // to do, as after a write of no bytes.
            if (result == Z_STREAM_ERROR) {
                ok_ = false;
                return;
            }
            const qsizetype produced = qsizetype(sizeof buffer - stream_.avail_out);
            target_.append(buffer, produced);
            written_ += produced;
        } while (stream_.avail_out == 0 || (flush == Z_FINISH && result != Z_STREAM_END));
    }

    QByteArray &target_;
    z_stream stream_{};
    bool ok_ = false;
    qsizetype written_ = 0;
};

// Sets *ok to false on failure and otherwise leaves it alone, so that one flag, true at the start,
// can gather the outcome of several calls.
QByteArray deflated(const QByteArray &data, int level, bool *ok)
{
    QByteArray out;
    Deflater deflater(out, level);
    deflater.write(data.constData(), data.size());
    if (!deflater.finish())
        *ok = false;
    return out;
}

// --- the engine's file -------------------------------------------------------------------------

struct SourceObject {
    int number = 0;
    qsizetype offset = 0;
    // Both views point into the bytes of the PDF that was parsed and copy nothing, so those bytes
    // must stay alive and unchanged as long as the object is used.
    std::string_view dict;  // the object's text before "stream", or all of it
    std::string_view data;  // a stream's bytes
    bool isStream = false;
};

std::string_view view(const QByteArray &bytes, qsizetype from, qsizetype to)
{
    return {bytes.constData() + from, std::size_t(to - from)};
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isWhite(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isWhite(text.back()))
        text.remove_suffix(1);
    return text;
}

std::optional<std::size_t> valueAfter(std::string_view text, std::string_view key);

// Reads one number and ignores what follows it: for "/Root 12 0 R" it gives 12, the number of the
// object referred to. None when the key is missing, when no number follows or when it overflows.
std::optional<long long> integerAfter(std::string_view text, std::string_view key)
{
    const std::optional<std::size_t> at = valueAfter(text, key);
    if (!at)
        return std::nullopt;
    std::size_t p = *at;
    while (p < text.size() && isWhite(text[p]))
        ++p;
    long long value = 0;
    const auto [next, error] = std::from_chars(text.data() + p, text.data() + text.size(), value);
    if (error != std::errc())
        return std::nullopt;
    return value;
}

// Where the value of the key begins: after the whole key, not the start of a longer name.
std::optional<std::size_t> valueAfter(std::string_view text, std::string_view key)
{
    std::size_t at = 0;
    // In "/Length1 40/Length 7" the key /Length matches first before the 1 and is passed over,
    // then before the space and is taken. An empty key matches at the text's start. The first
    // whole match wins, even one inside a nested dictionary.
    while ((at = text.find(key, at)) != std::string_view::npos) {
        const std::size_t end = at + key.size();
        if (!key.empty() && end < text.size() && !isWhite(text[end]) && !isDelimiter(text[end])) {
            at = end;
            continue;
        }
        return end;
    }
    return std::nullopt;
}

// Tells "/Length 12 0 R" from "/Length 120": two runs of digits and then an R. Without this test
// the object number 12 would be taken for the length itself.
bool isReferenceAfter(std::string_view text, std::string_view key)
{
    const std::optional<std::size_t> at = valueAfter(text, key);
    if (!at)
        return false;
    std::size_t p = *at;
    auto skipWhite = [&] {
        while (p < text.size() && isWhite(text[p]))
            ++p;
    };
    skipWhite();
    while (p < text.size() && text[p] >= '0' && text[p] <= '9')
        ++p;
    skipWhite();
    while (p < text.size() && text[p] >= '0' && text[p] <= '9')
        ++p;
    skipWhite();
    return p < text.size() && text[p] == 'R';
}

// byNumber holds indexes into objects, not pointers, so they stay good while the vector grows.
// info is 0 when the trailer names none; a file without a size or a root is refused.
struct EngineFile {
    std::vector<SourceObject> objects;  // in file order
    std::unordered_map<int, std::size_t> byNumber;
    int size = 0;
    int info = 0;
    int root = 0;
};

// Accepts one layout, a classic table with a single subsection that starts at object 0, and gives
// none for another. It works from the end of the file: startxref leads to the table, the table to
// the trailer behind it and to the offsets of the objects.
std::optional<EngineFile> parseEngineFile(const QByteArray &pdf)
{
    EngineFile file;
    const qsizetype startxref = pdf.lastIndexOf("startxref");
    if (startxref < 0)
        return std::nullopt;
    const auto xrefAt = integerAfter(view(pdf, startxref, pdf.size()), "startxref");
    if (!xrefAt || *xrefAt <= 0 || *xrefAt >= startxref || !pdf.sliced(*xrefAt).startsWith("xref"))
        return std::nullopt;
    // Steps over the word xref. The search from p + 1 skips the line break right after it, so that
    // lineEnd closes the line holding the subsection's first number and count.
    qsizetype p = *xrefAt + 4;
    const qsizetype lineEnd = pdf.indexOf('\n', p + 1);
    if (lineEnd < 0)
        return std::nullopt;
    const std::string_view subsection = trimmed(view(pdf, p, lineEnd));
    int first = 0;
    int count = 0;
    if (std::sscanf(std::string(subsection).c_str(), "%d %d", &first, &count) != 2 || first != 0 || count <= 0)
        return std::nullopt;
    p = lineEnd + 1;
    std::vector<std::pair<qsizetype, int>> offsets;
    // An entry takes 20 bytes: ten digits of offset, a space, five digits of generation, a space,
    // n or f at index 17 and a two-byte line end. Entry 0 heads the free list and is left out, as
    // are free entries.
    for (int i = 0; i < count; ++i, p += 20) {
        if (p + 18 > pdf.size())
            return std::nullopt;
        const std::string_view entry = view(pdf, p, p + 18);
        long long offset = 0;
        std::from_chars(entry.data(), entry.data() + 10, offset);
        if (i > 0 && entry[17] == 'n' && offset > 0 && offset < *xrefAt)
            offsets.emplace_back(qsizetype(offset), i);
    }
    const std::string_view trailer = view(pdf, p, startxref);
    const auto size = integerAfter(trailer, "/Size");
    const auto info = integerAfter(trailer, "/Info");
    const auto root = integerAfter(trailer, "/Root");
    if (!size || !root)
        return std::nullopt;
    file.size = int(*size);
    file.info = info ? int(*info) : 0;
    file.root = int(*root);

    // In order of offset and not of number, so that an object's span can end where the next one
    // begins, and the last one's at the table.
    std::sort(offsets.begin(), offsets.end());
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        const auto [offset, number] = offsets[i];
        const qsizetype spanEnd = i + 1 < offsets.size() ? offsets[i + 1].first : *xrefAt;
        const qsizetype header = pdf.indexOf("obj", offset);
        if (header < 0 || header > spanEnd)
            return std::nullopt;
        {
            const auto declared = integerAfter(view(pdf, offset, header), "");
            // An object whose header gives another number than its table entry refuses the whole
            // file, since its offset then points at something else.
            if (!declared || *declared != number)
                return std::nullopt;
        }
        SourceObject object;
        object.number = number;
        object.offset = offset;
        const qsizetype bodyStart = header + 3;
        const std::string_view span = view(pdf, bodyStart, spanEnd);
        // Searched from the end, as the bytes of a stream may hold the same word by chance;
        // endstream below is searched the same way.
        const std::size_t endobj = span.rfind("endobj");
        if (endobj == std::string_view::npos)
            return std::nullopt;
        const std::string_view body = span.substr(0, endobj);
        // The text looked for is ten characters long. The dictionary keeps the first two, its
        // closing brackets, and the data begins after all ten.
        const std::size_t stream = body.find(">>\nstream\n");
        const std::size_t endstream = body.rfind("endstream");
        if (stream != std::string_view::npos && endstream != std::string_view::npos && endstream > stream) {
            object.isStream = true;
            object.dict = body.substr(0, stream + 2);
            object.data = body.substr(stream + 10, endstream - (stream + 10));
        } else {
            object.dict = body;
        }
        file.byNumber[number] = file.objects.size();
        file.objects.push_back(object);
    }
    // Stream lengths, direct or in an object of their own, cut the data exactly.
    for (SourceObject &object : file.objects) {
        if (!object.isStream)
            continue;
        // Needs a second pass, because the length may stand in an object that comes after its
        // stream. So far the data runs up to the word endstream and takes in a line break before
        // it; the length cuts that off. A length beyond the data found refuses the file.
        auto length = integerAfter(object.dict, "/Length");
        if (length && isReferenceAfter(object.dict, "/Length")) {
            const auto found = file.byNumber.find(int(*length));
            if (found == file.byNumber.end())
                return std::nullopt;
            length = integerAfter(file.objects[found->second].dict, "");
        }
        if (!length || *length < 0 || std::size_t(*length) > object.data.size())
            return std::nullopt;
        object.data = object.data.substr(0, std::size_t(*length));
    }
    return file;
}

// --- page content ------------------------------------------------------------------------------

enum class OperandKind { Number, Other };

// text is a view into the rewriter's input or, for an operand that waits across two pieces, into
// its held_; it is good until the operator it belongs to has been handled.
struct Operand {
    std::string_view text;
    OperandKind kind = OperandKind::Other;
};

bool isOperator(std::string_view op, std::initializer_list<std::string_view> set)
{
    return std::find(set.begin(), set.end(), op) != set.end();
}

// Operators that set state or build paths without painting: a q … Q holding only these
// leaves the page as it was.
bool paintsNothing(std::string_view op)
{
    return isOperator(op, {"cs", "CS", "sc", "SC", "scn", "SCN", "g", "G", "rg", "RG", "k", "K", "w", "J", "j", "M",
                           "d", "gs", "cm", "ri", "i", "m", "l", "c", "v", "y", "h", "re", "W", "W*", "n"});
}

// n is listed although it paints nothing: it ends a path as the others do, and the swallowing of a
// mark lasts until its path has ended.
bool isPathPainting(std::string_view op)
{
    return isOperator(op, {"f", "F", "f*", "B", "B*", "b", "b*", "S", "s", "n"});
}

// The larger singular value of the matrix, the most it can stretch a length in any direction. For
// a scale of 2 by 3 the sum is 13 and the determinant 6; the root of 169 - 144 is 5, and the root
// of (13 + 5) / 2 is 3. The max keeps a rounding error from putting a negative number under the
// root.
double largestStretch(double a, double b, double c, double d)
{
    const double sum = a * a + b * b + c * c + d * d;
    const double det = a * d - b * c;
    const double root = std::sqrt(std::max(0.0, sum * sum - 4 * det * det));
    return std::sqrt((sum + root) / 2);
}

// Serves one content stream: feed with the pieces in order, end once, then takeForms. Text gathers
// in a stack of sinks, the page's at the bottom and one above it for each group now open. Page
// text moves on to the deflater; a group's stays until its end mark. Once ok_ is false parsing
// stops, and what was written is not to be used.
class ContentRewriter {
public:
    // Names that the rewritten content now uses, slash included, with the objects they refer to.
    // They mean nothing until the caller enters them in the content's resources dictionary.
    struct Resources {
        std::vector<std::pair<QByteArray, int>> extGStates;
        std::vector<std::pair<QByteArray, int>> xObjects;
    };
    // object holds the dictionary and the stream; the caller adds the lines that open and close it
    // under the number.
    struct FinishedForm {
        int number;
        QByteArray object;
    };

    // All but the two plain numbers are kept by reference and must outlive the rewriter.
    // nextNumber is the caller's own counter, so that the numbers taken here for forms and alpha
    // states stay unique in the file.
    ContentRewriter(const std::vector<PdfGroupMark> &groups, int deflateLevel, int resourcesNumber, int &nextNumber,
                    std::map<int, QByteArray> &alphaStates, Resources &resources)
        : groups_(groups), level_(deflateLevel), resourcesNumber_(resourcesNumber), nextNumber_(nextNumber),
          alphaStates_(alphaStates), resources_(resources)
    {
        sinks_.push_back(Sink{});
        scales_.push_back(1);
    }

    // Rewrites inflated content read in pieces; the page's stream goes to the deflater.
    bool feed(const char *data, qsizetype size, Deflater &page)
    {
        input_.append(data, size);
        parse(false, page);
        return ok_;
    }
    // Handles the last token, which feed may have held back because it touched the end of its
    // piece, and sends on the page text still kept. The deflater must not be finished before this.
    bool end(Deflater &page)
    {
        parse(true, page);
        if (sinks_.size() != 1)
            ok_ = false;  // a group that never ended
        flush(page, true);
        return ok_;
    }
    std::vector<FinishedForm> takeForms() { return std::move(forms_); }

private:
    struct Sink {
        QByteArray text;
        std::vector<qsizetype> openUnpainted;  // where each q with nothing painted since began
        // One up for q and one down for Q, counted from where the sink began. It goes below 0 when
        // a group's content closes a state opened before its mark; lowestDepth keeps the lowest
        // point reached.
        int depth = 0;
        int lowestDepth = 0;
        std::size_t group = 0;
        int formNumber = 0;
        std::vector<double> scalesAtStart;
    };

    // The reference is good only until a sink is pushed or popped, as the vector may then move its
    // elements.
    Sink &sink() { return sinks_.back(); }

    [[nodiscard]] QTransform pageMatrix() const { return pageMatrix_.value_or(QTransform()); }

    // Six decimals, because an error in a matrix is multiplied by the coordinates drawn under it.
    static void appendMatrix(QByteArray &out, const QTransform &m)
    {
        const double values[] = {m.m11(), m.m12(), m.m21(), m.m22(), m.dx(), m.dy()};
        for (std::size_t i = 0; i < 6; ++i) {
            if (i > 0)
                out.append(' ');
            appendNumber(out, values[i], 6);
        }
    }

    // The decimals a number needs under the current scale to keep to a thousandth on the page.
    // Scale 20 has the logarithm 1.3, rounded up to 2, which gives 5 decimals; scale 0.01 gives 1.
    // The 1e-9 keeps scale 10 at 4, should its logarithm come out a hair above 1. A scale of 0
    // stands for unknown and gets the most.
    int decimalsForPage() const
    {
        const double scale = scales_.back();
        if (!(scale > 0) || !std::isfinite(scale))
            return kMaxDecimals;
        return std::clamp(kPageDecimals + int(std::ceil(std::log10(scale) - 1e-9)), 0, kMaxDecimals);
    }

    // Negative decimals ask for the operands as they were read. Names, strings and numbers that
    // appendRoundedDecimal refuses also go out unchanged. The list is emptied, so the next
    // operator starts with none.
    void writeOperands(int decimals)
    {
        QByteArray &out = sink().text;
        for (const Operand &operand : operands_) {
            if (decimals < 0 || operand.kind != OperandKind::Number
                || !appendRoundedDecimal(out, operand.text, decimals))
                out.append(operand.text.data(), qsizetype(operand.text.size()));
            out.append(' ');
        }
        operands_.clear();
    }

    void writeOperator(std::string_view op)
    {
        sink().text.append(op.data(), qsizetype(op.size()));
        sink().text.append('\n');
    }

    // Paint inside the innermost state lies inside the states around it too, so the whole list
    // goes: none of those q may be taken back any more.
    void markPainted() { sink().openUnpainted.clear(); }

    // Handles one operator with the operands gathered before it. Whichever branch it takes, the
    // operands are used up when it returns; parse relies on that when it clears held_.
    void operate(std::string_view op, Deflater &page)
    {
        // The rest of a mark's triangle is dropped here, up to and including the operator that
        // ends its path. The mark itself thus never shows on the page.
        if (swallowing_) {
            operands_.clear();
            if (isPathPainting(op))
                swallowing_ = false;
            return;
        }
        if (op == "m" && operands_.size() == 2 && takeMark())
            return;
        if (op == "q") {
            writeOperands(-1);
            // Noted after stray operands are written and before the q itself, so that cutting the
            // text back to this place removes the q and what follows it, and nothing earlier.
            sink().openUnpainted.push_back(sink().text.size());
            writeOperator(op);
            scales_.push_back(scales_.back());
            ++sink().depth;
            return;
        }
        if (op == "Q") {
            writeOperands(-1);
            // The last entry is the q that this Q closes, with nothing painted in between, so the
            // pair and its content are cut away: "q 2 w Q" leaves no text. With an empty list the
            // q was followed by paint, or lies before the group's mark, and the Q must be written.
            if (!sink().openUnpainted.empty()) {
                sink().text.truncate(sink().openUnpainted.back());
                sink().openUnpainted.pop_back();
            } else {
                writeOperator(op);
            }
            // The bottom entry stays even when a Q has no q of its own, because scales_.back() is
            // read without a test.
            if (scales_.size() > 1)
                scales_.pop_back();
            --sink().depth;
            sink().lowestDepth = std::min(sink().lowestDepth, sink().depth);
            return;
        }
        if (op == "cm" && operands_.size() == 6) {
            double m[6];
            bool numbers = true;
            for (int i = 0; i < 6; ++i) {
                const auto value = parseNumber(operands_[std::size_t(i)].text);
                numbers = numbers && value.has_value();
                m[i] = value.value_or(0);
            }
            // The first numeric cm of the page itself, outside any q, is kept. Groups place their
            // forms by it, so it has to come before the first mark; until then pageMatrix gives
            // the identity.
            if (numbers && !pageMatrix_ && sinks_.size() == 1 && sink().depth == 0)
                pageMatrix_ = QTransform(m[0], m[1], m[2], m[3], m[4], m[5]);
            // The product of the largest stretches may overstate the true scale of the combined
            // matrices but cannot understate it, so it costs spare digits at worst, not precision.
            if (numbers)
                scales_.back() *= largestStretch(m[0], m[1], m[2], m[3]);
            else
                scales_.back() = 0;  // unknown: keep every digit from here
            writeOperands(-1);
            writeOperator(op);
            return;
        }
        // The line width of w and the dashes of d are lengths under the same scale as coordinates,
        // so they are rounded alike. A pattern's name given to scn is no number and passes the
        // colour branch unchanged.
        if (isOperator(op, {"m", "l", "c", "v", "y", "re", "w", "d"}))
            writeOperands(decimalsForPage());
        else if (isOperator(op, {"sc", "SC", "scn", "SCN", "g", "G", "rg", "RG", "k", "K"}))
            writeOperands(kColorDecimals);
        else
            writeOperands(-1);
        writeOperator(op);
        if (!paintsNothing(op))
            markPainted();
        // While a group is open new text goes to the group's sink, so the page has nothing more to
        // send.
        if (sinks_.size() == 1)
            flush(page, false);
    }

    // A group's mark: the triangle's first point. True when it was one (and is swallowed).
    bool takeMark()
    {
        const auto x = parseNumber(operands_[0].text);
        const auto y = parseNumber(operands_[1].text);
        // The comparison is exact, so the mark's point must reach the content with its digits
        // whole. A point that fails this test, or whose number has no group, is taken for ordinary
        // drawing and written out.
        if (!x || !y || *y != kPdfGroupMarkOrigin || *x > kPdfGroupMarkOrigin)
            return false;
        const double number = kPdfGroupMarkOrigin - *x;
        if (number != std::floor(number) || number >= double(groups_.size()) * 2)
            return false;
        operands_.clear();
        swallowing_ = true;
        // Group 3 begins with mark 6 and ends with mark 7: both halve to 3, as the division drops
        // the remainder, and the parity tells begin from end.
        const std::size_t mark = std::size_t(number);
        if (mark % 2 == 0)
            beginGroup(mark / 2);
        else
            endGroup(mark / 2);
        return true;
    }

    // One state object for each alpha in this content, keyed in ten-thousandths: 0.5 has the key
    // 5000 and is written as .5 for both ca and CA. The lookup belongs to one content and not to
    // the file, since a state found in it counts as already named in this content's resources.
    int alphaState(double alpha)
    {
        const int key = int(std::lround(std::clamp(alpha, 0.0, 1.0) * 10000));
        auto found = alphaStatesByKey_.find(key);
        if (found != alphaStatesByKey_.end())
            return found->second;
        const int number = nextNumber_++;
        QByteArray body("<</Type/ExtGState/ca ");
        appendNumber(body, key / 10000.0, 4);
        body.append("/CA ");
        appendNumber(body, key / 10000.0, 4);
        body.append(">>");
        alphaStates_[number] = body;
        alphaStatesByKey_[key] = number;
        resources_.extGStates.emplace_back(QByteArray("/Vg") + QByteArray::number(number), number);
        return number;
    }

    // Writes the call of the form into the sink open now, the page's or an outer group's, then
    // opens a new sink for the form's content. The form's number is taken here, before the form
    // exists, because the call has to name it.
    void beginGroup(std::size_t group)
    {
        const int state = alphaState(groups_[group].alpha);
        const int form = nextNumber_++;
        resources_.xObjects.emplace_back(QByteArray("/Vf") + QByteArray::number(form), form);
        // Patterns inside a form are placed in the form's space, and the engine placed them in
        // the page's default space: the form is painted in that space, and its content begins
        // with the engine's page transform.
        QByteArray &out = sink().text;
        out.append("q\n/Vg" + QByteArray::number(state) + " gs\n");
        appendMatrix(out, pageMatrix().inverted());
        out.append(" cm\n/Vf" + QByteArray::number(form) + " Do\nQ\n");
        // Do paints, so the states around the call must stay. This has to come before the push:
        // afterwards sink() is the new form's, and out may refer to memory the vector has left.
        markPainted();
        Sink next;
        next.group = group;
        next.formNumber = form;
        next.scalesAtStart = scales_;
        sinks_.push_back(std::move(next));
    }

    // Makes the innermost sink into a finished form object. Groups must nest: an end mark for
    // another group than the innermost, or with no group open, fails the rewrite.
    void endGroup(std::size_t group)
    {
        if (sinks_.size() < 2 || sink().group != group) {
            ok_ = false;
            return;
        }
        Sink form = std::move(sinks_.back());
        sinks_.pop_back();
        // The engine wraps its drawing in state it restores before the next drawing: the form
        // begins with the saves its restores need, and ends as deep as it began.
        if (form.depth != 0)
            ok_ = false;
        // Content that starts with a Q and ends with a q goes down to depth -1 and back to 0.
        // opened is then 1, and one q put before it and one Q behind it balance it.
        const int opened = -form.lowestDepth;
        QByteArray content;
        content.reserve(form.text.size() + 4 * opened + 64);
        appendMatrix(content, pageMatrix());
        content.append(" cm\n");
        for (int i = 0; i < opened; ++i)
            content.append("q\n");
        content.append(form.text);
        for (int i = 0; i < opened + form.depth; ++i)
            content.append("Q\n");
        // The group's own Q operators may have popped scales that belong to the page, which goes
        // on with those in force at the begin mark.
        scales_ = form.scalesAtStart;

        // Takes the group's box through the page transform into the form's space. mapRect returns
        // an upright box whose top is the smaller y, so the lower corner is written first even
        // when the transform turns y over.
        const QRectF box = pageMatrix().mapRect(groups_[group].box);
        QByteArray object("<</Type/XObject/Subtype/Form/BBox[");
        appendNumber(object, box.left(), 3);
        object.append(' ');
        appendNumber(object, box.top(), 3);
        object.append(' ');
        appendNumber(object, box.right(), 3);
        object.append(' ');
        appendNumber(object, box.bottom(), 3);
        // The form refers to the same resources object as the page, so that the names in the
        // content moved into it, those of inner groups included, are still found.
        object.append("]/Group<</S/Transparency>>/Resources " + QByteArray::number(resourcesNumber_) + " 0 R");
        const QByteArray packed = deflated(content, level_, &ok_);
        object.append("/Filter/FlateDecode/Length " + QByteArray::number(packed.size()) + ">>\nstream\n");
        object.append(packed);
        object.append("\nendstream");
        // Kept for later, since the output is now in the middle of the page's own stream. An inner
        // group ends first and so stands before the group around it.
        forms_.push_back({form.formNumber, std::move(object)});
    }

    // Sends the page's text to the deflater, all of it or what no open q may still take back.
    void flush(Deflater &page, bool all)
    {
        Sink &pageSink = sinks_.front();
        if (all) {
            page.write(pageSink.text.constData(), pageSink.text.size());
            pageSink.text.clear();
            return;
        }
        if (pageSink.text.size() < kContentFlushBytes)
            return;
        // Text before the outermost q that may still be taken back is final. With 70000 bytes held
        // and that q at 66000, the first 66000 go out and its position becomes 0. If less than
        // half the limit could go, the text waits, so that small scraps are not cut off its front
        // again and again.
        const qsizetype keep = pageSink.openUnpainted.empty() ? pageSink.text.size() : pageSink.openUnpainted.front();
        if (keep < kContentFlushBytes / 2)
            return;
        page.write(pageSink.text.constData(), keep);
        pageSink.text.remove(0, keep);
        for (qsizetype &at : pageSink.openUnpainted)
            at -= keep;
    }

    // Reads whole tokens; stops before one that may go on in the next piece.
    void parse(bool last, Deflater &page)
    {
        const char *data = input_.constData();
        const qsizetype size = input_.size();
        qsizetype p = 0;
        // Start of the first token not yet handled. What lies from there on stays in the input and
        // is read again, whole, with the next piece.
        qsizetype consumed = 0;
        // Operands point into the input: hand them on before the input moves.
        auto keepOperands = [&] {
            if (operands_.empty())
                return;
            // Unused operands at a piece's end are held as their own text.
            for (Operand &operand : operands_) {
                // held_ is a deque because its strings stay in place when others are added behind
                // them; in a vector they could move and leave the views of earlier operands
                // dangling.
                held_.emplace_back(operand.text);
                operand.text = held_.back();
            }
        };
        while (ok_) {
            while (p < size && isWhite(data[p]))
                ++p;
            consumed = p;
            if (p >= size)
                break;
            const char c = data[p];
            qsizetype end = p;
            bool complete = true;
            OperandKind kind = OperandKind::Other;
            bool isOperand = true;
            if (c == '%') {
                while (end < size && data[end] != '\n' && data[end] != '\r')
                    ++end;
                // Comments are dropped. One cut off by the end of a piece is read again from its
                // percent sign, or its second half would be taken for operators.
                complete = end < size || last;
                if (!complete)
                    break;
                p = end;
                continue;
            }
            if (c == '(') {
                int nesting = 0;
                for (; end < size; ++end) {
                    // A backslash takes the next character with it, so an escaped parenthesis does
                    // not count. Bare ones nest, and the string ends where the count is back at 0.
                    if (data[end] == '\\') {
                        ++end;
                        continue;
                    }
                    if (data[end] == '(')
                        ++nesting;
                    else if (data[end] == ')' && --nesting == 0)
                        break;
                }
                complete = end < size;
                ++end;
            } else if (c == '<' && p + 1 < size && data[p + 1] == '<') {
                // The brackets are an operand by themselves, and the keys and values between them
                // follow as further tokens. A single < at the end of a piece goes to the next
                // branch, finds no closing bracket and waits for more input.
                end = p + 2;
            } else if (c == '<') {
                while (end < size && data[end] != '>')
                    ++end;
                complete = end < size;
                ++end;
            } else if (c == '>') {
                end = p + 1;
                if (end < size && data[end] == '>')
                    ++end;
                else
                    complete = end < size || last;
            } else if (c == '[' || c == ']' || c == '{' || c == '}') {
                end = p + 1;
            } else if (c == '/') {
                end = p + 1;
                while (end < size && !isWhite(data[end]) && !isDelimiter(data[end]))
                    ++end;
                complete = end < size || last;
            } else {
                while (end < size && !isWhite(data[end]) && !isDelimiter(data[end]))
                    ++end;
                complete = end < size || last;
                const std::string_view word(data + p, std::size_t(end - p));
                // The first character settles the kind; appendRoundedDecimal checks the rest
                // before it rounds. Of the other words true, false and null are operands, and what
                // remains is an operator.
                const bool numeric = (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.';
                if (numeric)
                    kind = OperandKind::Number;
                else if (word != "true" && word != "false" && word != "null")
                    isOperand = false;
            }
            if (!complete && !last)
                break;
            // A string still open at the very end leaves end past the input; its token is cut to
            // what there is.
            end = std::min(end, size);
            const std::string_view token(data + p, std::size_t(end - p));
            if (isOperand) {
                operands_.push_back({token, kind});
            } else if (token == "BI") {
                // An inline image: its data runs to EI between white space, as it is.
                qsizetype at = end;
                qsizetype found = -1;
                for (; at + 2 < size; ++at) {
                    if (isWhite(data[at]) && data[at + 1] == 'E' && data[at + 2] == 'I'
                        && (at + 3 >= size || isWhite(data[at + 3]))) {
                        found = at + 3;
                        break;
                    }
                }
                // With no EI in sight the whole image stays in the input and is searched again
                // from BI once the next piece has come.
                if (found < 0 && !last)
                    break;
                if (found < 0)
                    found = size;
                writeOperands(-1);
                sink().text.append(data + p, found - p);
                sink().text.append('\n');
                markPainted();
                end = found;
            } else {
                operate(token, page);
                // operate has written or dropped the operands, so nothing points at these texts
                // any more.
                held_.clear();
            }
            p = end;
            consumed = p;
        }
        if (last) {
            writeOperands(-1);
            input_.clear();
            return;
        }
        keepOperands();
        input_.remove(0, consumed);
    }

    const std::vector<PdfGroupMark> &groups_;
    int level_;
    int resourcesNumber_;
    int &nextNumber_;
    std::map<int, QByteArray> &alphaStates_;
    Resources &resources_;
    std::map<int, int> alphaStatesByKey_;
    QByteArray input_;
    std::vector<Operand> operands_;
    std::deque<std::string> held_;
    std::vector<Sink> sinks_;
    // One scale for each saved state, the current one last: the product of the stretches of the cm
    // operators in force, or 0 from a cm whose operands were no numbers.
    std::vector<double> scales_;
    std::vector<FinishedForm> forms_;
    std::optional<QTransform> pageMatrix_;  // the engine's first transform: points, y down
    // True from a mark's first point until the operator that ends its path.
    bool swallowing_ = false;
    bool ok_ = true;
};

// Adds names to a dictionary of the resources ("/ExtGState <<" …), making it when missing.
void addResourceNames(QByteArray &resources, const char *key, const std::vector<std::pair<QByteArray, int>> &names)
{
    if (names.empty())
        return;
    QByteArray entries;
    for (const auto &[name, number] : names)
        entries.append(name + ' ' + QByteArray::number(number) + " 0 R\n");
    // The dictionary is found by its exact text, the key, one space and two brackets, and the new
    // entries go in at its front. Otherwise a new one is put before the last closing brackets,
    // which end the resources. An entry for state 12 reads "/Vg12 12 0 R".
    const QByteArray opening = QByteArray(key) + " <<";
    const qsizetype at = resources.indexOf(opening);
    if (at >= 0) {
        resources.insert(at + opening.size(), "\n" + entries);
        return;
    }
    const qsizetype close = resources.lastIndexOf(">>");
    if (close < 0)
        return;
    resources.insert(close, opening + "\n" + entries + ">>\n");
}

} // namespace

// Group g begins with number 2g and ends with 2g + 1. takeMark gets the number back from how far
// the first point lies left of the origin, so the path must start at (x, y), a whole unit further
// left for each number.
QPainterPath pdfGroupMarkPath(std::size_t number)
{
    const double x = kPdfGroupMarkOrigin - double(number);
    const double y = kPdfGroupMarkOrigin;
    QPainterPath path;
    path.moveTo(x, y);
    path.lineTo(x + 0.5, y);
    path.lineTo(x, y + 0.5);
    path.closeSubpath();
    return path;
}

namespace {

// The file being written: its bytes and where each object written directly begins.
struct EngineOutput {
    QByteArray bytes;
    std::vector<qint64> offsets; // by object number, -1 when not written directly

    // Takes the present end of the output as the object's place, so it must be called right before
    // the object's first byte is appended. The list grows as needed, with -1 for the numbers it
    // skips.
    void recordOffset(int number)
    {
        if (std::size_t(number) >= offsets.size())
            offsets.resize(std::size_t(number) + 1, -1);
        offsets[std::size_t(number)] = bytes.size();
    }
};

// Where each packed object lies: its object stream and its index there.
struct PackedPlace {
    // The pair that a type 2 entry of the cross-reference stream holds; index counts from 0 in the
    // order of the stream's header.
    int stream;
    int index;
};

// A stream that is no page content the pass rewrites, copied as it was read.
void writeStreamAsRead(EngineOutput &out, const SourceObject &object)
{
    // The data was cut to its stated length when it was read, and a length kept in an object of
    // its own is carried over by its number, so the dictionary can stay as it is.
    out.recordOffset(object.number);
    out.bytes.append(QByteArray::number(object.number) + " 0 obj\n");
    out.bytes.append(object.dict.data(), qsizetype(object.dict.size()));
    out.bytes.append("\nstream\n");
    out.bytes.append(object.data.data(), qsizetype(object.data.size()));
    out.bytes.append("\nendstream\nendobj\n");
}

// A page's content inflated through the rewriter and deflated again into the output; a piece of
// a joined page is wrapped in a state of its own. The deflated length in *written; false when the
// content does not inflate or the rewriter refuses it.
bool rewritePageContent(EngineOutput &out, const SourceObject &object, ContentRewriter &rewriter, bool piece,
                        int deflateLevel, qsizetype *written)
{
    bool ok = true;
    Deflater page(out.bytes, deflateLevel);
    if (piece)
        page.write("q\n", 2);
    z_stream inflater{};
    if (inflateInit(&inflater) != Z_OK)
        return false;
    inflater.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(object.data.data()));
    inflater.avail_in = uInt(object.data.size());
    QByteArray chunk(kInflateChunk, Qt::Uninitialized);
    int result = Z_OK;
    // A round inflates at most one chunk, 256 KiB, and hands it on, so that a large page need not
    // be held inflated as a whole. The rewriter puts together a token that falls across two
    // chunks.
    while (ok && result != Z_STREAM_END) {
        inflater.next_out = reinterpret_cast<Bytef *>(chunk.data());
        inflater.avail_out = uInt(chunk.size());
        result = inflate(&inflater, Z_NO_FLUSH);
        if (result != Z_OK && result != Z_STREAM_END) {
            ok = false;
            break;
        }
        const qsizetype produced = chunk.size() - qsizetype(inflater.avail_out);
        // No output, no input left and no end reached: the content was cut short, and another
        // round could not get further.
        if (produced == 0 && result != Z_STREAM_END && inflater.avail_in == 0) {
            ok = false;
            break;
        }
        ok = rewriter.feed(chunk.constData(), produced, page);
    }
    inflateEnd(&inflater);
    ok = ok && rewriter.end(page);
    // Must follow the rewriter's end, which sends the last text it held, so that the Q closes the
    // state behind all of the content. finish then puts out what zlib still holds, and the length
    // is taken after that.
    if (piece)
        page.write("Q\n", 2);
    ok = ok && page.finish();
    *written = page.written();
    return ok;
}

// The dictionaries and other objects without a stream, packed into object streams numbered from
// nextNumber on; where each went in inStreams. False when one does not deflate.
bool writeObjectStreams(EngineOutput &out, const std::map<int, QByteArray> &packed, int &nextNumber, int deflateLevel,
                        std::unordered_map<int, PackedPlace> &inStreams)
{
    bool ok = true;
    auto it = packed.begin();
    while (it != packed.end()) {
        // Each stream takes a number of its own: 1200 objects make three streams, of 500, 500 and
        // 200.
        const int streamNumber = nextNumber++;
        QByteArray header;
        QByteArray bodies;
        int count = 0;
        for (; it != packed.end() && count < kObjectsPerStream; ++it, ++count) {
            // The object's number and where its body starts, counted from the first body. Objects
            // 5 and 7, the first 10 bytes long, give "5 0 7 11 ": ten bytes and a line break come
            // before the second.
            header.append(QByteArray::number(it->first) + ' ' + QByteArray::number(bodies.size()) + ' ');
            bodies.append(it->second);
            bodies.append('\n');
            inStreams[it->first] = {streamNumber, count};
        }
        // Added before the header's size is written as First, which has to lead exactly to the
        // first body.
        header.append('\n');
        const QByteArray data = deflated(header + bodies, deflateLevel, &ok);
        out.recordOffset(streamNumber);
        out.bytes.append(QByteArray::number(streamNumber) + " 0 obj\n<</Type/ObjStm/N " + QByteArray::number(count) + "/First "
                         + QByteArray::number(header.size()) + "/Filter/FlateDecode/Length " + QByteArray::number(data.size())
                         + ">>\nstream\n");
        out.bytes.append(data);
        out.bytes.append("\nendstream\nendobj\n");
    }
    return ok;
}

// The cross-reference stream, numbered xrefNumber (type, offset or object stream, generation or
// index) and the trailer. False when it does not deflate or lies beyond the offsets it can hold.
bool writeCrossReference(EngineOutput &out, const EngineFile &file, const std::unordered_map<int, PackedPlace> &inStreams,
                         int xrefNumber, int deflateLevel)
{
    // Taken before any of this object's bytes are appended: the stream lists itself under this
    // offset, and startxref repeats it.
    const qint64 xrefOffset = out.bytes.size();
    QByteArray entries;
    // Seven bytes, the high byte first, as /W[1 4 2] declares. An object at offset 4660,
    // hexadecimal 1234, gives 01 00 00 12 34 00 00; an index, at most 499, fits the last two.
    auto entry = [&entries](int type, qint64 field2, int field3) {
        entries.append(char(type));
        for (int shift = 24; shift >= 0; shift -= 8)
            entries.append(char((field2 >> shift) & 0xFF));
        entries.append(char((field3 >> 8) & 0xFF));
        entries.append(char(field3 & 0xFF));
    };
    // An entry's place is its object's number, so no number may be skipped; one that was neither
    // packed nor written directly is entered as free. xrefNumber has to be the highest in use, or
    // objects above it would be missing from the table.
    for (int number = 0; number <= xrefNumber; ++number) {
        if (number == xrefNumber) {
            entry(1, xrefOffset, 0);
            continue;
        }
        const auto found = inStreams.find(number);
        if (found != inStreams.end())
            entry(2, found->second.stream, found->second.index);
        else if (std::size_t(number) < out.offsets.size() && out.offsets[std::size_t(number)] >= 0)
            entry(1, out.offsets[std::size_t(number)], 0);
        else
            entry(0, 0, number == 0 ? 0xFFFF : 0);
    }
    bool ok = true;
    const QByteArray xref = deflated(entries, deflateLevel, &ok);
    // The objects written directly all begin before this one, so when its offset fits four bytes
    // theirs do too.
    if (!ok || xrefOffset > 0xFFFFFFFFLL)
        return false;
    out.bytes.append(QByteArray::number(xrefNumber) + " 0 obj\n<</Type/XRef/Size " + QByteArray::number(xrefNumber + 1)
                     + "/W[1 4 2]/Root " + QByteArray::number(file.root) + " 0 R");
    if (file.info > 0)
        out.bytes.append("/Info " + QByteArray::number(file.info) + " 0 R");
    out.bytes.append("/Filter/FlateDecode/Length " + QByteArray::number(xref.size()) + ">>\nstream\n");
    out.bytes.append(xref);
    out.bytes.append("\nendstream\nendobj\nstartxref\n" + QByteArray::number(xrefOffset) + "\n%%EOF\n");
    return true;
}

} // namespace

// A mark names its group by index, so groups must stand in the order the marks were numbered in.
// pdf must stay alive until the end, as the parsed objects are views into it.
std::optional<QByteArray> rewriteEnginePdf(const QByteArray &pdf, const std::vector<PdfGroupMark> &groups,
                                           const std::vector<std::size_t> &continuedPages, int deflateLevel)
{
    std::optional<EngineFile> parsed = parseEngineFile(pdf);
    if (!parsed)
        return std::nullopt;
    EngineFile &file = *parsed;

    // The pages' contents and their resources, the engine's pages that continue another joined to it.
    const auto dictionary = [&file](int number) -> std::optional<std::string_view> {
        const auto found = file.byNumber.find(number);
        if (found == file.byNumber.end() || file.objects[found->second].isStream)
            return std::nullopt;
        return file.objects[found->second].dict;
    };
    const std::optional<PdfPageJoins> joins = PdfPageJoins::plan(dictionary, file.root, continuedPages);
    if (!joins)
        return std::nullopt;

    // The trailer's size is one above the highest number in use, so new objects start there
    // without a clash. Forms, alpha states, object streams and the cross-reference stream all draw
    // on this counter.
    int nextNumber = file.size;
    EngineOutput out;
    out.bytes.reserve(pdf.size() / 2);
    // Object streams and cross-reference streams came with PDF 1.5, so the header must not claim
    // less.
    out.bytes.append("%PDF-1.5\n%\xe2\xe3\xcf\xd3\n");
    std::map<int, QByteArray> packed;  // the dictionaries and other objects without a stream
    std::unordered_map<int, QByteArray> lengths;  // new values of the pages' length objects
    std::map<int, QByteArray> alphaStates;

    for (const SourceObject &object : file.objects) {
        if (!object.isStream) {
            packed[object.number] = QByteArray(object.dict.data(), qsizetype(object.dict.size())).trimmed();
            continue;
        }
        const std::optional<int> contentResources = joins->resourcesOfContent(object.number);
        const bool flate = object.dict.find("/FlateDecode") != std::string_view::npos;
        // Content is rewritten when it is deflated and has its length in an object of its own: the
        // new length is known only after the data is out, and that object can still be changed
        // then.
        if (!contentResources || !flate || !isReferenceAfter(object.dict, "/Length")) {
            writeStreamAsRead(out, object);
            continue;
        }
        const int lengthNumber = int(*integerAfter(object.dict, "/Length"));
        ContentRewriter::Resources added;
        ContentRewriter rewriter(groups, deflateLevel, *contentResources, nextNumber, alphaStates, added);
        // A piece of a joined page begins as a fresh page does: in a state of its own.
        const bool piece = joins->isPiece(object.number);
        out.recordOffset(object.number);
        // The dictionary is written before the data and so refers to the length object, whose new
        // value is set aside in lengths below.
        out.bytes.append(QByteArray::number(object.number) + " 0 obj\n<</Filter/FlateDecode/Length "
                         + QByteArray::number(lengthNumber) + " 0 R>>\nstream\n");
        qsizetype written = 0;
        if (!rewritePageContent(out, object, rewriter, piece, deflateLevel, &written))
            return std::nullopt;
        out.bytes.append("\nendstream\nendobj\n");
        lengths[lengthNumber] = QByteArray::number(written);
        // The page's stream is closed now, so the forms lifted out of it can follow as objects of
        // their own.
        for (ContentRewriter::FinishedForm &form : rewriter.takeForms()) {
            out.recordOffset(form.number);
            out.bytes.append(QByteArray::number(form.number) + " 0 obj\n");
            out.bytes.append(form.object);
            out.bytes.append("\nendobj\n");
        }
        auto resources = packed.find(*contentResources);
        if (resources == packed.end()) {
            // Written after its page's content: patched when it comes.
            const auto source = file.byNumber.find(*contentResources);
            if (source == file.byNumber.end())
                return std::nullopt;
            const SourceObject &dict = file.objects[source->second];
            resources = packed.emplace(*contentResources, QByteArray(dict.dict.data(), qsizetype(dict.dict.size())).trimmed())
                            .first;
        }
        addResourceNames(resources->second, "/ExtGState", added.extGStates);
        addResourceNames(resources->second, "/XObject", added.xObjects);
    }
    if (!joins->apply(packed))
        return std::nullopt;
    // Has to wait until the loop is over: it copies the length objects as they were, and one that
    // comes after its page would put the old length back.
    for (auto &[number, value] : lengths)
        packed[number] = value;
    for (auto &[number, body] : alphaStates)
        packed[number] = body;

    std::unordered_map<int, PackedPlace> inStreams;
    if (!writeObjectStreams(out, packed, nextNumber, deflateLevel, inStreams))
        return std::nullopt;
    // Taken after the last object stream has its number, so that it is the highest in the file.
    const int xrefNumber = nextNumber++;
    if (!writeCrossReference(out, file, inStreams, xrefNumber, deflateLevel))
        return std::nullopt;
    return out.bytes;
}

} // namespace velloran
