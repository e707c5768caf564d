/*
 * Registers a decoder for "audio" assets that builds a clip from a file's WAV bytes and names it
 * after the last segment of its path.
 */
#include "framework/sound/audio_clip_loader.h"

#include <memory>
#include <span>
#include <string>

#include "engine/audio/audio_clip.h"

void RegisterAudioClipLoader(engine::Resources& resources) {
    resources.RegisterLoader(engine::AssetLoader<engine::AudioClip>::Decoding(
        "AudioClip", {"audio"}, [](const engine::AssetFile& file) -> std::shared_ptr<engine::AudioClip> {
            const std::string& path = file.entry.path;
            const auto slash = path.rfind('/');
            // Without a slash the whole path is the name; otherwise the name starts one past the
            // last slash.
            std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
            // Clips are immutable once made; the resource system just keeps them by their type.
            return std::const_pointer_cast<engine::AudioClip>(
                engine::AudioClip::FromWav(std::move(name), std::span<const std::uint8_t>(file.bytes)));
        }));
}
