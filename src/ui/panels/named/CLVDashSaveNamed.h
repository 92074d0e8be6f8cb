// The dashes palette's save-name sheet: the shared sheet, asking the dash host for the names in
// use and handing it the accepted name (any name Save accepts, a single space included).
#pragma once

#include "ui/panels/named/NamedAttributeSheet.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace velloran {

class DashNamePanelHost {
public:
    virtual ~DashNamePanelHost() = default;
    [[nodiscard]] virtual QStringList currentDashNames() const = 0;
    virtual void addCurrentDashWithName(const QString &name) = 0;
    // The window the sheet is attached to; may be null.
    [[nodiscard]] virtual QWidget *saveNameAttachWindow() const = 0;
};

inline constexpr char kSaveNamedDashAutosaveName[] = "CLVSaveNamedDash";

class CLVDashSaveNamed : public NamedAttributeSheet {
public:
    explicit CLVDashSaveNamed(QWidget *parent = nullptr);
    ~CLVDashSaveNamed() override;

    // Not owned.
    void setHostDashesPanel(DashNamePanelHost *host) { host_ = host; }
    // Attaches to the host's window, clears nothing typed before, synchronises and shows.
    void runSaveNamedDash();
    void runSaveNamedDashWithTitle(const QString &title);

    void syncSaveNamedDashPanel();

protected:
    [[nodiscard]] QStringList takenNames() const override;
    void saveName(const QString &name) override;

private:
    DashNamePanelHost *host_ = nullptr;
    QString saveTitle_;
};

} // namespace velloran
