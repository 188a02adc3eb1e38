/*
 * Drives one block's model from its place in the grid to its place in the dock. Initialize ties
 * the model to its block and dresses it by kind; OnMouseUp then checks a tap against the grid and
 * the dock and either shakes the block or calls RemoveBlock. RemoveBlock updates the grid first,
 * the dock second, and announces the removal last, upon which the models still in the grid choose
 * their look again. The flag _isActive separates the two lives of a model: once it is false, taps
 * and repaints from removals are ignored.
 */
#include "game/puzzle/game_block.h"

#include <string>

#include "engine/core/scene.h"
#include "engine/render/animator.h"
#include "engine/tween/tween.h"
#include "game/core/event_manager.h"
#include "game/core/game_manager.h"
#include "game/core/gameplay_controller.h"
#include "game/feedback/audio_controller.h"
#include "game/feedback/haptic_manager.h"
#include "game/puzzle/dock.h"
#include "game/puzzle/grid_helper.h"
#include "game/puzzle/grid_level_controller.h"
#include "game/puzzle/level_loader.h"

namespace zorvik {

namespace {

constexpr float kShakeTime = 0.15f;
constexpr float kShakeStrength = 10.0f;
constexpr int kShakeVibrato = 10;
constexpr float kShakeRandomness = 90.0f;
constexpr float kHopHeight = 0.15f;
// Up and down take 0.09 + 0.05 = 0.14 s, so the hop ends just within the 0.15 s shake.
constexpr float kHopUpTime = 0.09f;
constexpr float kHopDownTime = 0.05f;
constexpr float kBoxHideDelay = 1.0f;
constexpr float kParticleLifetime = 4.0f;
// Local to the model; TransformPoint carries it through the model's position, turn and scale.
const Vec3 kPopPoint{0.0f, 0.38f, 0.5f};

GameplayController* Gameplay() {
    GameManager* manager = GameManager::Instance;
    return manager ? manager->gameplayController.Get() : nullptr;
}

}  // namespace

// Finds the dock by walking from the game manager to the level loader. If a link is missing the
// dock stays unset, and OnMouseUp then ignores taps on this block.
void GameBlock::Awake() {
    if (GameplayController* gameplay = Gameplay())
        if (GridLevelController* levels = gameplay->levelController.Get())
            if (LevelLoader* loader = levels->levelLoader.Get()) dock = loader->dock;
    EventManager::GameBlockRemoved.Subscribe(this, &GameBlock::OnGameBlockRemoved);
}

void GameBlock::OnDestroy() {
    EventManager::GameBlockRemoved.Unsubscribe(this, &GameBlock::OnGameBlockRemoved);
}

// The grid must already hold the blocks of the level, since both the look and the direction of a
// pair's link are read from it. Run it once per model: the collider and the link are changed
// relative to their present values.
void GameBlock::Initialize(GridController& grid, GridBlockPtr block, const Vec3& position,
                           const Quat& rotation) {
    gridController = &grid;
    gridBlock = std::move(block);
    transform.SetPositionAndRotation(position, rotation);
    RememberBodyRest();

    switch (gridBlock->type) {
        case BlockType::Static:
            if (meshRenderer) meshRenderer->gameObject.SetActive(false);
            if (staticObject) {
                staticObject->SetActive(true);
                if (auto* body = staticObject->GetComponent<MeshRenderer>();
                    body && body->Material()) {
                    // Tints a copy, so that other models sharing the material keep their colour.
                    MaterialPtr tinted = body->Material()->Copy();
                    tinted->color = GridHelper::TileColorToColor(gridBlock->tileColor);
                    body->SetMaterial(tinted);
                }
            }
            // A static block covers one cell, not two.
            if (collider) {
                collider->center = {0, 0, 0};
                collider->size.z *= 0.5f;
            }
            break;
        case BlockType::Spawner:
            if (meshRenderer) meshRenderer->gameObject.SetActive(false);
            if (spawnerObject) spawnerObject->SetActive(true);
            if (spawnerText) {
                UpdateSpawnerText();
                // Read from above: the text's forward points straight down.
                spawnerText->transform.SetRotation(LookRotation({0, -1, 0}, transform.Forward()));
            }
            break;
        case BlockType::Playable:
            SetColor();
            break;
    }
    if (gridBlock->isBoxed && boxObject) boxObject->SetActive(true);
    if (gridBlock->isConnector && connectorObject) {
        Vec3 toPartner{0, 0, 0};
        if (GridHelper::IsInside(gridBlock->connectedBlockPos, grid.resolution))
            if (GridBlockPtr partner = grid.GetBlockAtPosition(gridBlock->connectedBlockPos)) {
                // The link is pushed half a unit towards the partner. Pivots (0, 0, 0.5) and (1,
                // 0, 0.5) give the direction (1, 0, 0) and a shift of 0.5 along x, midway between
                // the two. Pivots that coincide would divide by zero, so the shift then stays
                // zero, as it does when no partner is found.
                const Vec3 d = partner->GetPivotPosition() - gridBlock->GetPivotPosition();
                const float length = glm::length(d);
                if (length > 1e-5f) toPartner = d / length;
            }
        Transform& link = connectorObject->transform;
        link.SetPosition(link.Position() + toPartner * 0.5f);
        connectorObject->SetActive(true);
    }
}

// No grid is set here, which is why the model must already be marked as a dock model when SetColor
// runs.
void GameBlock::Initialize(GridBlockPtr block, const Vec3& position, const Quat& rotation) {
    gridBlock = std::move(block);
    transform.SetPositionAndRotation(position, rotation);
    RememberBodyRest();
    SetColor();
}

// Has to run before the first shake, because ShakeBlock returns the body to this pose.
void GameBlock::RememberBodyRest() {
    if (!meshRenderer) return;
    _bodyRest = meshRenderer->transform.LocalPosition();
    _bodyRestRotation = meshRenderer->transform.LocalRotation();
}

void GameBlock::SetColor() {
    if (!gridBlock || !meshRenderer) return;
    const GridController* grid = gridController.Get();
    // A dock model counts as movable without asking a grid. One in play is movable when the grid
    // says its block can leave, and without a grid it is shown as blocked.
    const bool movable = !_isActive || (grid && grid->CanMoveOut(*gridBlock));
    const MaterialPtr& base = movable ? movableMaterial : unmovableMaterial;
    if (!base) return;
    MaterialPtr material = base->Copy();
    material->color = GridHelper::TileColorToColor(gridBlock->tileColor);
    if (movable && outlineMaterial) {
        meshRenderer->materials = {material, outlineMaterial};
    } else {
        meshRenderer->materials = {material};
    }
    ShowSymbol(material->color);
}

bool GameBlock::ShowsSymbol() const {
    if (!gridBlock || gridBlock->type != BlockType::Playable) return false;
    const TileColor color = gridBlock->tileColor;
    return GameManager::IsColorSymbolsEnabled() || color == TileColor::Gray ||
           color == TileColor::DarkGray;
}

// Hides the symbol when the block shows none or its colour has no mesh in the array, so a repaint
// also removes a symbol that no longer applies.
void GameBlock::ShowSymbol(const Rgba& body) {
    if (!symbolRenderer) return;
    const int index = int(gridBlock->tileColor);
    const bool shown = ShowsSymbol() && index >= 0 && index < int(symbolMeshes.size()) &&
                       symbolMeshes[std::size_t(index)];
    symbolRenderer->gameObject.SetActive(shown);
    if (!shown || !symbolMaterial) return;
    symbolRenderer->mesh = symbolMeshes[std::size_t(index)];
    // Dark on a light body, light on a dark one, so that the shape reads in grey as well.
    const float light = 0.299f * body.r + 0.587f * body.g + 0.114f * body.b;
    MaterialPtr ink = symbolMaterial->Copy();
    // The weights turn the body's colour into a brightness. A pure green body gives 0.587 and
    // takes the dark ink; pure red gives 0.299 and takes the light one.
    ink->color = light > 0.55f ? Rgba::Hex(0x2b2d4a) : Rgba::Hex(0xfdf8ec);
    symbolRenderer->SetMaterial(ink);
}

// A removal may have cleared the column above this block, so its look is worked out again. The
// removed model is already inactive and keeps its look.
void GameBlock::OnGameBlockRemoved(GameBlock&) {
    if (_isActive) SetColor();
}

// Looks the partner up by cell, so the result is null once the partner has left the grid.
GameBlock* GameBlock::PartnerModel() const {
    const GridController* grid = gridController.Get();
    if (!grid || !gridBlock->isConnected ||
        !GridHelper::IsInside(gridBlock->connectedBlockPos, grid->resolution))
        return nullptr;
    const GridBlockPtr partner = grid->GetBlockAtPosition(gridBlock->connectedBlockPos);
    return partner && partner != gridBlock ? partner->gameBlock.Get() : nullptr;
}

// The tests run from whether play is on to whether the move is legal. A full dock ignores the tap
// silently, while a covered block answers with a shake, together with its partner.
void GameBlock::OnMouseUp() {
    if (!_isActive || !gridBlock) return;
    GridController* grid = gridController.Get();
    // A ship sailing away still carries the blocks of an attempt given up; they are not in play.
    if (!grid || !grid->IsActive()) return;
    GameplayController* gameplay = Gameplay();
    if (!gameplay || !gameplay->IsActive) return;
    if (gridBlock->type != BlockType::Playable || gridBlock->isBoxed) return;
    Dock* toDock = dock.Get();
    if (!toDock || !toDock->HasEmptySlot()) return;
    GameBlock* partner = PartnerModel();
    if (!grid->CanMoveOut(*gridBlock)) {
        ShakeBlock();
        if (partner) partner->ShakeBlock();
        return;
    }
    // Both blocks of a pair need a slot. With two free the partner takes one and leaves one; a
    // match on the way can only free more.
    if (gridBlock->isConnected && toDock->GetEmptySlotCount() < 2) return;
    // The pair leaves together, the partner first.
    if (partner) partner->RemoveBlock();
    RemoveBlock();
}

// Moves the body and not the model's root, so it does not compete with the pop-in or the jump to
// the dock, which drive the root.
void GameBlock::ShakeBlock() {
    if (!meshRenderer) return;
    Transform& body = meshRenderer->transform;
    // A shake on top of a shake would start from a lifted body and never come down again.
    tween::Kill(body.gameObject);
    body.SetLocalPosition(_bodyRest);
    body.SetLocalRotation(_bodyRestRotation);
    const Vec3 rest = _bodyRest;
    tween::ShakeRotation(body, kShakeTime, kShakeStrength, kShakeVibrato, kShakeRandomness, true);
    Transform* bodyPtr = &body;
    // The way down starts when the way up completes and aims at the stored rest position, so the
    // body ends exactly where it began.
    tween::LocalMove(body, rest + Vec3{0, kHopHeight, 0}, kHopUpTime)
        .SetEase(Ease::InCubic)
        .OnComplete([bodyPtr, rest] {
            HapticManager::Haptic(HapticType::MediumImpact);
            tween::LocalMove(*bodyPtr, rest, kHopDownTime).SetEase(Ease::InCubic);
        });
}

void GameBlock::RemoveBlock() {
    GridController* grid = gridController.Get();
    if (!_isActive || !grid || !gridBlock) return;
    if (gridBlock->isConnector && connectorObject) connectorObject->SetActive(false);
    // The grid goes first: it frees the cells, opens neighbouring boxes and may add the spawner's
    // next block, and the count further down depends on that.
    grid->RemoveGridBlock(gridBlock, true);
    // Taken from under the grid, because RemoveGameBlocks destroys the block models it finds among
    // the grid's children.
    transform.SetParent(nullptr, true);
    if (Dock* toDock = dock.Get()) toDock->PlaceGameBlock(*this);
    // Cleared before the removal event, so that this model skips the repaint that event sets off.
    _isActive = false;
    // A spawner's next block is already in the grid and counted, although its model comes later,
    // so the last block is reported only when the queue is used up too.
    if (grid->CountPlayableBlocks() == 0) EventManager::OnLastBlockRemoved();
    EventManager::OnGameBlockRemoved(*this);
    if (AudioController* audio = AudioController::Instance())
        audio->RequestAudio(AudioType::ButtonClick);
    HapticManager::Haptic(HapticType::LightImpact);
}

void GameBlock::PlayPopParticle(float delay) {
    if (!popParticlePrefab) return;
    // The delayed call carries its own Ref, prefab and scene and does not need this model to live.
    // The dock relies on it: it shrinks the model in 0.3 s and asks for the burst after the same
    // 0.3 s.
    const Ref<GameBlock> self = this;
    const Template<ParticleSystem> prefab = popParticlePrefab;
    Scene* scene = &gameObject.scene;
    // The point is read when the delay ends, so the burst shows where the model is then; a model
    // already gone leaves its burst where it was last seen.
    const Vec3 fallback = transform.TransformPoint(kPopPoint);
    tween::DelayedCall(delay, [self, prefab, scene, fallback] {
        const GameBlock* model = self.Get();
        const Vec3 point = model ? model->transform.TransformPoint(kPopPoint) : fallback;
        ParticleSystem& particle = prefab.Instantiate(*scene);
        particle.transform.SetPosition(point);
        particle.Play();
        tween::DelayedCall(kParticleLifetime, [target = Ref<GameObject>(particle.gameObject)] {
            if (GameObject* object = target.Get()) Destroy(*object);
        }).SetTarget(particle.gameObject);
    });
}

// Shows the opening only; the grid clears isBoxed itself before calling this. The box object is
// switched off one second after the trigger.
void GameBlock::HideBox() {
    if (!boxObject) return;
    if (auto* animator = boxObject->GetComponent<Animator>()) animator->SetTrigger("Open");
    GameObject* box = boxObject;
    tween::DelayedCall(kBoxHideDelay, [box] { box->SetActive(false); }).SetTarget(*box);
}

// Counts the colours still queued, without the block already standing: a queue of three shows 2
// after the first spawn.
void GameBlock::UpdateSpawnerText() {
    if (spawnerText && gridBlock) spawnerText->text = std::to_string(gridBlock->spawnList.size());
}

}  // namespace zorvik
