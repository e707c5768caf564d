#pragma once
// A fixed-length array of trivially copyable elements that lives inline up to N elements and on the
// heap beyond. The length is chosen at construction; it can later only shrink (Truncate).
//
// Used by BigValue for its text and by the digit arithmetic for its scratch limbs, so values of
// ordinary size never touch the allocator. Not thread-safe; a plain value type.

#include <cstddef>
#include <cstring>
#include <memory>
#include <type_traits>

template <class T, std::size_t N>
class SmallBuffer {
    static_assert(std::is_trivially_copyable_v<T>, "SmallBuffer holds plain data only");

public:
    SmallBuffer() = default;
    // Elements are left uninitialised; the caller writes all `size` of them.
    explicit SmallBuffer(std::size_t size) { Allocate(size); }
    SmallBuffer(std::size_t size, T fill) {
        Allocate(size);
        for (std::size_t i = 0; i < size; ++i) {
            mData[i] = fill;
        }
    }
    SmallBuffer(const T* source, std::size_t size) {
        Allocate(size);
        if (size != 0) {
            std::memcpy(mData, source, size * sizeof(T));
        }
    }
    SmallBuffer(const SmallBuffer& other) : SmallBuffer(other.mData, other.mSize) {}
    SmallBuffer(SmallBuffer&& other) noexcept { TakeFrom(other); }
    SmallBuffer& operator=(const SmallBuffer& other) {
        if (this != &other) {
            SmallBuffer copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    SmallBuffer& operator=(SmallBuffer&& other) noexcept {
        if (this != &other) {
            mHeap.reset();
            TakeFrom(other);
        }
        return *this;
    }
    ~SmallBuffer() = default;

    T* data() { return mData; }
    const T* data() const { return mData; }
    std::size_t size() const { return mSize; }
    bool empty() const { return mSize == 0; }
    T& operator[](std::size_t i) { return mData[i]; }
    const T& operator[](std::size_t i) const { return mData[i]; }
    T* begin() { return mData; }
    T* end() { return mData + mSize; }
    const T* begin() const { return mData; }
    const T* end() const { return mData + mSize; }

    // Replaces the contents with a copy of `size` elements (no allocation when they fit inline).
    void Assign(const T* source, std::size_t size) {
        if (size > N) {
            mHeap.reset(new T[size]);
            mData = mHeap.get();
        } else {
            mHeap.reset();
            mData = mInline;
        }
        mSize = size;
        if (size != 0) {
            std::memmove(mData, source, size * sizeof(T));
        }
    }

    // Shrinks the length to `size` (no-op when it is not smaller). Never reallocates.
    void Truncate(std::size_t size) {
        if (size < mSize) {
            mSize = size;
        }
    }

private:
    void Allocate(std::size_t size) {
        if (size > N) {
            mHeap.reset(new T[size]);
            mData = mHeap.get();
        }
        mSize = size;
    }
    void TakeFrom(SmallBuffer& other) noexcept {
        mSize = other.mSize;
        if (other.mHeap) {
            mHeap = std::move(other.mHeap);
            mData = mHeap.get();
        } else {
            if (mSize != 0) {
                std::memcpy(mInline, other.mInline, mSize * sizeof(T));
            }
            mData = mInline;
        }
        other.mData = other.mInline;
        other.mSize = 0;
    }

    T mInline[N];
    std::unique_ptr<T[]> mHeap;
    T* mData = mInline;
    std::size_t mSize = 0;
};
