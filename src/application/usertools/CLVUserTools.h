// The user's own tools: a user tool is a preset of one tool of the application's tool palettes
// (a creation tool names a graphic class, an action tool an action identifier) with its icon, an
// optional picture of the user's own, a name, a tool tip and an optional quick key; a tool set is
// a named grid of user tools, so many across and so many down, that shows as a palette of its own.
// Tool sets and the quick keys store their tools in the same dictionary form.
//
// A tool's dictionary (keys present only when they have a value):
//   "Class"        the graphic class a creation tool makes
//   "Action"       the action identifier of an action tool
//   "NameUserTool", "ToolTip"
//   "Image", "UserImage"   the icon and the user's picture, each a keyed archive of PNG bytes
//                  (toolIconFromData also reads older archives); the picture is written only
//                  when the icon could be
//   "QuickKey"     exactly one character
//   "UseUserImage" "YES" (absent when off)
// A set's dictionary, the whole content of its file "NAME.plist" in the UserTools folder:
//   "NameUserTools"        its name, when it has one (also its file name and its menu title)
//   "NAcrossUserTools", "NDownUserTools"   the counts as integer text ("2", "5")
//   "TopLeftCorner"        "{x, y}" at 2 digits: where its palette window stood on screen
//   "UserToolsArray"       one element per cell, in index order (across + down × columns): a
//                          tool's dictionary or "None" for an empty cell; absent with no cells
// There is no version key. Keys of a set file, and of a tool's dictionary, that this version does
// not read are kept and written back, so a newer version's additions survive an older one's edits.
//
// A tool never changes once made: an edit makes a new tool with one field replaced, and the set
// swaps it into its cells. Sets copy cheaply, sharing their tools. Main thread only.
#pragma once

#include "platform/Geometry.h"
#include "platform/PropertyList.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace velloran {

// The icon the tool palettes show for a class or an action: the live icon of the palette cell
// that offers it, else the theme's icon of that tool's icon name; a null image when there is
// none. The picture carries its icon name (toolIconName). Installed by the window program, which
// has the palettes; without it, tools show the icons they stored.
using UserToolIconLookup = std::function<QImage(const QString &className, const QString &action)>;
void setUserToolIconLookup(UserToolIconLookup lookup);

class CLVUserTool {
public:
    CLVUserTool() = default;
    // From a tool's dictionary. Reading never fails: a value of the wrong kind is ignored, a
    // picture that does not decode is none, a "QuickKey" that is not exactly one character is 0.
    [[nodiscard]] static CLVUserTool fromPropertyList(const PlistDictionary &dictionary);
    // From tool data ("ToolClass", "ToolAction", "ToolIcon", "ToolTip", "Name", "UseUserImage"),
    // as a tool dragged out of a palette carries it. Its name is the class's menu name when the
    // class is known, else "Name". No user picture.
    [[nodiscard]] static CLVUserTool fromCreateToolDictionary(const PlistDictionary &dictionary, char16_t quickKey = 0);

    // Copies with one field replaced.
    [[nodiscard]] CLVUserTool withImage(const QImage &image) const;
    [[nodiscard]] CLVUserTool withUserImage(const QImage &image) const;
    [[nodiscard]] CLVUserTool withToolTip(const QString &toolTip) const;
    [[nodiscard]] CLVUserTool withQuickKey(char16_t quickKey) const;
    [[nodiscard]] CLVUserTool withUseUserImage(bool useUserImage) const;

    // The graphic class a creation tool makes; empty for an action tool.
    [[nodiscard]] const QString &classStringUserTool() const { return class_; }
    // The action identifier ("AlignLeft", "ZoomInActionTool"); empty for a creation tool.
    [[nodiscard]] const QString &actionUserTool() const { return action_; }
    [[nodiscard]] const QString &toolTipUserTool() const { return toolTip_; }
    [[nodiscard]] const QString &nameUserTool() const { return name_; }
    [[nodiscard]] char16_t quickKey() const { return quickKey_; }
    [[nodiscard]] bool useUserImage() const { return useUserImage_; }
    // The icon: the palettes' live icon for the class and action, else the stored one. Looked up
    // when first asked, once the palettes exist. The user's picture; none when it is one colour
    // form of the same named icon as the icon (the palette draws the icon in its own form).
    [[nodiscard]] const QImage &imageUserTool() const;
    [[nodiscard]] const QImage &userImageUserTool() const;

    // The same fields: quick key; action, name, class and tool tip; the two pictures (by pixels);
    // and the flag.
    [[nodiscard]] bool targetMatches(const CLVUserTool &other) const;
    [[nodiscard]] PlistDictionary propertyListRepresentation() const;

private:
    void resolveImages() const;

    QString class_;
    QString action_;
    QString toolTip_;
    QString name_;
    char16_t quickKey_ = 0;
    bool useUserImage_ = false;
    // What the dictionary held, decoded when the pictures are first asked for.
    QByteArray storedImage_;
    QByteArray storedUserImage_;
    mutable bool resolved_ = false;
    // The icon came from the stored bytes, so they are written back as they were.
    mutable bool imageIsStored_ = false;
    mutable bool userImageIsStored_ = false;
    mutable QImage image_;
    mutable QImage userImage_;
    // The keys of the tool's dictionary this version does not read.
    PlistDictionary unread_;
};

class CLVUserTools {
public:
    // A cell: a tool, or none for an empty cell ("None" in the file).
    using Cell = std::shared_ptr<const CLVUserTool>;

    // The defaults of a new set: no name, 2 across, 5 down, corner (0, 0), no cells.
    CLVUserTools() = default;
    // A new set loaded with the dictionary.
    [[nodiscard]] static CLVUserTools fromPropertyList(const PlistDictionary &dictionary);
    // Changes the set in place: a present name or count replaces the old (a count below 1 reads
    // as 1, so a grid always has a column); a present array rebuilds the cells (a dictionary is
    // a tool, anything else an empty cell, keeping the later cells' places); the corner is read
    // ((0, 0) when absent).
    void loadPropertyListRepresentation(const PlistDictionary &dictionary);

    // Empty when the set has none.
    [[nodiscard]] const QString &nameUserTools() const { return name_; }
    void setNameUserTools(const QString &name) { name_ = name; }
    [[nodiscard]] int nAcrossUserTools() const { return across_; }
    void setNAcrossUserTools(int across) { across_ = across; }
    [[nodiscard]] int nDownUserTools() const { return down_; }
    void setNDownUserTools(int down) { down_ = down; }
    [[nodiscard]] Point topLeftCornerUserTools() const { return topLeft_; }
    void setTopLeftCornerUserTools(Point corner) { topLeft_ = corner; }
    // The cells in index order. Shorter than the grid: the missing cells are empty; longer: the
    // cells beyond it are kept and written but not shown.
    [[nodiscard]] const std::vector<Cell> &userTools() const { return cells_; }

    // The tool at across + down × columns; none for a negative place, one of 5000 or more, an
    // index beyond the cells or an empty cell.
    [[nodiscard]] const CLVUserTool *userToolAcross(int across, int down) const;
    // Puts the tool at the index, padding with empty cells until it exists.
    void loadUserTool(Cell tool, qsizetype index);
    void loadUserToolAcross(Cell tool, int across, int down);
    // Replace the tool of an existing, filled cell by a copy with the new icon, tool tip or flag;
    // nothing for any other cell.
    void loadImage(const QImage &image, int across, int down);
    void loadToolTip(const QString &toolTip, qsizetype index);
    void setUseUserImage(bool useUserImage, qsizetype index);
    // An existing cell becomes empty; the cells keep their number.
    void removeUserToolAtIndex(qsizetype index);

    // Name, counts and cells agree (two tools by targetMatches, two empty cells); the corner is
    // not compared, so moving a palette is no change to the set.
    [[nodiscard]] bool targetMatches(const CLVUserTools &other) const;
    [[nodiscard]] PlistDictionary propertyListRepresentation() const;

private:
    [[nodiscard]] const CLVUserTool *toolAtIndex(qsizetype index) const;

    QString name_;
    int across_ = 2;
    int down_ = 5;
    Point topLeft_;
    std::vector<Cell> cells_;
    // The keys of the file this version does not read.
    PlistDictionary unread_;
};

} // namespace velloran
