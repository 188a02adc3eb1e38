#pragma once
// Marks the finish piece that ends every road; it carries a path like any other piece.

#include "engine/core/component.h"

namespace zorvik {

class FinishController : public Component {};

}  // namespace zorvik
