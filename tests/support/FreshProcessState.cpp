// Every test starts with the process-wide values as the program starts with
// them, whichever tests ran before it in the same process.
#include <gtest/gtest.h>

#include "core/ProcessState.h"

namespace {

class FreshProcessState : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { resetProcessState(); }
};

const bool listening = (::testing::UnitTest::GetInstance()->listeners().Append(new FreshProcessState), true);

}  // namespace
