// What the window's commands, the application's Repeat and the drawing's dictionary ask of a
// drawing window's duplicate-array sheet (CLVDupArray) and distribute sheet (CLVDistribute), both
// in src/ui/window; and what the duplicate-array sheet asks of the application around it. The
// bases answer nothing and do nothing, for windows made without the sheets.
#pragma once

#include "ui/context/ControllerTriadMember.h"

#include <QString>

#include <optional>

namespace velloran {

class CLVDupArrayValues;

class DupArraySheetRole : public ControllerTriadMember {
public:
    static constexpr TriadMemberKind kTriadKind = TriadMemberKind::DupArraySheet;
    // Edit > Duplicate > Advanced Duplicate... and the toolbar's Duplicate item: shows the sheet.
    virtual void runDupArray() {}
    // Repeat: the duplicate the values describe, on the current selection, with the sheet's own
    // settings left as they are.
    virtual void performWithDupArrayValues(const CLVDupArrayValues &values) { (void)values; }
    // The settings the sheet shows and edits, which the drawing stores and loads; none without.
    [[nodiscard]] virtual CLVDupArrayValues *dupArrayValues() { return nullptr; }
    void cleanControllerTriad() override {}
    [[nodiscard]] ControllerTriadMember *memberAs(TriadMemberKind kind) override
    {
        return kind == kTriadKind ? this : ControllerTriadMember::memberAs(kind);
    }
};

class DistributeSheetRole : public ControllerTriadMember {
public:
    static constexpr TriadMemberKind kTriadKind = TriadMemberKind::DistributeSheet;
    // Format > Align > Stack... and the attribute bar's spacing segment: shows the sheet.
    virtual void spaceEdgesDistribute() {}
    void cleanControllerTriad() override {}
    [[nodiscard]] ControllerTriadMember *memberAs(TriadMemberKind kind) override
    {
        return kind == kTriadKind ? this : ControllerTriadMember::memberAs(kind);
    }
};

// The application's side of the duplicate-array sheets: Repeat and the folder of settings files.
// Implemented by the window program (app/AppDuplicateArray); reached through WindowServices.
class DupArrayApplication {
public:
    virtual ~DupArrayApplication() = default;
    // Offers the last duplicate for Edit > Repeat under the name; the application's
    // "repeatAdvanceDuplicate:" performs it on the main window's sheet.
    virtual void offerAdvancedDuplicateRepeat(const QString &menuName) = 0;
    // The last duplicate made with any sheet's Duplicate button, its tab the one that made it,
    // which Repeat performs; nullptr: none (a Duplicate that made nothing).
    virtual void setLastDuplicate(const CLVDupArrayValues *values) = 0;
    // The folder the settings-file panels start in; none: the user's Documents folder.
    [[nodiscard]] virtual std::optional<QString> dupArrayFileDir() const = 0;
    // Remembers the folder and records the remembered folders at once.
    virtual void setDupArrayFileDir(const QString &folder) = 0;
};

} // namespace velloran
