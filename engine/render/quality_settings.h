#pragma once
// The engine's graphics quality levels: what each level costs the renderer. The game picks a level
// by index; switching applies the cheap settings at once (shadow map, particles) and leaves the
// expensive ones (the anti-aliased render target) for the next time the target is made, unless
// asked to apply them now.

#include <string>
#include <vector>

namespace zorvik {

class QualitySettings {
public:
    struct Level {
        std::string name;
        int shadowResolution = 1024;  // texels along each side of the shadow map
        int softShadowTaps = 3;       // filter width of soft shadows (taps along each axis)
        int antiAliasing = 0;         // multisample count, 0 for none
        float particleScale = 1.0f;   // share of every particle system's counts that is emitted
    };

    static const std::vector<Level>& Levels();
    static int LevelCount() { return int(Levels().size()); }
    static int GetQualityLevel() { return _current; }
    // Out-of-range indices are clamped to the table.
    static void SetQualityLevel(int index, bool applyExpensiveChanges = true);
    static const Level& Current() { return Levels()[std::size_t(_current)]; }

    // Bumped whenever expensive changes were asked for; the renderer rebuilds its target then.
    static unsigned ExpensiveChangeCount() { return _expensiveChanges; }

private:
    static inline int _current = 2;
    static inline unsigned _expensiveChanges = 0;
};

}  // namespace zorvik
