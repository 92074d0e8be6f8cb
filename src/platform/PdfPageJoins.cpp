/*
 * Turns runs of page objects into single pages in two steps, both working on the plain text of PDF
 * dictionaries. The first step reads the catalog, the page tree and each page, and groups every
 * continuing page with the page it follows; the result then answers which resources a content
 * stream is drawn with. The second step edits the dictionaries in place from that grouping, which
 * it does not change, and erases those no longer needed. Both go through one small token reader,
 * and text of another shape ends the step with none or false instead of a guess.
 */
#include "platform/PdfPageJoins.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <unordered_set>

namespace velloran {

namespace {

bool isPdfSpace(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0';
}

// The tokens of a dictionary as the engine writes them: names, numbers, R, and the brackets
// "<<", ">>", "[" and "]" as tokens of their own. Strings and hexadecimal strings are not
// taken apart: a dictionary holding one is not read (none of those joined holds one).
class DictionaryTokens {
public:
    // The tokens given out are views into this text, so it has to outlive them and stay unchanged
    // while they are in use.
    explicit DictionaryTokens(std::string_view text) : text_(text) {}

    // The next token, empty at the end.
    std::string_view next()
    {
        while (at_ < text_.size() && isPdfSpace(text_[at_]))
            ++at_;
        if (at_ >= text_.size())
            return {};
        const std::size_t start = at_;
        const char c = text_[at_];
        // A doubled bracket is tried before a single one, else "<<" would come out as two tokens
        // and no dictionary would be recognised.
        if ((c == '<' || c == '>') && at_ + 1 < text_.size() && text_[at_ + 1] == c) {
            at_ += 2;
        } else if (c == '[' || c == ']' || c == '<' || c == '>' || c == '(' || c == ')') {
            ++at_;
        } else {
            // The first character is taken untested: a slash starts a name here but ends the one
            // before it in the loop below, so "/Font/F1" gives "/Font" and "/F1". It also means
            // that every call moves forward.
            ++at_;
            while (at_ < text_.size() && !isPdfSpace(text_[at_]) && std::string_view("[]<>()/").find(text_[at_]) == std::string_view::npos)
                ++at_;
        }
        return text_.substr(start, at_ - start);
    }
    // Just past the last token, counted from the start of the text given to the constructor;
    // referenceArray adds its own offset to it.
    std::size_t position() const { return at_; }

private:
    std::string_view text_;
    std::size_t at_ = 0;
};

// The whole token has to be digits that fit an int: "12" gives 12, while "12a", "-3", an
// overflowing number and the empty token at the end of the text give none.
std::optional<int> wholeNumber(std::string_view token)
{
    int value = 0;
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (error != std::errc() || end != token.data() + token.size() || value < 0)
        return std::nullopt;
    return value;
}

// The object a key of a dictionary refers to ("/Key N 0 R"), none when it is not a reference.
std::optional<int> referenceAfter(std::string_view dictionary, std::string_view key)
{
    DictionaryTokens tokens(dictionary);
    // Tokens are compared whole, so "/Pages" is not found inside a longer name. Nesting is not
    // followed: the first token equal to the key decides, at whatever depth it stands.
    for (std::string_view token = tokens.next(); !token.empty(); token = tokens.next()) {
        if (token != key)
            continue;
        const auto number = wholeNumber(tokens.next());
        const auto generation = wholeNumber(tokens.next());
        if (number && generation && tokens.next() == "R")
            return number;
        return std::nullopt;
    }
    return std::nullopt;
}

// The references of an array "[ a 0 R b 0 R ]" that begins at the first "[" of the text, and
// where the array begins and ends in it.
struct ReferenceArray {
    std::vector<int> numbers;
    // Offset of "[" itself, so that begin and end span the brackets too and the range can be
    // replaced as a whole.
    std::size_t begin = 0;
    std::size_t end = 0;  // just after "]"
};

// Offsets count from the start of the text, not from `from`: in "/Kids [ 3 0 R ]" begin is 6 and
// end 15. An empty array gives no numbers but is still an answer; one without its "]" runs into
// the empty token, which is no number, and gives none.
std::optional<ReferenceArray> referenceArray(std::string_view text, std::size_t from = 0)
{
    const std::size_t open = text.find('[', from);
    if (open == std::string_view::npos)
        return std::nullopt;
    ReferenceArray array;
    array.begin = open;
    DictionaryTokens tokens(text.substr(open + 1));
    for (;;) {
        const std::string_view token = tokens.next();
        if (token == "]") {
            array.end = open + 1 + tokens.position();
            return array;
        }
        const auto number = wholeNumber(token);
        const auto generation = wholeNumber(tokens.next());
        if (!number || !generation || tokens.next() != "R")
            return std::nullopt;
        array.numbers.push_back(*number);
    }
}

// Every reference is written with generation 0, whatever generation was read: 3 and 7 give "[3 0 R
// 7 0 R ]", an empty list "[]".
QByteArray referenceArrayText(const std::vector<int> &numbers)
{
    QByteArray text("[");
    for (const int number : numbers)
        text.append(QByteArray::number(number) + " 0 R ");
    text.append(']');
    return text;
}

// A resource dictionary as the engine writes it: each kind ("/ExtGState", "/Pattern", …) a
// dictionary of names and their values (a name, or a reference).
struct ResourceEntry {
    // These are copies, not views, because apply writes the merged list over the very text its
    // first entries were read from.
    std::string kind;
    std::string name;
    std::string value;
};

// Exactly two levels are read, kinds and then their names. The end of the text is an empty token,
// which fails the tests for a name, so a dictionary cut short gives none and does not loop.
std::optional<std::vector<ResourceEntry>> resourceEntries(std::string_view dictionary)
{
    std::vector<ResourceEntry> entries;
    DictionaryTokens tokens(dictionary);
    if (tokens.next() != "<<")
        return std::nullopt;
    for (;;) {
        const std::string_view kind = tokens.next();
        if (kind == ">>")
            return entries;
        if (kind.empty() || kind.front() != '/')
            return std::nullopt;
        if (tokens.next() != "<<")
            return std::nullopt;
        for (;;) {
            const std::string_view name = tokens.next();
            if (name == ">>")
                break;
            if (name.empty() || name.front() != '/')
                return std::nullopt;
            const std::string_view value = tokens.next();
            // A name as value is one token and a reference three, so the first one tells how many
            // to take.
            if (!value.empty() && value.front() == '/') {
                entries.push_back({std::string(kind), std::string(name), std::string(value)});
                continue;
            }
            const std::string_view generation = tokens.next();
            if (!wholeNumber(value) || !wholeNumber(generation) || tokens.next() != "R")
                return std::nullopt;
            entries.push_back({std::string(kind), std::string(name), std::string(value) + " " + std::string(generation) + " R"});
        }
    }
}

// Entries merged from later pieces stand at the end of the list, away from others of their kind.
// Grouping them here writes each kind once, in order of first appearance, as a dictionary must not
// hold the same key twice.
QByteArray resourcesText(const std::vector<ResourceEntry> &entries)
{
    QByteArray text("<<\n");
    std::vector<std::string_view> kinds;
    for (const ResourceEntry &entry : entries) {
        if (std::find(kinds.begin(), kinds.end(), entry.kind) == kinds.end())
            kinds.push_back(entry.kind);
    }
    for (const std::string_view kind : kinds) {
        text.append(kind.data(), qsizetype(kind.size()));
        text.append(" <<\n");
        for (const ResourceEntry &entry : entries) {
            if (entry.kind != kind)
                continue;
            text.append(entry.name.c_str());
            text.append(' ');
            text.append(entry.value.c_str());
            text.append('\n');
        }
        text.append(">>\n");
    }
    text.append(">>");
    return text;
}

std::string_view textView(const QByteArray &bytes)
{
    return {bytes.constData(), std::size_t(bytes.size())};
}

} // namespace

// The entries of "/Kids" are taken for the pages themselves: a tree node between has no
// "/Contents" and makes the plan fail. Nothing is modified here.
std::optional<PdfPageJoins> PdfPageJoins::plan(const DictionaryLookup &dictionary, int root,
                                               std::vector<std::size_t> continuedPages)
{
    PdfPageJoins joins;
    const auto catalog = dictionary(root);
    if (!catalog)
        return std::nullopt;
    const auto tree = referenceAfter(*catalog, "/Pages");
    const auto treeText = tree ? dictionary(*tree) : std::nullopt;
    if (!treeText)
        return std::nullopt;
    // The search for the array starts at the key, so that an array standing earlier in the tree's
    // dictionary is not taken for it.
    const std::size_t kidsKey = treeText->find("/Kids");
    const auto kids = kidsKey == std::string_view::npos ? std::nullopt : referenceArray(*treeText, kidsKey);
    if (!kids)
        return std::nullopt;
    joins.pageTree_ = *tree;

    std::vector<Page> pages;
    for (const int number : kids->numbers) {
        const auto text = dictionary(number);
        if (!text)
            return std::nullopt;
        Page page;
        page.number = number;
        const auto contents = referenceAfter(*text, "/Contents");
        const auto resources = referenceAfter(*text, "/Resources");
        if (!contents || !resources)
            return std::nullopt;
        page.contents = *contents;
        page.resources = *resources;
        page.annotations = referenceAfter(*text, "/Annots").value_or(0);
        pages.push_back(page);
    }

    // Sorted and without duplicates, the indexes can be met in one walk over the pages. With 2
    // listed twice, `next` would stay on the second 2 and the check at the end would fail.
    std::sort(continuedPages.begin(), continuedPages.end());
    continuedPages.erase(std::unique(continuedPages.begin(), continuedPages.end()), continuedPages.end());
    std::size_t next = 0;
    for (std::size_t index = 0; index < pages.size(); ++index) {
        const Page &page = pages[index];
        const bool continuing = next < continuedPages.size() && continuedPages[next] == index;
        if (continuing)
            ++next;
        // Of five pages with 1, 2 and 4 continuing, two joins come out: 0, 1, 2 and 3, 4. Page 0
        // has none before it, so it begins a join even when listed, and joins_ is never empty when
        // back() is called.
        if (continuing && index > 0) {
            Join &join = joins.joins_.back();
            join.continuing.push_back(page);
            // The first page's resources, not the piece's own, because apply merges all the names
            // into that object.
            joins.resourcesOfContent_[page.contents] = join.first.resources;
            // The first page's content becomes a piece only once another page joins it; a page
            // left alone is not in pieces_.
            if (join.continuing.size() == 1)
                joins.pieces_.insert(join.first.contents);
            joins.pieces_.insert(page.contents);
            continue;
        }
        joins.joins_.push_back({page, {}});
        joins.resourcesOfContent_[page.contents] = page.resources;
    }
    // An index past the last page is never met and leaves `next` short of the end.
    if (next != continuedPages.size())
        return std::nullopt;  // a page the engine never wrote
    return joins;
}

std::optional<int> PdfPageJoins::resourcesOfContent(int content) const
{
    const auto found = resourcesOfContent_.find(content);
    if (found == resourcesOfContent_.end())
        return std::nullopt;
    return found->second;
}

// Nothing is inserted, and nothing erased before the last loop, so pointers into the map stay
// valid throughout. False can come after some dictionaries have been rewritten, so the map is then
// neither in its old state nor its new one.
bool PdfPageJoins::apply(std::map<int, QByteArray> &dictionaries) const
{
    auto text = [&dictionaries](int number) -> QByteArray * {
        const auto found = dictionaries.find(number);
        return found == dictionaries.end() ? nullptr : &found->second;
    };
    std::vector<int> keptPages;
    std::vector<int> taken;
    for (const Join &join : joins_) {
        // Pages that nothing continues are listed too, as the new "/Kids" is written from this
        // list alone.
        keptPages.push_back(join.first.number);
        if (join.continuing.empty())
            continue;
        QByteArray *page = text(join.first.number);
        QByteArray *resources = text(join.first.resources);
        if (page == nullptr || resources == nullptr)
            return false;

        // The contents: the pieces' streams in the order the engine drew them.
        std::vector<int> contents{join.first.contents};
        for (const Page &piece : join.continuing)
            contents.push_back(piece.contents);
        const qsizetype key = page->indexOf("/Contents");
        if (key < 0)
            return false;
        // "/Contents" holds no capital R, so the first one found ends the reference: with pieces 5
        // and 9, "/Contents 5 0 R" becomes "/Contents [5 0 R 9 0 R ]".
        const qsizetype reference = page->indexOf('R', key);
        if (reference < 0)
            return false;
        page->replace(key, reference + 1 - key, "/Contents " + referenceArrayText(contents));

        // The resources: every name any piece uses (the engine's names are the file's, never
        // one name for two resources).
        auto merged = resourceEntries(textView(*resources));
        if (!merged)
            return false;
        // Looked up by kind and name: a large drawing's pieces name tens of thousands of
        // resources, which a search of the merged list for each would make quadratic.
        const auto keyOf = [](const ResourceEntry &entry) { return entry.kind + ' ' + entry.name; };
        std::unordered_set<std::string> known;
        known.reserve(merged->size());
        for (const ResourceEntry &entry : *merged)
            known.insert(keyOf(entry));
        for (const Page &piece : join.continuing) {
            const QByteArray *own = text(piece.resources);
            const auto entries = own ? resourceEntries(textView(*own)) : std::nullopt;
            if (!entries)
                return false;
            for (const ResourceEntry &entry : *entries) {
                // For a name already known under its kind, the entry met first stays. The same
                // name under another kind is a separate entry.
                if (known.insert(keyOf(entry)).second)
                    merged->push_back(entry);
            }
            // A piece may share the first page's resources object, which now holds the merged
            // names and must not be erased.
            if (piece.resources != join.first.resources)
                taken.push_back(piece.resources);
        }
        *resources = resourcesText(*merged);

        // The annotations (links), in one array.
        std::vector<const Page *> all{&join.first};
        for (const Page &piece : join.continuing)
            all.push_back(&piece);
        std::vector<int> annotations;
        for (const Page *each : all) {
            if (each->annotations == 0)
                continue;
            const QByteArray *array = text(each->annotations);
            const auto references = array ? referenceArray(textView(*array)) : std::nullopt;
            if (!references)
                return false;
            annotations.insert(annotations.end(), references->numbers.begin(), references->numbers.end());
        }
        // The joined array is written over the first page's own array object and no new object is
        // made, so links on a later piece need the first page to have one.
        if (!annotations.empty() && join.first.annotations == 0)
            return false;
        if (join.first.annotations != 0)
            *text(join.first.annotations) = referenceArrayText(annotations);
        for (const Page &piece : join.continuing) {
            taken.push_back(piece.number);
            if (piece.annotations != 0)
                taken.push_back(piece.annotations);
        }
    }
    // Each continuing page adds at least its own number, so an empty list means that nothing was
    // joined or rewritten.
    if (taken.empty())
        return true;

    // The page tree lists the pages left.
    QByteArray *tree = text(pageTree_);
    if (tree == nullptr)
        return false;
    const qsizetype kidsKey = tree->indexOf("/Kids");
    const auto kids = kidsKey < 0 ? std::nullopt : referenceArray(textView(*tree), std::size_t(kidsKey));
    if (!kids)
        return false;
    tree->replace(qsizetype(kids->begin), qsizetype(kids->end - kids->begin), referenceArrayText(keptPages));
    // Looked up only after "/Kids" is replaced, as that changes the text's length and would shift
    // an offset found earlier.
    const qsizetype countKey = tree->indexOf("/Count");
    if (countKey < 0)
        return false;
    // 6 is the length of "/Count". In "/Count 12" the digits span 7 to 9, and the new number may
    // have fewer of them.
    qsizetype at = countKey + 6;
    while (at < tree->size() && isPdfSpace(tree->at(at)))
        ++at;
    qsizetype end = at;
    while (end < tree->size() && tree->at(end) >= '0' && tree->at(end) <= '9')
        ++end;
    if (end == at)
        return false;
    tree->replace(at, end - at, QByteArray::number(qsizetype(keptPages.size())));
    // Erased last, since the loop over the joins still reads these dictionaries. A number listed
    // twice does no harm, as erasing a missing key does nothing.
    for (const int number : taken)
        dictionaries.erase(number);
    return true;
}

} // namespace velloran
