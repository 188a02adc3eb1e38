#pragma once
// The full-screen cover that hides a change of screens. One transition closes the cover, runs the
// caller's "closed" step (the new panel opens behind it), opens the cover again and runs the
// "finished" step. While it runs the cover takes every touch, so nothing beneath can be pressed.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/core/event_manager.h"

namespace zorvik {

class FadePanel : public Component {
public:
    enum class FadeType { VerticalFade = 0, HorizontalFade = 1, Grow = 2 };

    // Halves that slide together from either side and apart again.
    Ref<RectTransform> left;
    Ref<RectTransform> right;
    // Full-screen image whose alpha fades in and out.
    Ref<Image> fullImage;
    // Shape that grows from nothing until it covers the screen.
    Ref<Image> growImage;
    FadeType fadeType = FadeType::VerticalFade;
    // Time base of the alpha fade (each half) and of the grow look (both halves together).
    float fadeDuration = 0.5f;

    // Plays the chosen look; either callback may be empty. Returns at once.
    void PlayFadeAnimation(Action onClosedCallback, Action onFinishCallBack);
    // Open: fully visible and taking the pointer; closed: invisible and letting it through.
    void SetCanvas(bool open);

    void FadePanelVersion1(Action onClosedCallback, Action onFinishCallBack);
    void FadePanelVersion2(Action onClosedCallback, Action onFinishCallBack);
    void CircleAnimation(Action closedCallback, Action finishCallBack);

    // Where the halves wait off screen, in canvas units from the centre, on a portrait screen; a
    // wider one moves them out to its edges (SlideOffset).
    static constexpr float kHalfOffset = 780.0f;
    // The grown shape's scale on a portrait screen; a wider one grows it until it covers the
    // corners.
    static constexpr float kGrowScale = 50.0f;

    // How far each half slides: far enough that the two halves cover the whole cover rectangle.
    float SlideOffset() const;
    // The scale at which the grow shape covers the whole cover rectangle.
    float GrowScale() const;

protected:
    void Awake() override;

private:
    void Finish(const Action& onFinish);

    CanvasGroup* _canvasGroup = nullptr;
};

}  // namespace zorvik
