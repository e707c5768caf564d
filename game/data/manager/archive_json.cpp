/*
 * Turns an ArchiveRecord into JSON text and back. Write appends the members by hand in a fixed
 * order and escapes strings to plain ASCII. Read limits the size, parses, and lets ReadRecord
 * check each member's type and range; a problem is thrown inside as ReadError and leaves as an
 * empty result with a reason. Members absent from the text keep the defaults of a new record. The
 * member names stand in both directions and must be changed together.
 */
#include "game/data/manager/archive_json.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "game/data/json_text.h"
#include "game/data/table_text.h"

namespace ArchiveJson {
namespace {

using Json = JsonText::Json;

// Writes the low 16 bits, highest digit first: 0x1F becomes 001f after the prefix. Larger code
// points must be split into two units by the caller.
void AppendHex4(std::string& out, std::uint32_t unit) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) {
        out += kHex[(unit >> shift) & 0xF];
    }
}

// The length of the UTF-8 sequence starting at text[i] and its code point; 0 when it is not valid.
std::size_t DecodeUtf8(std::string_view text, std::size_t i, std::uint32_t& codePoint) {
    // Plain char may be signed, which would make the range tests on bytes from 0x80 up fail.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    std::uint32_t min = 0;
    // C0 and C1 could only begin overlong forms, and leads above F4 would pass U+10FFFF. Bytes 80
    // to BF can't begin a sequence, so they end in the last branch as well.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, codePoint = lead & 0x1Fu, min = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, codePoint = lead & 0x0Fu, min = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, codePoint = lead & 0x07u, min = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is refused before its bytes are read.
    if (i + length > text.size()) {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            return 0;
        }
        // Each following byte adds six bits: E2 82 AC grows from 0x2 to 0x82 to 0x20AC, the euro
        // sign.
        codePoint = (codePoint << 6) | (byte(i + k) & 0x3Fu);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    // `min` catches overlong forms: E0 80 80 decodes to 0, below 0x800. Surrogates are no
    // characters of their own and are refused too.
    return codePoint < min || codePoint > 0x10FFFF || surrogate ? 0 : length;
}

// A JSON string of ASCII characters only; bytes that are not UTF-8 become U+FFFD.
void AppendString(std::string& out, std::string_view text) {
    out += '"';
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
            ++i;
        } else if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
            ++i;
        } else if (c < 0x80) {
            AppendHex4(out, c);  // control characters and DEL
            ++i;
        } else {
            std::uint32_t codePoint = 0xFFFD;
            const std::size_t length = DecodeUtf8(text, i, codePoint);
            // DecodeUtf8 may have left a partial code point behind when it fails, so the
            // replacement is set again.
            if (length == 0) {
                codePoint = 0xFFFD;
            }
            if (codePoint >= 0x10000) {
                // JSON escapes hold 16 bits, so higher code points are written as a surrogate
                // pair. U+1F600 leaves v = 0xF600, which gives D83D and DE00.
                const std::uint32_t v = codePoint - 0x10000;
                AppendHex4(out, 0xD800 + (v >> 10));
                AppendHex4(out, 0xDC00 + (v & 0x3FF));
            } else {
                AppendHex4(out, codePoint);
            }
            // An invalid byte is passed over alone, so decoding picks up again at the very next
            // byte.
            i += length == 0 ? 1 : length;
        }
    }
    out += '"';
}

// The longest 64-bit number takes 20 characters with its sign, so the buffer always suffices and
// the result's error code needs no test. to_chars writes no terminator; the length comes from
// `ptr`.
template <class Int>
void AppendInt(std::string& out, Int value) {
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, result.ptr);
}

void AppendBool(std::string& out, bool value) {
    out += value ? "true" : "false";
}

// ---- reading ----

struct ReadError {
    // Names the member and what is wrong with it; Read passes this on as its error text.
    std::string reason;
};

// The pointer leads into the parsed tree and is valid as long as that tree lives.
const Json* Member(const Json& object, const char* name) {
    const auto found = object.find(name);
    return found == object.end() ? nullptr : &*found;
}

// An absent or null member leaves `field` untouched, so the caller's default stands.
void ReadText(const Json& object, const char* name, std::string& field) {
    const Json* value = Member(object, name);
    if (value == nullptr || value->is_null()) {
        return;
    }
    if (!value->is_string()) {
        throw ReadError{std::string(name) + " is not a text"};
    }
    field = value->get<std::string>();
}

// Absent keeps the default, but null is refused here, unlike in ReadText.
void ReadBool(const Json& object, const char* name, bool& field) {
    const Json* value = Member(object, name);
    if (value == nullptr) {
        return;
    }
    if (!value->is_boolean()) {
        throw ReadError{std::string(name) + " is not a boolean"};
    }
    field = value->get<bool>();
}

// Reads an integer without ever cutting it short: a value that doesn't fit `Int` ends in the throw
// at the bottom. Fractions and null are refused as not an integer.
template <class Int>
void ReadInt(const Json& object, const char* name, Int& field, bool allowUnsigned64 = false) {
    const Json* value = Member(object, name);
    if (value == nullptr) {
        return;
    }
    // Tested first because is_number_integer is true for unsigned numbers as well.
    if (value->is_number_unsigned()) {
        const auto raw = value->get<std::uint64_t>();
        if (raw <= static_cast<std::uint64_t>(std::numeric_limits<Int>::max())) {
            field = static_cast<Int>(raw);
            return;
        }
        // With item 63 marked, a set written unsigned is at least 9223372036854775808, above the
        // signed maximum. The cast keeps its bits and makes it negative.
        if (allowUnsigned64) {
            // A bit set written unsigned: the same 64 bits.
            field = static_cast<Int>(raw);
            return;
        }
    } else if (value->is_number_integer()) {
        const auto raw = value->get<std::int64_t>();
        // A signed 64-bit value fits without a test; narrower fields are checked against both
        // ends.
        if constexpr (sizeof(Int) >= sizeof(std::int64_t)) {
            field = raw;
            return;
        } else if (raw >= std::numeric_limits<Int>::min() && raw <= std::numeric_limits<Int>::max()) {
            field = static_cast<Int>(raw);
            return;
        }
    } else {
        throw ReadError{std::string(name) + " is not an integer"};
    }
    throw ReadError{std::string(name) + " is out of range"};
}

FireworkMsg ReadFirework(const Json& entry) {
    if (!entry.is_object()) {
        throw ReadError{"a firework entry is not an object"};
    }
    FireworkMsg msg;
    // An entry without FireworkLv thus reads as level 0, not as the level a new FireworkMsg starts
    // with.
    msg.FireworkLv = 0;
    ReadInt(entry, "FireNumber", msg.FireNumber);
    ReadInt(entry, "FireworkLv", msg.FireworkLv);
    ReadBool(entry, "IsUnLock", msg.IsUnLock);
    return msg;
}

ArchiveRecord ReadRecord(const Json& root) {
    if (!root.is_object()) {
        throw ReadError{"the record is not an object"};
    }
    ArchiveRecord record;
    ReadText(root, "GameVersionCode", record.GameVersionCode);
    // A null list counts as absent and leaves the record without fireworks, which the checks at
    // the end then judge.
    if (const Json* fireworks = Member(root, "Fireworks"); fireworks != nullptr && !fireworks->is_null()) {
        if (!fireworks->is_array()) {
            throw ReadError{"Fireworks is not a list"};
        }
        // Checked before reserving, so an oversized list costs no memory for entries.
        if (fireworks->size() > kMaxFireworks) {
            throw ReadError{"Fireworks holds too many entries"};
        }
        record.Fireworks.reserve(fireworks->size());
        for (const Json& entry : *fireworks) {
            record.Fireworks.push_back(ReadFirework(entry));
        }
    }
    ReadText(root, "AllGold", record.AllGold);
    ReadText(root, "AllPersistenceGold", record.AllPersistenceGold);
    ReadInt(root, "LeaveTime", record.LeaveTime);
    ReadInt(root, "OnLineAllTime", record.OnLineAllTime);
    ReadInt(root, "OffLineAllTime", record.OffLineAllTime);
    ReadInt(root, "OffLineEarningsTimesReal", record.OffLineEarningsTimesReal);
    ReadInt(root, "MailEarningsTimesReal", record.MailEarningsTimesReal);
    ReadInt(root, "MailTriggerStepReal", record.MailTriggerStepReal);
    ReadBool(root, "PushMsg", record.PushMsg);
    ReadInt(root, "PlayerLv", record.PlayerLv);
    ReadText(root, "PlayerExp", record.PlayerExp);
    ReadBool(root, "IsRate", record.IsRate);
    ReadInt(root, "PlayerPostCards", record.PlayerPostCards, true);
    ReadInt(root, "PlayerLetters", record.PlayerLetters, true);
    ReadInt(root, "PlayerPostCardsNew", record.PlayerPostCardsNew, true);
    ReadInt(root, "PlayerLettersNew", record.PlayerLettersNew, true);

    // Empty money passes this test; whether it is acceptable depends on the version, tested next.
    if (!record.AllGold.empty() && !IsMoneyText(record.AllGold)) {
        throw ReadError{"AllGold is not an amount of money: " + record.AllGold};
    }
    // A record without a version may lack money and fireworks here. One that names its version
    // must hold both.
    if (!record.GameVersionCode.empty() && record.AllGold.empty()) {
        throw ReadError{"AllGold is missing"};
    }
    if (!record.GameVersionCode.empty() && record.Fireworks.empty()) {
        throw ReadError{"the record holds no firework"};
    }
    return record;
}

}  // namespace

// The archive's setters use the same test, so loading and play agree on what an amount is: "-5" is
// refused in both.
bool IsMoneyText(std::string_view text) {
    // A digit text without its sign.
    return !text.starts_with('-') && TableText::IsDigitText(text);
}

// Writes what it is given without checking it: a record with a version but no money is written,
// yet Read refuses it. Of each firework, three fields are stored.
std::string Write(const ArchiveRecord& record) {
    std::string out;
    // An estimate to avoid regrowing the string; longer records still fit.
    out.reserve(480 + 56 * record.Fireworks.size());
    out += "{\"GameVersionCode\":";
    AppendString(out, record.GameVersionCode);
    out += ",\"Fireworks\":[";
    for (std::size_t i = 0; i < record.Fireworks.size(); ++i) {
        const FireworkMsg& msg = record.Fireworks[i];
        // The comma goes in front of each entry but the first, so none trails the list.
        out += i == 0 ? "{\"FireNumber\":" : ",{\"FireNumber\":";
        AppendInt(out, msg.FireNumber);
        out += ",\"FireworkLv\":";
        AppendInt(out, msg.FireworkLv);
        out += ",\"IsUnLock\":";
        AppendBool(out, msg.IsUnLock);
        out += '}';
    }
    out += "],\"AllGold\":";
    AppendString(out, record.AllGold);
    out += ",\"AllPersistenceGold\":";
    AppendString(out, record.AllPersistenceGold);
    out += ",\"LeaveTime\":";
    AppendInt(out, record.LeaveTime);
    out += ",\"OnLineAllTime\":";
    AppendInt(out, record.OnLineAllTime);
    out += ",\"OffLineAllTime\":";
    AppendInt(out, record.OffLineAllTime);
    out += ",\"OffLineEarningsTimesReal\":";
    AppendInt(out, record.OffLineEarningsTimesReal);
    out += ",\"MailEarningsTimesReal\":";
    AppendInt(out, record.MailEarningsTimesReal);
    out += ",\"MailTriggerStepReal\":";
    AppendInt(out, record.MailTriggerStepReal);
    out += ",\"PushMsg\":";
    AppendBool(out, record.PushMsg);
    out += ",\"PlayerLv\":";
    AppendInt(out, record.PlayerLv);
    out += ",\"PlayerExp\":";
    AppendString(out, record.PlayerExp);
    out += ",\"IsRate\":";
    AppendBool(out, record.IsRate);
    out += ",\"PlayerPostCards\":";
    // The sets are written signed. One holding item 63 appears as a negative number, and ReadInt
    // takes it back through its signed branch.
    AppendInt(out, record.PlayerPostCards);
    out += ",\"PlayerLetters\":";
    AppendInt(out, record.PlayerLetters);
    out += ",\"PlayerPostCardsNew\":";
    AppendInt(out, record.PlayerPostCardsNew);
    out += ",\"PlayerLettersNew\":";
    AppendInt(out, record.PlayerLettersNew);
    out += '}';
    return out;
}

std::optional<ArchiveRecord> Read(std::string_view text, std::string* error) {
    // `error` may be null, and it is left untouched when reading succeeds.
    const auto fail = [&](std::string reason) -> std::optional<ArchiveRecord> {
        if (error != nullptr) {
            *error = std::move(reason);
        }
        return std::nullopt;
    };
    // Refused before parsing, so an oversized text costs no parse.
    if (text.size() > kMaxTextSize) {
        return fail("the text is too long");
    }
    std::string parseError;
    const std::optional<Json> root = JsonText::Parse(text, &parseError);
    if (!root) {
        return fail(parseError);
    }
    // ReadError carries no standard exception base, so it has to be caught by its own type here.
    try {
        return ReadRecord(*root);
    } catch (const ReadError& readError) {
        return fail(readError.reason);
    }
}

}  // namespace ArchiveJson
