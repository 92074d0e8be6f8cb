// The inspector's rename sheet: a window-modal dialog on the inspector's window in which the user
// edits one text of a row's item, its name, its second property or its UUID. OK passes the text
// (an empty one as nothing) to the row's record after the sheet has closed, so that the item's own
// refusal can be shown on the same window, then the inspector resynchronises; Cancel changes
// nothing. The sheet checks nothing itself: the item decides, and a refusal is told on the
// inspector's window.
//
// The sheet remembers its row by its tag path, not by the record, since the tree below may be
// rebuilt while it is open; a row that has gone by the time of OK takes no change.
#pragma once

#include <QDialog>
#include <QPointer>

#include <cstdint>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

namespace velloran {

class CLVGInspectorPanel;
class CLVGRecord;

inline constexpr std::uint32_t kGNameChangeNameField = 1;
inline constexpr std::uint32_t kGNameChangeProperty2Field = 2;
inline constexpr std::uint32_t kGNameChangeUUIDField = 4096;

class CLVGNameChange final : public QDialog {
    Q_OBJECT

public:
    explicit CLVGNameChange(CLVGInspectorPanel &panel, QWidget *parent = nullptr);

    // Shows the sheet on the window for the record's field (1, 2 or 4096).
    void runGNameChangeWithParentWindow(QWidget *parentWindow, CLVGRecord &record, std::uint32_t field);
    void syncGNameChangePanel(CLVGRecord &record);
    void okGNameChangeButton();
    void cancelGNameChangeButton();

    [[nodiscard]] std::uint32_t nameChangeOptions() const { return options_; }
    [[nodiscard]] QLineEdit *gNameTextField() const { return textField_; }
    [[nodiscard]] QLabel *gNameTitleField() const { return titleField_; }

private:
    void sheetEnded();

    CLVGInspectorPanel &panel_;
    QLineEdit *textField_ = nullptr;
    QLabel *titleField_ = nullptr;
    std::uint32_t options_ = 0;
    std::vector<QString> recordPath_;
    std::optional<QString> holdNameStr_;
};

} // namespace velloran
