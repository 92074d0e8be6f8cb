/*
 * Saves the arrangement of the palettes to a settings file, loads it back, hides and restores the
 * palettes, and keeps the submenu of recent layouts in step. Saving and hiding take the same
 * snapshot of the panels; loading a file and showing the palettes again both end in applyLayout.
 * The last folder and file, the recent list and the layout kept while palettes are hidden live in
 * the delegate's fields, not here. A change to the recent entries must be followed by a rebuild of
 * the submenu, because its entries open files by index.
 */
#include "ui/menus/palettelist/PaletteLayoutCommands.h"

#include "application/CLVAppDelegate.h"
#include "application/RecentFileList.h"
#include "foundation/ErrorCatalogue.h"
#include "foundation/JsonReader.h"
#include "foundation/JsonWriter.h"
#include "model/document/CLVPanelStates.h"
#include "platform/AtomicFile.h"
#include "platform/PropertyList.h"
#include "ui/ControlTouches.h"
#include "ui/SettingsFileDialog.h"
#include "ui/menus/palettelist/PaletteStatesCapture.h"
#include "ui/panels/CLVPanel.h"
#include "ui/panels/layout/LayoutFileNames.h"
#include "ui/panels/layout/PaletteOrdering.h"
#include "ui/panels/layout/RecentFilesMenu.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QMenu>
#include <QSortFilterProxyModel>

namespace velloran {

namespace {

// Both are written on saving, and loading here looks at neither, so a layout without them still
// loads.
constexpr char kPaletteLayoutVersionKey[] = "PaletteLayoutVersion";
constexpr char kPaletteLayoutSaveDateKey[] = "PaletteLayoutSaveDate";
constexpr char kLayoutJsonExtension[] = "json";

QStringList paletteLayoutNameFilters()
{
    // The allowed types: JSON, then the property lists, then plain text.
    return {QStringLiteral("JSON (*.json)"), QStringLiteral("Property List (*.plist)"),
            QStringLiteral("Plain Text (*.txt)")};
}

// Only the part after the last dot counts, in any case: "a.plist.JSON" is JSON, while "a.json.txt"
// and a name without an extension are read as property lists.
bool layoutFileIsJson(const QString &path)
{
    return QFileInfo(path).suffix().compare(QLatin1String(kLayoutJsonExtension), Qt::CaseInsensitive) == 0;
}



} // namespace

// Checks only that the key is there; that its value is a dictionary is tested later, in
// loadPalettesLayoutWithFile.
bool CLVFileChecker_PanelLayout::fileCheckObj(const PlistValue &object) const
{
    return object.isDictionary() && object.toDictionary().contains(QString::fromLatin1(kPaletteLayoutInformationKey));
}

PaletteLayoutCommands::PaletteLayoutCommands(CLVAppDelegate &delegate, QuestionPresenter questions,
                                             std::function<void()> beep)
    : delegate_(delegate), questions_(std::move(questions)), beep_(std::move(beep))
{
}

void PaletteLayoutCommands::beep() const
{
    beepThrough(beep_);
}

// Callers change the list through a temporary and the next call builds a new one, so the three
// delegate fields are what carries the list from one call to the next.
RecentFileList PaletteLayoutCommands::recentList()
{
    AppDelegateFields &fields = delegate_.fields();
    return RecentFileList(fields.recentPaletteLayouts, fields.nRecentPaletteLayouts, fields.freezePaletteLayoutsMenu);
}

void PaletteLayoutCommands::showLayoutError(const QString &message)
{
    AlertQuestion alert;
    alert.style = AlertQuestion::Style::Warning;
    alert.message = message;
    alert.buttons = {QStringLiteral("OK")};
    askQuestionThrough(questions_, nullptr, alert);
}

// Folder and name are kept apart because the file dialogs take the one as their starting folder
// and the other as the preselected file.
void PaletteLayoutCommands::rememberLayoutFile(const QString &path)
{
    const QFileInfo file(path);
    delegate_.fields().openPalettesDirectory = file.absolutePath();
    delegate_.fields().openPalettesFile = file.fileName();
}

void PaletteLayoutCommands::savePalettesLayout()
{
    AppDelegateFields &fields = delegate_.fields();
    QFileDialog dialog;
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    prepareSettingsFileDialog(dialog, paletteLayoutNameFilters(), fields.openPalettesDirectory);
    dialog.setDefaultSuffix(QLatin1String(kLayoutJsonExtension));
    if (fields.openPalettesFile)
        dialog.selectFile(offeredLayoutFileName(*fields.openPalettesFile));
    // A cancelled dialog still records the open directories; a successful save does so at its end,
    // through updateRecentPaletteLayoutsWithFilename.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        delegate_.recordPersistentOpenDirectories();
        return;
    }
    CLVPanelStates states;
    grabPanelStatesWithPanelOrderArray(states, panelOrderArray(), fields);
    PlistDictionary file;
    file.insert(QLatin1String(kPaletteLayoutVersionKey), PlistValue::string(QCoreApplication::applicationVersion()));
    file.insert(QLatin1String(kPaletteLayoutSaveDateKey),
                PlistValue::string(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss t"))));
    file.insert(QLatin1String(kPaletteLayoutInformationKey), states.propertyListPalettesLayout());
    // With no provider or no open library palettes the key is left out, rather than written with
    // an empty array.
    if (const PlistArray libraries = openLibs_ ? openLibs_() : PlistArray(); !libraries.isEmpty())
        file.insert(QStringLiteral("LibraryPalettes"), PlistValue(libraries));

    // The file is written as JSON whatever extension the user typed; the path written is the one
    // remembered and listed, so that the recent entry opens what was saved.
    const QString written = layoutPathForChosenPath(dialog.selectedFiles().constFirst());
    QByteArray text;
    // Starts as the general save error, so that there is a message even if the JSON step fails
    // without filling one in.
    CLVError error = fileSaveError();
    bool saved = jsonDataWithDictionary(file, text, &error);
    if (saved) {
        saved = writeFileAtomically(written, text);
        if (!saved)
            error = fileSaveError();
    }
    if (!saved) {
        showLayoutError(error.description());
        return;
    }
    // Reached only once the file is written: a failed save leaves the remembered file and the
    // recent list as they were.
    rememberLayoutFile(written);
    updateRecentPaletteLayoutsWithFilename(written);
}

// The chosen file is remembered before anything has read it, so one that then fails to load is
// still preselected next time. Cancelling returns nothing and changes neither field.
std::optional<QString> PaletteLayoutCommands::getPalettesLayoutFile()
{
    AppDelegateFields &fields = delegate_.fields();
    QFileDialog dialog;
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    prepareSettingsFileDialog(dialog, paletteLayoutNameFilters(), fields.openPalettesDirectory);
    // The dialog is the filter's parent and deletes it.
    dialog.setProxyModel(new CheckedSettingsFileFilter<CLVFileChecker_PanelLayout>(&dialog));
    if (fields.openPalettesFile)
        dialog.selectFile(*fields.openPalettesFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString path = dialog.selectedFiles().constFirst();
    rememberLayoutFile(path);
    delegate_.recordPersistentOpenDirectories();
    return path;
}

// Returns true only when the layout was applied. Every failure beeps, but only a parse failure
// also shows an alert; a file that parses and holds no layout just beeps.
bool PaletteLayoutCommands::loadPalettesLayoutWithFile(const QString &path, bool updateMenu)
{
    QFile file(path);
    // A layout file is a settings file: one larger than any the panels offer is refused unread.
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly) || file.size() > CLVFileChecker::kMaximumFileSize) {
        beep();
        return false;
    }
    // Asks for one byte more than the limit: a file that grew after the size check, or whose size
    // was reported too small, then gives more than the limit and is refused without being read to
    // its end.
    const QByteArray data = file.read(CLVFileChecker::kMaximumFileSize + 1);
    if (data.size() > CLVFileChecker::kMaximumFileSize) {
        beep();
        return false;
    }
    PlistDictionary contents;
    QString parseError;
    bool parsed = false;
    if (layoutFileIsJson(path)) {
        CLVError error;
        parsed = jsonDictionaryWithData(data, contents, &error);
        if (!parsed)
            parseError = error.description().isEmpty() ? QStringLiteral("JSON Parse Error") : error.description();
    } else {
        // A root that parses but is no dictionary leaves the contents empty, so the lookup below
        // finds no layout and the file is refused without a parse message.
        const PlistValue value = plistFromData(data, nullptr, &parseError);
        parsed = !value.isNone();
        if (value.isDictionary())
            contents = value.toDictionary();
        else if (parsed)
            contents = PlistDictionary();
    }
    const PlistValue &layout = contents.value(QString::fromLatin1(kPaletteLayoutInformationKey));
    if (!parsed || !layout.isDictionary()) {
        beep();
        if (!parsed)
            showLayoutError(parseError);
        return false;
    }
    applyLayout(layout.toDictionary());
    if (updateMenu)
        updateRecentPaletteLayoutsWithFilename(path);
    return true;
}

// The argument is evaluated first: the panels take their states, and the windows this returns are
// then put in order.
void PaletteLayoutCommands::applyLayout(const PlistDictionary &layout)
{
    CLVPanelStates states;
    states.loadPropertyListPalettesLayout(layout);
    orderPanelsWithWindowArray(setPalettesLayout(states, delegate_.fields()));
}

// Cancelling beeps too. The result of the load is dropped because a failed load has already
// beeped.
void PaletteLayoutCommands::loadPalettesLayout()
{
    const std::optional<QString> path = getPalettesLayoutFile();
    if (!path) {
        beep();
        return;
    }
    loadPalettesLayoutWithFile(*path, true);
}

// A toggle whose state is the stored layout itself: while hiddenPalettes has a value the next call
// restores it, otherwise the call hides the palettes.
void PaletteLayoutCommands::hidePalettesAction()
{
    AppDelegateFields &fields = delegate_.fields();
    if (fields.hiddenPalettes) {
        // Copied out first, since the reset destroys the stored dictionary that applyLayout needs.
        const PlistDictionary hidden = *fields.hiddenPalettes;
        fields.hiddenPalettes.reset();
        applyLayout(hidden);
        return;
    }
    // The snapshot must come before the hidden layout is applied; taken afterwards, it would
    // record the palettes as hidden and there would be nothing to restore.
    CLVPanelStates states;
    grabPanelStatesWithPanelOrderArray(states, panelOrderArray(), fields);
    fields.hiddenPalettes = states.propertyListPalettesLayout();
    applyLayout(CLVPanelStates::dictionaryWithPalettesHidden());
}

QMenu *PaletteLayoutCommands::recentLayoutsMenu() const
{
    return recentFilesSubmenu(mainMenu_, kRecentLayoutsMainMenuTag, kRecentLayoutsMenuItemTag);
}

// Does nothing while the submenu can't be found. The handlers hold a pointer to this object, so it
// must live as long as the menu can call them.
void PaletteLayoutCommands::prepareRecentLayoutsMenu()
{
    QMenu *menu = recentLayoutsMenu();
    if (!menu)
        return;
    RecentFilesMenuSpec spec;
    spec.firstEntryTag = kRecentLayoutFirstEntryTag;
    spec.clearTag = 718001;
    spec.freezeTag = 718002;
    spec.moreTag = 718003;
    spec.fewerTag = 718004;
    spec.folder = delegate_.fields().openPalettesDirectory.value_or(QString());
    spec.open = [this](int index) { recentPaletteLayoutAction(index); };
    spec.clear = [this] { clearPaletteLayoutAction(); };
    spec.freeze = [this] { freezePaletteLayoutAction(); };
    spec.more = [this] { morePaletteLayoutAction(); };
    spec.fewer = [this] { fewerPaletteLayoutAction(); };
    buildRecentFilesMenu(*menu, recentList(), spec);
}

void PaletteLayoutCommands::updateRecentPaletteLayoutsWithFilename(const QString &path)
{
    recentList().enterPath(path);
    prepareRecentLayoutsMenu();
    delegate_.recordPersistentOpenDirectories();
}

// Any failed load drops the entry, whether the file is gone, too large or not a layout. With three
// paths the indexes 0 to 2 are valid, and 3 is ignored.
void PaletteLayoutCommands::recentPaletteLayoutAction(int index)
{
    const QStringList &paths = delegate_.fields().recentPaletteLayouts;
    if (index < 0 || index >= paths.size())
        return;
    // Passing false keeps the order of the entries, and also keeps the list unchanged while the
    // path passed still refers to an element in it.
    if (loadPalettesLayoutWithFile(paths.at(index), false))
        return;
    recentList().removeAt(index);
    prepareRecentLayoutsMenu();
}

// Freezing adds and removes no entries, so updating the state of the menu item is enough and the
// submenu isn't rebuilt.
void PaletteLayoutCommands::freezePaletteLayoutAction()
{
    recentList().toggleFrozen();
    updateFreezeMenuItemState();
}

void PaletteLayoutCommands::clearPaletteLayoutAction()
{
    recentList().clear();
    prepareRecentLayoutsMenu();
    delegate_.recordPersistentOpenDirectories();
}

void PaletteLayoutCommands::morePaletteLayoutAction()
{
    recentList().rememberMore();
    prepareRecentLayoutsMenu();
}

void PaletteLayoutCommands::fewerPaletteLayoutAction()
{
    recentList().rememberFewer();
    prepareRecentLayoutsMenu();
}

void PaletteLayoutCommands::updateFreezeMenuItemState()
{
    // The namespace is needed: this method hides the free function of the same name, and an
    // unqualified call would not compile.
    if (QMenu *menu = recentLayoutsMenu())
        velloran::updateFreezeMenuItemState(*menu, recentList());
}

} // namespace velloran
