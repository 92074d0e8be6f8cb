// The view of the toolbar's gradient pick: a swatch of the current gradient with a pop-down
// arrow (and a slash when the gradient is switched off). A click applies the current gradient to
// the selection again; holding the button 0.35 seconds opens the gradient pick palette, whose
// result is applied, recorded as the item's choice and undoable ("Change Gradient Fill Button").
//
// The choice is a gradient specifier, an array of one to four elements:
//   [gradient dictionary]                                   the default form
//   [gradient dictionary, "__nothing__"]
//   [gradient dictionary, start key, end key]
//   [gradient dictionary, start key, end key, "__nothing__"]
// The dictionary is a gradient's immutable property list (it has "GradientFillClass"); the keys
// are keys of the toolbar colour list; the nothing marker switches the gradient off. An empty
// array stands for no specifier. The update operations build their array element by element,
// so a missing key ends the array there (it then holds fewer elements), never a hole.
#pragma once

#include "attributes/Color.h"
#include "platform/PropertyList.h"
#include "ui/toolbar/ToolbarChoiceHost.h"
#include "ui/toolbar/picks/PickToolbarButton.h"

#include <QImage>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

class QPainter;

namespace velloran {

class CLVGradientFill;
class CLVGradientPickToolbarMenuItem;

using GradientSpecifier = PlistArray;

class CLVGradientPickToolbarView : public PickToolbarButton {
public:
    // --- the specifier algebra ("the list" is the toolbar colour list, named by the caller) ----
    // The colour pick's rule for the list's name, without building the built-in lists first, on
    // the setting of the host's window.
    [[nodiscard]] static QString colorListNameForGradientPick(const ToolbarChoiceHost *host);
    // The array itself for the valid forms above; empty for anything else.
    [[nodiscard]] static GradientSpecifier verifyGradientSpecifier(const GradientSpecifier &specifier, const QString &colorListName);
    // The first gradient of the list alone; empty when there is none.
    [[nodiscard]] static GradientSpecifier defaultGradientSpecifier(const std::vector<PlistDictionary> &gradients);
    // Element 0; none when it is not a dictionary.
    [[nodiscard]] static std::optional<PlistDictionary> gradientDictionaryWithSpecifierArray(const GradientSpecifier &specifier);
    // Element 1, else (a shorter array) the list's second key; empty without one.
    [[nodiscard]] static QString startColorKeyWithSpecifierArray(const GradientSpecifier &specifier, const QString &colorListName);
    // Element 2 of an array of more than two, else the list's first key; empty without one.
    [[nodiscard]] static QString endColorKeyWithSpecifierArray(const GradientSpecifier &specifier, const QString &colorListName);
    [[nodiscard]] static std::optional<Color> startColorWithSpecifierArray(const GradientSpecifier &specifier,
                                                                             const QString &colorListName);
    [[nodiscard]] static std::optional<Color> endColorWithSpecifierArray(const GradientSpecifier &specifier,
                                                                           const QString &colorListName);
    // Whether any string element is the nothing marker.
    [[nodiscard]] static bool nothingPick(const GradientSpecifier &specifier);
    // [dictionary, start key, end key] with the one part replaced (the nothing marker dropped);
    // the nothing form appends the marker when asked to.
    [[nodiscard]] static GradientSpecifier updateGradientSpecifierWithGradientDictionary(const GradientSpecifier &specifier,
                                                                                        const PlistDictionary &dictionary,
                                                                                        const QString &colorListName);
    [[nodiscard]] static GradientSpecifier updateGradientSpecifierWithStartColorKey(const GradientSpecifier &specifier, const QString &key,
                                                                                   const QString &colorListName);
    [[nodiscard]] static GradientSpecifier updateGradientSpecifierWithEndColorKey(const GradientSpecifier &specifier, const QString &key,
                                                                                 const QString &colorListName);
    [[nodiscard]] static GradientSpecifier updateGradientSpecifierWithNothingPick(const GradientSpecifier &specifier, bool nothing,
                                                                                 const QString &colorListName);
    // [the gradient's property list, a, b] with both keys, else the one-element form.
    [[nodiscard]] static GradientSpecifier specifierArrayFromGradientFill(const CLVGradientFill &gradient, const QString &aColorKey,
                                                                         const QString &bColorKey);
    // None for fewer than two elements; else the dictionary's gradient from black to white, with
    // the named list's colours of the start and end keys where the list has them.
    [[nodiscard]] static std::shared_ptr<const CLVGradientFill> gradientFillFromSpecifierArray(const GradientSpecifier &specifier,
                                                                                              const QString &colorListName);
    // The recorded choice is a list of strings: the dictionary travels as its XML property-list
    // text. Empty for an empty specifier or one that does not convert.
    [[nodiscard]] static QStringList recordedSelectionFromSpecifier(const GradientSpecifier &specifier);
    [[nodiscard]] static GradientSpecifier specifierFromRecordedSelection(const QStringList &selection, const QString &colorListName);

    // A specifier that is empty starts the view from the default specifier.
    CLVGradientPickToolbarView(QSize size, CLVGradientPickToolbarMenuItem *item, ToolbarChoiceHost *host,
                               const GradientSpecifier &specifier);
    ~CLVGradientPickToolbarView() override;

    [[nodiscard]] const GradientSpecifier &selectedGradientSpecifier() const { return selectedSpecifier_; }
    void setSelectedGradientSpecifier(const GradientSpecifier &specifier) { selectedSpecifier_ = specifier; }
    // The specifier's gradient, else the shared default turned Horizontal.
    [[nodiscard]] std::shared_ptr<const CLVGradientFill> currentGradientFill() const;
    // The 24 × 24 swatch at (14.5, 4.5) with its two outlines; the painter's y grows upwards.
    void drawCurrentGradient(QPainter &painter) const;
    // The 54 × 32 button image: swatch, slash when switched off, pop-down arrow.
    [[nodiscard]] QImage gradientFillButtonImage() const;
    void remakeImage();

    // The undoable change from a to b; nothing when b is empty.
    void replaceSelectedGradientSpecifier(const GradientSpecifier &from, const GradientSpecifier &to);
    // Menu form: the toolbar gradient of the index replaces the dictionary; nothing past the end.
    void trapGradientMenuFormAction(int index);
    // The palette, and its result applied.
    void runGradientPickView();
    // The quick click: the current specifier applied again.
    void applyCurrentChoice();

protected:
    void clickPickButton() override;
    void holdPickButton() override;
    void willPressPickButton() override;
    void appearanceDidChange() override;
    [[nodiscard]] const ToolbarChoiceHost *pickChoiceHost() const override { return host_.get(); }

private:
    QPointer<CLVGradientPickToolbarMenuItem> master_;
    GuardedChoiceHost host_;
    GradientSpecifier selectedSpecifier_;
};

} // namespace velloran
