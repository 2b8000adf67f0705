#include <gtest/gtest.h>

#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "app/HeapGrowthPopulator.h"

// Fresh memory the heap takes from the system is populated on threads of its own: the program's
// thread then writes it without waiting for the system to clear it.

namespace {

long PagesTakenByThisThread() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
}

std::size_t ResidentPages(const char* start, std::size_t size) {
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const auto first = reinterpret_cast<std::uintptr_t>(start) / page * page;
    const auto last = reinterpret_cast<std::uintptr_t>(start + size);
    std::vector<unsigned char> resident((last - first + page - 1) / page);
    if (mincore(reinterpret_cast<void*>(first), last - first, resident.data()) != 0)
        return 0;
    std::size_t count = 0;
    for (const unsigned char flags : resident) count += flags & 1;
    return count;
}

// Whether a fresh block is populated before this thread writes it, and its writing then takes
// fewer than one fault in a hundred pages.
::testing::AssertionResult WrittenWithoutFreshPages(std::size_t megabytes) {
    const std::size_t kSize = megabytes << 20;
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const std::unique_ptr<char[]> block(new char[kSize]);
    HeapGrowthPopulator::WaitUntilIdle();
    const std::size_t resident = ResidentPages(block.get(), kSize);
    const long before = PagesTakenByThisThread();
    std::memset(block.get(), 1, kSize);
    const long taken = PagesTakenByThisThread() - before;
    if (resident >= kSize / page && taken < static_cast<long>(kSize / page / 100))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << resident << " pages resident, " << taken << " taken in writing";
}

TEST(HeapGrowthPopulator, PopulatesFreshMemoryForTheProgramsThread) {
    ASSERT_TRUE(HeapGrowthPopulator::Populating());
    // Counted in 4 KB pages: with huge pages, writing the block unpopulated would take a few
    // dozen faults only.
    ASSERT_EQ(prctl(PR_SET_THP_DISABLE, 1, 0, 0, 0), 0);
    const ::testing::AssertionResult first = WrittenWithoutFreshPages(48);
    if (!HeapGrowthPopulator::Populating())
        GTEST_SKIP() << "this system does not populate pages ahead";
    EXPECT_TRUE(first);
    // A copy forked to go on as the program, as a benchmark's, populates with threads of its own;
    // its block is larger than the one freed above, so that the heap takes it afresh.
    const pid_t child = fork();
    if (child == 0) {
        HeapGrowthPopulator::StartInForkedCopy();
        const ::testing::AssertionResult copy = WrittenWithoutFreshPages(96);
        if (!copy)
            std::fprintf(stderr, "forked copy: %s\n", copy.message());
        _exit(copy ? 0 : 1);
    }
    int status = -1;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
