// The tool set the user tools editor changes: the set's dictionary (the form of its file, see
// application/usertools/CLVUserTools.h) opened up into a name, the column and row counts, the
// palette's corner and one cell per element of "UserToolsArray", each a tool's dictionary or
// empty. Every edit replaces a cell's dictionary whole, so a set written back keeps every key it
// was read with, those this version does not read included.
//
// Also here: a tool's dictionary made from tool data (what a tool dragged out of a palette
// carries), the remembered inspected cell of each set, and the files a set is exported to and
// imported from.
#pragma once

#include "application/usertools/CLVUserTools.h"
#include "model/document/FileTypeChecker.h"
#include "platform/Geometry.h"
#include "platform/PropertyList.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace velloran {

class CLVError;

class UserToolsDraft {
public:
    // A new set: 2 across, 5 down, no tools, named so (empty for none).
    explicit UserToolsDraft(QString name = {});
    // The set as its file holds it. Counts below 1 become 1: the editor divides by them.
    [[nodiscard]] static UserToolsDraft fromUserTools(const CLVUserTools &set);
    [[nodiscard]] static UserToolsDraft fromPropertyList(const PlistDictionary &dictionary);

    [[nodiscard]] const QString &name() const { return name_; }
    void setName(const QString &name) { name_ = name; }
    [[nodiscard]] int across() const { return across_; }
    [[nodiscard]] int down() const { return down_; }
    // The cells keep their indexes: tools flow into the new grid positions.
    void setAcross(int across) { across_ = across; }
    void setDown(int down) { down_ = down; }
    [[nodiscard]] Point topLeft() const { return topLeft_; }
    void setTopLeft(Point corner) { topLeft_ = corner; }

    // The cells in index order (across + down × columns); may be shorter or longer than the grid.
    [[nodiscard]] int cellCount() const { return int(cells_.size()); }
    // The tool's dictionary at the index; none for an empty cell or one beyond the array.
    [[nodiscard]] const PlistDictionary *toolAtIndex(int index) const;
    // The same by column and row; none for a negative position or one of 5000 or more.
    [[nodiscard]] const PlistDictionary *toolAcross(int across, int down) const;
    // Pads with empty cells until the index exists, then puts the tool there.
    void loadUserToolAtIndex(PlistDictionary tool, int index);
    void loadUserToolAcross(PlistDictionary tool, int across, int down);
    // These change a cell that holds a tool and nothing else.
    void loadToolTipAtIndex(const QString &toolTip, int index);
    void setUseUserImageAtIndex(bool use, int index);
    // The cell becomes empty; the array keeps its length.
    void removeUserToolAtIndex(int index);

    // Loads an imported set's dictionary in place: a name, counts and cells it holds replace
    // these; its other keys join the set's.
    void loadPropertyListRepresentation(const PlistDictionary &dictionary);

    // The set's dictionary with every change, as it is written.
    [[nodiscard]] PlistDictionary propertyListRepresentation() const;
    [[nodiscard]] CLVUserTools userTools() const;

    // Whether the two sets hold the same: name, counts, and cell by cell the same tools (the
    // palette's corner is not compared, so moving a palette never counts as a change).
    [[nodiscard]] bool targetMatches(const UserToolsDraft &other) const;

private:
    PlistDictionary stored_;
    QString name_;
    int across_ = 2;
    int down_ = 5;
    Point topLeft_;
    std::vector<std::optional<PlistDictionary>> cells_;
};

// The tool's dictionary of tool data ("ToolClass", "ToolAction", "ToolIcon", "ToolTip", "Name",
// "UseUserImage"): the name is the class's menu name when the class exists, else "Name". None
// when the data names neither a class nor an action.
[[nodiscard]] std::optional<PlistDictionary> userToolFromCreateToolDictionary(const PlistDictionary &createTool);
// The same from the bytes of tool data (a property list).
[[nodiscard]] std::optional<PlistDictionary> userToolFromToolData(const QByteArray &toolData);
// A tool's dictionary with its user image replaced (PNG bytes; empty removes it).
[[nodiscard]] PlistDictionary userToolWithUserImage(PlistDictionary tool, const QByteArray &png);

// The inspected cell of each set, by the set's name: at most nine, newest first.
class InspectedUserToolCells {
public:
    static constexpr int kRemembered = 9;
    // A set without a name is not recorded.
    void remember(int index, const QString &name);
    // The index recorded for the name; when it is not recorded, the last index answered.
    [[nodiscard]] int index(const QString &name);
    [[nodiscard]] const std::vector<std::pair<QString, int>> &pairs() const { return pairs_; }

private:
    std::vector<std::pair<QString, int>> pairs_;
    int last_ = 0;
};

// Enables the settings files that hold a set ("UserToolsArray").
class CLVFileChecker_UserTools : public CLVFileChecker {
public:
    [[nodiscard]] bool fileCheckObj(const PlistValue &object) const override;
};

// Where a set exported under the chosen name is written: the extension becomes "json".
[[nodiscard]] QString userToolsExportPath(const QString &chosen);
// The name offered in the export panel for the remembered one: as it is when it ends in "json"
// or "txt" (in any case), else without its extension.
[[nodiscard]] QString offeredUserToolsFileName(const QString &remembered);
// Writes the set's dictionary as JSON, atomically; false with the error (the file-save error
// when nothing more is known).
bool exportUserToolsFile(const UserToolsDraft &set, const QString &chosen, CLVError *error);
// The dictionary of an exported set: JSON for a "json" file (in any case), a property list of
// any form otherwise; none for a file of 5 bytes or fewer, one that does not parse, or one that
// holds no dictionary. The file is never changed.
[[nodiscard]] std::optional<PlistDictionary> importUserToolsFile(const QString &path);

} // namespace velloran
