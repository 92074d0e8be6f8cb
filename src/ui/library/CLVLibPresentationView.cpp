/*
 * Turns library elements into property-list dictionaries and such dictionaries back into elements,
 * and moves elements within the library's root collection. Outgoing, the selected indexes are
 * resolved to elements and written as one dictionary. Incoming, texts are first joined with their
 * holders, then elements are built and inserted, the layout is told of the new count, and the
 * palette is marked changed. The library is reached through the host palette on every call, so
 * nearly all of this does nothing until a palette with a library is set. Selection, focus and
 * layout come from virtual methods that the derived presentations answer.
 */
#include "ui/library/CLVLibPresentationView.h"

#include "library/CLVLib.h"
#include "library/CLVLibElement.h"
#include "model/archive/CLVArchiveStore.h"
#include "model/document/IconImageData.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/group/CLVGroup.h"
#include "platform/NotificationCenter.h"
#include "ui/library/CLVLibPalette.h"

#include <QPainter>
#include <QPaintEvent>

#include <algorithm>

namespace velloran {

namespace {

constexpr int kLibPresentationInset = 2;
// The band at the bottom of the palette's window that its buttons and pop-up stand in.
constexpr int kLibPresentationButtonBand = 72;

// This key and the next stand at the top of the elements dictionary, one or the other. The two
// icon keys are added inside a single graphic's dictionary, beside the graphic's own entries.
const QString kLibGraphicsListKey = QStringLiteral("GraphicsList");
const QString kActionToolKey = QStringLiteral("CLVActionTool");
const QString kButtonIconElementKey = QStringLiteral("CLVLibButtonIconElement");
const QString kGraphicIconElementKey = QStringLiteral("CLVLibGraphicIconElement");
// Links a text to its holder: the string under this key in the text's dictionary equals the one
// under "GraphicID" in the holder's.
const QString kContainingGraphicKey = QStringLiteral("Containing CLVGraphic");
const QString kGraphicIDKey = QStringLiteral("GraphicID");

// Callers get null both for a value that is not a dictionary and for a dictionary the factory
// builds nothing from, so one null check covers both.
std::shared_ptr<CLVGraphic> libGraphicOfValue(const PlistValue &value, CLVArchiveStore *store)
{
    if (!value.isDictionary())
        return nullptr;
    return CLVGraphic::graphicWithPropertyListRepresentation(value, store, nullptr);
}

} // namespace

CLVLibPresentationView::CLVLibPresentationView(QWidget *parent) : CLVToolPaletteBackdropView(parent) {}

CLVLibPresentationView::~CLVLibPresentationView() = default;

// Looked up afresh each time rather than kept, so a change of palette or library needs no update
// here. Callers must check for null.
CLVLib *CLVLibPresentationView::clvLib() const
{
    return hostLibPalette_ ? hostLibPalette_->clvLib() : nullptr;
}

void CLVLibPresentationView::syncPresentationView(bool canvasHasSelection)
{
    (void)canvasHasSelection;
    update();
}

void CLVLibPresentationView::sizePresentationLibView()
{
    // Below the palette's menu bar, where it has one.
    const int bar = hostLibPalette_ ? hostLibPalette_->menuBarHeight() : 0;
    // The minimum size goes first because raising it can enlarge the window, and the parent's
    // rectangle read below should already have its final size. A view without a parent is its own
    // window and is left alone.
    QWidget *window = this->window();
    if (window && window != this)
        window->setMinimumSize(minWindowSizePresentationView() + QSize(0, bar));
    QWidget *parent = parentWidget();
    if (!parent)
        return;
    const QRect bounds = parent->rect().adjusted(0, bar, 0, 0);
    // With a parent of 200 by 400 and a bar of 20, the bounds are 200 by 380 from y 20. The view
    // gets x 2, y 22, width 196 and height 380 - 2 - 72 = 306, so it ends at 328, 72 above the
    // bottom. A parent smaller than the margins gives a size of 0, not a negative one.
    setGeometry(bounds.x() + kLibPresentationInset, bounds.y() + kLibPresentationInset,
                std::max(0, bounds.width() - 2 * kLibPresentationInset),
                std::max(0, bounds.height() - kLibPresentationInset - kLibPresentationButtonBand));
}

void CLVLibPresentationView::paintEvent(QPaintEvent *event)
{
    (void)event;
    drawBackgroundPresentationLib();
}

void CLVLibPresentationView::drawBackgroundPresentationLib()
{
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 1));
    // The half-point inset centres the one-point line on the outermost pixels. Drawn on the bounds
    // themselves, half of its width would fall outside the view and be clipped.
    painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

// --- the elements dictionary ------------------------------------------------------------------------

std::optional<PlistDictionary> CLVLibPresentationView::dictionaryWithIndexSet(const LibIndexSet &indexes) const
{
    const CLVLib *lib = clvLib();
    if (!lib || indexes.empty())
        return std::nullopt;
    const CLVLibCollectionElement::Members elements = lib->libCollectionElement().libraryElementsWithElementSet(indexes);
    if (elements.empty())
        return std::nullopt;
    // A tool element among them: the last one's dictionary alone.
    const auto tool = std::find_if(elements.rbegin(), elements.rend(),
                                   [](const auto &element) { return !element->graphicElement(); });
    PlistDictionary result;
    // The search runs from the back, so for graphic, tool A, graphic, tool B the result holds tool
    // B alone and the graphics are dropped. Past this branch every element is known to have a
    // graphic, which is why the loop below uses it without a null check.
    if (tool != elements.rend()) {
        result.insert(kActionToolKey, PlistValue((*tool)->propertyListRepresentation()));
        return result;
    }
    PlistArray graphics;
    for (const std::shared_ptr<CLVLibElement> &element : elements) {
        const std::shared_ptr<CLVGraphic> graphic = element->graphicElement();
        // The element's name travels as the graphic's.
        if (element->nameElement())
            graphic->setNameGraphic(QString(*element->nameElement()));
        // Taken after the name is set, since the list records the graphic as it stands at this
        // moment. The icons are then added to this dictionary, not to the graphic.
        PlistDictionary dictionary = graphic->propertyListRepresentation();
        if (const std::shared_ptr<CLVGraphic> &icon = element->iconLibElement())
            dictionary.insert(kButtonIconElementKey, PlistValue(icon->propertyListRepresentation()));
        // The class check must come before the cast: the icon image belongs to graphic elements,
        // and the static cast does no check of its own.
        if (element->elementClass() == LibElementClass::Graphic)
            if (const auto &image = static_cast<const CLVLibGraphicElement &>(*element).graphicIconImage())
                dictionary.insert(kGraphicIconElementKey, PlistValue(image->propertyListRepresentation()));
        graphics.append(PlistValue(dictionary));
    }
    result.insert(kLibGraphicsListKey, PlistValue(graphics));
    return result;
}

// No selection and an empty selection give the same answer, none.
std::optional<PlistDictionary> CLVLibPresentationView::seletedLibraryGraphicElements() const
{
    const std::optional<LibIndexSet> selected = selectedCollectionIndices();
    return selected ? dictionaryWithIndexSet(*selected) : std::nullopt;
}

bool CLVLibPresentationView::propertiesOnlyTransfer()
{
    const std::shared_ptr<CLVLibElement> focus = focusElement();
    return focus && focus->propertiesOnlyTransfer();
}

// --- adding graphics ----------------------------------------------------------------------------------

std::shared_ptr<CLVGraphic> CLVLibPresentationView::iconImageWithArrayOfIconImages(const PlistArray &iconImages,
                                                                                 const QString &tagString)
{
    for (const PlistValue &record : iconImages) {
        const PlistDictionary &dictionary = record.toDictionary();
        // The tag is looked up under kImageIconImageKey and the picture is read under
        // kTagIconImageKey, whatever the two names suggest. The first record with the tag decides:
        // if its picture cannot be built the result is null, and later records are not tried.
        if (dictionary.value(QString::fromLatin1(kImageIconImageKey)).toString() != tagString)
            continue;
        return libGraphicOfValue(dictionary.value(QString::fromLatin1(kTagIconImageKey)), nullptr);
    }
    return nullptr;
}

void CLVLibPresentationView::checkAndRebuildDictsAndCombineContainText(PlistArray &graphics, PlistArray &iconImages)
{
    // Each round takes one text into a group with its holder; every round removes a dictionary,
    // so the rounds end.
    while (graphics.count() >= 2) {
        const auto text = std::find_if(graphics.begin(), graphics.end(), [](const PlistValue &value) {
            return value.toDictionary().value(kContainingGraphicKey).isString();
        });
        // Having no text that names a holder is the normal end of the loop.
        if (text == graphics.end())
            return;
        const QString holderTag = text->toDictionary().value(kContainingGraphicKey).toString();
        const auto holder = std::find_if(graphics.begin(), graphics.end(), [&holderTag](const PlistValue &value) {
            return value.toDictionary().value(kGraphicIDKey).toString() == holderTag;
        });
        // Without a separate holder the text stays as it is. The loop has to stop here, because
        // the next round would find the same text again and never end.
        if (holder == graphics.end() || holder == text)
            return;
        const std::shared_ptr<CLVGraphic> holderGraphic = libGraphicOfValue(*holder, nullptr);
        const std::shared_ptr<CLVGraphic> textGraphic = libGraphicOfValue(*text, nullptr);
        // Both graphics are built before either array is touched, so a failure leaves the arrays
        // as the last finished round left them.
        if (!holderGraphic || !textGraphic)
            return;
        auto group = std::make_shared<CLVGroup>();
        group->groupAddGraphic(holderGraphic);
        group->groupAddGraphic(textGraphic);
        // The group is given its tag here, and its picture recorded under it.
        const PlistArray records = iconImageArrayForGraphics(nullptr, {group});
        for (const PlistValue &record : records)
            iconImages.append(record);
        // Built aside because text and holder are iterators into graphics and must stay valid
        // until the copy is done. For example, holder, X, text becomes X, group.
        PlistArray rebuilt;
        for (auto it = graphics.begin(); it != graphics.end(); ++it) {
            if (it == holder)
                continue;
            rebuilt.append(it == text ? PlistValue(group->propertyListRepresentation()) : *it);
        }
        graphics = std::move(rebuilt);
    }
}

std::shared_ptr<CLVLibElement> CLVLibPresentationView::elementOfGraphicDictionary(const PlistDictionary &dictionary,
                                                                                const PlistArray *iconImages,
                                                                                CLVArchiveStore *archiveStore,
                                                                                bool nameFromLibrary) const
{
    const std::shared_ptr<CLVGraphic> graphic = libGraphicOfValue(PlistValue(dictionary), archiveStore);
    if (!graphic)
        return nullptr;
    std::shared_ptr<CLVGraphic> iconImage;
    // An icon carried in the dictionary itself wins. The records are searched only when that key
    // is absent and the graphic asks for an image icon. If the key is present but its icon cannot
    // be built, the element gets none.
    if (dictionary.contains(kGraphicIconElementKey))
        iconImage = libGraphicOfValue(dictionary.value(kGraphicIconElementKey), nullptr);
    else if (graphic->requiresImageIcon() && iconImages)
        iconImage = iconImageWithArrayOfIconImages(*iconImages, graphic->graphicTagString());
    std::optional<QString> name;
    // A replacement passes false and sets the old element's name afterwards. Running the name
    // check then would compare that name with the old element, which is still in the library.
    if (nameFromLibrary) {
        const QString proposed = graphic->nameGraphic().value_or(graphic->graphicClass().typeNameForMenu());
        name = hostLibPalette_ ? hostLibPalette_->acceptableElementName(proposed) : proposed;
    }
    auto element = std::make_shared<CLVLibGraphicElement>(graphic, name, iconImage);
    if (dictionary.contains(kButtonIconElementKey))
        element->setIconLibElement(libGraphicOfValue(dictionary.value(kButtonIconElementKey), nullptr));
    return element;
}

void CLVLibPresentationView::pasteGraphicsWithArrayOfPropertyLists(const PlistArray &graphics,
                                                                   const PlistArray *iconImages, Index index,
                                                                   CLVArchiveStore *archiveStore)
{
    CLVLib *lib = clvLib();
    if (!lib || graphics.isEmpty())
        return;
    CLVLibCollectionElement &collection = lib->libCollectionElement();
    if (index == kNotFound)
        index = collection.count();
    // Local copies, because the rebuilding edits both arrays in place and the caller's are const.
    // When no records came, the empty array still gives the pictures of new groups a place to go.
    PlistArray dictionaries = graphics;
    PlistArray records = iconImages ? *iconImages : PlistArray();
    checkAndRebuildDictsAndCombineContainText(dictionaries, records);
    // Elements are built and inserted one at a time, so the name check for each runs with the
    // earlier ones already in the library. Pasting A then B at index 5 puts A at 5, then B at 5
    // with A pushed to 6, and B ends up selected.
    for (const PlistValue &value : dictionaries) {
        const std::shared_ptr<CLVLibElement> element =
            elementOfGraphicDictionary(value.toDictionary(), &records, archiveStore, true);
        if (!element)
            continue;
        if (lib->libraryUUID())
            element->recurseUUID(true);
        // The same index for each: several graphics stand in the reverse of their order.
        collection.insertLibElement(element, index);
        // The layout hears of the new count before the selection moves, since the index may be one
        // it did not have until now.
        numberOfLibElementsChanged();
        if (collection.count() > 0)
            selectLibElement(index);
    }
    // Called after the loop, so a paste of several graphics counts as one change and posts one
    // notification.
    libraryChangedBySelection();
}

void CLVLibPresentationView::replaceGraphicWithArrayOfPropertyLists(const PlistArray &graphics,
                                                                    const PlistArray *iconImages,
                                                                    CLVArchiveStore *archiveStore)
{
    CLVLib *lib = clvLib();
    const std::optional<LibIndexSet> selected = selectedCollectionIndices();
    if (!lib || graphics.isEmpty() || !selected || selected->empty())
        return;
    CLVLibCollectionElement &collection = lib->libCollectionElement();
    const Index index = selected->front();
    const std::shared_ptr<CLVLibElement> old = collection.libElementAtIndex(index);
    if (!old || old->elementClass() != LibElementClass::Graphic)
        return;
    PlistArray dictionaries = graphics;
    PlistArray records = iconImages ? *iconImages : PlistArray();
    checkAndRebuildDictsAndCombineContainText(dictionaries, records);
    // Index 0 exists even after texts were joined: that step needs two dictionaries and removes
    // one per round, so a non-empty array never becomes empty. Any further dictionaries are
    // ignored.
    const std::shared_ptr<CLVLibElement> element =
        elementOfGraphicDictionary(dictionaries.at(0).toDictionary(), &records, archiveStore, false);
    if (!element)
        return;
    element->setNameElement(old->nameElement());
    // The new element is complete and named before the old one leaves, so each early return above
    // leaves the library unchanged. Removing first lets the same index serve for the insertion.
    collection.removeLibElementAtIndex(index);
    collection.insertLibElement(element, index);
    numberOfLibElementsChanged();
    libraryChangedBySelection();
    if (hostLibPalette_)
        hostLibPalette_->requestSyncPalette();
}

void CLVLibPresentationView::libraryChangedBySelection()
{
    if (!hostLibPalette_)
        return;
    // The change is counted before the notification goes out, so observers find it already
    // recorded. The palette is passed as the sender.
    hostLibPalette_->updateChangeCount();
    NotificationCenter::defaultCenter().postNotificationName(
        QString::fromLatin1(kLibraryViewSelectionDidChangeNotification), hostLibPalette_);
}

// --- moves ------------------------------------------------------------------------------------------

LibMoveRange CLVLibPresentationView::moveElementsWithSet(const LibIndexSet &indexes, Index target)
{
    CLVLib *lib = clvLib();
    if (!lib || indexes.empty())
        return {};
    CLVLibCollectionElement &collection = lib->libCollectionElement();
    // A target past the end is first brought to the last index, then limited again once the
    // elements are out. With A B C D E, moving 1 and 3 to 9 gives 4, then 3 as three remain: A C E
    // B D, and the result is location 3, length 2.
    if (target >= collection.count())
        target = collection.count() - 1;
    // Taken out from the last to the first, so the earlier indexes still hold.
    std::vector<std::shared_ptr<CLVLibElement>> held;
    for (auto it = indexes.rbegin(); it != indexes.rend(); ++it) {
        if (*it < 0 || *it >= collection.count())
            continue;
        held.push_back(collection.libElementAtIndex(*it));
        collection.removeLibElementAtIndex(*it);
    }
    target = std::clamp<Index>(target, 0, collection.count());
    // Inserted from the last held (the first taken out's predecessor) on: their order again.
    Index at = target;
    // With A B C D E, indexes 1 and 3 and target 2, held is D, B and A C E remain. B goes in at 2
    // and D at 3, giving A C B D E.
    for (auto it = held.rbegin(); it != held.rend(); ++it)
        collection.insertLibElement(*it, at++);
    if (hostLibPalette_)
        hostLibPalette_->updateChangeCount();
    // The length counts the elements really moved, so indexes skipped as out of range do not add
    // to it.
    return {target, Index(held.size())};
}

LibMoveRange CLVLibPresentationView::moveSelectedElementsToIndex(Index target)
{
    const CLVLib *lib = clvLib();
    const std::optional<LibIndexSet> selected = selectedCollectionIndices();
    // Nothing to move gives location 0 and length 0, so callers should test the length, as 0 is
    // also a valid location.
    if (!lib || lib->libCollectionElement().count() == 0 || !selected)
        return {};
    return moveElementsWithSet(*selected, target);
}

} // namespace velloran
