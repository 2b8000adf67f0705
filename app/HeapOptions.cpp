// The heap's options, read by the allocator from the program itself, so that nothing is set in
// the environment the programs it starts inherit. A whole-layout command writes a hundred
// megabytes and more of fresh objects, on huge pages: one fault for each 2 MB instead of 512.
// What a first write costs under a virtual machine depends on its host: where a 4 KB page first
// written traps to the host for about 10 us and a huge page costs 5 us for each 4 KB of it, the
// first Duplicate of 50,000 turnouts takes 1.34 s instead of 1.71 s; where a 4 KB page costs 2 us
// and a huge page 10 us for each 4 KB, it takes 1.72 s instead of 1.16 s. Without a host between,
// clearing a huge page is the whole of its cost, and one fault in 512 is left.
//
// The memory an Undo or a new clipboard frees is what the next Paste writes again. The heap
// keeps it: freed pages are handed back lazily, for the system to take only when it needs them,
// never cleared at once; and a small object may be placed in a large free stretch, where the
// objects freed together left one. Else a Paste of 50,000 turnouts after the Undo of another
// wrote 54,000 fresh pages again and took 1.65 s against 1.08 s.
//
// Large blocks come from the program thread's own arena too, not from one kept apart for them,
// so that the thread that populates fresh extents ahead sees them (HeapGrowthPopulator).
extern "C" {
extern const char* malloc_conf;
const char* malloc_conf = "thp:always,muzzy_decay_ms:-1,lg_extent_max_active_fit:30,oversize_threshold:0";
}
