/*
 * Keeps a named grid of user-defined tools and converts it to and from property lists. A set
 * stores its cells row by row in one vector, where a null pointer is an empty cell; the tools
 * themselves are immutable and shared, so an edit puts a changed copy into the cell. A tool holds
 * its pictures as stored bytes and decodes them on first use, guided by an icon lookup that all
 * tools share. Keys that are not recognised are carried along from reading to writing.
 */
#include "application/usertools/CLVUserTools.h"

#include "attributes/ImageColorSpace.h"
#include "attributes/images/ToolIconData.h"
#include "foundation/NumberText.h"
#include "model/graphic/CLVGraphicClass.h"

#include <algorithm>

namespace velloran {

namespace {

// loadPropertyListRepresentation removes these five keys from the carried-over entries by an
// explicit list. A key added here belongs in that list too, or an old value could survive in the
// written dictionary.
constexpr char kNameKey[] = "NameUserTools";
constexpr char kAcrossKey[] = "NAcrossUserTools";
constexpr char kDownKey[] = "NDownUserTools";
constexpr char kCornerKey[] = "TopLeftCorner";
constexpr char kArrayKey[] = "UserToolsArray";
// Written for an empty cell to hold its place in the array. Reading does not look for this word:
// anything that is not a dictionary becomes an empty cell.
constexpr char kEmptyCell[] = "None";
constexpr char kYes[] = "YES";
// The keys of a tool's dictionary this version reads and writes.
constexpr const char *kToolKeys[] = {"Image", "UserImage", "Class", "NameUserTool", "ToolTip", "Action", "QuickKey",
                                     "UseUserImage"};
// A position this far across or down is no cell of any set.
constexpr int kLastUserToolPosition = 5000;
// Archived image data shorter than this holds no picture.
constexpr int kShortestImageData = 5;

UserToolIconLookup &iconLookup()
{
    // A static inside the function is created on first use, so the lookup can be set during
    // start-up regardless of the order in which other static objects are built.
    static UserToolIconLookup lookup;
    return lookup;
}

QString key(const char *name)
{
    return QString::fromLatin1(name);
}

// A missing key and a value of another type both give an empty string, so callers need no type
// checks.
QString text(const PlistDictionary &dictionary, const char *name)
{
    const PlistValue &value = dictionary.value(key(name));
    return value.isString() ? value.toString() : QString();
}

QByteArray imageData(const PlistDictionary &dictionary, const char *name)
{
    const PlistValue &value = dictionary.value(key(name));
    const QByteArray bytes = value.type() == PlistValue::Type::Data ? value.toData() : QByteArray();
    return bytes.size() >= kShortestImageData ? bytes : QByteArray();
}

// Counts are stored as integer text; a number is taken too. Anything else reads 0, which the
// caller raises to 1.
int storedCount(const PlistValue &value)
{
    std::int64_t count = 0;
    if (value.isString())
        count = value.toString().trimmed().toLongLong();
    else if (value.type() == PlistValue::Type::Integer)
        count = value.toInteger();
    else if (value.type() == PlistValue::Type::Real)
        count = std::int64_t(value.toReal());
    // The upper bound works too: "9000" becomes 5000. A count of at least 1 keeps the rows from
    // collapsing onto each other when positions are turned into indexes.
    return int(std::clamp<std::int64_t>(count, 1, kLastUserToolPosition));
}

// Empty text is left out altogether, which reads back as empty text as well.
void insertText(PlistDictionary &dictionary, const char *name, const QString &value)
{
    if (!value.isEmpty())
        dictionary.insert(key(name), PlistValue::string(value));
}

// Stored picture bytes that are a keyed archive already (a property list in either form) are
// written back as they are; plain image bytes (a dragged icon, a dropped picture) get archived.
bool isArchiveData(const QByteArray &bytes)
{
    return bytes.startsWith("bplist") || bytes.startsWith("<?xml") || bytes.startsWith("<plist");
}

QByteArray storedOrArchived(const QByteArray &stored, const QImage &image)
{
    // Keeping an existing archive avoids encoding the picture again on each save.
    return isArchiveData(stored) ? stored : toolIconArchiveData(image);
}

bool sameCell(const CLVUserTools::Cell &a, const CLVUserTools::Cell &b)
{
    if (!a || !b)
        return !a && !b;
    // Sharing the same tool object settles the question before the costlier comparison by content.
    return a == b || a->targetMatches(*b);
}

} // namespace

// Tools whose images have been resolved keep them, so the lookup has to be in place before the
// first image is asked for.
void setUserToolIconLookup(UserToolIconLookup lookup)
{
    iconLookup() = std::move(lookup);
}

// --- CLVUserTool ---------------------------------------------------------------------------------

CLVUserTool CLVUserTool::fromPropertyList(const PlistDictionary &dictionary)
{
    CLVUserTool tool;
    tool.class_ = text(dictionary, "Class");
    tool.action_ = text(dictionary, "Action");
    tool.toolTip_ = text(dictionary, "ToolTip");
    tool.name_ = text(dictionary, "NameUserTool");
    tool.storedImage_ = imageData(dictionary, "Image");
    tool.storedUserImage_ = imageData(dictionary, "UserImage");
    const QString quickKey = text(dictionary, "QuickKey");
    // A shortcut has to be a single UTF-16 unit. "A" is taken, while "" and "AB" both give 0,
    // which means no shortcut.
    tool.quickKey_ = quickKey.size() == 1 ? quickKey.front().unicode() : 0;
    tool.useUserImage_ = text(dictionary, "UseUserImage") == QLatin1String(kYes);
    // What remains after the known keys are removed is written back by propertyListRepresentation.
    tool.unread_ = dictionary;
    for (const char *known : kToolKeys)
        tool.unread_.remove(key(known));
    return tool;
}

// Reads a palette's description of a tool, whose key names partly differ from the stored form. The
// graphic class's menu name is preferred, and the dictionary's own name serves when there is no
// such class or its menu name is empty. Other keys are not kept here.
CLVUserTool CLVUserTool::fromCreateToolDictionary(const PlistDictionary &dictionary, char16_t quickKey)
{
    CLVUserTool tool;
    tool.class_ = text(dictionary, "ToolClass");
    tool.action_ = text(dictionary, "ToolAction");
    tool.toolTip_ = text(dictionary, "ToolTip");
    const CLVGraphicClass *graphicClass = tool.class_.isEmpty() ? nullptr : graphicClassNamed(tool.class_);
    const QString menuName = graphicClass ? graphicClass->typeNameForMenu() : QString();
    tool.name_ = menuName.isEmpty() ? text(dictionary, "Name") : menuName;
    tool.storedImage_ = imageData(dictionary, "ToolIcon");
    tool.quickKey_ = quickKey;
    tool.useUserImage_ = text(dictionary, "UseUserImage") == QLatin1String(kYes);
    return tool;
}

// Fills the image members once, from const methods, so reading a tool can change its cached state.
// Later calls return at once and do not see a changed lookup.
void CLVUserTool::resolveImages() const
{
    if (resolved_)
        return;
    resolved_ = true;
    // The palettes' icon for the same tool wins: the stored one only stands in for a tool the
    // palettes do not offer (or a program without palettes).
    if (iconLookup())
        image_ = iconLookup()(class_, action_);
    // Records where the icon came from: writing may reuse storedImage_ just when image_ was
    // decoded from it.
    imageIsStored_ = image_.isNull();
    if (imageIsStored_)
        image_ = toolIconFromData(storedImage_);
    userImage_ = toolIconFromData(storedUserImage_);
    userImageIsStored_ = true;
    const QString iconName = toolIconName(image_);
    const QString userName = toolIconName(userImage_);
    // A user picture whose base name equals the icon's is taken as the same picture and dropped.
    // The tool then reports no user image and writes none. Pictures without a name are left alone.
    if (!iconName.isEmpty() && !userName.isEmpty()) {
        const std::optional<QString> iconBase = iconBaseName(iconName);
        const std::optional<QString> userBase = iconBaseName(userName);
        if (iconBase && userBase && *iconBase == *userBase) {
            userImage_ = QImage();
            userImageIsStored_ = false;
        }
    }
}

const QImage &CLVUserTool::imageUserTool() const
{
    resolveImages();
    return image_;
}

const QImage &CLVUserTool::userImageUserTool() const
{
    resolveImages();
    return userImage_;
}

CLVUserTool CLVUserTool::withImage(const QImage &image) const
{
    // Resolving has to come before the copy. An unresolved copy would run resolveImages later and
    // overwrite the image set here.
    resolveImages();
    CLVUserTool copy = *this;
    copy.image_ = image;
    // The new image no longer belongs to the stored bytes, so writing must archive it afresh.
    // withUserImage does the same for the user picture.
    copy.imageIsStored_ = false;
    return copy;
}

CLVUserTool CLVUserTool::withUserImage(const QImage &image) const
{
    resolveImages();
    CLVUserTool copy = *this;
    copy.userImage_ = image;
    copy.userImageIsStored_ = false;
    return copy;
}

CLVUserTool CLVUserTool::withToolTip(const QString &toolTip) const
{
    // No resolving is needed for this and the next two setters: the copy takes over the stored
    // bytes and can decode them itself when asked.
    CLVUserTool copy = *this;
    copy.toolTip_ = toolTip;
    return copy;
}

CLVUserTool CLVUserTool::withQuickKey(char16_t quickKey) const
{
    CLVUserTool copy = *this;
    copy.quickKey_ = quickKey;
    return copy;
}

CLVUserTool CLVUserTool::withUseUserImage(bool useUserImage) const
{
    CLVUserTool copy = *this;
    copy.useUserImage_ = useUserImage;
    return copy;
}

bool CLVUserTool::targetMatches(const CLVUserTool &other) const
{
    if (this == &other)
        return true;
    // The plain fields are compared first because the image calls may have to decode pictures.
    // Carried-over unknown keys do not count.
    return quickKey_ == other.quickKey_ && action_ == other.action_ && name_ == other.name_ && class_ == other.class_
        && toolTip_ == other.toolTip_ && useUserImage_ == other.useUserImage_
        && imagesAreEqual(userImageUserTool(), other.userImageUserTool())
        && imagesAreEqual(imageUserTool(), other.imageUserTool());
}

PlistDictionary CLVUserTool::propertyListRepresentation() const
{
    resolveImages();
    // Starting from the unknown entries preserves them; the known keys were removed on reading, so
    // an omitted field is really absent.
    PlistDictionary dictionary = unread_;
    // The picture follows the icon: when the icon cannot be archived, neither is written.
    bool archived = true;
    if (!image_.isNull()) {
        // An icon from the lookup or from withImage is archived from the image, and one decoded
        // from the file goes back as its stored bytes if those are an archive already.
        const QByteArray icon = imageIsStored_ ? storedOrArchived(storedImage_, image_) : toolIconArchiveData(image_);
        archived = !icon.isEmpty();
        if (archived)
            dictionary.insert(key("Image"), PlistValue::data(icon));
    }
    if (archived && !userImage_.isNull()) {
        const QByteArray picture =
            userImageIsStored_ ? storedOrArchived(storedUserImage_, userImage_) : toolIconArchiveData(userImage_);
        if (!picture.isEmpty())
            dictionary.insert(key("UserImage"), PlistValue::data(picture));
    }
    insertText(dictionary, "Class", class_);
    insertText(dictionary, "NameUserTool", name_);
    insertText(dictionary, "ToolTip", toolTip_);
    insertText(dictionary, "Action", action_);
    if (quickKey_ != 0)
        dictionary.insert(key("QuickKey"), PlistValue::string(QString(QChar(quickKey_))));
    // The flag is written just when set, as a missing key reads as false.
    if (useUserImage_)
        dictionary.insert(key("UseUserImage"), PlistValue::string(key(kYes)));
    return dictionary;
}

// --- CLVUserTools --------------------------------------------------------------------------------

CLVUserTools CLVUserTools::fromPropertyList(const PlistDictionary &dictionary)
{
    CLVUserTools set;
    set.loadPropertyListRepresentation(dictionary);
    return set;
}

// Can be used on a set that already has contents. A missing name, count or array leaves the
// present value alone, but the corner is reset to a default point and the unknown entries are
// replaced.
void CLVUserTools::loadPropertyListRepresentation(const PlistDictionary &dictionary)
{
    unread_ = dictionary;
    for (const char *known : {kNameKey, kAcrossKey, kDownKey, kCornerKey, kArrayKey})
        unread_.remove(key(known));
    if (dictionary.contains(key(kNameKey)))
        name_ = text(dictionary, kNameKey);
    if (dictionary.contains(key(kAcrossKey)))
        across_ = storedCount(dictionary.value(key(kAcrossKey)));
    if (dictionary.contains(key(kDownKey)))
        down_ = storedCount(dictionary.value(key(kDownKey)));
    const PlistValue &cells = dictionary.value(key(kArrayKey));
    if (cells.isArray()) {
        cells_.clear();
        cells_.reserve(std::size_t(cells.toArray().count()));
        for (const PlistValue &cell : cells.toArray()) {
            if (cell.isDictionary())
                cells_.push_back(std::make_shared<const CLVUserTool>(CLVUserTool::fromPropertyList(cell.toDictionary())));
            else
                cells_.push_back(nullptr);
        }
    }
    const QString corner = text(dictionary, kCornerKey);
    topLeft_ = corner.isEmpty() ? Point() : pointFromString(corner);
}

const CLVUserTool *CLVUserTools::toolAtIndex(qsizetype index) const
{
    // Null stands both for an index outside the vector and for an empty cell.
    return index >= 0 && index < qsizetype(cells_.size()) ? cells_[std::size_t(index)].get() : nullptr;
}

const CLVUserTool *CLVUserTools::userToolAcross(int across, int down) const
{
    if (across < 0 || down < 0 || across >= kLastUserToolPosition || down >= kLastUserToolPosition)
        return nullptr;
    // Cells run row by row: with 4 across, position (2, 1) is index 2 + 1 * 4 = 6. Widening to
    // qsizetype first does the sum in that type.
    return toolAtIndex(qsizetype(across) + qsizetype(down) * across_);
}

void CLVUserTools::loadUserTool(Cell tool, qsizetype index)
{
    if (index < 0)
        return;
    // The gap up to the index is filled with empty cells. Storing at 6 in a vector of 3 grows it
    // to 7 and leaves 3 to 5 empty.
    if (index >= qsizetype(cells_.size()))
        cells_.resize(std::size_t(index) + 1);
    cells_[std::size_t(index)] = std::move(tool);
}

void CLVUserTools::loadUserToolAcross(Cell tool, int across, int down)
{
    loadUserTool(std::move(tool), qsizetype(across) + qsizetype(down) * across_);
}

void CLVUserTools::loadImage(const QImage &image, int across, int down)
{
    const qsizetype index = qsizetype(across) + qsizetype(down) * across_;
    // The tool is replaced by a changed copy because cells hold const objects that others may
    // share. An empty cell stays empty.
    if (const CLVUserTool *tool = toolAtIndex(index))
        cells_[std::size_t(index)] = std::make_shared<const CLVUserTool>(tool->withImage(image));
}

void CLVUserTools::loadToolTip(const QString &toolTip, qsizetype index)
{
    if (const CLVUserTool *tool = toolAtIndex(index))
        loadUserTool(std::make_shared<const CLVUserTool>(tool->withToolTip(toolTip)), index);
}

void CLVUserTools::setUseUserImage(bool useUserImage, qsizetype index)
{
    if (const CLVUserTool *tool = toolAtIndex(index))
        cells_[std::size_t(index)] = std::make_shared<const CLVUserTool>(tool->withUseUserImage(useUserImage));
}

void CLVUserTools::removeUserToolAtIndex(qsizetype index)
{
    if (index >= 0 && index < qsizetype(cells_.size()))
        cells_[std::size_t(index)] = nullptr;
}

bool CLVUserTools::targetMatches(const CLVUserTools &other) const
{
    if (this == &other)
        return true;
    // This form of std::equal also compares the lengths, so an extra empty cell at the end makes
    // two sets differ. The corner is not compared.
    return across_ == other.across_ && down_ == other.down_ && name_ == other.name_
        && std::equal(cells_.begin(), cells_.end(), other.cells_.begin(), other.cells_.end(), sameCell);
}

PlistDictionary CLVUserTools::propertyListRepresentation() const
{
    PlistDictionary dictionary = unread_;
    insertText(dictionary, kNameKey, name_);
    // Both counts are written as text, the form that storedCount reads back.
    dictionary.insert(key(kAcrossKey), PlistValue::string(compactNumberString(0, across_)));
    dictionary.insert(key(kDownKey), PlistValue::string(compactNumberString(0, down_)));
    dictionary.insert(key(kCornerKey), PlistValue::string(compactPointString(2, topLeft_)));
    if (!cells_.empty()) {
        PlistArray cells;
        // Each cell gets an entry, empty or not, so positions survive a save and a load.
        for (const Cell &cell : cells_)
            cells.append(cell ? PlistValue(cell->propertyListRepresentation()) : PlistValue::string(key(kEmptyCell)));
        dictionary.insert(key(kArrayKey), PlistValue(std::move(cells)));
    }
    return dictionary;
}

} // namespace velloran
