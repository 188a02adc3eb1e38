/*
 * Enabled environments queue up in the order they were enabled; the last one supplies the look,
 * and disabling it hands the look back to the one enabled before it.
 */
#include "engine/render/environment.h"

#include <algorithm>

namespace zorvik {

namespace {
std::vector<Environment*>& EnabledList() {
    static std::vector<Environment*> environments;
    return environments;
}
}  // namespace

void Environment::OnEnable() {
    EnabledList().push_back(this);
}
void Environment::OnDisable() {
    std::erase(EnabledList(), this);
}
Environment* Environment::Current() {
    return EnabledList().empty() ? nullptr : EnabledList().back();
}

const EnvironmentLook& Environment::CurrentLook() {
    static const EnvironmentLook defaults;
    const Environment* current = Current();
    return current ? current->look : defaults;
}

}  // namespace zorvik
