// Joining the pages the engine wrote for one page of the document.
//
// The engine keeps a page's whole content in memory, and a second copy of it while it deflates
// it at the page's end: a page of a large drawing would cost three times its content. The
// graphics context therefore lets the engine begin a new page of its own when a page's content
// grows large (the engine carries the drawing state over), and the second pass joins such
// pages again into the one page they continue: one page object whose contents are the pieces'
// streams in order, each drawn in a saved state of its own (every piece begins as a fresh page
// does), and whose resources and annotations are those of all the pieces.
//
// Used by PdfPostPass.cpp alone; the engine's file is read there.
#pragma once

#include <QByteArray>

#include <functional>
#include <map>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace velloran {

class PdfPageJoins {
public:
    // The text of a dictionary object of the engine's file by its number, none when missing.
    using DictionaryLookup = std::function<std::optional<std::string_view>(int number)>;

    // Reads the page tree of the file whose catalog is `root`. continuedPages are indexes (from
    // 0, in the order the engine wrote the pages) of pages that continue the page before. None
    // when the file is not of the shape the engine writes.
    [[nodiscard]] static std::optional<PdfPageJoins> plan(const DictionaryLookup &dictionary, int root,
                                                          std::vector<std::size_t> continuedPages);

    // The resources a page content stream is drawn with once joined (its page's own when not
    // joined); none for a stream that is no page's content.
    [[nodiscard]] std::optional<int> resourcesOfContent(int content) const;
    // Whether a content stream is a piece of a joined page, to be drawn within q … Q.
    [[nodiscard]] bool isPiece(int content) const { return pieces_.contains(content); }

    // Rewrites the dictionaries (all the file's objects without a stream, by number, as they
    // will be written): the joined pages' contents, resources, annotations and the page tree;
    // the pages joined into another and their own dictionaries are taken out. False when a
    // dictionary is not of the shape the engine writes.
    [[nodiscard]] bool apply(std::map<int, QByteArray> &dictionaries) const;

private:
    struct Page {
        int number = 0;
        int contents = 0;
        int resources = 0;
        int annotations = 0;  // 0 when the page has no reference to an array of them
    };
    struct Join {
        Page first;
        std::vector<Page> continuing;
    };

    int pageTree_ = 0;
    std::unordered_map<int, int> resourcesOfContent_;
    std::unordered_set<int> pieces_;
    std::vector<Join> joins_;
};

} // namespace velloran
