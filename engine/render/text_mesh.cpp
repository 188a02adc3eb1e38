/*
 * Keeps the shared list of enabled texts and works out where each is drawn.
 */
#include "engine/render/text_mesh.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/transform.h"

namespace zorvik {

namespace {
std::vector<TextMesh*>& EnabledList() {
    // Built on first use, so it exists however early a text is enabled.
    static std::vector<TextMesh*> texts;
    return texts;
}
}  // namespace

const std::vector<TextMesh*>& TextMesh::Enabled() {
    return EnabledList();
}
Mat4 TextMesh::DrawMatrix(const Quat& cameraRotation) const {
    if (!faceCamera) return transform.LocalToWorldMatrix();
    const Mat4 at = glm::translate(Mat4(1.0f), transform.Position());
    // Rotation comes from the camera alone; position and scale stay the transform's.
    return glm::scale(at * glm::mat4_cast(cameraRotation), transform.LossyScale());
}

void TextMesh::OnEnable() {
    EnabledList().push_back(this);
}
void TextMesh::OnDisable() {
    std::erase(EnabledList(), this);
}

}  // namespace zorvik
