#pragma once
// Checks run on one fuzz input. Shared by the libFuzzer targets and by the
// test that replays the committed corpus. Each returns an empty text when
// every check held, otherwise what went wrong.
#include <QString>
#include <cstddef>
#include <cstdint>

namespace Harness {
// The bytes are a registration file: read it, add and remove a section,
// read it again.
QString leitor(const uint8_t *dados, size_t tamanho);
// The bytes are a program of writes, removals and groups through two
// handles, checked against a simple model after every step.
QString escritor(const uint8_t *dados, size_t tamanho);
// The bytes are a CPF/CNPJ input.
QString checkDoc(const uint8_t *dados, size_t tamanho);
}
