#include "application/usertools/CLVUserTools.h"

#include "foundation/LocalizedStrings.h"
#include "foundation/NumberText.h"
#include "model/archive/ApplicationSupportFiles.h"
#include "platform/AtomicFile.h"

#include <QDir>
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
constexpr char kFolderName[] = "UserTools";
constexpr char kSetFileExtension[] = ".plist";
// A position this far across or down is no cell of any set.
constexpr int kLastUserToolPosition = 5000;
constexpr int kLongestSetName = 200;
// Archived image data shorter than this holds no picture.
constexpr int kShortestImageData = 5;
// A set file larger than this is refused unread.
constexpr qint64 kLargestSetFile = 64 * 1024 * 1024;

QString key(const char *name)
{
    return QString::fromLatin1(name);
}

QString text(const PlistDictionary &dictionary, const char *name)
{
    const PlistValue &value = dictionary.value(key(name));
    return value.isString() ? value.toString() : QString();
}

QByteArray imageData(const PlistDictionary &dictionary, const char *name)
{
    const QByteArray bytes = dictionary.value(key(name)).toData();
    return bytes.size() >= kShortestImageData ? bytes : QByteArray();
}

// Counts are stored as text; a number is taken too. Anything else, or a negative count, is 0.
int storedCount(const PlistValue &value)
{
    std::int64_t count = 0;
    if (value.isString())
        count = value.toString().trimmed().toLongLong();
    else if (value.type() == PlistValue::Type::Integer)
        count = value.toInteger();
    else if (value.type() == PlistValue::Type::Real)
        count = std::int64_t(value.toReal());
    return int(std::clamp<std::int64_t>(count, 0, kLastUserToolPosition));
}

QString setFilePath(const QString &folder, const QString &name)
{
    return folder + u'/' + name + QLatin1String(kSetFileExtension);
}

void setError(QString *error, const QString &message)
{
    if (error)
        *error = message;
}

} // namespace

CLVUserTool CLVUserTool::fromPropertyList(const PlistDictionary &dictionary)
{
    CLVUserTool tool;
    tool.class_ = text(dictionary, "Class");
    tool.action_ = text(dictionary, "Action");
    tool.toolTip_ = text(dictionary, "ToolTip");
    tool.name_ = text(dictionary, "NameUserTool");
    tool.image_ = imageData(dictionary, "Image");
    tool.userImage_ = imageData(dictionary, "UserImage");
    tool.useUserImage_ = text(dictionary, "UseUserImage") == u"YES";
    if (const QString key = text(dictionary, "QuickKey"); key.size() == 1)
        tool.quickKey_ = key.front().unicode();
    return tool;
}

CLVUserTool CLVUserTool::fromCreateToolDictionary(const PlistDictionary &dictionary)
{
    CLVUserTool tool;
    tool.class_ = text(dictionary, "ToolClass");
    tool.action_ = text(dictionary, "ToolAction");
    tool.toolTip_ = text(dictionary, "ToolTip");
    tool.name_ = text(dictionary, "Name");
    tool.image_ = imageData(dictionary, "ToolIcon");
    tool.useUserImage_ = text(dictionary, "UseUserImage") == u"YES";
    return tool;
}

CLVUserTools CLVUserTools::fromPropertyList(const PlistDictionary &dictionary)
{
    CLVUserTools set;
    set.stored_ = dictionary;
    if (dictionary.contains(key(kNameKey)))
        set.name_ = text(dictionary, kNameKey);
    if (dictionary.contains(key(kAcrossKey)))
        set.across_ = storedCount(dictionary.value(key(kAcrossKey)));
    if (dictionary.contains(key(kDownKey)))
        set.down_ = storedCount(dictionary.value(key(kDownKey)));
    const QString corner = text(dictionary, kCornerKey);
    set.topLeft_ = corner.isEmpty() ? Point() : pointFromString(corner);
    const PlistValue &cells = dictionary.value(key(kArrayKey));
    if (cells.isArray()) {
        set.tools_.reserve(std::size_t(cells.toArray().count()));
        for (const PlistValue &cell : cells.toArray()) {
            if (cell.isDictionary())
                set.tools_.emplace_back(CLVUserTool::fromPropertyList(cell.toDictionary()));
            else
                set.tools_.emplace_back(std::nullopt);
        }
    }
    return set;
}

const CLVUserTool *CLVUserTools::userToolAcross(int across, int down) const
{
    if (across < 0 || down < 0 || across >= kLastUserToolPosition || down >= kLastUserToolPosition)
        return nullptr;
    const std::int64_t index = std::int64_t(across) + std::int64_t(down) * across_;
    if (index >= std::int64_t(tools_.size()))
        return nullptr;
    const std::optional<CLVUserTool> &tool = tools_[std::size_t(index)];
    return tool ? &*tool : nullptr;
}

PlistDictionary CLVUserTools::propertyListRepresentation() const
{
    PlistDictionary dictionary = stored_;
    if (!stored_.contains(key(kAcrossKey)))
        dictionary.insert(key(kAcrossKey), PlistValue::string(QString::number(across_)));
    if (!stored_.contains(key(kDownKey)))
        dictionary.insert(key(kDownKey), PlistValue::string(QString::number(down_)));
    if (!name_.isEmpty() && !stored_.contains(key(kNameKey)))
        dictionary.insert(key(kNameKey), PlistValue::string(name_));
    dictionary.insert(key(kCornerKey), PlistValue::string(compactPointString(2, topLeft_)));
    return dictionary;
}

QString userToolsFolderPath()
{
    const QString folder = applicationSupportFolderPath();
    return folder.isEmpty() ? QString() : folder + u'/' + QLatin1String(kFolderName);
}

bool isUsableUserToolsName(const QString &name)
{
    return !name.isEmpty() && name.size() <= kLongestSetName && !name.contains(u'/') && !name.contains(QChar(0))
        && !name.startsWith(u'.');
}

QStringList userToolsSetNames(const QString &folder)
{
    QStringList names;
    if (folder.isEmpty())
        return names;
    const QDir dir(folder);
    const QStringList files =
        dir.entryList({QStringLiteral("*") + QLatin1String(kSetFileExtension)}, QDir::Files | QDir::Readable, QDir::Name);
    for (const QString &file : files) {
        const QString name = file.chopped(int(qstrlen(kSetFileExtension)));
        if (isUsableUserToolsName(name))
            names.append(name);
    }
    return names;
}

std::optional<CLVUserTools> readUserToolsSet(const QString &folder, const QString &name, QString *error)
{
    if (folder.isEmpty() || !isUsableUserToolsName(name)) {
        setError(error, clvLocalizedString(QStringLiteral("The tool set's name cannot name a file.")));
        return std::nullopt;
    }
    QFile file(setFilePath(folder, name));
    if (!file.open(QIODevice::ReadOnly)) {
        setError(error, file.errorString());
        return std::nullopt;
    }
    if (file.size() > kLargestSetFile) {
        setError(error, clvLocalizedString(QStringLiteral("The tool set file is too large.")));
        return std::nullopt;
    }
    QString reason;
    const PlistValue value = plistFromData(file.readAll(), nullptr, &reason);
    if (!value.isDictionary()) {
        setError(error, reason.isEmpty() ? clvLocalizedString(QStringLiteral("The file holds no tool set.")) : reason);
        return std::nullopt;
    }
    CLVUserTools set = CLVUserTools::fromPropertyList(value.toDictionary());
    return set;
}

bool writeUserToolsSet(const QString &folder, const CLVUserTools &set, QString *error)
{
    if (!isUsableUserToolsName(set.nameUserTools())) {
        setError(error, clvLocalizedString(QStringLiteral("A tool set's name must be a plain file name: not empty, "
                                                          "without \"/\" and not starting with a dot.")));
        return false;
    }
    if (folder.isEmpty() || (!QFileInfo(folder).isDir() && !QDir().mkpath(folder)) || !QFileInfo(folder).isDir()) {
        setError(error, clvLocalizedString(QStringLiteral("The UserTools folder cannot be made.")));
        return false;
    }
    QString reason;
    const QByteArray bytes = plistToData(PlistValue(set.propertyListRepresentation()), PlistFormat::Xml, &reason);
    if (bytes.isEmpty()) {
        setError(error, reason);
        return false;
    }
    if (!writeFileAtomically(setFilePath(folder, set.nameUserTools()), bytes, &reason)) {
        setError(error, reason);
        return false;
    }
    return true;
}

} // namespace velloran
