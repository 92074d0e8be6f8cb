/*
 * Keeps the named dash patterns in one process-wide state and moves them between memory and the
 * property list file. Loading rebuilds the state from the file, writing the factory set first if
 * the file is missing. Adding and removing follow one cycle: reload, change the lists, save,
 * reload. The first reload brings in what the file holds now, and the last makes memory agree with
 * the file whether or not the save worked.
 */
#include "ui/palettes/dashes/NamedDashPatterns.h"

#include "foundation/CLVError.h"
#include "foundation/ErrorCatalogue.h"
#include "foundation/LocalizedStrings.h"
#include "model/archive/ApplicationSupportFiles.h"
#include "platform/PropertyList.h"
#include "platform/RegularFile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <utility>

namespace velloran {

namespace {

// The two lists are parallel: names[i] is the name of patterns[i]. Whatever changes one must
// change the other at the same position, since removal looks up the index in names and erases it
// from both.
struct NamedDashState {
    std::vector<std::shared_ptr<const CLVDashPattern>> patterns;
    QStringList names;
    bool loaded = false;
    // The file holds more than a short stub but no property list: never written over.
    bool fileUnreadable = false;
};

NamedDashState &namedDashState()
{
    static NamedDashState state;
    return state;
}

// The lengths of the built-in patterns, in the order of standardDashNames().
const std::vector<std::vector<double>> &factoryDashLengths()
{
    static const std::vector<std::vector<double>> lengths = {
        {16, 16}, {16, 4, 4, 16}, {16, 4, 4, 8}, {16, 4}, {4, 16}, {4, 16, 8, 4}, {4, 4},
    };
    return lengths;
}

// A root that is not an array gives an empty list, and entries that are not dictionaries are
// skipped, so one bad entry does not cost the others.
std::vector<CLVDashPattern> patternsOfPropertyList(const PlistValue &root)
{
    std::vector<CLVDashPattern> patterns;
    if (!root.isArray())
        return patterns;
    for (const PlistValue &entry : root.toArray()) {
        if (entry.isDictionary())
            patterns.emplace_back(entry.toDictionary());
    }
    return patterns;
}

// Changes start from the file as it stands. A file that exists but cannot be read would be
// replaced by the one pattern being added: refused instead, so the user's patterns can be
// recovered.
bool reloadNamedDashesForChange(CLVError *error)
{
    loadNamedDashPatterns();
    if (!namedDashState().fileUnreadable)
        return true;
    return setFirstError(error, CLVError(CLVErrorCode::ApplicationSupportFile,
                                         clvLocalizedString(QStringLiteral("The named dashes file could not be read.")),
                                         namedDashesFilePath()));
}

} // namespace

QByteArray factoryNamedDashesData()
{
    PlistArray entries;
    const auto &names = standardDashNames();
    const auto &lengths = factoryDashLengths();
    // Stops at the shorter list, so a name without lengths, or lengths without a name, is left
    // out.
    for (std::size_t i = 0; i < names.size() && i < lengths.size(); ++i) {
        CLVMutableDashPattern pattern;
        pattern.setDash(true);
        pattern.setPatternDash(lengths[i]);
        pattern.setCountDash(Index(lengths[i].size()));
        pattern.setNameDash(names[i]);
        entries.append(PlistValue(pattern.propertyListRepresentation()));
    }
    return plistToData(PlistValue(entries), PlistFormat::Xml);
}

QString namedDashesFilePath()
{
    const QString folder = applicationSupportFolderPath();
    return folder.isEmpty() ? QString() : folder + u'/' + QString::fromLatin1(kNamedDashesFileName);
}

QByteArray namedDashesFileData()
{
    const QString path = namedDashesFilePath();
    if (path.isEmpty())
        return {};
    // Only a missing file is replaced: one that exists but cannot be opened is still the user's.
    if (QFileInfo::exists(path)) {
        // A failed read, such as a file over the size limit, becomes empty bytes;
        // loadNamedDashPatterns() then sees that the file exists and marks it unreadable.
        return readRegularFile(path, std::uint64_t(kNamedDashesFileMaxBytes), nullptr).value_or(QByteArray());
    }
    const QByteArray factory = factoryNamedDashesData();
    if (!writeApplicationSupportFile(QString::fromLatin1(kNamedDashesFileName), factory))
        return {};
    return factory;
}

void loadNamedDashPatterns()
{
    NamedDashState &state = namedDashState();
    const QByteArray bytes = namedDashesFileData();
    // The factory set is passed through the same reader as the file, so both sides of the
    // comparison below are built alike.
    const std::vector<CLVDashPattern> builtIns = patternsOfPropertyList(plistFromData(factoryNamedDashesData()));
    state.patterns.clear();
    state.names.clear();
    state.loaded = true;
    state.fileUnreadable = false;
    if (bytes.size() <= kNamedDashesFileMinimumBytes) {
        // No bytes although the file exists means it must not be replaced. With no application
        // folder the path is empty, so the mark stays off and a later save reports the failure
        // instead.
        state.fileUnreadable = bytes.isEmpty() && QFileInfo::exists(namedDashesFilePath());
        return;
    }
    const PlistValue root = plistFromData(bytes);
    state.fileUnreadable = !root.isArray();
    for (const CLVDashPattern &read : patternsOfPropertyList(root)) {
        auto entry = std::make_shared<const CLVDashPattern>(read);
        const auto builtIn = std::find_if(builtIns.begin(), builtIns.end(), [&read](const CLVDashPattern &candidate) {
            return candidate.matchesPattern(read, false);
        });
        // A stored {16, 4} under a user's own name is listed under the built-in name for those
        // lengths. This comes before the duplicate test below, so the built-in entry and a renamed
        // copy of it end up as one, whichever stands first in the file.
        if (builtIn != builtIns.end() && !builtIn->nameDash().isEmpty() && builtIn->nameDash() != read.nameDash()) {
            CLVMutableDashPattern renamed(read);
            renamed.setNameDash(builtIn->nameDash());
            entry = std::make_shared<const CLVDashPattern>(renamed);
        }
        const QString &name = entry->nameDash();
        if (name.isEmpty() || !entry->dash() || state.names.contains(name))
            continue;
        state.patterns.push_back(entry);
        state.names.append(name);
    }
}

const std::vector<std::shared_ptr<const CLVDashPattern>> &namedDashPatterns()
{
    return namedDashState().patterns;
}

const QStringList &namedDashNames()
{
    return namedDashState().names;
}

bool namedDashPatternsLoaded()
{
    return namedDashState().loaded;
}

bool saveNamedDashPatterns(CLVError *error)
{
    // Writes the lists as they are in memory without reading the file first, so a caller must have
    // loaded them; saving an unloaded state would write an empty array.
    PlistArray entries;
    for (const auto &pattern : namedDashState().patterns)
        entries.append(PlistValue(pattern->immutablePropertyList()));
    QString reason;
    const QByteArray bytes = plistToData(PlistValue(entries), PlistFormat::Xml, &reason);
    if (bytes.isEmpty() || namedDashesFilePath().isEmpty())
        return setFirstError(error, fileSaveError());
    return writeApplicationSupportFile(QString::fromLatin1(kNamedDashesFileName), bytes, error);
}

bool addNamedDashPattern(const CLVDashPattern &pattern, const QString &name, CLVError *error)
{
    if (!reloadNamedDashesForChange(error))
        return false;
    CLVMutableDashPattern named(pattern);
    named.setNameDash(name);
    NamedDashState &state = namedDashState();
    state.patterns.push_back(std::make_shared<const CLVDashPattern>(named));
    state.names.append(name);
    const bool saved = saveNamedDashPatterns(error);
    // Reloading after a failed save drops the entry again, so the lists do not offer a pattern
    // that the file lacks.
    loadNamedDashPatterns();
    return saved;
}

bool removeNamedDashPattern(const QString &name, CLVError *error)
{
    if (!reloadNamedDashesForChange(error))
        return false;
    NamedDashState &state = namedDashState();
    const Index at = state.names.indexOf(name);
    // An unknown name returns false without setting the error, unlike a failed read or save.
    if (at < 0)
        return false;
    state.patterns.erase(state.patterns.begin() + at);
    state.names.removeAt(at);
    const bool saved = saveNamedDashPatterns(error);
    loadNamedDashPatterns();
    return saved;
}

Index indexOfNamedDashPatternMatching(const CLVDashPattern &pattern)
{
    // Searches the lists as last loaded and does not load them. The index holds until the next
    // load, add or remove.
    const auto &patterns = namedDashState().patterns;
    for (std::size_t i = 0; i < patterns.size(); ++i) {
        if (patterns[i]->matchesPattern(pattern, true))
            return Index(i);
    }
    return kNotFound;
}

} // namespace velloran
