// The brushes palette's view of its saved brush path sets (SavedBrushPathSets.h): it owns the
// list, reads its file when made and writes it after every add, replace and remove, and draws the
// current set fitted into its dashed frame. A set dropped on it becomes a new saved set at once;
// a press dragged out of it carries the current set as Bezier graphics (CLVBrushBezierView.h).
// Every list change asks the host palette to rebuild its menu of set names and resynchronise.
#pragma once

#include "ui/palettes/brushes/CLVBrushBezierView.h"
#include "ui/palettes/brushes/SavedBrushPathSets.h"

namespace velloran {

class CLVBrushPlaceholderBezierView final : public CLVBrushBezierView {
public:
    // Reads the file.
    explicit CLVBrushPlaceholderBezierView(QWidget *parent = nullptr);

    // The file's full path; empty without an application folder.
    [[nodiscard]] static QString placeholderPathsFilename() { return savedBrushPathsFilePath(); }
    void readPlaceholderPaths();
    // False after showing the host's alert when the list could not be saved.
    bool savePlaceholderPaths();

    void setIndexBrushPath(std::uint64_t index) { sets_.setIndexBrushPath(index); }
    [[nodiscard]] std::uint64_t indexBrushPath() const { return sets_.indexBrushPath(); }
    [[nodiscard]] std::size_t nIndexBrushPaths() const { return sets_.nIndexBrushPaths(); }
    [[nodiscard]] QString longestName() const { return sets_.longestName(); }
    [[nodiscard]] const SavedBrushPathSets &savedSets() const { return sets_; }

    // Appends the set and makes it current (the oldest goes beyond 40), saves, redraws, and has
    // the host rebuild its names and resynchronise.
    void addBrushPlaceholderPath(CLVBrushPathsPtr paths) override;
    [[nodiscard]] CLVBrushPathsPtr returnBrushPlaceholderPath() const override { return sets_.returnBrushPlaceholderPath(); }
    // Replaces the current set; nothing when none is current.
    void replaceBrushPlaceholderPath(CLVBrushPathsPtr paths);
    // Removes the current set; the host resynchronises in every case.
    void removeBrushPath();

    // Where the current set is drawn, in the view's (y-down) coordinates: the bounds inset by 8
    // points, and the transform that fits the set into it (scaled uniformly, turned y-up,
    // centred); none without a set to draw.
    [[nodiscard]] std::optional<AffineTransform> placeholderDrawingTransform() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void listChanged(bool rebuildNames);

    SavedBrushPathSets sets_;
};

} // namespace velloran
