#include "app/HeapGrowthPopulator.h"

#include <jemalloc/jemalloc.h>
#include <semaphore.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <thread>

namespace {

struct Region {
    char* start = nullptr;
    std::size_t size = 0;
};

// The hook runs inside the heap, which must not be asked for memory there: the regions wait in a
// ring of fixed size, and one that finds it full is left to be cleared at first write.
constexpr std::size_t kRingSize = 256;
std::array<Region, kRingSize> ring;
std::size_t ringHead = 0;
std::size_t ringTail = 0;
std::atomic<std::size_t> regionsDone{0};
// Held for a few instructions at a time. A forked copy finds it as the fork left it.
std::atomic_flag ringBusy = ATOMIC_FLAG_INIT;
sem_t waiting;

extent_hooks_t* systemHooks = nullptr;
extent_hooks_t populatingHooks;
std::atomic<bool> populating{false};
// The process whose thread populates; a forked copy without a thread of its own leaves its fresh
// pages to be cleared at first write.
std::atomic<pid_t> populatedProcess{0};

bool PopulatedHere() {
    return populating.load(std::memory_order_relaxed) && populatedProcess.load(std::memory_order_relaxed) == getpid();
}

// A huge page at a time: the program's thread faulting in the same region meanwhile waits for
// one step at most, and a failure stops the region there.
constexpr std::size_t kStep = std::size_t{2} << 20;

template <class Work>
auto WithRing(Work work) {
    while (ringBusy.test_and_set(std::memory_order_acquire))
        std::this_thread::yield();
    const auto result = work();
    ringBusy.clear(std::memory_order_release);
    return result;
}

void* AllocateAndQueue(extent_hooks_t*, void* newAddress, std::size_t size, std::size_t alignment,
                       bool* zero, bool* commit, unsigned arena) {
    void* start = systemHooks->alloc(systemHooks, newAddress, size, alignment, zero, commit, arena);
    if (start == nullptr || !PopulatedHere())
        return start;
    const bool queued = WithRing([&] {
        if (ringTail - ringHead == kRingSize)
            return false;
        ring[ringTail++ % kRingSize] = {static_cast<char*>(start), size};
        return true;
    });
    if (queued)
        sem_post(&waiting);
    return start;
}

bool NextRegion(Region& region) {
    while (sem_wait(&waiting) != 0)
        if (errno != EINTR)
            return false;
    region = WithRing([] { return ring[ringHead++ % kRingSize]; });
    return true;
}

}  // namespace

bool HeapGrowthPopulator::Install() {
    // The program's own thread, which makes the layout's objects, installs it in its arena.
    unsigned arena = 0;
    std::size_t arenaLength = sizeof arena;
    if (mallctl("thread.arena", &arena, &arenaLength, nullptr, 0) != 0)
        return false;
    char name[48];
    std::snprintf(name, sizeof name, "arena.%u.extent_hooks", arena);
    std::size_t length = sizeof systemHooks;
    if (mallctl(name, &systemHooks, &length, nullptr, 0) != 0 || systemHooks == nullptr)
        return false;
    populatingHooks = *systemHooks;
    populatingHooks.alloc = AllocateAndQueue;
    extent_hooks_t* hooks = &populatingHooks;
    if (mallctl(name, nullptr, nullptr, &hooks, sizeof hooks) != 0)
        return false;
    sem_init(&waiting, 0, 0);
    populating = true;
    StartThread();
    return true;
}

void HeapGrowthPopulator::StartInForkedCopy() {
    if (!populating)
        return;
    ringBusy.clear();
    ringHead = ringTail = 0;
    regionsDone = 0;
    sem_init(&waiting, 0, 0);
    StartThread();
}

bool HeapGrowthPopulator::Populating() {
    return populating.load();
}

void HeapGrowthPopulator::StartThread() {
    populatedProcess = getpid();
    std::thread(Run).detach();
}

void HeapGrowthPopulator::Run() {
    Region region;
    while (populating.load(std::memory_order_relaxed) && NextRegion(region)) {
        PopulateRegion(region.start, region.size);
        ++regionsDone;
    }
}

void HeapGrowthPopulator::WaitUntilIdle() {
    const auto queued = [] { return WithRing([] { return ringTail; }); };
    while (PopulatedHere() && regionsDone.load() < queued())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void HeapGrowthPopulator::PopulateRegion(char* start, std::size_t size) {
    for (std::size_t done = 0; done < size; done += kStep) {
        // A system without the advice says so at once; the heap's pages are then cleared as the
        // program first writes them. A region the heap gave back meanwhile is skipped.
        if (madvise(start + done, std::min(kStep, size - done), MADV_POPULATE_WRITE) == 0)
            continue;
        if (errno == EINVAL)
            populating = false;
        return;
    }
}

namespace {

// In place before the program's first object is made.
[[maybe_unused]] const bool installed = HeapGrowthPopulator::Install();

}  // namespace
