// The help window's search over the keyword index: a query becomes search terms, every index
// text containing a term gives its pages, and each page is answered once with the sum of its
// weights, heaviest first.
#pragma once

#include "application/help/CLVWordIndex.h"
#include "platform/PropertyList.h"

#include <QString>

#include <optional>
#include <vector>

namespace velloran {

class CLVHelpSearch {
public:
    explicit CLVHelpSearch(QString helpFolderPath);

    // Loads the index file once: the help folder and its index folder must be folders and the
    // file a property-list dictionary. A failure leaves the index unloaded, to be tried again
    // at the next search. Answers whether an index is loaded.
    bool searchFieldDidStartSearching();
    void searchFieldDidEndSearching() {}
    [[nodiscard]] bool indexLoaded() const { return searchWordIndex_.has_value(); }

    // The pages for the query in descending weight (equal weights keep the order they were
    // found in); empty when the query has no terms, nothing matches or no index is loaded.
    [[nodiscard]] std::vector<CLVSearchPageResult> helpSearchAction(const QString &query) const;

    [[nodiscard]] const QString &helpFolderPath() const { return helpFolderPath_; }

private:
    QString helpFolderPath_;
    std::optional<PlistDictionary> searchWordIndex_;
};

} // namespace velloran
