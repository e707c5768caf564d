#pragma once
// PoolId: the key of one scene-object pool. The global PoolManager keys its pools by the template's
// resource path, a UIPoolSet by the template itself (a scene object or a loaded prefab). Keys are
// compared exactly, never through a hash, so two templates can never share a pool.

#include <cstddef>
#include <functional>
#include <string>
#include <variant>

#include "engine/core/object.h"

class PoolId {
public:
    PoolId() = default;
    static PoolId OfPath(std::string path) { return PoolId(Key(std::move(path))); }
    static PoolId OfObject(engine::ObjectId object) { return PoolId(Key(object)); }
    // A loaded asset, by address: valid while the pool holds the asset.
    static PoolId OfAsset(const void* asset) { return PoolId(Key(asset)); }

    bool IsNone() const { return std::holds_alternative<std::monostate>(mKey); }
    friend bool operator==(const PoolId&, const PoolId&) = default;
    std::size_t Hash() const;
    // For log lines: the path, "object:<id>" or "asset:<address>".
    std::string ToString() const;

private:
    using Key = std::variant<std::monostate, std::string, engine::ObjectId, const void*>;
    explicit PoolId(Key key) : mKey(std::move(key)) {}
    Key mKey;
};

template <>
struct std::hash<PoolId> {
    std::size_t operator()(const PoolId& id) const noexcept { return id.Hash(); }
};
