/*
 * Assembles the scene objects that start the game and ties what they need to one host component.
 * BuildGameScene picks the native side first, then puts the host, DataMgr and GameMgr on one
 * object, and last adds the animator whose opening state hands over to GameStartState. The host
 * fills the shared DataMgr hook and subscribes to the data-ready event as it wakes, and undoes
 * both when it is destroyed.
 */
#include "game/boot/game_boot.h"

#include <memory>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/subscription.h"
#include "engine/ui/animation/animation_clip.h"
#include "engine/ui/animation/animator.h"
#include "framework/log/debuger.h"
#include "game/data/manager/data_mgr.h"
#include "game/data/manager/table_loader.h"
#include "game/flow/data_response.h"
#include "game/flow/manager/game_mgr.h"
#include "game/flow/manager/game_start_state.h"
#include "game/sdk/ad_manager.h"
#include "game/sdk/desktop/desktop_native_side.h"
#include "game/sdk/desktop/simulated_ad_overlay.h"

namespace {

// Holds what the boot made that is not a component of its own: the native side and the listener
// that enters the game.
class GameBootHost final : public engine::Component {
public:
    explicit GameBootHost(std::unique_ptr<DesktopNativeSide> native) : mNative(std::move(native)) {}

protected:
    void Awake() override {
        // The first step of ReadyGame belongs to the game logic listener; until one takes it, the
        // ad manager (which the listener makes) is made there.
        DataMgrHooks& hooks = DataMgr::Hooks();
        // A hook that is already taken is left alone. mInstalledGameLogic remembers that it was
        // empty and filled here, so OnDestroy does not clear one that another listener had set
        // before.
        if (!hooks.initGameLogic) {
            hooks.initGameLogic = [] { AdManager::Instance(); };
            mInstalledGameLogic = true;
        }
        mReady = DataResponse::onInitGameDataSuc.Subscribe([](const GameStartMsg& msg) {
            Debuger::Log("Game data ready: role level ", msg.PlayerLv, ", money ", msg.AllValue, ", ",
                         msg.AllFireworks.size(), " fireworks");
        });
    }
    void OnDestroy() override {
        mReady.Unsubscribe();
        if (mInstalledGameLogic) {
            DataMgr::Hooks().initGameLogic = nullptr;
        }
    }

private:
    std::unique_ptr<DesktopNativeSide> mNative;
    engine::Subscription mReady;
    bool mInstalledGameLogic = false;
};

std::shared_ptr<engine::AnimatorController> OpeningController() {
    // Brace depth matters to nlohmann: a list made up of [string, value] pairs becomes an object,
    // any other list an array. The extra braces around the single transition therefore keep
    // "transitions" an array of one. Both clips have no tracks, so they move nothing and serve
    // only as timing.
    const nlohmann::json doc = {
        {"defaultState", "idle"},
        {"states",
         {{{"name", "idle"},
           {"clip", {{"name", "idle"}, {"length", 1.0}, {"loop", true}, {"tracks", nlohmann::json::array()}}},
           {"transitions", {{{"to", "opening"}, {"trigger", std::string(GameMgr::kEnterGameTrigger)}}}}},
          {{"name", "opening"},
           {"clip",
            {{"name", "opening"},
             {"length", kOpeningSeconds},
             {"loop", false},
             {"tracks", nlohmann::json::array()}}},
           {"behaviours", {GameStartState::kName}}}}},
    };
    return engine::AnimatorController::FromJson(doc);
}

}  // namespace

void BuildGameScene(engine::Runtime& runtime, const GameBootOptions& options) {
    engine::Scene& scene = runtime.scene();

    std::unique_ptr<DesktopNativeSide> native;
    if (options.simulatedNative) {
        native = DesktopNativeSide::Install(
            runtime, options.nativeConfig ? *options.nativeConfig : LoadSimulatedNativeConfig());
        // Has to come before native is moved into the host below, which leaves the local pointer
        // null.
        native->Side().SetPresenter(SimulatedAdOverlay::Create(runtime, native->SharedSide()));
    }

    engine::GameObject* entry = scene.CreateGameObject("GameMgr");
    entry->SetDontDestroyOnLoad();
    // The host becomes the owner, so the native side lives as long as this component. Without a
    // simulated side it receives null and still does its hook and logging work.
    entry->AddComponent<GameBootHost>(std::move(native));
    DataMgr* data = entry->AddComponent<DataMgr>();
    std::shared_ptr<TableLoader> tables = std::make_shared<AssetFolderTableLoader>(options.assets);
    if (options.lockstepLoading) {
        // Wraps the folder loader instead of replacing it. DataMgr is told of the mode separately,
        // so the two calls belong together.
        tables = std::make_shared<LockstepTableLoader>(std::move(tables));
        data->SetLockstepLoading(true);
    }
    data->SetTableLoader(std::move(tables));
    entry->AddComponent<GameMgr>();

    // The controller refers to GameStartState only by its name string, so the behaviour is
    // registered before the document that names it is read.
    GameStartState::RegisterBehaviour();
    engine::GameObject* opening = scene.CreateGameObject(std::string(GameMgr::kOpeningObjectName));
    opening->SetDontDestroyOnLoad();
    opening->AddComponent<engine::Animator>()->SetController(OpeningController());
}
