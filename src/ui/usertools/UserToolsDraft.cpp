/*
 * Holds a tool set in editable form and converts it from and to its dictionary. Loading copies
 * every key into stored_ and also opens the known ones into fields; edits touch only the fields,
 * and propertyListRepresentation() lays them over stored_ again, so that method is the one way out
 * for saving, exporting and building a CLVUserTools. The free functions make tool dictionaries
 * that a caller then places in a cell, and read or write whole sets as files.
 */
#include "ui/usertools/UserToolsDraft.h"

#include "foundation/CLVError.h"
#include "foundation/ErrorCatalogue.h"
#include "foundation/JsonReader.h"
#include "foundation/JsonWriter.h"
#include "foundation/NumberText.h"
#include "model/graphic/CLVGraphicClass.h"
#include "platform/AtomicFile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace velloran {

namespace {

constexpr char kNameKey[] = "NameUserTools";
constexpr char kAcrossKey[] = "NAcrossUserTools";
constexpr char kDownKey[] = "NDownUserTools";
constexpr char kCornerKey[] = "TopLeftCorner";
constexpr char kArrayKey[] = "UserToolsArray";
constexpr char kEmptyCell[] = "None";
// No cell lies this far across or down.
constexpr int kLastPosition = 5000;
// Tool icons stored in fewer bytes hold no picture.
constexpr int kShortestImageData = 5;
// An exported set of 5 bytes or fewer holds nothing.
constexpr qint64 kShortestImportFile = 6;
// The JSON of a set is written into a buffer of this size.
constexpr qsizetype kExportBufferBytes = 1'048'576;

QString key(const char *name)
{
    return QString::fromLatin1(name);
}

QString textOf(const PlistDictionary &dictionary, const char *name)
{
    // A value of another type reads as empty text, so callers cannot tell it from an empty string.
    const PlistValue &value = dictionary.value(key(name));
    return value.isString() ? value.toString() : QString();
}

// Counts are integer text; a number is taken too. Anything else reads 0.
int countOf(const PlistValue &value)
{
    std::int64_t count = 0;
    if (value.isString())
        count = value.toString().trimmed().toLongLong();
    else if (value.type() == PlistValue::Type::Integer)
        count = value.toInteger();
    else if (value.type() == PlistValue::Type::Real)
        count = std::int64_t(value.toReal());
    // The clamp runs in 64 bits before the narrowing to int: "7200" gives 5000, "-3" gives 0, and
    // text such as "2.5" fails to parse and gives 0.
    return int(std::clamp<std::int64_t>(count, 0, kLastPosition));
}

std::vector<std::optional<PlistDictionary>> cellsOf(const PlistArray &array)
{
    std::vector<std::optional<PlistDictionary>> cells;
    cells.reserve(std::size_t(array.count()));
    for (const PlistValue &cell : array) {
        // Every element yields one cell, so indexes match the array; the "None" text written for
        // an empty cell comes back as empty here.
        if (cell.isDictionary())
            cells.emplace_back(cell.toDictionary());
        else
            cells.emplace_back(std::nullopt);
    }
    return cells;
}

} // namespace

UserToolsDraft::UserToolsDraft(QString name) : name_(std::move(name)) {}

UserToolsDraft UserToolsDraft::fromUserTools(const CLVUserTools &set)
{
    UserToolsDraft draft = fromPropertyList(set.propertyListRepresentation());
    // Taken straight from the set, replacing the corner that was just parsed from its text form.
    draft.topLeft_ = set.topLeftCornerUserTools();
    return draft;
}

UserToolsDraft UserToolsDraft::fromPropertyList(const PlistDictionary &dictionary)
{
    UserToolsDraft draft;
    draft.loadPropertyListRepresentation(dictionary);
    // The corner is read here and not in loadPropertyListRepresentation(), so importing into an
    // open draft leaves its palette where it is.
    const QString corner = textOf(dictionary, kCornerKey);
    draft.topLeft_ = corner.isEmpty() ? Point() : pointFromString(corner);
    return draft;
}

void UserToolsDraft::loadPropertyListRepresentation(const PlistDictionary &dictionary)
{
    // The keys that have fields of their own are copied too; these copies go stale with the first
    // edit, and propertyListRepresentation() overwrites or removes them.
    for (const auto &[name, value] : dictionary)
        stored_.insert(name, value);
    // A missing key keeps the current name, while a key whose value is not text clears it.
    if (dictionary.contains(key(kNameKey)))
        name_ = textOf(dictionary, kNameKey);
    // With the limits of countOf() a loaded count lies between 1 and 5000, and unreadable text
    // becomes 1.
    if (dictionary.contains(key(kAcrossKey)))
        across_ = std::max(1, countOf(dictionary.value(key(kAcrossKey))));
    if (dictionary.contains(key(kDownKey)))
        down_ = std::max(1, countOf(dictionary.value(key(kDownKey))));
    const PlistValue &cells = dictionary.value(key(kArrayKey));
    // An array replaces all cells, it is not merged with them; without one the present cells stay.
    if (cells.isArray())
        cells_ = cellsOf(cells.toArray());
}

const PlistDictionary *UserToolsDraft::toolAtIndex(int index) const
{
    if (index < 0 || index >= cellCount() || !cells_[std::size_t(index)])
        return nullptr;
    // The pointer leads into cells_, so it must not be kept across a call that resizes the cells
    // or replaces or removes this one.
    return &*cells_[std::size_t(index)];
}

const PlistDictionary *UserToolsDraft::toolAcross(int across, int down) const
{
    if (across < 0 || down < 0 || across >= kLastPosition || down >= kLastPosition)
        return nullptr;
    // With 2 columns, column 1 of row 3 is 1 + 3 × 2 = 7. The sum is made in 64 bits and compared
    // with the cell count before it is narrowed to int.
    const std::int64_t index = std::int64_t(across) + std::int64_t(down) * across_;
    return index < cellCount() ? toolAtIndex(int(index)) : nullptr;
}

void UserToolsDraft::loadUserToolAtIndex(PlistDictionary tool, int index)
{
    if (index < 0)
        return;
    // With 3 cells and index 5 the array grows to 6, and cells 3 and 4 stay empty.
    if (index >= cellCount())
        cells_.resize(std::size_t(index) + 1);
    cells_[std::size_t(index)] = std::move(tool);
}

void UserToolsDraft::loadUserToolAcross(PlistDictionary tool, int across, int down)
{
    loadUserToolAtIndex(std::move(tool), across + down * across_);
}

void UserToolsDraft::loadToolTipAtIndex(const QString &toolTip, int index)
{
    // Besides skipping empty cells, this check is what makes dereferencing the optional below
    // valid.
    if (!toolAtIndex(index))
        return;
    PlistDictionary &tool = *cells_[std::size_t(index)];
    if (toolTip.isEmpty())
        tool.remove(u"ToolTip");
    else
        tool.insert(QStringLiteral("ToolTip"), PlistValue::string(toolTip));
}

void UserToolsDraft::setUseUserImageAtIndex(bool use, int index)
{
    if (!toolAtIndex(index))
        return;
    PlistDictionary &tool = *cells_[std::size_t(index)];
    // Off is stored as the absence of the key, not as another text.
    if (use)
        tool.insert(QStringLiteral("UseUserImage"), PlistValue::string(QStringLiteral("YES")));
    else
        tool.remove(u"UseUserImage");
}

void UserToolsDraft::removeUserToolAtIndex(int index)
{
    // The cell is reset and not erased, since erasing would shift every later tool to another grid
    // position.
    if (index >= 0 && index < cellCount())
        cells_[std::size_t(index)].reset();
}

PlistDictionary UserToolsDraft::propertyListRepresentation() const
{
    // Starting from the stored keys carries along those that have no field here.
    PlistDictionary dictionary = stored_;
    // The key has to be removed explicitly, because stored_ may still carry the name the set was
    // loaded with.
    if (name_.isEmpty())
        dictionary.remove(key(kNameKey));
    else
        dictionary.insert(key(kNameKey), PlistValue::string(name_));
    dictionary.insert(key(kAcrossKey), PlistValue::string(QString::number(across_)));
    dictionary.insert(key(kDownKey), PlistValue::string(QString::number(down_)));
    dictionary.insert(key(kCornerKey), PlistValue::string(compactPointString(2, topLeft_)));
    if (cells_.empty()) {
        dictionary.remove(key(kArrayKey));
    } else {
        PlistArray cells;
        cells.reserve(cellCount());
        // Empty cells are written as text to hold their place: tool, empty, tool becomes
        // dictionary, "None", dictionary.
        for (const std::optional<PlistDictionary> &cell : cells_)
            cells.append(cell ? PlistValue(*cell) : PlistValue::string(key(kEmptyCell)));
        dictionary.insert(key(kArrayKey), PlistValue(std::move(cells)));
    }
    return dictionary;
}

CLVUserTools UserToolsDraft::userTools() const
{
    CLVUserTools set = CLVUserTools::fromPropertyList(propertyListRepresentation());
    // The counterpart of fromUserTools(): the corner is handed over as a point, so it does not
    // depend on its text form.
    set.setTopLeftCornerUserTools(topLeft_);
    return set;
}

bool UserToolsDraft::targetMatches(const UserToolsDraft &other) const
{
    // The cell arrays must also agree in length, so one tool differs from the same tool followed
    // by an empty cell. Other keys in stored_ are not compared.
    return name_ == other.name_ && across_ == other.across_ && down_ == other.down_ && cells_ == other.cells_;
}

std::optional<PlistDictionary> userToolFromCreateToolDictionary(const PlistDictionary &createTool)
{
    const QString className = textOf(createTool, "ToolClass");
    const QString action = textOf(createTool, "ToolAction");
    if (className.isEmpty() && action.isEmpty())
        return std::nullopt;
    // The keys change names on the way: "ToolClass" becomes "Class", "ToolAction" becomes "Action"
    // and "ToolIcon" becomes "Image". Absent texts leave no key behind.
    PlistDictionary tool;
    const QByteArray icon = createTool.value(u"ToolIcon").toData();
    if (icon.size() >= kShortestImageData)
        tool.insert(QStringLiteral("Image"), PlistValue::data(icon));
    if (!className.isEmpty())
        tool.insert(QStringLiteral("Class"), PlistValue::string(className));
    QString name = textOf(createTool, "Name");
    if (!className.isEmpty()) {
        if (const CLVGraphicClass *graphicClass = graphicClassNamed(className)) {
            const QString menuName = graphicClass->typeNameForMenu();
            // A class with an empty menu name falls back to the "Name" of the tool data.
            if (!menuName.isEmpty())
                name = menuName;
        }
    }
    if (!name.isEmpty())
        tool.insert(QStringLiteral("NameUserTool"), PlistValue::string(name));
    const QString toolTip = textOf(createTool, "ToolTip");
    if (!toolTip.isEmpty())
        tool.insert(QStringLiteral("ToolTip"), PlistValue::string(toolTip));
    if (!action.isEmpty())
        tool.insert(QStringLiteral("Action"), PlistValue::string(action));
    // Only the exact text "YES" counts; "yes" or a value that is not text sets no flag.
    if (textOf(createTool, "UseUserImage") == u"YES")
        tool.insert(QStringLiteral("UseUserImage"), PlistValue::string(QStringLiteral("YES")));
    return tool;
}

std::optional<PlistDictionary> userToolFromToolData(const QByteArray &toolData)
{
    const PlistValue value = plistFromData(toolData);
    if (!value.isDictionary())
        return std::nullopt;
    return userToolFromCreateToolDictionary(value.toDictionary());
}

// Works on its own copy of the tool, so a cell changes only when the result is put back, for
// instance with loadUserToolAtIndex().
PlistDictionary userToolWithUserImage(PlistDictionary tool, const QByteArray &png)
{
    if (png.isEmpty())
        tool.remove(u"UserImage");
    else
        tool.insert(QStringLiteral("UserImage"), PlistValue::data(png));
    return tool;
}

void InspectedUserToolCells::remember(int index, const QString &name)
{
    if (name.isEmpty())
        return;
    for (auto &pair : pairs_) {
        if (pair.first == name) {
            // The pair is not moved to the front, so names are dropped by when they were first
            // recorded, not by when they were last used.
            pair.second = index;
            return;
        }
    }
    pairs_.insert(pairs_.begin(), {name, index});
    // Each call adds at most one pair, so removing one is enough to return to nine.
    if (pairs_.size() > std::size_t(kRemembered))
        pairs_.pop_back();
}

int InspectedUserToolCells::index(const QString &name)
{
    for (const auto &pair : pairs_) {
        if (pair.first == name) {
            // Only a hit changes last_. After remember(4, "A"), index("A") gives 4 and a following
            // index("B") also gives 4; before any hit the answer is 0.
            last_ = pair.second;
            break;
        }
    }
    return last_;
}

bool CLVFileChecker_UserTools::fileCheckObj(const PlistValue &object) const
{
    // The presence of the key decides; its value is not looked at.
    return object.isDictionary() && object.toDictionary().contains(key(kArrayKey));
}

QString userToolsExportPath(const QString &chosen)
{
    const QFileInfo info(chosen);
    const QString suffix = info.suffix();
    // "tools" becomes "tools.json", and "tools.JSON" loses its 5 last characters first and becomes
    // "tools.json" too.
    const QString stem = suffix.isEmpty() ? chosen : chosen.left(chosen.size() - suffix.size() - 1);
    return stem + QStringLiteral(".json");
}

QString offeredUserToolsFileName(const QString &remembered)
{
    const QString suffix = QFileInfo(remembered).suffix();
    if (suffix.isEmpty() || suffix.compare(u"json", Qt::CaseInsensitive) == 0 || suffix.compare(u"txt", Qt::CaseInsensitive) == 0)
        return remembered;
    // "tools.plist" is offered as "tools"; userToolsExportPath() adds the new extension later.
    return remembered.left(remembered.size() - suffix.size() - 1);
}

bool exportUserToolsFile(const UserToolsDraft &set, const QString &chosen, CLVError *error)
{
    QByteArray text;
    text.reserve(kExportBufferBytes);
    CLVError failure = fileSaveError();
    bool saved = jsonDataWithDictionary(set.propertyListRepresentation(), text, &failure);
    if (saved) {
        QString reason;
        saved = writeFileAtomically(userToolsExportPath(chosen), text, &reason);
        if (!saved)
            failure = reason.isEmpty() ? fileSaveError() : fileSaveErrorWithReason(reason);
    }
    // The caller may pass null for the error, and on success the caller's error is left as it was.
    if (!saved && error)
        *error = failure;
    return saved;
}

std::optional<PlistDictionary> importUserToolsFile(const QString &path)
{
    QFile file(path);
    // Both limits are tested before reading, so an oversized file is not loaded into memory.
    if (!file.open(QIODevice::ReadOnly) || file.size() < kShortestImportFile
        || file.size() > CLVFileChecker::kMaximumFileSize * 50)
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (bytes.size() < kShortestImportFile)
        return std::nullopt;
    // The extension decides, not the content: JSON text in a file named "tools.txt" goes to the
    // property list parser.
    if (QFileInfo(path).suffix().compare(u"json", Qt::CaseInsensitive) == 0) {
        PlistDictionary dictionary;
        if (!jsonDictionaryWithData(bytes, dictionary))
            return std::nullopt;
        return dictionary;
    }
    const PlistValue value = plistFromData(bytes);
    if (!value.isDictionary())
        return std::nullopt;
    return value.toDictionary();
}

} // namespace velloran
