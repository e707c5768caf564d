#pragma once
// ShooterManager: the shooters of every firework kind. When the game data is ready it builds one
// shooter per template launcher in the scene (a ShooterPlayer for the player-controlled one, a Shooter
// for the others), updates them every frame, hands them their level records, starts them as kinds
// unlock, pauses them while windows cover the sky, applies the speed boost and dims all kinds but one
// ("focus"). A scene singleton that survives scene loads; fired copies go under "__EmittersHolder".
//
//   ShooterManager::Instance()->InitShooters(gameStartMsg);
//   manager->StartShoot("Peony");                       // bare firework names
//   manager->AddPauser("Panel_Mail");                   // paused until every pauser is removed
//
// Events: PauseAllShooter / ResumeAllShooter raise GameResponse.Firework.onShooterPauseOrResume;
// AddPauser / RemovePauser raise it only when the set of pausers becomes non-empty / empty.
//
// Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "framework/singleton/scene_singleton.h"
#include "game/fireworks/auto_aim_shoot.h"
#include "game/flow/data_response_msgs.h"

namespace engine {
class Transform;
}
class ShooterBase;
class ShooterPlayer;

class ShooterManager : public SceneSingleton<ShooterManager> {
public:
    // Multiplier every kind but the focused one is drawn with (colour and alpha).
    static constexpr float kUnfocusedColorScale = 0.25f;

    // Builds the shooters from the active launchers in the scene (launchers in flight excluded). A
    // template whose name matches no record of gameStartData.AllFireworks gets no shooter and logs an
    // error. Earlier shooters are destroyed first.
    void InitShooters(const GameStartMsg& gameStartData);
    // Starts the first shooter of that bare firework name; no match does nothing.
    void StartShoot(std::string_view nameID);

    void PauseAllShooter();
    void ResumeAllShooter();
    // The shooters stay paused while at least one pauser (a window, by name) is registered.
    void AddPauser(const std::string& pauser);
    void RemovePauser(const std::string& pauser);
    bool IsPausedBy(const std::string& pauser) const { return m_Pausers.contains(pauser); }

    void SetBoostMultiple(int multiple);

    // Level records wait here until their kind's next launch.
    void PushNewData(const InformFire& data);
    // Removes every queued record of that kind ("emitter_" is ignored) and returns the first one,
    // replaced by a later one only when that has a strictly higher Lv and a non-empty FireList.
    std::optional<InformFire> PopNewestData(std::string_view nameID);
    std::size_t queuedDataCount() const { return m_SetDataQueue.size(); }

    // The kind keeps its colour; every other is drawn at a quarter of its colour and alpha.
    void SetFocus(std::string_view nameID);
    void ResetFocus();

    void ForeachShooter(
        const std::function<void(const std::string& nameID, ShooterBase& shooter)>& onForeach);
    ShooterPlayer* GetPlayerShooter() const;
    bool HasPlayerShooter() const { return !m_PlayerShooterList.empty(); }
    bool IsFireworkPlayerShooter(std::string_view nameID) const;
    // The shooter of that bare firework name, or null.
    ShooterBase* FindShooter(std::string_view nameID) const;

    AutoAimShoot* autoAimShoot() const { return m_AutoAimShoot.Get(); }
    engine::Transform* emittersHolder() const { return m_EmittersHolder.Get(); }
    const std::vector<std::shared_ptr<ShooterBase>>& shooters() const { return m_AllShooterList; }

protected:
    void OnInit() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::optional<InformFire> _PopNewData(std::string_view bareName);
    void RaisePauseOrResume(bool isPauseState);
    void DestroyShooters();

    std::vector<std::shared_ptr<ShooterBase>> m_AllShooterList;
    std::vector<std::shared_ptr<ShooterPlayer>> m_PlayerShooterList;
    std::vector<InformFire> m_SetDataQueue;
    std::set<std::string, std::less<>> m_Pausers;
    engine::Handle<engine::Transform> m_EmittersHolder;
    engine::Handle<AutoAimShoot> m_AutoAimShoot;
};
