// A toolbar configuration file: JSON holding one dictionary,
//   "ToolbarVersion"   the program's version
//   "ToolbarSaveDate"  when it was saved
//   "ToolbarConfig"    the toolbar's configuration dictionary (ToolbarFileTarget.h)
// Of "ToolbarConfig" loading reads "TB Item Identifiers", "TB Display Mode" (used only when 1 to
// 3) and "TB Icon Size Mode" (used only when 1 or 2); other keys are carried but not read.
#pragma once

#include "model/document/FileTypeChecker.h"
#include "platform/PropertyList.h"

#include <QDateTime>
#include <QString>

namespace velloran {

class ToolbarFileTarget;

inline constexpr char kToolbarVersionKey[] = "ToolbarVersion";
inline constexpr char kToolbarSaveDateKey[] = "ToolbarSaveDate";
inline constexpr char kToolbarConfigKey[] = "ToolbarConfig";

// Enables folders and the settings files whose top level is a dictionary holding "ToolbarConfig".
class CLVFileChecker_Toolbar : public CLVFileChecker {
public:
    [[nodiscard]] bool fileCheckObj(const PlistValue &object) const override;
};

// The configuration to save: the toolbar's own, unchanged unless its "TB Item Identifiers" is
// missing or counts other than the items, in which case that list is the items'.
[[nodiscard]] PlistDictionary toolbarConfigurationToSave(const ToolbarFileTarget &toolbar);
// The file's dictionary around that configuration.
[[nodiscard]] PlistDictionary toolbarFileDictionary(const ToolbarFileTarget &toolbar, const QString &version,
                                                    const QDateTime &saveDate);

// Applies a file's "ToolbarConfig" to the toolbar: its items become the identifiers listed (text
// entries only), and each mode changes only when its value is in range. False, with the toolbar
// unchanged, when the value is no dictionary or lists no identifiers.
bool applyToolbarConfiguration(ToolbarFileTarget &toolbar, const PlistValue &configuration);

} // namespace velloran
