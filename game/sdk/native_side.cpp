/*
 * Keeps one shared channel for the process behind a mutex; Installed hands out a shared copy, so
 * its holder keeps that channel alive after another Install.
 */
#include "game/sdk/native_side.h"

#include <mutex>

namespace {

std::mutex& SideMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<engine::NativeChannel>& Side() {
    static std::shared_ptr<engine::NativeChannel> side;
    return side;
}

}  // namespace

void NativeSide::Install(std::shared_ptr<engine::NativeChannel> channel) {
    std::lock_guard lock(SideMutex());
    Side() = std::move(channel);
}

std::shared_ptr<engine::NativeChannel> NativeSide::Installed() {
    std::lock_guard lock(SideMutex());
    return Side();
}
