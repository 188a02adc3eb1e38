#include "engine/render/text_mesh.h"

#include <algorithm>

namespace zorvik {

namespace {
std::vector<TextMesh*>& EnabledList() {
    static std::vector<TextMesh*> texts;
    return texts;
}
}  // namespace

const std::vector<TextMesh*>& TextMesh::Enabled() {
    return EnabledList();
}
void TextMesh::OnEnable() {
    EnabledList().push_back(this);
}
void TextMesh::OnDisable() {
    std::erase(EnabledList(), this);
}

}  // namespace zorvik
