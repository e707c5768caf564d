/*
 * Turns scene rectangles into world-space target points and finds them by id. Awake fills an
 * ordered list and an id map with handles; GetArea reads the map, and the area found picks a point
 * within its rectangle. Start rescales the manager's own transform, and because rectangles are
 * worked out afresh on each call, points asked for later follow the new scale.
 */
#include "game/clouds/area_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "framework/adapt/screen_adaptor.h"
#include "framework/log/debuger.h"

engine::Rect Area::GetWorldRect() const {
    engine::Rect local;
    if (const auto* rect = dynamic_cast<const engine::RectTransform*>(transform())) {
        local = rect->rect();
    }
    const glm::vec2 centre = local.center();
    const glm::vec3 worldCentre = transform()->TransformPoint({centre.x, centre.y, 0.0f});
    const glm::vec3 scale = transform()->lossyScale();
    // The absolute scale keeps a mirrored object's size positive: 4 by 2 at scale (-0.5, 0.5)
    // gives 2 by 1 around the world centre. The result stays axis-aligned even if the object is
    // rotated.
    const float width = local.width * std::abs(scale.x);
    const float height = local.height * std::abs(scale.y);
    return {worldCentre.x - width * 0.5f, worldCentre.y - height * 0.5f, width, height};
}

glm::vec3 Area::GetRandomPosition() const {
    const engine::Rect rect = GetWorldRect();
    // Range(a, a) is a: a flat rectangle gives its edge without a log line.
    const float x = engine::Random::Range(rect.xMin(), rect.xMax());
    const float y = engine::Random::Range(rect.yMin(), rect.yMax());
    return {x, y, transform()->position().z};
}

Area* AreaManager::GetArea(int areaID) const {
    const auto it = m_AreasDic.find(areaID);
    return it != m_AreasDic.end() ? it->second.Get() : nullptr;
}

void AreaManager::Awake() {
    sInstance = this;
    m_AreaList.clear();
    m_AreasDic.clear();
    for (Area* area : GetComponentsInChildren<Area>(true)) {
        m_AreaList.emplace_back(area);
        // emplace keeps an existing key, so the first area with an id wins; the later one still
        // stands in m_AreaList.
        if (!m_AreasDic.emplace(area->id, engine::Handle<Area>(area)).second) {
            Debuger::LogWarning("AreaManager : Area has the same id!  id = ", area->id);
        }
    }
}

void AreaManager::Start() {
    const engine::Camera* camera = engine::Camera::main();
    const auto* adaptor = camera != nullptr ? camera->GetComponent<ScreenAdaptor>() : nullptr;
    // srcSize is the divisor below, so zero is refused; returning here keeps the scale the layout
    // gave.
    if (adaptor == nullptr || !adaptor->result.finish || adaptor->result.srcSize == 0.0f) {
        return;
    }
    float factor = adaptor->result.destSize / adaptor->result.srcSize;
    if (adaptor->result.isFullGlassScreen) {
        factor -= 0.1f;
    }
    transform()->SetLocalScale({factor, factor, factor});
}

void AreaManager::OnDestroy() {
    // An older manager destroyed after a newer one woke must not clear the newer one's
    // registration.
    if (sInstance.Get() == this) {
        sInstance.Reset();
    }
}
