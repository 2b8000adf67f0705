#include <gtest/gtest.h>

#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "app/HeapGrowthPopulator.h"

// Fresh memory the heap takes from the system is populated on a thread of its own: the program's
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

TEST(HeapGrowthPopulator, PopulatesFreshMemoryForTheProgramsThread) {
    ASSERT_TRUE(HeapGrowthPopulator::Populating());
    constexpr std::size_t kSize = std::size_t{48} << 20;
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const std::unique_ptr<char[]> block(new char[kSize]);
    HeapGrowthPopulator::WaitUntilIdle();
    if (!HeapGrowthPopulator::Populating())
        GTEST_SKIP() << "this system does not populate pages ahead";
    EXPECT_GE(ResidentPages(block.get(), kSize), kSize / page);
    const long before = PagesTakenByThisThread();
    std::memset(block.get(), 1, kSize);
    EXPECT_LT(PagesTakenByThisThread() - before, static_cast<long>(kSize / page / 100));
}

}  // namespace
