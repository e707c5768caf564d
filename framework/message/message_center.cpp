/*
 * Maps each message type to an immutable, priority-sorted list of listeners, with one map for
 * normal and one for global listeners. Adding or removing builds a new list and swaps the map's
 * pointer to it. A dispatch holds shared pointers to the lists it found at the start, so listeners
 * can change registrations while it iterates.
 */
#include "framework/message/message_center.h"

#include <algorithm>
#include <utility>

void MessageCenter::Insert(Map& map, std::string_view messageType, MessageHandler handler, int priority) {
    if (messageType.empty() || !handler) {
        return;
    }
    auto it = map.find(messageType);
    if (it == map.end()) {
        // The empty placeholder lets a first listener take the same copy-and-insert path as later
        // ones. The duplicate check cannot match in it, so it is always replaced below.
        it = map.emplace(std::string(messageType), std::make_shared<const List>()).first;
    }
    const List& current = *it->second;
    if (std::any_of(current.begin(), current.end(),
                    [&](const ListenerInfo& info) { return info.dispachEvent == handler; })) {
        return;
    }
    auto next = std::make_shared<List>(current);
    // Before the first entry of lower priority: highest first, equal priorities in the order added.
    const auto at = std::find_if(next->begin(), next->end(),
                                 [priority](const ListenerInfo& info) { return info.priority < priority; });
    // Adding priority 3 to 5, 3, 1 stops at the 1 and gives 5, 3, 3, 1, with the new entry as the
    // second 3. If no entry is lower, the position is the end.
    next->insert(at, ListenerInfo{std::move(handler), priority});
    // Releases the map's hold on the old list, so the reference to it above must not be used after
    // this line.
    it->second = std::move(next);
}

std::shared_ptr<const MessageCenter::List> MessageCenter::Find(const Map& map, std::string_view messageType) {
    // The transparent hash and equality let a string_view be looked up without building a
    // std::string.
    const auto it = map.find(messageType);
    return it != map.end() ? it->second : nullptr;
}

void MessageCenter::AddListener(std::string_view messageType, MessageHandler handler, int priority) {
    Insert(m_DicMessageEvents, messageType, std::move(handler), priority);
}

void MessageCenter::AddGlobalListener(std::string_view messageType, MessageHandler handler, int priority) {
    Insert(m_DicGlobalMessageEvents, messageType, std::move(handler), priority);
}

void MessageCenter::RemoveListener(std::string_view messageType, const MessageHandler& handler) {
    if (messageType.empty() || !handler) {
        return;
    }
    const auto it = m_DicMessageEvents.find(messageType);
    if (it == m_DicMessageEvents.end()) {
        return;
    }
    const List& current = *it->second;
    const auto found = std::find_if(current.begin(), current.end(),
                                    [&](const ListenerInfo& info) { return info.dispachEvent == handler; });
    if (found == current.end()) {
        return;
    }
    if (current.size() == 1) {
        // The last listener takes the key with it, so no empty list stays behind for this type.
        m_DicMessageEvents.erase(it);
        return;
    }
    auto next = std::make_shared<List>();
    next->reserve(current.size() - 1);
    next->insert(next->end(), current.begin(), found);
    // Skips exactly the found entry: removing B from A, B, C copies A first and then C, which
    // keeps the priority order without sorting.
    next->insert(next->end(), found + 1, current.end());
    it->second = std::move(next);
}

void MessageCenter::RemoveAllListener() {
    // Drops only the map's references; a dispatch in progress still finishes its own lists.
    m_DicMessageEvents.clear();
}

void MessageCenter::SendMessage(MessageEvent& message) {
    // Both snapshots are taken before any listener runs.
    const std::shared_ptr<const List> normal = Find(m_DicMessageEvents, message.type());
    const std::shared_ptr<const List> global = Find(m_DicGlobalMessageEvents, message.type());
    // Raw pointers are enough here because the two shared pointers above outlive the loop. The
    // array order puts normal listeners before global ones, whatever their priorities.
    for (const auto* list : {normal.get(), global.get()}) {
        if (list == nullptr) {
            continue;
        }
        for (const ListenerInfo& info : *list) {
            if (info.dispachEvent) {
                info.dispachEvent(message);
            }
        }
    }
}

std::size_t MessageCenter::ListenerCount(std::string_view messageType) const {
    const auto list = Find(m_DicMessageEvents, messageType);
    return list ? list->size() : 0;
}

std::size_t MessageCenter::GlobalListenerCount(std::string_view messageType) const {
    const auto list = Find(m_DicGlobalMessageEvents, messageType);
    return list ? list->size() : 0;
}
