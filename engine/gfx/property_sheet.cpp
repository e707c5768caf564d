/*
 * Gives property names small process-wide ids and stores property values under those ids. The name
 * table is shared by all threads behind a mutex, while a sheet has no lock of its own. A sheet is
 * a flat list with at most one entry per id, searched from the front, and its version goes up with
 * changes so that a reader can tell its contents may differ.
 */
#include "engine/gfx/property_sheet.h"

#include "engine/gfx/texture.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>

namespace engine {
namespace {

// An id is the index of its name in names, and ids maps the other way. Both must grow together,
// under the mutex.
struct PropertyNames {
    std::mutex mutex;
    std::unordered_map<std::string, PropertyId> ids;
    std::deque<std::string> names;  // a deque keeps the strings in place as it grows
};

PropertyNames& Names() {
    // Built on first use, so ids can be requested while other static objects are still being
    // initialised.
    static PropertyNames names;
    return names;
}

}  // namespace

PropertyId ShaderPropertyId(std::string_view name) {
    PropertyNames& table = Names();
    std::lock_guard lock(table.mutex);
    std::string key(name);
    if (auto found = table.ids.find(key); found != table.ids.end()) {
        return found->second;
    }
    // Ids count up from 0 in order of first request, so they can differ between runs and should
    // not be saved.
    const auto id = static_cast<PropertyId>(table.names.size());
    table.names.push_back(key);
    table.ids.emplace(std::move(key), id);
    return id;
}

std::string_view ShaderPropertyName(PropertyId id) {
    PropertyNames& table = Names();
    std::lock_guard lock(table.mutex);
    const auto index = static_cast<std::size_t>(id);
    // The view outlives the lock because names are never removed or moved. An unknown id gives an
    // empty view.
    return index < table.names.size() ? std::string_view(table.names[index]) : std::string_view();
}

// A vector reads as its x, so (3, 5, 0, 0) gives 3. Matrices and textures give the fallback.
float PropertyAsFloat(const PropertyValue& value, float fallback) {
    if (const auto* f = std::get_if<float>(&value)) {
        return *f;
    }
    if (const auto* v = std::get_if<glm::vec4>(&value)) {
        return v->x;
    }
    return fallback;
}

glm::vec4 PropertyAsVector(const PropertyValue& value, const glm::vec4& fallback) {
    if (const auto* v = std::get_if<glm::vec4>(&value)) {
        return *v;
    }
    if (const auto* f = std::get_if<float>(&value)) {
        // The float goes into x alone: 2 becomes (2, 0, 0, 0), which PropertyAsFloat turns back
        // into 2.
        return glm::vec4(*f, 0.0f, 0.0f, 0.0f);
    }
    return fallback;
}

const PropertyValue* PropertySheet::Find(PropertyKey key) const {
    const PropertyId id = key.Id();
    for (const Entry& entry : mEntries) {
        if (entry.id == id) {
            // This points into mEntries, so use it before the sheet changes again.
            return &entry.value;
        }
    }
    return nullptr;
}

float PropertySheet::GetFloat(PropertyKey key, float fallback) const {
    const PropertyValue* value = Find(key);
    return value != nullptr ? PropertyAsFloat(*value, fallback) : fallback;
}

glm::vec4 PropertySheet::GetVector(PropertyKey key, const glm::vec4& fallback) const {
    const PropertyValue* value = Find(key);
    return value != nullptr ? PropertyAsVector(*value, fallback) : fallback;
}

glm::mat4 PropertySheet::GetMatrix(PropertyKey key, const glm::mat4& fallback) const {
    const PropertyValue* value = Find(key);
    // Matrices are not converted from other types; a float or vector under this key gives the
    // fallback.
    const auto* matrix = value != nullptr ? std::get_if<glm::mat4>(value) : nullptr;
    return matrix != nullptr ? *matrix : fallback;
}

std::shared_ptr<const Texture> PropertySheet::GetTexture(PropertyKey key) const {
    const PropertyValue* value = Find(key);
    const auto* texture = value != nullptr ? std::get_if<std::shared_ptr<const Texture>>(value) : nullptr;
    return texture != nullptr ? *texture : nullptr;
}

void PropertySheet::Set(PropertyId id, PropertyValue value) {
    // The version rises on each call, even when the new value equals the old one.
    ++mVersion;
    for (Entry& entry : mEntries) {
        if (entry.id == id) {
            entry.value = std::move(value);
            return;
        }
    }
    mEntries.push_back({id, std::move(value)});
}

void PropertySheet::CopyFrom(const PropertySheet& other) {
    // Copying a sheet onto itself would change no value but would still raise the version once per
    // entry.
    if (&other == this) {
        return;
    }
    for (const Entry& entry : other.mEntries) {
        // Entries with matching ids are overwritten, and those found only in this sheet stay.
        Set(entry.id, entry.value);
    }
}

void PropertySheet::Remove(PropertyKey key) {
    const PropertyId id = key.Id();
    const auto removed = std::erase_if(mEntries, [id](const Entry& entry) { return entry.id == id; });
    // Removing an absent key leaves the version alone, as does clearing an empty sheet.
    if (removed > 0) {
        ++mVersion;
    }
}

void PropertySheet::Clear() {
    if (!mEntries.empty()) {
        ++mVersion;
    }
    mEntries.clear();
}

}  // namespace engine
