#include "app/startup.h"

#include <gtest/gtest.h>

TEST(Startup, EmptyCommandLineExitsCleanly) { EXPECT_EQ(TolvMain(""), 0); }
