#pragma once
// Test helper: the object behind a pointer the test has just checked. A null pointer fails the test
// and stops the binary, so the compiler knows no null is dereferenced after it.

#include <gtest/gtest.h>

#include <cstdlib>

namespace testing_support {

template <class T>
T& Deref(T* pointer) {
    if (pointer == nullptr) {
        ADD_FAILURE() << "a required object is missing";
        std::abort();
    }
    return *pointer;
}

}  // namespace testing_support
