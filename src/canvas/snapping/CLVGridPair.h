// A drawing's grid pair, the least the canvas commands need until the snapping engine lands: the
// snapping switches (snap drawing, guidelines, ends, soft snap), two grids each with a spacing and
// snapping, showing, printing, above-the-graphics and linked-to-rulers flags, the snap sound
// (played through the SoundPlayer the drawing window hands it), and snapping a point to the
// nearest point of the grids that snap. It starts from the property list the drawing stored under "CLVGrids" (the factory
// pair where it stored none), keeps every key it does not know, and writes the whole list back
// into the drawing whenever a switch changes, so that saving keeps it.
//
// Implements DocumentGridPair (the document's layer rules), GridPairHost (what graphics and
// commands ask) and GridPairMoveRole (a move of the selection). Made and owned by the document
// controller, which hands it to its document.
#pragma once

#include "canvas/tracking/GridPairMoveRole.h"
#include "model/hosts/DocumentGridPair.h"
#include "model/hosts/GridPairHost.h"
#include "platform/PropertyList.h"
#include "platform/SoundPlayer.h"

namespace velloran {

class CLVDocument;

class CLVGridPair final : public DocumentGridPair, public GridPairHost, public GridPairMoveRole {
public:
    // Reads the document's stored pair; writes back into it (may be null: nothing is written).
    explicit CLVGridPair(CLVDocument *document);

    struct Grid {
        Size spacing;
        bool snaps = false;
        bool shows = false;
        bool prints = false;
        bool above = false;
        bool linked = false;
    };
    [[nodiscard]] const Grid &grid(GridPairGrid which) const { return which == GridPairGrid::Major ? major_ : minor_; }

    void setShowsGrid(GridPairGrid which, bool flag);
    // The nearest point of the grids that snap; the point itself when none snaps.
    [[nodiscard]] Point snappedToGrids(Point point) const;
    // The point of the rectangle the graphic's grid reference names.
    [[nodiscard]] static Point gridReferencePoint(const Rect &rect, const CLVGraphic &graphic, Point mousePoint);
    // What plays the snap sound; not owned, none: the pair stays silent.
    void setSoundPlayer(SoundPlayer *player) { soundPlayer_ = player; }
    [[nodiscard]] SoundPlayer *soundPlayer() const { return soundPlayer_; }
    // The whole list as it would be stored.
    [[nodiscard]] const PlistDictionary &propertyList() const { return stored_; }

    // --- the stored form, as drawing settings are copied and pasted ---
    [[nodiscard]] PlistDictionary propertyListRepresentation() const { return stored_; }
    // In place: each switch and grid value the list holds in a readable form is taken, the
    // others keep theirs; keys it does not know are carried along. Written back into the drawing.
    void loadPropertyListRepresentation(const PlistDictionary &dictionary);
    // The same switches and grids (spacings within 0.0005).
    [[nodiscard]] bool targetMatches(const CLVGridPair &other) const;

    // --- DocumentGridPair ---
    [[nodiscard]] GridPairHost *gridPairHost() override { return this; }
    [[nodiscard]] GridPairMoveRole *gridPairMove() override { return this; }
    [[nodiscard]] CLVGridPair *windowGridPair() override { return this; }
    [[nodiscard]] bool snappingGuidesLayer() const override { return guidesLayer_ && !snapsToGrid(); }
    [[nodiscard]] bool guidesLayer() const override { return guidesLayer_; }
    void setGuidesLayer(bool flag) override;
    void setSnapGuidelines(bool flag) override;
    [[nodiscard]] bool showsMajorGrid() const override { return major_.shows; }
    [[nodiscard]] bool showsMinorGrid() const override { return minor_.shows; }
    [[nodiscard]] bool printsMajorGrid() const override { return major_.prints; }
    [[nodiscard]] bool printsMinorGrid() const override { return minor_.prints; }
    void setShowsMajorGrid(bool flag) override { setShowsGrid(GridPairGrid::Major, flag); }
    void setShowsMinorGrid(bool flag) override { setShowsGrid(GridPairGrid::Minor, flag); }
    void setPrintsMajorGrid(bool flag) override;
    void setPrintsMinorGrid(bool flag) override;
    void setGridOrigin(Point origin) override { origin_ = origin; }
    [[nodiscard]] bool linkGridToRulers() const override { return major_.linked; }
    [[nodiscard]] bool gridAboveGraphics() const override { return major_.above; }
    void setGridAboveGraphics(GridPairGrid which, bool flag) override;
    void setLinkGridToRulers(GridPairGrid which, bool flag) override;

    // --- GridPairHost ---
    void snapVectorPointer(Point *vector, Point fromPoint, CLVGraphic &graphic, std::uint64_t modifierFlags) override;
    [[nodiscard]] Point pointSnap(Point point, CLVGraphic &graphic) override;
    [[nodiscard]] bool snapsToGrid() const override { return major_.snaps || minor_.snaps; }
    [[nodiscard]] bool snappingEnds() const override { return snapEnds_; }
    [[nodiscard]] bool snappingGuidelines() const override { return snapGuidelines_; }
    [[nodiscard]] bool snapsToGrid(GridPairGrid which) const override { return grid(which).snaps; }
    void setSnapsToGrid(GridPairGrid which, bool flag) override;
    [[nodiscard]] Size spacingOfGrid(GridPairGrid which) const override { return grid(which).spacing; }
    [[nodiscard]] bool snapEnds() const override { return snapEnds_; }
    [[nodiscard]] bool snapGuidelines() const override { return snapGuidelines_; }
    [[nodiscard]] bool snapDrawing() const override { return snapDrawing_; }
    [[nodiscard]] std::uint32_t returnAndClearSnapState() override;
    void restoreSnapState(std::uint32_t state) override;
    void setSnapEnds(bool flag) override;
    void setSnapDrawing(bool flag) override;
    [[nodiscard]] bool softSnap() const override { return softSnap_; }
    void setSoftSnap(bool flag) override;
    [[nodiscard]] QString snapSound() const override { return snapSound_; }
    void setSnapSound(const QString &name) override;
    void loadSnapSound() override;
    void playSnapSound() override;

    // --- GridPairMoveRole ---
    [[nodiscard]] Point gridRefPointWithRect(const Rect &rect, CLVGraphic &graphic, Point mousePoint) override
    {
        return gridReferencePoint(rect, graphic, mousePoint);
    }
    void moveSnapVectorPointer(Point *vector, Point fromPoint, CLVGraphic &keyGraphic, bool useSnapList,
                               std::uint64_t modifierFlags) override;
    void buildSnapListWithMovingGraphics(const std::vector<std::shared_ptr<CLVGraphic>> &, bool, bool) override {}
    void recordStartingBounds(const Rect &, CLVGraphic &) override {}

private:
    Grid &gridRef(GridPairGrid which) { return which == GridPairGrid::Major ? major_ : minor_; }
    // The switch and its stored key set together, and the list written back.
    void setSwitch(bool &field, const char *key, bool value);
    void setGridFlag(GridPairGrid which, bool &field, const char *key, bool value);
    void writeBack();
    // The fields again from the stored list.
    void readFields();

    CLVDocument *document_;
    PlistDictionary stored_;
    Grid major_;
    Grid minor_;
    Point origin_;
    bool snapDrawing_ = false;
    bool snapGuidelines_ = false;
    bool snapEnds_ = false;
    bool softSnap_ = true;
    bool guidesLayer_ = false;
    QString snapSound_;
    SoundPlayer *soundPlayer_ = nullptr;
};

} // namespace velloran
