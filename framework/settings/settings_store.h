#pragma once
// SettingsStore: the game's one persistent key-value store (settings flags, the save copy), shared by
// every part that reads or writes settings.
//
//   SettingsStore::Get().GetInt("setting_sound", 1);
//
// Contracts:
// - Get() opens the store in the data folder (engine::KeyValueStore::OpenInDataFolder) on first use;
//   choose the data folder before that. The store itself is thread-safe.
// - Replace(store) installs another store (tests use one in a temporary folder; null reopens the data
//   folder's store on the next Get) and returns the previous one. Call it only while no other thread
//   uses the store.

#include <memory>

#include "engine/storage/key_value_store.h"

class SettingsStore {
public:
    static engine::KeyValueStore& Get();
    static std::unique_ptr<engine::KeyValueStore> Replace(std::unique_ptr<engine::KeyValueStore> store);
};
