#pragma once
// A reference file of Dados/ read once as bytes, for look-ups by code under
// the reference files' rules (a line ends at CR, one LF right after it is
// skipped, a lone LF is not a line end, Ctrl-Z ends the file). Codes stand
// in the first columns and are plain bytes in Windows-1252: a look-up
// walks the line starts comparing those columns and decodes only the lines
// that hold the code; decoding a whole state file would cost more than
// reading it.
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <functional>

struct ArquivoReferencia {
    bool existe = false;   // false: missing or not a regular file (reads as empty)
    QByteArray bytes;
    qsizetype fim = 0;     // where Ctrl-Z or the bytes end

    // One line: its bytes, without the line end.
    struct Linha {
        qsizetype inicio = 0;
        QByteArrayView bytes;
    };
    struct Achado {
        Linha linha;
        qsizetype coluna = 0;   // where the code stands, from 0
        qsizetype trecho = 0;   // which of the codes asked for
    };

    // The lines that hold trecho at a column from colunaMinima to
    // colunaMaxima, in file order, each with the first such column.
    QList<Achado> procurar(QByteArrayView trecho, qsizetype colunaMinima, qsizetype colunaMaxima) const;
    // The lines that hold one of the codes (each at most eight bytes) at
    // exactly that column, in file order; one walk over the file for all.
    QList<Achado> procurarNaColuna(const QList<QByteArray> &trechos, qsizetype coluna) const;
    // Calls f(linha) for every line, in file order.
    void linhas(const std::function<void(const Linha &)> &f) const;

    static QString texto(const Linha &l);
    // Reads the file at its full path.
    static ArquivoReferencia ler(const QString &caminho);

private:
    qsizetype fimDaLinha(qsizetype inicio) const;
    // Calls f(inicio) for the start of every line but the first, in order.
    template<class F>
    void inicios(F f) const;
    Linha linhaEm(qsizetype inicio) const { return {inicio, QByteArrayView(bytes).sliced(inicio, fimDaLinha(inicio) - inicio)}; }
};

