#pragma once
// The pop-up that offers a bonus run: what it is and what it pays, a button to run it when one is
// earned (or how many wins the next one needs), and a close button that keeps it for later.

#include <functional>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace zorvik {

class BonusRunOffer : public Component {
public:
    Ref<Button> playButton;
    Ref<Button> closeButton;
    Ref<Text> statusText;
    Ref<Text> payText;
    // What a run pays, written into `payText` in the player's language each time it opens.
    int goldPerCoin = 0;
    int finishGold = 0;
    // Asked each time the pop-up opens.
    std::function<bool()> isReady;
    std::function<int()> winsToNext;
    std::function<void()> play;

    void Open();
    void Close();
    bool IsOpen() const { return gameObject.IsActiveSelf(); }

protected:
    void Awake() override;

private:
    void Play();
};

}  // namespace zorvik
