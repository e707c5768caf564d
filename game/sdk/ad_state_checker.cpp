/*
 * Keeps a callback list and the last reported state for each placement key, in a separate map per
 * ad kind. An entry lives only while it has listeners: Add creates it, Remove erases it with the
 * last one, and Report and the queries merely look it up.
 */
#include "game/sdk/ad_state_checker.h"

std::uint64_t ADStateChecker::Add(AdKind kind, std::string_view key, Listener listener) {
    if (!listener) {
        return 0;
    }
    Map& map = MapOf(kind);
    auto found = map.find(key);
    if (found == map.end()) {
        // The key is copied into a string only here; lookups compare the string_view directly
        // through the map's transparent std::less<>.
        found = map.emplace(std::string(key), CheckCallbackInfo{}).first;
    }
    return found->second.onStateChanged.Add(std::move(listener));
}

bool ADStateChecker::Remove(AdKind kind, std::string_view key, std::uint64_t id) {
    Map& map = MapOf(kind);
    const auto found = map.find(key);
    if (found == map.end() || !found->second.onStateChanged.Remove(id)) {
        return false;
    }
    if (!found->second.onStateChanged.HasSubscribers()) {
        // Safe even while this key's listeners are being told: a raise holds its own snapshot.
        map.erase(found);
    }
    return true;
}

void ADStateChecker::Report(AdKind kind, std::string_view key, bool available, bool force) {
    Map& map = MapOf(kind);
    const auto found = map.find(key);
    if (found == map.end()) {
        return;
    }
    CheckCallbackInfo& info = found->second;
    if (!force && info.lastCheckState == available) {
        return;
    }
    // Stored before the raise, so a listener that calls LastState, or causes an unforced Report of
    // the same value, already meets the new state and nobody is told twice.
    info.lastCheckState = available;
    // Nothing of `info` is touched after this: a listener may remove the key.
    info.onStateChanged.Raise(available);
}

std::optional<bool> ADStateChecker::LastState(AdKind kind, std::string_view key) const {
    const Map& map = MapOf(kind);
    const auto found = map.find(key);
    return found == map.end() ? std::nullopt : std::optional<bool>(found->second.lastCheckState);
}

std::size_t ADStateChecker::ListenerCount(AdKind kind, std::string_view key) const {
    const Map& map = MapOf(kind);
    const auto found = map.find(key);
    return found == map.end() ? 0 : found->second.onStateChanged.SubscriberCount();
}
