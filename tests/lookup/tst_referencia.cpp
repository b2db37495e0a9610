// Reference-file readers: line rules, exact look-ups, group listing, text
// search with the supply-type filter, and the shipped Dados/ files.
#include "data/Cp1252.h"
#include "lookup/Referencia.h"

#include <QDir>
#include <QRandomGenerator>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

using namespace Referencia;

class TstReferencia : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    QString arquivo(const QByteArray &bytes)
    {
        static int n = 0;
        const QString p = m_dir.filePath(QStringLiteral("f%1.txt").arg(++n));
        QFile f(p);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return p;
    }
    QString dados(const QString &nome) const
    {
        // Points at the Dados/ folder in the source tree, through the TABREL_SOURCE_DIR macro
        // fixed at compile time.
        return QStringLiteral(TABREL_SOURCE_DIR "/Dados/") + nome;
    }

private slots:
    void leituraDeLinhas_data()
    {
        // The rows set the line rules: CR ends a line, one LF right after a CR is skipped, a lone
        // LF is ordinary text, Ctrl-Z ends the data, and bytes decode as cp1252. For example,
        // "A\r\n\nB" gives "A" and "\nB", because only one LF is skipped. In "A\r\x1a\nB", reading
        // stops at the Ctrl-Z before the LF. A final CR adds no empty line, but "\r\n" alone gives
        // one.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("linhas");
        QTest::newRow("vazio") << QByteArray() << QStringList{};
        QTest::newRow("crlf") << QByteArray("A\r\nB\r\n") << QStringList{"A", "B"};
        QTest::newRow("sem fim de linha final") << QByteArray("A\r\nB") << QStringList{"A", "B"};
        QTest::newRow("só cr") << QByteArray("A\rB\r") << QStringList{"A", "B"};
        QTest::newRow("só um lf pulado") << QByteArray("A\r\n\nB") << QStringList{"A", "\nB"};
        QTest::newRow("lf sozinho não termina") << QByteArray("A\nB\n") << QStringList{"A\nB\n"};
        QTest::newRow("linha vazia no meio") << QByteArray("A\r\n\r\nB\r\n") << QStringList{"A", "", "B"};
        QTest::newRow("só crlf") << QByteArray("\r\n") << QStringList{""};
        QTest::newRow("ctrl-z encerra") << QByteArray("A\r\nB\x1a\r\nC\r\n") << QStringList{"A", "B"};
        QTest::newRow("ctrl-z logo após cr") << QByteArray("A\r\x1a\nB") << QStringList{"A"};
        QTest::newRow("cp1252") << QByteArray("\xc7\xc3O \x80 \x8a\r\n")
                                << QStringList{QStringLiteral("ÇÃO € Š")};
    }
    void leituraDeLinhas()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, linhas);
        QCOMPARE(lerLinhas(arquivo(bytes)), linhas);
    }

    void linhaLongaInteira()
    {
        // A 100000-byte line comes back whole, so no line length limit applies.
        const QByteArray longa(100000, 'x');
        const QStringList l = lerLinhas(arquivo(longa + "\r\nfim\r\n"));
        QCOMPARE(l.size(), 2);
        QCOMPARE(l[0].size(), 100000);
    }

    void arquivoOuPastaAusenteLeVazio()
    {
        const QString semArquivo = m_dir.filePath(QStringLiteral("nao.txt"));
        const QString semPasta = m_dir.filePath(QStringLiteral("nada/Dados/Atividade.txt"));
        // A missing file and a missing folder both give empty results from every reader, not an
        // error.
        for (const QString &p : {semArquivo, semPasta}) {
            QVERIFY(lerLinhas(p).isEmpty());
            QVERIFY(!localizarAtividade(p, QStringLiteral("003")));
            QVERIFY(!localizarCodigo(p, QStringLiteral("01"), 2));
            QVERIFY(listarGrupo(p, QStringLiteral("01")).isEmpty());
            QVERIFY(pesquisarTexto(p, QStringLiteral("A"), QString()).isEmpty());
        }
    }

    void maiusculasCp1252()
    {
        // Letters whose capital is in cp1252 are raised, including ÿ to Ÿ and the š/œ/ž forms. ß,
        // µ and ÷ stay as they are.
        QCOMPARE(maiusculas(QStringLiteral("ção àéîõü ñ ÿšœž ß µ ÷ abc")),
                 QStringLiteral("ÇÃO ÀÉÎÕÜ Ñ ŸŠŒŽ ß µ ÷ ABC"));
    }

    void localizacaoExata()
    {
        const QString p = arquivo("01 1a2 MINUSCULA\r\n"
                                  "01  1A2 DESLOCADO\r\n"
                                  "02 123 PRIMEIRO\r\n"
                                  "03 123 SEGUNDO\r\n");
        // The activity code is matched case-sensitively at the three characters after the
        // two-digit group. "1A2" misses "1a2", and the shifted line holds " 1A" at that spot. The
        // first matching line wins, so "123" finds PRIMEIRO. Partial and empty codes find nothing.
        QVERIFY(!localizarAtividade(p, QStringLiteral("1A2")));
        QCOMPARE(*localizarAtividade(p, QStringLiteral("1a2")), QStringLiteral("01 1a2 MINUSCULA"));
        QCOMPARE(*localizarAtividade(p, QStringLiteral("123")), QStringLiteral("02 123 PRIMEIRO"));
        QVERIFY(!localizarAtividade(p, QStringLiteral("12")));
        QVERIFY(!localizarAtividade(p, QString()));

        // localizarCodigo compares the first n characters with the whole given code. "0" cannot
        // equal the two-character prefix "01" when n is 2, but with n of 1 the first line starting
        // with '0' is found.
        QCOMPARE(*localizarCodigo(p, QStringLiteral("03"), 2), QStringLiteral("03 123 SEGUNDO"));
        QCOMPARE(*localizarCodigo(p, QStringLiteral("01"), 2), QStringLiteral("01 1a2 MINUSCULA"));
        QVERIFY(!localizarCodigo(p, QStringLiteral("0"), 2)); // "0" alone is not "01"
        QCOMPARE(*localizarCodigo(p, QStringLiteral("0"), 1), QStringLiteral("01 1a2 MINUSCULA"));
    }

    void listarGrupoContem()
    {
        const QString p = arquivo("01 001 A\r\n10 002 B\r\n09 003 C\r\nab 004 D\r\n");
        // Only the group part is searched for the given text, and it is compared in upper case.
        // "0" picks 01, 10 and 09, and "B" picks group "ab" but not the line whose text is B. An
        // empty group lists nothing.
        QCOMPARE(listarGrupo(p, QStringLiteral("01")), QStringList{"01 001 A"});
        QCOMPARE(listarGrupo(p, QStringLiteral("0")),
                 (QStringList{"01 001 A", "10 002 B", "09 003 C"}));
        QCOMPARE(listarGrupo(p, QStringLiteral("B")), QStringList{"ab 004 D"});
        QVERIFY(listarGrupo(p, QString()).isEmpty());
    }

    void filtroDoTipo_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QStringList>("grupos");
        QTest::newRow("bens") << "0" << QStringList{"09"};
        QTest::newRow("serviços") << "1" << QStringList{"01", "05", "08"};
        QTest::newRow("ambos") << "2" << QStringList{"01", "05", "08", "09", "10", "90", "00"};
        QTest::newRow("vazio") << "" << QStringList{"01", "05", "08", "09", "10", "90", "00"};
        QTest::newRow("outro") << "3" << QStringList{};
        QTest::newRow("com branco") << " 1" << QStringList{};
    }
    void filtroDoTipo()
    {
        QFETCH(QString, tipo);
        QFETCH(QStringList, grupos);
        // In this sample, tipo "0" keeps only group 09, and "1" keeps 01, 05 and 08. "2" or empty
        // keeps every line. Any other value, including " 1" with a blank, keeps none, so tipo is
        // not trimmed.
        const QString p = arquivo("01 001 X\r\n05 002 X\r\n08 003 X\r\n09 004 X\r\n"
                                  "10 005 X\r\n90 006 X\r\n00 007 X\r\n");
        QStringList achados;
        for (const QString &l : pesquisarTexto(p, QStringLiteral("x"), tipo))
            achados << l.left(2);
        QCOMPARE(achados, grupos);
    }

    void pesquisaDeTexto()
    {
        const QString p = arquivo("04 022 RECAPEAMENTO COM ASFALTO\r\n"
                                  "03 017 CONSTRU\xc7\xc3O DE EDIFICA\xc7\xd5" "ES\r\n"
                                  "03 100 CONSTRU\xc7\xc3O DE ESCOLAS\r\n");
        // Search raises both sides with the cp1252 capitals, so "ção" matches ÇÃO. It covers the
        // whole line, so "0" hits group and code digits on all three lines. The leading blank in "
        // asfalto" matches "COM ASFALTO", which group 04 keeps under tipo "1". A trailing blank
        // finds nothing past the end of the line.
        QCOMPARE(pesquisarTexto(p, QStringLiteral("ção"), QString()).size(), 2);
        QCOMPARE(pesquisarTexto(p, QStringLiteral("edificações"), QString()),
                 QStringList{QStringLiteral("03 017 CONSTRUÇÃO DE EDIFICAÇÕES")});
        QCOMPARE(pesquisarTexto(p, QStringLiteral("022"), QString()).size(), 1);
        QCOMPARE(pesquisarTexto(p, QStringLiteral("0"), QString()).size(), 3);
        QCOMPARE(pesquisarTexto(p, QStringLiteral(" asfalto"), QStringLiteral("1")).size(), 1);
        QVERIFY(pesquisarTexto(p, QString(), QString()).isEmpty());
        QVERIFY(pesquisarTexto(p, QStringLiteral("asfalto "), QString()).isEmpty()); // not trimmed
    }

    // The files that ship with the program.
    void municipios()
    {
        const QStringList ufs{"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA",
                              "MG", "MS", "MT", "PA", "PB", "PE", "PI", "PR", "RJ", "RN",
                              "RO", "RR", "RS", "SC", "SE", "SP", "TO"};
        // Each line is a six-digit code, " - " and a name starting with a non-blank.
        const QRegularExpression forma(QStringLiteral("^\\d{6} - \\S.*$"));
        int total = 0;
        QSet<QString> codigos;
        for (const QString &uf : ufs) {
            QFile f(dados(uf + QStringLiteral(".txt")));
            QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(uf));
            const QByteArray bytes = f.readAll();
            QVERIFY(bytes.endsWith("\r\n"));
            // Every LF must belong to a CRLF, since a lone LF would join lines under the reader's
            // rules.
            QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));
            const QStringList linhas = lerLinhas(f.fileName());
            QString anterior;
            for (const QString &l : linhas) {
                QVERIFY2(forma.match(l).hasMatch(), qPrintable(l));
                // A string comparison works as a numeric order here because every code has six
                // digits. anterior starts empty, so each file's first line passes. This requires
                // codes strictly ascending within each file, and the set then checks them unique
                // across all 27 files.
                QVERIFY2(l.left(6) > anterior, qPrintable(l));
                anterior = l.left(6);
                codigos.insert(l.left(6));
            }
            total += linhas.size();
        }
        QCOMPARE(total, 5570);
        QCOMPARE(codigos.size(), 5570);
        QCOMPARE(lerLinhas(dados("MG.txt")).size(), 853);
        QCOMPARE(lerLinhas(dados("SP.txt")).size(), 645);
        QCOMPARE(lerLinhas(dados("DF.txt")), QStringList{QStringLiteral("530010 - Brasília")});
        QVERIFY(lerLinhas(dados("SP.txt")).contains(QStringLiteral("355030 - São Paulo")));
    }

    void ramos()
    {
        // The exact shipped text, spelling and double blank included, is what the program shows.
        QCOMPARE(lerLinhas(dados("Ramos.txt")),
                 (QStringList{
                     QStringLiteral("01 - ESTUDOS E PROJETOS"),
                     QStringLiteral("02 - SERVIÇOS TÉCNICOS  E ASSESSORIA EM ENGENHARIA"),
                     QStringLiteral("03 - OBRAS CIVIS"),
                     QStringLiteral("04 - OBRAS DE INFRA-ESTRUTURA"),
                     QStringLiteral("05 - OBRAS D'ARTE E OBRAS ESPECIAIS"),
                     QStringLiteral("06 - SERVIÇOS TÉCNICOS E DE APOIO ADMINSITRATIVO"),
                     QStringLiteral("07 - ASSESSORIAS ADMINISTRATIVAS"),
                     QStringLiteral("08 - SERVIÇOS DE ASSISTÊNCIA TÉCNICA E MANUTENÇÃO"),
                     QStringLiteral("09 - FORNECIMENTO DE BENS")}));
    }

    void atividades()
    {
        QFile f(dados("Atividade.txt"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));
        const QStringList linhas = lerLinhas(f.fileName());
        // Groups run from 01 to 09, followed by a three-digit code and text. Lines must already be
        // in upper case, and codes must be unique across all groups. Each of the nine groups needs
        // at least 15 lines, and group 09 at least 40.
        const QRegularExpression forma(QStringLiteral("^0[1-9] \\d{3} \\S.*$"));
        QSet<QString> codigos;
        QMap<QString, int> porGrupo;
        for (const QString &l : linhas) {
            QVERIFY2(forma.match(l).hasMatch(), qPrintable(l));
            QCOMPARE(maiusculas(l), l);
            QVERIFY2(!codigos.contains(l.mid(3, 3)), qPrintable(l));
            codigos.insert(l.mid(3, 3));
            ++porGrupo[l.left(2)];
        }
        QCOMPARE(porGrupo.size(), 9);
        for (auto it = porGrupo.cbegin(); it != porGrupo.cend(); ++it)
            QVERIFY2(it.value() >= (it.key() == "09" ? 40 : 15), qPrintable(it.key()));
        QVERIFY(codigos.contains("003") && codigos.contains("017"));
        QVERIFY(!pesquisarTexto(f.fileName(), QStringLiteral("asfalto"), QStringLiteral("1")).isEmpty());
        QVERIFY(!pesquisarTexto(f.fileName(), QStringLiteral("asfalto"), QStringLiteral("0")).isEmpty());
    }

    // The block-wise readers and the byte-wise search against the rules
    // read one character at a time, over generated files whose lines cross
    // the 8- and 16-byte blocks and mix CR, LF, Ctrl-Z and letters whose
    // upper case is elsewhere in the code page.
    void leitoresEmBlocosConferemComAsRegras()
    {
        // 0x8D and 0x0C/0x0E sit one bit from a CR.
        const QByteArray alfabeto("aA\r\n\x1a \x9a\x8a\xff\x9f\xe7\xc7\x80?0x\x8d\x0c\x0e", 19);
        // Reference rules, one byte at a time: cut at the first Ctrl-Z, split at each CR, decode
        // each byte alone, and skip one LF right after a CR. For example, "a\r\nb\x1a" has fim 4.
        // Line "a" ends at the CR at 1, the LF at 2 is skipped, and line "b" runs to fim. A CR as
        // the last byte before fim adds no empty line.
        auto linhasPelasRegras = [](const QByteArray &b) {
            QStringList l;
            qsizetype fim = b.indexOf('\x1a');
            if (fim < 0)
                fim = b.size();
            qsizetype pos = 0;
            while (pos < fim) {
                qsizetype cr = b.indexOf('\r', pos);
                if (cr < 0 || cr > fim)
                    cr = fim;
                QString s;
                for (qsizetype i = pos; i < cr; ++i)
                    s += Cp1252::decodificar(b.mid(i, 1));
                l << s;
                pos = cr;
                if (pos < fim && ++pos < fim && b.at(pos) == '\n')
                    ++pos;
            }
            return l;
        };
        // The fixed seed makes any failing file reproducible. Each of the 400 files is 0 to 69
        // bytes long.
        QRandomGenerator aleatorio(20260);
        for (int n = 0; n < 400; ++n) {
            QByteArray bytes;
            const int tamanho = int(aleatorio.bounded(70));
            for (int i = 0; i < tamanho; ++i)
                bytes += alfabeto.at(int(aleatorio.bounded(alfabeto.size())));
            if (n % 2) // most files run to their end
                bytes.replace('\x1a', 'a');
            const QString p = arquivo(bytes);
            const QStringList esperado = linhasPelasRegras(bytes);
            QCOMPARE(lerLinhas(p), esperado);
            const TextoLinhas t = lerTextoLinhas(p);
            QCOMPARE(t.tamanho(), esperado.size());
            for (qsizetype i = 0; i < t.tamanho(); ++i)
                QCOMPARE(t.linha(i), esperado.at(i));
            // Fixed needles include ones that no line can hold, such as "a\r" since CR always ends
            // a line, and "ł", which is outside cp1252. Up to three slices of one to four
            // characters from real lines are added so that some needles do match.
            QStringList agulhas{"a", "A", "aa", "\n", "\na", "a\r", "ç", "Ç", "š", "Ÿ", "ÿa", "?", "€", "ł", "0x"};
            for (int k = 0; k < 3 && !esperado.isEmpty(); ++k) {
                const QString &l = esperado.at(int(aleatorio.bounded(esperado.size())));
                const int inicio = l.isEmpty() ? 0 : int(aleatorio.bounded(l.size()));
                agulhas << l.mid(inicio, 1 + int(aleatorio.bounded(4)));
            }
            for (const QString &agulha : agulhas) {
                // Expected hits mirror the filter: an empty tipo keeps every line, and "0" only
                // lines whose group is "09". An empty needle, which can come from an empty line,
                // must find nothing.
                for (const QString &tipo : {QString(), QStringLiteral("0")}) {
                    QStringList achadas;
                    for (const QString &l : esperado) {
                        const bool filtro = tipo.isEmpty() || l.left(2) == QLatin1String("09");
                        if (filtro && !agulha.isEmpty() && maiusculas(l).contains(maiusculas(agulha)))
                            achadas << l;
                    }
                    QCOMPARE(pesquisarTexto(p, agulha, tipo), achadas);
                }
            }
        }
    }
};

QTEST_GUILESS_MAIN(TstReferencia)
#include "tst_referencia.moc"
