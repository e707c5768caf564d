/*
 * Names the kinds of native values and finds a value's kind by using its variant index as a
 * position in a table.
 */
#include "engine/native/native_value.h"

namespace engine {

std::string_view NativeTypeName(NativeType type) {
    switch (type) {
        case NativeType::Void:
            return "void";
        case NativeType::String:
            return "string";
        case NativeType::Bool:
            return "bool";
        case NativeType::Int:
            return "int";
        case NativeType::Long:
            return "long";
    }
    return "unknown";
}

NativeType NativeArg::Type() const {
    // Must list the kinds in the order of mValue's alternatives.
    static constexpr NativeType kTypes[] = {NativeType::String, NativeType::Bool, NativeType::Int,
                                            NativeType::Long};
    return kTypes[mValue.index()];
}

NativeType NativeValueType(const NativeValue& value) {
    // Not interchangeable with the argument table: index 1 is String here but Bool there.
    static constexpr NativeType kTypes[] = {NativeType::Void, NativeType::String, NativeType::Bool,
                                            NativeType::Int};
    return kTypes[value.index()];
}

}  // namespace engine
