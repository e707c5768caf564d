/*
 * Runs a table of rejected and a table of accepted paths through IsSafeRelativePath.
 */
#include "engine/core/relative_path.h"

#include <gtest/gtest.h>

#include <string>

TEST(RelativePath, OnlyPlainSegmentsAreSafe) {
    // The explicit length keeps the embedded NUL; without it the string would end after "a" and be
    // a valid path.
    const std::string withNul("a\0b", 3);
    for (const std::string& bad :
         {std::string(), std::string("/etc/passwd"), std::string("../x"), std::string("a/../b"),
          std::string("a/./b"), std::string("./a"), std::string("a//b"), std::string("a/"),
          std::string("a\\b"), std::string("a/.."), std::string("C:/x"), std::string("a\nb"), withNul}) {
        EXPECT_FALSE(engine::IsSafeRelativePath(bad)) << bad;
    }
    // Dots are refused only as a whole segment, so "..a" and "b.." pass.
    for (const char* good :
         {"Config/economic", "UI/Textures/明信片插画1", "a.b/c", "..a/b..", "a", "lund/pomt.txt"}) {
        EXPECT_TRUE(engine::IsSafeRelativePath(good)) << good;
    }
}
