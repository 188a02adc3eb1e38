/*
 * Keeps one program-wide list of enabled cameras, picks the live one from it and works out a
 * camera's pose on demand. A shared counter stamps cameras so that equal priorities still have a
 * winner.
 */
#include "engine/render/virtual_camera.h"

#include <algorithm>

namespace zorvik {

namespace {
std::vector<VirtualCamera*>& EnabledList() {
    static std::vector<VirtualCamera*> cameras;
    return cameras;
}
unsigned long long g_nextStamp = 0;
}  // namespace

void VirtualCamera::SetPriority(int priority) {
    _priority = priority;
    _stamp = ++g_nextStamp;
}

void VirtualCamera::OnEnable() {
    _stamp = ++g_nextStamp;
    EnabledList().push_back(this);
}

void VirtualCamera::OnDisable() {
    // The list holds plain pointers, so a camera must leave it before it is destroyed.
    std::erase(EnabledList(), this);
}

const std::vector<VirtualCamera*>& VirtualCamera::Enabled() {
    return EnabledList();
}

VirtualCamera* VirtualCamera::Live() {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* camera : EnabledList()) {
        // With priority 10 at stamps 3 and 5 and priority 20 at stamp 1, the last wins; without
        // it, stamp 5 does.
        if (!best || camera->_priority > best->_priority ||
            (camera->_priority == best->_priority && camera->_stamp > best->_stamp))
            best = camera;
    }
    return best;
}

VirtualCamera::State VirtualCamera::CurrentState() const {
    State state{transform.Position(), transform.Rotation(), lens};
    if (Transform* target = follow.Get())
        state.position = target->Position() +
                         (followInTargetSpace ? target->Rotation() * followOffset : followOffset);
    if (Transform* target = lookAt.Get()) {
        // Aims from the followed position, so following must come first.
        const Vec3 to = target->TransformPoint(lookAtOffset) - state.position;
        // A target at the camera's own position gives no direction to normalize; the transform's
        // rotation stays.
        if (glm::length(to) > 1e-5f) state.rotation = LookRotation(glm::normalize(to));
    }
    return state;
}

}  // namespace zorvik
