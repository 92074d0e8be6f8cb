// The distribute sheet (Format > Align > Stack..., the attribute bar's spacing segment): the
// selected graphics, ordered by a key, each placed a chosen distance to the right of the one
// before it, below it, or both. One per drawing window, as the window's distribute triad member;
// window-modal on the drawing's window; its frame is kept under "CLVDistribute". Its values are
// stored nowhere: each window's sheet starts afresh and keeps what the user sets while it lives.
// The moving is the canvas's (canvas/arrange/CanvasAlign.h, distributeRightToLeft), which names no
// undo step.
#pragma once

#include "platform/NotificationCenter.h"
#include "ui/context/DuplicateSheetRoles.h"

#include <QDialog>
#include <QPointer>
#include <QStringList>

#include <cstdint>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace velloran {

class CLVDocument;
class CLVDocumentController;
class CanvasContext;

inline constexpr char kDistributeFrameKey[] = "CLVDistribute";
// The ordering keys, by code: left edges, right edges, centres across, centres down, tops,
// bottoms, painting order, selection order.
inline constexpr std::int32_t kDistributeFirstKey = 91126;
inline constexpr std::int32_t kDistributeLastKey = 91133;
inline constexpr std::int32_t kDistributeTopsKey = 91130;

class CLVDistribute final : public DistributeSheetRole {
public:
    CLVDistribute(CLVDocumentController *controller, CLVDocument *document, CanvasContext *canvas);
    ~CLVDistribute() override;
    CLVDistribute(const CLVDistribute &) = delete;
    CLVDistribute &operator=(const CLVDistribute &) = delete;

    void cleanControllerTriad() override;
    [[nodiscard]] ControllerTriadMember *memberAs(TriadMemberKind kind) override
    {
        return kind == TriadMemberKind::DistributeSheet ? this : DistributeSheetRole::memberAs(kind);
    }

    // The localised names of the keys, in code order, made once.
    [[nodiscard]] static const QStringList &namesKeyDistribute();
    // The code's name, localised when asked; none for another code.
    [[nodiscard]] static std::optional<QString> nameFromKeyDistribute(std::int32_t key, bool localize);
    // The first code whose name is the text; "Left Edges" for a text no key has.
    [[nodiscard]] static std::int32_t keyDistributeFromName(const QString &name, bool localize);

    void spaceEdgesDistribute() override;
    void syncDistributeSheet();

    // --- the sheet's actions ---
    void rightToLeftCheckboxAction();
    void bottomToTopCheckboxAction();
    void spaceRightToLeftTextAction();
    void spaceBottomToTopTextAction();
    void keyDistributePopupAction();
    void distributeDistributeAction();
    void cancelDistributeAction();

    [[nodiscard]] std::int32_t keyDistribute() const { return keyDistribute_; }
    [[nodiscard]] bool rightToLeftDistribute() const { return rightToLeft_; }
    [[nodiscard]] bool bottomToTopDistribute() const { return bottomToTop_; }
    [[nodiscard]] double spaceRightToLeft() const { return spaceRightToLeft_; }
    [[nodiscard]] double spaceBottomToTop() const { return spaceBottomToTop_; }

    // --- the sheet and its controls, for tests; none before the first showing ---
    [[nodiscard]] QDialog *sheet() const { return sheet_.data(); }
    [[nodiscard]] QCheckBox *rightToLeftCheckbox() const { return rightToLeftCheckbox_; }
    [[nodiscard]] QCheckBox *bottomToTopCheckbox() const { return bottomToTopCheckbox_; }
    [[nodiscard]] QLineEdit *spaceRightToLeftDistributeText() const { return spaceRightToLeftText_; }
    [[nodiscard]] QLineEdit *spaceBottomToTopDistributeText() const { return spaceBottomToTopText_; }
    [[nodiscard]] QComboBox *keyDistributePopup() const { return keyPopup_; }
    [[nodiscard]] QPushButton *distributeDistributeButton() const { return distributeButton_; }

private:
    void orderOptionLeftAlone();
    void buildSheet();
    void readSpace(QLineEdit *field, double &space);
    void endSheet();
    void sheetFinished();

    CLVDocumentController *graphicController_;
    CLVDocument *graphicDocument_;
    CanvasContext *canvas_;
    std::int32_t keyDistribute_ = kDistributeFirstKey;
    bool rightToLeft_ = true;
    bool bottomToTop_ = false;
    double spaceRightToLeft_ = 0;
    double spaceBottomToTop_ = 0;
    ObserverToken scaleObserver_{};

    QPointer<QDialog> sheet_;
    QCheckBox *rightToLeftCheckbox_ = nullptr;
    QCheckBox *bottomToTopCheckbox_ = nullptr;
    QLineEdit *spaceRightToLeftText_ = nullptr;
    QLineEdit *spaceBottomToTopText_ = nullptr;
    QComboBox *keyPopup_ = nullptr;
    QPushButton *distributeButton_ = nullptr;
    QPushButton *cancelButton_ = nullptr;
};

} // namespace velloran
