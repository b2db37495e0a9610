// libFuzzer entry point; the target is chosen at build time.
#include "HarnessTabrel.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
#if defined(TABREL_ALVO_leitor)
    const QString erro = Harness::leitor(dados, tamanho);
#elif defined(TABREL_ALVO_escritor)
    const QString erro = Harness::escritor(dados, tamanho);
#elif defined(TABREL_ALVO_checkdoc)
    const QString erro = Harness::checkDoc(dados, tamanho);
#else
#error "no fuzz target chosen"
#endif
    if (!erro.isEmpty()) {
        std::fprintf(stderr, "check failed: %s\n", erro.toUtf8().constData());
        std::abort();
    }
    return 0;
}
