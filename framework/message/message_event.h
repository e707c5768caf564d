#pragma once
// MessageEvent: one message of the MessageCenter: a type, an optional sender and content, an optional
// reply callback and a bag of keyed values.
//
//   MessageEvent message("score", this, 42);
//   message.Add("bonus", 5);
//   message.Send();                                  // to MessageCenter::Instance()
//   MessageEvent::SendMsg("ping", [](const std::any& answer) { ... });
//
// Contracts:
// - The type must not be empty: the constructors throw std::invalid_argument with
//   "Message() : messageType should not be null !" (a programming error, not bad data).
// - Keyed values: a missing key reads as an empty std::any; setting with an empty key is ignored;
//   setting an existing key replaces its value. The map is made on the first write.
// - Main thread only, like the MessageCenter.

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

class MessageEvent {
public:
    // The reply of a listener: takes the reply data.
    using MessageReplyDelegate = std::function<void(const std::any& data)>;
    using KeyedValues = std::map<std::string, std::any, std::less<>>;

    explicit MessageEvent(std::string messageType);
    MessageEvent(std::string messageType, std::any sender);
    MessageEvent(std::string messageType, std::any sender, std::any content);
    MessageEvent(std::string messageType, std::any sender, std::any content, const KeyedValues& values);

    const std::string& type() const { return mType; }
    const std::any& sender() const { return mSender; }
    const std::any& content() const { return mContent; }
    void SetContent(std::any content) { mContent = std::move(content); }
    const MessageReplyDelegate& reply() const { return mReply; }
    void SetReply(MessageReplyDelegate reply) { mReply = std::move(reply); }

    // The value under `key`, or an empty std::any.
    const std::any& Get(std::string_view key) const;
    void Set(std::string_view key, std::any value);
    void Add(std::string_view key, std::any value) { Set(key, std::move(value)); }
    bool Remove(std::string_view key);
    bool ContainsKey(std::string_view key) const;

    // Walks the keyed values in key order.
    KeyedValues::const_iterator begin() const;
    KeyedValues::const_iterator end() const;

    // Hands the message to MessageCenter::Instance()->SendMessage.
    void Send();

    static void SendMsg(std::string messageType);
    static void SendMsg(std::string messageType, std::any content);
    static void SendMsg(std::string messageType, MessageReplyDelegate reply);
    // A lambda is a reply, not content.
    template <class F>
    requires std::is_invocable_v<F&, const std::any&>
    static void SendMsg(std::string messageType, F reply) {
        SendMsg(std::move(messageType), MessageReplyDelegate(std::move(reply)));
    }

private:
    std::string mType;
    std::any mSender;
    std::any mContent;
    MessageReplyDelegate mReply;
    std::unique_ptr<KeyedValues> mValues;  // made on the first write
};
