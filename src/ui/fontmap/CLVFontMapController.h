// The font map window: one shared floating window (Text > Font > Font Map) that edits the
// application's current font map set. It shows the set's focus map, the map of one file type and
// direction, as a table of rows pairing a system font family with the name foreign files give a
// font; the user adds, replaces and removes rows, attaches character maps to them, moves them by
// cut, copy, paste and drag, and chooses, duplicates, renames, removes or clears whole sets. After
// a foreign drawing was read while the window shows, the font analysis sheet lists its fonts.
//
// The key of a row is its system name in the Export direction and its external name in the
// Import direction: the window finds the row to add, replace, remove or give a character map by
// the key it shows (the chosen family, respectively the typed name).
//
// Writing actions (add, replace and remove a row, cut, paste, drop, a row's embedded-glyph choice,
// the set operations) write the set file at once; editing a cell or choosing a character map
// changes the set in memory only, to be written by the next writing action.
//
// Main thread only.
#pragma once

#include "model/archive/CLVFontMap.h"
#include "ui/panels/CLVWindowController.h"
#include "ui/panels/named/CLVDashSaveNamed.h"

#include <QMenu>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;

namespace velloran {

class CLVDataSourceFontMap;
class CLVFontAnalysis;
class CLVFontConversionRecord;
class CharacterMapStore;
class FontMapWindowHost;

inline constexpr char kFontMapControllerClassName[] = "CLVFontMapController";
// The user's guide page of the window, opened by its help button.
inline constexpr char kFontMapHelpPage[] = "fontMap.htm";
inline constexpr int kFontMapMenuItemTag = 9401002;

class CLVFontMapController final : public CLVWindowController, public DashNamePanelHost {
public:
    explicit CLVFontMapController(CLVPanelServices services = {});
    ~CLVFontMapController() override;

    [[nodiscard]] static CLVFontMapController &sharedPanelController();
    // The shared window exists, has loaded and shows (without making it).
    [[nodiscard]] static bool sharedPanelVisible();

    [[nodiscard]] QString panelName() const override;

    // --- called from outside -------------------------------------------------------------------
    // After a foreign drawing was read (SVG: 78557 and Import): focuses the map of that pair,
    // and, when the drawing's graphics carry font conversion records, makes sure that map exists
    // and runs the analysis sheet over the records.
    void syncFontMapPanelWithFileType(FileTypeCode type, FontMapDirection direction,
                                      const std::vector<CLVFontConversionRecord> &records, const QString &displayName);
    void updateAfterUse(FileTypeCode type, FontMapDirection direction);
    // Writes the current set.
    void saveFontMapSet();
    void syncFontMapPanel();

    // --- the set and its focus -----------------------------------------------------------------
    // The current set; a new empty one is made and installed when there is none.
    [[nodiscard]] std::shared_ptr<CLVFontMapSet> panelTarget();
    // A copy of the focus map; none without one.
    [[nodiscard]] std::optional<CLVFontMap> focusFontMap();
    // Edits the focus map in place (made first with force); false when it is missing.
    bool editFocusFontMap(bool force, const std::function<void(CLVFontMap &)> &edit);
    [[nodiscard]] FontMapDirection focusDirection();
    // The key the window shows: the chosen family in Export, the typed name in Import.
    [[nodiscard]] QString keyFromWindow() const;

    // --- the controls --------------------------------------------------------------------------
    [[nodiscard]] QTableView *fontMapTableView() const { return table_; }
    [[nodiscard]] CLVDataSourceFontMap *dataSourceFontMap() const { return dataSource_; }
    [[nodiscard]] QToolButton *osxFontPopup() const { return osxFontPopup_; }
    [[nodiscard]] QLineEdit *mappedFontText() const { return mappedFontText_; }
    [[nodiscard]] QComboBox *fileTypePopup() const { return fileTypePopup_; }
    [[nodiscard]] QComboBox *directionPopup() const { return directionPopup_; }
    [[nodiscard]] QToolButton *actionsPopup() const { return actionsPopup_; }
    [[nodiscard]] QMenu *actionsMenu() const { return actionsMenu_; }
    [[nodiscard]] QToolButton *characterMapPopup() const { return characterMapPopup_; }
    [[nodiscard]] QMenu *characterMapMenu() const { return characterMapMenu_; }
    [[nodiscard]] bool characterMapPopupBuilt() const { return characterMapPopupBuilt_; }
    [[nodiscard]] QPushButton *addFontMapRecordButton() const { return addButton_; }
    [[nodiscard]] QPushButton *removeFontMapRecordButton() const { return removeButton_; }
    [[nodiscard]] QCheckBox *useEmbeddedGlyphsCheckbox() const { return useEmbeddedGlyphsCheckbox_; }
    [[nodiscard]] CLVFontAnalysis *fontAnalysisPanel() const { return fontAnalysisPanel_; }
    [[nodiscard]] CLVDashSaveNamed *renameSheet() const { return renameSheet_; }
    // The selected rows, in row order.
    [[nodiscard]] std::vector<Index> selectedRows() const;

    // --- actions -------------------------------------------------------------------------------
    void fileTypeFontMapPopupAction(const QString &extension);
    void directionFontMapPopupAction(const QString &localizedName);
    // The family chosen in the system-font pop-up.
    void osxFontPopupAction(const QString &family);
    void mappedFontTextAction();
    void addRecordFontMapAction();
    void removeRecordFontMapAction();
    void setCharacterMapWithName(const std::optional<QString> &name);
    void useEmbeddedGlyphsAction(bool on);
    void chooseFontMapAction(const QString &name);
    void duplicateFontMapAction();
    void renameFontMapAction();
    void removeFontMapAction();
    void copyFontMapAction();
    void cutFontMapAction();
    void pasteFontMapAction();
    // Pastes the rows dictionary at the row (the drop of a drag); the set is written and the
    // window re-synced either way.
    bool dropRows(const PlistDictionary &rows, Index row);
    // The character-map file operations.
    void saveCharacterMapAction();
    void openCharacterMapAction();
    void removeCharacterMapAction();
    // Opens the window's page of the user's guide.
    void fontMapHelpAction();
    // Saves, respectively opens, the character map file at the path (the file sheets' work).
    bool saveCharacterMapToFile(const QString &path);
    void openCharacterMapFile(const QString &path);

    // --- the character-map pop-up --------------------------------------------------------------
    void buildCharacterMapPopupMenu();
    void syncCharacterMapPopupWithCharacterMapName(const std::optional<QString> &name);

    // --- the naming sheet used for renaming ----------------------------------------------------
    [[nodiscard]] QStringList currentDashNames() const override;
    void addCurrentDashWithName(const QString &name) override;
    [[nodiscard]] QWidget *saveNameAttachWindow() const override;

protected:
    QWidget *makeWindow() override;
    void windowDidLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The program's font map set and menu, while the program lives; none: the window keeps a set
    // of its own for the run.
    [[nodiscard]] std::shared_ptr<FontMapWindowHost> windowHost() const;
    // Where the window's file operations tell their failures: its host's alerts.
    [[nodiscard]] FontMapAlertPresenter *windowAlerts() const;
    // The character maps of its host; without one, the program's.
    [[nodiscard]] CharacterMapStore &characterMaps() const;
    void buildActionsPopup();
    void prepareActionsMenu();
    void clearSelectionFontMap();
    void markAsEditedAndSyncFontMapPanel();
    void fontMapChangedSelection();
    void setSelectedFamily(const QString &family);
    [[nodiscard]] QString selectedFamily() const;
    [[nodiscard]] QString keyForDirection(FontMapDirection direction) const;
    // The index of the focus map's record found by the key; none without one.
    [[nodiscard]] std::optional<std::size_t> focusRecordIndex(const CLVFontMap &map) const;
    void replaceCurrentSet(std::shared_ptr<CLVFontMapSet> set);
    void updateMenuCheckMark(bool visible) const;
    [[nodiscard]] QString characterMapFolder() const;
    void rememberCharacterMapFolder(const QString &path);
    QMenu *charMapPreviewMenu();

    std::shared_ptr<CLVFontMapSet> ownSet_;
    CLVDataSourceFontMap *dataSource_ = nullptr;
    QTableView *table_ = nullptr;
    QToolButton *osxFontPopup_ = nullptr;
    QLineEdit *mappedFontText_ = nullptr;
    QComboBox *fileTypePopup_ = nullptr;
    QComboBox *directionPopup_ = nullptr;
    QToolButton *actionsPopup_ = nullptr;
    QPointer<QMenu> actionsMenu_;
    QToolButton *characterMapPopup_ = nullptr;
    QMenu *characterMapMenu_ = nullptr;
    QPushButton *addButton_ = nullptr;
    QPushButton *removeButton_ = nullptr;
    QCheckBox *useEmbeddedGlyphsCheckbox_ = nullptr;
    CLVFontAnalysis *fontAnalysisPanel_ = nullptr;
    CLVDashSaveNamed *renameSheet_ = nullptr;
    bool selectionBlock_ = false;
    bool syncing_ = false;
    bool characterMapPopupBuilt_ = false;
    QString characterMapFolder_;
};

} // namespace velloran
