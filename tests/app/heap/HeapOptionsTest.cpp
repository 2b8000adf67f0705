#include <gtest/gtest.h>

#include <sys/prctl.h>
#include <sys/resource.h>

#include <cstring>
#include <memory>
#include <vector>

#include "app/HeapGrowthPopulator.h"

// The program's heap, with the options it is built with: what an Undo frees, the next Paste
// writes again without asking the system for fresh pages.

namespace {

using Block = std::unique_ptr<char[]>;

long PagesTaken() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// Copies of track pieces and their groups, as a Paste writes them.
std::vector<Block> Copies(int count) {
    std::vector<Block> copies;
    for (int copy = 0; copy < count; ++copy)
        for (const std::size_t size : {800, 896, 1000}) {
            copies.emplace_back(new char[size]);
            std::memset(copies.back().get(), copy, size);
        }
    return copies;
}

TEST(TheHeap, WritesWhatAnUndoFreedWithoutFreshPages) {
    // Counted in 4 KB pages: one huge page would hide hundreds written afresh.
    ASSERT_EQ(prctl(PR_SET_THP_DISABLE, 1, 0, 0, 0), 0);
    constexpr int kCount = 20000;
    constexpr long kPagesWritten = kCount * (800 + 896 + 1000) / 4096;
    const std::vector<Block> layout = Copies(kCount);
    std::vector<Block> pasted = Copies(kCount);
    pasted.clear();
    // Pages populated ahead of the program's thread are fresh pages all the same.
    HeapGrowthPopulator::WaitUntilIdle();
    const long before = PagesTaken();
    pasted = Copies(kCount);
    HeapGrowthPopulator::WaitUntilIdle();
    EXPECT_LT(PagesTaken() - before, kPagesWritten / 20);
}

}  // namespace
