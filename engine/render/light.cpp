/*
 * Lists enabled lights in order; when the newest goes, Main falls back to the one enabled before
 * it, or null.
 */
#include "engine/render/light.h"

#include <vector>

namespace zorvik {

namespace {
std::vector<Light*>& ActiveLights() {
    static std::vector<Light*> lights;
    return lights;
}
}  // namespace

void Light::OnEnable() {
    ActiveLights().push_back(this);
}
void Light::OnDisable() {
    std::erase(ActiveLights(), this);
}
Light* Light::Main() {
    return ActiveLights().empty() ? nullptr : ActiveLights().back();
}

}  // namespace zorvik
