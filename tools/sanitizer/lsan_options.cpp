// Linked into every executable of a sanitizer build: LeakSanitizer reads the suppressions
// of tools/sanitizer/lsan.supp (leaks wholly inside system libraries) without an
// environment variable, so that a leak of ours still fails the run. LSAN_OPTIONS adds to
// this and can override it.
extern "C" const char* __lsan_default_options()
{
    return "suppressions=" MELLOWTINT_LSAN_SUPPRESSIONS;
}
