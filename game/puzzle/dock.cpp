/*
 * Keeps the row of taken blocks and settles each placement in data at once, while the models catch
 * up through delayed tweens. PlaceGameBlock drives it: it snapshots the slots, picks one, shifts
 * blocks to make room, starts the jump, then lets MatchIfPossible clear and compact the row before
 * testing for a loss. The slots are therefore already in their final state when the jump begins.
 * RevertSlots rebuilds the row from the snapshot with fresh models when undo is used.
 */
#include "game/puzzle/dock.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/tween/tween.h"
#include "game/core/event_manager.h"
#include "game/core/game_manager.h"
#include "game/core/gameplay_controller.h"
#include "game/feedback/audio_controller.h"
#include "game/feedback/haptic_manager.h"
#include "game/puzzle/game_block.h"

namespace zorvik {

namespace {

constexpr float kJumpPower = 5.0f;
constexpr float kJumpTime = 0.5f;
constexpr float kTurnTime = 0.3f;
constexpr float kShiftDelay = 0.3f;
constexpr float kSlideTime = 0.2f;
constexpr float kPopDelay = 0.5f;      // the matched blocks pop when the last one has landed
constexpr float kCloseUpDelay = 0.8f;  // the rest slide together once the pop has shrunk them
constexpr float kPopParticleDelay = 0.3f;
constexpr float kShrinkTime = 0.3f;
constexpr float kLoseDelay = 1.0f;

// Null both for a slot without a block and for a block that has no live model, so callers need one
// test.
GameBlock* ModelOf(const GridBlockPtr& block) {
    return block ? block->gameBlock.Get() : nullptr;
}

}  // namespace

void Dock::Awake() {
    EventManager::UndoPowerUsed.Subscribe(this, &Dock::RevertSlots);
}

void Dock::OnDestroy() {
    EventManager::UndoPowerUsed.Unsubscribe(this, &Dock::RevertSlots);
}

// The index is not checked here and must be a valid slot. A point at (2, 1, 0) gives (1.5, 1.5,
// 0); a slot without a point rests at (-0.5, 0.5, 0).
Vec3 Dock::RestingPosition(int index) const {
    const Transform* point = dockSlots[std::size_t(index)].placementPosition.Get();
    return (point ? point->Position() : Vec3{0, 0, 0}) + Vec3{-0.5f, 0.5f, 0.0f};
}

Quat Dock::RestingRotation(int index) const {
    const Transform* point = dockSlots[std::size_t(index)].placementPosition.Get();
    return point ? LookRotation(point->Forward(), {0, 1, 0}) : Quat{1, 0, 0, 0};
}

// With destroyModel false the model stays alive without a slot, which MatchIfPossible needs
// because the matched models still have to land and pop.
void Dock::ResetSlot(DockSlot& slot, bool destroyModel) {
    if (destroyModel && !slot.isEmpty)
        if (GameBlock* model = ModelOf(slot.gridBlock)) Destroy(model->gameObject);
    slot.gridBlock = nullptr;
    slot.isEmpty = true;
}

void Dock::ResetDock() {
    for (DockSlot& slot : dockSlots) ResetSlot(slot, true);
    // A snapshot from an earlier stage must never come back.
    _previousDockSlots.clear();
}

bool Dock::HasEmptySlot() const {
    return GetEmptySlotCount() > 0;
}

int Dock::GetEmptySlotCount() const {
    return int(std::count_if(dockSlots.begin(), dockSlots.end(),
                             [](const DockSlot& slot) { return slot.isEmpty; }));
}

// Scans from the right so that the answer lies just behind the last block of the colour, and
// otherwise takes the first empty slot. With red, red, blue, empty, empty a red block gets 2,
// though blue still stands there; a green one gets 3. The result equals the slot count when the
// colour's last block holds the last slot or no slot is free, so callers must check it.
int Dock::FindSuitableSlotIndex(const GameBlock& block) const {
    const TileColor color = block.gridBlock->tileColor;
    for (int i = int(dockSlots.size()) - 1; i >= 0; --i) {
        const DockSlot& slot = dockSlots[std::size_t(i)];
        if (!slot.isEmpty && slot.gridBlock && slot.gridBlock->tileColor == color) return i + 1;
    }
    for (int i = 0; i < int(dockSlots.size()); ++i)
        if (dockSlots[std::size_t(i)].isEmpty) return i;
    return int(dockSlots.size());
}

void Dock::MoveModelToSlot(int index, float delay) {
    GameBlock* model = ModelOf(dockSlots[std::size_t(index)].gridBlock);
    if (!model) return;
    tween::Move(model->transform, RestingPosition(index), kSlideTime)
        .SetDelay(delay)
        .SetEase(Ease::OutBack);
}

// Copies from right to left so that no block is overwritten before it has been passed on. What
// stood in the last slot is lost, so that slot must be empty. The target slot still holds its old
// block afterwards and the caller overwrites it: with red, red, blue, empty, empty and target 2,
// blue is in both 2 and 3 until then.
void Dock::ShiftSlots(int targetSlotIndex) {
    const int n = int(dockSlots.size());
    for (int i = n - 2; i >= targetSlotIndex && i >= 0; --i) {
        DockSlot& from = dockSlots[std::size_t(i)];
        DockSlot& to = dockSlots[std::size_t(i + 1)];
        if (from.isEmpty) {
            to.isEmpty = true;
            to.gridBlock = nullptr;
            continue;
        }
        to.isEmpty = false;
        to.gridBlock = from.gridBlock;
        MoveModelToSlot(i + 1, kShiftDelay);
    }
}

void Dock::PlaceGameBlock(GameBlock& gameBlock) {
    // Taken before the row changes, so the snapshot lacks the new block. A connected pair makes
    // two placements and the second replaces the first snapshot, so undo gives back one block.
    SaveSlots();
    const int index = FindSuitableSlotIndex(gameBlock);
    // The tap rule leaves a slot free for every block it sends; nothing else reaches here.
    if (index >= int(dockSlots.size())) return;
    DockSlot& slot = dockSlots[std::size_t(index)];
    if (!slot.isEmpty) ShiftSlots(index);
    slot.isEmpty = false;
    slot.gridBlock = gameBlock.gridBlock;

    Transform& model = gameBlock.transform;
    // Ends a pop-in still growing this model; the size check further down then starts a new tween
    // to full size.
    tween::Kill(gameBlock.gameObject);
    tween::Jump(model, RestingPosition(index), kJumpPower, 1, kJumpTime);
    tween::Rotate(model, RestingRotation(index), kTurnTime);
    // A block taken while it was still popping in would keep its part size in the dock.
    if (!Approximately(model.LocalScale(), Vec3{1, 1, 1})) tween::Scale(model, 1.0f, kTurnTime);

    // Matching comes before the loss test: a third block landing in the last free slot empties
    // three slots and play goes on.
    MatchIfPossible(gameBlock.gridBlock->tileColor);
    if (!HasEmptySlot())
        if (GameManager* manager = GameManager::Instance; manager && manager->gameplayController)
            manager->gameplayController->FinishGameplay(false, kLoseDelay, nullptr);
}

// Shrinks the model and destroys it when the tween completes. The Ref is resolved again at that
// point because the model may have been destroyed by other means meanwhile.
void Dock::PopBlock(const Ref<GameBlock>& model) {
    GameBlock* block = model.Get();
    if (!block) return;
    block->PlayPopParticle(kPopParticleDelay);
    tween::Kill(block->gameObject);
    tween::Scale(block->transform, 0.0f, kShrinkTime).SetEase(Ease::InBack).OnComplete([model] {
        if (GameBlock* done = model.Get()) {
            tween::Kill(done->gameObject);
            Destroy(done->gameObject);
        }
    });
}

// Clears the slots at once and leaves the popping to delayed calls, so a block placed during the
// animation already sees the compacted row.
void Dock::MatchIfPossible(TileColor color) {
    const auto sameColor = [color](const DockSlot& slot) {
        return !slot.isEmpty && slot.gridBlock && slot.gridBlock->tileColor == color;
    };
    if (std::count_if(dockSlots.begin(), dockSlots.end(), sameColor) < 3) return;

    for (DockSlot& slot : dockSlots) {
        if (!sameColor(slot)) continue;
        // The model is fetched before ResetSlot drops the block that leads to it. The delayed call
        // holds the model and not the block, because an undo in the meantime points the block at a
        // rebuilt model.
        const Ref<GameBlock> model = ModelOf(slot.gridBlock);
        tween::DelayedCall(kPopDelay, [model] { PopBlock(model); }).SetTarget(gameObject);
        ResetSlot(slot, false);
    }

    // A stable partition moves the occupied slots to the front in their old order: empty, empty,
    // empty, blue, green becomes blue, green and three empty ones. It works on a copy because
    // whole slots are moved, placement points included; just the block and the empty flag are
    // written back, so the points keep their places.
    std::vector<DockSlot> compacted = dockSlots;
    std::stable_partition(compacted.begin(), compacted.end(),
                          [](const DockSlot& slot) { return !slot.isEmpty; });
    for (std::size_t i = 0; i < dockSlots.size(); ++i) {
        DockSlot& slot = dockSlots[i];
        if (compacted[i].isEmpty) {
            slot.isEmpty = true;
            slot.gridBlock = nullptr;
            continue;
        }
        slot.isEmpty = false;
        slot.gridBlock = compacted[i].gridBlock;
        const int index = int(i);
        // Looks the slot up when the delay ends, so the model that slides is the one that holds
        // the slot by then.
        tween::DelayedCall(kCloseUpDelay, [this, index] {
            if (!dockSlots[std::size_t(index)].isEmpty) MoveModelToSlot(index, 0.0f);
        }).SetTarget(gameObject);
    }

    tween::DelayedCall(kPopDelay, [] {
        if (AudioController* audio = AudioController::Instance())
            audio->RequestAudio(AudioType::BlockMatch);
        HapticManager::Haptic(HapticType::MediumImpact);
    }).SetTarget(gameObject);
}

void Dock::SaveSlots() {
    _previousDockSlots = dockSlots;
}

void Dock::RevertSlots() {
    // Undo is offered only right after a placement; without a snapshot there is nothing to restore.
    if (_previousDockSlots.size() != dockSlots.size()) return;
    // Every slot is emptied before any is refilled: a block that moved to another slot would
    // otherwise lose the model just made for it when its later slot is emptied.
    for (DockSlot& slot : dockSlots) ResetSlot(slot, true);
    // Slots keep their own placement points and take just the block from the snapshot. The block
    // objects are shared with it, so each is pointed at its new model.
    for (std::size_t i = 0; i < dockSlots.size(); ++i) {
        DockSlot& slot = dockSlots[i];
        const DockSlot& previous = _previousDockSlots[i];
        if (previous.isEmpty || !previous.gridBlock) continue;
        slot.isEmpty = false;
        slot.gridBlock = previous.gridBlock;
        if (!gameBlockPrefab) continue;
        GameBlock& model = gameBlockPrefab.Instantiate(gameObject.scene);
        // Must come before Initialize, which picks the material: a model still marked active and
        // without a grid would be painted as blocked.
        model.SetAsDockModel();
        slot.gridBlock->gameBlock = &model;
        model.Initialize(slot.gridBlock, RestingPosition(int(i)), RestingRotation(int(i)));
    }
    // One step back only: the same snapshot never comes back twice.
    _previousDockSlots.clear();
}

}  // namespace zorvik
