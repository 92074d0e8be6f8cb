// The user's own tool sets: each a named grid of tools (a creation tool names a graphic class, an
// action tool an action identifier) kept in a file of its own, "NAME.plist" in the "UserTools"
// folder of the application's folder, as an XML property list:
//   "NameUserTools"   the set's name (its file name and its menu title)
//   "NAcrossUserTools", "NDownUserTools"   the columns and rows, as decimal text
//   "TopLeftCorner"   "{x, y}": where the set's palette window stood on screen
//   "UserToolsArray"  the cells in index order (across + down × columns): a tool's dictionary or
//                     "None" for an empty cell
// A tool's dictionary: "Class", "Action", "ToolTip", "NameUserTool", "Image" and "UserImage"
// (archived or plain image bytes), "UseUserImage" ("YES"), "QuickKey".
//
// A set keeps the whole dictionary it was read from, so writing it back after its palette moved
// changes the corner and nothing else the file held, keys this version does not read included.
#pragma once

#include "platform/Geometry.h"
#include "platform/PropertyList.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace velloran {

// One tool of a set; never changed once made.
class CLVUserTool {
public:
    // From a tool's dictionary in a set file.
    [[nodiscard]] static CLVUserTool fromPropertyList(const PlistDictionary &dictionary);
    // From tool data ("ToolClass", "ToolAction", "ToolIcon", "ToolTip", "Name"), as a tool
    // dragged out of a palette carries it.
    [[nodiscard]] static CLVUserTool fromCreateToolDictionary(const PlistDictionary &dictionary);

    // The graphic class a creation tool makes; empty for an action tool.
    [[nodiscard]] const QString &classStringUserTool() const { return class_; }
    // The action identifier ("AlignLeft", "ZoomInActionTool"); empty for a creation tool.
    [[nodiscard]] const QString &actionUserTool() const { return action_; }
    [[nodiscard]] const QString &toolTipUserTool() const { return toolTip_; }
    [[nodiscard]] const QString &nameUserTool() const { return name_; }
    [[nodiscard]] bool useUserImage() const { return useUserImage_; }
    // The stored icon and the user's own picture, as stored (an image file's bytes or a keyed
    // archive holding them); empty for none. The palettes decode them.
    [[nodiscard]] const QByteArray &imageUserTool() const { return image_; }
    [[nodiscard]] const QByteArray &userImageUserTool() const { return userImage_; }
    // The letter that chooses the tool ("QuickKey", exactly one character); 0 for none.
    [[nodiscard]] char16_t quickKey() const { return quickKey_; }
    [[nodiscard]] CLVUserTool withQuickKey(char16_t key) const
    {
        CLVUserTool tool = *this;
        tool.quickKey_ = key;
        return tool;
    }

private:
    QString class_;
    QString action_;
    QString toolTip_;
    QString name_;
    QByteArray image_;
    QByteArray userImage_;
    bool useUserImage_ = false;
    char16_t quickKey_ = 0;
};

class CLVUserTools {
public:
    // The defaults of a new set: 2 across, 5 down, no name, no tools.
    CLVUserTools() = default;
    // A set read from its file's dictionary; counts that are no number read 0.
    [[nodiscard]] static CLVUserTools fromPropertyList(const PlistDictionary &dictionary);

    // Empty when the set has none.
    [[nodiscard]] const QString &nameUserTools() const { return name_; }
    [[nodiscard]] int nAcrossUserTools() const { return across_; }
    [[nodiscard]] int nDownUserTools() const { return down_; }
    // The tool at across + down × columns; none for a negative position, one of 5000 or more,
    // an index beyond the list or an empty cell.
    [[nodiscard]] const CLVUserTool *userToolAcross(int across, int down) const;
    [[nodiscard]] Point topLeftCornerUserTools() const { return topLeft_; }
    void setTopLeftCornerUserTools(Point corner) { topLeft_ = corner; }
    // The dictionary read, with the corner as it is now.
    [[nodiscard]] PlistDictionary propertyListRepresentation() const;

private:
    PlistDictionary stored_;
    QString name_;
    int across_ = 2;
    int down_ = 5;
    Point topLeft_;
    // One per stored cell; none for an empty one.
    std::vector<std::optional<CLVUserTool>> tools_;
};

// The folder of the set files; empty when there is no application folder.
[[nodiscard]] QString userToolsFolderPath();

// Whether a set's name can name its file in the folder: not empty, no "/", no NUL, not "." or
// "..", not starting with a dot (which would hide it), at most 200 characters.
[[nodiscard]] bool isUsableUserToolsName(const QString &name);

// The names of the set files in the folder (each file's name without ".plist"), sorted.
[[nodiscard]] QStringList userToolsSetNames(const QString &folder);

// Reads the set named so from the folder; none with the reason in *error when the file cannot
// be read, is no property list or holds no dictionary. The file is never changed.
[[nodiscard]] std::optional<CLVUserTools> readUserToolsSet(const QString &folder, const QString &name,
                                                           QString *error = nullptr);

// Writes the set into the folder (made when missing) as NAME.plist, atomically. False with the
// reason in *error when the set has no usable name, the folder cannot be made or the write fails;
// nothing is written outside the folder.
bool writeUserToolsSet(const QString &folder, const CLVUserTools &set, QString *error = nullptr);

} // namespace velloran
