#pragma once

#include <cstddef>

// The heap takes fresh memory from the system in extents, and the first write into each fresh
// page waits for the system to clear it: under a virtual machine about 10 us for each 4 KB, half
// the wait of a first Duplicate of a large layout. Threads of its own have the system populate
// each extent the program's thread takes, a huge page at a time from its start, while that
// thread goes on writing objects into the pages it reached already. Pages are only populated, never written, so whatever the program
// wrote meanwhile stays. The heap takes each extent a fifth or so larger than the one before, so
// up to a fifth of the heap may be populated before the program reaches it: 100 MB of 740 after
// a Duplicate of 50,000 turnouts, whose first Duplicate then takes 0.9 s instead of 1.4 s.
// Where the system cannot populate ahead, pages are cleared at first write as before.
class HeapGrowthPopulator {
  public:
    // Sets itself between the heap and the system in the arena of the calling thread, the
    // program's own; answers whether it could.
    static bool Install();
    // A copy of the program forked to go on as the program (a benchmark's) starts threads of its
    // own; other forks, which only start another program, leave them out.
    static void StartInForkedCopy();
    // Whether it is in place and the system populates ahead.
    static bool Populating();
    // Returns once every extent taken so far is populated, or populating stopped.
    static void WaitUntilIdle();

  private:
    static void Run();
    static void Populate(char* start, std::size_t size);
    static void StartThreads();
};
