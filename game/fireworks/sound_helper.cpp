/*
 * Both sounds share one template that picks a name and hands it to the installed player, or to the
 * sound manager while the player slot is empty.
 */
#include "game/fireworks/sound_helper.h"

#include <utility>

#include "engine/core/random.h"
#include "framework/sound/sound_manager.h"

namespace {

template <std::size_t N>
void PlayOneOf(const std::array<std::string_view, N>& names, const SoundHelper::Player& player) {
    const std::string_view name = names[engine::Random::Index(N)];
    // An installed player takes precedence; with neither a player nor a sound manager instance,
    // the call ends silently.
    if (player) {
        player(name, 1.0f);
    } else if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlaySound2D(name, 1.0f);
    }
}

}  // namespace

SoundHelper::Player& SoundHelper::CurrentPlayer() {
    static Player player;
    return player;
}

void SoundHelper::Shoot() {
    PlayOneOf(ShootSoundNames, CurrentPlayer());
}

void SoundHelper::Explosion() {
    PlayOneOf(ExplosionSoundNames, CurrentPlayer());
}

SoundHelper::Player SoundHelper::SetPlayer(Player player) {
    return std::exchange(CurrentPlayer(), std::move(player));
}
