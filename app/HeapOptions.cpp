// The heap's options, read by the allocator from the program itself, so that nothing is set in
// the environment the programs it starts inherit. A whole-layout command writes hundreds of
// megabytes of fresh objects: on huge pages, the allocator's own records among them, the first
// Duplicate of 50,000 pieces takes some 500 page faults instead of 28,000 and a third less time.
extern "C" {
extern const char* malloc_conf;
const char* malloc_conf = "thp:always,metadata_thp:always";
}
