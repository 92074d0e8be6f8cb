// One group-code pair of a DXF file: a line holding the group code and a line holding its value.
//
// Every record of a DXF drawing keeps the pairs it was read from, and every DXF output is made by
// asking pairs to write themselves into one buffer. The file format knows a handful of value
// classes (text, real, integer, handle, comment, and the code-0 separators that open and close
// records and structures); a pair carries its class as a kind, chosen from its group code when it
// is read (pairKindForCode), or by the factory that made it.
//
// Every pair keeps its value text exactly, whatever its kind; real and integer pairs read from a
// file also carry the number, handle pairs their parsed handle. Number pairs the writer makes
// (real, integer, hex, newHandle) keep only the number and the digits of their text: they write
// it straight into the output, and make the text only when someone asks for it, so that an
// export of millions of pairs holds no text for them. A pair also knows how many bytes
// it takes in file form: for a read pair, the bytes it had in its file (its code line may have
// carried leading spaces, so that is never less than what it writes), for a made pair exactly
// what exportTo writes.
//
// Pairs are immutable once made, apart from the setters, which only builders of export pairs use.
// They live in the arena of their drawing (DXFPairArena.h); lists hold plain pointers.
#pragma once

#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <vector>

namespace velloran {

class DXFOutputBuffer;

// The value class of a pair. String, Handle and FileSeparator pairs are all text pairs for the
// loaders; a Plain pair keeps only its text and is accepted by no typed loader.
enum class DXFPairKind : std::uint8_t {
    Plain,
    String,
    Comment,
    Float,
    Integer,
    Handle,
    FileSeparator,
};

// What a code-0 pair (or a section-name pair the writer makes) marks. Other is every code-0 pair
// of no structural meaning: the start of an entity, table record or object.
enum class DXFSeparator : std::uint8_t {
    None,
    Other,
    EndOfFile,
    EndOfSection,
    Section,
    Table,
    EndOfTable,
    Block,
    EndBlock,
    // The name pairs of the sections (group code 2), made only by the writer.
    TablesName,
    BlocksName,
    HeaderName,
    ClassesName,
    EntitiesName,
    ObjectsName,
};

// The text encoding a value came in with, so that writing it back gives its bytes again. Made
// pairs of text beyond ASCII take the running export's encoding (DXFExportContext.h): UTF-8, or
// Windows-1252 with the characters it lacks as "\U+XXXX"; a character an encoding cannot hold
// otherwise is written as "?", and the length counts it so.
enum class DXFTextEncoding : std::uint8_t {
    ASCII,
    UTF8,
    Windows1252,
    ShiftJIS,
    Windows1250,
    MacRoman,
};

class DXFLinePair {
public:
    DXFLinePair() = default;

    // The reader's constructor: the kind by the group code (pairKindForCode), the value text and
    // the pair's byte length in its file. Real and integer values are read from valueBytes, the
    // value line as it stood (its text may differ only in encoding).
    [[nodiscard]] static DXFLinePair readPair(std::int32_t code, QString value, std::uint32_t length,
                                              QByteArrayView valueBytes,
                                              DXFTextEncoding encoding = DXFTextEncoding::ASCII);
    // As readPair, from the text alone.
    [[nodiscard]] static DXFLinePair readPair(std::int32_t code, const QString &value, std::uint32_t length);

    // Program-made pairs; each length follows the rule for made pairs (programLength), in bytes
    // of the encoding the text is written in.
    [[nodiscard]] static DXFLinePair plain(std::int32_t code, QString value);
    [[nodiscard]] static DXFLinePair string(std::int32_t code, QString value);
    [[nodiscard]] static DXFLinePair comment(QString value);
    // The text is the real written at the exports' digits (kExportNumberDigits).
    [[nodiscard]] static DXFLinePair real(std::int32_t code, double value);
    // Signed decimal text.
    [[nodiscard]] static DXFLinePair integer(std::int32_t code, std::int64_t value);
    // Lowercase hexadecimal text without prefix.
    [[nodiscard]] static DXFLinePair hex(std::int32_t code, std::int64_t value);
    // A handle pair of the text, valid when it parses (dxfHandleFromString, which records it
    // while handle tracking is on).
    [[nodiscard]] static DXFLinePair handle(std::int32_t code, QString value);
    // A handle pair of a newly allocated handle (newDXFHandle), valid.
    [[nodiscard]] static DXFLinePair newHandle(std::int32_t code);
    // The structural pairs the writer makes: EndOfFile, EndOfSection, Section, Table, EndOfTable
    // (code 0) and the section names (code 2). Block and EndBlock pairs come only from files;
    // Other and None give a plain separator of an empty text.
    [[nodiscard]] static DXFLinePair separator(DXFSeparator which);
    // A code-0 pair of any text, classed by its text as the reader does.
    [[nodiscard]] static DXFLinePair codeZero(QString value);

    // A text pair of this pair's text under another code, written in the encoding the text came
    // in with, so that what a file held reads back as the same text (a read pair's code and
    // value lines may stand elsewhere in what is written).
    [[nodiscard]] DXFLinePair textWithCode(std::int32_t code) const;

    // Bytes a made pair takes: digits of the code, bytes of the value, two line feeds.
    [[nodiscard]] static std::uint32_t programLength(std::int32_t code, qsizetype valueCharacters);

    [[nodiscard]] std::int32_t codeLinePair() const { return code_; }
    [[nodiscard]] const QString &stringLinePair() const
    {
        if (madeNumber_ != MadeNumber::None && value_.isNull())
            makeNumberText();
        return value_;
    }
    [[nodiscard]] std::uint32_t lengthLinePair() const { return length_; }
    [[nodiscard]] DXFPairKind kind() const { return kind_; }
    [[nodiscard]] DXFSeparator separatorKind() const { return separator_; }
    [[nodiscard]] DXFTextEncoding textEncoding() const { return encoding_; }

    // Class checks as the loaders and records make them.
    [[nodiscard]] bool isStringPair() const
    {
        return kind_ == DXFPairKind::String || kind_ == DXFPairKind::Handle || kind_ == DXFPairKind::FileSeparator;
    }
    [[nodiscard]] bool isFloatPair() const { return kind_ == DXFPairKind::Float; }
    [[nodiscard]] bool isIntegerPair() const { return kind_ == DXFPairKind::Integer; }
    [[nodiscard]] bool isHandlePair() const { return kind_ == DXFPairKind::Handle; }
    [[nodiscard]] bool isCommentPair() const { return kind_ == DXFPairKind::Comment; }
    [[nodiscard]] bool isFileSeparator() const { return kind_ == DXFPairKind::FileSeparator; }
    [[nodiscard]] bool isSeparator(DXFSeparator which) const { return separator_ == which; }

    // The number of a read or made real pair (0 for a text that is no number, or is not finite).
    [[nodiscard]] double floatLinePair() const { return number_.real; }
    // The number of a read integer pair (the text as a signed 32-bit decimal, widened) or of a
    // made integer or hex pair.
    [[nodiscard]] std::int64_t integerLinePair() const { return number_.integer; }
    // The handle of a handle pair and whether its text parsed.
    [[nodiscard]] std::uint32_t handleHandleLinePair() const { return number_.handle; }
    [[nodiscard]] bool handleValid() const { return handleValid_; }
    // Whether the pair's handle is the target; a pair not yet valid parses its text first and
    // keeps what it found; an unparsable text never matches.
    [[nodiscard]] bool matchesTargetHandle(std::uint32_t target) const;

    void setCodeLinePair(std::int32_t code) { code_ = code; }
    // A text set by hand is the pair's text from then on, whatever number it was made of.
    void setStringLinePair(QString value)
    {
        value_ = std::move(value);
        madeNumber_ = MadeNumber::None;
    }
    void setLengthLinePair(std::uint32_t length) { length_ = length; }
    void setFloatLinePair(double value) { number_.real = value; }
    void setIntegerLinePair(std::int64_t value) { number_.integer = value; }
    // Sets code and text (in the made pairs' encoding) and the length by the rule for made pairs.
    void loadAndComputeLength(std::int32_t code, QString value);

    // Writes the code, a line feed, the value and a line feed at the buffer's offset.
    void exportTo(DXFOutputBuffer &buffer) const;

private:
    // How a made number pair writes its number; None for a pair that writes its text.
    enum class MadeNumber : std::uint8_t { None, Real, Decimal, Hex, Handle };
    // Makes the pair write its number (already in place) in the form, its length counted now.
    void setMadeNumber(MadeNumber form);
    // A made number's text into out (room for kCompactNumberBufferSize bytes and a zero byte);
    // answers its length.
    int writeNumberText(char *out) const;
    void makeNumberText() const;

    DXFLinePair(DXFPairKind kind, std::int32_t code, QString value, std::uint32_t length)
        : value_(std::move(value)), code_(code), length_(length), kind_(kind)
    {
    }
    void parseHandle() const;
    [[nodiscard]] static DXFLinePair madeText(DXFPairKind kind, std::int32_t code, QString value);

    // Made lazily for a made number pair, hence mutable.
    mutable QString value_;
    union Number {
        double real;
        std::int64_t integer;
        std::uint32_t handle;
    };
    mutable Number number_{0.0};
    std::int32_t code_ = 0;
    std::uint32_t length_ = 0;
    DXFPairKind kind_ = DXFPairKind::Plain;
    DXFSeparator separator_ = DXFSeparator::None;
    DXFTextEncoding encoding_ = DXFTextEncoding::ASCII;
    mutable bool handleValid_ = false;
    MadeNumber madeNumber_ = MadeNumber::None;
    // The digits a made real is written at.
    std::int16_t digits_ = 0;
};

using DXFPairList = std::vector<const DXFLinePair *>;

// The class a read pair of this group code gets (code 0 gives FileSeparator, refined by its text
// with separatorForText).
[[nodiscard]] DXFPairKind pairKindForCode(std::int32_t code);
// What a code-0 text marks, compared without regard to case.
[[nodiscard]] DXFSeparator separatorForText(const QString &text);

// Number text as DXF files hold it, locale-free: leading spaces and a "+" skipped, then the
// leading numeric part; 0 when there is none. A real that is not finite ("1e999", "nan") reads 0;
// an integer is read as signed 32-bit, 0 when it does not fit.
[[nodiscard]] double dxfRealFromText(QByteArrayView text);
[[nodiscard]] std::int32_t dxfIntegerFromText(QByteArrayView text);

// The writer's two passes over a list of pairs: the sum of their lengths, then their bytes.
void addLinePairsExportLength(const DXFPairList &pairs, std::uint64_t *length);
void exportLinePairs(const DXFPairList &pairs, DXFOutputBuffer &buffer);

} // namespace velloran
