// Fills a drawing window's toolbar from the "DocumentToolbar" configuration through the window's
// toolbar delegate, follows every change of that configuration, and enables the items after
// each batch of user input and when the selection changes (never on a periodic timer).
//
// It lives as a child of the toolbar. The print and show-colours items are built here, as the
// platform's toolbar would build them: print runs the window's print command, show colours
// toggles the application's colour panel.
#pragma once

#include "foundation/LiveObjects.h"
#include "ui/toolbar/DocumentToolbarConfiguration.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <vector>

namespace velloran {

class CLVDocToolbarDelegate;
class CLVDocumentController;
class CLVToolbarItem;
class UserDefaults;

class DocumentToolbarController : public QObject {
public:
    DocumentToolbarController(CLVToolbar &toolbar, CLVDocToolbarDelegate &delegate, UserDefaults &defaults);
    ~DocumentToolbarController() override;

    // The controller of a toolbar; none for a toolbar without one.
    [[nodiscard]] static DocumentToolbarController *of(const CLVToolbar &toolbar);

    [[nodiscard]] CLVToolbar &toolbar() const;
    [[nodiscard]] CLVDocToolbarDelegate *delegate() const { return delegate_; }
    [[nodiscard]] UserDefaults &defaults() const { return defaults_; }
    // The delegate goes away: items are no longer built.
    void detachDelegate() { delegate_ = nullptr; }

    // A new item for any allowed identifier, the two platform items included; none otherwise.
    [[nodiscard]] std::unique_ptr<CLVToolbarItem> itemForIdentifier(const QString &identifier) const;
    // The toolbar's items in order.
    [[nodiscard]] std::vector<CLVToolbarItem *> items() const;
    // The toolbar as it stands.
    [[nodiscard]] DocumentToolbarConfiguration currentConfiguration() const;
    // Rebuilds the items and sets the modes; an identifier that may not repeat is kept once.
    void applyConfiguration(const DocumentToolbarConfiguration &configuration);
    // Writes the configuration; every window, this one included, then follows it.
    void saveConfiguration(const DocumentToolbarConfiguration &configuration);
    // Enables every item as its target validates it.
    void validateItems();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void scheduleValidation();
    void removeAllItems();

    CLVDocToolbarDelegate *delegate_;
    UserDefaults &defaults_;
    bool validationScheduled_ = false;
    LiveObjects<DocumentToolbarController>::Entry live_{this};
};

// Fills the window's toolbar when its delegate is the real one, and keeps it in step.
void installDocumentToolbar(CLVDocumentController &controller);

} // namespace velloran
