#pragma once
// SoundHelper: the launch and burst sounds. Each call plays one name of its list, chosen uniformly at
// random (through engine::Random), at volume 1, through SoundManager.PlaySound2D; SetPlayer puts
// another player in its place (tests record the names, tools silence them).
//
// Main thread only.

#include <array>
#include <functional>
#include <string_view>

class SoundHelper {
public:
    using Player = std::function<void(std::string_view name, float volume)>;

    static constexpr std::array<std::string_view, 9> ShootSoundNames = {
        "fire1", "fire2", "fire3", "fire4", "fire5", "fire6", "fire7", "fire8", "fire9"};
    static constexpr std::array<std::string_view, 12> ExplosionSoundNames = {
        "boom1", "boom2", "boom3", "boom4",  "boom5",  "boom6",
        "boom7", "boom8", "boom9", "boom10", "boom11", "boom12"};

    // A launch sound.
    static void Shoot();
    // A burst sound.
    static void Explosion();

    // Replaces the player (an empty one goes back to the sound manager); returns the previous one.
    static Player SetPlayer(Player player);

private:
    static Player& CurrentPlayer();
};
