/*
 * Checks the container that carries a window's name, its main data, further items and callbacks,
 * the last two each stored under a string key. Lookups return pointers that are null when nothing
 * fits, so a test can tell a missing entry from a stored one. Setting an item replaces the old
 * one, while adding an item or action refuses a key already in use.
 */
#include "framework/window/ui_window_context_data.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <string>
#include <vector>

namespace {

// Stops the test program on a null pointer, where a plain dereference would be undefined
// behaviour.
template <class T>
const T& Deref(const T* pointer) {
    if (pointer == nullptr) {
        std::abort();
    }
    return *pointer;
}

TEST(UIWindowContextData, ItemsFollowTheirRules) {
    UIWindowContextData data;
    EXPECT_FALSE(data.hasName());
    EXPECT_EQ(data.GetItem("content"), nullptr);  // nothing yet, nothing created
    EXPECT_EQ(data.itemCount(), 0u);
    EXPECT_EQ(data.begin(), data.end());

    data.SetItem("", std::any(1));  // an empty key is ignored
    EXPECT_EQ(data.itemCount(), 0u);
    data.SetItem("earning", std::any(std::string("100")));
    data.SetItem("earning", std::any(std::string("200")));  // replaces
    EXPECT_EQ(Deref(data.GetItemAs<std::string>("earning")), "200");
    EXPECT_EQ(data.GetItemAs<int>("earning"), nullptr);  // another type
    // Unlike SetItem, Add leaves an existing entry alone and reports false.
    EXPECT_FALSE(data.Add("earning", std::any(3)));
    EXPECT_TRUE(data.Add("content", std::any(3)));
    EXPECT_TRUE(data.ContainsKey("content"));
    EXPECT_TRUE(data.Remove("content"));
    EXPECT_FALSE(data.Remove("content"));

    std::vector<std::string> keys;
    for (const auto& [key, value] : data) {
        keys.push_back(key);
    }
    // The refused empty key and the removed item leave no trace in the iteration.
    EXPECT_EQ(keys, std::vector<std::string>{"earning"});
}

TEST(UIWindowContextData, ConstructorsCopyNameDataAndItems) {
    const UIWindowContextData::ItemMap items{{"a", std::any(1)}, {"", std::any(2)}};
    UIWindowContextData data("collection", std::any(7), items);
    EXPECT_TRUE(data.hasName());
    EXPECT_EQ(data.name(), "collection");
    EXPECT_EQ(Deref(data.DataAs<int>()), 7);
    EXPECT_EQ(data.itemCount(), 1u);  // the empty key is dropped as SetItem drops it
    // A context made from a name alone holds no data.
    EXPECT_EQ(UIWindowContextData("x").data().has_value(), false);
}

TEST(UIWindowContextData, ActionsAreKeptByKey) {
    UIWindowContextData data;
    int calls = 0;
    EXPECT_EQ(data.GetAction("done"), nullptr);
    EXPECT_FALSE(data.AddAction("", [&] { ++calls; }));
    EXPECT_TRUE(data.AddAction("done", [&] { ++calls; }));
    EXPECT_FALSE(data.AddAction("done", [&] { calls += 10; }));
    Deref(data.GetAction("done"))();
    // The count would be 10 if the second action had replaced the first under the same key.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(data.ContainsActionKey("done"));
    EXPECT_TRUE(data.RemoveAction("done"));
    EXPECT_FALSE(data.ContainsActionKey("done"));
}

}  // namespace
