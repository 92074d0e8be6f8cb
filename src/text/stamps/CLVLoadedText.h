// Self-updating text: stamps whose text the program writes from the drawing (its file path, the
// page a stamp lies on, the page count, the dates of creation, the last change and the last save)
// or from a date the stamp keeps (the user's time stamp). Each is a text area of its own class,
// stored under its class name; loading its text keeps the attributes of its first character
// and sizes the area to the text. The canvas's insert commands make them (src/canvas); the
// drawing has its path stamps reload when its file moves, and its save and change stamps when
// those dates change.
#pragma once

#include "model/hosts/GraphicRoles.h"
#include "model/properties/CLVTimeFormat.h"
#include "text/area/CLVTextArea.h"

#include <QDateTime>

#include <functional>
#include <memory>
#include <optional>

namespace velloran {

inline constexpr char kCLVPathStampClassName[] = "CLVPathStamp";
inline constexpr char kCLVPageStampClassName[] = "CLVPageStamp";
inline constexpr char kCLVPageNofNStampClassName[] = "CLVPageNofNStamp";
inline constexpr char kCLVCreateTimeStampClassName[] = "CLVCreateTimeStamp";
inline constexpr char kCLVChangeTimeStampClassName[] = "CLVChangeTimeStamp";
inline constexpr char kCLVSaveTimeStampClassName[] = "CLVSaveTimeStamp";
inline constexpr char kCLVUserTimeStampClassName[] = "CLVUserTimeStamp";

class CLVLoadedText : public CLVTextArea, public LoadedTextRole {
public:
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;

    // The stamp's current value; the base has none.
    [[nodiscard]] virtual QString loadedTextValue() const { return {}; }
    // Sets the text to the current value, keeping the first character's attributes, and sizes
    // the area to it; nothing when the text is unchanged.
    void loadText() override;
};

// The drawing's file, "Untitled" while it has none.
class CLVPathStamp : public CLVLoadedText {
public:
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] QString loadedTextValue() const override;
};

// The number of the page the stamp's centre lies on.
class CLVPageStamp : public CLVLoadedText {
public:
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] QString loadedTextValue() const override;
};

// "N of M": the stamp's page and the drawing's page count.
class CLVPageNofNStamp : public CLVPageStamp {
public:
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] QString loadedTextValue() const override;
};

// A date in a time format: the stamp's own copy of a format, else the drawing's.
// The time format sheet reaches it as a time stamp: a new format, and the text rebuilt.
class CLVTimeStamp : public CLVLoadedText, public TimeStampRole {
public:
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] std::shared_ptr<CLVGraphic> copyWithZone() const override;

    // Keeps a copy of the format.
    void loadTimeFormat(const CLVTimeFormat &format) override { timeFormat_ = format; }
    [[nodiscard]] const std::optional<CLVTimeFormat> &timeFormat() const { return timeFormat_; }
    [[nodiscard]] const CLVTimeFormat *ownTimeFormat() const override { return timeFormat_ ? &*timeFormat_ : nullptr; }
    void loadText() override { CLVLoadedText::loadText(); }
    // The date shown; invalid when there is none to show.
    [[nodiscard]] virtual QDateTime timeStampDate() const { return {}; }
    [[nodiscard]] QString loadedTextValue() const override;

    // The clock of new user time stamps and of re-dating; the system's by default. Tests fix it.
    using Clock = std::function<QDateTime()>;
    static void setTimeStampClock(Clock clock);
    [[nodiscard]] static QDateTime timeStampNow();

private:
    std::optional<CLVTimeFormat> timeFormat_;
};

class CLVCreateTimeStamp : public CLVTimeStamp {
public:
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] QDateTime timeStampDate() const override;
};

class CLVChangeTimeStamp : public CLVTimeStamp {
public:
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] QDateTime timeStampDate() const override;
};

class CLVSaveTimeStamp : public CLVTimeStamp {
public:
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] QDateTime timeStampDate() const override;
};

// A date of its own: the clock's the first time its text loads without one, kept from then on
// and stored with the stamp ("TimeStampDate"); only re-dating brings a newer one.
class CLVUserTimeStamp : public CLVTimeStamp {
public:
    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] std::shared_ptr<CLVGraphic> copyWithZone() const override;
    [[nodiscard]] QDateTime timeStampDate() const override;
    void setTimeStampDate(const QDateTime &date) { date_ = date; }
    [[nodiscard]] PlistDictionary propertyListRepresentation() override;
    void loadPropertyListRepresentation(const PlistDictionary &propertyList) override;

private:
    mutable QDateTime date_;
};

// Every stamp class, for the text library's registration.
void registerStampGraphicClasses();

} // namespace velloran
