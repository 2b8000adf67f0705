// The heap's options, read by the allocator from the program itself, so that nothing is set in
// the environment the programs it starts inherit. A whole-layout command writes a hundred
// megabytes and more of fresh objects. Huge pages for them must each be found whole and cleared
// at once: where the system has to make such pages ready, as a virtual machine does, the first
// Duplicate of 50,000 straights waited 1.1 s on them against 0.6 s on ordinary pages, which the
// heap asks for whatever the system's default.
extern "C" {
extern const char* malloc_conf;
const char* malloc_conf = "thp:never";
}
