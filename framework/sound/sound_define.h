#pragma once
// The resource folders whose clips the sound manager loads at start, in this order. A clip is played
// by its name: its file name in the folder, without extension ("fire1", "boom3").

#include <array>
#include <string_view>

struct SoundDefine {
    static constexpr std::array<std::string_view, 2> soundsPaths = {"Audios/explosion", "Audios/shoot"};
};
