// The set operations of the font map window: choosing, duplicating, renaming and removing sets,
// each refusing a set name that could name a file outside the FontMaps folder.
#include "model/archive/CLVFontMap.h"

#include "foundation/ErrorCatalogue.h"
#include "foundation/LocalizedStrings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace velloran {

namespace {

QString editingKey(const char *key)
{
    return QString::fromLatin1(key);
}

// The name goes into the path unchecked, so a caller passes it through acceptFontMapSetName first;
// renaming and removing both do so before they come here.
QString fontMapSetEditingPath(const QString &name)
{
    return fontMapsFolderPath() + u'/' + name + u'.' + editingKey(kFontMapSetFileExtension);
}

void presentEditingError(FontMapAlertPresenter *alerts, const CLVError &error)
{
    if (alerts)
        alerts->presentFontMapError(error);
}

// The error of a failed file operation, with the system's reason when it gave one.
CLVError editingErrorWithReason(const CLVError &error, const QString &reason)
{
    if (reason.isEmpty())
        return error;
    return CLVError(error.code(), error.description(), reason, error.recoverySuggestion());
}

} // namespace

// A set's name doubles as its file name, so it has to stay a single path component: "Serif/Old"
// would point into a subfolder and ".." is the parent folder. isFontMapSetFileName makes the same
// test when a set is written, so the two have to change together.
bool fontMapSetNameIsSafe(const QString &name)
{
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') && !name.contains(QChar(0));
}

bool acceptFontMapSetName(const QString &name, FontMapAlertPresenter *alerts)
{
    if (fontMapSetNameIsSafe(name))
        return true;
    QString shown = name;
    // A NUL is shown as the replacement character, so that the user can see where the refused
    // character stood.
    shown.replace(QChar(0), u'\uFFFD');
    presentEditingError(alerts, editingErrorWithReason(fileSaveError(),
                                   clvLocalizedString(QStringLiteral("\"%1\" cannot name a font map set.")).arg(shown)));
    return false;
}

QStringList storedFontMapSetNames()
{
    const QString folder = fontMapsFolderPath();
    if (folder.isEmpty())
        return {};
    QStringList names;
    const QStringList entries =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &entry : entries) {
        // completeBaseName takes off the last suffix alone, so a set named "Serif 1.2" keeps its
        // ".2" when its file is listed.
        if (!entry.startsWith(u'.'))
            names.append(QFileInfo(entry).completeBaseName());
    }
    return names;
}

std::shared_ptr<CLVFontMapSet> chooseFontMapSetNamed(const CLVFontMapSet &current, const QString &name,
                                                     FontMapAlertPresenter *alerts)
{
    if (!acceptFontMapSetName(name, alerts))
        return nullptr;
    // With a name given, null comes back only when there is no folder for sets; a name without a
    // file gives a fresh set of that name.
    std::shared_ptr<CLVFontMapSet> chosen = loadFontMapSetNamed(name);
    if (chosen)
        writeFontMapSetFile(current, {}, alerts);
    return chosen;
}

std::shared_ptr<CLVFontMapSet> duplicateFontMapSet(const CLVFontMapSet &current, FontMapAlertPresenter *alerts)
{
    const QString name = current.nameFontMapSet().value_or(editingKey(kDefaultFontMapSetName));
    if (!acceptFontMapSetName(name, alerts))
        return nullptr;
    auto copy = std::make_shared<CLVFontMapSet>(current);
    writeFontMapSetFile(current, {}, alerts);
    // The default set's own name is no base for a copy; the localized "Font Map" takes its place.
    const QString base = name == editingKey(kDefaultFontMapSetName) ? clvLocalizedString(QStringLiteral("Font Map")) : name;
    copy->setNameFontMapSet(uniqueFontMapSetCopyName(base));
    // The copy is written at once because free names are found by listing the folder: without its
    // file, the next copy could be given the same name.
    writeFontMapSetFile(*copy, {}, alerts);
    return copy;
}

bool renameFontMapSet(CLVFontMapSet &set, const QString &name, FontMapAlertPresenter *alerts)
{
    const std::optional<QString> old = set.nameFontMapSet();
    if (name.isEmpty() || !old || *old == name)
        return false;
    if (!acceptFontMapSetName(name, alerts) || !acceptFontMapSetName(*old, alerts))
        return false;
    // The file must exist under the old name before it can be moved, and this write also brings it
    // up to date with the edits in memory.
    writeFontMapSetFile(set, {}, alerts);
    QFile file(fontMapSetEditingPath(*old));
    // A set of that name already has its file there: it is never overwritten.
    if (!file.rename(fontMapSetEditingPath(name))) {
        presentEditingError(alerts, editingErrorWithReason(fileSaveError(), file.errorString()));
        return false;
    }
    set.setNameFontMapSet(name);
    // The name is stored inside the file as well, so the moved file is written again. If this
    // write fails, the set still loads under the new name, because the loader puts the requested
    // name over the stored one.
    writeFontMapSetFile(set, {}, alerts);
    return true;
}

// Gives the set to show after the removal. Null means that the name was refused or the file could
// not be deleted, so the set is still stored.
std::shared_ptr<CLVFontMapSet> removeFontMapSet(const CLVFontMapSet &set, FontMapAlertPresenter *alerts)
{
    const QString name = set.nameFontMapSet().value_or(editingKey(kDefaultFontMapSetName));
    if (!acceptFontMapSetName(name, alerts))
        return nullptr;
    const QString path = fontMapSetEditingPath(name);
    // A set that was never written has no file to take away.
    if (QFileInfo::exists(path)) {
        QFile file(path);
        if (!file.moveToTrash() && !file.remove()) {
            presentEditingError(alerts, editingErrorWithReason(fileDeleteError(), file.errorString()));
            return nullptr;
        }
    }
    // When the default set itself was removed, its file is gone and loading gives a fresh set of
    // that name. The unnamed set covers the case of no folder.
    std::shared_ptr<CLVFontMapSet> next = loadFontMapSetNamed(editingKey(kDefaultFontMapSetName));
    return next ? next : std::make_shared<CLVFontMapSet>();
}

// A recorded name that is missing or empty falls back to the default silently; one that cannot be
// a file name is reported first.
QString startingFontMapSetName(const std::optional<QString> &recorded, FontMapAlertPresenter *alerts)
{
    if (!recorded || recorded->isEmpty())
        return editingKey(kDefaultFontMapSetName);
    if (!acceptFontMapSetName(*recorded, alerts))
        return editingKey(kDefaultFontMapSetName);
    return *recorded;
}

} // namespace velloran
