/*
 * Renders small scenes through the real renderer and checks the result in two ways: by reading
 * pixels back at points projected through the camera, and by the figures the renderer reports
 * about its last frame. A test creates its own scene, adds the renderer, fills and starts the
 * scene, then steps it; what it reads afterwards belongs to the last step. The window and its
 * context are shared by the tests, and so is the quality level, which has to be put back by a test
 * that changes it.
 */
#include <gtest/gtest.h>

#include "engine/core/core.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/quality_settings.h"
#include "engine/render/text_atlas.h"
#include "tests/engine/render/gl_fixture.h"

namespace zorvik {
namespace {

using testing::ColorDistance;

class RendererTest : public testing::GlTest {
protected:
    // When no context can be made, the skip raised in here keeps the test body from running, so
    // the tests can use the context without checking for it.
    void SetUp() override { OpenContext(); }

    // A camera at -z looking at a red box on a white floor, lit from above.
    void BuildBoxScene(Scene& scene) {
        GameObject& cameraObject = scene.CreateGameObject("Camera");
        cameraObject.transform.SetPosition({0, 3, -6});
        cameraObject.transform.LookAt({0, 0, 0});
        Camera& camera = cameraObject.AddComponent<Camera>();
        camera.clearColor = Rgba::Hex(0x102030);
        GameObject& sun = scene.CreateGameObject("Sun");
        // From behind the box, so its shadow falls toward the camera.
        sun.transform.SetEulerAngles({50, 160, 0});
        light = &sun.AddComponent<Light>();
        light->shadows = LightShadows::Hard;

        // The floor is 0.1 thick and centred at y = -0.05, so its upper face lies at y = 0. The
        // box, centred at 0.5 and 1 high, stands on it and ends at y = 1; the tests' sample points
        // rely on these heights.
        floor = &AddMesh(scene, "Floor", {0, -0.05f, 0}, {12, 0.1f, 12}, Rgba::White());
        box = &AddMesh(scene, "Box", {0, 0.5f, 0}, {1, 1, 1}, Rgba::Hex(0xe74c3c));
    }

    // The size goes into the mesh's vertices and the transform gets the position alone. Each
    // object has a material of its own, so recolouring or replacing one leaves the other as it
    // was.
    MeshRenderer& AddMesh(Scene& scene, const char* name, const Vec3& at, const Vec3& size,
                          Rgba color) {
        GameObject& object = scene.CreateGameObject(name);
        object.transform.SetPosition(at);
        MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
        MeshBuilder builder;
        builder.AddBox({0, 0, 0}, size);
        renderer.mesh = builder.Build(name);
        auto material = std::make_shared<Material>();
        material->color = color;
        renderer.SetMaterial(material);
        return renderer;
    }

    // These are null until BuildBoxScene runs, and then point at components of the scene it was
    // given. That scene is a local of the test, so they must not be used after it is gone.
    Light* light = nullptr;
    MeshRenderer* floor = nullptr;
    MeshRenderer* box = nullptr;
};

TEST_F(RendererTest, DrawsTheMeshWhereTheCameraProjectsIt) {
    Scene scene;
    Renderer& renderer = AddRenderer(scene);
    BuildBoxScene(scene);
    scene.Start();
    scene.Step(1.0f / 60);
    const FrameImage image = Keep("renderer_box");
    ASSERT_FALSE(image.IsEmpty());

    Camera* camera = Camera::Main();
    // The centre of the box's upper face. The projected x and y serve directly as pixel
    // coordinates of the image read back.
    const Vec3 top = camera->WorldToScreenPoint({0, 1.0f, 0});
    const Rgba atBox = image.At(int(top.x), int(top.y));
    EXPECT_GT(atBox.r, 0.6f) << "the middle of the box's sunlit top should be red";
    EXPECT_LT(atBox.g, 0.45f);
    // Beside the box the white floor shows.
    const Vec3 beside = camera->WorldToScreenPoint({-1.2f, 0, 0});
    EXPECT_GT(image.At(int(beside.x), int(beside.y)).g, 0.7f);
    EXPECT_GT(renderer.LastFrame().drawCalls, 2);
    // A plain box has 12 triangles, so the floor and the box together already give 24.
    EXPECT_GT(renderer.LastFrame().triangles, 20);
    // Stops the test here if the frame was not multisampled, since the check after it is about
    // resolving such a target.
    ASSERT_GT(renderer.LastFrame().samples, 0);
    EXPECT_TRUE(renderer.LastFrame().resolvedIntoWindow)
        << "the multisampled target resolves straight into the window's framebuffer";
}

TEST_F(RendererTest, ShadowsFollowTheLightSetting) {
    Scene scene;
    Renderer& renderer = AddRenderer(scene);
    BuildBoxScene(scene);
    scene.Start();
    // Just short of where the sun's ray past the box's top front edge meets the floor, the floor
    // lies in the box's shadow.
    const Vec3 along = glm::normalize(light->transform.Forward());
    // The sun points downward, so along.y is negative and the factor positive. Starting at the
    // edge's height of 1.0 and dropping 0.9 along the ray leaves the point at y = 0.1, a little
    // above the floor and so inside the shadow rather than on its border.
    const Vec3 ground = Vec3{0, 1.0f, -0.5f} + along * (0.9f / -along.y);
    const Vec3 screen = Camera::Main() ? Camera::Main()->WorldToScreenPoint(ground) : Vec3{};
    float brightness[3];
    const LightShadows modes[3] = {LightShadows::None, LightShadows::Hard, LightShadows::Soft};
    // Only the shadow mode differs between the three frames, and the same pixel is read each time,
    // so a drop in brightness comes from the shadow. Brightness is the sum of three channels,
    // which puts the 0.3 margin on a scale of 0 to 3.
    for (int i = 0; i < 3; ++i) {
        light->shadows = modes[i];
        scene.Step(1.0f / 60);
        const FrameImage image = FrameCapture::ReadScreen();
        const Rgba c = image.At(int(screen.x), int(screen.y));
        brightness[i] = c.r + c.g + c.b;
        // Comparing the two conditions tests both directions: no shadow map when shadows are off,
        // and one whenever they are on.
        EXPECT_EQ(renderer.LastFrame().shadowResolution > 0, modes[i] != LightShadows::None);
    }
    EXPECT_LT(brightness[1], brightness[0] - 0.3f)
        << "a hard shadow darkens the floor behind the box";
    EXPECT_LT(brightness[2], brightness[0] - 0.3f) << "so does a soft one";
}

TEST_F(RendererTest, QualityLevelsSetShadowMapAndSamplesOnlyWhenTheTargetIsRemade) {
    Scene scene;
    Renderer& renderer = AddRenderer(scene);
    BuildBoxScene(scene);
    scene.Start();
    // The second argument decides whether the costly changes, here the sample count, are applied
    // with the level. Level 3 with it gives 2048 and 4; level 1 without it gives 1024 but still 4;
    // level 1 with it brings the samples down to 0.
    QualitySettings::SetQualityLevel(3, true);
    scene.Step(1.0f / 60);
    EXPECT_EQ(renderer.LastFrame().shadowResolution, 2048);
    EXPECT_EQ(renderer.LastFrame().samples, 4);

    // Switching without the expensive changes: the shadow map follows, the samples wait.
    QualitySettings::SetQualityLevel(1, false);
    scene.Step(1.0f / 60);
    EXPECT_EQ(renderer.LastFrame().shadowResolution, 1024);
    EXPECT_EQ(renderer.LastFrame().samples, 4);
    QualitySettings::SetQualityLevel(1, true);
    scene.Step(1.0f / 60);
    EXPECT_EQ(renderer.LastFrame().samples, 0);
    // The level is static and outlives this test, so it is left at 2 for those that run after it.
    QualitySettings::SetQualityLevel(2, true);
}

TEST_F(RendererTest, ReportsWhetherTheSceneChangedBetweenFrames) {
    Scene scene;
    Renderer& renderer = AddRenderer(scene);
    BuildBoxScene(scene);
    scene.Start();
    scene.Step(1.0f / 60);
    // The second step gives the renderer an earlier, identical frame to compare with.
    scene.Step(1.0f / 60);
    EXPECT_FALSE(renderer.SceneChanged());
    box->transform.Translate({0.1f, 0, 0});
    scene.Step(1.0f / 60);
    EXPECT_TRUE(renderer.SceneChanged());
    // One step with nothing altered must bring the answer back to false, so that the true expected
    // below can come from the material alone.
    scene.Step(1.0f / 60);
    EXPECT_FALSE(renderer.SceneChanged());
    // No value of the copy is altered, so the replacement of the material object by itself has to
    // count.
    box->SetMaterial(box->Material()->Copy());
    scene.Step(1.0f / 60);
    EXPECT_TRUE(renderer.SceneChanged()) << "a new material is a change";
}

// Meshes sent ahead go up a few a frame, never all in one; one dropped before its turn is
// skipped, and a mesh drawn before its turn is drawn whole.
TEST_F(RendererTest, MeshesSentAheadGoUpOverTheFramesThatFollow) {
    Scene scene;
    Renderer& renderer = AddRenderer(scene);
    BuildBoxScene(scene);
    scene.Start();
    scene.Step(1.0f / 60);
    // The floor and the box have been drawn by now, so their meshes are in this baseline and the
    // later sums count the grids alone.
    const std::size_t drawn = renderer.MeshBytes();
    auto big = [](const char* name) {
        MeshBuilder builder;
        builder.AddGrid({0, 0, 0}, {4, 4}, 30, 30);  // about 68 KB of vertices and indices
        return builder.Build(name);
    };
    std::vector<MeshPtr> kept = {big("a"), big("b"), big("c"), big("d")};
    MeshPtr dropped = big("dropped");
    const std::size_t each =
        kept[0]->vertices.size() * sizeof(Vertex) + kept[0]->indices.size() * sizeof(uint32_t);
    renderer.UploadAhead(kept[0]);
    renderer.UploadAhead(dropped);
    for (std::size_t i = 1; i < kept.size(); ++i) renderer.UploadAhead(kept[i]);
    // This gives up the test's last reference while the mesh is second in the queue, behind "a"
    // and ahead of "b", so its turn comes with others still waiting.
    dropped.reset();
    box->mesh = kept[3];  // drawn in the first frame, before its turn
    scene.Step(1.0f / 60);
    const std::size_t firstFrame = renderer.MeshBytes() - drawn;
    // The grid on the box accounts for one mesh's worth, so reaching two shows that the queue
    // moved as well. Staying under four shows that the queue was not emptied in one go.
    EXPECT_GE(firstFrame, 2 * each) << "some go up in the first frame";
    EXPECT_LT(firstFrame, 4 * each) << "not all of them";
    EXPECT_GT(renderer.UploadsAheadPending(), 0u);
    for (int frame = 0; frame < 4; ++frame) scene.Step(1.0f / 60);
    EXPECT_EQ(renderer.UploadsAheadPending(), 0u);
    // The grid drawn early was also queued last; a second upload of it would push the total past
    // four.
    EXPECT_EQ(renderer.MeshBytes(), drawn + 4 * each) << "each kept mesh once, the dropped none";
}

// Loaded a piece at a time (as under a splash), the labels' atlas lays text out exactly as one
// loaded at once, and it took many small pieces to get there.
TEST_F(RendererTest, TheLabelFontLoadedInPiecesLaysOutAsOneLoadedAtOnce) {
    TextAtlas whole, pieces;
    if (!whole.Load(true)) GTEST_SKIP() << "no label font is installed";
    // Counting starts at 1 because the call that finishes the load returns true and never enters
    // the loop body.
    int steps = 1;
    while (!pieces.LoadStep(true)) {
        ++steps;
        EXPECT_FALSE(pieces.IsLoaded());
        // No texture memory may be reported until the last piece is done.
        EXPECT_EQ(pieces.TextureBytes(), 0u);
    }
    EXPECT_TRUE(pieces.IsLoaded());
    EXPECT_GT(steps, 10);
    EXPECT_EQ(pieces.TextureBytes(), whole.TextureBytes());
    std::vector<TextAtlas::GlyphVertex> a, b;
    whole.Layout("12 ?x", 0.6f, {0.5f, 0.5f}, a);
    pieces.Layout("12 ?x", 0.6f, {0.5f, 0.5f}, b);
    // Equal lengths make the indexing below valid, and the check for emptiness keeps the loop from
    // passing without comparing anything.
    ASSERT_EQ(a.size(), b.size());
    ASSERT_FALSE(a.empty());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].position, b[i].position) << i;
        EXPECT_EQ(a[i].uv, b[i].uv) << i;
    }
}

TEST_F(RendererTest, EveryParticleSystemDrawsItsOwnParticlesFromTheSharedUpload) {
    // Two systems, each with more quads than one upload piece holds: each must draw its own range
    // of the frame's buffer, in its own place and colour (a wrong range draws one system twice).
    Scene scene;
    AddRenderer(scene);
    GameObject& cameraObject = scene.CreateGameObject("Camera");
    cameraObject.transform.SetPosition({0, 0, -6});
    cameraObject.transform.LookAt({0, 0, 0});
    Camera& camera = cameraObject.AddComponent<Camera>();
    struct Effect {
        float x;
        Rgba color;
    };
    const Effect effects[] = {{-1.5f, Rgba::Hex(0xff2020)}, {1.5f, Rgba::Hex(0x208020)}};
    for (const Effect& effect : effects) {
        GameObject& object = scene.CreateGameObject("Effect");
        object.transform.SetPosition({effect.x, 0, 0});
        ParticleSystem& system = object.AddComponent<ParticleSystem>();
        // A long life, no speed and a point shape keep all 60 discs stacked on the system's
        // position, and equal start and end colours keep age from tinting them. The pixel there
        // can then be compared with the exact colour.
        system.settings.startLifetime = {10, 10};
        system.settings.startSpeed = {0, 0};
        system.settings.startSize = {0.8f, 0.8f};
        system.settings.startColorA = system.settings.startColorB = effect.color;
        system.settings.endColor = effect.color;
        system.settings.shape = ParticleShape::Point;
        system.settings.look = ParticleLook::Disc;
        system.settings.bursts = {{0.0f, 60}};
        system.settings.maxParticles = 60;
        system.Play();
    }
    scene.Start();
    scene.Step(1.0f / 60);
    scene.Step(1.0f / 60);
    const FrameImage image = Keep("renderer_particles");
    ASSERT_FALSE(image.IsEmpty());
    for (const Effect& effect : effects) {
        const Vec3 at = camera.WorldToScreenPoint({effect.x, 0, 0});
        EXPECT_LT(ColorDistance(image.At(int(at.x), int(at.y)), effect.color), 0.1f)
            << "the system at x = " << effect.x;
    }
    // Discs of size 0.8 around x = -1.5 and x = 1.5 leave the middle bare, so either colour
    // showing up here means particles were drawn out of place.
    const Vec3 between = camera.WorldToScreenPoint({0, 0, 0});
    for (const Effect& effect : effects)
        EXPECT_GT(ColorDistance(image.At(int(between.x), int(between.y)), effect.color), 0.5f)
            << "no particle between the two systems";
}

}  // namespace
}  // namespace zorvik
