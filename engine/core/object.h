#pragma once
// Object: the base of everything the scene owns (game objects and components), with a stable identity.
//
// Every Object gets an ObjectId when it is constructed: a slot index plus a generation. The id is
// released when the object's memory is freed, and the slot's generation moves on, so an id (and every
// Handle built on it, handle.h) resolves to null from then on, even after the slot is reused.
//
// Contracts:
// - Main thread only. The registry is process-wide and not locked: create, destroy and resolve objects
//   on the engine's main thread.
// - Copying an Object (a component's copy constructor) gives the copy a new identity; assignment is
//   deleted because identity cannot be assigned.
// - ObjectId{} (index 0) is the null id and never resolves.

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

class Object;

struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    bool IsNull() const { return index == 0; }
    // One 64-bit value, unique over the life of the process (for maps and logs).
    std::uint64_t Packed() const { return (std::uint64_t{generation} << 32) | index; }
    friend bool operator==(ObjectId, ObjectId) = default;
};

namespace detail {

struct RegistrySlot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
    std::uint32_t nextFree = 0;
};

// The slot table behind ObjectId. Slot 0 is reserved for the null id (added with the first object).
// Exposed only so that resolving an id inlines into one bounds check and one compare. Constant
// initialisation makes it exist before, and outlive, every object of any static initialiser.
struct Registry {
    std::vector<RegistrySlot> slots;
    std::uint32_t freeHead = 0;
    std::size_t liveCount = 0;
};
inline constinit Registry gRegistry;

}  // namespace detail

class Object {
public:
    virtual ~Object();
    Object& operator=(const Object&) = delete;

    ObjectId id() const { return mId; }

    // The live object behind an id, or null once it has been freed. Main thread only.
    static Object* Resolve(ObjectId id) {
        const auto& slots = detail::gRegistry.slots;
        if (id.index >= slots.size() || slots[id.index].generation != id.generation) {
            return nullptr;
        }
        return slots[id.index].object;
    }
    static bool IsAlive(ObjectId id) { return Resolve(id) != nullptr; }
    // How many Objects exist in the process right now (tests use it to check that nothing leaks).
    static std::size_t LiveCount() { return detail::gRegistry.liveCount; }

protected:
    Object();
    Object(const Object&);

private:
    ObjectId mId;
};

}  // namespace engine

template <>
struct std::hash<engine::ObjectId> {
    std::size_t operator()(engine::ObjectId id) const noexcept {
        return std::hash<std::uint64_t>{}(id.Packed());
    }
};
