// The fillet sheet: asks for the radius of a fillet (or the length of a chamfer), whether to add
// construction circles and whether to keep the fillet in the recent-fillets menu, then applies
// it to the graphics it was given. One per drawing window, as the window's fillet triad member;
// window-modal on the drawing's window (opened, never run in a nested loop). Its frame is kept in
// the user defaults under "FilletPanel".
//
// The sheet keeps its fillet for the life of the window, so it reopens with the last radius; the
// last fillet and the last chamfer shown by any sheet are remembered for the whole run, so that
// switching kinds brings back the radius each had. The recent-fillets menu is the application's
// (RecentFilletCommands, through its RecentFilletHistory): the sheet reads its history and adds
// to it.
#pragma once

#include "model/fillet/CLVFillet.h"
#include "model/graphic/CLVGraphic.h"
#include "platform/NotificationCenter.h"
#include "ui/context/ControllerTriadMember.h"

#include <QDialog>
#include <QPointer>

#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace velloran {

class CLVDocument;
class CLVDocumentController;
class CanvasContext;
class RecentFilletHistory;

inline constexpr char kFilletPanelFrameKey[] = "FilletPanel";

class CLVFilletPanel final : public ControllerTriadMember {
public:
    static constexpr TriadMemberKind kTriadKind = TriadMemberKind::Fillet;
    using GraphicList = CLVGraphic::GraphicList;

    CLVFilletPanel(CLVDocumentController *controller, CLVDocument *document, CanvasContext *canvas);
    ~CLVFilletPanel() override;
    CLVFilletPanel(const CLVFilletPanel &) = delete;
    CLVFilletPanel &operator=(const CLVFilletPanel &) = delete;

    void cleanControllerTriad() override;
    [[nodiscard]] ControllerTriadMember *memberAs(TriadMemberKind kind) override
    {
        return kind == kTriadKind ? this : ControllerTriadMember::memberAs(kind);
    }

    // The application's recent fillets; none: the add-to-menu choice is off and disabled.
    void setRecentFillets(RecentFilletHistory *recent) { recent_ = recent; }
    void setActionGraphics(GraphicList graphics) { actionGraphics_ = std::move(graphics); }
    [[nodiscard]] const GraphicList &actionGraphics() const { return actionGraphics_; }
    // The first action graphic, whose layer's scale the radius is shown in; none without one.
    [[nodiscard]] CLVGraphic *scaleDefinitionGraphic() const;

    // Take the fillet (or chamfer) to show and open the sheet; without action graphics a beep.
    void runFilletSheet();
    void runChamferSheet();
    void runFiletChamferSheet();
    void loadupFilletSheet();
    void syncFilletSheet();
    // The radius field's length, in the units of the first action graphic's layer, as points;
    // the fillet changes when it differs by more than 0.005.
    void readCurrentRadii();
    void updateFilletRadiiMenuWithScale();

    // --- the sheet's actions ---
    void okFilletAction();
    void cancelFilletction();
    void filletHelpAction();
    void radiusFilletTextFieldAction();
    void addToMenuFilletAction();
    void addCirclesFilletAction();

    [[nodiscard]] const std::optional<CLVFillet> &panelFillet() const { return panelFillet_; }
    [[nodiscard]] bool addToMenuFillet() const { return addToMenuFilletYN_; }

    // --- the sheet and its controls, for the window and tests; none before the first run ---
    [[nodiscard]] QDialog *sheet() const { return sheet_.data(); }
    [[nodiscard]] QLineEdit *radiusFilletText() const { return radiusFilletText_; }
    [[nodiscard]] QLabel *filetRadiusLabel() const { return filetRadiusLabel_; }
    [[nodiscard]] QLabel *filetPanelTitle() const { return filetPanelTitle_; }
    [[nodiscard]] QPushButton *okFilletButton() const { return okFilletButton_; }
    [[nodiscard]] QCheckBox *addCirclesFilletCheckbox() const { return addCirclesFilletCheckbox_; }
    [[nodiscard]] QCheckBox *addToMenuFilletCheckbox() const { return addToMenuFilletCheckbox_; }

private:
    void takeFilletOfType(std::int32_t type);
    // The fillet or chamfer the recent fillets remember for the type; none without them.
    [[nodiscard]] std::optional<CLVFillet> rememberedFilletOfType(std::int32_t type) const;
    void buildSheet();
    void endSheet();
    void sheetFinished();
    [[nodiscard]] bool menuFrozen() const;

    CLVDocumentController *graphicController_;
    CLVDocument *graphicDocument_;
    CanvasContext *canvas_;
    RecentFilletHistory *recent_ = nullptr;
    std::optional<CLVFillet> panelFillet_;
    GraphicList actionGraphics_;
    bool addToMenuFilletYN_ = false;
    ObserverToken scaleObserver_{};

    QPointer<QDialog> sheet_;
    QLineEdit *radiusFilletText_ = nullptr;
    QLabel *filetRadiusLabel_ = nullptr;
    QLabel *filetPanelTitle_ = nullptr;
    QPushButton *okFilletButton_ = nullptr;
    QPushButton *cancelButton_ = nullptr;
    QCheckBox *addCirclesFilletCheckbox_ = nullptr;
    QCheckBox *addToMenuFilletCheckbox_ = nullptr;
};

} // namespace velloran
