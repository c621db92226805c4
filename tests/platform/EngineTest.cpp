/*
 * Checks that one Step on a new Engine leaves Time::frameCount at 1.
 */
#include <gtest/gtest.h>
#include "platform/Engine.h"
TEST(Engine, Steps) { Engine e; e.Step(1/60.f); EXPECT_EQ(Time::frameCount, 1); }
