/*
 * Hashes and prints a pool key by testing which kind of value its variant holds. The hash only
 * picks a bucket; equality still compares the keys themselves.
 */
#include "framework/pool/pool_id.h"

#include <sstream>

std::size_t PoolId::Hash() const {
    const std::size_t kind = mKey.index();
    std::size_t value = 0;
    if (const auto* path = std::get_if<std::string>(&mKey)) {
        value = std::hash<std::string>{}(*path);
    } else if (const auto* object = std::get_if<engine::ObjectId>(&mKey)) {
        value = std::hash<engine::ObjectId>{}(*object);
    } else if (const auto* asset = std::get_if<const void*>(&mKey)) {
        value = std::hash<const void*>{}(*asset);
    }
    // Mixing in the variant index separates kinds whose value hashes match. A none key has index 0
    // and value 0, so it hashes to 0.
    return value ^ (kind * 0x9e3779b97f4a7c15ULL);
}

std::string PoolId::ToString() const {
    std::ostringstream text;
    if (const auto* path = std::get_if<std::string>(&mKey)) {
        text << *path;
    } else if (const auto* object = std::get_if<engine::ObjectId>(&mKey)) {
        text << "object:" << object->Packed();
    } else if (const auto* asset = std::get_if<const void*>(&mKey)) {
        text << "asset:" << *asset;
    } else {
        text << "none";
    }
    return text.str();
}
