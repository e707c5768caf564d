/*
 * Builds and owns the shooters and passes control on to them. InitShooters pairs the launchers
 * found in the scene with firework records and creates a shooter for each match, which Update then
 * drives every frame. Level records are pulled rather than pushed: PushNewData only queues them,
 * and a shooter collects those of its kind through PopNewestData while preparing a launch.
 * Pausing, boost and focus work by writing to the shooters in the common list.
 */
#include "game/fireworks/shooter_manager.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "framework/log/debuger.h"
#include "game/fireworks/auto_aim_shoot.h"
#include "game/fireworks/firework_emitter_controller.h"
#include "game/fireworks/firework_names.h"
#include "game/fireworks/shooter.h"
#include "game/fireworks/shooter_player.h"
#include "game/flow/game_response.h"

void ShooterManager::OnInit() {
    gameObject()->SetDontDestroyOnLoad(true);
    // The holder has to exist before InitShooters runs, because each shooter receives its own copy
    // of this handle there.
    if (engine::GameObject* holder = gameObject()->scene().CreateGameObject("__EmittersHolder")) {
        holder->SetDontDestroyOnLoad(true);
        m_EmittersHolder = holder->transform();
    }
    m_AutoAimShoot = gameObject()->AddComponent<AutoAimShoot>();
}

void ShooterManager::OnDestroy() {
    SceneSingleton<ShooterManager>::OnDestroy();
    DestroyShooters();
}

// Destroy is called before the lists let go, since a ShooterPlayer drops its touch subscriptions
// there. Player shooters sit in both lists, so both must be cleared to release them.
void ShooterManager::DestroyShooters() {
    for (const auto& shooter : m_AllShooterList) {
        shooter->Destroy();
    }
    m_AllShooterList.clear();
    m_PlayerShooterList.clear();
}

void ShooterManager::InitShooters(const GameStartMsg& gameStartData) {
    DestroyShooters();
    for (FireworkEmitterController* source :
         gameObject()->scene().FindObjectsOfType<FireworkEmitterController>()) {
        if (source->isFire()) {
            continue;  // a copy in flight, not a template
        }
        const std::string& nameID = source->name();
        // The link is the object name: a record for "Peony" belongs to the launcher named
        // "emitter_Peony".
        const auto record = std::find_if(
            gameStartData.AllFireworks.begin(), gameStartData.AllFireworks.end(),
            [&](const FireworkMsg& msg) { return FireworkNames::TemplateName(msg.FireworkName) == nameID; });
        if (record == gameStartData.AllFireworks.end()) {
            Debuger::LogError("InitShooters: no firework record for the launcher ", nameID,
                              "; it gets no shooter");
            continue;
        }
        std::shared_ptr<ShooterBase> shooter;
        // A player shooter is also kept in a list of its own type, so it can be returned without a
        // cast. Both lists share the same object.
        if (source->controlByPlayer) {
            auto player = std::make_shared<ShooterPlayer>(this);
            m_PlayerShooterList.push_back(player);
            shooter = player;
        } else {
            shooter = std::make_shared<Shooter>(this);
        }
        shooter->nameID = nameID;
        shooter->shootInterval = static_cast<float>(record->FireTimeStep);
        shooter->holder = m_EmittersHolder;
        shooter->Init(*source);
        m_AllShooterList.push_back(std::move(shooter));
    }
}

void ShooterManager::StartShoot(std::string_view nameID) {
    if (ShooterBase* shooter = FindShooter(nameID)) {
        shooter->startShoot = true;
    }
}

// The argument must be the bare name: "Peony" finds the shooter whose nameID is "emitter_Peony",
// while the full name matches nothing. The pointer is borrowed and must not be kept across
// InitShooters, which replaces the shooters.
ShooterBase* ShooterManager::FindShooter(std::string_view nameID) const {
    for (const auto& shooter : m_AllShooterList) {
        if (shooter->bareName() == nameID) {
            return shooter.get();
        }
    }
    return nullptr;
}

void ShooterManager::Update() {
    // A snapshot: a shooter's launch may call back into the manager.
    const auto shooters = m_AllShooterList;
    // The snapshot holds shared ownership, so a shooter stays alive for its turn even if the list
    // is rebuilt during the loop.
    for (const auto& shooter : shooters) {
        shooter->Update();
    }
}

void ShooterManager::RaisePauseOrResume(bool isPauseState) {
    auto& event = GameResponse::Firework::onShooterPauseOrResume;
    if (event.HasSubscribers()) {
        ShooterPauseOrResumeArgs args;
        args.isPauseState = isPauseState;
        event.Raise(this, &args);
    }
}

void ShooterManager::PauseAllShooter() {
    for (const auto& shooter : m_AllShooterList) {
        shooter->isPaused = true;
    }
    // Raised after the flags are written, so handlers find the shooters already paused.
    RaisePauseOrResume(true);
}

void ShooterManager::ResumeAllShooter() {
    for (const auto& shooter : m_AllShooterList) {
        shooter->isPaused = false;
    }
    RaisePauseOrResume(false);
}

void ShooterManager::AddPauser(const std::string& pauser) {
    const bool wasEmpty = m_Pausers.empty();
    // Only the step from no pauser to one pauses. With "Panel_Mail" registered, adding it again or
    // adding a second window changes no flag and raises no event.
    if (m_Pausers.insert(pauser).second && wasEmpty) {
        PauseAllShooter();
    }
}

void ShooterManager::RemovePauser(const std::string& pauser) {
    // Erasing a name that was not registered returns 0, so a stray removal cannot resume shooters
    // that were paused directly.
    if (m_Pausers.erase(pauser) > 0 && m_Pausers.empty()) {
        ResumeAllShooter();
    }
}

void ShooterManager::SetBoostMultiple(int multiple) {
    for (const auto& shooter : m_AllShooterList) {
        shooter->boostMultiple = multiple;
    }
}

void ShooterManager::PushNewData(const InformFire& data) {
    m_SetDataQueue.push_back(data);
}

// Takes the earliest match and leaves the rest in arrival order, which PopNewestData relies on
// when levels are equal.
std::optional<InformFire> ShooterManager::_PopNewData(std::string_view bareName) {
    const auto it = std::find_if(m_SetDataQueue.begin(), m_SetDataQueue.end(),
                                 [&](const InformFire& data) { return data.FireName == bareName; });
    if (it == m_SetDataQueue.end()) {
        return std::nullopt;
    }
    InformFire data = std::move(*it);
    m_SetDataQueue.erase(it);
    return data;
}

std::optional<InformFire> ShooterManager::PopNewestData(std::string_view nameID) {
    const std::string bareName = FireworkNames::BareName(nameID);
    std::optional<InformFire> kept = _PopNewData(bareName);
    if (!kept) {
        return std::nullopt;
    }
    // Runs until no record of this kind is left. Queued levels 3, 5, 5 and 6, where only the 6 has
    // an empty FireList, yield the first 5; the others are discarded.
    while (std::optional<InformFire> next = _PopNewData(bareName)) {
        if (next->Lv > kept->Lv && !next->FireList.empty()) {
            kept = std::move(next);
        }
    }
    return kept;
}

void ShooterManager::SetFocus(std::string_view nameID) {
    ForeachShooter([&](const std::string& bareName, ShooterBase& shooter) {
        const float scale = bareName == nameID ? 1.0f : kUnfocusedColorScale;
        // The vector is written outright instead of scaling the current value, so focus can move
        // from one kind to another without a reset and dimming never adds up.
        shooter.SetColorMultiplier(glm::vec4(1.0f) * scale);
    });
    Debuger::Log("set focus: ", nameID);
}

void ShooterManager::ResetFocus() {
    for (const auto& shooter : m_AllShooterList) {
        shooter->ResetAllColor();
    }
    Debuger::Log("reset focus");
}

void ShooterManager::ForeachShooter(
    const std::function<void(const std::string& nameID, ShooterBase& shooter)>& onForeach) {
    if (!onForeach) {
        return;
    }
    // This walks the live list, so the callback must not add or remove shooters. The name it
    // receives is a temporary, valid only during the call.
    for (const auto& shooter : m_AllShooterList) {
        onForeach(shooter->bareName(), *shooter);
    }
}

ShooterPlayer* ShooterManager::GetPlayerShooter() const {
    return m_PlayerShooterList.empty() ? nullptr : m_PlayerShooterList.front().get();
}

bool ShooterManager::IsFireworkPlayerShooter(std::string_view nameID) const {
    if (nameID.empty()) {
        return false;
    }
    // nameID holds the full template name, so the bare name is converted before comparing.
    const std::string wanted = FireworkNames::TemplateName(nameID);
    return std::any_of(m_PlayerShooterList.begin(), m_PlayerShooterList.end(),
                       [&](const auto& player) { return player->nameID == wanted; });
}
