// The check behind open panels that let the user pick a settings file (a palette layout, a
// toolbar, menu keys, quick keys, user tools): folders stay enabled so that the user can open
// them; a file is enabled only when it is a property list, plain text or JSON file of a sensible
// size whose content parses and is recognised by the subclass.
#pragma once

#include <QString>

namespace velloran {

class PlistValue;

class CLVFileChecker {
public:
    virtual ~CLVFileChecker() = default;

    // Smallest and largest settings file that is offered, in bytes.
    static constexpr qint64 kMinimumFileSize = 21;
    static constexpr qint64 kMaximumFileSize = 199'999;

    // Whether the panel may offer the file or folder at path. A "json" file is read as JSON, a
    // "plist" or "txt" file as a property list of either form; other extensions are refused.
    // Reads at most kMaximumFileSize + 1 bytes.
    [[nodiscard]] bool panelShouldEnableURL(const QString &path) const;

    // Whether the parsed content is the kind of settings this checker is for. JSON that fails to
    // parse arrives as a none value. The base recognises nothing.
    [[nodiscard]] virtual bool fileCheckObj(const PlistValue &object) const;
};

} // namespace velloran
