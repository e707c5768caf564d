#include "engine/core/object.h"

namespace engine {
namespace {

ObjectId Register(Object* object) {
    auto& registry = detail::gRegistry;
    if (registry.slots.empty()) {
        registry.slots.emplace_back();  // slot 0: the null id
    }
    std::uint32_t index = registry.freeHead;
    if (index != 0) {
        registry.freeHead = registry.slots[index].nextFree;
    } else {
        index = static_cast<std::uint32_t>(registry.slots.size());
        registry.slots.emplace_back();
    }
    auto& slot = registry.slots[index];
    slot.object = object;
    slot.nextFree = 0;
    ++registry.liveCount;
    return ObjectId{index, slot.generation};
}

void Release(ObjectId id) {
    auto& registry = detail::gRegistry;
    auto& slot = registry.slots[id.index];
    slot.object = nullptr;
    // Generation 0 is never handed out, so a wrapped counter cannot make an old id valid again
    // by matching a default-initialised one.
    if (++slot.generation == 0) {
        slot.generation = 1;
    }
    slot.nextFree = registry.freeHead;
    registry.freeHead = id.index;
    --registry.liveCount;
}

}  // namespace

Object::Object() : mId(Register(this)) {}

Object::Object(const Object&) : mId(Register(this)) {}

Object::~Object() {
    Release(mId);
}

}  // namespace engine
