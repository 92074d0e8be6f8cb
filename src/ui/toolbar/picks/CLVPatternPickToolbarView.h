// The view of the pattern pick toolbar item: a swatch of the current pattern with a pop-down
// arrow and, when the choice is no pattern, a slash. A click applies the current pattern to the
// selection again; holding the button 0.35 seconds opens the pattern pick palette, and whatever
// it picks is applied at once, recorded as the item's choice and undoable ("Change Pattern Fill
// Button"). CLVTexturePickToolbarView is the same for textures.
//
// A pick names its choice by a specifier, an array of keys:
//   [P]                        pattern P of the toolbar pattern list, drawn unchanged
//   [P, B, W]                  P with its black replaced by the colour keyed B of the pick colour
//                              list (the toolbar colour list) and its white by the colour keyed W
//   … followed by "__nothing__" no pattern; the keys still name what the button shows
// A texture specifier is [T] of the toolbar texture list, or [T, …, "__nothing__"]. An array built
// from keys ends at the first missing key, so a missing black or white key gives a shorter one.
#pragma once

#include "attributes/Color.h"
#include "ui/toolbar/ToolbarChoiceHost.h"
#include "ui/toolbar/picks/PickToolbarButton.h"

#include <QImage>
#include <QPointer>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>

class QAction;

namespace velloran {

class CLVPattern;
class CLVColorList;
class CLVPatternPickToolbarMenuItem;
class CLVPatternPickView;

class CLVPatternPickToolbarView : public PickToolbarButton {
public:
    // --- specifiers (no widget needed) --------------------------------------------------------
    // The name of the colour list whose colours replace a pattern's black and white: the list of
    // the colour picks of the host's window. The functions below that take a colour list name
    // are given this one.
    [[nodiscard]] static QString colorListNameForPatternPick(const ToolbarChoiceHost *host);
    // The specifier when it is a pattern specifier of the forms above whose keys the pattern list
    // and the named colour list hold (1 or 2 elements: a pattern key, then the marker; 3 or 4: a
    // pattern key, two colour keys, then the marker); empty otherwise.
    [[nodiscard]] static QStringList verifyPatternSpecifier(const QStringList &specifier, const QString &colorListName);
    // [first key of the pattern list]; empty for an empty list.
    [[nodiscard]] static QStringList defaultPatternSpecifier();
    // Element 0; empty for an empty specifier.
    [[nodiscard]] static QString patternColorKeyWithSpecifierArray(const QStringList &specifier);
    // Element 1 (black) or 2 (white) when the specifier has it and it is not the nothing marker;
    // else the named colour list's key at index 1 (black) or 0 (white); empty when the list is
    // too short.
    [[nodiscard]] static QString blackColorKeyWithSpecifierArray(const QStringList &specifier, const QString &colorListName);
    [[nodiscard]] static QString whiteColorKeyWithSpecifierArray(const QStringList &specifier, const QString &colorListName);
    [[nodiscard]] static std::optional<Color> blackColorWithSpecifierArray(const QStringList &specifier,
                                                                           const QString &colorListName);
    [[nodiscard]] static std::optional<Color> whiteColorWithSpecifierArray(const QStringList &specifier,
                                                                           const QString &colorListName);
    // Whether any element is the nothing marker.
    [[nodiscard]] static bool nothingPick(const QStringList &specifier);
    // [key] when the specifier has neither 3 nor 4 elements, else [key, black, white] (the marker
    // dropped); empty for an empty key. Black and white the specifier lacks are the named colour
    // list's, as above.
    [[nodiscard]] static QStringList updatePatternSpecifierWithPatternColorKey(const QStringList &specifier, const QString &key,
                                                                               const QString &colorListName);
    [[nodiscard]] static QStringList updatePatternSpecifierWithBlackColorKey(const QStringList &specifier, const QString &key,
                                                                             const QString &colorListName);
    [[nodiscard]] static QStringList updatePatternSpecifierWithWhiteColorKey(const QStringList &specifier, const QString &key,
                                                                             const QString &colorListName);
    // [pattern, black, white], followed by the marker when nothing is picked.
    [[nodiscard]] static QStringList updatePatternSpecifierWithNothingPick(const QStringList &specifier, bool nothing,
                                                                           const QString &colorListName);
    // The pattern list's tile of element 0; recoloured when the specifier has more than two
    // elements and the named colour list holds both its black and white keys. Null for none.
    [[nodiscard]] static QImage patternImageFromSpecifierArray(const QStringList &specifier, const QString &colorListName);
    // A pattern fill (fill on, overlay off) of the specifier's tile; none without a tile. A
    // specifier of one key records the pattern list and the key as the pattern's origin.
    [[nodiscard]] static std::shared_ptr<const CLVPattern> patternFillFromSpecifierArray(const QStringList &specifier,
                                                                                         const QString &colorListName);

    // The given specifier, or the default when it is empty.
    CLVPatternPickToolbarView(QSize size, CLVPatternPickToolbarMenuItem *item, ToolbarChoiceHost *host, const QStringList &specifier);
    ~CLVPatternPickToolbarView() override;

    [[nodiscard]] const QStringList &selectedPatternSpecifier() const { return selectedSpecifier_; }
    void setSelectedPatternSpecifier(const QStringList &specifier) { selectedSpecifier_ = specifier; }
    // The fill of the selected specifier; the default pattern when it gives none.
    [[nodiscard]] std::shared_ptr<const CLVPattern> currentPatternFill() const;
    // The button image, 54 × 32: the swatch, the slash for no pattern, the arrow.
    [[nodiscard]] QImage patternFillButtonImage() const;
    void rebuildButtonImage();

    // The undoable change of the choice, applied to the selection; nothing for an empty one.
    void replaceSelectedPatternSpecifier(QStringList from, QStringList to);
    // A pattern (or texture) chosen in the text-mode menu by its entry.
    virtual void trapPatternMenuFormAction(const QAction &entry);
    // The palette, and its pick applied.
    void runPatternPickView();
    // The quick click: the current choice applied again.
    void applyCurrentChoice();

    // --- what the texture view changes ---------------------------------------------------------
    [[nodiscard]] virtual std::shared_ptr<const CLVPattern> patternFillFromSpecifier(const QStringList &specifier) const;
    [[nodiscard]] virtual std::unique_ptr<CLVPatternPickView> makePatternPickView(QPointF topLeft, const QStringList &specifier) const;

protected:
    // The view with the fallback for an empty specifier.
    CLVPatternPickToolbarView(QSize size, CLVPatternPickToolbarMenuItem *item, ToolbarChoiceHost *host, const QStringList &specifier,
                              const QStringList &fallback);

    void clickPickButton() override;
    void holdPickButton() override;
    void appearanceDidChange() override;
    [[nodiscard]] const ToolbarChoiceHost *pickChoiceHost() const override { return host_.get(); }

private:
    QPointer<CLVPatternPickToolbarMenuItem> master_;
    GuardedChoiceHost host_;
    QStringList selectedSpecifier_;
};

} // namespace velloran
