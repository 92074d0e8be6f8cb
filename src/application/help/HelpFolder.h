// The user's copy of the help pages: $XDG_DATA_HOME/velloran/VLOHelpPages, copied from the
// bundle's pages on first use and replaced whenever the bundle's front page carries a later
// revision date, with the keyword index rebuilt after each copy.
#pragma once

#include "foundation/CLVError.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace velloran {

class Bundle;

inline constexpr char kHelpFrontPage[] = "index.htm";
inline constexpr char kHelpContentsPage[] = "tableOfContents.htm";
inline constexpr char kHelpMenuReferencePage[] = "indepth.htm";
inline constexpr char kHelpResultsTemplatePage[] = "search_result_000.htm";
inline constexpr char kHelpSearchErrorPage[] = "searchError.htm";

// The help folder in the application's own folder (which is made when missing); empty when
// there is no such folder.
[[nodiscard]] QString userHelpFolderPath();
// The bundle's help pages; empty when the bundle has none.
[[nodiscard]] QString shippedHelpFolderPath(const Bundle &bundle);

// The date of the page's first `<meta name="revised" content="MM-DD-YYYY hh:mm">`; none when
// the page cannot be read, has no such tag or its date does not read.
[[nodiscard]] std::optional<QDateTime> helpPageRevisionDate(const QString &pagePath);

// Whether the copy whose front page is given is current: false when its date is missing (the
// copy stays) or when the shipped pages are later (the copy is removed); true otherwise, also
// when there are no shipped pages or they carry no date.
[[nodiscard]] bool checkForHelpUpdate(const QString &copiedFrontPagePath, const QString &shippedFolderPath);

struct HelpFolderPreparation {
    // The copy is present and current: its front page may be shown.
    bool ready = false;
    // The shipped pages were copied (and the index built) by this call.
    bool copied = false;
    // Set when the index could not be built or written after a copy.
    CLVError indexError;
};

// Makes the copy current: checks an existing copy, copies the shipped pages when it is missing
// or out of date, and builds the keyword index after a copy. A copy is made whole or not at
// all: a copy that cannot be replaced (it has no date) keeps the help folder as it was.
[[nodiscard]] HelpFolderPreparation prepareHelpFolder(const QString &helpFolderPath, const QString &shippedFolderPath);

} // namespace velloran
