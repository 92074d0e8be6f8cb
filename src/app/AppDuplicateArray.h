// The application's side of the drawing windows' duplicate-array sheets: Edit > Repeat of the
// last advanced duplicate, which the application responder performs on the main drawing window's
// sheet ("repeatAdvanceDuplicate:", enabled while that window's canvas has a selection and a
// duplicate was made), and the remembered folder of the sheets' settings files.
#pragma once

#include "ui/context/DuplicateSheetRoles.h"

#include <memory>

namespace velloran {

class ActionResponder;
class ActionTable;
class CLVAppDelegate;
class RepeatCommand;

inline constexpr char kRepeatAdvanceDuplicateAction[] = "repeatAdvanceDuplicate:";
inline constexpr char kRepeatAdvanceDuplicateEnabledAction[] = "repeatAdvanceDuplicateMenuActionEnabled:";

class AppDuplicateArray final : public DupArrayApplication {
public:
    explicit AppDuplicateArray(CLVAppDelegate &delegate);
    ~AppDuplicateArray() override;
    AppDuplicateArray(const AppDuplicateArray &) = delete;
    AppDuplicateArray &operator=(const AppDuplicateArray &) = delete;

    // Adds the repeat action and its enabling query to the application responder, which the
    // offers then name as their target. Neither is owned; both outlive this object's use of them.
    void install(ActionTable &appResponder, RepeatCommand *repeat);

    void offerAdvancedDuplicateRepeat(const QString &menuName) override;
    [[nodiscard]] std::optional<QString> dupArrayFileDir() const override;
    void setDupArrayFileDir(const QString &folder) override;
    void setLastDuplicate(const CLVDupArrayValues *values) override;

    // What the two actions do: repeat on the main window's sheet, and whether it can.
    void repeatAdvanceDuplicate() const;
    [[nodiscard]] bool repeatAdvanceDuplicateEnabled() const;

private:
    CLVAppDelegate &delegate_;
    RepeatCommand *repeat_ = nullptr;
    // The application responder as the weak target Repeat keeps; it does not own the responder.
    std::shared_ptr<ActionResponder> target_;
    // The duplicate Repeat performs, for the run.
    std::unique_ptr<CLVDupArrayValues> last_;
};

} // namespace velloran
