/*
 * Lists the generated sounds and turns them into WAV files. Each entry carries a render function
 * that runs only when RenderEntry calls it, so building the list costs no synthesis. WriteCatalog
 * takes the entries in order through rendering, mastering, encoding and writing, and stops at the
 * first failure.
 */
#include "tools/sound/catalog.h"

#include <cstdio>

#include "tools/sound/analysis.h"
#include "tools/sound/firework_sounds.h"
#include "tools/sound/mastering.h"
#include "tools/sound/music.h"
#include "tools/sound/ui_sounds.h"
#include "tools/sound/wav_writer.h"

namespace sound {
namespace {

std::vector<SoundEntry> BuildCatalog() {
    std::vector<SoundEntry> entries;
    // The 9 counts the single entries added after the two loops. It only spares reallocations, so
    // a stale count would not break the list.
    entries.reserve(kLaunchVariants + kBurstVariants + 9);
    // The launch and burst sounds are loaded by folder and played by file name, so these two folders
    // hold nothing else.
    for (int v = 0; v < kLaunchVariants; ++v) {
        // The variant is captured by value because the function runs long after the loop variable
        // is gone. Variants count from 0 but file names from 1, so variant 0 becomes fire1.wav.
        entries.push_back({"Audios/shoot/fire" + std::to_string(v + 1) + ".wav", "a firework is launched",
                           false, [v] { return RenderLaunch(v); }});
    }
    for (int v = 0; v < kBurstVariants; ++v) {
        entries.push_back({"Audios/explosion/boom" + std::to_string(v + 1) + ".wav", "a firework bursts",
                           false, [v] { return RenderBurst(v); }});
    }
    entries.push_back({"Sounds/fx_crackle.wav", "the crackle of a glittering burst", false, RenderCrackle});
    entries.push_back({"Sounds/fx_strobe_fizz.wav", "the fizz of a strobing burst", false, RenderStrobeFizz});
    entries.push_back({"Sounds/ui_click.wav", "a button is pressed", false, RenderUiClick});
    entries.push_back({"Sounds/ui_coin_collect.wav", "money is collected", false, RenderCoinCollect});
    entries.push_back({"Sounds/ui_level_up.wav", "a firework or the role levels up", false, RenderLevelUp});
    entries.push_back(
        {"Sounds/ui_letter_arrive.wav", "a letter or postcard arrives", false, RenderLetterArrive});
    entries.push_back(
        {"Sounds/ui_paper_swish.wav", "a postcard turns or flies to the mail box", false, RenderPaperSwish});
    entries.push_back(
        {"Sounds/ui_unlock_fanfare.wav", "a new firework is unlocked", false, RenderUnlockFanfare});
    entries.push_back({"Sounds/music_night_sea_loop.wav", "background music, looped", true,
                       [] { return RenderNightSeaLoop(); }});
    return entries;
}

}  // namespace

// Built on the first call and kept until the program ends, so references to its entries stay
// valid.
const std::vector<SoundEntry>& Catalog() {
    static const std::vector<SoundEntry> catalog = BuildCatalog();
    return catalog;
}

// Renders anew on each call; nothing is cached. The loop flag picks the loudness target and is
// also handed on to the mastering step.
std::vector<std::int16_t> RenderEntry(const SoundEntry& entry) {
    Buffer raw = entry.render();
    MasterSettings settings{entry.loop ? kMusicLoudness : kEffectLoudness};
    settings.loop = entry.loop;
    return Master(raw, settings);
}

bool WriteCatalog(const std::filesystem::path& assetsDir, std::string& error,
                  const std::function<void(const std::string&)>& report) {
    // Checked first because create_directories below would otherwise create a mistyped assets
    // folder along with its sub-folders.
    if (!std::filesystem::is_directory(assetsDir)) {
        error = "no such folder: " + assetsDir.string();
        return false;
    }
    for (const SoundEntry& entry : Catalog()) {
        const std::filesystem::path path = assetsDir / entry.path;
        std::error_code code;
        std::filesystem::create_directories(path.parent_path(), code);
        // A folder that already exists is not an error here.
        if (code) {
            error = "cannot create " + path.parent_path().string() + ": " + code.message();
            return false;
        }
        const std::vector<std::int16_t> samples = RenderEntry(entry);
        // Files written before a failure stay in place.
        if (!WriteFileAtomically(path, EncodeWav(samples, static_cast<std::uint32_t>(kSampleRate)), error)) {
            return false;
        }
        if (report) {
            // Measures the mastered 16-bit samples, the same ones that went into the file, not the
            // raw render. The "loud" column is the loudest 300 ms window.
            const Analysis a = Analyze(ToUnit(samples), kSampleRate);
            char line[256];
            std::snprintf(
                line, sizeof line, "%-36s %6.2f s  peak %6.1f dB  loud %6.1f dB  rms %6.1f dB  dc %+.5f",
                entry.path.c_str(), a.seconds, ToDb(a.peak), ToDb(a.shortTermRms), ToDb(a.rms), a.dcOffset);
            report(line);
        }
    }
    return true;
}

}  // namespace sound
