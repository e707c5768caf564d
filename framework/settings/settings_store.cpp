/*
 * Owns the one settings store behind a mutex and opens it on the first Get().
 */
#include "framework/settings/settings_store.h"

#include <mutex>
#include <utility>

namespace {

std::mutex gMutex;
std::unique_ptr<engine::KeyValueStore> gStore;

}  // namespace

engine::KeyValueStore& SettingsStore::Get() {
    // The lock ends on return, so the caller's reference dangles once a replaced store is
    // destroyed.
    std::lock_guard<std::mutex> lock(gMutex);
    if (!gStore) {
        gStore = engine::KeyValueStore::OpenInDataFolder();
    }
    return *gStore;
}

std::unique_ptr<engine::KeyValueStore> SettingsStore::Replace(std::unique_ptr<engine::KeyValueStore> store) {
    std::lock_guard<std::mutex> lock(gMutex);
    return std::exchange(gStore, std::move(store));
}
