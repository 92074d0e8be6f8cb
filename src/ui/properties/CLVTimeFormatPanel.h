// The time format sheet: the user designs a date and time stamp format while an example shows
// it for the moment the sheet opened. The format can go to the selected stamps or to every stamp
// of the drawing (one undoable "Change Time Format" step), or become the drawing's format for
// new stamps and the application default (New). Window-modal on the drawing's window, made once
// per window; its document is a plain pointer that cleanControllerTriad clears.
#pragma once

#include "model/graphic/CLVGraphic.h"
#include "model/properties/CLVTimeFormat.h"

#include <QDateTime>
#include <QDialog>

#include <array>
#include <functional>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace velloran {

class CLVDocument;
class DocumentSettingsDefaults;

class CLVTimeFormatPanel final : public QDialog {
public:
    // Puts a stamp's copy in the stamp's place on the canvas (keeping its UUID and place, with
    // undo); without one the stamp is changed in place, its old format registered for undo.
    using GraphicReplacer =
        std::function<void(const std::shared_ptr<CLVGraphic> &stamp, const std::shared_ptr<CLVGraphic> &copy)>;
    using Clock = std::function<QDateTime()>;

    // Neither is owned; both must outlive the sheet or be cleared with cleanControllerTriad.
    // A refused choice beeps (empty: the desktop's beep).
    CLVTimeFormatPanel(QWidget *window, CLVDocument *document, DocumentSettingsDefaults *defaults,
                       std::function<void()> beep = {});

    void setGraphicReplacer(GraphicReplacer replacer) { replacer_ = std::move(replacer); }
    // The time of opening comes from it (the current time by default).
    void setClock(Clock clock) { clock_ = std::move(clock); }
    // The zone and locale the example is written in (the system's and the program's by default).
    void setExampleZoneAndLocale(const QTimeZone &zone, const QLocale &locale);
    void cleanControllerTriad();

    // Takes the working format (the first selected stamp's, the drawing's, the application's),
    // the time of opening, shows them and opens the sheet.
    void runTimeFormat();
    void syncTimeFormatPanel();
    void readTextFields();

    [[nodiscard]] const std::optional<CLVTimeFormat> &workingFormat() const { return working_; }
    [[nodiscard]] bool anyTimeStampsSelected() const;
    [[nodiscard]] bool anyTimeStampsInDocument() const;
    [[nodiscard]] const CLVTimeFormat *firstSelectedTimeFormat() const;

    // --- controls, for the window and tests ---
    [[nodiscard]] QLineEdit *exampleField() const { return example_; }
    [[nodiscard]] QCheckBox *includeDateBox() const { return includeDate_; }
    [[nodiscard]] QCheckBox *includeTimeBox() const { return includeTime_; }
    [[nodiscard]] QCheckBox *timeAfterDateBox() const { return timeAfterDate_; }
    [[nodiscard]] QCheckBox *includeTitleBox() const { return includeTitle_; }
    [[nodiscard]] QCheckBox *gmtDeltaBox() const { return gmtDelta_; }
    [[nodiscard]] QRadioButton *twelveHourButton() const { return twelveHour_; }
    [[nodiscard]] QRadioButton *twentyFourHourButton() const { return twentyFourHour_; }
    [[nodiscard]] QLineEdit *prefixField() const { return prefix_; }
    [[nodiscard]] QLineEdit *suffixField() const { return suffix_; }
    [[nodiscard]] QLineEdit *separatorField(int field) const { return separators_.at(std::size_t(field)); }
    [[nodiscard]] QLineEdit *timeSeparatorField() const { return timeSeparator_; }
    [[nodiscard]] QComboBox *typePopup(int field) const { return typePopups_.at(std::size_t(field)); }
    [[nodiscard]] QComboBox *includePopup(int field) const { return includePopups_.at(std::size_t(field)); }
    [[nodiscard]] QPushButton *selectedButton() const { return selectedButton_; }
    [[nodiscard]] QPushButton *allInDocumentButton() const { return allButton_; }
    [[nodiscard]] QPushButton *newButton() const { return newButton_; }
    [[nodiscard]] QPushButton *factoryDefaultButton() const { return factoryButton_; }
    [[nodiscard]] QPushButton *cancelButton() const { return cancelButton_; }

private:
    const std::function<void()> beep_;
    void buildControls();
    void setupTimeFormatPopups();
    // Reads the typed texts, changes the working format, shows the values.
    void changeWorking(const std::function<void(CLVTimeFormat &)> &change);
    void includeDateAction();
    void includeTimeAction();
    void applyTimeStampToTimeStamps(const CLVGraphic::GraphicList &graphics);
    void documentNewTimeFormatAction();
    void endSheet(int result);
    [[nodiscard]] CLVGraphic::GraphicList selectedGraphics() const;
    [[nodiscard]] CLVGraphic::GraphicList documentGraphics() const;

    CLVDocument *document_ = nullptr;
    DocumentSettingsDefaults *defaults_ = nullptr;
    GraphicReplacer replacer_;
    Clock clock_;
    QTimeZone zone_;
    QLocale locale_;
    std::optional<CLVTimeFormat> working_;
    QDateTime openedAt_;

    QLineEdit *example_ = nullptr;
    QCheckBox *includeDate_ = nullptr;
    QCheckBox *includeTime_ = nullptr;
    QCheckBox *timeAfterDate_ = nullptr;
    QCheckBox *includeTitle_ = nullptr;
    QCheckBox *gmtDelta_ = nullptr;
    QRadioButton *twelveHour_ = nullptr;
    QRadioButton *twentyFourHour_ = nullptr;
    QLineEdit *prefix_ = nullptr;
    QLineEdit *suffix_ = nullptr;
    std::array<QLineEdit *, kTimeFormatFieldCount> separators_{};
    QLineEdit *timeSeparator_ = nullptr;
    std::array<QComboBox *, kTimeFormatFieldCount> typePopups_{};
    std::array<QComboBox *, kTimeFormatFieldCount> includePopups_{};
    QPushButton *selectedButton_ = nullptr;
    QPushButton *allButton_ = nullptr;
    QPushButton *newButton_ = nullptr;
    QPushButton *factoryButton_ = nullptr;
    QPushButton *cancelButton_ = nullptr;
    QPushButton *helpButton_ = nullptr;
};

} // namespace velloran
