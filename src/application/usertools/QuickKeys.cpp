/*
 * Converts quick-key tools between the delegate's list, its application-state entry and files.
 * Both file forms and the state entry are read through quickKeysFromPropertyLists, so tools decode
 * alike wherever they come from. Reading a file changes nothing in the delegate: the list takes
 * effect only when it is handed to saveQuickKeys, which sets and records it together.
 * restoreQuickKeys either takes over the recorded tools or, with no entry, passes the factory set
 * through saveQuickKeys. Export stands apart, taking ready dictionaries and only writing a file.
 */
#include "application/usertools/QuickKeys.h"

#include "application/ApplicationStateKeys.h"
#include "application/CLVAppDelegate.h"
#include "foundation/CLVError.h"
#include "foundation/ErrorCatalogue.h"
#include "foundation/JsonReader.h"
#include "foundation/JsonWriter.h"
#include "platform/AtomicFile.h"
#include "platform/Bundle.h"
#include "platform/RegularFile.h"

#include <QFile>
#include <QFileInfo>

namespace velloran {

namespace {

// A quick-keys file larger than this is no quick-keys file: it is refused unread.
constexpr qint64 kLargestQuickKeysFile = 16 * 1024 * 1024;
// The export's JSON text starts in a buffer this large; the writer sets its final length.
constexpr qsizetype kQuickKeysJsonBufferBytes = 262'144;

QString quickKeysKey(const char *name)
{
    return QString::fromLatin1(name);
}

// Only the text after the last dot counts: "keys.v2.JSON" is JSON, "keys.json.txt" is not.
bool isJsonPath(const QString &path)
{
    return QFileInfo(path).suffix().compare(QLatin1String(kQuickKeysJsonExtension), Qt::CaseInsensitive) == 0;
}

} // namespace

QuickKeyTools quickKeysFromPropertyLists(const PlistValue &dictionaries)
{
    QuickKeyTools tools;
    if (!dictionaries.isArray())
        return tools;
    for (const PlistValue &entry : dictionaries.toArray()) {
        if (entry.isDictionary())
            tools.push_back(CLVUserTool::fromPropertyList(entry.toDictionary()));
    }
    return tools;
}

bool CLVFileChecker_QuickKeys::fileCheckObj(const PlistValue &object) const
{
    // Only the key's presence is tested here, not what it holds.
    if (object.isDictionary())
        return object.toDictionary().contains(quickKeysKey(kQuickKeysFileArrayKey));
    if (!object.isArray() || object.toArray().isEmpty())
        return false;
    const PlistValue &first = object.toArray().at(0);
    return first.isDictionary() && first.toDictionary().contains(QStringLiteral("Class"));
}

std::optional<QuickKeyTools> readQuickKeysFile(const QString &path, QString *error)
{
    if (path.isEmpty())
        return std::nullopt;
    // On this failure *error stays as the caller left it, so an empty message can accompany an
    // empty result.
    const std::optional<QByteArray> read = readRegularFile(path, std::uint64_t(kLargestQuickKeysFile), nullptr);
    if (!read)
        return std::nullopt;
    const QByteArray &data = *read;
    if (isJsonPath(path)) {
        PlistDictionary dictionary;
        CLVError failure;
        if (!jsonDictionaryWithData(data, dictionary, &failure)) {
            if (error)
                *error = failure.description();
            return std::nullopt;
        }
        // A file without the array still gives a list, though an empty one, which callers can tell
        // from the nullopt of a failed parse.
        return quickKeysFromPropertyLists(dictionary.value(quickKeysKey(kQuickKeysFileArrayKey)));
    }
    QString reason;
    const PlistValue contents = plistFromData(data, nullptr, &reason);
    if (contents.isNone()) {
        if (error)
            *error = reason;
        return std::nullopt;
    }
    return quickKeysFromPropertyLists(contents);
}

QString factoryQuickKeysPath()
{
    const QString path = Bundle::main().pathForResource(quickKeysKey(kFactoryQuickKeysResource), QStringLiteral("txt"));
    return QFileInfo(path).isFile() ? path : QString();
}

// A file that does not parse also ends as an empty set, and the parser's reason is dropped.
QuickKeyTools factoryQuickKeys(const QString &path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return {};
    return readQuickKeysFile(path).value_or(QuickKeyTools());
}

bool saveQuickKeys(CLVAppDelegate &delegate, QuickKeyTools tools)
{
    PlistDictionary entry;
    // An empty set is recorded with the version alone. That entry is still a dictionary, so the
    // next restore does not take it for a first launch and bring the factory keys back.
    if (!tools.empty()) {
        PlistArray dictionaries;
        dictionaries.reserve(qsizetype(tools.size()));
        for (const CLVUserTool &tool : tools)
            dictionaries.append(PlistValue(tool.propertyListRepresentation()));
        entry.insert(quickKeysKey(kQuickKeysUserToolsKey), PlistValue(std::move(dictionaries)));
    }
    entry.insert(quickKeysKey(kQuickKeysVersionKey), PlistValue::string(quickKeysKey(kQuickKeysVersionText)));
    // The move must come after the loop above, which still reads the tools. The delegate holds the
    // new set before recording starts, whatever recordAppState then answers.
    delegate.fields().quickKeys = std::move(tools);
    return delegate.recordAppState(PlistValue(std::move(entry)), quickKeysKey(kQuickKeysKey));
}

void restoreQuickKeys(CLVAppDelegate &delegate, const PlistValue &entry, const QString &factoryPath)
{
    if (entry.isNone()) {
        (void)saveQuickKeys(delegate, factoryQuickKeys(factoryPath));
        return;
    }
    if (!entry.isDictionary())
        return;
    const PlistValue &tools = entry.toDictionary().value(quickKeysKey(kQuickKeysUserToolsKey));
    // An empty array does replace the current keys; a missing or different value leaves them
    // alone.
    if (tools.isArray())
        delegate.fields().quickKeys = quickKeysFromPropertyLists(tools);
}

QString quickKeysPathForChosenPath(const QString &chosen)
{
    const QFileInfo info(chosen);
    // The 1 is the dot: "Keys.txt" loses 3 + 1 characters and becomes "Keys.json", while "Keys"
    // just gains the extension.
    const QString base = info.suffix().isEmpty() ? chosen : chosen.chopped(info.suffix().size() + 1);
    return base + u'.' + QLatin1String(kQuickKeysJsonExtension);
}

QString offeredQuickKeysFileName(const QString &remembered)
{
    const QFileInfo info(remembered);
    if (info.suffix().isEmpty() || isJsonPath(remembered))
        return remembered;
    // "Keys.plist" is offered as "Keys", to which quickKeysPathForChosenPath then adds "json".
    return remembered.chopped(info.suffix().size() + 1);
}

bool writeQuickKeysFile(const PlistArray &dictionaries, const QString &chosen, CLVError *error)
{
    PlistDictionary file;
    file.insert(quickKeysKey(kQuickKeysFileArrayKey), PlistValue(dictionaries));
    QByteArray text;
    text.reserve(kQuickKeysJsonBufferBytes);
    // Starts as the general error, so a writer that fails without filling it in still leaves
    // something to report.
    CLVError failure = fileSaveError();
    bool saved = jsonDataWithDictionary(file, text, &failure);
    // The file is touched only once the whole text exists, so a failed conversion leaves an
    // earlier export as it was.
    if (saved) {
        QString reason;
        saved = writeFileAtomically(quickKeysPathForChosenPath(chosen), text, &reason);
        if (!saved)
            failure = reason.isEmpty() ? fileSaveError() : fileSaveErrorWithReason(reason);
    }
    if (!saved && error)
        *error = failure.isNull() ? fileSaveError() : failure;
    return saved;
}

} // namespace velloran
