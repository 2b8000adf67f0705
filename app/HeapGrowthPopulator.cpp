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

// A huge page of a fresh extent, or its end.
struct Step {
    char* start = nullptr;
    std::size_t size = 0;
};

// The hook runs inside the heap, which must not be asked for memory there: the steps wait in a
// ring of fixed size, 8 GB of them, and those that find it full are left to be cleared at first
// write.
constexpr std::size_t kRingSize = 4096;
std::array<Step, kRingSize> ring;
std::size_t ringHead = 0;
std::size_t ringTail = 0;
std::atomic<std::size_t> stepsDone{0};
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

// A huge page at a time: the program's thread faulting in the same step meanwhile waits for it
// alone.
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
    // In order, so that the threads populate the extent from where the heap starts taking it.
    for (std::size_t done = 0; done < size; done += kStep) {
        const bool queued = WithRing([&] {
            if (ringTail - ringHead == kRingSize)
                return false;
            ring[ringTail++ % kRingSize] = {static_cast<char*>(start) + done, std::min(kStep, size - done)};
            return true;
        });
        if (!queued)
            break;
        sem_post(&waiting);
    }
    return start;
}

bool NextStep(Step& step) {
    while (sem_wait(&waiting) != 0)
        if (errno != EINTR)
            return false;
    step = WithRing([] { return ring[ringHead++ % kRingSize]; });
    return true;
}

// Under a virtual machine the system clears fresh pages about as fast as the program's thread
// fills them with a whole-layout command's objects: one thread populating fell behind it, and the
// program's thread cleared a tenth of the pages itself. Three stay ahead, and leave a core to the
// program's thread.
unsigned PopulatingThreads() {
    const unsigned cores = std::thread::hardware_concurrency();
    return std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 3u);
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
    StartThreads();
    return true;
}

void HeapGrowthPopulator::StartInForkedCopy() {
    if (!populating)
        return;
    ringBusy.clear();
    ringHead = ringTail = 0;
    stepsDone = 0;
    sem_init(&waiting, 0, 0);
    StartThreads();
}

bool HeapGrowthPopulator::Populating() {
    return populating.load();
}

void HeapGrowthPopulator::StartThreads() {
    populatedProcess = getpid();
    const unsigned threads = PopulatingThreads();
    for (unsigned thread = 0; thread < threads; ++thread) std::thread(Run).detach();
}

void HeapGrowthPopulator::Run() {
    Step step;
    while (populating.load(std::memory_order_relaxed) && NextStep(step)) {
        Populate(step.start, step.size);
        ++stepsDone;
    }
}

void HeapGrowthPopulator::WaitUntilIdle() {
    const auto queued = [] { return WithRing([] { return ringTail; }); };
    while (PopulatedHere() && stepsDone.load() < queued())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void HeapGrowthPopulator::Populate(char* start, std::size_t size) {
    // A system without the advice says so at once; the heap's pages are then cleared as the
    // program first writes them. A step the heap gave back meanwhile is skipped.
    if (madvise(start, size, MADV_POPULATE_WRITE) != 0 && errno == EINVAL)
        populating = false;
}

namespace {

// In place before the program's first object is made.
[[maybe_unused]] const bool installed = HeapGrowthPopulator::Install();

}  // namespace
