// The roles of a drawing window's sheets that the window's commands reach: find and replace, the
// spelling handler and the sheet of ignored words. Until their subsystems arrive the window holds
// stand-ins that answer no and do nothing.
#pragma once

#include "ui/window/ControllerTriadMember.h"

#include <QString>

namespace velloran {

class FindSheetRole : public ControllerTriadMember {
public:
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
};

class SpellingHandlerRole : public ControllerTriadMember {
public:
    // The spelling commands, by their action names ("ignoreSpelling:", "checkSpelling:", ...).
    virtual void performSpellingAction(const QString &action) { (void)action; }
    [[nodiscard]] virtual bool anyTextInDocument() const { return false; }
    [[nodiscard]] virtual bool anyTextInSelections() const { return false; }
    void cleanControllerTriad() override {}
};

class IgnoredWordsRole : public ControllerTriadMember {
public:
    virtual void runIgnoreSpellWordSheet() {}
    void cleanControllerTriad() override {}
};

} // namespace velloran
