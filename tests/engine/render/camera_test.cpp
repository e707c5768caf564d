// Cameras: their maths (without a device) and how the Draw phase renders them: depth order, culling
// masks, clear flags, manual renders and the order of the before-draw hooks and image effects.

#include "engine/render/camera.h"

#include "engine/gfx/draw_list.h"
#include "engine/gfx/material.h"
#include "engine/render/render_hooks.h"
#include "render_fixture.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using engine::Color32;
using gfxtest::Near;

// Compares each component on its own with a strict absolute limit, so a NaN in either vector
// counts as different.
bool NearVec(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-3f) {
    return glm::all(glm::lessThan(glm::abs(a - b), glm::vec3(tolerance)));
}

class CameraMaths : public ::testing::Test {
protected:
    // The orthographic size is half the height of the view, so these orthographic cameras see 5
    // units up and 5 down from their position.
    engine::Camera* MakeCamera(bool orthographic, glm::vec3 position, glm::vec3 euler = {0, 0, 0}) {
        engine::GameObject* object = engine::GameObject::Create("camera");
        object->transform()->SetPosition(position);
        object->transform()->SetEulerAngles(euler);
        auto* camera = object->AddComponent<engine::Camera>();
        camera->SetOrthographic(orthographic);
        camera->SetOrthographicSize(5.0f);
        return camera;
    }
    // GoogleTest builds a new fixture for each test, so cameras left over from one test cannot
    // turn up as Camera::main() in another.
    engine::Runtime mRuntime;
};

TEST_F(CameraMaths, ViewportPointsFollowTheProjectionAndRoundTrip) {
    // Without a device the screen is the 1080 x 1920 design size, so the view is 5 * 9/16 units wide.
    engine::Camera* ortho = MakeCamera(true, {1.0f, 2.0f, -10.0f});
    EXPECT_FLOAT_EQ(ortho->aspect(), 1080.0f / 1920.0f);
    // Viewport coordinates run from 0 to 1 from the bottom left, and z is the distance from the
    // camera: y = 7 is 5 above the centre, the top edge, and z = 0 lies 10 in front of z = -10.
    EXPECT_TRUE(NearVec(ortho->WorldToViewportPoint({1.0f, 7.0f, 0.0f}), {0.5f, 1.0f, 10.0f}));
    EXPECT_TRUE(NearVec(ortho->WorldToViewportPoint({1.0f - 5.0f * 1080.0f / 1920.0f, 2.0f, 3.0f}),
                        {0.0f, 0.5f, 13.0f}));
    // Screen points are viewport points scaled to pixels, 0.5 * 1080 and 0.5 * 1920; the depth
    // stays in world units.
    EXPECT_TRUE(NearVec(ortho->WorldToScreenPoint({1.0f, 2.0f, 0.0f}), {540.0f, 960.0f, 10.0f}));

    struct Case {
        const char* what;
        bool orthographic;
        glm::vec3 position;
        glm::vec3 euler;
    };
    const Case cases[] = {
        {"orthographic", true, {1, 2, -10}, {0, 0, 0}},
        {"orthographic, rolled", true, {0, 0, -5}, {0, 0, 30}},
        {"perspective", false, {0, 1, -10}, {0, 0, 0}},
        {"perspective, turned", false, {3, 0, 0}, {10, 40, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Camera* camera = MakeCamera(c.orthographic, c.position, c.euler);
        // Points at the centre, near a corner and exactly on one, at different depths, so that a
        // perspective projection which mishandled depth would not come back to the same place.
        for (const glm::vec3 viewport :
             {glm::vec3(0.5f, 0.5f, 10.0f), glm::vec3(0.1f, 0.9f, 4.0f), glm::vec3(1.0f, 0.0f, 25.0f)}) {
            const glm::vec3 world = camera->ViewportToWorldPoint(viewport);
            EXPECT_TRUE(NearVec(camera->WorldToViewportPoint(world), viewport));
            const glm::vec3 screen = camera->WorldToScreenPoint(world);
            // The tolerance is wider here, as the way through pixel coordinates of up to 1920
            // costs some float precision.
            EXPECT_TRUE(NearVec(camera->ScreenToWorldPoint(screen), world, 1e-2f));
        }
    }
}

TEST_F(CameraMaths, ScreenRaysStartOnTheNearPlaneAndPointAway) {
    engine::Camera* perspective = MakeCamera(false, {0.0f, 0.0f, -10.0f});
    const engine::Ray centre = perspective->ScreenPointToRay({540.0f, 960.0f});
    // The origin is the point on the near plane, not the camera's own position.
    EXPECT_TRUE(NearVec(centre.origin, {0.0f, 0.0f, -10.0f + perspective->nearClipPlane()}));
    EXPECT_TRUE(NearVec(centre.direction, {0.0f, 0.0f, 1.0f}));
    // A ray through the top edge climbs at half the field of view.
    const engine::Ray top = perspective->ScreenPointToRay({540.0f, 1920.0f});
    // An angle of 30 degrees follows from a default vertical field of view of 60.
    EXPECT_NEAR(glm::degrees(std::atan2(top.direction.y, top.direction.z)), 30.0f, 0.01f);
    engine::Camera* ortho = MakeCamera(true, {0.0f, 0.0f, -10.0f});
    // Orthographic rays are parallel: even at the top edge the direction is straight ahead, and
    // only the origin moves.
    EXPECT_TRUE(NearVec(ortho->ScreenPointToRay({540.0f, 1920.0f}).direction, {0.0f, 0.0f, 1.0f}));
}

TEST_F(CameraMaths, CustomMatricesReplaceTheComputedOnesUntilReset) {
    engine::Camera* camera = MakeCamera(true, {0.0f, 0.0f, -10.0f});
    const glm::mat4 computedView = camera->worldToCameraMatrix();
    const glm::mat4 computedProjection = camera->projectionMatrix();
    const glm::mat4 view = glm::translate(glm::mat4(1.0f), {0.0f, 3.0f, -10.0f});
    const glm::mat4 projection = glm::ortho(-1.0f, 1.0f, -1.0f, 1.0f, 0.1f, 100.0f);
    camera->SetWorldToCameraMatrix(view);
    camera->SetProjectionMatrix(projection);
    camera->transform()->SetPosition({50.0f, 0.0f, 0.0f});  // ignored while the view is custom
    EXPECT_EQ(camera->worldToCameraMatrix(), view);
    EXPECT_EQ(camera->projectionMatrix(), projection);
    // The custom view moves (1, -3, 0) to (1, 0, -10), which is 10 in front because view space
    // looks along negative z. In the -1 to 1 box x = 1 is the right edge and y = 0 the middle,
    // hence (1, 0.5, 10).
    EXPECT_TRUE(NearVec(camera->WorldToViewportPoint({1.0f, -3.0f, 0.0f}), {1.0f, 0.5f, 10.0f}));
    camera->ResetProjectionMatrix();
    EXPECT_EQ(camera->projectionMatrix(), computedProjection);
    // Back to where computedView was taken. After the reset the view follows the transform again,
    // so at x = 50 the comparison below would fail.
    camera->transform()->SetPosition({0.0f, 0.0f, -10.0f});
    camera->ResetWorldToCameraMatrix();
    EXPECT_EQ(camera->worldToCameraMatrix(), computedView);
}

TEST_F(CameraMaths, CopyFromTakesEverySettingButNotThePlacement) {
    engine::Camera* source = MakeCamera(false, {1.0f, 2.0f, 3.0f});
    source->SetFieldOfView(45.0f);
    source->SetNearClipPlane(0.5f);
    source->SetFarClipPlane(50.0f);
    source->SetDepth(3.0f);
    source->SetClearFlags(engine::CameraClearFlags::Depth);
    source->SetBackgroundColor({0.1f, 0.2f, 0.3f, 1.0f});
    source->SetCullingMask(0x5u);
    source->SetRect({0.0f, 0.5f, 1.0f, 0.5f});
    // A custom projection counts as a setting too. This matrix is one that no field of view or
    // clip planes would produce, so finding it in the copy proves that the override itself was
    // taken over.
    source->SetProjectionMatrix(glm::mat4(2.0f));
    // Starts orthographic and in another place, so the projection type has to change while the
    // position must not.
    engine::Camera* copy = MakeCamera(true, {9.0f, 9.0f, 9.0f});
    copy->CopyFrom(*source);
    EXPECT_FALSE(copy->orthographic());
    EXPECT_EQ(copy->fieldOfView(), 45.0f);
    EXPECT_EQ(copy->nearClipPlane(), 0.5f);
    EXPECT_EQ(copy->farClipPlane(), 50.0f);
    EXPECT_EQ(copy->depth(), 3.0f);
    EXPECT_EQ(copy->clearFlags(), engine::CameraClearFlags::Depth);
    EXPECT_EQ(copy->backgroundColor(), source->backgroundColor());
    EXPECT_EQ(copy->cullingMask(), 0x5u);
    EXPECT_EQ(copy->rect(), source->rect());
    EXPECT_EQ(copy->projectionMatrix(), glm::mat4(2.0f));
    EXPECT_EQ(copy->transform()->position(), glm::vec3(9.0f));
}

TEST_F(CameraMaths, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(engine::Camera::main(), nullptr);
    engine::Camera* untagged = MakeCamera(true, {});
    engine::Camera* first = MakeCamera(true, {});
    engine::Camera* second = MakeCamera(true, {});
    first->gameObject()->SetTag("MainCamera");
    second->gameObject()->SetTag("MainCamera");
    // The untagged camera was made before both and is passed over; among the tagged ones the
    // earlier wins.
    EXPECT_EQ(engine::Camera::main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(engine::Camera::main(), second);
    // The camera component itself stays enabled here: an inactive object takes its camera out of
    // the choice as well.
    second->gameObject()->SetActive(false);
    EXPECT_EQ(engine::Camera::main(), nullptr);
    (void)untagged;
}

// ---- Drawing ----

// Records the hooks it receives into a shared journal.
std::vector<std::string>* gJournal = nullptr;

// Like the other recorders, it writes through gJournal without a check, so a test has to point
// that at a live vector before anything is rendered.
class PreRenderRecorder : public engine::Component, public engine::CameraRenderHook {
public:
    void OnPreRender(engine::Camera& camera) override { gJournal->push_back("pre " + camera.name()); }
};

class WillRenderRecorder : public engine::Component, public engine::RenderObjectHook {
public:
    void OnWillRenderObject(engine::Camera& camera) override {
        // The suffix appears when Camera::current() is not the camera being drawn, so each
        // expected entry without it also confirms the current camera.
        gJournal->push_back("will " + name() + " for " + camera.name() +
                            (engine::Camera::current() == &camera ? "" : " (not current)"));
    }
};

// Multiplies the frame by a colour on its way to the destination.
class TintEffect : public engine::Component, public engine::ImageEffect {
public:
    // The material is borrowed, not owned, and has to outlive the rendering that uses it.
    TintEffect(engine::Material* material, engine::Color tint) : mMaterial(material), mTint(tint) {}
    void OnRenderImage(engine::RenderTexture& source, engine::RenderTexture* destination) override {
        gJournal->push_back("effect on " + name());
        // Set right before the blit, because several effects may share one material and each would
        // otherwise draw with the tint of the last one to set it.
        mMaterial->SetVector("_Tint", mTint);
        engine::Rendering::Current()->graphics()->Blit(&source, destination, *mMaterial, 0);
    }

private:
    engine::Material* mMaterial;
    engine::Color mTint;
};

class CameraDrawing : public rendertest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // A skip inside the base SetUp returns only from that function, so it has to be asked for
        // here before anything touches the device.
        if (IsSkipped()) {
            return;
        }
        gJournal = &mJournal;
        mTarget = Target(8, 8);
    }
    void TearDown() override {
        // The journal is a member and dies with the fixture; the global pointer must not carry its
        // address into the next test.
        gJournal = nullptr;
        SceneTest::TearDown();
    }

    // A sprite covering the 2 x 2 view of MakeCamera, on a layer.
    engine::SpriteRenderer* Cover(const std::string& name, Color32 color, int layer) {
        engine::SpriteRenderer* renderer = MakeSprite(name, SolidSprite(color, 2, 2, 1.0f));
        renderer->gameObject()->SetLayer(layer);
        return renderer;
    }
    // One pixel near the middle of the 8 x 8 target is enough, since the sprites and the
    // backgrounds fill the whole view.
    Color32 Centre() { return Gfx().ReadPixels(mTarget.get()).At(4, 4); }

    std::vector<std::string> mJournal;
    std::shared_ptr<engine::RenderTexture> mTarget;
};

TEST_F(CameraDrawing, CamerasDrawInDepthOrderEachSeeingItsLayers) {
    Cover("red", {255, 0, 0, 255}, 1);
    Cover("blue", {0, 0, 255, 255}, 2);
    engine::Camera* redCamera = MakeCamera("red camera", mTarget, {0, 0, 0, 1});
    // Bit n of the mask stands for layer n, so this camera sees only the red sprite on layer 1.
    redCamera->SetCullingMask(1u << 1);
    engine::Camera* blueCamera = MakeCamera("blue camera", mTarget, {0, 0, 0, 1});
    blueCamera->SetCullingMask(1u << 2);

    // Both cameras clear the same target before drawing, so the pixel shows whichever came last.
    // The blue camera keeps its default depth, which lies between the 1 and the -1 tried here.
    redCamera->SetDepth(1.0f);  // enabled first, drawn last
    runtime().Step(0.1);
    EXPECT_TRUE(Near(Centre(), {255, 0, 0, 255}));
    redCamera->SetDepth(-1.0f);
    runtime().Step(0.1);
    EXPECT_TRUE(Near(Centre(), {0, 0, 255, 255}));

    // A camera that sees neither layer shows only its background.
    blueCamera->SetCullingMask(1u << 5);
    runtime().Step(0.1);
    EXPECT_TRUE(Near(Centre(), {0, 0, 0, 255}));
}

TEST_F(CameraDrawing, DepthOnlyClearingKeepsTheColourAlreadyThere) {
    engine::Camera* camera = MakeCamera("camera", mTarget, {0, 1, 0, 1});
    // With nothing visible, the colour of the target can change only through the clear.
    camera->SetCullingMask(0);
    camera->SetClearFlags(engine::CameraClearFlags::Depth);
    // Magenta is put there by hand; it survives a depth-only clear and gives way to the green
    // background once the camera clears to a solid colour.
    Gfx().Clear(mTarget.get(), engine::ClearFlags::ColorOnly, {1, 0, 1, 1});
    runtime().Step(0.1);
    EXPECT_TRUE(Near(Centre(), {255, 0, 255, 255}));
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    runtime().Step(0.1);
    EXPECT_TRUE(Near(Centre(), {0, 255, 0, 255}));
}

TEST_F(CameraDrawing, ADisabledCameraDrawsOnlyWhenAsked) {
    Cover("red", {255, 0, 0, 255}, 0);
    engine::Camera* camera = MakeCamera("camera", mTarget, {0, 0, 0, 1});
    camera->SetEnabled(false);
    // Green stands for "untouched": had the disabled camera drawn in the step, the red sprite
    // would cover it.
    Gfx().Clear(mTarget.get(), engine::ClearFlags::ColorOnly, {0, 1, 0, 1});
    runtime().Step(0.1);
    EXPECT_TRUE(Near(Centre(), {0, 255, 0, 255}));
    // A direct call ignores the enabled flag and draws at once, outside the frame.
    camera->Render();
    EXPECT_TRUE(Near(Centre(), {255, 0, 0, 255}));
}

TEST_F(CameraDrawing, HooksRunPerCameraThenPerRendererThenTheEffects) {
    engine::Material tint(TestShaders().Find("Test/TintThenFill"));
    engine::SpriteRenderer* a = Cover("a", {255, 255, 255, 255}, 0);
    a->gameObject()->AddComponent<WillRenderRecorder>();
    engine::SpriteRenderer* b = Cover("b", {255, 255, 255, 255}, 3);
    b->gameObject()->AddComponent<WillRenderRecorder>();
    engine::SpriteRenderer* hidden = Cover("off", {255, 255, 255, 255}, 0);
    hidden->gameObject()->AddComponent<WillRenderRecorder>();
    hidden->SetEnabled(false);  // a disabled renderer is not about to be drawn

    engine::Camera* second = MakeCamera("second", mTarget, {0, 0, 0, 1});
    // Made before the other camera but with the greater depth, so the journal shows that depth
    // decides the order and not creation.
    second->SetDepth(2.0f);
    second->gameObject()->AddComponent<PreRenderRecorder>();
    second->gameObject()->AddComponent<TintEffect>(&tint, engine::Color{1.0f, 0.0f, 0.0f, 1.0f});
    second->gameObject()->AddComponent<TintEffect>(&tint, engine::Color{1.0f, 1.0f, 0.0f, 1.0f});
    // Without a target texture it draws elsewhere, leaving mTarget to the second camera alone.
    engine::Camera* first = MakeCamera("first", nullptr, {0, 0, 0, 1});
    first->SetCullingMask(1u << 0);  // does not see b
    first->gameObject()->AddComponent<PreRenderRecorder>();

    runtime().Step(0.1);
    // The first camera has no entry for b, which is on layer 3 outside its mask, and the disabled
    // sprite has none at all. The effects come last, after every renderer of their camera.
    const std::vector<std::string> expected = {
        "pre first",         "will a for first", "pre second",       "will a for second",
        "will b for second", "effect on second", "effect on second",
    };
    EXPECT_EQ(mJournal, expected);
    // Both effects ran in component order: red, then red and green, so only red is left.
    EXPECT_TRUE(Near(Centre(), {255, 0, 0, 255}));
    // A chain of effects needs textures for the images in between; each has to be handed back by
    // the end of the frame, or the pool would grow with every step.
    EXPECT_EQ(Gfx().TemporaryTextures().InUseCount(), 0);
    EXPECT_EQ(engine::Camera::current(), nullptr);
}

// Runs its action once, from the first draw that is about to draw its object.
class OnWillRender : public engine::Component, public engine::RenderObjectHook {
public:
    explicit OnWillRender(std::function<void()> action) : mAction(std::move(action)) {}
    void OnWillRenderObject(engine::Camera&) override {
        // The action is moved into a local before it runs. That makes it run once only, even with
        // several cameras, and keeps it alive while it destroys the object that owns this
        // component, as the test below does.
        if (auto action = std::exchange(mAction, nullptr)) {
            action();
        }
    }

private:
    std::function<void()> mAction;
};

TEST_F(CameraDrawing, HooksMaySwitchOffFreeOrSwitchOnRenderersDuringTheWalk) {
    engine::SpriteRenderer* first = Cover("first", {255, 255, 255, 255}, 0);
    engine::SpriteRenderer* later = Cover("later", {255, 255, 255, 255}, 0);
    later->gameObject()->AddComponent<WillRenderRecorder>();
    engine::SpriteRenderer* freed = Cover("freed", {255, 255, 255, 255}, 0);
    freed->gameObject()->AddComponent<WillRenderRecorder>();
    engine::SpriteRenderer* woken = Cover("woken", {255, 255, 255, 255}, 0);
    woken->gameObject()->AddComponent<WillRenderRecorder>();
    // Switched off before the frame, so the first camera's walk begins without it.
    woken->SetEnabled(false);
    engine::SpriteRenderer* self = Cover("self", {255, 0, 0, 255}, 0);
    engine::Scene& scene = runtime().scene();
    // Runs while the walk is still ahead of later and freed. Neither may then reach its own hook:
    // one has just been disabled, the other no longer exists, and the walk must not touch it.
    first->gameObject()->AddComponent<OnWillRender>([&] {
        later->SetEnabled(false);
        scene.DestroyImmediate(freed->gameObject());
        woken->SetEnabled(true);
    });
    self->gameObject()->AddComponent<OnWillRender>([&] { scene.DestroyImmediate(self->gameObject()); });

    // The blue background would show through if no sprite were drawn, which sets that case apart
    // from the white and the red result.
    engine::Camera* camera = MakeCamera("one", mTarget, {0, 0, 1, 1});
    engine::Camera* second = MakeCamera("two", nullptr, {0, 0, 0, 1});
    second->SetDepth(1.0f);
    runtime().Step(0.1);
    // The walk that began before woken was switched on leaves it out; the next camera draws it.
    EXPECT_EQ(mJournal, (std::vector<std::string>{"will woken for two"}));
    // The red sprite freed itself in its own hook and drew nothing: the white ones are on top.
    EXPECT_TRUE(Near(Centre(), {255, 255, 255, 255}));
    (void)camera;

    mJournal.clear();
    runtime().Step(0.1);
    // Both actions are spent by now. The object called later is still off, freed and self are
    // gone, and first has no recorder, so woken alone reports, once for each camera.
    EXPECT_EQ(mJournal, (std::vector<std::string>{"will woken for one", "will woken for two"}));
}

TEST(CameraWithoutDevice, FramesDrawNothingAndCallNoHooks) {
    std::vector<std::string> journal;
    gJournal = &journal;
    engine::Runtime runtime;
    engine::GameObject* object = engine::GameObject::Create("camera");
    object->AddComponent<engine::Camera>();
    object->AddComponent<PreRenderRecorder>();
    runtime.Step(0.1);
    // Asking for a render directly has to be just as harmless without a device as the regular
    // frame.
    object->GetComponent<engine::Camera>()->Render();
    EXPECT_TRUE(journal.empty());
    // The camera is registered all the same, so the empty journal comes from the absent device and
    // not from a camera that was never found.
    EXPECT_EQ(engine::Rendering::Of(runtime).cameras().size(), 1u);
    // The journal is a local of this test, so the global must let go of it before it is destroyed.
    gJournal = nullptr;
}

}  // namespace
