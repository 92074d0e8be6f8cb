// The sheet in which the user names the attribute a palette saves to its named list (arrow
// shapes, shadows, gradients, transforms, hatches): the shared sheet, asking the host for the names
// in use and handing the accepted name back. A single space passes the button's test, but Save
// never hands it on. The name field keeps its text between runs.
#pragma once

#include "ui/panels/named/NamedAttributeSheet.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace velloran {

class SaveNamedAttributeHost {
public:
    virtual ~SaveNamedAttributeHost() = default;
    [[nodiscard]] virtual QStringList currentArrowNames() const = 0;
    virtual void addCurrentArrowShapeWithName(const QString &name) = 0;
    // The host palette's window; may be null.
    [[nodiscard]] virtual QWidget *saveNamedAttributeWindow() const = 0;
};

inline constexpr char kSaveNamedAttributeAutosaveName[] = "CLVSaveNamedAttribute";

class CLVSaveNamedAttribute : public NamedAttributeSheet {
public:
    explicit CLVSaveNamedAttribute(QWidget *parent = nullptr);
    ~CLVSaveNamedAttribute() override;

    // Not owned; hosts clear it when they go away.
    void setHostArrowPanel(SaveNamedAttributeHost *host) { host_ = host; }
    void runSaveNamedArrowWithTitle(const QString &title);
    void syncSaveNamedArrowPanel() { syncSaveButtons(); }

protected:
    [[nodiscard]] QStringList takenNames() const override;
    void saveName(const QString &name) override;

private:
    SaveNamedAttributeHost *host_ = nullptr;
};

} // namespace velloran
