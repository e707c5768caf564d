/*
 * Simulates playback by counting time: Start records the clip's length, and each valid Update
 * advances the running channels until they end or wrap. Channel numbers index a vector directly,
 * so ReserveChannels must have covered a number before any other call uses it.
 */
#include "engine/audio/silent_backend.h"

#include <cmath>
#include <vector>

namespace engine::detail {
namespace {

class SilentBackend final : public AudioBackend {
public:
    bool IsSilent() const override { return true; }

    bool ReserveChannels(int count) override {
        if (count > static_cast<int>(mChannels.size())) {
            mChannels.resize(static_cast<std::size_t>(count));
        }
        return true;
    }

    void Start(int channel, const std::shared_ptr<const AudioClip>& clip, bool loop, float) override {
        // Replacing the whole record rewinds the channel and clears a pause left from the previous
        // sound.
        mChannels[channel] = Channel{clip->Length(), 0.0, loop, true, false};
    }
    void Halt(int channel) override { mChannels[channel] = Channel{}; }
    void Pause(int channel) override { mChannels[channel].paused = true; }
    void Resume(int channel) override { mChannels[channel].paused = false; }
    void SetGain(int, float) override {}
    bool IsActive(int channel) const override { return mChannels[channel].active; }

    void Update(double seconds) override {
        // Written as a negated comparison so that NaN is rejected along with zero and negative
        // times.
        if (!(seconds > 0.0) || !std::isfinite(seconds)) {
            return;
        }
        for (Channel& channel : mChannels) {
            if (!channel.active || channel.paused) {
                continue;
            }
            channel.position += seconds;
            if (channel.position < channel.length) {
                continue;
            }
            if (channel.loop) {
                // The overshoot carries into the next pass, even across several: a 2 s loop at
                // 1.75 s advanced by 4.5 s reaches 6.25 and continues at 0.25.
                channel.position = std::fmod(channel.position, channel.length);
            } else {
                channel = Channel{};
            }
        }
    }

private:
    struct Channel {
        double length = 0.0;    // seconds
        double position = 0.0;  // seconds into the clip
        bool loop = false;
        bool active = false;
        bool paused = false;
    };
    std::vector<Channel> mChannels;
};

}  // namespace

std::unique_ptr<AudioBackend> MakeSilentBackend() {
    return std::make_unique<SilentBackend>();
}

}  // namespace engine::detail
