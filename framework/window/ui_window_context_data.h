#pragma once
// UIWindowContextData: the argument bag handed to a window's show, hide and reset hooks.
//
//   auto data = std::make_shared<UIWindowContextData>("collection", std::any(letter));
//   data->SetItem("earning", std::string("1200"));
//   manager->ShowWindow<Panel_Mail>(data);
//   ...
//   if (const auto* earning = data->GetItemAs<std::string>("earning")) { ... }
//
// Contracts:
// - name may be absent (hasName() false); data is any value, empty for none.
// - Items and actions are two maps keyed by text; both are created on first write. Reading a missing
//   key gives nothing (null). Writing with an empty key is ignored. SetItem replaces an existing
//   value; Add and AddAction refuse an existing key (false).
// - Enumeration (begin/end) walks the items in key order.
// - Windows receive it as UIWindowData, a shared pointer that may be null ("no data"); the pointer
//   keeps the bag alive across an enter or exit animation.
// - Main thread only.

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class UIWindowContextData {
public:
    using Action = std::function<void()>;
    using ItemMap = std::map<std::string, std::any, std::less<>>;

    UIWindowContextData() = default;
    explicit UIWindowContextData(std::string name);
    UIWindowContextData(std::string name, std::any data);
    // The items are copied one by one (with SetItem's rules).
    UIWindowContextData(std::string name, std::any data, const ItemMap& items);

    bool hasName() const { return mName.has_value(); }
    // The name, or "" without one.
    const std::string& name() const;
    void SetName(std::optional<std::string> name) { mName = std::move(name); }

    const std::any& data() const { return mData; }
    void SetData(std::any data) { mData = std::move(data); }
    // The data as T, or null when it is empty or another type.
    template <class T>
    const T* DataAs() const {
        return std::any_cast<T>(&mData);
    }

    // ---- Items ----
    const std::any* GetItem(std::string_view key) const;
    template <class T>
    const T* GetItemAs(std::string_view key) const {
        const std::any* item = GetItem(key);
        return item != nullptr ? std::any_cast<T>(item) : nullptr;
    }
    void SetItem(std::string_view key, std::any value);
    bool Add(std::string_view key, std::any value);
    bool Remove(std::string_view key);
    bool ContainsKey(std::string_view key) const;
    std::size_t itemCount() const { return mItems ? mItems->size() : 0; }
    ItemMap::const_iterator begin() const;
    ItemMap::const_iterator end() const;

    // ---- Actions ----
    bool AddAction(std::string_view key, Action action);
    bool RemoveAction(std::string_view key);
    bool ContainsActionKey(std::string_view key) const;
    // The action, or null for a missing key.
    const Action* GetAction(std::string_view key) const;

private:
    std::optional<std::string> mName;
    std::any mData;
    std::unique_ptr<ItemMap> mItems;
    std::unique_ptr<std::map<std::string, Action, std::less<>>> mActions;
};

using UIWindowData = std::shared_ptr<UIWindowContextData>;
