#pragma once
// Compile-time names of C++ types, for the objects and log lines the singletons name after their
// class ("[GameSystem]", "(singleton)GameMgr").
//
//   TypeName<game::Foo>()       -> "game::Foo"   (the full name, namespaces included)
//   ShortTypeName<game::Foo>()  -> "Foo"          (without namespaces)
//
// The names are read from the compiler's own text for a function template instance
// (__PRETTY_FUNCTION__ on g++ and clang), so they need no registration. A type whose name should
// differ can specialise TypeNameOverride<T> with a `static constexpr std::string_view value`.
// Template arguments are kept as the compiler spells them ("Box<int>"); namespaces inside them are
// not stripped by ShortTypeName.

#include <cstddef>
#include <string_view>

template <class T>
struct TypeNameOverride;

namespace type_name_detail {

template <class T, class = void>
struct HasOverride {
    static constexpr bool value = false;
};
template <class T>
struct HasOverride<T, decltype((void)TypeNameOverride<T>::value)> {
    static constexpr bool value = true;
};

// The part of a pretty function text that names T: what follows "T = " up to the first ';' or ']'
// that is not inside template brackets.
constexpr std::string_view ExtractTypeName(std::string_view pretty) {
    constexpr std::string_view marker = "T = ";
    const std::size_t start = pretty.find(marker);
    if (start == std::string_view::npos) {
        return {};
    }
    const std::size_t from = start + marker.size();
    int depth = 0;
    for (std::size_t i = from; i < pretty.size(); ++i) {
        const char c = pretty[i];
        if (c == '<' || c == '(' || c == '[') {
            ++depth;
        } else if ((c == '>' || c == ')' || c == ']') && depth > 0) {
            --depth;
        } else if (c == ';' || c == ']') {
            return pretty.substr(from, i - from);
        }
    }
    return pretty.substr(from);
}

// `name` without its namespaces: what follows the last "::" outside template brackets.
constexpr std::string_view StripNamespaces(std::string_view name) {
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (c == '<' || c == '(') {
            ++depth;
        } else if ((c == '>' || c == ')') && depth > 0) {
            --depth;
        } else if (depth == 0 && c == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            start = i + 2;
            ++i;
        }
    }
    return name.substr(start);
}

template <class T>
constexpr std::string_view PrettyName() {
#if defined(__GNUC__) || defined(__clang__)
    return ExtractTypeName(__PRETTY_FUNCTION__);
#else
#error "TypeName needs __PRETTY_FUNCTION__ (g++ or clang)"
#endif
}

}  // namespace type_name_detail

// The full name of T, with its namespaces ("ns::Foo").
template <class T>
constexpr std::string_view TypeName() {
    if constexpr (type_name_detail::HasOverride<T>::value) {
        return TypeNameOverride<T>::value;
    } else {
        return type_name_detail::PrettyName<T>();
    }
}

// The name of T without its namespaces ("Foo").
template <class T>
constexpr std::string_view ShortTypeName() {
    return type_name_detail::StripNamespaces(TypeName<T>());
}
