// CoreFixture: starts and ends every engine/core test from a clean world with the test cloner installed.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/ComponentCopier.h"
#include "engine/core/Runtime.h"
#include "tests/engine/core/RecordingComponent.h"
#include "tests/engine/core/TestCloner.h"

namespace coretest
{

class CoreFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Runtime::Shutdown();
        engine::SetComponentCopier(&cloner);
        RecordingComponent::Journal().clear();
    }
    void TearDown() override
    {
        engine::Runtime::Shutdown();
        RecordingComponent::Journal().clear();
    }

    TestCloner cloner;
};

}  // namespace coretest
