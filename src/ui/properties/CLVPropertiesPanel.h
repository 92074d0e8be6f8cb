// The document properties sheet: the drawing's descriptive texts and lists, what its Quick Look
// picture shows and in which format, how its layers are written, and whether it carries UUIDs.
// It edits a private copy and changes the drawing only on OK, as one "Change Drawing
// Properties" step (the UUID it adds or removes is not part of the undo); Set As Default makes
// the edited values the master properties for new drawings. Window-modal on the drawing's
// window, made once per window; its document is a plain pointer that cleanControllerTriad clears.
#pragma once

#include "model/properties/CLVProperties.h"

#include <QDialog>

#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QStringListModel;

namespace velloran {

class CLVDocument;
class DocumentSettingsDefaults;

class CLVPropertiesPanel final : public QDialog {
public:
    // The four lists, in the order of their combo boxes.
    enum PropertiesList { kProjectsList, kAuthorsList, kOrganizationsList, kKeywordsList, kPropertiesListCount };

    // Neither is owned; both must outlive the sheet or be cleared with cleanControllerTriad.
    CLVPropertiesPanel(QWidget *window, CLVDocument *document, DocumentSettingsDefaults *defaults);

    void cleanControllerTriad();
    // Takes a copy of the drawing's properties and its UUID (a new one when the properties ask
    // for UUIDs and the drawing has none), shows them and opens the sheet.
    void runPropertiesPanel();
    void syncPropertiesPanel();

    [[nodiscard]] const std::optional<CLVProperties> &workingProperties() const { return working_; }
    [[nodiscard]] const std::optional<QString> &workingUUID() const { return workingUUID_; }

    [[nodiscard]] QLineEdit *titleField() const { return title_; }
    [[nodiscard]] QLineEdit *versionField() const { return version_; }
    [[nodiscard]] QLineEdit *copyrightField() const { return copyright_; }
    [[nodiscard]] QLineEdit *descriptionField() const { return description_; }
    [[nodiscard]] QLineEdit *commentField() const { return comment_; }
    [[nodiscard]] QLineEdit *uuidField() const { return uuidField_; }
    [[nodiscard]] QComboBox *listCombo(PropertiesList list) const { return combos_.at(std::size_t(list)); }
    [[nodiscard]] QPushButton *listClearButton(PropertiesList list) const { return clearLists_.at(std::size_t(list)); }
    [[nodiscard]] QComboBox *contentPopup() const { return contentPopup_; }
    [[nodiscard]] QComboBox *formatPopup() const { return formatPopup_; }
    [[nodiscard]] QComboBox *serializationPopup() const { return serializationPopup_; }
    [[nodiscard]] QCheckBox *uuidBox() const { return uuidBox_; }
    [[nodiscard]] QPushButton *setAsDefaultButton() const { return setAsDefault_; }
    [[nodiscard]] QPushButton *clearButton() const { return clear_; }
    [[nodiscard]] QPushButton *okButton() const { return ok_; }
    [[nodiscard]] QPushButton *cancelButton() const { return cancel_; }
    // How many times a list's combo box reloaded its items (what the sheet shows changed).
    [[nodiscard]] int listReloads(PropertiesList list) const { return reloads_.at(std::size_t(list)); }

private:
    void buildControls();
    void buildQuickLookFormatPopup();
    void changeWorking(const std::function<void(CLVProperties &)> &change);
    void textAction(QLineEdit *field, void (CLVProperties::*set)(std::optional<QString>));
    void listPicked(PropertiesList list, int index);
    void listTyped(PropertiesList list);
    void reloadList(PropertiesList list);
    void clearList(PropertiesList list);
    void uuidAction();
    void clearPropertiesAction();
    void setAsDefaultAction();
    void okPropertiesAction();
    [[nodiscard]] std::optional<CLVProperties> masterProperties() const;
    [[nodiscard]] std::optional<QStringList> listOf(PropertiesList list) const;
    void setList(PropertiesList list, std::optional<QStringList> items);

    CLVDocument *document_ = nullptr;
    DocumentSettingsDefaults *defaults_ = nullptr;
    std::optional<CLVProperties> working_;
    std::optional<QString> workingUUID_;
    std::array<std::optional<QString>, kPropertiesListCount> remembered_;
    std::array<int, kPropertiesListCount> reloads_{};

    QLineEdit *title_ = nullptr;
    QLineEdit *version_ = nullptr;
    QLineEdit *copyright_ = nullptr;
    QLineEdit *description_ = nullptr;
    QLineEdit *comment_ = nullptr;
    QLineEdit *uuidField_ = nullptr;
    std::array<QComboBox *, kPropertiesListCount> combos_{};
    std::array<QStringListModel *, kPropertiesListCount> models_{};
    std::array<QPushButton *, kPropertiesListCount> clearLists_{};
    QComboBox *contentPopup_ = nullptr;
    QComboBox *formatPopup_ = nullptr;
    QComboBox *serializationPopup_ = nullptr;
    QCheckBox *uuidBox_ = nullptr;
    QPushButton *setAsDefault_ = nullptr;
    QPushButton *clear_ = nullptr;
    QPushButton *ok_ = nullptr;
    QPushButton *cancel_ = nullptr;
    QPushButton *help_ = nullptr;
};

} // namespace velloran
