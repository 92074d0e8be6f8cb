// The label text page's prefix and suffix fields: one line of styled text that keeps the
// attributes of its runs. The field shows each run's family, weight, slant and colour at the
// field's own size, and holds the run's attributes beside its characters, so that typed
// characters take the attributes of the text they are typed into and attributedText() gives back
// exactly the runs it was given, changed only where the user typed. Line breaks are never
// entered (Return ends nothing, pasted breaks become spaces); no wrapping and no scroll bars.
// Every change the user makes runs the change action with the new text; text set by
// setAttributedText runs nothing.
#pragma once

#include "model/archive/ArchivedTextAttributes.h"

#include <QTextEdit>

#include <functional>
#include <memory>
#include <vector>

namespace velloran {

class LabelAffixTextEdit final : public QTextEdit {
public:
    explicit LabelAffixTextEdit(QWidget *parent = nullptr);

    // Replaces the field's text unless it holds that text already (the cursor stays while the
    // page reloads during typing).
    void setAttributedText(const AttributedText &text);
    [[nodiscard]] AttributedText attributedText() const;
    void setChangeAction(std::function<void(const AttributedText &)> action) { changeAction_ = std::move(action); }

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    [[nodiscard]] int attributesIndex(const std::shared_ptr<const TextRunAttributes> &attributes);

    // The attributes of the runs the field was given, by the index each character carries.
    std::vector<std::shared_ptr<const TextRunAttributes>> attributes_;
    // Characters typed where no run was (an empty field) take these.
    std::shared_ptr<const TextRunAttributes> typingAttributes_ = std::make_shared<const TextRunAttributes>();
    std::function<void(const AttributedText &)> changeAction_;
    bool loading_ = false;
};

} // namespace velloran
