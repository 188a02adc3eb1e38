#pragma once
// The kinds of upgrade, by the number that indexes their saved level. The upgrade grid's items
// name it UpgradeItem::UpgradeType; it lives on its own so that the authored table can use it too.

#include <array>

#include "game/util/enum_names.h"

namespace zorvik {

enum class UpgradeType {
    Health = 0,
    Damage = 1,
    AttackSpeed = 2,
    T1 = 3,
    T2 = 4,
    T3 = 5,
    T4 = 6,
    T5 = 7,
    T6 = 8,
    T7 = 9,
};

template <>
struct EnumNames<UpgradeType> {
    static constexpr std::array<EnumName<UpgradeType>, 10> entries{{
        {"Health", UpgradeType::Health},
        {"Damage", UpgradeType::Damage},
        {"AttackSpeed", UpgradeType::AttackSpeed},
        {"T1", UpgradeType::T1},
        {"T2", UpgradeType::T2},
        {"T3", UpgradeType::T3},
        {"T4", UpgradeType::T4},
        {"T5", UpgradeType::T5},
        {"T6", UpgradeType::T6},
        {"T7", UpgradeType::T7},
    }};
};

}  // namespace zorvik
