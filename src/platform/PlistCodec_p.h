// Private to the property-list codecs (PlistCodec.cpp and the readers and writers beside it):
// what the two readers share, and the entry points that plistFromData and plistToData call.
#pragma once

#include "platform/PropertyList.h"

#include <cstdint>
#include <deque>
#include <string_view>
#include <utility>
#include <vector>

namespace velloran {

struct PlistStreamedValue;

// Deeper than any document needs, shallow enough for every recursion over the tree.
inline constexpr int kPlistMaxDepth = 512;
// The XML form writes an unpaired UTF-16 surrogate U+D800 + n as a reference to U+10D800 + n,
// a private-use character that every XML reader accepts, and reads such a reference back as
// the surrogate (see PlistXmlWriter::text).
inline constexpr std::uint32_t kPlistLoneSurrogateEscapeFirst = 0x10D800;
inline constexpr std::uint32_t kPlistLoneSurrogateEscapeLast = 0x10DFFF;
// Likewise a character XML cannot hold (a C0 control other than tab, line feed and carriage
// return; U+FFFE; U+FFFF) is written as a reference to U+10E000 + its low byte, read back as it.
inline constexpr std::uint32_t kPlistUnheldCharacterEscapeFirst = 0x10E000;
inline constexpr std::uint32_t kPlistUnheldCharacterEscapeLast = 0x10E0FF;
inline constexpr std::uint64_t kPlistMaxBytes = 0xFFFFFFFFu;
// The value tree read from a text may take at most this many bytes per byte of text, plus the
// constant below; more is refused with kPlistMemoryMessage. A hostile file can otherwise ask for
// far more memory than it is large (a binary object shared by a million references).
inline constexpr std::uint64_t kPlistMemoryPerInputByte = 16;
inline constexpr std::uint64_t kPlistMemoryAllowance = 16u << 20;
// Texts up to this many bytes of UTF-8 are shared between equal values of one read.
inline constexpr std::size_t kPlistSharedTextLength = 32;
// The key of the dictionary that stands for a UID (an object reference of a keyed archive).
inline constexpr char kPlistUidKey[] = "CF$UID";

QString plistMemoryMessage();

// Both readers build values through one of these: it shares the text of short strings between
// equal values, sorts dictionary keys, keeps the last of equal keys, and counts the memory the
// tree takes against the budget.
class PlistTreeBuilder {
public:
    explicit PlistTreeBuilder(std::uint64_t inputBytes);

    // The first error wins.
    void fail(const QString &reason)
    {
        if (error_.isEmpty())
            error_ = reason;
    }
    [[nodiscard]] bool failed() const { return !error_.isEmpty(); }
    [[nodiscard]] const QString &error() const { return error_; }

    // Counts bytes against the budget; false (with the memory error) once it is spent.
    bool charge(std::uint64_t bytes)
    {
        used_ += bytes;
        if (used_ <= budget_)
            return true;
        fail(plistMemoryMessage());
        return false;
    }

    // UTF-8 text, short texts shared.
    [[nodiscard]] QString text(std::string_view utf8);
    // UTF-8 text that may also hold unpaired UTF-16 surrogates, each encoded in three bytes as if
    // it were a character (ED A0 80 to ED BF BF), which become those surrogates again. Never
    // shared: ordinary text with the same bytes, invalid UTF-8, reads as U+FFFD.
    [[nodiscard]] QString textWithLoneSurrogates(std::string_view utf8);
    // The date of a number of seconds since 2001, as the stored forms hold it; none with an error
    // outside the years 0 to 9999.
    [[nodiscard]] PlistValue date(double secondsSince2001);

    // Dictionaries are collected in one reused list per depth, so that no dictionary grows its
    // own storage entry by entry.
    std::vector<PlistDictionary::Entry> &entriesAt(int depth);
    std::vector<PlistValue> &valuesAt(int depth);
    // Each empties the list it is given.
    [[nodiscard]] PlistValue dictionary(std::vector<PlistDictionary::Entry> &entries);
    [[nodiscard]] PlistValue array(std::vector<PlistValue> &values);

private:
    // A short text seen in this read: its bytes, to know it again, and the string made of them.
    struct SharedText {
        bool used = false;
        std::uint8_t length = 0;
        char bytes[kPlistSharedTextLength];
        QString text;
    };

    QString error_;
    std::uint64_t budget_;
    std::uint64_t used_ = 0;
    // Recently seen short texts by the hash of their bytes, a later one taking the slot of an
    // earlier; sized to the input, so that a small property list sets up a small table.
    std::vector<SharedText> sharedTexts_;
    std::size_t sharedTextSlots_;
    // Deques, so that growing them for deeper levels leaves the lists in use where they are.
    std::deque<std::vector<PlistDictionary::Entry>> scratchEntries_;
    std::deque<std::vector<PlistValue>> scratchValues_;
};

// Each reads text that its check (PlistXmlCheck.cpp, PlistBinaryCheck.cpp) has accepted.
PlistValue plistReadXml(std::string_view text, QString *error);
// With uidsAsReferences, the binary form's UID objects (keyed archives) are accepted and read as
// the XML form writes them: a dictionary whose one key "CF$UID" holds the number.
PlistValue plistReadBinary(std::string_view bytes, QString *error, bool uidsAsReferences = false);
bool plistCheckXml(std::string_view text, int maxDepth, QString *error);
bool plistCheckBinary(std::string_view bytes, int maxDepth, QString *error, bool uidsAsReferences = false);

bool plistWriteXml(const PlistValue &value, int maxDepth, std::uint64_t maxBytes, ByteSink &sink, QString *error);
bool plistWriteBinary(const PlistValue &value, int maxDepth, std::uint64_t maxBytes, ByteSink &sink, QString *error);
// The same for a value made while it is written (PlistStream.h).
bool plistWriteXmlStreamed(const PlistStreamedValue &root, int maxDepth, std::uint64_t maxBytes, ByteSink &sink, QString *error);
bool plistWriteBinaryStreamed(const PlistStreamedValue &root, int maxDepth, std::uint64_t maxBytes, ByteSink &sink,
                              QString *error);
bool plistDateSeconds(const QDateTime &when, bool wholeSeconds, double *secondsSince2001, QString *error);

} // namespace velloran
