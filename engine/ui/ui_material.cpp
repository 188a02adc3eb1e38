/*
 * Reads effect parameters by number, with names numbered in one table shared by all materials.
 */
#include "engine/ui/ui_material.h"

#include <mutex>

namespace zorvik {

// Numbers start at 1 and a known name keeps its own. The lock guards the shared table.
int UiMaterial::PropertyToID(std::string_view name) {
    static std::mutex lock;
    static std::unordered_map<std::string, int> ids;
    std::lock_guard<std::mutex> guard(lock);
    const auto [it, added] = ids.try_emplace(std::string(name), int(ids.size()) + 1);
    return it->second;
}

float UiMaterial::GetFloat(int id, float fallback) const {
    const auto it = _floats.find(id);
    return it == _floats.end() ? fallback : it->second;
}

Rgba UiMaterial::GetColor(int id, const Rgba& fallback) const {
    const auto it = _colors.find(id);
    return it == _colors.end() ? fallback : it->second;
}

// Asking about an unknown name also gives it a number.
bool UiMaterial::HasProperty(std::string_view name) const {
    const int id = PropertyToID(name);
    return _floats.count(id) > 0 || _colors.count(id) > 0;
}

}  // namespace zorvik
