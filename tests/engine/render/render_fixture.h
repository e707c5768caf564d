#pragma once
// Scene drawing tests: a fresh runtime per test with Rendering attached to the suite's headless device
// (gfx_fixture.h) and the game's shader folder, plus helpers to build cameras and sprites.
// Also used by the UI drawing tests and the tests of the game's clouds and effects.

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/rendering.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "tests/engine/gfx/gfx_fixture.h"

#include <memory>
#include <string>

namespace rendertest {

class SceneTest : public gfxtest::GfxTest {
protected:
    void SetUp() override {
        GfxTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        mRuntime = std::make_unique<engine::Runtime>();
        engine::Rendering::Of(*mRuntime).Attach(&Gfx(), &Assets());
    }
    void TearDown() override {
        if (mRuntime) {
            rendering().Detach();
        }
        mRuntime.reset();
        GfxTest::TearDown();
    }

    engine::Runtime& runtime() { return *mRuntime; }
    engine::Rendering& rendering() { return engine::Rendering::Of(*mRuntime); }

    // An orthographic camera at z = -10 looking at the z = 0 plane, showing halfHeight units above and
    // below its centre, drawing into target (null: the screen) with a background colour.
    engine::Camera* MakeCamera(const std::string& name, std::shared_ptr<engine::RenderTexture> target,
                               engine::Color background, float halfHeight = 1.0f,
                               glm::vec2 centre = {0.0f, 0.0f}) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->transform()->SetPosition({centre.x, centre.y, -10.0f});
        auto* camera = object->AddComponent<engine::Camera>();
        camera->SetOrthographicSize(halfHeight);
        camera->SetBackgroundColor(background);
        camera->SetTargetTexture(std::move(target));
        return camera;
    }

    // A sprite of one colour, width x height pixels, ppu pixels per world unit.
    std::shared_ptr<engine::Sprite> SolidSprite(engine::Color32 color, int width, int height, float ppu,
                                                glm::vec2 pivot = {0.5f, 0.5f}) {
        return engine::MakeSprite(
            &Gfx(), engine::Image(width, height, color),
            {.pixelsPerUnit = ppu, .pivot = pivot, .filter = engine::FilterMode::Point});
    }

    engine::SpriteRenderer* MakeSprite(const std::string& name, std::shared_ptr<engine::Sprite> sprite,
                                       glm::vec3 position = {0.0f, 0.0f, 0.0f}, int order = 0) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->transform()->SetPosition(position);
        auto* renderer = object->AddComponent<engine::SpriteRenderer>(std::move(sprite));
        renderer->SetSortingOrder(order);
        return renderer;
    }

private:
    std::unique_ptr<engine::Runtime> mRuntime;
};

}  // namespace rendertest
