#include "app/demo_scene.h"

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/gfx/graphics.h"
#include "engine/gfx/material.h"
#include "engine/render/camera.h"
#include "engine/render/rendering.h"
#include "engine/render/sprite_renderer.h"
#include "game/clouds/destroyable_sprite.h"
#include "game/effects/custom_bloom.h"
#include "game/effects/water_plane.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

// World units: 100 texture pixels each, so the 1080 x 1920 design screen is 10.8 x 19.2 units around
// the origin.
constexpr float kPixelsPerUnit = 100.0f;
constexpr float kScreenWidth = 10.8f;
constexpr float kScreenHeight = 19.2f;
// The sky picture's horizon, as a fraction of its height from the top; the sea starts there.
constexpr float kHorizon = 0.70f;
constexpr float kHorizonY = kScreenHeight * (0.5f - kHorizon);

constexpr int kSkyOrder = -100;
constexpr int kWaterOrder = -50;
constexpr int kCloudOrder = 0;

// Where the six clouds float: the picture, the centre as fractions of the screen (x from the left, y
// from the top) and the scale.
struct CloudPlacement {
    const char* picture;
    float x;
    float y;
    float scale;
};
constexpr std::array<CloudPlacement, 6> kClouds{{
    {"cloud2", 0.40f, 0.09f, 0.9f},
    {"cloud1", 0.36f, 0.25f, 0.85f},
    {"cloud4", 0.84f, 0.33f, 0.9f},
    {"cloud3", 0.62f, 0.44f, 0.8f},
    {"cloud6", 0.22f, 0.53f, 0.9f},
    {"cloud5", 0.55f, 0.60f, 0.7f},
}};

// Burns holes during the first frames: every few frames a burst picks an intact spot of the next cloud
// and hits it on several frames in a row, each hit of another size and a little off the last, so the
// hole burns through in the middle and its ragged rim fades out in steps, as a real volley leaves it.
class DemoBurner : public engine::Component {
public:
    explicit DemoBurner(std::vector<engine::Handle<DestroyableSprite>> clouds) : mClouds(std::move(clouds)) {}

protected:
    void Update() override {
        const std::int64_t frame = gameObject()->scene().runtime().time().frameCount();
        if (frame >= kFirstFrame && (frame - kFirstFrame) % kFramesBetweenBursts == 0 && mStarted < kBursts &&
            !mClouds.empty()) {
            StartBurst();
        }
        for (Burst& burst : mBursts) {
            if (burst.hitsDone == kHitsPerBurst) {
                continue;
            }
            const float radius = burst.radius * engine::Random::Range(0.5f, 1.0f);
            const glm::vec3 jitter(engine::Random::Range(-0.25f, 0.25f) * burst.radius,
                                   engine::Random::Range(-0.25f, 0.25f) * burst.radius, 0.0f);
            if (DestroyableSprite* cloud = burst.cloud.Get()) {
                cloud->DestroyPixel(burst.position + jitter, radius, kDamage);
            }
            ++burst.hitsDone;
        }
    }

private:
    static constexpr std::int64_t kFirstFrame = 4;
    static constexpr std::int64_t kFramesBetweenBursts = 5;
    static constexpr int kBursts = 14;
    static constexpr int kHitsPerBurst = 8;
    static constexpr float kDamage = 0.16f;

    struct Burst {
        engine::Handle<DestroyableSprite> cloud;
        glm::vec3 position;
        float radius;
        int hitsDone;
    };

    void StartBurst() {
        const engine::Handle<DestroyableSprite> target =
            mClouds[static_cast<std::size_t>(mStarted) % mClouds.size()];
        ++mStarted;
        DestroyableSprite* cloud = target.Get();
        glm::vec3 position;
        if (cloud == nullptr || !cloud->TryGetRandomPositionInside(position, true)) {
            return;
        }
        mBursts.push_back({target, position, engine::Random::Range(0.45f, 0.85f), 0});
    }

    std::vector<engine::Handle<DestroyableSprite>> mClouds;
    std::vector<Burst> mBursts;
    int mStarted = 0;
};

engine::GameObject* SpriteObject(const std::string& name, const std::shared_ptr<engine::Sprite>& sprite,
                                 int sortingOrder) {
    engine::GameObject* object = engine::GameObject::Create(name);
    auto* renderer = object->AddComponent<engine::SpriteRenderer>(sprite);
    renderer->SetSortingOrder(sortingOrder);
    return object;
}

std::shared_ptr<engine::Material> MaterialOf(engine::Rendering& rendering, const char* shader) {
    auto found = rendering.FindShader(shader);
    return found ? std::make_shared<engine::Material>(std::move(found)) : nullptr;
}

}  // namespace

void BuildDemoScene(engine::Runtime& runtime, const std::filesystem::path& assets) {
    engine::Rendering& rendering = engine::Rendering::Of(runtime);
    engine::Graphics* graphics = rendering.graphics();
    const std::filesystem::path textures = assets / "Textures";

    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform()->SetPosition({0.0f, 0.0f, -10.0f});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(kScreenHeight / 2);
    camera->SetBackgroundColor({0.02f, 0.02f, 0.05f, 1.0f});
    auto* bloom = cameraObject->AddComponent<CustomBloom>();
    bloom->luminanceThreshold = 0.6f;
    bloom->intensity = 1.5f;

    if (auto sky =
            engine::LoadSprite(graphics, textures / "Sky/night_sky.png", {.pixelsPerUnit = kPixelsPerUnit})) {
        SpriteObject("Sky", sky, kSkyOrder);
    }

    // The sea: the water picture stretched over the screen below the horizon, repeating sideways at its
    // own pixel size; its pivot (top centre) sits on the horizon, which is the mirror plane.
    auto water = engine::LoadSprite(
        graphics, textures / "Water/water.png",
        {.pixelsPerUnit = kPixelsPerUnit, .pivot = {0.5f, 1.0f}, .wrap = engine::WrapMode::Repeat});
    auto ripple = engine::LoadSprite(graphics, textures / "Water/water_ripple.png",
                                     {.pixelsPerUnit = kPixelsPerUnit, .wrap = engine::WrapMode::Repeat});
    if (water) {
        engine::GameObject* sea = SpriteObject("Water", water, kWaterOrder);
        sea->transform()->SetPosition({0.0f, kHorizonY, 0.0f});
        const glm::vec2 size = glm::vec2(water->textureSize) / kPixelsPerUnit;
        const float seaHeight = kHorizonY + kScreenHeight / 2;
        sea->transform()->SetLocalScale({kScreenWidth / size.x, seaHeight / size.y, 1.0f});
        if (auto material = MaterialOf(rendering, "Game/Water")) {
            material->SetVector("_Tiling", {kScreenWidth / size.x, 1.0f, 0.0f, 0.0f});
            if (ripple) {
                material->SetTexture("_RippleTex", ripple->texture);
            }
            sea->GetComponent<engine::SpriteRenderer>()->SetSharedMaterial(std::move(material));
        }
        auto* plane = sea->AddComponent<WaterPlane>();
        // Clouds burn while the sea mirrors them, so the reflection follows every frame.
        plane->reflectType = ReflectType::RealTime;
        plane->reflectTexSize = 1024;
        plane->clipPlaneOffset = 0.01f;
    }

    auto cloudMaterial = MaterialOf(rendering, "Game/DestroyableCloud");
    std::vector<engine::Handle<DestroyableSprite>> clouds;
    for (const CloudPlacement& placement : kClouds) {
        auto sprite =
            engine::LoadSprite(graphics, textures / "Clouds" / (std::string(placement.picture) + ".png"),
                               {.pixelsPerUnit = kPixelsPerUnit, .readable = true});
        if (!sprite) {
            continue;
        }
        engine::GameObject* object = engine::GameObject::Create(placement.picture);
        object->transform()->SetPosition(
            {(placement.x - 0.5f) * kScreenWidth, (0.5f - placement.y) * kScreenHeight, 0.0f});
        auto* renderer = object->AddComponent<engine::SpriteRenderer>(sprite);
        renderer->SetSortingOrder(kCloudOrder);
        renderer->SetSharedMaterial(cloudMaterial);
        auto* cloud = object->AddComponent<DestroyableSprite>();
        cloud->SetScale(placement.scale);
        cloud->SetAlphaRange(0.3f, 0.9f);
        clouds.emplace_back(cloud);
    }
    engine::GameObject::Create("Demo Bursts")->AddComponent<DemoBurner>(std::move(clouds));
}
