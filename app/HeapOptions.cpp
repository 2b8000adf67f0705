// The heap's options, read by the allocator from the program itself, so that nothing is set in
// the environment the programs it starts inherit. A whole-layout command writes a hundred
// megabytes and more of fresh objects, on huge pages: on a virtual machine each 4 KB page first
// written traps to the host, about 10 us, while a huge page costs 5 us for each 4 KB of it when
// the host must make it ready, 1.5 us when not. The first Duplicate of 50,000 turnouts takes
// 1.0-1.1 s instead of 1.5 s, of 50,000 straights 0.39-0.42 s instead of 0.57-0.63 s in the
// program; it starts in 0.35 s instead of 0.48 s, holding 13 MB more.
//
// The memory an Undo or a new clipboard frees is what the next Paste writes again. The heap
// keeps it: freed pages are handed back lazily, for the system to take only when it needs them,
// never cleared at once; and a small object may be placed in a large free stretch, where the
// objects freed together left one. Else a Paste of 50,000 turnouts after the Undo of another
// wrote 54,000 fresh pages again and took 1.65 s against 1.08 s.
extern "C" {
extern const char* malloc_conf;
const char* malloc_conf = "thp:always,muzzy_decay_ms:-1,lg_extent_max_active_fit:30";
}
