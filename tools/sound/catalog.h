#pragma once
// Every sound the generator writes: where it goes under the assets folder, what the game uses it
// for, and how it is made.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tools/sound/dsp.h"

namespace sound {

struct SoundEntry {
    std::string path;  // relative to the assets folder, with extension
    std::string use;   // what the game plays it for
    bool loop = false;
    std::function<Buffer()> render;  // the unmastered sound
};

const std::vector<SoundEntry>& Catalog();

// Renders and masters one entry: 16-bit samples at kSampleRate, mono.
std::vector<std::int16_t> RenderEntry(const SoundEntry& entry);

// Writes every entry below `assetsDir` (which must exist), creating sub-folders. Prints one line per
// file to `report` when it is set. False with `error` set on the first failure.
bool WriteCatalog(const std::filesystem::path& assetsDir, std::string& error,
                  const std::function<void(const std::string&)>& report = {});

}  // namespace sound
