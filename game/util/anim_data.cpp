/*
 * Caches which single axes a motion channel drives and samples its curves; after animVector
 * changes, Init must run again before Value follows the new axis bits.
 */
#include "game/util/anim_data.h"

namespace zorvik {

void AnimData::Init() {
    enabledX = EnabledX();
    enabledY = EnabledY();
    enabledZ = EnabledZ();
}

Vec3 AnimData::Value(float t) const {
    if (EnabledAll()) {
        const float v = allAnim.Evaluate(t);
        return {v, v, v};
    }
    return {enabledX ? x.Evaluate(t) : 0.0f, enabledY ? y.Evaluate(t) : 0.0f,
            enabledZ ? z.Evaluate(t) : 0.0f};
}

}  // namespace zorvik
