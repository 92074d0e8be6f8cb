// Self-updating text: stamps whose text the program writes from the drawing (its file path, the
// page a stamp lies on with or without the page count, the dates of creation, the last change and
// the last save) or from a date the stamp keeps (the user's time stamp). Each is a text area of
// its own class, stored under its class name. Its text is a prefix, a core and a suffix, joined;
// it is loaded again each time the stamp is drawn (path and save stamps even while selected), so
// it always shows the drawing's state. Loading keeps the attributes of the first character and
// sizes the area to the text at unlimited width, keeping its origin; an unchanged text changes
// nothing. The canvas's insert commands make them (src/canvas); the drawing has its path stamps
// reload when its file moves, its page stamps when its tiling changes, and its save and change
// stamps when those dates change.
#pragma once

#include "model/hosts/GraphicRoles.h"
#include "model/properties/CLVTimeFormat.h"
#include "text/area/CLVTextArea.h"

#include <QDateTime>

#include <functional>
#include <memory>
#include <optional>

namespace velloran {

inline constexpr char kCLVLoadedTextClassName[] = "CLVLoadedText";
inline constexpr char kCLVPathStampClassName[] = "CLVPathStamp";
inline constexpr char kCLVPageStampClassName[] = "CLVPageStamp";
inline constexpr char kCLVPageNofNStampClassName[] = "CLVPageNofNStamp";
inline constexpr char kCLVTimeStampClassName[] = "CLVTimeStamp";
inline constexpr char kCLVCreateTimeStampClassName[] = "CLVCreateTimeStamp";
inline constexpr char kCLVChangeTimeStampClassName[] = "CLVChangeTimeStamp";
inline constexpr char kCLVSaveTimeStampClassName[] = "CLVSaveTimeStamp";
inline constexpr char kCLVUserTimeStampClassName[] = "CLVUserTimeStamp";
// The stored keys of a stamp's own time format and of a time stamp's own date.
inline constexpr char kLoadedTextTimeFormatKey[] = "TimeFormat";
inline constexpr char kTimeStampDateKey[] = "TimeStampDate";

class CLVLoadedText : public CLVTextArea, public LoadedTextRole {
public:
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    // Reloading its text; everything else as a text area answers.
    [[nodiscard]] GraphicRole *roleFor(RoleId role) override;
    [[nodiscard]] std::shared_ptr<CLVGraphic> copyWithZone() const override;

    // The three pieces of the text; empty unless a kind has one. A kind without a core answers
    // none.
    [[nodiscard]] virtual QString prefixLoadedText() const { return {}; }
    [[nodiscard]] virtual std::optional<QString> coreLoadedText() const { return QString(); }
    [[nodiscard]] virtual QString suffixLoadedText() const { return {}; }
    [[nodiscard]] QString theLoadedText() const;
    // Sets the text to the loaded one (see above); nothing when it is unchanged.
    void loadText() override;
    [[nodiscard]] StampedFact stampedFact() const override { return StampedFact::Nothing; }
    // What drawing does first; the user time stamp keeps its text.
    virtual void reloadText() { loadText(); }
    // Whether the text follows the drawing while the stamp is selected.
    [[nodiscard]] virtual bool reloadWhenSelected() const { return false; }

    // The stamp's own time format; none until the insert commands or the format sheet set one.
    [[nodiscard]] const std::optional<CLVTimeFormat> &timeFormat() const { return timeFormat_; }
    void setCLVTimeFormat(std::optional<CLVTimeFormat> format) { timeFormat_ = std::move(format); }

    void drawWithRect(const Rect &rect, const CLVColorModification *colorModification, int renderTarget) override;
    [[nodiscard]] PlistDictionary propertyListWith(const ArchiveWriting &writing) override;
    void loadPropertyListRepresentation(const PlistDictionary &propertyList) override;

    // Written by the program: never edited in place, never a hatch, a flow, a link or a paragraph.
    [[nodiscard]] bool hasContent(std::int32_t metric) override { return metric == 2 || metric == 3; }
    [[nodiscard]] std::int32_t primaryContentMetric() override { return 2; }
    [[nodiscard]] bool acceptsHatch() const override { return false; }
    [[nodiscard]] bool acceptsFlowAround() const override { return false; }
    [[nodiscard]] bool acceptsTextLink() const override { return false; }
    [[nodiscard]] bool acceptsParagraph() const override { return false; }
    [[nodiscard]] bool isGraphicEditable() const override { return false; }
    void fitTextBox() override {}

private:
    std::optional<CLVTimeFormat> timeFormat_;
};

// "Path: " and the drawing's file, or that it has not been saved.
class CLVPathStamp : public CLVLoadedText {
public:
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] StampedFact stampedFact() const override { return StampedFact::FilePath; }
    [[nodiscard]] QString prefixLoadedText() const override;
    [[nodiscard]] std::optional<QString> coreLoadedText() const override;
    [[nodiscard]] bool reloadWhenSelected() const override { return true; }
};

// "Page: " and the number of the page the stamp's origin lies on.
class CLVPageStamp : public CLVLoadedText {
public:
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] StampedFact stampedFact() const override { return StampedFact::PageNumber; }
    [[nodiscard]] QString prefixLoadedText() const override;
    [[nodiscard]] std::optional<QString> coreLoadedText() const override;
    // Dragged to another page, it shows the new number at once.
    void didMoveWithVector(double dx, double dy) override;
};

// The page, then " of " and the number of pages holding graphics.
class CLVPageNofNStamp : public CLVPageStamp {
public:
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] QString suffixLoadedText() const override;
};

// A date in a time format: the stamp's own copy of a format, else the drawing's, else the
// application's, else the default. Its title (the kind's name and ": ") comes first when the
// format includes titles. The time format sheet reaches it as a time stamp.
class CLVTimeStamp : public CLVLoadedText, public TimeStampRole {
public:
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] GraphicRole *roleFor(RoleId role) override
    {
        return role == RoleId::TimeStamp ? roleAs<TimeStampRole>(this) : CLVLoadedText::roleFor(role);
    }
    [[nodiscard]] std::shared_ptr<CLVGraphic> copyWithZone() const override;

    // Keeps a copy of the format.
    void loadTimeFormat(const CLVTimeFormat &format) override { setCLVTimeFormat(format); }
    [[nodiscard]] const CLVTimeFormat *ownTimeFormat() const override { return timeFormat() ? &*timeFormat() : nullptr; }
    [[nodiscard]] const CLVTimeFormat &useTimeFormat() const;
    void loadText() override { CLVLoadedText::loadText(); }
    // The date shown; invalid when there is none to show.
    [[nodiscard]] virtual QDateTime timeStampDate() const { return ownDate_; }
    void setTimeStampDate(const QDateTime &date) { ownDate_ = date; }

    [[nodiscard]] QString prefixLoadedText() const override;
    // The date written by the format in use; none without a date.
    [[nodiscard]] std::optional<QString> coreLoadedText() const override;
    [[nodiscard]] PlistDictionary propertyListWith(const ArchiveWriting &writing) override;
    void loadPropertyListRepresentation(const PlistDictionary &propertyList) override;

    // Now by the clock of the drawing's services (DocumentServices::clock), for new user time
    // stamps and re-dating; the system's without a drawing or a clock.
    [[nodiscard]] static QDateTime timeStampNow(const CLVDocument *document);

protected:
    // The stamp's own date, kept and stored.
    mutable QDateTime ownDate_;
};

class CLVCreateTimeStamp : public CLVTimeStamp {
public:
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] StampedFact stampedFact() const override { return StampedFact::CreationDate; }
    [[nodiscard]] QDateTime timeStampDate() const override;
};

class CLVChangeTimeStamp : public CLVTimeStamp {
public:
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] StampedFact stampedFact() const override { return StampedFact::ChangeDate; }
    [[nodiscard]] QDateTime timeStampDate() const override;
};

// The last save's date, " (autosave) " after it when that save was an autosave; that the
// drawing has not been saved while it has no save date.
class CLVSaveTimeStamp : public CLVTimeStamp {
public:
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] StampedFact stampedFact() const override { return StampedFact::SaveDate; }
    [[nodiscard]] QDateTime timeStampDate() const override;
    [[nodiscard]] std::optional<QString> coreLoadedText() const override;
    [[nodiscard]] bool reloadWhenSelected() const override { return true; }
};

// A date of its own: the clock's the first time its text loads without one, kept from then on
// and stored with the stamp; only re-dating brings a newer one. Drawing never reloads it.
class CLVUserTimeStamp : public CLVTimeStamp {
public:
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] QDateTime timeStampDate() const override;
    void reloadText() override {}
};

// Every stamp class, for the text library's registration.
void registerStampGraphicClasses();

} // namespace velloran
