/*
 * Drives progress_steps with a scripted bar. The bar records the range it was given and counts
 * steps from the minimum. It reports cancellation once its position reaches a set value, so the
 * test can see where a step throws.
 */
#include "core/progress.h"

#include <gtest/gtest.h>

#include <utility>

using namespace ternivo;

namespace {

class scripted_progress final : public progress {
  public:
    explicit scripted_progress(int cancel_at) : m_cancel_at(cancel_at) {}
    void set_range(int minimum, int maximum) override {
        range = {minimum, maximum};
        // Each new range restarts the count at its minimum, so a range of 1..10 puts the bar at 1.
        position = minimum;
    }
    void step() override { ++position; }
    bool cancel_requested() override { return position >= m_cancel_at; }

    std::pair<int, int> range{0, 0};
    int position = 0;

  private:
    int m_cancel_at;
};

} // namespace

TEST(ProgressSteps, MoveTheBarAndStopWhenTheUserCancels) {
    scripted_progress bar(4);
    progress_steps steps(&bar, 1, 10);
    EXPECT_EQ(bar.range, std::make_pair(1, 10));
    steps.step();
    steps.step();
    EXPECT_EQ(bar.position, 3);
    // The third step takes the position to 4, the cancel point, so that step throws
    // operation_cancelled.
    EXPECT_THROW(steps.step(), operation_cancelled);

    progress_steps none(nullptr, 1, 10); // no bar: steps do nothing and never cancel
    for (int i = 0; i < 20; ++i)
        none.step();
}
