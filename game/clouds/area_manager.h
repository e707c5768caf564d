#pragma once
// The places clouds glide to: Area rectangles in the scene, collected by one AreaManager.
//
//   Area* area = AreaManager::Instance() ? AreaManager::Instance()->GetArea(3) : nullptr;
//   glm::vec3 target = area->GetRandomPosition();
//
// An Area sits on an object of the scene's layout. Its rectangle is the object's RectTransform rect when
// it has one (size and pivot as laid out), else a point at the object. The wave tables name areas by id
// (1 to 6).
//
// AreaManager contracts:
// - Instance() is the manager created last (set when it wakes, cleared when it is destroyed).
// - When it wakes it collects every Area on its object and below (inactive ones included), in hierarchy
//   order. A repeated id logs "AreaManager : Area has the same id!  id = <id>" and the later area is
//   left out of the lookup.
// - At its start step it scales itself (and so every area) by the main camera's screen adaptation:
//   destSize / srcSize, less 0.1 on a full-glass screen, when the camera has a finished ScreenAdaptor.
// Main thread only.

#include <map>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/rect.h"

class Area : public engine::Component {
public:
    static constexpr bool kCopyable = true;

    int id = 0;

    // The rectangle in world x / y: its centre taken to world space, its size times the object's world
    // scale.
    engine::Rect GetWorldRect() const;
    // A uniformly random point of the world rectangle, at the object's world z.
    glm::vec3 GetRandomPosition() const;
};

class AreaManager : public engine::Component {
public:
    static AreaManager* Instance() { return sInstance.Get(); }

    // The area with that id, or null.
    Area* GetArea(int areaID) const;
    const std::vector<engine::Handle<Area>>& areas() const { return m_AreaList; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static inline engine::Handle<AreaManager> sInstance;
    std::vector<engine::Handle<Area>> m_AreaList;
    std::map<int, engine::Handle<Area>> m_AreasDic;
};
