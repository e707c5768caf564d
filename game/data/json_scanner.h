#pragma once
// A strict, fast reader of JSON text (RFC 8259) that reports what it reads to a handler, one value at a
// time, without building anything itself. The table files are large and flat; this reads them several
// times faster than a general-purpose parser.
//
// Accepted: exactly one value surrounded by optional white space, after an optional UTF-8 byte-order
// mark. Strings must be valid UTF-8 with valid escapes (surrogate pairs included); numbers follow the
// JSON grammar and must fit a double (1e999 and 1e-999 are refused). Nesting is limited to
// `maxDepth`.
//
// The handler provides (each answers false to stop the scan):
//   bool Null(); bool Bool(bool); bool Int(std::int64_t); bool UInt(std::uint64_t); bool Double(double);
//   bool String(std::string&); bool Key(std::string&);
//   bool StartObject(); bool EndObject(); bool StartArray(); bool EndArray();
// Integers that fit in 64 bits come as Int (negative) or UInt; other numbers as Double.

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

namespace JsonText {

class JsonScanner {
public:
    enum class Result { Ok, Stopped, Malformed };

    JsonScanner(std::string_view text, int maxDepth) : mText(text), mMaxDepth(maxDepth) {}

    template <class Handler>
    Result Scan(Handler& handler);

    // Why the text was refused, with the byte offset ("" after Ok or Stopped).
    const std::string& Error() const { return mError; }

private:
    template <class Handler>
    Result Value(Handler& handler);
    template <class Handler>
    Result Number(Handler& handler);
    // A member's key and its ':' (the key's opening quote expected at the read position).
    template <class Handler>
    Result MemberKey(Handler& handler);
    // Closes the innermost container (its closing bracket at the read position).
    template <class Handler>
    Result Close(Handler& handler, std::string& containers, bool object);
    bool ReadString();
    bool ReadEscape();
    bool ReadUtf8();
    bool ReadHex4(std::uint32_t& code);
    void SkipSpace() {
        while (mPos < mText.size() &&
               (mText[mPos] == ' ' || mText[mPos] == '\n' || mText[mPos] == '\r' || mText[mPos] == '\t')) {
            ++mPos;
        }
    }
    bool Literal(std::string_view word) {
        if (mText.substr(mPos, word.size()) != word) {
            return false;
        }
        mPos += word.size();
        return true;
    }
    Result Fail(std::string_view reason) {
        mError = std::string(reason) + " at byte " + std::to_string(mPos);
        return Result::Malformed;
    }

    std::string_view mText;
    size_t mPos = 0;
    int mMaxDepth;
    std::string mString;  // the string being read, reused
    std::string mError;
};

template <class Handler>
JsonScanner::Result JsonScanner::Scan(Handler& handler) {
    if (mText.substr(0, 3) == "\xEF\xBB\xBF") {
        mPos = 3;
    }
    const Result result = Value(handler);
    if (result != Result::Ok) {
        return result;
    }
    SkipSpace();
    return mPos == mText.size() ? Result::Ok : Fail("text after the value");
}

// Reads one value, iteratively: `containers` remembers, per open container, whether it is an object.
template <class Handler>
JsonScanner::Result JsonScanner::Value(Handler& handler) {
    std::string containers;  // 'o' for an object, 'a' for an array
    bool expectValue = true;
    while (true) {
        if (!expectValue && containers.empty()) {
            return Result::Ok;
        }
        SkipSpace();
        if (mPos >= mText.size()) {
            return Fail("unexpected end");
        }
        const char c = mText[mPos];
        if (expectValue) {
            if (c == '{' || c == '[') {
                if (static_cast<int>(containers.size()) >= mMaxDepth) {
                    return Fail("nesting deeper than " + std::to_string(mMaxDepth));
                }
                ++mPos;
                const bool object = c == '{';
                if (!(object ? handler.StartObject() : handler.StartArray())) {
                    return Result::Stopped;
                }
                containers.push_back(object ? 'o' : 'a');
                SkipSpace();
                if (mPos < mText.size() && mText[mPos] == (object ? '}' : ']')) {
                    if (const Result closed = Close(handler, containers, object); closed != Result::Ok) {
                        return closed;
                    }
                    expectValue = false;
                } else if (object) {
                    if (const Result key = MemberKey(handler); key != Result::Ok) {
                        return key;
                    }
                }
                continue;
            }
            bool accepted = true;
            if (c == '"') {
                if (!ReadString()) {
                    return Result::Malformed;
                }
                accepted = handler.String(mString);
            } else if (c == 't' || c == 'f' || c == 'n') {
                if (Literal("true")) {
                    accepted = handler.Bool(true);
                } else if (Literal("false")) {
                    accepted = handler.Bool(false);
                } else if (Literal("null")) {
                    accepted = handler.Null();
                } else {
                    return Fail("invalid literal");
                }
            } else if (c == '-' || (c >= '0' && c <= '9')) {
                const Result number = Number(handler);
                if (number != Result::Ok) {
                    return number;
                }
            } else {
                return Fail("expected a value");
            }
            if (!accepted) {
                return Result::Stopped;
            }
            expectValue = false;
            continue;
        }
        // After a value: close its container or go on to the next element.
        const bool object = containers.back() == 'o';
        if (c == (object ? '}' : ']')) {
            if (const Result closed = Close(handler, containers, object); closed != Result::Ok) {
                return closed;
            }
            continue;
        }
        if (c != ',') {
            return Fail(object ? "expected ',' or '}'" : "expected ',' or ']'");
        }
        ++mPos;
        if (object) {
            SkipSpace();
            if (const Result key = MemberKey(handler); key != Result::Ok) {
                return key;
            }
        }
        expectValue = true;
    }
}

template <class Handler>
JsonScanner::Result JsonScanner::MemberKey(Handler& handler) {
    if (mPos >= mText.size() || mText[mPos] != '"') {
        return Fail("expected a key");
    }
    if (!ReadString()) {
        return Result::Malformed;
    }
    SkipSpace();
    if (mPos >= mText.size() || mText[mPos] != ':') {
        return Fail("expected ':'");
    }
    ++mPos;
    return handler.Key(mString) ? Result::Ok : Result::Stopped;
}

template <class Handler>
JsonScanner::Result JsonScanner::Close(Handler& handler, std::string& containers, bool object) {
    ++mPos;
    containers.pop_back();
    return (object ? handler.EndObject() : handler.EndArray()) ? Result::Ok : Result::Stopped;
}

template <class Handler>
JsonScanner::Result JsonScanner::Number(Handler& handler) {
    const size_t start = mPos;
    bool integer = true;
    if (mText[mPos] == '-') {
        ++mPos;
    }
    const auto digits = [this] {
        const size_t from = mPos;
        while (mPos < mText.size() && mText[mPos] >= '0' && mText[mPos] <= '9') {
            ++mPos;
        }
        return mPos - from;
    };
    const size_t wholeStart = mPos;
    const size_t whole = digits();
    if (whole == 0 || (whole > 1 && mText[wholeStart] == '0')) {
        return Fail("invalid number");
    }
    if (mPos < mText.size() && mText[mPos] == '.') {
        ++mPos;
        integer = false;
        if (digits() == 0) {
            return Fail("invalid number");
        }
    }
    if (mPos < mText.size() && (mText[mPos] == 'e' || mText[mPos] == 'E')) {
        ++mPos;
        integer = false;
        if (mPos < mText.size() && (mText[mPos] == '+' || mText[mPos] == '-')) {
            ++mPos;
        }
        if (digits() == 0) {
            return Fail("invalid number");
        }
    }
    const char* first = mText.data() + start;
    const char* last = mText.data() + mPos;
    bool accepted = true;
    if (integer) {
        if (*first == '-') {
            std::int64_t value = 0;
            if (std::from_chars(first, last, value).ec == std::errc{}) {
                accepted = handler.Int(value);
                return accepted ? Result::Ok : Result::Stopped;
            }
        } else {
            std::uint64_t value = 0;
            if (std::from_chars(first, last, value).ec == std::errc{}) {
                accepted = handler.UInt(value);
                return accepted ? Result::Ok : Result::Stopped;
            }
        }
    }
    double value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc{} || end != last) {
        return Fail("number out of range");
    }
    accepted = handler.Double(value);
    return accepted ? Result::Ok : Result::Stopped;
}

}  // namespace JsonText
