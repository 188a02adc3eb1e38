#include "game/scene/models/ship_framing.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/mesh_renderer.h"
#include "game/puzzle/level_loader.h"
#include "game/puzzle/ship.h"
#include "game/scene/models/ship_dresser.h"

namespace zorvik {

namespace {

// The corners of what `ship` shows, in its own space: where they will be once it is docked at
// the world's origin.
std::vector<Vec3> DockedCorners(const Ship& ship) {
    std::vector<Vec3> corners;
    const ShipDresser* dresser = ship.GetComponent<ShipDresser>();
    if (!dresser) return corners;
    for (const MeshRenderer* part : {dresser->hull, dresser->cabin, dresser->frame}) {
        if (!part || !part->mesh) continue;
        const Bounds bounds = part->mesh->LocalBounds();
        for (int i = 0; i < 8; ++i) {
            const Vec3 corner{i & 1 ? bounds.Max().x : bounds.Min().x,
                              i & 2 ? bounds.Max().y : bounds.Min().y,
                              i & 4 ? bounds.Max().z : bounds.Min().z};
            corners.push_back(
                ship.transform.InverseTransformPoint(part->transform.TransformPoint(corner)));
        }
    }
    return corners;
}

}  // namespace

void ShipFraming::Remember() {
    if (VirtualCamera* camera = startCamera.Get())
        _authoredDistance = glm::distance(camera->transform.Position(), target);
}

float ShipFraming::Distance() const {
    const VirtualCamera* camera = startCamera.Get();
    return camera ? glm::distance(camera->transform.Position(), target) : 0.0f;
}

bool ShipFraming::Fits(const std::vector<Vec3>& corners, float distance) const {
    const VirtualCamera& camera = *startCamera;
    const Quat turn = camera.transform.Rotation();
    const Vec3 eye = target - turn * Vec3{0, 0, 1} * distance;
    const Mat4 view = glm::lookAtLH(eye, eye + turn * Vec3{0, 0, 1}, turn * Vec3{0, 1, 0});
    const Mat4 projection =
        glm::perspectiveLH_NO(glm::radians(camera.lens.fieldOfView), designAspect,
                              camera.lens.nearClipPlane, camera.lens.farClipPlane);
    for (const Vec3& corner : corners) {
        const Vec4 clip = projection * view * Vec4(corner, 1.0f);
        if (clip.w <= 0) return false;
        const Vec2 at = Vec2(clip) / clip.w * 0.5f + 0.5f;
        if (at.x < viewMin.x || at.y < viewMin.y || at.x > viewMax.x || at.y > viewMax.y)
            return false;
    }
    return true;
}

void ShipFraming::Frame(const Ship& ship) {
    VirtualCamera* camera = startCamera.Get();
    if (!camera || _authoredDistance <= 0) return;
    const std::vector<Vec3> corners = DockedCorners(ship);
    float close = _authoredDistance, far = _authoredDistance;
    // Back off until the ship fits (or give up at four times the authored distance), then close
    // in on the nearest distance that still fits.
    while (!corners.empty() && !Fits(corners, far) && far < _authoredDistance * 4) far *= 1.25f;
    if (corners.empty() || Fits(corners, close)) {
        far = close;
    } else {
        for (int step = 0; step < 20; ++step) {
            const float middle = (close + far) * 0.5f;
            (Fits(corners, middle) ? far : close) = middle;
        }
    }
    const Vec3 forward = camera->transform.Rotation() * Vec3{0, 0, 1};
    camera->transform.SetPosition(target - forward * far);
}

void ShipFraming::LateUpdate() {
    LevelLoader* loader = levelLoader.Get();
    Ship* ship = loader ? loader->activeShip.Get() : nullptr;
    const ShipDresser* dresser = ship ? ship->GetComponent<ShipDresser>() : nullptr;
    if (!ship || !dresser) return;
    // The ship is dressed for its stage once the stage is on it; frame it again whenever that
    // changes.
    if (ship == _framed.Get() && dresser->FittedResolution() == _framedSize) return;
    _framed = ship;
    _framedSize = dresser->FittedResolution();
    Frame(*ship);
}

}  // namespace zorvik
