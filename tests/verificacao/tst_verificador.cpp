// The command-line check of registration files: the checker on a table of
// small files, the argument parsing, and the real program's exit statuses.
#include "TestUtil.h"

#include "data/Cp1252.h"
#include "linhacomando/LinhaComando.h"
#include "verificacao/ArquivoReferencia.h"
#include "verificacao/Verificador.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QtTest>

// Registers the enum with Qt's meta-type system, which QTest::addColumn and QFETCH need to carry
// Comando::Modo in the argument table.
Q_DECLARE_METATYPE(Comando::Modo)

namespace {

// The worked example with one line replaced (the first that starts with
// antes), or removed when depois is empty.
QStringList trocar(QStringList linhas, const QString &antes, const QString &depois)
{
    // The first line with the prefix wins. A prefix shared by several lines must be lengthened to
    // pick one: the table uses Codigo=48 for the supplier's code and Codigo=017 for an activity's.
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        if (!linhas.at(i).startsWith(antes))
            continue;
        // An empty replacement removes the line instead. The rows for a date never given and a
        // missing Categoria depend on this.
        if (depois.isEmpty())
            linhas.removeAt(i);
        else
            linhas[i] = depois;
        return linhas;
    }
    // Aborts the whole run. Without it, a prefix missing from the example would return the list
    // unchanged, and rows expecting no problems would pass without testing anything.
    qFatal("fixture line not found: %s", qPrintable(antes));
}

// Gives the bytes the checker is meant to accept; the UTF-8 rows are the same lines through utf8
// instead.
QByteArray texto(const QStringList &linhas) { return linhasCp1252(linhas); }

QByteArray utf8(const QStringList &linhas)
{
    // Each line, the last one too, is ended by CR LF before the whole text is encoded as UTF-8.
    return (linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

// Names the document of the DtEmissao=02/04/2001 line; three rows that change or remove that line
// expect it in their messages.
const QString kFgts = QStringLiteral("Certidão Negativa do FGTS");

// The example with a municipality of the shipped MG.txt: complete against
// the real program folder.
QStringList exemploReal()
{
    // The inner call sets the code and the outer one sets the name, so both lines agree. The
    // process tests use this example because the program there reads its own Dados/, not the test
    // folder.
    return trocar(trocar(exemploEmpresa(), "CodMun=", "CodMun=310010"), "NmMun=", "NmMun=Abadia dos Dourados");
}

#ifdef Q_OS_WIN
// Full path to the program built beside the tests, with .exe on Windows, so QProcess starts the
// built binary wherever the test runs from.
QString tabrel() { return QStringLiteral(TABREL_BINARY_DIR "/tabrel.exe"); }
#else
QString tabrel() { return QStringLiteral(TABREL_BINARY_DIR "/tabrel"); }
#endif

} // namespace

// Qt Test runs the private slots in declaration order, with initTestCase first and cleanupTestCase
// last. arquivos uses m_pasta, so it must run before referenciasLidasUmaVez releases it; no later
// slot touches m_pasta.
class TstVerificador : public QObject {
    Q_OBJECT
    // One program folder for the table: copying Dados/ is the slow part.
    std::unique_ptr<PastaTeste> m_pasta;
private slots:
    void initTestCase()
    {
        // The folder is made first and the example's municipality is set up after it;
        // referenciasLidasUmaVez repeats this same pair of calls.
        m_pasta = std::make_unique<PastaTeste>();
        municipioDoExemplo();
    }
    // referenciasLidasUmaVez may already have released the folder; reset on an empty pointer does
    // nothing.
    void cleanupTestCase() { m_pasta.reset(); }
    void arquivos_data();
    void arquivos();
    void semArquivo();
    void referenciasLidasUmaVez();
    void argumentos_data();
    void argumentos();
    void programa();
    void programaJsonEUso();
    void buscaNasReferencias();
};

// Each row is the raw bytes of a file and the exact messages expected, in order; an empty list
// means a complete file. Most rows change a single line of the worked example.
void TstVerificador::arquivos_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("problemas");

    // trocar takes its list by value, so ex stays the unchanged example for every row built from
    // it.
    const QStringList ex = exemploEmpresa();
    QTest::newRow("exemplo da empresa") << texto(ex) << QStringList();
    QTest::newRow("exemplo da pessoa fisica") << texto(exemploPessoa()) << QStringList();

    // A CNPJ in the right format but with wrong check digits gives one message quoting the value
    // as written.
    QTest::newRow("digito verificador")
        << texto(trocar(ex, "Codigo=48", "Codigo=48.392.017/0001-69"))
        << QStringList{"CNPJ com dígito verificador inválido: 48.392.017/0001-69"};
    QTest::newRow("cnpj fora do formato")
        << texto(trocar(ex, "Codigo=48", "Codigo=48.392.017.0001-68"))
        << QStringList{"CNPJ em formato inválido: 48.392.017.0001-68"};
    // Letters in the root and branch: the 2026 CNPJ.
    QTest::newRow("cnpj alfanumerico") << texto(trocar(ex, "Codigo=48", "Codigo=12.ABC.345/01DE-35"))
                                       << QStringList();
    QTest::newRow("cpf errado") << texto(trocar(exemploPessoa(), "Codigo=", "Codigo=418.736.205-36"))
                                << QStringList{"CPF com dígito verificador inválido: 418.736.205-36"};

    // A day the month lacks. The message names the document whose date line was replaced and
    // repeats the date.
    QTest::newRow("31/02/2001")
        << texto(trocar(ex, "DtEmissao=02/04/2001", "DtEmissao=31/02/2001"))
        << QStringList{"Data de emissão inválida: " + kFgts + " (31/02/2001)"};
    // Here the day and the month are both out of range, and the INSS line is changed instead, so
    // the message names that document.
    QTest::newRow("45/13/2001")
        << texto(trocar(ex, "DtEmissao=03/04/2001", "DtEmissao=45/13/2001"))
        << QStringList{"Data de emissão inválida: Certidão Negativa do INSS (45/13/2001)"};
    // Future is judged against the day pinned by definirHoje in arquivos, not the clock, so this
    // row gives the same result on any run.
    QTest::newRow("data no futuro")
        << texto(trocar(ex, "DtEmissao=02/04/2001", "DtEmissao=02/07/2030"))
        << QStringList{"Data de emissão no futuro: " + kFgts + " (02/07/2030)"};
    QTest::newRow("capital que nao e valor")
        << texto(trocar(ex, "CapSoc=", "CapSoc=cento e cinquenta mil"))
        << QStringList{"Capital Social não é um valor: cento e cinquenta mil"};
    // A zero capital is reported as pending, not as a value that fails to parse.
    QTest::newRow("capital zero")
        << texto(trocar(ex, "CapSoc=", "CapSoc=0,00")) << QStringList{"Pendência: Capital Social"};
    // A leap day in a year that has none.
    QTest::newRow("integralizacao impossivel")
        << texto(trocar(ex, "DtUltInteg=", "DtUltInteg=29/02/1999"))
        << QStringList{"Data Última Integralização inválida (29/02/1999)"};
    // Removing the date line gives a pending item, not a format message.
    QTest::newRow("data nunca informada")
        << texto(trocar(ex, "DtEmissao=02/04/2001", QString()))
        << QStringList{"Pendência: Data de emissão: " + kFgts};

    // An unknown code gives two messages: the field is pending, and the code is absent from the
    // state's file.
    QTest::newRow("municipio desconhecido")
        << texto(trocar(ex, "CodMun=", "CodMun=999999"))
        << QStringList{"Pendência: Município", "Município 999999 não existe em MG.txt"};
    // The form selects the first municipality whose code contains the
    // value, so nothing is pending; the code still names no municipality.
    QTest::newRow("municipio por parte do codigo")
        << texto(trocar(ex, "CodMun=", "CodMun=23456"))
        << QStringList{"Município 23456 não existe em MG.txt"};
    // An unknown state also leaves the municipality pending, so three messages follow in this
    // order.
    QTest::newRow("estado desconhecido")
        << texto(trocar(ex, "Uf=", "Uf=XX"))
        << QStringList{"Pendência: Estado", "Pendência: Município", "Estado XX não existe"};
    // The state's letters are accepted in any case.
    QTest::newRow("estado em minusculas") << texto(trocar(ex, "Uf=", "Uf=mg")) << QStringList();
    QTest::newRow("natureza desconhecida")
        << texto(trocar(ex, "NatJur=", "NatJur=99"))
        << QStringList{"Pendência: Natureza Jurídica", "Natureza jurídica 99 não existe"};
    // A natural-person legal nature in a company file counts both as pending and as a mismatch.
    QTest::newRow("natureza de pessoa fisica na empresa")
        << texto(trocar(ex, "NatJur=", "NatJur=07"))
        << QStringList{"Pendência: Natureza Jurídica",
                       "Natureza jurídica 07 (Pessoa Física) em cadastro de pessoa jurídica"};
    // An unknown activity gives only the reference message, with no pending item.
    QTest::newRow("atividade desconhecida")
        << texto(trocar(ex, "Codigo=017", "Codigo=999"))
        << QStringList{"Atividade 999 não existe em Atividade.txt"};
    // Changing one document code gives two messages: the new code is not required for the legal
    // nature, and the required one it replaced is now missing.
    QTest::newRow("documento fora da natureza")
        << texto(trocar(ex, "CodDoc=29", "CodDoc=30"))
        << QStringList{"Documento 30 não é exigido para Sociedade Limitada (DOCS13)",
                       "Falta o documento exigido 29: Registro ou inscrição na Entidade de Classe competente"};

    // Sections are numbered from 0. QtdeAtiv=3 needs ATIVIDADE0 to ATIVIDADE2, and the example has
    // two, so ATIVIDADE2 is named. Likewise QtdeEntClass=4 needs ENTCLASSE0 to ENTCLASSE3 against
    // three present.
    QTest::newRow("QtdeAtiv=3 com duas secoes")
        << texto(trocar(ex, "QtdeAtiv=", "QtdeAtiv=3"))
        << QStringList{"QtdeAtiv=3, mas há 2 seções ATIVIDADE (falta ATIVIDADE2)"};
    QTest::newRow("QtdeEntClass=4")
        << texto(trocar(ex, "QtdeEntClass=", "QtdeEntClass=4"))
        << QStringList{"QtdeEntClass=4, mas há 3 seções ENTCLASSE (falta ENTCLASSE3)"};
    // Sections past a count are left-overs that every reader ignores.
    QTest::newRow("secoes alem da contagem")
        << texto(trocar(ex, "QtdeAtiv=", "QtdeAtiv=1")) << QStringList();
    // A count that does not parse stops the pending check, which is reported first, and is then
    // reported itself.
    QTest::newRow("QtdeDocs que nao e numero")
        << texto(trocar(ex, "QtdeDocs=", "QtdeDocs=14x"))
        << QStringList{"Pendências não verificadas: QtdeDocs não é um número inteiro",
                       "QtdeDocs não é um número inteiro: 14x"};
    QTest::newRow("categoria ausente")
        << texto(trocar(ex, "Categoria=", QString())) << QStringList{"Categoria ausente em SISTEMA"};

    // What the first activation writes for a new natural person.
    QTest::newRow("pessoa fisica nova")
        << texto({"[FORNECEDOR]", "Codigo=111.444.777-35", "RazaoNm=", "InscMun=", "NatJur=07",
                  "[ENDERECO]", "RuaAvPc=", "Bairro=", "Uf=", "CodMun=", "NmMun=", "Cep=     -    ",
                  "[DOCS0]", "CodDoc=04", "[DOCS1]", "CodDoc=06", "[DOCS2]", "CodDoc=12", "[DOCS3]", "CodDoc=14",
                  "[DOCS4]", "CodDoc=24", "[DOCS5]", "CodDoc=29",
                  "[SISTEMA]", "QtdeDocs=6", "CodTpCad=0", "Categoria=0"})
        << QStringList{"Pendência: Nome", "Pendência: Endereço", "Pendência: Estado", "Pendência: Município",
                       "Pendência: CEP", "Pendência: Atividades",
                       "Pendência: Data de emissão: Prova de quitação com a Fazenda Federal (Secretaria da "
                       "Receita Federal e Procuradoria Geral da Fazenda Nacional-Dívida Ativa)"};

    // The contents are read as UTF-8 without the mark, then found complete.
    QByteArray comMarca = "\xEF\xBB\xBF" + utf8(ex);
    QTest::newRow("utf-8 com marca")
        << comMarca
        << QStringList{"Arquivo em UTF-8 com marca de ordem de bytes; o formato de troca é Windows-1252"};
    QTest::newRow("utf-8 sem marca")
        << utf8(ex) << QStringList{"Arquivo em UTF-8; o formato de troca é Windows-1252"};
    // The length is passed explicitly because the bytes hold NULs, where the char-pointer
    // constructor would stop. FF FE is the UTF-16 little-endian mark.
    QTest::newRow("utf-16") << QByteArray("\xFF\xFE[\0F\0", 6)
                            << QStringList{"Arquivo em UTF-16; o formato de troca é Windows-1252"};
    QByteArray binario;
    // 37 is odd, so i * 37 modulo 256 runs through every byte value once per 256 steps; the 512
    // bytes hold each value twice, NUL and control bytes included.
    for (int i = 0; i < 512; ++i)
        binario += char(i * 37);
    QTest::newRow("binario") << binario << QStringList{"Conteúdo binário: não é um arquivo INI"};
    // A file whose only content is a line end counts as empty.
    QTest::newRow("vazio") << QByteArray("\r\n") << QStringList{"Arquivo vazio"};
    // Has a key line but no section header.
    QTest::newRow("texto sem secoes") << QByteArray("Codigo=1\r\n")
                                      << QStringList{"Não é um arquivo INI: nenhuma linha de seção"};
    // Is a valid INI file, but it lacks the section a registration file needs.
    QTest::newRow("sem FORNECEDOR")
        << texto({"[SISTEMA]", "Categoria=1"})
        << QStringList{"Não é um arquivo de cadastro: falta a seção FORNECEDOR"};
}

// Each row overwrites the same cadastro.ini in the shared folder; Truncate drops the previous
// row's longer content.
void TstVerificador::arquivos()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, problemas);

    const PastaTeste &pasta = *m_pasta;
    const QString arquivo = pasta.caminho() + QStringLiteral("/cadastro.ini");
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    f.close();

    Verificador v;
    // Pins today so that the future-date row does not depend on when the run happens.
    v.definirHoje(QDate(2030, 6, 1));
    const ResultadoVerificacao r = v.verificar(arquivo);
    QCOMPARE(r.problemas, problemas);
    // Every row here is readable, binary and UTF-16 content included: legivel fails only when the
    // file cannot be opened, as semArquivo shows.
    QVERIFY(r.legivel);
    // ok() must agree with an empty problem list in both directions.
    QCOMPARE(r.ok(), problemas.isEmpty());
    // Nothing is written: neither the file checked nor the program's own.
    QFile lido(arquivo);
    QVERIFY(lido.open(QIODevice::ReadOnly));
    // The checker must leave the file byte for byte as written, and must not create the program's
    // own INI in the folder.
    QCOMPARE(lido.readAll(), bytes);
    QVERIFY(!pasta.iniExiste());
}

// A missing path and a directory are both unreadable, each with a single problem; only the missing
// file's message is checked word for word.
void TstVerificador::semArquivo()
{
    QTemporaryDir pasta;
    Verificador v;
    for (const QString &arquivo : {pasta.filePath(QStringLiteral("nada.ini")), pasta.path()}) {
        const ResultadoVerificacao r = v.verificar(arquivo);
        QVERIFY(!r.legivel);
        QVERIFY(!r.ok());
        QCOMPARE(r.problemas.size(), 1);
    }
    QCOMPARE(v.verificar(pasta.filePath(QStringLiteral("nada.ini"))).problemas.first(),
             QStringLiteral("Arquivo não encontrado"));
}

// One Verificador reads a state file once: a state file changed after the
// first check is not looked at again (a batch costs one read of each).
void TstVerificador::referenciasLidasUmaVez()
{
    // Releases the shared folder first, so this slot works only on its own copy. The slots that
    // follow do not use m_pasta.
    m_pasta.reset();
    PastaTeste pasta;
    municipioDoExemplo();
    const QString arquivo = pasta.caminho() + QStringLiteral("/cadastro.ini");
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(texto(exemploEmpresa()));
    f.close();
    Verificador v;
    // The first check reads MG.txt into this Verificador.
    QVERIFY(v.verificar(arquivo).ok());
    QVERIFY(QFile::remove(pasta.caminho() + QStringLiteral("/Dados/MG.txt")));
    // The same object still passes after the file is deleted, because it does not read MG.txt
    // again. A fresh Verificador, below, finds the file gone and reports the example's code
    // 123456.
    QVERIFY(v.verificar(arquivo).ok());
    QCOMPARE(Verificador().verificar(arquivo).problemas,
             QStringList({"Pendência: Município",
                          "Município 123456 não conferido: falta o arquivo de referência MG.txt"}));
}

// The expected fields of the parsed Comando; the output folder stays empty unless --saida is
// given.
void TstVerificador::argumentos_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<Comando::Modo>("modo");
    QTest::addColumn<bool>("json");
    QTest::addColumn<QString>("pasta");
    QTest::addColumn<QStringList>("arquivos");

    using M = Comando::Modo;
    // No arguments means the windowed mode.
    QTest::newRow("janelas") << QStringList() << M::Janelas << false << "" << QStringList();
    // Options meant for the toolkit still select the windowed mode, while an unknown double-dash
    // option such as --bla is an error.
    QTest::newRow("opcao do toolkit") << QStringList{"-platform", "xcb"} << M::Janelas << false << ""
                                      << QStringList();
    QTest::newRow("verificar") << QStringList{"--verificar", "a.ini", "b.ini"} << M::Verificar << false << ""
                               << QStringList{"a.ini", "b.ini"};
    QTest::newRow("verificar json") << QStringList{"--verificar", "a.ini", "--json"} << M::Verificar << true
                                    << "" << QStringList{"a.ini"};
    // -- ends the options, so a file name that starts with a dash is taken as a file.
    QTest::newRow("arquivo com traco") << QStringList{"--verificar", "--", "-a.ini"} << M::Verificar << false
                                       << "" << QStringList{"-a.ini"};
    // Without --saida, --pdf takes exactly one INI file and one PDF path.
    QTest::newRow("pdf") << QStringList{"--pdf", "a.ini", "a.pdf"} << M::Pdf << false << ""
                         << QStringList{"a.ini", "a.pdf"};
    // --saida takes the next argument as the folder, and any number of INI files may follow.
    QTest::newRow("pdf em pasta") << QStringList{"--pdf", "--saida", "out", "a.ini", "b.ini", "c.ini"} << M::Pdf
                                  << false << "out" << QStringList{"a.ini", "b.ini", "c.ini"};
    QTest::newRow("ajuda") << QStringList{"--ajuda"} << M::Ajuda << false << "" << QStringList();

    QTest::newRow("opcao desconhecida") << QStringList{"--bla"} << M::Erro << false << "" << QStringList();
    QTest::newRow("arquivo sem modo") << QStringList{"a.ini"} << M::Erro << false << "" << QStringList();
    QTest::newRow("verificar sem arquivo") << QStringList{"--verificar", "--json"} << M::Erro << false << ""
                                           << QStringList();
    // --json is accepted only with --verificar.
    QTest::newRow("json no pdf") << QStringList{"--pdf", "--json", "a.ini", "a.pdf"} << M::Erro << false << ""
                                 << QStringList();
    QTest::newRow("pdf sem saida") << QStringList{"--pdf", "a.ini"} << M::Erro << false << "" << QStringList();
    QTest::newRow("pdf com tres") << QStringList{"--pdf", "a.ini", "b.ini", "c.pdf"} << M::Erro << false << ""
                                  << QStringList();
    QTest::newRow("saida sem pasta") << QStringList{"--pdf", "a.ini", "--saida"} << M::Erro << false << ""
                                     << QStringList();
}

// Parses without running anything and compares every field of the result.
void TstVerificador::argumentos()
{
    QFETCH(QStringList, args);
    QFETCH(Comando::Modo, modo);
    QFETCH(bool, json);
    QFETCH(QString, pasta);
    QFETCH(QStringList, arquivos);

    const Comando c = LinhaComando::analisar(args);
    QCOMPARE(c.modo, modo);
    QCOMPARE(c.json, json);
    QCOMPARE(c.pastaSaida, pasta);
    QCOMPARE(c.arquivos, arquivos);
    // The error text is empty exactly when the mode is not Erro.
    QCOMPARE(c.erro.isEmpty(), modo != Comando::Modo::Erro);
}

// The real program, with no display, on its own Dados/: 0 when every file
// is complete, 1 when one has problems, 2 when one cannot be read; its own
// registration file is never touched.
void TstVerificador::programa()
{
    QTemporaryDir pasta;
    const QString bom = pasta.filePath(QStringLiteral("bom.ini"));
    const QString marca = pasta.filePath(QStringLiteral("marca.ini"));
    QFile a(bom), b(marca);
    QVERIFY(a.open(QIODevice::WriteOnly) && b.open(QIODevice::WriteOnly));
    a.write(texto(exemploReal()));
    b.write("\xEF\xBB\xBF" + utf8(exemploReal()));
    a.close();
    b.close();
    // Records whether the program's own INI exists and when it last changed. A missing file gives
    // an invalid date, so the comparison at the end holds in both cases.
    const QString proprio = QStringLiteral(TABREL_BINARY_DIR "/Vilgo.ini");
    const bool havia = QFile::exists(proprio);
    const QDateTime antes = QFileInfo(proprio).lastModified();

    // Runs the program with every display variable removed, so it must do its work without a
    // window system. The call returns -1 on timeout or crash, which matches none of the expected
    // statuses.
    const auto rodar = [](const QStringList &args, QByteArray *saida = nullptr) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.remove(QStringLiteral("QT_QPA_FONTDIR"));
        p.setProcessEnvironment(env);
        p.start(tabrel(), args);
        if (!p.waitForFinished(60000))
            return -1;
        if (saida) {
            *saida = p.readAllStandardOutput();
#ifdef Q_OS_WIN
            // Standard output is in text mode there: lines end with CR LF.
            saida->replace("\r\n", "\n");
#endif
        }
        // Only a normal exit has a meaningful exit code.
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    };
    QByteArray saida;
    QCOMPARE(rodar({"--verificar", bom}, &saida), 0);
    // A complete file prints its path followed by ": OK".
    QCOMPARE(saida, (bom + ": OK\n").toUtf8());
    // A user's folder as Windows names it, and a file name with characters
    // outside the ANSI code page: the name reaches the program whole.
    const QString pastaUsuario = pasta.filePath(QStringLiteral("Users/José da Silva/Área de Trabalho"));
    QVERIFY(QDir().mkpath(pastaUsuario));
    // The name mixes Latin letters outside the ANSI code page with CJK characters, and the folder
    // has spaces and accents.
    const QString acentos = pastaUsuario + QStringLiteral("/cadastro Łódź 登记.ini");
    QVERIFY(QFile::copy(bom, acentos));
    QCOMPARE(rodar({"--verificar", acentos}, &saida), 0);
    QCOMPARE(QString::fromUtf8(saida), acentos + QStringLiteral(": OK\n"));
    // One file with problems makes the status 1. Its path is printed on its own line with a colon,
    // and each message follows, indented by two spaces.
    QCOMPARE(rodar({"--verificar", bom, marca}, &saida), 1);
    QCOMPARE(saida, (bom + ": OK\n" + marca + ":\n  "
                     + "Arquivo em UTF-8 com marca de ordem de bytes; o formato de troca é Windows-1252\n")
                        .toUtf8());
    // An unreadable file raises the status to 2, above the 1 that the file with the mark would
    // give.
    QCOMPARE(rodar({"--verificar", bom, pasta.filePath(QStringLiteral("nada.ini")), marca}), 2);
    // The sheet as a PDF, started as the office starts it: its text comes
    // with the fonts it is drawn in (a platform without the system's fonts
    // writes the lines and boxes only).
    const QString pdf = pasta.filePath(QStringLiteral("ficha.pdf"));
    QCOMPARE(rodar({"--pdf", bom, pdf}), 0);
    QFile ficha(pdf);
    QVERIFY(ficha.open(QIODevice::ReadOnly));
    // /FontFile2 is the PDF key for an embedded TrueType font program, so its presence shows that
    // the fonts went into the file.
    QVERIFY(ficha.readAll().contains("/FontFile2"));
    QCOMPARE(QFile::exists(proprio), havia);
    // Neither the check nor the PDF run created, removed or modified the program's own INI.
    QCOMPARE(QFileInfo(proprio).lastModified(), antes);
}

// In JSON mode each argument gives one object on its own line. A directory argument is unreadable,
// which makes the status 2.
void TstVerificador::programaJsonEUso()
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("cadastro.ini"));
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(texto(trocar(exemploReal(), "Codigo=48", "Codigo=48.392.017/0001-69")));
    f.close();

    QProcess p;
    p.start(tabrel(), {"--verificar", "--json", arquivo, pasta.path()});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 2);
    // trimmed drops the last line end, so splitting gives exactly one entry for each argument.
    const QList<QByteArray> linhas = p.readAllStandardOutput().trimmed().split('\n');
    QCOMPARE(linhas.size(), 2);
    const QJsonObject o = QJsonDocument::fromJson(linhas.at(0)).object();
    QCOMPARE(o.value("arquivo").toString(), arquivo);
    // The defaults are the opposite of the expected values, so a missing key fails the comparison.
    QCOMPARE(o.value("ok").toBool(true), false);
    QCOMPARE(o.value("legivel").toBool(false), true);
    QCOMPARE(o.value("problemas").toVariant().toStringList(),
             QStringList{"CNPJ com dígito verificador inválido: 48.392.017/0001-69"});
    const QJsonObject pastaObj = QJsonDocument::fromJson(linhas.at(1)).object();
    QCOMPARE(pastaObj.value("legivel").toBool(true), false);

    // An unknown option prints the usage on standard error and nothing on standard output, with
    // the same status 2.
    p.start(tabrel(), {"--verificar", "--todos", arquivo});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 2);
    QVERIFY(p.readAllStandardOutput().isEmpty());
    QVERIFY(QString::fromUtf8(p.readAllStandardError()).contains(QStringLiteral("Uso: tabrel")));
}

// The reference files' look-ups against the rules read plainly, line by
// line, on generated files: short lines, CR LF, lone CR and LF, Ctrl-Z,
// codes near the end of the bytes and several codes in one walk.
void TstVerificador::buscaNasReferencias()
{
    // The model: text ends at the first Ctrl-Z, or at the end of the bytes. Lines break at CR, and
    // a CR followed by LF is consumed as one break, while a lone LF stays inside the line.
    // Example: "a\r\nb\rc\n" gives "a" at 0, "b" at 3 and "c\n" at 5. A final CR adds no empty
    // line.
    auto linhasPelasRegras = [](const QByteArray &b) {
        QList<QPair<qsizetype, QByteArray>> l;
        qsizetype fim = b.indexOf('\x1a');
        if (fim < 0)
            fim = b.size();
        qsizetype pos = 0;
        while (pos < fim) {
            qsizetype cr = b.indexOf('\r', pos);
            if (cr < 0 || cr > fim)
                cr = fim;
            l.append({pos, b.mid(pos, cr - pos)});
            pos = cr;
            if (pos < fim && ++pos < fim && b.at(pos) == '\n')
                ++pos;
        }
        return l;
    };
    // Digits, a space, a letter, CR, LF and, last, Ctrl-Z.
    const QByteArray alfabeto("013 a\r\n\x1a");
    // A fixed seed makes any failing case repeat on the next run.
    QRandomGenerator aleatorio(310010);
    for (int n = 0; n < 1500; ++n) {
        QByteArray bytes;
        // Lengths run from 0 to 59, so an empty file is among the cases.
        const int tamanho = int(aleatorio.bounded(60));
        for (int i = 0; i < tamanho; ++i)
            bytes += alfabeto.at(int(aleatorio.bounded(n % 3 ? alfabeto.size() - 1 : alfabeto.size())));
        ArquivoReferencia arq;
        arq.existe = true;
        arq.bytes = bytes;
        // Mirrors the model's end of text, so both sides stop at the same byte.
        arq.fim = bytes.contains('\x1a') ? bytes.indexOf('\x1a') : bytes.size();
        const auto linhas = linhasPelasRegras(bytes);

        QList<QByteArray> codigos;
        // One to three codes of one to three characters each, drawn from 0, 1 and 3; the same code
        // may appear twice, and both copies must be reported.
        for (int k = 0, quantos = 1 + int(aleatorio.bounded(3)); k < quantos; ++k) {
            QByteArray c;
            for (int i = 0, m = 1 + int(aleatorio.bounded(3)); i < m; ++i)
                c += "013"[aleatorio.bounded(3)];
            codigos << c;
        }
        // The column is between 0 and 3 and may lie past a short line's end.
        const qsizetype coluna = aleatorio.bounded(4);

        QList<QPair<qsizetype, qsizetype>> esperado, achado; // line start, code
        // The expected order is by line, then by the code's position in the list; procurarNaColuna
        // must report its hits in this same order.
        for (const auto &[inicio, linha] : linhas)
            for (qsizetype k = 0; k < codigos.size(); ++k)
                if (linha.mid(coluna, codigos.at(k).size()) == codigos.at(k)
                    && coluna + codigos.at(k).size() <= linha.size())
                    esperado.append({inicio, k});
        for (const ArquivoReferencia::Achado &a : arq.procurarNaColuna(codigos, coluna)) {
            achado.append({a.linha.inicio, a.trecho});
            // Each hit's line view must be the file's own bytes at the reported start.
            QCOMPARE(a.linha.bytes.toByteArray(), bytes.mid(a.linha.inicio, a.linha.bytes.size()));
        }
        QCOMPARE(achado, esperado);

        // The first column from coluna to coluna + 2 that holds the code.
        const QByteArray &trecho = codigos.first();
        QList<QPair<qsizetype, qsizetype>> esperadoFaixa, achadoFaixa; // line start, column
        // Only the first matching column of each line counts, so a line yields at most one hit;
        // the range passed to procurar includes coluna + 2.
        for (const auto &[inicio, linha] : linhas)
            for (qsizetype c = coluna; c <= coluna + 2; ++c)
                if (c + trecho.size() <= linha.size() && linha.mid(c, trecho.size()) == trecho) {
                    esperadoFaixa.append({inicio, c});
                    break;
                }
        for (const ArquivoReferencia::Achado &a : arq.procurar(trecho, coluna, coluna + 2))
            achadoFaixa.append({a.linha.inicio, a.coluna});
        QCOMPARE(achadoFaixa, esperadoFaixa);
    }
}

// Runs with a QCoreApplication and no GUI, so this executable needs no display.
QTEST_GUILESS_MAIN(TstVerificador)
#include "tst_verificador.moc"
