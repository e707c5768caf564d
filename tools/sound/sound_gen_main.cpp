// sound_gen: writes every sound of the game, synthesised from scratch, below an assets folder.
//
//   sound_gen <assets dir>
//
// The output is deterministic (same program, same files) and is committed, so a build does not need
// to run it; run it again after changing a recipe. All files are 16-bit PCM WAV, mono, 22050 Hz.
//
//   Audios/shoot/fire1 ... fire9       a firework is launched (one picked at random per launch):
//                                      fire1, fire4, fire7 whistle upwards; fire2, fire5, fire8 are
//                                      rocket whooshes; fire3, fire6, fire9 mortar thumps
//   Audios/explosion/boom1 ... boom12  a firework bursts (one picked at random per burst): thump,
//                                      crack and echoing tail; boom1-3 small, 4-6 medium, 7-9 large,
//                                      10-12 huge; in each size a plain, a crackling and a fizzing tail
//   Sounds/fx_crackle                  the crackle of a glittering burst (sparkling pops)
//   Sounds/fx_strobe_fizz              the fizz of a strobing burst
//   Sounds/ui_click                    a button is pressed
//   Sounds/ui_coin_collect             money is collected (rewards, offline earnings)
//   Sounds/ui_level_up                 a firework or the player's role levels up
//   Sounds/ui_letter_arrive            a letter or postcard arrives after a cleared wave
//   Sounds/ui_paper_swish              a postcard turns over or flies into the mail box
//   Sounds/ui_unlock_fanfare           a new kind of firework is unlocked
//   Sounds/music_night_sea_loop        calm background music, 40 s, loops seamlessly

#include <cstdio>
#include <string>

#include "tools/sound/catalog.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sound_gen <assets dir>\n");
        return 2;
    }
    std::string error;
    const bool ok = sound::WriteCatalog(argv[1], error,
                                        [](const std::string& line) { std::printf("%s\n", line.c_str()); });
    if (!ok) {
        std::fprintf(stderr, "sound_gen: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
