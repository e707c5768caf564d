/*
 * Stores a window's arguments: an optional name, one free value, and two keyed maps that stay
 * unallocated until something is written to them. Item writes all end in SetItem, and presence
 * tests go through GetItem and GetAction, so a missing map and a missing key look the same to
 * callers. Pointers and iterators handed out refer into the bag's own maps and last only while the
 * entry, and the bag, exist.
 */
#include "framework/window/ui_window_context_data.h"

namespace {

// Stands in for an item map that was never created, so begin and end give iterators of the same
// container and a range loop runs zero times.
const UIWindowContextData::ItemMap& EmptyItems() {
    static const UIWindowContextData::ItemMap empty;
    return empty;
}

}  // namespace

UIWindowContextData::UIWindowContextData(std::string name) : mName(std::move(name)) {}

UIWindowContextData::UIWindowContextData(std::string name, std::any data)
    : mName(std::move(name)), mData(std::move(data)) {}

UIWindowContextData::UIWindowContextData(std::string name, std::any data, const ItemMap& items)
    : mName(std::move(name)), mData(std::move(data)) {
    // Going through SetItem drops an entry with an empty key, and an empty source map leaves
    // mItems unallocated.
    for (const auto& [key, value] : items) {
        SetItem(key, value);
    }
}

const std::string& UIWindowContextData::name() const {
    static const std::string none;
    return mName ? *mName : none;
}

const std::any* UIWindowContextData::GetItem(std::string_view key) const {
    if (!mItems) {
        return nullptr;
    }
    const auto found = mItems->find(key);
    return found != mItems->end() ? &found->second : nullptr;
}

void UIWindowContextData::SetItem(std::string_view key, std::any value) {
    if (key.empty()) {
        return;
    }
    if (!mItems) {
        mItems = std::make_unique<ItemMap>();
    }
    const auto found = mItems->find(key);
    if (found != mItems->end()) {
        // Assigning in place keeps the map node, so a pointer obtained earlier from GetItem stays
        // valid and shows the new value.
        found->second = std::move(value);
    } else {
        mItems->emplace(std::string(key), std::move(value));
    }
}

bool UIWindowContextData::Add(std::string_view key, std::any value) {
    if (key.empty() || ContainsKey(key)) {
        return false;
    }
    SetItem(key, std::move(value));
    return true;
}

bool UIWindowContextData::Remove(std::string_view key) {
    if (!mItems) {
        return false;
    }
    const auto found = mItems->find(key);
    if (found == mItems->end()) {
        return false;
    }
    mItems->erase(found);
    return true;
}

bool UIWindowContextData::ContainsKey(std::string_view key) const {
    // Tests for the entry, not its content: a key stored with an empty std::any still counts as
    // present, so Add refuses it.
    return GetItem(key) != nullptr;
}

UIWindowContextData::ItemMap::const_iterator UIWindowContextData::begin() const {
    return mItems ? mItems->cbegin() : EmptyItems().cbegin();
}

UIWindowContextData::ItemMap::const_iterator UIWindowContextData::end() const {
    return mItems ? mItems->cend() : EmptyItems().cend();
}

bool UIWindowContextData::AddAction(std::string_view key, Action action) {
    if (key.empty() || ContainsActionKey(key)) {
        return false;
    }
    if (!mActions) {
        mActions = std::make_unique<std::map<std::string, Action, std::less<>>>();
    }
    // An empty std::function is stored like any other, so a non-null result of GetAction does not
    // prove that the action can be called.
    mActions->emplace(std::string(key), std::move(action));
    return true;
}

bool UIWindowContextData::RemoveAction(std::string_view key) {
    if (!mActions) {
        return false;
    }
    const auto found = mActions->find(key);
    if (found == mActions->end()) {
        return false;
    }
    mActions->erase(found);
    return true;
}

bool UIWindowContextData::ContainsActionKey(std::string_view key) const {
    return GetAction(key) != nullptr;
}

const UIWindowContextData::Action* UIWindowContextData::GetAction(std::string_view key) const {
    if (!mActions) {
        return nullptr;
    }
    const auto found = mActions->find(key);
    return found != mActions->end() ? &found->second : nullptr;
}
