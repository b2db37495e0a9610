/*
 * Wraps paraInteiro so that a failed conversion of a file value is rethrown as ErroValorArquivo,
 * carrying the section, the key and the raw value. Each reader function also gets an ArquivoIni
 * overload that goes through LeitorArquivoIni.
 */
#include "data/LeituraNumerica.h"

#include "data/ArquivoIni.h"
#include "data/LeitorChaves.h"
#include "data/Erros.h"

int inteiroDoArquivo(const QString &valor, const QString &secao, const QString &chave)
{
    try {
        return paraInteiro(valor);
    } catch (const ErroConversao &) {
        // The conversion's own message is dropped; the new exception says where the value lives in
        // the file.
        throw ErroValorArquivo(secao, chave, valor);
    }
}

int lerInteiro(const LeitorChaves &ini, const QString &secao, const QString &chave)
{
    // A missing key reads as "", which paraInteiro rejects, so this throws for it.
    return inteiroDoArquivo(ini.lerTexto(secao, chave), secao, chave);
}

std::optional<int> lerContagem(const LeitorChaves &ini, const QString &secao, const QString &chave)
{
    const QString valor = ini.lerTexto(secao, chave);
    // Empty means the count is absent; any other text must convert, or the call throws.
    if (valor.isEmpty())
        return std::nullopt;
    return inteiroDoArquivo(valor, secao, chave);
}

int lerInteiro(const ArquivoIni &ini, const QString &secao, const QString &chave)
{
    // The temporary LeitorArquivoIni holds a reference to ini for this call only.
    return lerInteiro(LeitorArquivoIni(ini), secao, chave);
}

std::optional<int> lerContagem(const ArquivoIni &ini, const QString &secao, const QString &chave)
{
    return lerContagem(LeitorArquivoIni(ini), secao, chave);
}
