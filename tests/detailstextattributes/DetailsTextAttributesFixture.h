// The details drawer of a drawing window showing a text area on its text page, with the text's
// runs built as a drawing holds them (DejaVu Sans at the given sizes), and the user's ways of
// reaching the attribute tabs' controls.
#pragma once

#include "detailspolygons/DetailsPolygonFixture.h"
#include "support/TestFonts.h"

#include "text/area/CLVTextArea.h"
#include "text/layout/TextStorage.h"
#include "ui/details/text/DetailsTextAttributeTabs.h"

#include <QSpinBox>
#include <QTabWidget>

namespace velloran::test {

struct DetailsTextAttributesFixture : DetailsPolygonFixture {
    [[nodiscard]] UndoManager &undoManager() const { return document->undoManager(); }

    // One run per (text, size) part, each in DejaVu Sans.
    std::shared_ptr<CLVTextArea> makeText(std::initializer_list<std::pair<const char *, double>> parts)
    {
        auto text = std::make_shared<CLVTextArea>();
        text->setHiddenBounds({{100, 100}, {200, 60}});
        text->setHiddenBoundsValid(true);
        AttributedText contents;
        for (const auto &[part, size] : parts) {
            const QString piece = QString::fromUtf8(part);
            auto attributes = std::make_shared<TextRunAttributes>();
            attributes->font = dejaVuSans(size);
            contents.runs.push_back({contents.text.size(), piece.size(), attributes});
            contents.text += piece;
        }
        text->setClvAttributedContents(contents);
        return text;
    }
    std::shared_ptr<CLVTextArea> addSelectedText(std::initializer_list<std::pair<const char *, double>> parts)
    {
        auto text = makeText(parts);
        addQuietly(text);
        select({text});
        undoManager().removeAllActions();
        return text;
    }
    // The text page's inner tab showing the tab with the identifier.
    void showTab(const char *identifier)
    {
        auto *tabs = drawer().detailsTabView()->findChild<QTabWidget *>(QStringLiteral("textFontTabView"));
        ASSERT_NE(tabs, nullptr);
        QWidget *tab = tabs->findChild<QWidget *>(QString::fromLatin1(identifier));
        ASSERT_NE(tab, nullptr) << identifier;
        tabs->setCurrentWidget(tab);
        QApplication::processEvents();
    }
    template <class Control>
    [[nodiscard]] Control *control(const DetailsTextAttributeTabs &tabs, const char *name) const
    {
        for (QWidget *tab : {tabs.fontTab(), tabs.styleTab(), tabs.shadowTab(), tabs.expandObliqueBox()}) {
            if (auto *found = tab ? tab->findChild<Control *>(QString::fromLatin1(name)) : nullptr)
                return found;
        }
        return nullptr;
    }
    [[nodiscard]] DetailsTextAttributeTabs &textTabs() const { return drawer().textAttributeTabs(); }
    [[nodiscard]] DetailsTextAttributeTabs &labelTabs() const { return drawer().labelTextAttributeTabs(); }
    // Types into a field of a set of tabs, as the user does.
    void typeInto(const DetailsTextAttributeTabs &tabs, const char *name, const QString &typed)
    {
        auto *edit = control<QLineEdit>(tabs, name);
        ASSERT_NE(edit, nullptr) << name;
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, typed);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    void stepper(const char *name, int steps)
    {
        auto *spin = control<QSpinBox>(textTabs(), name);
        ASSERT_NE(spin, nullptr) << name;
        spin->stepBy(steps);
        undoManager().closeEventGroup();
    }
    [[nodiscard]] static double fontSize(const CLVTextArea &text, Index run)
    {
        return text.clvAttributedContents().runs.at(std::size_t(run)).attributes->font->pointSizeF();
    }
};

} // namespace velloran::test
