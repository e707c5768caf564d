#pragma once
// MessageCenter: typed messages between framework parts, with priorities and global listeners.
// The game's own events go through its static hubs; this is a framework service.
//
//   MessageCenter::Instance()->AddListener("score", MessageHandler(this, &Hud::OnScore), 5);
//   MessageEvent("score", this, 42).Send();
//
// Contracts:
// - Listeners of a type run from the highest priority to the lowest; equal priorities keep the order
//   they were added in. Global listeners of the type run after all normal ones.
// - Adding a handler that is already listening to that type (in the same list) changes nothing, not
//   even its priority. Empty types and null handlers are ignored.
// - RemoveListener removes a normal listener (the first entry with that handler); it never removes a
//   global one. RemoveAllListener removes every normal listener and keeps the global ones.
// - SendMessage calls the listeners registered when it starts: one added during the dispatch is not
//   called by it, one removed during it still is. Every dispatch has its own snapshot, so a listener
//   may send further messages. Exceptions from a listener reach the sender.
// - Main thread only.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/message/message_event.h"
#include "framework/message/message_handler.h"
#include "framework/singleton/singleton.h"

struct ListenerInfo {
    MessageHandler dispachEvent;
    int priority = 0;
};

class MessageCenter final : public Singleton<MessageCenter> {
public:
    void AddListener(std::string_view messageType, MessageHandler handler, int priority = 0);
    void AddGlobalListener(std::string_view messageType, MessageHandler handler, int priority = 0);
    void RemoveListener(std::string_view messageType, const MessageHandler& handler);
    void RemoveAllListener();
    void SendMessage(MessageEvent& message);

    // How many normal and global listeners a type has (for checks and tools).
    std::size_t ListenerCount(std::string_view messageType) const;
    std::size_t GlobalListenerCount(std::string_view messageType) const;

private:
    friend class Singleton<MessageCenter>;
    MessageCenter() = default;

    // Each list is replaced, never changed in place, so a dispatch can keep the one it started with.
    using List = std::vector<ListenerInfo>;
    struct StringHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    using Map = std::unordered_map<std::string, std::shared_ptr<const List>, StringHash, std::equal_to<>>;

    static void Insert(Map& map, std::string_view messageType, MessageHandler handler, int priority);
    static std::shared_ptr<const List> Find(const Map& map, std::string_view messageType);

    Map m_DicMessageEvents;
    Map m_DicGlobalMessageEvents;
};
