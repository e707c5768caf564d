#include "game/fireworks/sound_helper.h"

#include <utility>

#include "engine/core/random.h"

namespace {

template <std::size_t N>
void PlayOneOf(const std::array<std::string_view, N>& names, const SoundHelper::Player& player) {
    // The draw happens with or without a player, so a silent run draws the same random sequence.
    const std::string_view name = names[engine::Random::Index(N)];
    if (player) {
        player(name, 1.0f);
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
