// The heap's options, read by the allocator from the program itself, so that nothing is set in
// the environment the programs it starts inherit. A whole-layout command writes a hundred
// megabytes and more of fresh objects. Huge pages for them must each be found whole and cleared
// at once: where the system has to make such pages ready, as a virtual machine does, the first
// Duplicate of 50,000 straights waited 1.1 s on them against 0.6 s on ordinary pages, which the
// heap asks for whatever the system's default.
//
// The memory an Undo or a new clipboard frees is what the next Paste writes again. The heap
// keeps it: freed pages are handed back lazily, for the system to take only when it needs them,
// never cleared at once; and a small object may be placed in a large free stretch, where the
// objects freed together left one. Else a Paste of 50,000 turnouts after the Undo of another
// wrote 54,000 fresh pages again and took 1.65 s against 1.08 s.
extern "C" {
extern const char* malloc_conf;
const char* malloc_conf = "thp:never,muzzy_decay_ms:-1,lg_extent_max_active_fit:30";
}
