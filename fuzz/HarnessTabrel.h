#pragma once
// Checks run on one fuzz input. Shared by the libFuzzer targets and by the
// tests that replay the committed corpus. Each returns an empty text when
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

// HarnessReferencia.cpp. The bytes are an options byte, a search text and a
// reference file: every reader and look-up against a line-by-line model.
QString referencia(const uint8_t *dados, size_t tamanho);

// HarnessCampos.cpp; these need a QApplication.
// The bytes are a mask, a text set into it and keys typed into it.
QString mascara(const uint8_t *dados, size_t tamanho);
// The bytes are the text of a date field.
QString data(const uint8_t *dados, size_t tamanho);
// The bytes are a locale choice and an amount as stored or typed.
QString moeda(const uint8_t *dados, size_t tamanho);
}
