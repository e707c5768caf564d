#pragma once
// The game's real launcher templates and tables, loaded into the fixture's runtime: every kind's
// template from "Prefabs/Fireworks/Launchers", the economic table's launch intervals and the effect
// table's records.

#include <map>
#include <string>
#include <vector>

#include "engine/resources/basic_assets.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/prefab.h"
#include "engine/resources/resources.h"
#include "game/data/firework_effect.h"
#include "game/data/fireworks_info.h"
#include "game/fireworks/fireworks_prefab_types.h"
#include "game/flow/data_response_msgs.h"

namespace fireworks_test {

struct LauncherScene {
    std::vector<engine::GameObject*> launchers;
    FireworksTable economic;
    FireworkEffect effects;

    // A start record with every kind unlocked at `level`, and its effect records.
    GameStartMsg StartMsg(int level) const {
        GameStartMsg start;
        for (const FireworksInfo& info : economic.GetFireworks()) {
            FireworkMsg msg;
            msg.FireworkName = info.FireName;
            msg.FireTimeStep = info.FireStep();
            msg.FireworkLv = level;
            msg.IsUnLock = true;
            start.AllFireworks.push_back(msg);
            InformFire data;
            data.FireName = info.FireName;
            data.Lv = level;
            data.IsSuc = true;
            data.FireList =
                effects.GetLvFireEffect(level, info.FireName).value_or(std::vector<FireworkEffectDetail>{});
            start.FireList.push_back(std::move(data));
        }
        return start;
    }
};

inline LauncherScene LoadLauncherScene(engine::Runtime& runtime) {
    RegisterFireworksPrefabTypes(engine::ComponentRegistry::Global());
    auto& resources = runtime.Service<engine::Resources>();
    LauncherScene scene;
    if (auto prefab = resources.Load<engine::Prefab>("Prefabs/Fireworks/Launchers")) {
        scene.launchers = engine::InstantiatePrefabRoots(runtime.scene(), *prefab);
    }
    if (auto text = resources.Load<engine::TextAsset>("Config/economic")) {
        scene.economic = ParseEconomicTable(text->text).value;
    }
    if (auto text = resources.Load<engine::TextAsset>("Config/fireworkEffect")) {
        scene.effects = ParseFireworkEffectTable(text->text).value;
    }
    return scene;
}

}  // namespace fireworks_test
