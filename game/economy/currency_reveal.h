#pragma once
// Keeps a counter out of sight until the player owns some of its currency: gems join the currency
// bar with the first gems, appearing as they start to fly in. Hidden, the counter still hears
// and stores every change.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "engine/ui/canvas_group.h"
#include "game/economy/currency_controller.h"

namespace zorvik {

class CurrencyReveal : public Component {
public:
    Ref<CurrencyController> counter;
    Ref<CanvasGroup> group;

    bool IsRevealed() const { return _revealed; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void OnEarnedViewport(CurrencySaveController::CurrencyType type, Vec2, int, int amount);
    void OnEarnedWorld(CurrencySaveController::CurrencyType type, Vec3, int, int amount);
    void OnEarned(CurrencySaveController::CurrencyType type, int amount);
    void Incoming(CurrencySaveController::CurrencyType type, int amount);
    void Apply(bool revealed);

    bool _incoming = false;
    bool _revealed = true;
};

}  // namespace zorvik
