#include "foundation/JsonReader.h"

#include "foundation/Base64.h"
#include "foundation/ErrorCatalogue.h"
#include "foundation/JsonFormat.h"
#include "foundation/LocalizedStrings.h"
#include "platform/HexDigits.h"
#include "platform/ShortTextHash.h"

#include <algorithm>
#include <iterator>
#include <array>
#include <bit>
#include <charconv>
#include <deque>
#include <unordered_set>
#include <cstring>
#include <vector>

namespace velloran {

namespace {

// A container whose pass depth reaches this is read by a later pass, unless it is this short
// (a short container cannot nest much further).
constexpr int kJSONDeferDepth = 49;
constexpr Index kJSONDeferMinLength = 32;

constexpr char kJSONParseFailureDescription[] = "Parse failure at line:";
constexpr char kJSONParseFailureSuggestion[] = "Contact Velloran Support, send drawing file with report email.";

constexpr Index kJSONCachedKeyLength = 64;
// Longer values are mostly unique (bounds, path data): hashing them would only churn the cache.
constexpr Index kJSONSharedValueLength = 24;

// Recently read short strings by the hash of their bytes; a collision replaces the older one.
using JsonStringCache = std::array<QString, 512>;

// What the reader counts against its memory budget for each block it allocates in the tree:
// the allocator's header and rounding, and for a container its shared block (reference counts
// and the vector itself). Empty containers and empty strings allocate nothing and cost nothing.
constexpr std::uint64_t kJSONAllocationOverhead = 16;
constexpr std::uint64_t kJSONContainerBlockBytes = 48;
constexpr std::uint64_t kJSONStringHeaderBytes = 16;
constexpr Index kJSONDataKeyLength = Index(sizeof(kJSONDataObjectKey) - 1);

// A container left for a later pass. Its place in the tree holds an integer value with the entry's
// index: the reader makes numbers reals, so an integer can only be such a placeholder, and no text
// of the file can be mistaken for one.
struct JsonDeferred {
    Index open = 0;        // offset of its opening bracket
    Index end = 0;         // offset past its closing bracket
    int nesting = 0;       // containers around it
    bool isArray = false;
    bool holdsPlaceholders = false;
    PlistValue value;
};

bool isJsonBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isJsonDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Whether text holds exactly the Latin-1 bytes: inline, as every cached key and value is
// checked this way.
bool jsonSameLatin1(const QString &text, const char *first, Index length)
{
    if (text.size() != length)
        return false;
    const QChar *units = text.constData();
    for (Index i = 0; i < length; ++i) {
        if (units[i].unicode() != static_cast<unsigned char>(first[i]))
            return false;
    }
    return true;
}

class JsonTextReader {
public:
    explicit JsonTextReader(QByteArrayView text)
        : text_(text.data())
        , length_(text.size())
        , memoryBudget_(kJSONMemoryBudgetPerTextByte * std::uint64_t(text.size()) + kJSONMemoryBudgetBase)
    {
    }

    bool read(PlistDictionary &dictionary)
    {
        skipBlanks();
        if (position_ >= length_)
            return fail(length_);
        if (text_[position_] != '{')
            return fail(position_ + 1);
        const Index open = position_;
        PlistValue root;
        if (!parseDictionary(root))
            return false;
        // A top level that is a data object is no dictionary.
        if (!root.isDictionary())
            return fail(open);
        const bool rootHoldsPlaceholders = placeholderCount_ > 0;
        if (!readDeferred())
            return false;
        resolveAll(root, rootHoldsPlaceholders);
        dictionary = root.toDictionary();
        return true;
    }

    // Whether the read failed because the tree would have outgrown the memory budget.
    [[nodiscard]] bool exceededMemoryBudget() const { return memoryExceeded_; }

    // Where the read failed as an editor counts: line and column from 1, the column in characters
    // (UTF-8 continuation bytes are no characters of their own).
    [[nodiscard]] Index failureLine() const
    {
        const Index end = std::clamp<Index>(failure_, 0, length_);
        return std::count(text_, text_ + end, '\n') + 1;
    }
    [[nodiscard]] Index failureColumn() const
    {
        const Index end = std::clamp<Index>(failure_, 0, length_);
        const char *lineStart = std::find(std::reverse_iterator(text_ + end), std::reverse_iterator(text_), '\n').base();
        return 1 + std::count_if(lineStart, text_ + end, [](char byte) { return (byte & 0xC0) != 0x80; });
    }

private:
    bool fail(Index position)
    {
        if (failure_ < 0)
            failure_ = position;
        return false;
    }

    // Counts an allocation of the tree against the budget; past it the read fails where it is.
    bool chargeMemory(std::uint64_t bytes)
    {
        memoryUsed_ += bytes + kJSONAllocationOverhead;
        if (memoryUsed_ <= memoryBudget_)
            return true;
        memoryExceeded_ = true;
        return fail(position_);
    }

    bool chargeString(const QString &text)
    {
        return text.isEmpty() || chargeMemory(kJSONStringHeaderBytes + std::uint64_t(text.size()) * sizeof(char16_t));
    }

    template <typename Item>
    bool chargeContainer(std::size_t count)
    {
        return count == 0 || (chargeMemory(kJSONContainerBlockBytes) && chargeMemory(count * sizeof(Item)));
    }

    void skipBlanks()
    {
        while (position_ < length_ && isJsonBlank(text_[position_]))
            ++position_;
    }

    // The byte at the position, or a failure at the end of the text (which is always inside
    // something still open when a token is expected).
    bool peek(char &c)
    {
        if (position_ >= length_)
            return fail(length_);
        c = text_[position_];
        return true;
    }

    struct JsonOpening {
        std::size_t level = 0;          // of the scratch vectors
        Index placeholdersBefore = 0;
    };

    // At a container's opening bracket: checks the nesting limit and takes a scratch level.
    bool enterContainer(char bracket, JsonOpening &opening)
    {
        if (position_ >= length_ || text_[position_] != bracket)
            return fail(position_);
        if (++nesting_ > kJSONMaxNesting)
            return fail(position_);
        ++position_;
        opening = {enterScratchLevel(), placeholderCount_};
        return true;
    }

    // Past its closing bracket, with the container built from its items.
    void leaveContainer(const JsonOpening &opening, const void *items)
    {
        --nesting_;
        --scratchLevel_;
        if (items && placeholderCount_ != opening.placeholdersBefore)
            placeholderHolders_.insert(items);
    }

    bool parseDictionary(PlistValue &result)
    {
        JsonOpening opening;
        if (!enterContainer('{', opening))
            return false;
        const std::size_t level = opening.level;
        bool isData = false;
        QByteArray data;
        for (bool closed = false; !closed;) {
            char c = 0;
            if (!nextItem('}', c, closed))
                return false;
            if (closed)
                break;
            if (c != '"')
                return fail(position_);
            if (isData)
                return fail(position_); // a data object has nothing after its lines
            if (atDataKey()) {
                position_ += kJSONDataKeyLength + 2;
                if (!parseData(data))
                    return false;
                isData = true;
                members_[level].clear();
            } else if (!parseMember(members_[level])) {
                return false;
            }
            if (!afterItem('}', closed))
                return false;
        }
        if (isData) {
            if (!data.isEmpty() && !chargeMemory(kJSONStringHeaderBytes + std::uint64_t(data.size())))
                return false;
            leaveContainer(opening, nullptr);
            result = PlistValue::data(std::move(data));
        } else {
            if (!chargeContainer<PlistDictionary::Entry>(members_[level].size()))
                return false;
            PlistDictionary dictionary = dictionaryFromMembers(members_[level]);
            leaveContainer(opening, dictionary.entries().data());
            result = PlistValue(std::move(dictionary));
        }
        return true;
    }

    // Containers collect their items in a vector kept per recursion level and reused, so that
    // each container is allocated once at its final size.
    std::size_t enterScratchLevel()
    {
        const std::size_t level = scratchLevel_++;
        if (members_.size() <= level) {
            members_.emplace_back();
            elements_.emplace_back();
        }
        members_[level].clear();
        elements_[level].clear();
        return level;
    }

    // Members in key order, a later duplicate replacing an earlier one. The writer's text is
    // already in order; other text is sorted once rather than inserted member by member.
    static PlistDictionary dictionaryFromMembers(std::vector<PlistDictionary::Entry> &members)
    {
        const auto keyBefore = [](const PlistDictionary::Entry &a, const PlistDictionary::Entry &b) {
            return QStringView(a.first).compare(QStringView(b.first), Qt::CaseSensitive) < 0;
        };
        if (!std::is_sorted(members.begin(), members.end(), keyBefore))
            std::stable_sort(members.begin(), members.end(), keyBefore);
        PlistDictionary dictionary;
        dictionary.reserve(Index(members.size()));
        for (std::size_t i = 0; i < members.size(); ++i) {
            if (i + 1 < members.size() && members[i + 1].first == members[i].first)
                continue;
            dictionary.insert(members[i].first, std::move(members[i].second));
        }
        members.clear();
        return dictionary;
    }

    static PlistArray arrayFromElements(std::vector<PlistValue> &elements)
    {
        PlistArray array;
        array.reserve(Index(elements.size()));
        for (PlistValue &element : elements)
            array.append(std::move(element));
        elements.clear();
        return array;
    }

    bool atDataKey() const
    {
        return length_ - position_ > kJSONDataKeyLength + 1
            && std::memcmp(text_ + position_ + 1, kJSONDataObjectKey, std::size_t(kJSONDataKeyLength)) == 0
            && text_[position_ + 1 + kJSONDataKeyLength] == '"';
    }

    bool parseMember(std::vector<PlistDictionary::Entry> &members)
    {
        QString key;
        if (!parseKey(key))
            return false;
        skipBlanks();
        char c = 0;
        if (!peek(c))
            return false;
        if (c != ':')
            return fail(position_);
        ++position_;
        skipBlanks();
        if (!peek(c))
            return false;
        PlistValue value;
        ++depth_;
        bool ok = false;
        if (c == '"') {
            QString text;
            ok = parseValueString(text);
            value = PlistValue::string(std::move(text));
        } else if (c == '{' || c == '[') {
            ok = parseContainer(value);
        } else if (isJsonDigit(c)) {
            ok = parseNumber(value);
        } else {
            ok = fail(position_);
        }
        --depth_;
        if (!ok)
            return false;
        members.emplace_back(std::move(key), std::move(value));
        return true;
    }

    // Documents repeat a few dozen keys millions of times: a plain key seen recently is shared
    // rather than allocated again. A shared key is counted against the budget once, as the
    // memory it takes.
    bool parseKey(QString &key)
    {
        return parseSharedString(key, keyCache_, kJSONCachedKeyLength, false);
    }

    // Values repeat too: class names, style numbers, "YES" and "NO", colour components. A short
    // plain value seen recently is shared as keys are (an implicitly shared QString detaches on
    // its first change, so sharing cannot alias a later edit). Every use is counted against the
    // budget as if it were a copy of its own, so sharing never lets a text through that the
    // budget refuses.
    bool parseValueString(QString &text)
    {
        return parseSharedString(text, valueCache_, kJSONSharedValueLength, true);
    }

    bool parseSharedString(QString &result, JsonStringCache &cache, Index maxLength, bool chargeEveryUse)
    {
        const JsonStringScan scan = scanString(position_);
        const Index length = scan.end - position_ - 2;
        if (scan.end < 0 || !scan.plain || length > maxLength)
            return readScannedString(scan, result);
        const char *const first = text_ + position_ + 1;
        QString &cached = cache[shortTextHash(first, std::size_t(length), text_ + length_) % cache.size()];
        if (!jsonSameLatin1(cached, first, length)) {
            cached = QString::fromLatin1(first, length);
            if (!chargeEveryUse && !chargeString(cached))
                return false;
        }
        if (chargeEveryUse && !chargeString(cached))
            return false;
        result = QString(cached);
        position_ = scan.end;
        return true;
    }

    bool parseArray(PlistValue &result)
    {
        JsonOpening opening;
        if (!enterContainer('[', opening))
            return false;
        ++depth_;
        const bool ok = parseElements(opening.level);
        --depth_;
        if (!ok || !chargeContainer<PlistValue>(elements_[opening.level].size()))
            return false;
        PlistArray array = arrayFromElements(elements_[opening.level]);
        leaveContainer(opening, array.values().data());
        result = PlistValue(std::move(array));
        return true;
    }

    bool parseElements(std::size_t level)
    {
        for (bool closed = false; !closed;) {
            char c = 0;
            if (!nextItem(']', c, closed))
                return false;
            if (closed)
                break;
            PlistValue value;
            if (c == '"') {
                QString text;
                if (!parseValueString(text))
                    return false;
                value = PlistValue::string(std::move(text));
            } else if (c == '{' || c == '[') {
                if (!parseContainer(value))
                    return false;
            } else {
                return fail(position_);
            }
            elements_[level].push_back(std::move(value));
            if (!afterItem(']', closed))
                return false;
        }
        return true;
    }

    // Before an item: blanks, then the closing bracket (consumed, closed set) or the item's first
    // byte in c. A comma before the closing bracket is thereby accepted.
    bool nextItem(char closing, char &c, bool &closed)
    {
        skipBlanks();
        if (!peek(c))
            return false;
        if (c == closing) {
            ++position_;
            closed = true;
        }
        return true;
    }

    // After an item: blanks, then a comma or the closing bracket (consumed, closed set).
    bool afterItem(char closing, bool &closed)
    {
        skipBlanks();
        char c = 0;
        if (!peek(c))
            return false;
        if (c != ',' && c != closing)
            return fail(position_);
        ++position_;
        closed = c == closing;
        return true;
    }

    // A dictionary or array value: read now, or, deep in the pass and not short, skipped and
    // left for a later pass behind a placeholder.
    bool parseContainer(PlistValue &result)
    {
        const bool isArray = text_[position_] == '[';
        // An array counts its own level; a dictionary's members count theirs.
        const int depth = depth_ + (isArray ? 1 : 0);
        if (depth >= kJSONDeferDepth) {
            const JsonExtent extent = containerExtent(position_);
            if (extent.tooDeep >= 0)
                return fail(extent.tooDeep);
            if (extent.end < 0)
                return fail(length_);
            const Index end = extent.end;
            if (end - position_ >= kJSONDeferMinLength) {
                const Index index = Index(deferred_.size());
                deferred_.push_back(JsonDeferred{position_, end, nesting_, isArray, false, {}});
                result = PlistValue::integer(index);
                ++placeholderCount_;
                position_ = end;
                return true;
            }
        }
        return isArray ? parseArray(result) : parseDictionary(result);
    }

    // Where the container opening at open ends: counting brackets of its kind outside strings
    // (skipped as parseString skips them). The same scan counts all brackets, so that nesting past
    // the limit is found here, once, rather than after a pass for every 48 levels.
    struct JsonExtent {
        Index end = -1;       // past the closing bracket; -1 when the text ends first
        Index tooDeep = -1;   // the bracket that opens one container too many
    };
    [[nodiscard]] JsonExtent containerExtent(Index open) const
    {
        const char opening = text_[open];
        const char closing = opening == '[' ? ']' : '}';
        const Index nestingRoom = kJSONMaxNesting - nesting_;
        Index count = 0;
        Index inside = 0;
        Index p = open;
        while (p < length_) {
            const char c = text_[p];
            if (c == '"') {
                p = stringEnd(p);
                if (p < 0)
                    break;
                continue;
            }
            if (c == '[' || c == '{') {
                if (++inside > nestingRoom)
                    return {-1, p};
            } else if (c == ']' || c == '}') {
                --inside;
            }
            if (c == opening)
                ++count;
            else if (c == closing && --count == 0)
                return {p + 1, -1};
            ++p;
        }
        return {};
    }

    // The first byte at or after p that is a quote or a reverse solidus, or with stopAtHigh a
    // byte of 0x80 or more; length_ when there is none. Eight bytes at a time: the writer's
    // strings are long runs of plain text.
    [[nodiscard]] Index nextStringSpecial(Index p, bool stopAtHigh) const
    {
        if constexpr (std::endian::native == std::endian::little) {
            constexpr std::uint64_t ones = 0x0101010101010101ull;
            constexpr std::uint64_t highs = 0x8080808080808080ull;
            // A byte's high bit is set in the lowest byte that matches; bytes above a match may
            // be set without cause, so only the lowest one counts.
            const auto matches = [](std::uint64_t word, unsigned char byte) {
                const std::uint64_t x = word ^ (ones * byte);
                return (x - ones) & ~x & highs;
            };
            const std::uint64_t highMask = stopAtHigh ? highs : 0;
            for (; p + 8 <= length_; p += 8) {
                std::uint64_t word = 0;
                std::memcpy(&word, text_ + p, sizeof word);
                const std::uint64_t found = matches(word, '"') | matches(word, '\\') | (word & highMask);
                if (found)
                    return p + Index(std::countr_zero(found) >> 3);
            }
        }
        for (; p < length_; ++p) {
            const auto c = static_cast<unsigned char>(text_[p]);
            if (c == '"' || c == '\\' || (stopAtHigh && c >= 0x80))
                return p;
        }
        return length_;
    }

    // Offset past the quote that closes the string whose content starts at p; -1 when the text
    // ends first. A reverse solidus skips the escape it starts: six bytes for \u, two for the
    // others.
    [[nodiscard]] Index stringEndFrom(Index p) const
    {
        while (p < length_) {
            p = nextStringSpecial(p, false);
            if (p >= length_)
                break;
            if (text_[p] == '"')
                return p + 1;
            p += (p + 1 < length_ && text_[p + 1] == 'u') ? 6 : 2;
        }
        return -1;
    }

    [[nodiscard]] Index stringEnd(Index open) const
    {
        return stringEndFrom(open + 1);
    }

    // Where the string opened at open ends, and whether it is plain (neither escapes nor bytes
    // above ASCII), found in one pass for the common plain string.
    struct JsonStringScan {
        Index end = -1;
        bool plain = false;
    };
    [[nodiscard]] JsonStringScan scanString(Index open) const
    {
        const Index p = nextStringSpecial(open + 1, true);
        if (p < length_ && text_[p] == '"')
            return {p + 1, true};
        return {p < length_ ? stringEndFrom(p) : -1, false};
    }

    bool readScannedString(const JsonStringScan &scan, QString &result)
    {
        const Index end = scan.end;
        if (end < 0)
            return fail(length_);
        const char *const first = text_ + position_ + 1;
        const char *const last = text_ + end - 1;
        if (scan.plain)
            result = QString::fromLatin1(first, last - first);
        else if (!decodeString(first, last, result))
            return false;
        if (!chargeString(result))
            return false;
        position_ = end;
        return true;
    }

    // Escapes and UTF-8 of up to three bytes into UTF-16. Surrogates must pair up, whether they
    // come from escapes or from bytes: a lone one has no meaning in the tree.
    bool decodeString(const char *p, const char *last, QString &result)
    {
        QString text(last - p, Qt::Uninitialized);
        char16_t *out = reinterpret_cast<char16_t *>(text.data());
        char16_t *const outStart = out;
        const char *pendingHigh = nullptr; // where an unpaired high surrogate came from
        while (p < last) {
            const char *const unitStart = p;
            const unsigned char c = static_cast<unsigned char>(*p++);
            char16_t unit = 0;
            if (c == '\\') {
                if (p >= last)
                    return fail(unitStart - text_);
                const char e = *p++;
                switch (e) {
                case '"': unit = '"'; break;
                case '/': unit = '/'; break;
                case '\\': unit = '\\'; break;
                case 'b': unit = '\b'; break;
                case 'f': unit = '\f'; break;
                case 'n': unit = '\n'; break;
                case 'r': unit = '\r'; break;
                case 't': unit = '\t'; break;
                case 'u': {
                    if (last - p < 4)
                        return fail(unitStart - text_);
                    unsigned value = 0;
                    for (int k = 0; k < 4; ++k) {
                        const int digit = hexDigitValue(static_cast<unsigned char>(p[k]));
                        if (digit < 0)
                            return fail(p + k - text_);
                        value = value << 4 | unsigned(digit);
                    }
                    p += 4;
                    unit = char16_t(value);
                    break;
                }
                default:
                    return fail(unitStart - text_);
                }
            } else if (c < 0xC0) {
                unit = c;
            } else if (c < 0xE0) {
                if (p >= last || (static_cast<unsigned char>(p[0]) & 0xC0) != 0x80)
                    return fail(unitStart - text_);
                unit = char16_t((c & 0x1F) << 6 | (static_cast<unsigned char>(p[0]) & 0x3F));
                p += 1;
            } else if (c < 0xF0) {
                if (last - p < 2 || (static_cast<unsigned char>(p[0]) & 0xC0) != 0x80
                    || (static_cast<unsigned char>(p[1]) & 0xC0) != 0x80)
                    return fail(unitStart - text_);
                unit = char16_t((c & 0x0F) << 12 | (static_cast<unsigned char>(p[0]) & 0x3F) << 6
                                | (static_cast<unsigned char>(p[1]) & 0x3F));
                p += 2;
            } else {
                // Characters above U+FFFF come as surrogate-pair escapes, never as raw bytes.
                return fail(unitStart - text_);
            }
            if (QChar::isLowSurrogate(unit) != (pendingHigh != nullptr))
                return fail((pendingHigh ? pendingHigh : unitStart) - text_);
            pendingHigh = QChar::isHighSurrogate(unit) ? unitStart : nullptr;
            *out++ = unit;
        }
        if (pendingHigh)
            return fail(pendingHigh - text_);
        text.truncate(out - outStart);
        result = std::move(text);
        return true;
    }

    // Digits with at most one point, as a real.
    bool parseNumber(PlistValue &result)
    {
        const Index start = position_;
        Index p = start;
        while (p < length_ && (isJsonDigit(text_[p]) || text_[p] == '.'))
            ++p;
        double value = 0;
        const auto [end, ec] = std::from_chars(text_ + start, text_ + p, value, std::chars_format::fixed);
        if (ec != std::errc() || end != text_ + p)
            return fail(start);
        result = PlistValue::real(value);
        position_ = p;
        return true;
    }

    // After the data key: a colon and an array of base64 lines, decoded from the first quote to
    // the closing bracket.
    bool parseData(QByteArray &result)
    {
        for (const char expected : {':', '['}) {
            skipBlanks();
            char c = 0;
            if (!peek(c))
                return false;
            if (c != expected)
                return fail(position_);
            ++position_;
        }
        skipBlanks();
        char c = 0;
        if (!peek(c))
            return false;
        if (c == ']') {
            ++position_;
            result = QByteArray();
            return true;
        }
        if (c != '"')
            return fail(position_);
        const char *const start = text_ + position_;
        const void *const close = std::memchr(start, ']', std::size_t(length_ - position_));
        if (!close)
            return fail(length_);
        const Index textLength = static_cast<const char *>(close) - start;
        QByteArray bytes(clvBase64DecodedCapacity(textLength), Qt::Uninitialized);
        Index count = 0;
        if (!clvBase64DecodeJSON(QByteArrayView(start, textLength),
                                 std::span<std::uint8_t>(reinterpret_cast<std::uint8_t *>(bytes.data()), std::size_t(bytes.size())), count)
            || count == 0)
            return fail(position_);
        bytes.truncate(count);
        result = std::move(bytes);
        position_ += textLength + 1;
        return true;
    }

    // Reads every deferred container, including those that the later passes defer in turn. Each
    // pass starts at depth 0 and must end where the container was measured to end.
    bool readDeferred()
    {
        for (std::size_t i = 0; i < deferred_.size(); ++i) {
            position_ = deferred_[i].open;
            depth_ = 0;
            nesting_ = deferred_[i].nesting;
            scratchLevel_ = 0;
            const Index placeholdersBefore = placeholderCount_;
            PlistValue value;
            if (!(deferred_[i].isArray ? parseArray(value) : parseDictionary(value)))
                return false;
            if (position_ != deferred_[i].end)
                return fail(position_);
            deferred_[i].value = std::move(value);
            deferred_[i].holdsPlaceholders = placeholderCount_ != placeholdersBefore;
        }
        return true;
    }

    // Puts every deferred container in its place, the last read first: an entry's own placeholders
    // all name later entries, which are complete by the time it is done.
    void resolveAll(PlistValue &root, bool rootHoldsPlaceholders)
    {
        for (auto entry = deferred_.rbegin(); entry != deferred_.rend(); ++entry) {
            if (entry->holdsPlaceholders)
                resolvePlaceholders(entry->value);
        }
        if (rootHoldsPlaceholders)
            resolvePlaceholders(root);
        deferred_.clear();
    }

    // Walks only the containers of one pass that hold placeholders: a placeholder is replaced and
    // not entered, so no container is visited twice. Containers are taken apart and rebuilt so
    // that each child is held once while it changes.
    void resolvePlaceholders(PlistValue &value)
    {
        if (value.type() == PlistValue::Type::Integer) {
            value = std::move(deferred_[std::size_t(value.toInteger())].value);
        } else if (value.isDictionary()) {
            if (!placeholderHolders_.contains(value.toDictionary().entries().data()))
                return;
            std::vector<PlistDictionary::Entry> entries(value.toDictionary().begin(), value.toDictionary().end());
            value = PlistValue();
            PlistDictionary rebuilt;
            rebuilt.reserve(Index(entries.size()));
            for (auto &[key, child] : entries) {
                resolvePlaceholders(child);
                rebuilt.insert(key, std::move(child));
            }
            value = PlistValue(std::move(rebuilt));
        } else if (value.isArray()) {
            if (!placeholderHolders_.contains(value.toArray().values().data()))
                return;
            std::vector<PlistValue> elements(value.toArray().begin(), value.toArray().end());
            value = PlistValue();
            PlistArray rebuilt;
            rebuilt.reserve(Index(elements.size()));
            for (auto &child : elements) {
                resolvePlaceholders(child);
                rebuilt.append(std::move(child));
            }
            value = PlistValue(std::move(rebuilt));
        }
    }

    const char *text_;
    Index length_;
    const std::uint64_t memoryBudget_;
    std::uint64_t memoryUsed_ = 0;
    bool memoryExceeded_ = false;
    Index position_ = 0;
    Index failure_ = -1;
    int depth_ = 0;    // levels below the start of the pass: a member's value and an array count one
    int nesting_ = 0;  // containers open around the position, across passes
    Index placeholderCount_ = 0;
    // Containers that were built holding a placeholder somewhere inside, by the address of their
    // items (unchanged until substitution). A container freed and its memory reused may be listed
    // without cause, which costs a needless visit and nothing else.
    std::unordered_set<const void *> placeholderHolders_;
    std::vector<JsonDeferred> deferred_;
    std::size_t scratchLevel_ = 0;
    // Deques, so that a level's vector stays in place while deeper levels are added.
    std::deque<std::vector<PlistDictionary::Entry>> members_;
    std::deque<std::vector<PlistValue>> elements_;
    JsonStringCache keyCache_;
    JsonStringCache valueCache_;
};

CLVError jsonParseError(Index line, Index column)
{
    return CLVError(CLVErrorCode::JSON,
                    clvLocalizedString(QString::fromLatin1(kJSONParseFailureDescription)) + QString::number(line)
                        + clvLocalizedString(QStringLiteral(", column ")) + QString::number(column),
                    QString(), clvLocalizedString(QString::fromLatin1(kJSONParseFailureSuggestion)));
}

} // namespace

bool jsonDictionaryWithData(QByteArrayView text, PlistDictionary &dictionary, CLVError *error)
{
    JsonTextReader reader(text);
    if (!reader.read(dictionary)) {
        if (reader.exceededMemoryBudget())
            setDrawingTooLargeError(error, std::int64_t(text.size()));
        else if (error && error->isNull())
            *error = jsonParseError(reader.failureLine(), reader.failureColumn());
        return false;
    }
    return true;
}

} // namespace velloran
