// TweenFixture: a clean world with the tween update installed; frames of exactly 1/8 s so times add up
// exactly.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"

namespace tweentest
{

class TweenFixture : public ::testing::Test
{
protected:
    static constexpr float kFrame = 0.125f;

    void SetUp() override
    {
        engine::Runtime::Shutdown();
        engine::TweenManager::Reset();
        engine::TweenManager::Install();
    }
    void TearDown() override
    {
        engine::TweenManager::Reset();
        engine::Runtime::Shutdown();
    }
    static void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            engine::Runtime::Frame(kFrame);
    }
};

}  // namespace tweentest
