// Picking cells with the mouse: from a camera placed by hand, the pixel in the middle of the
// screen looks down a line whose cells are worked out on paper; from the editor's own camera,
// every cell's floor centre drawn on screen picks that cell again.

#include <gtest/gtest.h>

#include <optional>

#include "app/editor/cell_picker.h"
#include "app/editor/orbit_camera.h"
#include "engine/core/core.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "game/puzzle/grid_controller.h"

namespace zorvik {
namespace {

constexpr int kAny = CellPicker::kAnyLayer;
const Vec3 kCorner{10, 1, 20};

class CellPickerTest : public ::testing::Test {
protected:
    CellPickerTest() {
        Screen::Set(800, 600);
        GameObject& box = scene.CreateGameObject("Grid");
        box.transform.SetPosition(kCorner);
        grid = &box.AddComponent<GridController>();
        grid->CreateNewGrid({4, 2, 4});
        GameObject& eye = scene.CreateGameObject("Camera");
        camera = &eye.AddComponent<Camera>();
        // Above and behind the box, looking down at 45 degrees at the middle of cell (2, 0, 2):
        // the middle of the screen then passes (2, 1, 0), (2, 1, 1), (2, 0, 1), (2, 0, 2).
        eye.transform.SetPosition(kCorner + Vec3{2.5f, 10, -7.5f});
        eye.transform.LookAt(kCorner + Vec3{2.5f, 0, 2.5f});
    }

    std::optional<Int3> Pick(Vec2 pixel, int layer, bool wantEmpty) const {
        return CellPicker::Pick(camera->ScreenPointToRay(pixel), *grid, layer, wantEmpty);
    }
    void Fill(Int3 cell) { grid->AddStaticGridBlock(cell); }

    Scene scene;
    GridController* grid = nullptr;
    Camera* camera = nullptr;
};

TEST_F(CellPickerTest, TheMiddlePixelPicksTheCellsOnItsLine) {
    const Vec2 middle{400, 300};
    const struct {
        const char* name;
        std::vector<Int3> filled;
        int layer;
        bool wantEmpty;
        std::optional<Int3> cell;
    } rows[] = {
        {"bottom layer's floor", {}, 0, false, Int3{2, 0, 2}},
        {"upper layer's floor", {}, 1, false, Int3{2, 1, 1}},
        {"a layer sees through what is in front", {{2, 1, 0}, {2, 1, 1}}, 0, false, Int3{2, 0, 2}},
        {"nothing filled: the bottom layer", {}, kAny, false, Int3{2, 0, 2}},
        {"nothing filled, placing", {}, kAny, true, Int3{2, 0, 2}},
        {"the first filled cell", {{2, 0, 2}, {2, 0, 1}}, kAny, false, Int3{2, 0, 1}},
        {"placing in front of it", {{2, 0, 2}}, kAny, true, Int3{2, 0, 1}},
        {"placing on top of an upper block", {{2, 1, 1}}, kAny, true, Int3{2, 1, 0}},
        {"the cell where the ray enters", {{2, 1, 0}}, kAny, false, Int3{2, 1, 0}},
        {"no room in front of it", {{2, 1, 0}}, kAny, true, std::nullopt},
        {"a filled cell beside the line", {{1, 0, 2}, {3, 1, 1}}, kAny, false, Int3{2, 0, 2}},
    };
    for (const auto& row : rows) {
        grid->CreateNewGrid({4, 2, 4});
        for (const Int3& cell : row.filled) Fill(cell);
        EXPECT_EQ(Pick(middle, row.layer, row.wantEmpty), row.cell) << row.name;
    }
}

TEST_F(CellPickerTest, PixelsOffTheBoxPickNothing) {
    for (const Vec2& pixel : {Vec2{5, 5}, Vec2{795, 300}, Vec2{400, 595}}) {
        EXPECT_EQ(Pick(pixel, 0, false), std::nullopt) << pixel.x << ", " << pixel.y;
        EXPECT_EQ(Pick(pixel, kAny, true), std::nullopt) << pixel.x << ", " << pixel.y;
    }
    // Looking up at a floor from below it: the layer's floor is behind the camera.
    EXPECT_EQ(CellPicker::OnLayerFloor({kCorner + Vec3{1, -1, 1}, {0, -1, 0}}, kCorner,
                                       grid->resolution, 0),
              std::nullopt);
}

TEST_F(CellPickerTest, EveryCellDrawnOnScreenIsPickedFromTheEditorsView) {
    Screen::Set(1280, 800);
    OrbitCamera& orbit = camera->gameObject.AddComponent<OrbitCamera>();
    orbit.camera = camera;
    orbit.coveredPixels = 440;
    grid->CreateNewGrid({6, 3, 8});
    orbit.Frame(kCorner, grid->resolution);
    orbit.yaw = 35;
    orbit.Apply();
    for (int layer = 0; layer < 3; ++layer)
        for (int x = 0; x < 6; ++x)
            for (int z = 0; z < 8; ++z) {
                const Vec3 floorMiddle = kCorner + Vec3{x + 0.5f, float(layer), z + 0.5f};
                const Vec3 onScreen = camera->WorldToScreenPoint(floorMiddle);
                ASSERT_LT(onScreen.x, 1280 - 440) << "the panel would cover it";
                EXPECT_EQ(Pick({onScreen.x, onScreen.y}, layer, false), (Int3{x, layer, z}));
            }
}

}  // namespace
}  // namespace zorvik
