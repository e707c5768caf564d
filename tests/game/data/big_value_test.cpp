#include "game/data/big_value.h"
#include <gtest/gtest.h>
TEST(BigValue, Smoke) { EXPECT_EQ(BigValue("999") + BigValue("1"), "1000"); }
