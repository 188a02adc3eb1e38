#pragma once
// How much of a mipmapped UI texture the screen needs. Levels finer than any draw samples are
// memory for nothing (the sprite atlas's full size is three quarters of it), so the renderer
// leaves them out until a draw reaches them: a bigger window, or a picture drawn larger.

#include <climits>

#include "engine/render/ui_draw_list.h"

namespace zorvik::ui_texture_detail {

// Nothing in the list samples the texture.
constexpr int kUnused = INT_MAX;

// The finest mip level that any Sprite or Shine triangle of `list` drawn from `texture` samples
// with trilinear filtering: floor(log2) of its texels per screen pixel along the screen axis
// that crosses the most, 0 for a magnified one, and never finer than its vertices' native
// level (art baked finer than the layout needs no more than that). kUnused when none draws
// from it.
int FinestLevelSampled(const UiDrawList& list, const UiTexture& texture);

// The finest level a canvas drawn at `pixelsPerUnit` screen pixels a layout unit can reach,
// for art made at one texel a unit and drawn no larger than it was made: a guess before the
// first draw, which the draws themselves correct.
int LevelForScale(float pixelsPerUnit);

}  // namespace zorvik::ui_texture_detail
