// CLVGroup: a graphic that holds other graphics, its members, and stands for them on the canvas
// as one graphic. Members are kept in painting order (index 0 drawn first, at the back) and in
// document coordinates: grouping does not re-base a member. The group owns its members; a
// graphic is a member of at most one group and then in no layer's list. The group gives its
// members its document when they join and clears their back references when they leave; the
// member list is read-only from outside and changes only through the group's operations.
//
// The edit mode decides how far the user reaches through a group into its members: 819 Free
// (single members), 820 Rigid (members' knobs), 821 Fixed (the group's own knobs), 822 Solid
// (no knobs), 823 not yet determined. A larger code constrains more; the document's mode is a
// floor for every group in it. The mode in effect is always read through determineGroupEdit().
//
// The implementation is split by concern: CLVGroup.cpp (life cycle, copies, edit modes,
// lookups), CLVGroupMembership.cpp, CLVGroupArchive.cpp, CLVGroupWalks.cpp (walks over the
// members and the inspector rows) and CLVGroupAttributes.cpp (attribute fan-out, forwarded
// operations and queries).
#pragma once

#include "model/CLVGraphic.h"

#include <QStringList>

#include <cstdint>
#include <optional>

namespace velloran {

inline constexpr char kCLVGroupClassName[] = "CLVGroup";

// Group edit mode codes.
enum GroupEditMode : std::int32_t {
    kGroupEditFree = 819,
    kGroupEditRigid = 820,
    kGroupEditFixed = 821,
    kGroupEditSolid = 822,
    // No mode settled yet; also what an unrecognised name reads as. More constrained than Solid.
    kGroupEditUndetermined = 823,
};

// Keys of the group dictionary beside those every graphic writes.
inline constexpr char kGroupGraphicsKey[] = "GroupGraphics";
inline constexpr char kGroupEditKey[] = "GroupEdit";

class CLVGroup : public CLVGraphic {
public:
    // Empty: own mode Free, mode in effect undetermined, tickled index 0.
    CLVGroup();

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    // Whether the graphic is exactly a plain group, not one of the group family's subclasses.
    [[nodiscard]] static bool isPlainGroup(const CLVGraphic &graphic);
    // The graphic as a group (of any group class); null for other graphics.
    [[nodiscard]] static CLVGroup *asGroup(CLVGraphic *graphic);

    // A new empty plain group that takes the other group's shadow and nothing else.
    [[nodiscard]] static std::shared_ptr<CLVGroup> makeWithGroup(const CLVGroup &group);

    // A group of the same class holding copies of the members (each re-tagged through the
    // document when there is one), with the tickled index and both modes.
    [[nodiscard]] std::shared_ptr<CLVGraphic> copyWithZone() const override;
    // The same, but members keep their tags and the copy is connected to the same graphics.
    [[nodiscard]] std::shared_ptr<CLVGraphic> copyIncludingConnectionsWithZone() const override;

    // --- members ---------------------------------------------------------------------------------

    [[nodiscard]] const GraphicList &groupArray() const { return groupArray_; }
    // Replaces the list (leaving out nulls); nothing else changes.
    void setGroupArray(GraphicList members);
    [[nodiscard]] Index memberCount() const { return Index(groupArray_.size()); }
    // The index of the member last touched, as stored (not checked; removing member 0 leaves -1).
    [[nodiscard]] Index lastTickledMember() const { return lastTickledMember_; }
    void setLastTickledMember(Index index) { lastTickledMember_ = index; }
    // The member at the tickled index, first resetting an index outside the members to 0; none
    // for a group without members.
    [[nodiscard]] std::shared_ptr<CLVGraphic> lastTickledGraphic();

    // Appends a member in code (loading, copying, building): connectors attached to the graphic
    // move their registration to the group. Nothing for none or a member already.
    void groupAddGraphic(const std::shared_ptr<CLVGraphic> &graphic);
    // Appends a member as the user builds a group: everything connected to the graphic now points
    // at the group, text linked to it and its containing shape join too. Every graphic added is
    // appended to *graphicsAdded when given.
    void groupAddGraphic(const std::shared_ptr<CLVGraphic> &graphic, GraphicList *graphicsAdded);
    void groupAddGraphics(const GraphicList &graphics);
    // Insertion, removal and reordering by the user, each registering its inverse with the
    // document's undo manager (none without a document).
    void groupInsertGraphic(const std::shared_ptr<CLVGraphic> &graphic, Index index);
    void groupRemoveGraphicAtIndex(Index index);
    void sendGroupGraphic(const std::shared_ptr<CLVGraphic> &member, Index index);
    void sendLastTickledToFront();
    void sendLastTickledToBack();
    void sendLastTickledForward();
    void sendLastTickledBackward();
    // Takes the tickled member out of the group and puts it into the drawing behind the group.
    void dropLastTickled();
    // A one-element list holding a new group of the graphics, set to Fixed with its bounds made;
    // an empty list gives an empty group with none of these settings.
    [[nodiscard]] static GraphicList groupPaths(const GraphicList &graphics);

    [[nodiscard]] bool cachedActiveTextLinkTargetsValid() const { return cachedActiveTextLinkTargetsValid_; }
    void setCachedActiveTextLinkTargetsValid(bool flag) { cachedActiveTextLinkTargetsValid_ = flag; }

    // --- edit modes ------------------------------------------------------------------------------

    [[nodiscard]] std::int32_t groupEdit() const { return groupEdit_; }
    virtual void setGroupEdit(std::int32_t mode) { groupEdit_ = mode; }
    [[nodiscard]] virtual std::int32_t groupEditInEffect() const { return groupEditInEffect_; }
    virtual void setGroupEditInEffect(std::int32_t mode) { groupEditInEffect_ = mode; }
    // Repaints the selected area, sets both modes, then didChange. Registers no undo.
    void assignGroupEdit(std::int32_t mode);
    // The mode in effect: the largest of the mode in effect (settled to the own mode when still
    // undetermined), the document's mode and the own mode. A document whose mode is undetermined
    // makes the group undetermined; a group outside any document ignores documents.
    [[nodiscard]] virtual std::int32_t determineGroupEdit();

    // "Free", "Rigid", "Fixed" or "Solid" (localised when asked); none for any other code.
    [[nodiscard]] static std::optional<QString> groupEditName(std::int32_t mode, bool localize);
    // The code whose name equals the text exactly; undetermined for any other text.
    [[nodiscard]] static std::int32_t groupEditFromString(const QString &text, bool localize);
    // The four localised names in code order, made once. Main thread only.
    [[nodiscard]] static const QStringList &groupEditNameStrings();

    // How a group reads its document's mode. Until a reader is installed a document has the
    // application-wide mode, from which every new document starts.
    using DocumentGroupEditFunction = std::int32_t (*)(const CLVDocument &document);
    static void setDocumentGroupEditFunction(DocumentGroupEditFunction function);

    // --- lookups ---------------------------------------------------------------------------------

    // The receiver when it matches, else the members asked in order, depth first.
    [[nodiscard]] CLVGraphic *graphicWithTag(std::uint32_t tag) override;
    [[nodiscard]] CLVGraphic *graphicWithTagString(QStringView tagString) override;
    [[nodiscard]] CLVGraphic *graphicWithUUID(QStringView uuid) override;
    [[nodiscard]] CLVGraphic *graphicWithName(QStringView name) override;
    // NO when the receiver is the graphic to skip, members included.
    [[nodiscard]] bool matchTag(std::uint32_t tag, const CLVGraphic *skippingGraphic) const override;
    // The first direct member with the tag text.
    [[nodiscard]] std::shared_ptr<CLVGraphic> groupGraphicWithTagString(QStringView tagString) const;
    // The member that stands for the group where one graphic is needed: the first.
    [[nodiscard]] virtual std::shared_ptr<CLVGraphic> graphicForReference() const;
    // The graphic that sizing acts on: the group itself.
    [[nodiscard]] virtual CLVGraphic *graphicToSize() { return this; }
    // The only member's focus for a group of one member, else the group.
    [[nodiscard]] CLVGraphic *focusGraphic() override;
    [[nodiscard]] Index graphicCount() const override;

    // --- attributes ------------------------------------------------------------------------------

    // The setters give the attribute to every member that accepts it; the group's own field
    // stays. The getters answer the answering member's attribute: the tickled member when it
    // accepts it, else the first member that does; none when no member does.
    void setGraphicStyle(std::shared_ptr<const CLVGraphicStyle> style) override;
    [[nodiscard]] std::shared_ptr<const CLVGraphicStyle> graphicStyle() const override;
    void setGraphicPattern(std::shared_ptr<const CLVPattern> pattern) override;
    [[nodiscard]] const std::shared_ptr<const CLVPattern> &graphicPattern() const override;
    void setGradientFill(std::shared_ptr<const CLVGradientFill> gradientFill) override;
    [[nodiscard]] const std::shared_ptr<const CLVGradientFill> &gradientFill() const override;
    [[nodiscard]] bool gradientFillIsOn() const override;
    [[nodiscard]] bool acceptsGradient(const CLVGradientFill &gradient) const override;
    [[nodiscard]] bool patternIsOn() const override;
    [[nodiscard]] bool patternIsOpaque() const override;
    [[nodiscard]] bool shouldDrawOnScreenGradientAdjuster() const override { return false; }
    // The group's own style field, without the fan-out.
    void setGroupGraphicStyle(std::shared_ptr<const CLVGraphicStyle> style) { CLVGraphic::setGraphicStyle(std::move(style)); }
    [[nodiscard]] std::shared_ptr<const CLVGraphicStyle> groupGraphicStyle() const { return CLVGraphic::graphicStyle(); }
    [[nodiscard]] CLVGraphic *groupStyleGraphic() const;
    [[nodiscard]] CLVGraphic *groupPatternGraphic() const;
    [[nodiscard]] CLVGraphic *groupGadientGraphic() const;

    // --- operations forwarded to the members -----------------------------------------------------

    // Gives the members the document too.
    void setGraphicDocument(CLVDocument *document) override;
    // Members only: the group's own references come with its insertion.
    void copyControllerTriad(DocumentControllerHost *controller, CLVLayer *layer) override;
    // The members, then the group itself.
    void cleanControllerTriad() override;
    void recurseUUID(bool withUUID) override;
    void recurseNewUUIDs() override;
    void makeTagUnique() override;
    void setTravelingScaleDictionary(std::optional<PlistDictionary> scale) override;
    void loadFontConversionInfo(std::vector<std::shared_ptr<const CLVFontConversionRecord>> &records) const override;
    // Members only.
    void limitsMax(Point *max, Point *min) override;
    void setBezPathForDrawingValid(bool flag) override;
    void rebuildForExportWithColorModification(const CLVColorModification *colorModification) override;
    // Every graphic of the tree, members before their group.
    void addIndividualGraphicsToMutableArray(GraphicList &graphics) override;
    void addIndividualMatchGraphicsToMutableArray(GraphicList &graphics) override;

    // --- queries answered from the members --------------------------------------------------------

    // YES for 16 or more members, else when a member needs one; NO when empty.
    [[nodiscard]] bool requiresImageIcon() const override;
    [[nodiscard]] bool requireDimensionBuild() const override;
    [[nodiscard]] bool hasActiveAutomaticCrossover() const override;
    // The only member's answer; NO for any other number of members.
    [[nodiscard]] bool acceptsTextInsert() const override;
    [[nodiscard]] QString description() const override;

    // --- archiving and property hooks -------------------------------------------------------------

    [[nodiscard]] PlistDictionary propertyListRepresentation() override;
    // Each graphic's dictionary, in order; the graphic archives through its own store.
    [[nodiscard]] static PlistArray dictionariesForObjects(const GraphicList &graphics);
    void loadPropertyListRepresentation(const PlistDictionary &propertyList) override;
    // The members first, then the group, so that the whole tree writes through one store.
    void setArchiveStoreRef(CLVArchiveStore *store) override;
    // With exactly one member, that member's; nothing or none otherwise.
    void overlayProperties(const PlistDictionary &properties) override;
    [[nodiscard]] std::optional<PlistDictionary> naturalProperties() const override;
    [[nodiscard]] std::optional<PlistDictionary> currentNaturalProperties() const override;
    void fitTextBox() override;
    void createTagWithDocument(CLVDocument &document) override;

    // --- walks over the members -------------------------------------------------------------------

    [[nodiscard]] bool requiresLibraryConversion() const override;
    // A copy in which every member that needs it is replaced by its library form.
    [[nodiscard]] std::shared_ptr<CLVGraphic> convertForLibrary() override;
    // Stitches image tiles among the members into their first tile; nested plain groups first.
    void imageTilingCheck();
    // Members that are single-element free transforms are replaced by what they hold.
    void replacementsForSingleElementFreeTransforms(GraphicList &replacements) override;
    // Member groups do the same, other members invalidate their bounds; then the group's own.
    void groupNestedInvalidateBounds();
    // Lets linked text among the members flow again.
    void purgeReflow();
    [[nodiscard]] bool hasCrossOverWithActiveBounds() const;

    // --- graphic inspector rows -------------------------------------------------------------------

    // "GProperty_1" gives "Graphics: n"; other keys as every graphic.
    [[nodiscard]] std::optional<QString> gPropertyForKey(const QString &key) override;
    [[nodiscard]] Index gPropertyChildrenCount() const override { return memberCount(); }
    [[nodiscard]] bool gPropertyIsExpandable() const override { return true; }
    // The front-most member first; none past the end.
    [[nodiscard]] std::shared_ptr<CLVGraphic> gPropertyChildAtIndex(Index index) const override;
    // The tag texts from this group down to the graphic with the tag.
    bool buildItemTagTree(std::vector<QString> &tagStrings, const QString &tagString) override;

private:
    // The tickled index after the range repair: 0 when it lies outside the members.
    Index repairedLastTickledMember();
    void invalidateTextLinkTargets() { cachedActiveTextLinkTargetsValid_ = false; }
    // Registers an undo action that runs on this group while it still exists; nothing without a
    // document.
    void registerGroupUndo(std::function<void(CLVGroup &)> action);
    // Rebuilds the inspector's rows for the group's document and layer when it is showing.
    void refreshInspectorRows(CLVGraphic *target);
    [[nodiscard]] Index indexOfMember(const CLVGraphic *graphic) const;
    // Gives a new member the group's document.
    void adoptMember(CLVGraphic &graphic);
    void userAddGraphic(const std::shared_ptr<CLVGraphic> &graphic, GraphicList *graphicsAdded, int depth);
    void copyMembersInto(CLVGroup &copy, bool keepTags) const;
    void keepOwnAttributesPresent();

    GraphicList groupArray_;
    // Signed so that removing member 0 leaves -1; readers repair it through
    // repairedLastTickledMember().
    Index lastTickledMember_ = 0;
    std::int32_t groupEdit_ = kGroupEditFree;
    std::int32_t groupEditInEffect_ = kGroupEditUndetermined;
    bool cachedActiveTextLinkTargetsValid_ = false;
};

// Puts the group class in the registry of graphic classes, so that stored groups can be read.
// Start-up calls it before any document loads; calling it again does no harm.
void registerGroupGraphicClass();

} // namespace velloran
