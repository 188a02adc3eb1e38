/*
 * Ends the shared life state, so surviving references read as null.
 */
#include "engine/core/object.h"

namespace zorvik {

Object::Object() : _life(std::make_shared<LifeState>(LifeState::Alive)) {}

Object::~Object() { *_life = LifeState::Dead; }

}  // namespace zorvik
