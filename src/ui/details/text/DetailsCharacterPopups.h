// The item models of the character inspector's pop-ups. The three character pop-ups list
// thousands of characters: each is a QComboBox over a QStandardItemModel built once per family
// and kind (the code in Qt::UserRole, the heading item "None" tagged 0x10000 first), never a menu
// of thousands of actions. The family pop-up lists the families the text uses, sorted, then the
// other favourite families, with the two disabled spacer items between the groups.
//
// Used by the character inspector (DetailsCharacterInspector.cpp) and its benchmark.
#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <map>
#include <memory>

class QStandardItemModel;

namespace velloran {

// The item titled "- - - - - -" that a pop-up shows for an empty text, and the spacer pair
// between the family groups: "- - - - - -" and six spaces.
inline constexpr char kCharacterPopupPlaceholder[] = "- - - - - -";
inline constexpr char kCharacterPopupBlank[] = "      ";

enum class CharacterPopupKind { Alphanumeric, Extended, Control };
inline constexpr std::size_t kCharacterPopupKinds = 3;

// The models of one family, made when first asked for and kept.
class CharacterPopupModels {
public:
    CharacterPopupModels();
    ~CharacterPopupModels();
    // Empty models (only the heading) for a family without a font.
    [[nodiscard]] QStandardItemModel &model(const QString &family, CharacterPopupKind kind);
    // How many models were built (each family and kind once).
    [[nodiscard]] int buildCount() const { return builds_; }

private:
    std::map<QString, std::array<std::unique_ptr<QStandardItemModel>, kCharacterPopupKinds>> models_;
    int builds_ = 0;
};

// The family pop-up's titles: the favourites for the family and the families the text uses,
// duplicates removed, the used ones first and each group in ascending order, the placeholder
// and the six spaces standing between the groups (when both are there).
[[nodiscard]] QStringList characterFamilyTitles(const QStringList &favorites, const QStringList &familiesUsed);
// The titles as items; the spacer items are disabled.
void fillCharacterFamilyModel(QStandardItemModel &model, const QStringList &titles);

} // namespace velloran
