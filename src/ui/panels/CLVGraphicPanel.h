// The base of every palette that shows and edits the selected graphics of the inspected drawing:
// it follows the drawing's selection and graphic changes, says which selected graphics the
// palette works on (those its accept test takes, in selection order; members of a selected group
// are not expanded here) and which one it shows (the lead graphic), and offers the undoable swap
// through which a palette installs a new immutable attribute object on a graphic.
//
// Graphics share immutable attribute objects, so a change never edits one in place: the palette
// makes a new object and swaps it in. The swap registers its inverse on the graphic's own
// document, so undo and redo alternate through the same swap.
#pragma once

#include "model/graphic/CLVGraphic.h"
#include "model/document/CLVDocument.h"
#include "platform/UndoManager.h"
#include "ui/panels/CLVPanel.h"

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

namespace velloran {

class ActionResponder;
class DocumentControllerHost;
class GridPairHost;
class CLVDocumentController;
class GraphicViewHost;

// Posted with the drawing after a palette or a pick changed the colours of its graphics.
inline constexpr char kColorSpaceChangeNotificationName[] = "ColorSpaceChange";

class CLVGraphicPanel : public CLVPanel {
public:
    static constexpr PaletteControllerKind kPaletteKind = PaletteControllerKind::GraphicPalette;
    [[nodiscard]] CLVWindowController *controllerAs(PaletteControllerKind kind) override
    {
        return kind == kPaletteKind ? this : CLVPanel::controllerAs(kind);
    }

    using GraphicList = std::vector<std::shared_ptr<CLVGraphic>>;

    explicit CLVGraphicPanel(CLVPanelServices services = {});
    ~CLVGraphicPanel() override;

    // --- which graphics ---------------------------------------------------------------------------
    // The palette's accept test (the accept selector); every graphic passes in the base.
    [[nodiscard]] virtual bool panelAccepts(const CLVGraphic &graphic) const;
    // The inspected canvas's selected graphics that pass the accept test, in selection order;
    // empty without an inspected drawing or while it shuts down.
    [[nodiscard]] GraphicList graphicsForProcessing();
    // Whether the graphic has the palette's attribute in use (its pattern, gradient, hatch or
    // shadow on); every graphic has it in the base.
    [[nodiscard]] virtual bool panelLeadHasAttribute(const CLVGraphic &graphic) const;
    // The graphic the palette shows: the first of them that has the attribute in use, else the
    // first of them; none when there is none. So a selection that starts with a connector (as
    // Select All's may) shows the pattern of the first patterned graphic, not the connector's.
    [[nodiscard]] std::shared_ptr<CLVGraphic> leadGraphic();
    [[nodiscard]] DocumentControllerHost *inspectedController();
    [[nodiscard]] GraphicViewHost *inspectedGraphicView();
    // The canvas commands of the inspected drawing's window, as its menu items send them; none
    // for a drawing without its window.
    [[nodiscard]] ActionResponder *inspectedWindowCommands();

    // --- refreshing ---------------------------------------------------------------------------------
    // Observes the selection and graphic changes of every drawing; each handler resyncs only for
    // the inspected one. Made by the constructor, removed by the destructor.
    void addObservers();
    void removeObservers();
    // Each move of the window goes to the palette monitor, which may snap it under another.
    bool eventFilter(QObject *watched, QEvent *event) override;
    // A deferred sync when the sender is the inspected canvas, its controller does not hold
    // attribute syncs off and the window has loaded.
    virtual void selectionChanged(const void *sender);
    // The same for a change posted by the inspected drawing.
    virtual void graphicChanged(const void *sender);

    // The inspected drawing's undo manager; without one, the main drawing window's.
    [[nodiscard]] UndoManager *undoManager() override;
    // The drawing whose undo manager that is; none without one. A step that spans events holds
    // it weakly: the drawing may close before the step ends.
    [[nodiscard]] std::shared_ptr<CLVDocument> undoDocument();

    // The base's, then the canvas selection is cleared and the palette resyncs.
    void useDefaultForNewItemsButtonAction(std::optional<std::uint64_t> buttonModifiers) override;

    // The attribute palettes' buttons for new items: a plain click changes the default for this
    // run only; with Command, "use current" also stores it under the palette's key and "use
    // default" first removes what is stored.
    // Stores the default target's form under the key when Command was held, or without a button.
    void storeDefaultWhenCommandHeld(std::optional<std::uint64_t> buttonModifiers);
    // Loads the stored default into the default target (after removing it when Command was
    // held); false when none is stored, for the palette to load its factory default.
    bool loadStoredDefaultAfterButton(std::optional<std::uint64_t> buttonModifiers);

    // --- changing graphics ----------------------------------------------------------------------------
    // Installs the object itself (shared, not copied) on the graphic with the setter, registering
    // the swap back to the old object on the graphic's document, between the graphic's change
    // notifications. Nothing for a graphic without a document but the change itself.
    template <typename Value, typename Getter, typename Setter>
    static void swapImmutableObject(std::shared_ptr<const Value> object, const std::shared_ptr<CLVGraphic> &graphic,
                                    Getter getter, Setter setter);

    // Installs a copy of the object on the graphic, registering the installation of a copy of the
    // old one (through undoApplyObject) on the graphic's document.
    template <typename Value, typename Getter, typename Setter>
    static void applyObject(const std::shared_ptr<const Value> &object, const std::shared_ptr<CLVGraphic> &graphic,
                            Getter getter, Setter setter);
    // The same with the drawing's grid snapping off for the moment, so that putting an attribute
    // back never snaps the graphic to a grid; undo and redo alternate through it.
    template <typename Value, typename Getter, typename Setter>
    static void undoApplyObject(const std::shared_ptr<const Value> &object, const std::shared_ptr<CLVGraphic> &graphic,
                                Getter getter, Setter setter);

    // While alive, both grids of the document's grid pair snap to nothing; their flags come back
    // as they were.
    class GridSnapSuspension {
    public:
        explicit GridSnapSuspension(CLVDocument *document);
        ~GridSnapSuspension();
        GridSnapSuspension(const GridSnapSuspension &) = delete;
        GridSnapSuspension &operator=(const GridSnapSuspension &) = delete;

    private:
        GridPairHost *gridPair_ = nullptr;
        bool majorSnaps_ = false;
        bool minorSnaps_ = false;
    };

    // Old attribute object to new within one application of a change: graphics that shared one
    // old object end up sharing one new one. The old ones are held, so that no address is
    // reused by another object while the list lives.
    template <typename Value>
    class SharedAttributeSwaps {
    public:
        // The new object for old: made by make(*old) on first meeting, reused after.
        template <typename Make>
        std::shared_ptr<const Value> newFor(const std::shared_ptr<const Value> &old, Make make)
        {
            for (const auto &[from, to] : pairs_) {
                if (from == old)
                    return to;
            }
            std::shared_ptr<const Value> fresh = make(*old);
            pairs_.emplace_back(old, fresh);
            return fresh;
        }

    private:
        std::vector<std::pair<std::shared_ptr<const Value>, std::shared_ptr<const Value>>> pairs_;
    };

    // Changes one parameter inside the graphic's attribute object: a working copy of the object
    // (made as MutableObject) takes the value through the parameter setter and is installed as a
    // new immutable object; the change back to the old value, read from the installed object, is
    // registered on the graphic's document, so undo and redo alternate through this operation.
    // The graphic's own area is invalidated before the change. Like the swap, it names no undo
    // step and opens no group: the palette's action does that.
    template <typename MutableObject, typename Value, typename ObjectGetter, typename ObjectSetter,
              typename ParameterGetter, typename ParameterSetter>
    static void applyParameter(Value value, const std::shared_ptr<CLVGraphic> &graphic, ObjectGetter objectGetter,
                               ObjectSetter objectSetter, ParameterGetter parameterGetter,
                               ParameterSetter parameterSetter);

    // While alive, the inspected drawing's controller holds every resynchronisation off (level 3),
    // so that a change to many graphics syncs the drawing's views once, afterwards.
    class FullHoldOff {
    public:
        explicit FullHoldOff(CLVGraphicPanel &panel);
        ~FullHoldOff();
        FullHoldOff(const FullHoldOff &) = delete;
        FullHoldOff &operator=(const FullHoldOff &) = delete;

    private:
        CLVDocumentController *controller_ = nullptr;
    };
};

template <typename Value, typename Getter, typename Setter>
void CLVGraphicPanel::swapImmutableObject(std::shared_ptr<const Value> object, const std::shared_ptr<CLVGraphic> &graphic,
                                          Getter getter, Setter setter)
{
    if (!graphic)
        return;
    std::shared_ptr<const Value> old = std::invoke(getter, *graphic);
    if (CLVDocument *document = graphic->graphicDocument()) {
        document->undoManager().registerUndo(graphic.get(), [old, graphic, getter, setter] {
            swapImmutableObject<Value>(old, graphic, getter, setter);
        });
    }
    graphic->willChange();
    std::invoke(setter, *graphic, std::move(object));
    graphic->didChangeAttribute();
}

template <typename Value, typename Getter, typename Setter>
void CLVGraphicPanel::applyObject(const std::shared_ptr<const Value> &object, const std::shared_ptr<CLVGraphic> &graphic,
                                  Getter getter, Setter setter)
{
    if (!graphic)
        return;
    const std::shared_ptr<const Value> current = std::invoke(getter, *graphic);
    std::shared_ptr<const Value> old = current ? std::make_shared<const Value>(*current) : nullptr;
    if (CLVDocument *document = graphic->graphicDocument()) {
        document->undoManager().registerUndo(graphic.get(), [old, graphic, getter, setter] {
            undoApplyObject<Value>(old, graphic, getter, setter);
        });
    }
    graphic->willChange();
    std::invoke(setter, *graphic, object ? std::make_shared<const Value>(*object) : nullptr);
    graphic->didChangeAttribute();
}

template <typename Value, typename Getter, typename Setter>
void CLVGraphicPanel::undoApplyObject(const std::shared_ptr<const Value> &object, const std::shared_ptr<CLVGraphic> &graphic,
                                      Getter getter, Setter setter)
{
    if (!graphic)
        return;
    GridSnapSuspension suspension(graphic->graphicDocument());
    applyObject<Value>(object, graphic, getter, setter);
}

template <typename MutableObject, typename Value, typename ObjectGetter, typename ObjectSetter, typename ParameterGetter,
          typename ParameterSetter>
void CLVGraphicPanel::applyParameter(Value value, const std::shared_ptr<CLVGraphic> &graphic, ObjectGetter objectGetter,
                                     ObjectSetter objectSetter, ParameterGetter parameterGetter,
                                     ParameterSetter parameterSetter)
{
    if (!graphic)
        return;
    const auto current = std::invoke(objectGetter, *graphic);
    if (!current)
        return;
    using Object = std::remove_cvref_t<decltype(*current)>;
    MutableObject working(*current);
    Value old = std::invoke(parameterGetter, *current);
    if (CLVDocument *document = graphic->graphicDocument()) {
        document->undoManager().registerUndo(
            graphic.get(), [old, graphic, objectGetter, objectSetter, parameterGetter, parameterSetter] {
                applyParameter<MutableObject>(old, graphic, objectGetter, objectSetter, parameterGetter,
                                              parameterSetter);
            });
    }
    graphic->willChange();
    std::invoke(parameterSetter, working, std::move(value));
    std::invoke(objectSetter, *graphic, std::make_shared<const Object>(working));
    graphic->didChangeAttribute();
}

} // namespace velloran
