#include "engine/render/quality_settings.h"

#include <algorithm>

#include "engine/render/particle_system.h"

namespace zorvik {

const std::vector<QualitySettings::Level>& QualitySettings::Levels() {
    // Level 0 is the floor for machines that can barely draw; the game offers 1 to 3.
    static const std::vector<Level> levels = {
        {"Very Low", 512, 1, 0, 0.35f},
        {"Low", 1024, 1, 0, 0.5f},
        {"Medium", 1024, 3, 2, 0.75f},
        {"High", 2048, 3, 4, 1.0f},
    };
    return levels;
}

void QualitySettings::SetQualityLevel(int index, bool applyExpensiveChanges) {
    _current = std::clamp(index, 0, LevelCount() - 1);
    ParticleSystem::SetQualityScale(Current().particleScale);
    if (applyExpensiveChanges) ++_expensiveChanges;
}

}  // namespace zorvik
