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

#include "model/graphic/CLVGraphic.h"
#include "model/graphic/ConnectionTargetEnds.h"
#include "model/group/GroupSnapping.h"
#include "model/group/GroupTextEditing.h"
#include "model/hosts/CLVTextLinkTarget.h"
#include "model/hosts/CLVTextTarget.h"
#include "model/hosts/FlowAroundRole.h"
#include "model/hosts/KnifeRoles.h"
#include "model/roles/ConnectionMoveLockRole.h"
#include "model/roles/ConnectionPointsRole.h"
#include "model/roles/ConnectionRecordsRole.h"
#include "model/roles/ConnectionUpkeepRole.h"
#include "model/roles/SvgWritingRole.h"
#include "model/roles/ContentMetricsRole.h"
#include "model/roles/IconSetRole.h"
#include "model/roles/InspectorTreeRole.h"
#include "model/roles/LibraryConversionRole.h"
#include "model/roles/LibraryRecordRole.h"
#include "model/roles/NestedPivotRole.h"
#include "model/roles/HighlightsRole.h"
#include "model/roles/KnobEditingRole.h"
#include "model/roles/PathConversionRole.h"
#include "model/roles/TextLinkKnobRole.h"
#include "model/roles/PdfImagesRole.h"
#include "model/roles/TouchBarRole.h"
#include "platform/AffineTransform.h"

#include <QStringList>

#include <cstdint>
#include <optional>

namespace velloran {

class CLVGroupShadowOutline;
class CLVShadow;
struct ImageTilingFunctions;
class GraphicsContext;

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
// The group's opacity, written only below 1: readers without it draw the group opaque.
inline constexpr char kGroupOpacityKey[] = "GroupOpacity";

class CLVGroup : public CLVGraphic,
                 public CLVTextLinkTarget,
                 public FlowAroundRole,
                 public SvgWritingRole,
                 public NestedPivotRole,
                 public KnifeTargetRole,
                 public KnobEditingRole,
                 public TextLinkKnobRole,
                 public HighlightsRole,
                 public PathConversionRole,
                 public ContentMetricsRole,
                 public InspectorTreeRole,
                 public IconSetRole,
                 public LibraryConversionRole,
                 public LibraryRecordRole,
                 public PdfImagesRole,
                 public TouchBarRole,
                 public ConnectionPointsRole,
                 public ConnectionUpkeepRole,
                 public ConnectionMoveLockRole,
                 public ConnectionRecordsRole {
public:
    // Empty: own mode Free, mode in effect undetermined, tickled index 0.
    CLVGroup();

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    // Every group answers the pivot knobs nested in it, and its SVG form.
    [[nodiscard]] GraphicRole *roleFor(RoleId id) override;
    // The SVG form of a group: its members; each group kind names its own (CLVGroupSvgForm.cpp).
    [[nodiscard]] std::shared_ptr<CLVXMLElement> writeSvgForm(SvgFormWriter &writer) override;
    // Whether the graphic is exactly a plain group, not one of the group family's subclasses.
    [[nodiscard]] static bool isPlainGroup(const CLVGraphic &graphic);
    // The graphic as a group (of any group class); null for other graphics.
    [[nodiscard]] static CLVGroup *asGroup(CLVGraphic *graphic);
    [[nodiscard]] static const CLVGroup *asGroup(const CLVGraphic *graphic);
    // The same, sharing the graphic's ownership.
    [[nodiscard]] static std::shared_ptr<CLVGroup> asGroup(const std::shared_ptr<CLVGraphic> &graphic);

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
    virtual void groupAddGraphic(const std::shared_ptr<CLVGraphic> &graphic);
    // The same for a graphic made just now, which no group holds yet: the search of the members
    // for it is left out, which made a reader filling a group of many thousands quadratic.
    virtual void groupAddNewGraphic(const std::shared_ptr<CLVGraphic> &graphic);
    // Appends a member as the user builds a group: everything connected to the graphic now points
    // at the group, text linked to it and its containing shape join too. Every graphic added is
    // appended to *graphicsAdded when given.
    virtual void groupAddGraphic(const std::shared_ptr<CLVGraphic> &graphic, GraphicList *graphicsAdded);
    void groupAddGraphics(const GraphicList &graphics);
    // Insertion, removal and reordering by the user, each registering its inverse with the
    // document's undo manager (none without a document).
    virtual void groupInsertGraphic(const std::shared_ptr<CLVGraphic> &graphic, Index index);
    virtual void groupRemoveGraphicAtIndex(Index index);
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


    // --- opacity ---------------------------------------------------------------------------------

    // How opaque the group is drawn as a whole, in [0, 1]: the members are drawn together into
    // one layer that is then laid down at this opacity, so members overlapping one another (or
    // a shape's stroke over its own fill) do not show through each other. 1 draws as before.
    [[nodiscard]] double groupOpacity() const { return groupOpacity_; }
    // Clamped to [0, 1]; a value that is not a number leaves the opacity as it is.
    void setGroupOpacity(double opacity);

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

    [[nodiscard]] PlistDictionary propertyListWith(const ArchiveWriting &writing) override;
    // Each graphic's dictionary, in order; the graphic archives through its own store.
    [[nodiscard]] static PlistArray dictionariesForObjects(const GraphicList &graphics, const ArchiveWriting &writing);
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
    [[nodiscard]] bool requiresLibraryImageIcon() const override { return false; }
    // Stitches image tiles among the members into their first tile with these functions; nested
    // plain groups first.
    void imageTilingCheck(const ImageTilingFunctions &tiling);
    // Members that are single-element free transforms are replaced by what they hold.
    void replacementsForSingleElementFreeTransforms(GraphicList &replacements) override;
    // Member groups do the same, other members invalidate their bounds; then the group's own.
    void groupNestedInvalidateBounds();
    // Lets linked text among the members flow again.
    void purgeReflow() override;
    [[nodiscard]] bool hasCrossOverWithActiveBounds() const;

    // --- graphic inspector rows -------------------------------------------------------------------

    // "GProperty_1" gives "Graphics: n"; other keys are those of every graphic.
    [[nodiscard]] std::optional<QString> treePropertyForKey(const QString &key) override;
    [[nodiscard]] Index gPropertyChildrenCount() const override { return memberCount(); }
    [[nodiscard]] bool gPropertyIsExpandable() const override { return true; }
    // The front-most member first; none past the end.
    [[nodiscard]] std::shared_ptr<CLVGraphic> gPropertyChildAtIndex(Index index) const override;
    // The tag texts from this group down to the graphic with the tag.
    bool buildItemTagTree(std::vector<QString> &tagStrings, const QString &tagString) override;

    // --- connections, text links and flow-around --------------------------------------------------
    // The group offers its members' connection points as its own, numbered one after another in
    // member order: member m's point j is the group's point S(m) + j, where S(m) counts the
    // points of the members before m. An index outside every member's range (negative ones
    // included) names no point. Bodies in CLVGroupConnections.cpp and CLVGroupTextLinks.cpp.

    // Connection points.
    [[nodiscard]] bool hasConnector() const override;
    [[nodiscard]] Index maxConnectionsForConnectorSpec(const CLVConnectorSpec &connectorSpec) override;
    // The point of the member that holds the index; the zero point when none does.
    [[nodiscard]] Point pointForConnectionIndex(Index index, const CLVConnectorSpec &connectorSpec) override;
    // The graphic that really owns the point (nested groups resolve it further); none for -1,
    // without settings, or when no member holds the index.
    [[nodiscard]] CLVGraphic *graphicWithConnectionIndex(Index connectionIndex,
                                                         const CLVConnectorSpec *connectorSettings) override;
    // The answer of the member that holds the index, asked for its own index; none otherwise.
    [[nodiscard]] std::optional<std::vector<CLVReportInfo>>
    dimensionReport(std::int32_t kind, Index index, const CLVConnectorSpec *connectorSpec) override;
    // The group index of a direct member's point, the member named by its tag text; -1 when no
    // direct member has it or the member has no such point.
    [[nodiscard]] Index groupConnectionIndexForGraphicWithGraphicTag(const QString &tagString, Index indexOnGraphic,
                                                                     const CLVConnectorSpec &connectorSpec);
    // Within the snap distance around the geometric bounds: for text links the top-most member
    // under the point that takes links decides; otherwise the nearest point strictly inside the
    // snap distance, the lower index among equals. -1 for none, or when the excluded graphic is
    // the group.
    [[nodiscard]] Index connectionIndexNearestPoint(Point point, const CLVConnectorSpec &connectorSpec,
                                                    const CLVGraphic *excludingGraphic) override;
    // The record of a group-level end as the member that holds the index sees it: that member,
    // its tag and tag text, and the index on it; index -1 and no graphic when no member holds it.
    [[nodiscard]] ConnectionTargetInfo targetInfoWithTargetInfo(const ConnectionTargetInfo &targetInfo,
                                                                const CLVConnectorSpec &connectorSpec) const;

    // Connection consistency: the members first, in order, then the group's own registry.
    void deleteConnections() override;
    void removeConnections() override;
    void snapConnectorEnds() override;
    void cleanDanglineConnectionsWithValidTagStrings(const std::vector<QString> &validTagStrings) override;
    void changeReferencesWithTagString(const QString &oldTagString, std::uint32_t newTag, const QString &newTagString,
                                       const std::shared_ptr<CLVGraphic> &newGraphic) override;
    // The group's own registry first, then any member's answer.
    [[nodiscard]] bool requiresConnectionCheck() const override;

    // Grouping, ungrouping and their undo (bodies in CLVGroupConnectionRecords.cpp).
    // Passed to every member.
    void attachConnectorsWithGroup(CLVGraphic *group) override;
    void regressConnectionWithGroup(CLVGraphic *group) override;
    void restoreConnectionsToGraphic(CLVGraphic *graphic, const PlistDictionary &connectionTarget,
                                     bool andRegister) override;
    void restoreConnectionsToGraphicWithTag(std::uint32_t tag, const PlistDictionary &connectionTarget,
                                            bool andRegister) override;
    // Every member, then the group itself.
    void registerConnectorWithLayer(CLVLayer *layer) override;
    void registerTextAreaWithLayer(CLVLayer *layer) override;
    // The members' connector dictionaries in member order; none when no member gives any.
    [[nodiscard]] std::optional<PlistArray> connectorDictionaries() const override;
    // Each member takes the group's layer and the dictionaries, then the group itself.
    void restoreConnectionsWithConnectorDicts(const PlistArray &connectorDictionaries) override;
    // After the group is built: the graphics connected to it re-target their connectors to it.
    // Each walks a copy of the registry, which the connectors change as they re-target.
    void attachConnectedGroupGraphics();
    // Before the group is dissolved: connectors re-target to the member that holds their point.
    void disconnectConnectedGroupGraphics();
    // The base registration; a text-link path is then handed to the member text areas.
    void registerConnectionFromGraphic(const std::shared_ptr<CLVGraphic> &graphic) override;
    // A text-link path leaves the member text areas first (undoably, when the group has connected
    // graphics and allows text links); then the base unregistration.
    void unRegisterConnectionFromGraphic(const CLVGraphic &graphic) override;
    // Registers the path with the member text areas that hold its ends on the group.
    void reinstateTextLinksWithConnector(CLVGraphic &textLinkPath);
    void cleanTextLinksWithConnector(CLVGraphic &textLinkPath);
    // Every text link of the group and of its nested groups; nothing unless links are allowed.
    void reinstateTextLinks();
    // Lets every text-link path connected to the group dangle, each once; none when there is none.
    [[nodiscard]] std::optional<GraphicList> flipOnAllowToDangle();
    // The members' establishConnections, then the group's own; the text-link cache goes stale.
    void groupEstablishConnections();
    // The marks of the members' connectors at any depth, after the group's own (connectedMarks,
    // which gives none without connected graphics).
    void appendHeldConnectedMarks(PlistArray &marks) const override;
    // Undoing an ungroup: the connector with the tag text points at the group again.
    void restoreRegisteredConnectionsAfterUngroupUndoConnector(const QString &connectorTagString,
                                                               const PlistDictionary &connectionTarget);
    // The base description, then the members one level deeper between a count and "End Group".
    [[nodiscard]] QString groupConnectionDescriptionWithIndent(int level) const;

    // Text links: the members that take them answer.
    [[nodiscard]] bool acceptsTextLink() const override;
    // Whether any member offers an active text-link target.
    [[nodiscard]] bool allowTextLink() const override;
    void setAllowTextLink(bool flag) override;
    // Registers the exchange with the document's undo manager (none without a document).
    void swapWithUndoAllowTextLink(bool newFlag, bool oldFlag) override;
    // The members' active targets in member order, rebuilt whenever the members (or those of a
    // nested group) changed since it was last built.
    [[nodiscard]] GraphicList activeTextLinkTargets() override;
    // Asked of the members that take links, top (last) member first; the first answer wins.
    [[nodiscard]] CLVGraphic *preTextLinkTargetForPoint(Point point, CLVGraphic *source) override;
    [[nodiscard]] CLVGraphic *postTextLinkTargetForPoint(Point point, CLVGraphic *destination) override;
    // The top-most member that answers decides; -1 unless the settings are a text link's.
    [[nodiscard]] Index inLinkConnectionIndexForPoint(Point point, const CLVConnectorSpec &connectorSpec) override;
    [[nodiscard]] Index outLinkConnectionIndexForPoint(Point point, const CLVConnectorSpec &connectorSpec) override;
    // The member that holds the end's index answers, asked with the target re-indexed for it.
    [[nodiscard]] CLVGraphic *preLinkTextWithConnectionTarget(const ConnectionTargetEnds &target) override;
    [[nodiscard]] CLVGraphic *postLinkTextWithConnectionTarget(const ConnectionTargetEnds &target) override;
    void drawLinkTargetBoxInView(GraphicViewHost *view, Index connectionIndex, bool draw, Rect *handleRect) override;
    [[nodiscard]] double editingBoxLineWidth() const override;
    // The text-link paths among the connected graphics, each once.
    [[nodiscard]] GraphicList linkedTextConnectors() override;
    // For each of those paths with both ends found: the destination, then the source.
    [[nodiscard]] GraphicList linkedTextObjects() override;
    // With a text-link path connected: member text-link paths leave the group (undoably) and
    // the other members that take links remove their own.
    void removeTextLinkedConnectors() override;

    // Flow-around: the members that accept it answer.
    [[nodiscard]] bool acceptsFlowAround() const override;
    [[nodiscard]] bool flowAround() const override;
    void setFlowAround(bool flag) override;
    // Registers the exchange with the document's undo manager (none without a document).
    void swapWithUndoFLowAround(bool newFlag, bool oldFlag);
    // Marks every text or group member that accepts flow-around for a new layout, whatever the
    // flag.
    void setNeedsReflow(bool flag);
    void flowAroundGraphics(GraphicList &graphics, const Rect &bounds, std::uint32_t frontOfGraphicTag) override;

    // The centre mark: the members that accept it answer.
    [[nodiscard]] bool acceptsMarkCenter() const override;
    [[nodiscard]] bool markCenter() const override;
    void setMarkCenter(bool flag) override;
    void drawMarkCenter() override;

    // --- member picking, collections and hit tests ---------------------------------------------------

    // The members in order, leaving out text areas that fill another graphic's outline.
    [[nodiscard]] GraphicList groupArrayNoContainedObjects() const;
    // A click inside a selected Free group: inside the tickled member, tickles the next unlocked
    // member under the point (wrapping); elsewhere the backmost member under it. Nothing when no
    // member qualifies.
    void clickTickledWithMousePoint(Point point);
    // The graphic a drag from the point moves: in a Free group the tickled member when the drag
    // starts inside it and it is not move-locked; otherwise the group. The modifiers are not read.
    [[nodiscard]] CLVGraphic *moveGraphicWithSelectionPoint(Point point, std::uint64_t modifierFlags);
    // The border round a selected group's hit area: the half handle width, 0 without a controller.
    [[nodiscard]] virtual double groupBorder() const;

    // Each member appends itself (or, being a group, its members).
    void expandedAllGraphics(GraphicList &graphics) override;
    void expandedAllGradientFillGraphics(GraphicList &graphics) override;
    void expandedActiveGradientFillGraphics(GraphicList &graphics) override;
    // The members an attribute palette changes, depth first; a member that is exactly a plain
    // group is replaced by its own collection, any other group is taken (or not) as one graphic.
    [[nodiscard]] virtual GraphicList expandedGraphicStyleGraphics();
    [[nodiscard]] virtual GraphicList expandedWallSpecGraphics();
    [[nodiscard]] virtual GraphicList expandedGraphicHatchGraphics();
    [[nodiscard]] virtual GraphicList expandedAnnotationGraphics();
    // Only members whose class is exactly the path class, not a kind derived from it.
    [[nodiscard]] virtual GraphicList expandedArrowGraphics();
    // Path graphics of any path kind whose geometric bounds meet the rectangle (touching counts),
    // searching every kind of group whose bounds meet it.
    void expandedBezierGraphics(GraphicList &graphics, const Rect &rect);
    // The group's own connected graphics, then its members', each graphic once.
    [[nodiscard]] GraphicList connectedGraphics() const override;

    // Within the group border round the drawn bounds (the selected bounds in Free and Rigid
    // mode) when selected; within the hit distance round the drawn bounds otherwise.
    [[nodiscard]] bool graphicIsUnderPoint(Point point) override;
    // YES for a selected group; otherwise the first member near the point that is hit.
    [[nodiscard]] bool graphicHitPoint(Point point, double distance) override;
    [[nodiscard]] bool graphicIsOpaque() const override;
    [[nodiscard]] bool graphicIsOpaqueAndContainsPoint(Point point) override;

    // Members other than text-link paths follow, then the group itself.
    void setSelected(bool flag) override;
    // Marks the group matched when any graphic inside it is; matched graphics inside groups
    // carry the nested-match flag.
    void markMatchGraphics();
    void setGraphicLayer(CLVLayer *layer) override;
    // The members' tag texts, not the group's own.
    void loadGraphicTags(std::vector<QString> &tagStrings) const override;

    [[nodiscard]] bool hasContent(std::int32_t metric) override;
    [[nodiscard]] std::int32_t primaryContentMetric() override;
    [[nodiscard]] double metricForContent(std::int32_t metric) override;
    [[nodiscard]] bool supportsDimensionReport(std::int32_t kind) override { return supportsBoundsReport(kind); }

    // --- conversions, knife cuts and nested pivots ---------------------------------------------------

    // A group that cannot take a rotation or scaling as it is gets rebuilt as its own class.
    [[nodiscard]] const CLVGraphicClass *conversionClassForRotation() const override { return &graphicClass(); }
    [[nodiscard]] const CLVGraphicClass *conversionClassForScaling() const override { return &graphicClass(); }
    // Every member takes the transform itself; YES for an empty group.
    [[nodiscard]] bool acceptsRotationTransform() const override;
    [[nodiscard]] bool acceptsScalingTransform() const override;
    // Asked for the image class: the image of the group. Asked for a group, join or blend: a new
    // group of the receiver's own class with its shadow, holding copies of the members that can
    // rotate and the rotation conversions of the others. Any other class: none.
    [[nodiscard]] GraphicList convertToClass(const CLVGraphicClass &graphicClass) override;
    // The receiver when it takes the transform; else one new bare group of its class with copies
    // of the members that take it and the conversions of those that do not. Every graphic that
    // enters the new group gets a new tag through the document, when there is one.
    [[nodiscard]] GraphicList convertForRotation() override;
    [[nodiscard]] GraphicList convertForScaling() override;
    [[nodiscard]] GraphicList convertForFreeTransform() override;
    // The members' filled shapes, not regrouped.
    void convertToFilledShapes(GraphicList &shapes) override;
    [[nodiscard]] bool acceptsConvertToFilledShape() const override;

    // A group stops a knife stroke when it has an outline; its marks are cut one at a time.
    [[nodiscard]] bool acceptsKnife() override { return bezPath().has_value(); }
    [[nodiscard]] bool acceptsKnifeCutPair() const override { return false; }
    // A copy of the group in which the member the knife cuts is replaced by its pieces, tickled;
    // the receiver alone when nothing was cut. The knife's target list is given back.
    [[nodiscard]] GraphicList cutWithKnife(CLVGraphic &knife) override;
    // The cut at the mark nearest the knife's cut point when one stroke marks the group more than
    // once; none when the knife has no such marks, no mark lies within three half handle widths
    // (none without a window controller) or the mark names no member.
    [[nodiscard]] virtual std::optional<GraphicList> multiCutWithKnife(CLVGraphic &knife);
    // A copy of the group in which the member the picker hits is replaced by the member's
    // answer; the receiver alone when nothing was inserted. The picker keeps the members as its
    // targets.
    [[nodiscard]] GraphicList addVertexWithInsertPicker(CLVGraphic &insertPicker) override;

    // Pivot knobs of pivot groups inside the group, numbered from 1 member after member. A knob
    // number outside 1 to numberNestedPivotKnobs() reaches no member.
    [[nodiscard]] bool anyNestedPivots() const override;
    [[nodiscard]] Index numberNestedPivotKnobs() const override;
    [[nodiscard]] Index pivotNestedKnobUnderPoint(Point point) override;
    bool resizePivotKnob(Index knob, Point &vector, std::uint64_t modifierFlags) override;
    [[nodiscard]] Point nestedPivotForKnob(Index knob) override;
    void drawNestedPivotHandlesInView(GraphicViewHost *view) override;

    // The orientation of the graphic that stands for the group; 0 when empty.
    [[nodiscard]] double orientationGraphic() const override;
    // Forwarded to the members; the group adds nothing of its own.
    void addColorsToColorList(ColorCollector &colorList) const override;
    void addColorsToPairColorList(ColorCollector &colorList) const override;
    void loadAllColorSpaceTargets(GraphicList &targets) override;
    void loadActiveColorSpaceTargets(GraphicList &targets) override;
    void loadPDFImages(GraphicList &images) override;

    // --- drawing, selection handles and shadows -------------------------------------------------

    // With a cache image only the cache image; otherwise the group shadow, then every member
    // whose drawn area meets the rectangle, back to front, each as it would draw outside a group.
    void drawWithRect(const Rect &rect, const CLVColorModification *colorModification, int renderTarget) override;
    void drawWithRect(const Rect &rect, const CLVColorModification *colorModification)
    {
        drawWithRect(rect, colorModification, 1);
    }
    // Members with an active automatic crossover widen their bounds, and the group's drawn
    // bounds take theirs in.
    void crossOverExtendBounds() override;

    // A new outline of the members: path members' drawing paths, member groups' own outlines
    // (blends excepted) and the exact-bounds rectangles of everything else.
    [[nodiscard]] virtual std::shared_ptr<CLVGroupShadowOutline> groupShadowBezier();
    // Replaces the kept outline with a new one carrying the group's shadow, and answers it.
    CLVGroupShadowOutline &buildGroupShadowPath();
    void loadAttributesForGroupShadowBezier(CLVGroupShadowOutline &outline);
    // The kept outline; null until it is built and after the effects are dropped.
    [[nodiscard]] CLVGroupShadowOutline *groupShadowOutline() const { return groupShadowCLVBezier_.get(); }
    // Where the group shadow falls; the zero rectangle when the shadow is off.
    [[nodiscard]] Rect groupShadowBounds();
    // Casts the group shadow, as a vector silhouette or a bitmap shadow, when it meets the
    // rectangle.
    void groupDrawShadowWithRect(const Rect &rect, const CLVColorModification *colorModification, int renderTarget);
    // The silhouette cast by the vector shadow, in that shadow's colour (the group's own shadow
    // when none is given: a colour modification hands its modified one).
    void vectorDrawAllForShadow(const CLVShadow *shadow = nullptr);
    // Every member's silhouette in the current colour: paths filled or stroked as they draw,
    // nested groups by their own members, anything else as its exact bounds less 2 points a side.
    virtual void drawAllForShadow();
    // Loads cattedTransforms() with the vector shadow's transform (bloom about the centre, the
    // drop, and an active matrix about its pivot), building the outline when it is missing.
    void loadCattedTransformForVectorShadow(const CLVShadow &shadow);
    [[nodiscard]] const AffineTransform &cattedTransforms() const { return cattedTransforms_; }
    // The group shadow as graphics of its own; empty without a shadow or when it cannot be
    // separated.
    [[nodiscard]] GraphicList seperateShadow() override;
    [[nodiscard]] bool anyBitmapShadows() const override;
    [[nodiscard]] bool anyBitmapAnnotationShadows() const override;
    // Forwarded to the members; the group's own shadow stays as it is.
    void scaleBitmapShadow(double scale, int renderTarget) override;
    void restoreBitmapShadow(double scale) override;
    void clearEffects() override;
    void moveEffectesWithVector(double dx, double dy) override;
    // YES only when every member has dashes; NO for an empty group.
    [[nodiscard]] bool hasDashes() const override;
    [[nodiscard]] GraphicList dashesToStrokes() override;
    [[nodiscard]] std::shared_ptr<const CLVDashPattern> dashPattern() const override;
    void setDashPattern(std::shared_ptr<const CLVDashPattern> pattern) override;

    // The border, the edit-mode tint, the tickled member's tint, the knobs, the members' own
    // handles in Free and Rigid, the locked border and the text-link boxes; a matched group
    // shows only its members' match handles.
    void drawHandlesInView(GraphicViewHost *view) override;
    virtual void groupDrawHandlesInView(GraphicViewHost *view, std::int32_t groupEdit);
    void groupDrawTextLinkHandlesInView(GraphicViewHost *view);
    void drawMatchHandlesInView(GraphicViewHost *view) override;
    void highlightSelectedNodes(std::span<const CLVNode> nodes) override;
    // The theme's group handle colour for the window's state.
    [[nodiscard]] GraphicsColor graphicHandleColor() const override;
    [[nodiscard]] double groupHighlightOpacityWithGroupEdit(std::int32_t groupEdit) const;
    [[nodiscard]] bool knobsHidden() const;

    // --- transforms, flips, moves and capabilities ---------------------------------------------------

    // The members take the transform in member order; a connector member first drops its
    // connections to graphics outside the group, which do not move with it.
    void transformGraphic(const CLVAffineTrans &transform) override;
    // An identity or pure translation moves the group as one graphic; any other transform
    // reaches every member.
    void transformGraphicTransformProperties(const CLVAffineTrans *transform, std::uint32_t transformProperties) override;
    // None for a translation or when every member takes the transform itself; else the group's
    // own class.
    [[nodiscard]] const char *classForTransformProperties(std::uint32_t transformProperties) const override;
    // The members, then the group's effects are dropped.
    void transformGraphicAndGradientFill(const CLVAffineTrans &transform, bool includeShadow = true) override;
    // Every member; YES when one of them changed. The group's own style stays.
    bool applyMorphMethod(const MorphMethodScaling &morph) override;
    // The members' geometry; the group's rectangles follow in didMoveWithVector.
    void moveBy(double dx, double dy) override;
    // Moves the cached rectangles without regenerating them, tells the members, and lets walls
    // among them join their mates again. The grid's snapping is off meanwhile.
    void didMoveWithVector(double dx, double dy) override;
    // The same, the members told they moved with the drawing: their joins stay as they are.
    void didMoveWithDrawing(double dx, double dy) override;
    // The members change under one full palette hold-off, then the group itself.
    void didChange() override;
    // The members' walls in member order; none when no member answers.
    [[nodiscard]] std::optional<GraphicList> wallMateGraphicsAtPoint(std::optional<Point> point) override;

    [[nodiscard]] bool acceptsFlipWithFlipSpec(int) const override { return true; }
    // Whether some member must be replaced to take the flip.
    [[nodiscard]] bool flipRequiesSwap(int flipSpec) const override;
    // Members whose pattern is on flip it.
    void flipPatternWithFlipSpec(int flipSpec) override;
    // Flip codes 1 to 5 about the group's centre: in place (answering the group) unless a member
    // must be replaced; then a new group of the same class holding flipped copies at the mirrored
    // places, the receiver unchanged. Any other code, or a member that gives no flipped copy,
    // answers the group unchanged.
    std::shared_ptr<CLVGraphic> flipWithFlipSpec(int flipSpec) override;
    // The graphics whose reversal the reversed group holds.
    [[nodiscard]] virtual GraphicList objectsForReversePath() const { return groupArray_; }
    // A new group of the same class holding each member's reversal; a member that does not
    // reverse is represented by a copy that keeps its tag, so that no graphic has two owners.
    [[nodiscard]] std::shared_ptr<CLVGraphic> reversePath() override;
    // Handed to the group's first member (or to that member's own first member when it is a group).
    void transferAttributesFromGraphic(const CLVGraphic &graphic) override;

    // Every member is asked; YES when one answered YES.
    [[nodiscard]] bool setMoveConnectionLocksWithGraphics(const GraphicList &graphics) override;
    void clearMoveConnectionLocks() override;
    void makeConnectionsConsistent(ConnectionRepairCandidates &candidates) override;

    [[nodiscard]] bool acceptsShadow() const override { return true; }
    [[nodiscard]] bool acceptsCenterLock() const override { return true; }
    [[nodiscard]] bool acceptsStyle() const override { return true; }
    // The canvas keeps a copy of the group before a knob drag, which the drag's undo puts back.
    [[nodiscard]] bool requireReplaceForTrackingKnob(Index) const override { return true; }
    [[nodiscard]] std::shared_ptr<CLVGraphic> textContained() const override { return nullptr; }
    // YES when every member answers YES (an empty group too).
    [[nodiscard]] bool acceptsUniformScalingTransform() const override;
    [[nodiscard]] bool acceptsReversePath() const override;
    [[nodiscard]] bool acceptsGradientFill() const override;
    [[nodiscard]] bool acceptsPattern() const override;
    [[nodiscard]] bool acceptsHatch() const override;
    [[nodiscard]] bool acceptsFill() const override;
    // YES when some member answers YES.
    [[nodiscard]] bool acceptsDashes() const override;
    // The hatch of the first member that accepts one; the setter gives it to every such member
    // and leaves the group's own field alone.
    [[nodiscard]] const std::shared_ptr<const CLVHatch> &graphicHatch() const override;
    void setGraphicHatch(std::shared_ptr<const CLVHatch> hatch) override;

    // --- bounds, knobs and resizing of members ------------------------------------------------------
    // A group has no geometry of its own. Its geometric bounds are the union of the members'
    // alignment bounds; its drawn bounds the union of the members' drawn bounds (each member
    // regenerating its own) and the group's shadow; its selected bounds leave room for the border
    // and take in the members' selected bounds and the boxes of text linked to its members.
    Rect generateHiddenBounds() override;
    Rect generateVisibleBounds() override;
    Rect generateSelectedBounds() override;
    [[nodiscard]] Rect contentBounds() override;
    [[nodiscard]] Rect exactBounds() override;
    void checkTextBounds() override;
    // The width of the border line drawn round a selected group: a quarter of the border.
    [[nodiscard]] virtual double groupBorderLineWidth() const;
    // The members' outlines with more than one element, in member order. Each call answers a path
    // of its own; an empty group answers an empty path.
    [[nodiscard]] std::optional<BezierPath> bezPath() const override;
    [[nodiscard]] BezierPath bezPathForDistribute() override;
    // The members' rubber-band paths, leaving out text that fills another member's outline.
    void generateBezPathForRubberbandSelect() override;

    // Knobs 1 to 8 sit on the drawn bounds grown by groupBorder() less the half handle width. In
    // Free and Rigid mode the members' knobs are knobs of the group too: taking the members
    // without contained text in order, member j's knob k is group knob B(j) + k, with B(1) = 10
    // and B(j+1) = B(j) + the member's maxKnobIndex(). Where the last knob of one member and knob
    // 0 of the next share a number, the earlier member owns it.
    // Every knob while the group takes any scaling; the two diagonal corners 1 and 8 while it takes
    // only uniform scaling; none otherwise.
    [[nodiscard]] std::uint32_t knobMask() const override;
    // 9 and the members' knob counts, leaving out contained text.
    [[nodiscard]] Index nKnobs() const override;
    [[nodiscard]] Point groupPointForKnob(Index knob);
    // A member knob through its owner in Free and Rigid mode; the zero point when no member owns
    // the number or the mode keeps the members' knobs hidden.
    [[nodiscard]] Point pointForKnob(Index knob) override;
    // In Free and Rigid mode the first member with a knob under the point; otherwise the group's.
    [[nodiscard]] Index knobUnderPoint(Point point) override;
    // The first enabled knob 1 to 8 whose handle holds the point; 0 in Solid mode and above.
    [[nodiscard]] Index groupGraphicKnobUnderPoint(std::int32_t groupEdit, Point point);
    // A member knob is handed to its owner (the answer is renumbered back), any other knob resizes
    // the group; connected graphics are told either way. Answers the knob now dragged.
    Index resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags) override;
    // Scales the members so that the knob follows the drag: about the opposite edge or corner, or
    // about the centre with Option, a centre lock or a flip; through the opposite edge the group
    // flips; no axis becomes shorter than 4 half handle widths, and an axis of 0.05 or less is not
    // scaled (a drag that would need it is refused). Command keeps the aspect ratio on a corner.
    // The vector comes back as the distance the knob really moved; answers the knob now dragged.
    virtual Index groupResizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags);
    // Transforms every member by the scale applied about the hold point (with its gradient and,
    // when asked, its shadow), after detaching member connectors from graphics outside the group.
    virtual void scaleGroupGraphics(const AffineTransform &scale, Point holdPoint, bool includeShadow = true);
    // Drops the connector's ends attached to graphics that are neither this group nor a group
    // holding it. Text-link paths keep theirs.
    void cleanConnectorForGroupModification(CLVGraphic &connector);
    // Shows the knob tracking line for Command, or while only uniform scaling is taken; never hides it.
    void checkKnobTrackingWithModifiers(std::uint64_t modifierFlags) override;
    [[nodiscard]] bool editKnobAllowedWithNodes(Index knob, std::span<const CLVNode> nodes,
                                                std::optional<CLVNode> *conflict) const override;
    // Nothing while a node of the group is selected already; else the rectangle rule.
    void selectNodes(std::vector<CLVNode> &nodes, const Rect &rect) override;
    [[nodiscard]] Rect selectedBoundsRectForNode(const CLVNode &node) override;
    [[nodiscard]] bool hasLastTickledVertex() const override { return false; }
    // Asked of the member that owns the knob and takes text links (Free and Rigid mode only).
    [[nodiscard]] bool textLinkAllowedToKnob(Index knob) override;
    [[nodiscard]] bool isLinkKnob(Index knob) override;
    // The member's own knob, asked of that member in turn (a nested group hands it further on).
    [[nodiscard]] LinkKnobOwner linkKnobOwner(Index knob) override;

    // --- group services ------------------------------------------------------------------------------
    // Gives each member with an active automatic crossover the paths it may cross: those of the
    // graphics before the group in the list, and the group's own, within 2 points of the member.
    void loadOnCopeeGraphicsToCheck(const GraphicList &graphics) override;
    // Passed on to the members that are text areas.
    void touchBarSetTextColor(const GraphicsColor &color, bool withUndo) override;
    // The text touch bar for at most 9 members of which one, or all, are text areas.
    [[nodiscard]] QString preferredTouchBar() const override;
    // Passed on to the members that hold text, nested groups included.
    void loadAttributedStrings(AttributedStringList &strings, bool annotative);
    // The graphic's own answer, else the members' from the top one down.
    [[nodiscard]] CLVGraphic *editableContentAtPoint(Point point) override;
    // Each member draws its own record where it lies in the group, the group fitted and centred.
    void drawLibraryRecord(const Rect &rect) override;
    // Exactly a rectangle and a text area (their own classes, not kinds derived from them).
    [[nodiscard]] bool possibleIconSetSpecifier() const override;
    // The text of an icon-set specifier's text area; empty for any other group.
    [[nodiscard]] QString nameIconSet() const override;

    // --- snapping and cached resize ---------------------------------------------------------------
    // The snapping engine sees a group as the sum of its members (GroupSnapping, which the group
    // answers as its snapping roles). Bodies in CLVGroupSnapping.cpp.
    [[nodiscard]] GroupSnapping &snapping() { return snapping_; }
    [[nodiscard]] const GroupSnapping &snapping() const { return snapping_; }
    // The nearest of the members' answers, asking only members other than the calling graphic
    // whose own vertex cloak is off and whose drawn bounds meet the watch box.
    [[nodiscard]] double bestDistanceFromPoint(Point p, Point *pointFound, const Rect &watchBox,
                                               const CLVGraphic *callingGraphic) override;

    // YES once the group's own count and its members' reach 16.
    [[nodiscard]] bool requiresCacheResize() const override;
    // The uniform cached resize for a group that takes only uniform scaling; else the base's.
    Index cacheResizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags) override;
    // Corner knobs 1 and 8 resize the cached bounds along their diagonal, keeping the aspect (about
    // the centre under the centre lock); the members are not touched. Without a cache image, or
    // for a side of 5 or less, the ordinary resize. The vector becomes the knob's real move.
    Index groupUniformCacheResizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags);

    // --- text commands ----------------------------------------------------------------------------
    // Text editing is handed to the members (GroupTextEditing); the group answers it as its role
    // (roleFor), and its text links as its own.
    [[nodiscard]] GroupTextEditing &textEditing() { return textEditing_; }
    // The first text-bearing member's answer.
    [[nodiscard]] bool anyHighlights() const override;

private:
    // didMoveWithVector and didMoveWithDrawing: the members told, with the drawing or alone.
    void didMoveMembers(double dx, double dy, bool withDrawing);
    // The tickled index after the range repair: 0 when it lies outside the members.
    Index repairedLastTickledMember();
    // The same repair for const readers, leaving the stored index alone.
    [[nodiscard]] Index readableLastTickledMember() const;
    void invalidateTextLinkTargets() { cachedActiveTextLinkTargetsValid_ = false; }
    // Registers an undo action that runs on this group while it still exists; nothing without a
    // document.
    void registerGroupUndo(std::function<void(CLVGroup &)> action);
    // Rebuilds the inspector's rows for the group's document and layer when it is showing.
    void refreshInspectorRows(CLVGraphic *target);
    [[nodiscard]] Index indexOfMember(const CLVGraphic *graphic) const;
    // Gives a new member the group's document.
    void adoptMember(CLVGraphic &graphic);
    // The code's append (groupAddGraphic) once the graphic is known to be no member.
    void appendCodeMember(const std::shared_ptr<CLVGraphic> &graphic);
    void userAddGraphic(const std::shared_ptr<CLVGraphic> &graphic, GraphicList *graphicsAdded, int depth);
    void copyMembersInto(CLVGroup &copy, bool keepTags) const;
    void keepOwnAttributesPresent();

    GraphicList groupArray_;
    GroupTextEditing textEditing_{*this};
    GroupSnapping snapping_{*this};
    // Signed so that removing member 0 leaves -1; readers repair it through
    // repairedLastTickledMember().
    Index lastTickledMember_ = 0;
    std::int32_t groupEdit_ = kGroupEditFree;
    std::int32_t groupEditInEffect_ = kGroupEditUndetermined;
    double groupOpacity_ = 1;
    bool cachedActiveTextLinkTargetsValid_ = false;

    // --- connections, text links and flow-around ---
    // The member that holds a group-level connection index, with its offset S(m); none (member
    // kNotFound) when no member does.
    struct ConnectionSlot {
        Index member = kNotFound;
        Index offset = 0;
    };
    [[nodiscard]] ConnectionSlot connectionSlotForIndex(Index index, const CLVConnectorSpec &connectorSpec) const;
    [[nodiscard]] CLVGraphic *resolveTextLinkEnd(const ConnectionTargetEnds &target, Index spot, bool pre);
    // The graphics connected to the group and to its members at any depth, each once.
    [[nodiscard]] GraphicList treeConnectedGraphics() const;
    [[nodiscard]] bool textLinkTargetsCurrent() const;
    [[nodiscard]] GraphicList collectActiveTextLinkTargets() const;
    void rebuildCachedActiveTextLinkTargets();

    std::vector<std::weak_ptr<CLVGraphic>> activeTextLinkTargets_;
    // The members, and each member group's build count, when the cache was built.
    std::vector<std::weak_ptr<CLVGraphic>> textLinkTargetsMembers_;
    std::vector<std::uint64_t> textLinkTargetsMemberBuilds_;
    std::uint64_t textLinkTargetsBuilds_ = 0;

    // --- drawing, selection handles and shadows ---
    // The first knob number of each member without contained text, and that member's last. Knob
    // numbers past the group's own belong to the members, in member order.
    struct MemberKnobRange {
        std::shared_ptr<CLVGraphic> member;
        Index base = 0;
        Index last = 0;

        [[nodiscard]] Index knobOnMember(Index groupKnob) const { return groupKnob - base; }
    };
    [[nodiscard]] std::vector<MemberKnobRange> memberKnobRanges() const;
    // The owner of a group knob: the first member whose range holds it. With a test, only members
    // passing it are candidates (their ranges still count).
    [[nodiscard]] std::optional<MemberKnobRange>
    memberKnobRangeFor(Index knob, bool (*candidate)(const CLVGraphic &) = nullptr) const;
    // The shadow and the members, without the group's opacity.
    void drawOpaqueWithRect(const Rect &rect, const CLVColorModification *colorModification, int renderTarget);
    void drawMemberSilhouette(CLVGraphic &member, GraphicsContext &context);
    [[nodiscard]] Rect outlineShadowBounds(const CLVShadow &shadow);
    [[nodiscard]] Rect computeOutlineShadowBounds(const CLVShadow &shadow);

    std::shared_ptr<CLVGroupShadowOutline> groupShadowCLVBezier_;
    // Where the kept outline's shadow falls, for the shadow it was worked out for.
    std::optional<std::pair<const CLVShadow *, Rect>> groupShadowBoundsCache_;
    std::optional<BezierPath> tmpBoundsShadowPath_;
    AffineTransform toOrigin_;
    AffineTransform backFromOrigin_;
    AffineTransform cattedTransforms_;
    BezierPath groupBorderPath_;
};

} // namespace velloran
