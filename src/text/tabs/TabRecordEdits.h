// How a text area's tab records (each a CLVTabs over a character range, in text order) follow
// edits of the text and how a new record replaces the part of the records that its range covers.
// Pure functions of the records, so that the field editor's hooks and the tabs palette share them.
#pragma once

#include "model/archive/CLVRange.h"
#include "text/tabs/CLVTabs.h"

#include <optional>
#include <vector>

namespace velloran {

// After deleting the characters of the range: a record the deletion meets keeps the characters
// left of it (the part right of it closes up to where the deletion started), one it covers goes,
// and every record after it moves left by the deleted length.
void tabRecordsDeletingRange(std::vector<CLVTabs> &records, CLVRange deleted);
// After inserting characters over the range (its location the insertion point, its length the
// count): the first record the insertion point lies in or at either end of grows by the count,
// and every record after it moves right by the count.
void tabRecordsInsertingRange(std::vector<CLVTabs> &records, CLVRange inserted);
// The records with `tabs` over the range: records before it kept, the one it starts in split
// around it, those inside it dropped, the one it ends in keeping its part after it; normalised to
// the text's length. None when nothing would change (the same tabs over exactly that range).
[[nodiscard]] std::optional<std::vector<CLVTabs>> tabRecordsSettingRange(const std::vector<CLVTabs> &records,
                                                                      const CLVTabs &tabs, CLVRange range,
                                                                      Index textLength);

} // namespace velloran
