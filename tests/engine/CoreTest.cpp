#include <gtest/gtest.h>

#include "engine/base/Containers.h"
#include "support/EngineTest.h"

TEST(Smoke, Builds) { EXPECT_TRUE(true); }
