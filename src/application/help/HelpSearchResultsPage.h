// The page that answers a help search: the results template of the help folder with its title
// and one table row per page found, written beside the other pages so that its links work.
#pragma once

#include <QString>

namespace velloran {

class CLVHelpSearch;

inline constexpr char kHelpResultsTitlePlaceholder[] = "PLACE_HOLDER_TITLE";
inline constexpr char kHelpResultsRowsPlaceholder[] = "PLACE_HOLDER_PAGE_RESULTS";

// "search_result_" and up to 20 letters a to z of the lower-cased text, ".htm"; with fewer than
// two such letters "Search_xxx.htm", so that the page is still shown as a page.
[[nodiscard]] QString helpSearchResultsFileName(const QString &searchText);
// "Search: " and the text's letters a to z and single spaces (at most 60 characters), or
// "Search ???" when fewer than two are left.
[[nodiscard]] QString helpSearchResultsTitle(const QString &searchText);

// Answers a search: the path of the results page written into the help folder, or of the
// folder's error page when the text is shorter than two characters, nothing is found or the
// page cannot be made; empty when neither exists.
[[nodiscard]] QString answerHelpSearch(const QString &helpFolderPath, const QString &searchText, CLVHelpSearch &search);

} // namespace velloran
