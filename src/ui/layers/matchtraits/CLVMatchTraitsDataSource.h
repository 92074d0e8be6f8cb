// The match traits outline's model: the trait tree (which it owns) as rows of two columns, the
// node's name ("Name") and its switch ("Include", whose value is the node's flag word under
// kMatchTraitFlagsRole). A row is named by its node's trait tag (its internal id), never by a
// pointer, so a row always reads the tree's current flag word.
#pragma once

#include "application/matchtraits/CLVMatchTrait.h"

#include <QAbstractItemModel>

namespace velloran {

inline constexpr char kMatchTraitSettingsKey[] = "CLVMatchTraitSettings";
inline constexpr int kMatchTraitNameColumn = 0;
inline constexpr int kMatchTraitIncludeColumn = 1;
// The node's flag word, as a qulonglong.
inline constexpr int kMatchTraitFlagsRole = Qt::UserRole + 1;

class CLVMatchTraitsDataSource final : public QAbstractItemModel {
public:
    // Builds the tree and loads what the user defaults hold under "CLVMatchTraitSettings".
    explicit CLVMatchTraitsDataSource(QObject *parent = nullptr);

    [[nodiscard]] CLVMatchTrait &panelTargetMatchTrait() { return tree_; }
    [[nodiscard]] const CLVMatchTrait &panelTargetMatchTrait() const { return tree_; }
    // The row of a trait tag; invalid for a tag outside the tree.
    [[nodiscard]] QModelIndex indexForTag(std::uint32_t tag, int column = kMatchTraitNameColumn) const;
    [[nodiscard]] static std::uint32_t tagOf(const QModelIndex &index) { return std::uint32_t(index.internalId()); }
    // Every switch of the family of the tag is shown again.
    void switchesChanged(std::uint32_t tag);
    // The whole tree into the user defaults, written at once.
    void storeSettings() const;

    [[nodiscard]] QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    [[nodiscard]] QModelIndex parent(const QModelIndex &child) const override;
    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    [[nodiscard]] const MatchTraitSet *nodeOf(const QModelIndex &index) const;

    CLVMatchTrait tree_;
};

} // namespace velloran
