/*
 * Builds messages, stores their optional keyed values and passes them to the MessageCenter. The
 * shorter constructors and the one taking keyed values all delegate to the three-argument one, so
 * the type is checked in one place. The value map stays null until a Set with a non-empty key, and
 * the readers allow for that. The static SendMsg forms send a message that is destroyed before
 * they return.
 */
#include "framework/message/message_event.h"

#include <stdexcept>
#include <utility>

#include "framework/message/message_center.h"

namespace {

// Lets Get return a reference even for a missing key.
const std::any kNone;
const MessageEvent::KeyedValues kNoValues;

}  // namespace

MessageEvent::MessageEvent(std::string messageType) : MessageEvent(std::move(messageType), {}, {}) {}

MessageEvent::MessageEvent(std::string messageType, std::any sender)
    : MessageEvent(std::move(messageType), std::move(sender), {}) {}

MessageEvent::MessageEvent(std::string messageType, std::any sender, std::any content)
    : mType(std::move(messageType)), mSender(std::move(sender)), mContent(std::move(content)) {
    // Tests the member because the parameter has already been moved from.
    if (mType.empty()) {
        throw std::invalid_argument("Message() : messageType should not be null !");
    }
}

MessageEvent::MessageEvent(std::string messageType, std::any sender, std::any content,
                           const KeyedValues& values)
    : MessageEvent(std::move(messageType), std::move(sender), std::move(content)) {
    // Going through Set drops a pair with an empty key, and empty input leaves the map null.
    for (const auto& [key, value] : values) {
        Set(key, value);
    }
}

const std::any& MessageEvent::Get(std::string_view key) const {
    if (mValues) {
        if (const auto it = mValues->find(key); it != mValues->end()) {
            return it->second;
        }
    }
    return kNone;
}

void MessageEvent::Set(std::string_view key, std::any value) {
    if (key.empty()) {
        return;
    }
    if (!mValues) {
        mValues = std::make_unique<KeyedValues>();
    }
    // The map's std::less<> allows a lookup by string_view, so a std::string is built only for a
    // new key.
    if (const auto it = mValues->find(key); it != mValues->end()) {
        it->second = std::move(value);
    } else {
        mValues->emplace(std::string(key), std::move(value));
    }
}

bool MessageEvent::Remove(std::string_view key) {
    if (!mValues) {
        return false;
    }
    const auto it = mValues->find(key);
    if (it == mValues->end()) {
        return false;
    }
    mValues->erase(it);
    return true;
}

bool MessageEvent::ContainsKey(std::string_view key) const {
    return mValues && mValues->find(key) != mValues->end();
}

MessageEvent::KeyedValues::const_iterator MessageEvent::begin() const {
    // Without a map, begin and end both come from kNoValues, so a range-for runs zero times.
    return mValues ? mValues->begin() : kNoValues.begin();
}

MessageEvent::KeyedValues::const_iterator MessageEvent::end() const {
    return mValues ? mValues->end() : kNoValues.end();
}

void MessageEvent::Send() {
    MessageCenter::Instance()->SendMessage(*this);
}

void MessageEvent::SendMsg(std::string messageType) {
    MessageEvent(std::move(messageType)).Send();
}

void MessageEvent::SendMsg(std::string messageType, std::any content) {
    MessageEvent(std::move(messageType), {}, std::move(content)).Send();
}

void MessageEvent::SendMsg(std::string messageType, MessageReplyDelegate reply) {
    MessageEvent message(std::move(messageType));
    // The reply must be in place before Send, which is the last use of this local message.
    message.SetReply(std::move(reply));
    message.Send();
}
