#pragma once
// Marks the root of a road piece: the stage id it was made for. The piece's path is the
// SplineComputer on the same object.

#include <string>

#include "engine/core/component.h"

namespace zorvik {

class Stage : public Component {
public:
    std::string ID;
};

}  // namespace zorvik
