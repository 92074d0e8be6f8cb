// The roles of a drawing window's sheets that the window's commands reach: find and replace
// (CLVFindSheet), the spelling handler (SpellingHandlerMember) and the sheet of ignored words
// (CLVIgnoreSpellWords), all in src/ui/text; and the least of the document ruler that the
// window's layout needs. The base classes answer no and do nothing, for windows made without
// them.
#pragma once

#include "ui/context/ControllerTriadMember.h"

#include <QString>

namespace velloran {

class CLVGraphic;

class FindSheetRole : public ControllerTriadMember {
public:
    static constexpr TriadMemberKind kTriadKind = TriadMemberKind::FindSheet;
    virtual void runFindSheet() {}
    virtual void findNext() {}
    virtual void findPrevious() {}
    virtual void findClearHighlights() {}
    virtual void replaceMenuAction() {}
    virtual void replaceAndFindNextMenuAction() {}
    virtual void replaceAndFindPreviousMenuAction() {}
    virtual void replaceAllMenuAction() {}
    [[nodiscard]] virtual bool findNextPossible() const { return false; }
    [[nodiscard]] virtual bool findPreviousPossible() const { return false; }
    [[nodiscard]] virtual bool replacePossible() const { return false; }
    [[nodiscard]] virtual bool replaceAllPossible() const { return false; }
    void cleanControllerTriad() override {}
    [[nodiscard]] ControllerTriadMember *memberAs(TriadMemberKind kind) override
    {
        return kind == kTriadKind ? this : ControllerTriadMember::memberAs(kind);
    }
};

class SpellingHandlerRole : public ControllerTriadMember {
public:
    static constexpr TriadMemberKind kTriadKind = TriadMemberKind::SpellingHandler;
    // The spelling commands, by their action names ("ignoreSpelling:", "checkSpelling:", ...).
    virtual void performSpellingAction(const QString &action) { (void)action; }
    [[nodiscard]] virtual bool anyTextInDocument() const { return false; }
    [[nodiscard]] virtual bool anyTextInSelections() const { return false; }
    void cleanControllerTriad() override {}
    [[nodiscard]] ControllerTriadMember *memberAs(TriadMemberKind kind) override
    {
        return kind == kTriadKind ? this : ControllerTriadMember::memberAs(kind);
    }
};

class IgnoredWordsRole : public ControllerTriadMember {
public:
    static constexpr TriadMemberKind kTriadKind = TriadMemberKind::IgnoredWords;
    virtual void runIgnoreSpellWordSheet() {}
    void cleanControllerTriad() override {}
    [[nodiscard]] ControllerTriadMember *memberAs(TriadMemberKind kind) override
    {
        return kind == kTriadKind ? this : ControllerTriadMember::memberAs(kind);
    }
};

// The rulers along the top and left of the canvas, as the window's layout uses them. The clip
// view starts after the rulers' widths while they are on. The stand-in keeps the on flag with
// widths 0, so that the layout runs unchanged until the rulers subsystem draws them.
class DocumentRulerRole : public ControllerTriadMember {
public:
    static constexpr TriadMemberKind kTriadKind = TriadMemberKind::DocumentRuler;
    [[nodiscard]] bool rulerOn() const { return rulerOn_; }
    virtual void setRulerOn(bool flag) { rulerOn_ = flag; }
    // The width of the vertical ruler and the height of the horizontal one, in screen points.
    [[nodiscard]] virtual double widthVerticalRuler() const { return 0; }
    [[nodiscard]] virtual double heightHorizontalRuler() const { return 0; }
    // Lays the ruler views out again and redraws them; redraws them; the window was resized.
    virtual void refreshRulers() {}
    virtual void invalidateGraphicRulers() {}
    virtual void hostWindowDidResize() {}
    // A selected graphic changed: its markers follow its new extent.
    virtual void updateMarkersForGraphic(CLVGraphic &graphic) { (void)graphic; }
    // Ends an edit of the ruler's style in place.
    virtual void clearRulerStyleEditing() {}
    // Takes the style the document keeps now (after a revert), views and stepper included.
    virtual void reloadRulerStyle() {}
    void cleanControllerTriad() override {}
    [[nodiscard]] ControllerTriadMember *memberAs(TriadMemberKind kind) override
    {
        return kind == kTriadKind ? this : ControllerTriadMember::memberAs(kind);
    }

private:
    bool rulerOn_ = false;
};

} // namespace velloran
