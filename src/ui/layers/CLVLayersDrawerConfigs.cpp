// The layers drawer's named layer configurations: the pop-up above the table lists those the
// drawing stores (sorted by name, case ignored) and shows the one the drawing's set-up matches;
// choosing one applies it, the add button saves the current set-up under a name asked for in the
// shared name sheet, and the delete button removes the matched configuration.
#include "ui/layers/CLVLayersDrawer.h"

#include "foundation/LocalizedStrings.h"
#include "model/document/CLVLayersConfiguration.h"
#include "ui/layers/LayersDrawerLayout.h"
#include "ui/panels/named/CLVDashSaveNamed.h"

#include <QComboBox>
#include <QPushButton>

#include <algorithm>
#include <vector>

namespace velloran {

namespace {

// An entry whose name is missing or is not a string gives an empty string, which the callers take
// as "no name" and pass over.
QString configurationName(const PlistValue &entry)
{
    const PlistValue &name = entry.toDictionary().value(QString::fromLatin1(kNameLayersConfigKey));
    return name.isString() ? name.toString() : QString();
}

// Works on a copy and leaves its argument alone. The sort is stable, so names that differ only in
// case keep their stored order: "Plan", "attic", "plan" becomes "attic", "Plan", "plan". Entries
// without a name compare as empty and come first.
PlistArray sortedConfigurations(const PlistArray &list)
{
    if (list.count() < 2)
        return list;
    std::vector<PlistValue> entries(list.begin(), list.end());
    std::stable_sort(entries.begin(), entries.end(), [](const PlistValue &a, const PlistValue &b) {
        return configurationName(a).compare(configurationName(b), Qt::CaseInsensitive) < 0;
    });
    PlistArray sorted;
    sorted.reserve(Index(entries.size()));
    for (PlistValue &entry : entries)
        sorted.append(std::move(entry));
    return sorted;
}

} // namespace

void CLVLayersDrawer::buildConfigControls()
{
    layerConfigPopup_ = new QComboBox(configView_);
    layerConfigPopup_->setGeometry(kLayersTableX, 2, 150, 22);
    // The pop-up is also the connection's context object, so the connection ends with the widget.
    // Item 0 is the heading and not a configuration; the names are passed on by their text, which
    // loadLayerConfig looks up again.
    QObject::connect(layerConfigPopup_, &QComboBox::activated, layerConfigPopup_, [this](int item) {
        if (fillingControls_)
            return;
        if (item == 0)
            layerConfigPopupButtonAction();
        else
            loadLayerConfig(layerConfigPopup_->itemText(item));
    });
    layerConfigAddButton_ = new QPushButton(QStringLiteral("+"), configView_);
    // The pop-up is 150 wide, so 154 leaves a gap of 4; this button ends at 176, and the delete
    // button follows at 178.
    layerConfigAddButton_->setGeometry(kLayersTableX + 154, 2, 22, 22);
    layerConfigAddButton_->setToolTip(clvLocalizedString(QStringLiteral("Save the layers as a configuration")));
    QObject::connect(layerConfigAddButton_, &QPushButton::clicked, layerConfigAddButton_, [this] { layerConfigAddAction(); });
    layerConfigDeleteButton_ = new QPushButton(QStringLiteral("-"), configView_);
    layerConfigDeleteButton_->setGeometry(kLayersTableX + 178, 2, 22, 22);
    layerConfigDeleteButton_->setToolTip(clvLocalizedString(QStringLiteral("Delete the configuration")));
    QObject::connect(layerConfigDeleteButton_, &QPushButton::clicked, layerConfigDeleteButton_,
                     [this] { layerConfigDeleteAction(); });
}

// Refills the pop-up and currentLayersConfigs_ together from the document, and must run after each
// change of the stored list. Item 0 is the heading, item 1 the separator, and the names start at
// item 2, so the configuration at index 0 belongs to item 2. With nothing stored only the heading
// remains.
void CLVLayersDrawer::buildLayerConfigurationPopup()
{
    fillingControls_ = true;
    layerConfigPopup_->clear();
    layerConfigPopup_->addItem(clvLocalizedString(QStringLiteral("Layers Configuration")));
    currentLayersConfigs_.clear();
    const CLVDocument *document = graphicDocument();
    if (document && !document->layersConfigurations().isEmpty()) {
        layerConfigPopup_->insertSeparator(1);
        currentLayersConfigs_.reserve(std::size_t(document->layersConfigurations().count()));
        for (const PlistValue &entry : document->layersConfigurations()) {
            CLVLayersConfiguration configuration;
            configuration.loadPropertyListRepresentation(entry.toDictionary());
            // A nameless entry is left out of both the pop-up and currentLayersConfigs_, which
            // keeps the two in step; the document still holds it.
            if (configuration.nameLayersConfiguration().isEmpty())
                continue;
            layerConfigPopup_->addItem(configuration.nameLayersConfiguration());
            currentLayersConfigs_.push_back(std::move(configuration));
        }
    }
    // Cleared before the sync, because syncLayersConfigPopup sets and clears the same flag itself.
    fillingControls_ = false;
    syncLayersConfigPopup();
}

// Starts from the heading and then picks one of three states. Without a document or with a single
// layer everything is disabled; with no match only saving is possible; with a match its name is
// shown and only deleting is possible.
void CLVLayersDrawer::syncLayersConfigPopup()
{
    fillingControls_ = true;
    layerConfigPopup_->setCurrentIndex(0);
    fillingControls_ = false;
    const CLVDocument *document = graphicDocument();
    if (!document || document->layers().size() == 1) {
        layerConfigPopup_->setEnabled(false);
        layerConfigAddButton_->setEnabled(false);
        layerConfigDeleteButton_->setEnabled(false);
        return;
    }
    layerConfigPopup_->setEnabled(true);
    layerConfigAddButton_->setEnabled(true);
    layerConfigDeleteButton_->setEnabled(false);
    if (currentLayersConfigs_.empty())
        return;
    // The drawing's present set-up is captured as a configuration without a name, just for the
    // comparison. The first stored one that matches wins.
    const CLVLayersConfiguration current(QString(), *document);
    const auto match = std::find_if(currentLayersConfigs_.begin(), currentLayersConfigs_.end(),
                                    [&current](const CLVLayersConfiguration &saved) { return saved.targetMatches(current); });
    if (match == currentLayersConfigs_.end())
        return;
    fillingControls_ = true;
    layerConfigPopup_->setCurrentIndex(layerConfigPopup_->findText(match->nameLayersConfiguration()));
    fillingControls_ = false;
    // Deleting goes by the name the pop-up shows, so it is enabled only here, where a name has
    // been selected. Adding is off because this set-up is already stored.
    layerConfigDeleteButton_->setEnabled(true);
    layerConfigAddButton_->setEnabled(false);
}

// Choosing the heading applies nothing: the pop-up returns to the matching configuration, or stays
// on the heading if there is none.
void CLVLayersDrawer::layerConfigPopupButtonAction()
{
    syncLayersConfigPopup();
}

void CLVLayersDrawer::loadLayerConfig(const QString &title)
{
    CLVDocument *document = graphicDocument();
    if (!document || title.isEmpty())
        return;
    // The iterator points into currentLayersConfigs_, which buildLayerConfigurationPopup clears,
    // so it must not be used after the rebuild below.
    const auto chosen = std::find_if(currentLayersConfigs_.begin(), currentLayersConfigs_.end(),
                                     [&title](const CLVLayersConfiguration &saved) { return saved.nameLayersConfiguration() == title; });
    if (chosen == currentLayersConfigs_.end())
        return;
    chosen->applyToDocument(*document);
    // The stored configuration becomes what applying it made: layers added since it was saved
    // are in it from now on.
    PlistArray list = document->layersConfigurations();
    for (Index entry = 0; entry < list.count(); ++entry) {
        if (configurationName(list.at(entry)) == title) {
            list.replace(entry, PlistValue(CLVLayersConfiguration(title, *document).propertyListRepresentation()));
            break;
        }
    }
    document->setLayersConfigurations(sortedConfigurations(list));
    // The rebuild comes first, so that the full sync compares the drawing with the configuration
    // as just stored again and not with the earlier one.
    buildLayerConfigurationPopup();
    syncLayersDrawer();
}

void CLVLayersDrawer::layerConfigAddAction()
{
    // The sheet is made at first use and then reused. It is a child of background_; if it is
    // destroyed with that view, the QPointer turns null and the next call makes a new one. Nothing
    // is stored here: the name comes back through addCurrentDashWithName.
    if (!nameLayerConfigPanel_) {
        nameLayerConfigPanel_ = new CLVDashSaveNamed(background_);
        nameLayerConfigPanel_->setHostDashesPanel(this);
    }
    nameLayerConfigPanel_->runSaveNamedDashWithTitle(clvLocalizedString(QStringLiteral("Name")));
}

// Reads the document's list and not the pop-up, so the heading is never among the names. Without a
// document the list is empty.
QStringList CLVLayersDrawer::currentDashNames() const
{
    QStringList names;
    if (const CLVDocument *document = graphicDocument()) {
        for (const PlistValue &entry : document->layersConfigurations()) {
            if (const QString name = configurationName(entry); !name.isEmpty())
                names.append(name);
        }
    }
    return names;
}

// Captures the set-up at the moment the name arrives, not when the sheet was opened. The new entry
// is appended and the sort puts it in its place.
void CLVLayersDrawer::addCurrentDashWithName(const QString &name)
{
    CLVDocument *document = graphicDocument();
    if (!document || name.isEmpty())
        return;
    PlistArray list = document->layersConfigurations();
    list.append(PlistValue(CLVLayersConfiguration(name, *document).propertyListRepresentation()));
    document->setLayersConfigurations(sortedConfigurations(list));
    buildLayerConfigurationPopup();
    syncLayersConfigPopup();
}

QWidget *CLVLayersDrawer::saveNameAttachWindow() const
{
    // background_ is a QPointer, so once the view is gone the answer is null.
    return background_ ? background_->window() : nullptr;
}

void CLVLayersDrawer::layerConfigDeleteAction()
{
    CLVDocument *document = graphicDocument();
    if (!document)
        return;
    const PlistArray &list = document->layersConfigurations();
    // The delete button is enabled only while a stored configuration matches, so a single entry
    // needs no search by name and the list simply becomes empty.
    if (list.count() == 1) {
        document->setLayersConfigurations(PlistArray());
        buildLayerConfigurationPopup();
        return;
    }
    // Index 0 is the heading; with it showing, the title stays empty, nothing is removed and the
    // pop-up is only refilled.
    const QString title = layerConfigPopup_->currentIndex() > 0 ? layerConfigPopup_->currentText() : QString();
    if (!title.isEmpty()) {
        PlistArray kept;
        // Names are compared exactly, unlike in the sort: deleting "Plan" keeps "plan".
        for (const PlistValue &entry : list) {
            // Entries without a name are never shown, and kept.
            if (configurationName(entry) != title)
                kept.append(entry);
        }
        document->setLayersConfigurations(kept);
    }
    buildLayerConfigurationPopup();
}

} // namespace velloran
