#include "model/colorlists/CLVColorList.h"

#include "attributes/ColorCatalog.h"
#include "attributes/ColorListKeys.h"
#include "attributes/ColorPropertyList.h"
#include "foundation/CLVError.h"
#include "model/archive/ApplicationSupportFiles.h"
#include "model/colorlists/DXFColorList.h"
#include "platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <map>
#include <mutex>

namespace velloran {

namespace {

constexpr char kColorListNameKey[] = "ColorListName";
constexpr char kColorListKeysKey[] = "ColorListKeys";
constexpr char kColorListColorsKey[] = "ColorListColors";
// A saved list larger than this is not a colour list anyone made by hand.
constexpr qint64 kColorListFileSizeLimit = 16 * 1024 * 1024;

// Catalog colours of documents being read on loading threads look lists up too.
std::recursive_mutex &colorListRegistryMutex()
{
    static std::recursive_mutex mutex;
    return mutex;
}

std::map<QString, std::shared_ptr<const CLVColorList>> &registeredColorLists()
{
    static auto *lists = new std::map<QString, std::shared_ptr<const CLVColorList>>;
    return *lists;
}

bool colorListFailure(QString *error, const QString &message)
{
    if (error && error->isEmpty())
        *error = message;
    return false;
}

std::shared_ptr<const CLVColorList> readSavedColorList(const QString &name)
{
    const std::optional<PlistValue> value = readColorListFile(name, kColorListFileSizeLimit);
    if (!value)
        return nullptr;
    std::optional<CLVColorList> list = CLVColorList::fromPropertyList(*value);
    // A file whose inner name differs is still the list of its file name.
    if (!list)
        return nullptr;
    CLVColorList named(name);
    for (const QString &key : list->allKeys())
        named.setColorForKey(key, *list->colorWithKey(key));
    return std::make_shared<const CLVColorList>(std::move(named));
}

QString hexByte(int value)
{
    return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
}

CLVColorList buildHSBToolbarColorList()
{
    CLVColorList list(QString::fromLatin1(kDefaultToolbarColorListName));
    // The greys: 0xFF, then 0xE0 down to 0x00 in steps of 0x10, so that the items' default light
    // (D0) and dark (20) greys are keys of the list.
    for (int step = 15; step >= 0; --step) {
        const int brightness = step == 15 ? 0xFF : step * 0x10;
        const QString key = QStringLiteral("HSB_0000") + hexByte(brightness);
        list.setColorForKey(key, colorFromHSBKey(key));
    }
    const int saturations[] = {0x20, 0x40, 0x60, 0x80, 0xA0, 0xC0, 0xFF};
    const int darkenings[] = {0xE0, 0xC0, 0xA0, 0x80, 0x60, 0x40, 0x30, 0x20};
    auto addHueRow = [&list](int saturation, int brightness) {
        for (int hue = 0; hue < 16; ++hue) {
            const QString key = QStringLiteral("HSB_") + hexByte(hue * 0x10) + hexByte(saturation) + hexByte(brightness);
            list.setColorForKey(key, colorFromHSBKey(key));
        }
    };
    for (int saturation : saturations)
        addHueRow(saturation, 0xFF);
    for (int brightness : darkenings)
        addHueRow(0xFF, brightness);
    return list;
}

CLVColorList buildWebSafeColorList()
{
    CLVColorList list(QString::fromLatin1(kWebSafeColorListName));
    const char digits[] = "0369CF";
    for (int red = 0; red < 6; ++red) {
        for (int green = 0; green < 6; ++green) {
            for (int blue = 0; blue < 6; ++blue) {
                QString key = QStringLiteral("WS_");
                for (int digit : {red, green, blue})
                    key += QString(2, QLatin1Char(digits[digit]));
                list.setColorForKey(key, colorFromWebSafeKey(key));
            }
        }
    }
    return list;
}

std::shared_ptr<const CLVColorList> builtInColorList(const QString &name, CLVColorList (*build)())
{
    const std::lock_guard lock(colorListRegistryMutex());
    auto &lists = registeredColorLists();
    if (auto found = lists.find(name); found != lists.end())
        return found->second;
    // A failed save is logged by the save; the list still serves this run.
    registerAndSaveColorList(build());
    return lists.at(name);
}

} // namespace

QString colorListFilePath(const QString &name)
{
    if (name.isEmpty() || name.contains(u'/') || name.startsWith(u'.') || name.contains(QChar(0)))
        return {};
    const QString folder = applicationSupportFolderPath();
    if (folder.isEmpty())
        return {};
    return folder + u'/' + QLatin1String(kColorListsFolderName) + u'/' + name + QStringLiteral(".plist");
}

std::optional<Color> CLVColorList::colorWithKey(const QString &key) const
{
    const Index index = indexOfKey(key);
    if (index == kNotFound)
        return std::nullopt;
    return colors_[static_cast<std::size_t>(index)];
}

Index CLVColorList::indexOfKey(const QString &key) const
{
    const qsizetype index = keys_.indexOf(key);
    return index < 0 ? kNotFound : index;
}

void CLVColorList::setColorForKey(const QString &key, const Color &color)
{
    const Index index = indexOfKey(key);
    if (index != kNotFound) {
        colors_[static_cast<std::size_t>(index)] = color;
        return;
    }
    keys_.append(key);
    colors_.push_back(color);
}

PlistDictionary CLVColorList::propertyList() const
{
    PlistArray keys;
    PlistArray colors;
    for (std::size_t i = 0; i < colors_.size(); ++i) {
        keys.append(PlistValue::string(keys_[static_cast<qsizetype>(i)]));
        colors.append(propertyListFromColor(colors_[i]).value_or(PlistDictionary()));
    }
    PlistDictionary dictionary;
    dictionary.insert(QString::fromLatin1(kColorListNameKey), PlistValue::string(name_));
    dictionary.insert(QString::fromLatin1(kColorListKeysKey), keys);
    dictionary.insert(QString::fromLatin1(kColorListColorsKey), colors);
    return dictionary;
}

std::optional<CLVColorList> CLVColorList::fromPropertyList(const PlistValue &value, QString *error)
{
    if (!value.isDictionary()) {
        colorListFailure(error, QStringLiteral("A colour list is a dictionary."));
        return std::nullopt;
    }
    const PlistDictionary &dictionary = value.toDictionary();
    const PlistValue &name = dictionary.value(QString::fromLatin1(kColorListNameKey));
    const PlistValue &keys = dictionary.value(QString::fromLatin1(kColorListKeysKey));
    const PlistValue &colors = dictionary.value(QString::fromLatin1(kColorListColorsKey));
    if (!name.isString() || name.toString().isEmpty() || !keys.isArray() || !colors.isArray()) {
        colorListFailure(error, QStringLiteral("A colour list needs a name, its keys and its colours."));
        return std::nullopt;
    }
    if (keys.toArray().count() != colors.toArray().count()) {
        colorListFailure(error, QStringLiteral("A colour list has as many colours as keys."));
        return std::nullopt;
    }
    CLVColorList list(name.toString());
    QSet<QString> seen;
    for (Index i = 0; i < keys.toArray().count(); ++i) {
        const PlistValue &key = keys.toArray().at(i);
        const std::optional<Color> color = colorFromPropertyList(colors.toArray().at(i));
        if (!key.isString() || key.toString().isEmpty() || seen.contains(key.toString()) || !color) {
            colorListFailure(error, QStringLiteral("Colour %1 of the list is not a key with a colour.").arg(i));
            return std::nullopt;
        }
        seen.insert(key.toString());
        list.setColorForKey(key.toString(), *color);
    }
    return list;
}

std::shared_ptr<const CLVColorList> savedColorListNamed(const QString &name)
{
    const std::lock_guard lock(colorListRegistryMutex());
    auto &lists = registeredColorLists();
    if (auto found = lists.find(name); found != lists.end())
        return found->second;
    std::shared_ptr<const CLVColorList> saved = readSavedColorList(name);
    if (saved)
        lists[name] = saved;
    return saved;
}

bool registerAndSaveColorList(const CLVColorList &list, CLVError *error)
{
    const std::lock_guard lock(colorListRegistryMutex());
    registeredColorLists()[list.name()] = std::make_shared<const CLVColorList>(list);
    const QString reason = writeColorListFile(list.name(), list.propertyList());
    if (reason.isEmpty())
        return true;
    if (error && error->code() == CLVErrorCode::None)
        *error = CLVError(CLVErrorCode::ApplicationSupportFile, QStringLiteral("The colour list could not be saved."), reason);
    qWarning("Colour list \"%s\" not saved: %s", qPrintable(list.name()), qPrintable(reason));
    return false;
}

std::optional<PlistValue> readColorListFile(const QString &name, qint64 sizeLimit)
{
    const QString path = colorListFilePath(name);
    if (path.isEmpty())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > sizeLimit)
        return std::nullopt;
    QString error;
    PlistValue value = plistFromData(file.readAll(), nullptr, &error);
    if (!error.isEmpty())
        return std::nullopt;
    return value;
}

QString writeColorListFile(const QString &name, const PlistValue &propertyList)
{
    const QString path = colorListFilePath(name);
    if (path.isEmpty())
        return QStringLiteral("There is no folder for colour lists, or the name cannot be a file name.");
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return QStringLiteral("The colour lists folder could not be made.");
    QString writeError;
    const QByteArray data = plistToData(propertyList, PlistFormat::Xml, &writeError);
    QString fileError;
    if (data.isEmpty() || !writeFileAtomically(path, data, &fileError))
        return writeError.isEmpty() ? fileError : writeError;
    return QString();
}

void forgetRegisteredColorLists()
{
    const std::lock_guard lock(colorListRegistryMutex());
    registeredColorLists().clear();
}

std::shared_ptr<const CLVColorList> velloranHSBToolbarColorList()
{
    return builtInColorList(QString::fromLatin1(kDefaultToolbarColorListName), buildHSBToolbarColorList);
}

std::shared_ptr<const CLVColorList> rebuildVelloranHSBToolbarColorList()
{
    const std::lock_guard lock(colorListRegistryMutex());
    registerAndSaveColorList(buildHSBToolbarColorList());
    return registeredColorLists().at(QString::fromLatin1(kDefaultToolbarColorListName));
}

std::shared_ptr<const CLVColorList> webSafeColorList()
{
    return builtInColorList(QString::fromLatin1(kWebSafeColorListName), buildWebSafeColorList);
}

void installColorListCatalog()
{
    setColorCatalogFunction([](const QString &catalogName, const QString &colorName) -> std::optional<Color> {
        std::shared_ptr<const CLVColorList> list = savedColorListNamed(catalogName);
        // The built-in lists answer even before anything asked for them this run.
        if (!list && catalogName == QLatin1String(kDefaultToolbarColorListName))
            list = velloranHSBToolbarColorList();
        else if (!list && catalogName == QLatin1String(kWebSafeColorListName))
            list = webSafeColorList();
        else if (!list && catalogName == QLatin1String(kDXFColorListName))
            list = nuDXFColorList();
        if (!list)
            return std::nullopt;
        std::optional<Color> color = list->colorWithKey(colorName);
        // A list's colour is a plain colour, whatever kind the list stored.
        return color ? std::optional(color->componentColor()) : std::nullopt;
    });
}

} // namespace velloran
