#pragma once
// Whole numbers read from the registration file (counts, the category).
// A value that is not one throws ErroValorArquivo, which names the section,
// the key and the value as the file holds them.
#include <QString>
#include <optional>

class ArquivoIni;
class LeitorChaves;

// valor: the text read from secao/chave. Converted as paraInteiro does.
int inteiroDoArquivo(const QString &valor, const QString &secao, const QString &chave);

// The key as a whole number; a missing or empty key is no number either.
int lerInteiro(const ArquivoIni &ini, const QString &secao, const QString &chave);
int lerInteiro(const LeitorChaves &ini, const QString &secao, const QString &chave);

// A count: missing or empty gives no value, anything else must be a number.
std::optional<int> lerContagem(const ArquivoIni &ini, const QString &secao, const QString &chave);
std::optional<int> lerContagem(const LeitorChaves &ini, const QString &secao, const QString &chave);
