/*
 * Checks the type names that the singletons use for their objects and messages. TypeName gives the
 * qualified name, ShortTypeName drops the enclosing scopes, and ExtractTypeName cuts the name out
 * of the function signature text a compiler supplies. A TypeNameOverride specialisation replaces
 * the extracted name.
 */
#include "framework/singleton/type_name.h"

#include <gtest/gtest.h>

struct GlobalManager {};
namespace outer::inner {
struct Nested {
    struct Child {};
};
// Its arguments can hold "::" themselves, which makes it the hard case for shortening.
template <class A, class B>
struct Pair {};
}  // namespace outer::inner
struct Renamed {};
template <>
struct TypeNameOverride<Renamed> {
    static constexpr std::string_view value = "game::Renamed";
};

namespace {

// The names are constant expressions, so the object names "[T]" cost nothing at run time.
static_assert(TypeName<GlobalManager>() == "GlobalManager");
static_assert(ShortTypeName<outer::inner::Nested>() == "Nested");

TEST(TypeName, FullAndShortNames) {
    struct Case {
        std::string_view full, shortName, expectedFull, expectedShort;
    };
    // In the Pair row the last "::" stands inside the angle brackets. Cutting there would give
    // "Nested, int>", so the scope must be cut at the last "::" before the arguments.
    const Case cases[] = {
        {TypeName<GlobalManager>(), ShortTypeName<GlobalManager>(), "GlobalManager", "GlobalManager"},
        {TypeName<outer::inner::Nested>(), ShortTypeName<outer::inner::Nested>(), "outer::inner::Nested",
         "Nested"},
        {TypeName<outer::inner::Nested::Child>(), ShortTypeName<outer::inner::Nested::Child>(),
         "outer::inner::Nested::Child", "Child"},
        {TypeName<outer::inner::Pair<outer::inner::Nested, int>>(),
         ShortTypeName<outer::inner::Pair<outer::inner::Nested, int>>(),
         "outer::inner::Pair<outer::inner::Nested, int>", "Pair<outer::inner::Nested, int>"},
        {TypeName<Renamed>(), ShortTypeName<Renamed>(), "game::Renamed", "Renamed"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.full, c.expectedFull);
        EXPECT_EQ(c.shortName, c.expectedShort);
    }
}

TEST(TypeName, ReadsTheCompilersTextForEitherSpelling) {
    using type_name_detail::ExtractTypeName;
    // Here the name ends at the semicolon. In the next text it ends at the final bracket, and the
    // "]" of int[3] must not end it early.
    EXPECT_EQ(ExtractTypeName("constexpr std::string_view f() [with T = a::B; std::string_view = x]"),
              "a::B");
    EXPECT_EQ(ExtractTypeName("std::string_view f() [T = a::B<int[3]>]"), "a::B<int[3]>");
    EXPECT_EQ(ExtractTypeName("no marker here"), "");
}

}  // namespace
