#include "lookup/ContextoConsulta.h"

#include "app/Ambiente.h"
#include "data/Cp1252.h"
#include "lookup/Dobra.h"
#include "lookup/Referencia.h"

#include <QListWidget>
#include <QtAlgorithms>

#include <array>
#include <cstring>


namespace {

// Each byte of the code page to the byte of its folded character (upper
// case without accent: "ã" and "Ã" to "A"), or to itself when the folded
// character has no byte of its own.
struct TabelaDobra {
    std::array<char, 256> b;
    TabelaDobra()
    {
        for (int i = 0; i < 256; ++i) {
            const char c = char(i);
            const QString u = Cp1252::decodificar(QByteArrayView(&c, 1));
            const int d = u.isEmpty() ? -1 : Cp1252::byteDe(Dobra::dobrar(u.at(0).unicode()));
            b[size_t(i)] = d >= 0 ? char(d) : c;
        }
    }
    void aplicar(char *p, qsizetype n) const
    {
        for (qsizetype i = 0; i < n; ++i)
            p[i] = b[static_cast<unsigned char>(p[i])];
    }
};

// The search text as folded bytes of the code page; false when a character
// has no byte (such a text is in no line).
bool agulhaDobrada(const QString &texto, const TabelaDobra &tabela, QByteArray &agulha)
{
    agulha.clear();
    for (QChar c : texto) {
        int b = Cp1252::byteDe(c.unicode());
        if (b < 0)
            b = Cp1252::byteDe(Dobra::dobrar(c.unicode()));
        if (b < 0 || b == '\r')
            return false;
        agulha.append(char(b));
    }
    tabela.aplicar(agulha.data(), agulha.size());
    return true;
}

// Every line of the reference file that passes the supply type and holds
// texto, as typed (not trimmed), with letter case and accents ignored:
// "agua" finds "ÁGUA". The file is folded byte by byte and searched as one;
// only the lines found are decoded, so a keystroke costs little more than
// one read of the file. The lines are those of the reference readers: a
// line ends at a CR, one LF right after it is skipped, Ctrl-Z ends the file.
QStringList pesquisarSemAcentos(const QString &caminho, const QString &texto, const QString &tipo)
{
    static const TabelaDobra tabela;
    QByteArray agulha;
    if (texto.isEmpty() || !agulhaDobrada(texto, tabela, agulha))
        return {};
    const QByteArray bytes = Referencia::lerBytes(caminho);
    QByteArray dobrado = bytes;
    tabela.aplicar(dobrado.data(), dobrado.size());
    return Referencia::linhasComAchado(bytes, dobrado, agulha, tipo);
}

}

std::optional<QString> ContextoConsulta::LocalizarAtividade(const QString &arquivo, const QString &codigo) const
{
    return Referencia::localizarAtividade(Ambiente::arquivoReferencia(arquivo), codigo);
}

std::optional<QString> ContextoConsulta::LocalizarCodigo(const QString &arquivo, const QString &codigo, int n) const
{
    return Referencia::localizarCodigo(Ambiente::arquivoReferencia(arquivo), codigo, n);
}

void ContextoConsulta::ListarGrupo(const QString &arquivo, const QString &grupo)
{
    entregar(Referencia::listarGrupo(Ambiente::arquivoReferencia(arquivo), grupo));
}

void ContextoConsulta::PesquisarTexto(const QString &arquivo, const QString &texto, const QString &tipo)
{
    entregar(pesquisarSemAcentos(Ambiente::arquivoReferencia(arquivo), texto, tipo));
}

void ContextoConsulta::entregar(const QStringList &linhas)
{
    QListWidget *lista = tipoConsulta == 2 ? listaGrupo.data()
                         : tipoConsulta == 1 ? listaPesquisa.data()
                                             : nullptr;
    linhasEncontradas.append(linhas);
    if (lista)
        lista->addItems(linhas);
}
