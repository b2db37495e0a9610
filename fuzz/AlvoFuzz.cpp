// libFuzzer entry point; the harness function is chosen at build time
// (TABREL_ALVO).
#include "HarnessTabrel.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>

// AddressSanitizer keeps the stack of every allocation, for good, in a table
// of distinct stacks. It walks the stack by frame pointers, which the
// system's Qt does not keep: past the first Qt frame it follows whatever
// the register holds, often a QString on the stack, and takes that
// string's heap addresses for return addresses. So nearly every allocation
// made inside Qt brought a stack never seen before: 2 million runs of
// fuzz_checkdoc left 2.6 million stacks, 144 MB, and long sessions died of a
// false out-of-memory. The allocation and its caller are the frames that
// can be trusted there (the same runs: 200 stacks, 9 MB); the stack of a
// finding itself is still unwound in full, and ASAN_OPTIONS can ask for
// more.
extern "C" const char *__asan_default_options()
{
    return "malloc_context_size=2";
}

#if defined(TABREL_ALVO_JANELAS)
// The font configuration library keeps its caches to the end of the process.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}
#endif

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
#if defined(TABREL_ALVO_JANELAS)
    // Widgets need an application object; no window is ever shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char nome[] = "tabrel-fuzz";
    static char *argv[] = {nome, nullptr};
    // Never destroyed: at exit it would outlive the statics Qt tears down
    // first.
    static QApplication *app = new QApplication(argc, argv);
    Q_UNUSED(app);
#endif
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    const QString erro = TABREL_ALVO(dados, tamanho);
    if (!erro.isEmpty()) {
        std::fprintf(stderr, "check failed: %s\n", erro.toUtf8().constData());
        std::abort();
    }
    return 0;
}
