#pragma once
// The worked example of a company's complete registration, section by
// section in file order, as the bench files write or check it.
#include <utility>
#include <vector>

namespace Exemplo {

using Chave = std::pair<const char *, const char *>;
struct Secao {
    const char *nome;
    std::vector<Chave> chaves;
};

const std::vector<Secao> &secoes();

}
