#pragma once
// The stage progress of the level being played: up to three frames joined by links, each filled
// once its stage has been reached.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"

namespace zorvik {

class StageDisplay : public Component {
public:
    Ref<Image> stage1Frame;
    Ref<Image> stage1Fill;
    Ref<Image> link1;
    Ref<Image> stage2Frame;
    Ref<Image> stage2Fill;
    Ref<Image> link2;
    Ref<Image> stage3Frame;
    Ref<Image> stage3Fill;

    void OnStageIndexChanged(int stageIndex, int stagesCount);

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace zorvik
