#pragma once
// SmallVector<T, N>: a growable array that keeps its first N elements inline, for the short scratch
// lists the scene builds while it walks a hierarchy (no heap allocation for small trees).
// Only for trivially copyable element types (ids, pointers).
//
// A plain container: one thread at a time, like std::vector.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine::detail {

template <class T, std::size_t N>
class SmallVector {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    SmallVector() = default;
    SmallVector(const SmallVector&) = delete;
    SmallVector& operator=(const SmallVector&) = delete;

    void push_back(const T& value) {
        if (mSize == mCapacity) {
            Grow();
        }
        mData[mSize++] = value;
    }
    std::size_t size() const { return mSize; }
    bool empty() const { return mSize == 0; }
    T& operator[](std::size_t i) { return mData[i]; }
    const T& operator[](std::size_t i) const { return mData[i]; }
    T* begin() { return mData; }
    T* end() { return mData + mSize; }
    const T* begin() const { return mData; }
    const T* end() const { return mData + mSize; }
    void clear() { mSize = 0; }

private:
    void Grow() {
        const std::size_t capacity = mCapacity * 2;
        auto heap = std::make_unique<T[]>(capacity);
        std::copy(mData, mData + mSize, heap.get());
        mHeap = std::move(heap);
        mData = mHeap.get();
        mCapacity = capacity;
    }

    T mInline[N];
    T* mData = mInline;
    std::size_t mSize = 0;
    std::size_t mCapacity = N;
    std::unique_ptr<T[]> mHeap;
};

}  // namespace engine::detail
