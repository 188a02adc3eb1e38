#pragma once
// The authored wheel of fortune (content/retention/wheel.json): the time between free spins, the
// start angle of each segment and its gift, the spin's length and turn, and the gem price of a
// spin while the free one is not ready (the game shows no adverts to pay for it).

#include <array>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/math.h"
#include "game/util/content_errors.h"
#include "game/util/enum_names.h"
#include "game/util/json_field.h"

namespace zorvik {

struct WheelData {
    // Values equal the matching currency types.
    enum class GiftType { Gold = 0, Gem = 1 };
    struct Gift {
        GiftType giftType = GiftType::Gold;
        int amount = 0;
        friend bool operator==(const Gift&, const Gift&) = default;
    };

    // Hours, minutes, seconds.
    Vec3 freeSpinTime{2, 0, 0};
    // Degrees, ascending within 0 to 360: segment i starts at angles[i].
    std::vector<int> angles;
    // One per angle, in the same order.
    std::vector<Gift> gifts;
    float rotateDuration = 4;
    // The random turn of one spin, in degrees.
    Vec2 rotateRange{1080, 2160};
    int spinPrice = 20;

    static std::optional<WheelData> Read(const nlohmann::json& document, const std::string& file,
                                         ContentErrors& errors);
    static std::optional<WheelData> Load(const std::string& path, ContentErrors& errors,
                                         const std::string& file = {});
};

bool ReadJson(const JsonField& field, WheelData::Gift& out);

template <>
struct EnumNames<WheelData::GiftType> {
    using T = WheelData::GiftType;
    static constexpr std::array<EnumName<T>, 2> entries{{{"Gold", T::Gold}, {"Gem", T::Gem}}};
};

}  // namespace zorvik
