// The text bubble defaults that new bubbles start from, as the user edits them: a preview oval
// bubble loaded from the application's held set, edits of its fill and line, and the three ways
// out. OK stores the preview's property list (marked "UseModifiedTxtBubble.calvorn") when
// something changed; Cancel puts back the set held when editing began; Restore Factory holds the
// factory set and removes the stored entry, staying open.
//
// The application gives the editor its held set through TxtBubblesDefaultsStore (installed in
// src/app/ProgramServices.cpp); the sheet (TxtBubblesPrefSheet) is its only user.
#pragma once

#include "model/archive/ArchivedTextAttributes.h"
#include "model/document/CLVFineScale.h"
#include "platform/Geometry.h"
#include "platform/PropertyList.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace velloran {

class CLVArchiveStore;
class CLVDashPattern;
class CLVOvalTextBubble;
struct Color;

// Where the application keeps the set: held in memory, recorded in the application state under
// "TxtBubblesDefaults.Calvorn". Implemented by AppTxtBubblesDefaults (src/app/).
class TxtBubblesDefaultsStore {
public:
    virtual ~TxtBubblesDefaultsStore() = default;
    // The held set: the stored entry on first use, else the factory set.
    [[nodiscard]] virtual PlistDictionary heldTxtBubblesProperties() = 0;
    // Holds the set and records it; none removes the stored entry (the factory set is held).
    virtual void holdTxtBubblesProperties(const std::optional<PlistDictionary> &stored) = 0;
    // Whether a set is recorded in the application state.
    [[nodiscard]] virtual std::optional<PlistDictionary> storedTxtBubblesProperties() const = 0;
};

class TxtBubblesPrefEditor {
public:
    // Where the preview sits in its view (flipped, points).
    static constexpr Rect kPreviewRect{{58, 32}, {105, 54}};
    static constexpr char kUseModifiedKey[] = "UseModifiedTxtBubble.calvorn";

    explicit TxtBubblesPrefEditor(TxtBubblesDefaultsStore &store);
    ~TxtBubblesPrefEditor();

    // Opening: the preview from the held set, no changes, the stored set kept for Cancel.
    void begin();
    [[nodiscard]] CLVOvalTextBubble *preview() const { return preview_.get(); }
    [[nodiscard]] bool changed() const { return changed_; }
    // Keeps the drawn preview at least `gap` below the top of its view (y 0): a bubble loaded
    // with a thick line or a high tip is moved down by the difference, and stays moved.
    void nudgePreviewBelowTop(double gap);

    // --- edits of the preview; each sets the changes flag ---
    void setDrawsFill(bool flag);
    void setDrawsLine(bool flag);
    void setFillColor(const Color &color);
    void setLineColor(const Color &color);
    void setLineWidth(double points);
    // The last visible part cannot be switched off: the fill box is locked while only the fill
    // is drawn, the line box while only the line is.
    [[nodiscard]] bool fillSwitchEnabled() const;
    [[nodiscard]] bool lineSwitchEnabled() const;

    // --- the line-weight pop-up ---
    // The scale its weights are listed in: on first use a copy of the style palette's, kept for
    // the life of the editor (the unit items change it, never the palette's).
    [[nodiscard]] CLVFineScale &lineWeightScale();
    void setLineWeightScale(const CLVFineScale &scale) { lineWeightScale_ = scale; }
    // A listed weight chosen: the line width becomes the magnitude of the title's number in the
    // scale's units; a title that holds no number gives 0.
    void lineWeightAction(const QString &title);
    // What the pop-up shows for the preview's line width: the last of the titles within 0.003
    // points of it, or none (item -1) with the width in the scale's units as "Other"'s title.
    struct LineWeightShown {
        int item = -1;
        QString otherTitle;
    };
    [[nodiscard]] LineWeightShown lineWeightShown(const QStringList &titles);

    // --- the dash pop-up ---
    // "Solid": the fill drawn and the dash switched off (the line is left as it is).
    void solidStroke();
    // "Dash": the line drawn and the dash on, with at least two lengths (10 and 10 when the
    // pattern has fewer numbers).
    void dashStroke();
    // A named dash: the line drawn and the pattern of that name among the names and patterns
    // given (normally the named dash list); a name not there works as "Dash".
    void namedDashStroke(const QString &title, const QStringList &names,
                         const std::vector<std::shared_ptr<const CLVDashPattern>> &patterns);
    // What the pop-up shows for the preview: kDashItemSolid, kDashItemDash, or the index of the
    // first named pattern the dashed preview matches (phase aside).
    static constexpr int kDashItemSolid = -1;
    static constexpr int kDashItemDash = -2;
    [[nodiscard]] int dashItem(const std::vector<std::shared_ptr<const CLVDashPattern>> &patterns) const;

    // --- the text controls: one of the edits of TxtBubblesPrefText.h on the whole text ---
    // Nothing happens without a preview or with an empty text, or when the edit answers false.
    void editText(const std::function<bool(AttributedText &)> &edit);
    // The first character's attributes (empty when there is no text).
    [[nodiscard]] TextRunAttributes firstTextAttributes() const;

    // --- a graphic dropped on the preview ---
    // The preview takes a dropped graphic's properties: a path or a bubble all of them, another
    // text area its text (the preview keeps its style, gradient and pattern), anything else
    // nothing. In every case the preview goes back to its place and the changes flag is set;
    // a dictionary whose "Class" names no graphic loads nothing.
    void loadDefaultTextBubbleWithProperties(const PlistDictionary &properties, CLVArchiveStore *store);

    // --- the ways out ---
    void ok();
    void cancel();
    void restoreFactory();

    // Whether a set was stored by this sheet's OK (it carries the mark).
    [[nodiscard]] static bool userModifiedTextBubblesProperties(const std::optional<PlistDictionary> &properties);

private:
    void loadTxtBubbles();
    void placePreview();
    template <class Edit>
    void editStyle(Edit edit);

    TxtBubblesDefaultsStore &store_;
    std::shared_ptr<CLVOvalTextBubble> preview_;
    std::optional<PlistDictionary> holdOriginalForCancel_;
    std::optional<CLVFineScale> lineWeightScale_;
    bool changed_ = false;
};

} // namespace velloran
