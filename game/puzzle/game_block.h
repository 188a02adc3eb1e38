#pragma once
// The model of one block: what the player sees and taps. It shows the block's kind, colour and
// state (free to leave or not, boxed, the spawner's counter, the link of a connected pair), turns a
// tap into the rules of the grid, and carries a taken block out of the grid into the dock.

#include <array>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/template.h"
#include "engine/input/box_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/text_mesh.h"
#include "game/puzzle/grid_controller.h"

namespace zorvik {

class Dock;

class GameBlock : public Component, public PointerTarget {
public:
    Ref<GridController> gridController;
    Ref<Dock> dock;
    GridBlockPtr gridBlock;

    // The parts of the template; they live as long as the model.
    MeshRenderer* meshRenderer = nullptr;  // the coloured body; its object is what shakes
    MaterialPtr movableMaterial;
    MaterialPtr unmovableMaterial;
    MaterialPtr outlineMaterial;
    BoxCollider* collider = nullptr;
    GameObject* spawnerObject = nullptr;
    TextMesh* spawnerText = nullptr;
    GameObject* staticObject = nullptr;  // with a mesh renderer
    GameObject* boxObject = nullptr;     // with an animator that takes the trigger "Open"
    GameObject* connectorObject = nullptr;
    // The colour's symbol on the body's top, one mesh a colour; shown with the symbols setting on,
    // and always for the two greys, which share one hue.
    MeshRenderer* symbolRenderer = nullptr;
    MaterialPtr symbolMaterial;
    std::array<MeshPtr, 9> symbolMeshes{};
    Template<ParticleSystem> popParticlePrefab;

    // A model standing in the grid.
    void Initialize(GridController& grid, GridBlockPtr block, const Vec3& position,
                    const Quat& rotation);
    // A model in the dock (undo rebuilds these); mark it with SetAsDockModel first.
    void Initialize(GridBlockPtr block, const Vec3& position, const Quat& rotation);

    // Chooses the materials from the block's colour and whether it can leave.
    // The body's colour and look (can it leave?) and the colour's symbol.
    void SetColor();
    bool ShowsSymbol() const;
    void ShakeBlock();
    // Takes the block out of the grid and sends it to the dock.
    void RemoveBlock();
    void PlayPopParticle(float delay);
    void HideBox();
    void UpdateSpawnerText();
    void OnGameBlockRemoved(GameBlock& obj);

    // The tap: a press that began on the collider ended.
    void OnMouseUp() override;

    // True while the model stands in the grid; false once it belongs to the dock.
    bool IsActive() const { return _isActive; }
    void SetAsDockModel() { _isActive = false; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    GameBlock* PartnerModel() const;
    void RememberBodyRest();
    void ShowSymbol(const Rgba& body);

    bool _isActive = true;
    // Where the body sits when it is not shaking.
    Vec3 _bodyRest{0, 0, 0};
    Quat _bodyRestRotation{1, 0, 0, 0};
};

}  // namespace zorvik
