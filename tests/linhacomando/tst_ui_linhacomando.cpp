// The command-line modes against the real windows: the PDF written from a
// file equals, page by page and text by text, what the preview of the open
// form records and saves; and the form's load, rebuilt without a window,
// gives the form's own pending text and sheet data for odd stored values.
#include "TestUtil.h"

#include "data/Estados.h"

#include "data/ArquivoIni.h"
#include "data/Pendencias.h"
#include "form/TfrmCadastro.h"
#include "linhacomando/FichaArquivo.h"
#include "data/IniEmMemoria.h"
#include "verificacao/ArquivoReferencia.h"
#include "print/TfrmPreview.h"
#include "print/TrabalhoImpressao.h"
#include "app/Ambiente.h"
#include "shell/JanelasAtuais.h"
#include "shell/TfrmPrincipal.h"
#include "shell/TfrmRespInfor.h"
#include "verificacao/CamposFormulario.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>
#include <memory>

namespace {

// Returns the fixture with the first line starting with antes replaced whole by depois. For
// example, trocar(ex, "Cep=", "Cep=") empties the stored value. Only the first match changes. If
// no line matches, qFatal stops the run, so a fixture that loses the key fails loudly instead of
// quietly testing the unchanged example.
QStringList trocar(QStringList linhas, const QString &antes, const QString &depois)
{
    for (QString &l : linhas)
        if (l.startsWith(antes)) {
            l = depois;
            return linhas;
        }
    qFatal("fixture line not found: %s", qPrintable(antes));
}

// One recorded text as a line: position, font and text.
QString descrever(const TrabalhoImpressao::Texto &t)
{
    // Flags are letters that are present or absent. For example, x 10, y 20, family Arial, size 9,
    // bold only, text "Nome" gives "10,20 Arial 9b Nome". Two texts therefore compare equal only
    // if position, font and flags all agree.
    return QStringLiteral("%1,%2 %3 %4%5%6%7 %8")
        .arg(t.x)
        .arg(t.y)
        .arg(t.familia)
        .arg(t.tamanho)
        .arg(t.negrito ? "b" : "")
        .arg(t.italico ? "i" : "")
        .arg(t.fontePadrao ? "p" : "")
        .arg(t.texto);
}

// One string list per page, with the texts in recorded order, so a failing QCOMPARE shows the
// first text that differs in readable form.
QList<QStringList> descrever(const QList<TrabalhoImpressao::Pagina> &paginas)
{
    QList<QStringList> r;
    for (const auto &p : paginas) {
        QStringList l;
        for (const auto &t : p)
            l << descrever(t);
        r << l;
    }
    return r;
}

// The words of each page of a PDF with their boxes, as pdftotext finds them.
QList<QStringList> palavrasPdf(const QString &arquivo)
{
    QProcess p;
    // "-" sends the bbox HTML to standard output instead of a file. If pdftotext does not finish
    // within 30 s, the result is an empty list.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), arquivo, QStringLiteral("-")});
    if (!p.waitForFinished(30000))
        return {};
    QList<QStringList> paginas;
    // Each word element is on its own line. Capture 1 holds the box attributes and capture 2 the
    // word. A "<page " line opens a new page, and words seen before any page are dropped.
    static const QRegularExpression palavra(QStringLiteral("<word (.*)>(.*)</word>"));
    for (const QString &linha : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        if (linha.contains(QLatin1String("<page ")))
            paginas << QStringList();
        const auto m = palavra.match(linha);
        if (m.hasMatch() && !paginas.isEmpty())
            paginas.last() << m.captured(1) + QLatin1Char(' ') + m.captured(2);
    }
    return paginas;
}

// Flattens the sheet fields into strings in a fixed order, with naturezas joined by '|', so a
// QCOMPARE failure names the differing value.
QStringList dadosFicha(const DadosFicha &d)
{
    return {QString::number(d.categoria), d.rotuloCodigo, d.rotuloNome, d.codigo, d.nome, d.nomeFantasia,
            d.inscMun, d.inscEst, d.capital, d.dataInteg, d.respLegal, d.naturezas.join('|'), d.endereco,
            d.bairro, d.uf, d.municipio, d.cep, d.cxPostal, d.telDdd, d.telNum, d.faxDdd, d.faxNum,
            d.email, d.entFisc, d.numFisc};
}

bool pdftotext()
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-v")});
    // False when pdftotext cannot be started, does not finish within 10 s, or crashes, so the test
    // can skip instead of failing on a missing tool.
    return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit;
}

} // namespace

// init creates a fresh folder and main window for each test function, and cleanup tears both down.
class TstUiLinhaComando : public QObject {
    Q_OBJECT
    std::unique_ptr<PastaTeste> pasta;
    // QPointer, so cleanup can tell whether the window was already destroyed.
    QPointer<TfrmPrincipal> w;

    // A copy of the registration as written, before the form opens it (the
    // open stores the form over it).
    QString guardarOriginal()
    {
        const QString copia = pasta->caminho() + QStringLiteral("/original.ini");
        // QFile::copy does not overwrite an existing file, so the old copy is removed first.
        QFile::remove(copia);
        QFile::copy(pasta->arquivoIni(), copia);
        return copia;
    }

    TfrmCadastro *abrir()
    {
        // After the click, frmCadastro is read once events have settled. Callers check for null,
        // which means the form did not open.
        w->spiNovoClick();
        assentar();
        return frmCadastro.data();
    }

    // Runs a printout and keeps what its preview holds; saves it as PDF.
    QList<TrabalhoImpressao::Pagina> imprimir(void (TfrmPrincipal::*imprimir)(), const QString &pdf)
    {
        QList<TrabalhoImpressao::Pagina> paginas;
        bool salvou = false;
        // The handler is registered before the print call, so it is in place when a TfrmPreview
        // appears. It takes the recorded pages, saves the PDF and closes the preview.
        Modal::quandoClasse("TfrmPreview", [&](QWidget *d) {
            auto *p = static_cast<TfrmPreview *>(d);
            paginas = p->trabalho()->paginas();
            salvou = p->salvarPdf(pdf);
            p->close();
        });
        (w.data()->*imprimir)();
        // QVERIFY returns from the function it is in. Wrapping it in a lambda lets it compile
        // inside a function that returns a value. The failure is still recorded, but imprimir
        // carries on.
        [&] { QVERIFY(QTest::qWaitFor([] { return Modal::concluido(); }, 10000)); }();
        assentar();
        [&] { QVERIFY(salvou); }();
        return paginas;
    }

private slots:
    // Keeps the application alive when the last window closes between test functions.
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    void init()
    {
        pasta = std::make_unique<PastaTeste>();
        municipioDoExemplo();
        w = new TfrmPrincipal;
        w->mostrarInicial();
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        // Collection starts here, and messages seen so far are read and dropped, so later checks
        // see only messages the test itself raised.
        Modal::coletarMensagens(true);
        Modal::mensagensVistas();
    }

    void cleanup()
    {
        // Order: stop collecting and drop pending handlers, close the form before deleting its
        // window, then flush deferred deletes. Widgets queued with deleteLater are gone before the
        // folder is removed.
        Modal::coletarMensagens(false);
        Modal::descartar();
        if (w) {
            w->fecharCadastro();
            delete w.data();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        assentar();
        pasta.reset();
    }

    void pdfComoAVisualizacao_data()
    {
        QTest::addColumn<QStringList>("linhas");
        QTest::newRow("empresa") << exemploEmpresa();
        QTest::newRow("pessoa fisica") << exemploPessoa();
    }

    void pdfComoAVisualizacao()
    {
        QFETCH(QStringList, linhas);
        pasta->escreverIniLinhas(linhas);
        const QString original = guardarOriginal();
        QVERIFY(abrir());

        // The person the file names confirms the print.
        const ArquivoIni ini(original);
        QVERIFY(frmRespInfor);
        frmRespInfor->editNome->setText(ini.lerTexto("DADOSRESP", "Nome"));
        frmRespInfor->editLocalData->setText(ini.lerTexto("DADOSRESP", "LocDT"));
        frmRespInfor->editCargo->setText(ini.lerTexto("DADOSRESP", "Cargo"));
        const QString pdfFicha = pasta->caminho() + QStringLiteral("/ficha.pdf");
        const QString pdfRelacao = pasta->caminho() + QStringLiteral("/relacao.pdf");
        const auto ficha = imprimir(&TfrmPrincipal::ImprimirFicha, pdfFicha);
        const auto relacao = imprimir(&TfrmPrincipal::ImprimirRelacaoDocumentos, pdfRelacao);
        QCOMPARE(Modal::mensagensVistas(), QStringList());
        // The sheet must span at least two pages, and the document list exactly one.
        QVERIFY(ficha.size() >= 2);
        QCOMPARE(relacao.size(), 1);

        ImpressosCadastro doArquivo;
        // Builds both printouts from the file alone, without a window, and requires them to match
        // the preview text by text.
        montarImpressos(LeitorArquivoIni(ini), doArquivo);
        QCOMPARE(descrever(doArquivo.ficha.paginas()), descrever(ficha));
        QCOMPARE(descrever(doArquivo.relacao.paginas()), descrever(relacao));
        QCOMPARE(doArquivo.ficha.titulo(), QStringLiteral("Impressão da Ficha de Cadastro"));

        const QString pdf = pasta->caminho() + QStringLiteral("/linha.pdf");
        PdfCadastro cadastro(original);
        QCOMPARE(cadastro.gravar(pdf), PdfCadastro::Resultado::Gravado);
        // The code loses its '.', '/' and '-' characters. For example, "12.345.678/0001-90"
        // becomes "12345678000190".
        QCOMPARE(cadastro.codigoSemPontuacao(), ini.lerTexto("FORNECEDOR", "Codigo").remove(QRegularExpression("[./-]")));
        // The skip comes only after every comparison that needs no external tool has run.
        if (!pdftotext())
            QSKIP("pdftotext (poppler-utils) is not installed");
        // The command-line PDF must hold the sheet pages followed by the document list page, in
        // that order. The more-than-30-words check keeps two empty extractions from comparing
        // equal.
        const QList<QStringList> esperado = palavrasPdf(pdfFicha) + palavrasPdf(pdfRelacao);
        const QList<QStringList> obtido = palavrasPdf(pdf);
        QCOMPARE(obtido.size(), ficha.size() + relacao.size());
        QVERIFY(obtido.first().size() > 30);
        QCOMPARE(obtido, esperado);
    }

    // Stored values as a hand or another program may leave them: the form,
    // opened on them, and the load rebuilt without a window agree on the
    // pending text and on what the sheet shows.
    void regrasDoFormulario_data()
    {
        QTest::addColumn<QStringList>("linhas");
        const QStringList ex = exemploEmpresa();
        QTest::newRow("exemplo") << ex;
        // Each row below changes a single stored key of the company example, or uses the person
        // example.
        QTest::newRow("cep sem hifen") << trocar(ex, "Cep=", "Cep=30100000");
        QTest::newRow("cep curto") << trocar(ex, "Cep=", "Cep=30100-00");
        QTest::newRow("cep com hifen cedo") << trocar(ex, "Cep=", "Cep=3010-0000");
        QTest::newRow("cep vazio") << trocar(ex, "Cep=", "Cep=");
        QTest::newRow("data sem barras") << trocar(ex, "DtUltInteg=", "DtUltInteg=15031999");
        QTest::newRow("data vazia") << trocar(ex, "DtUltInteg=", "DtUltInteg=");
        QTest::newRow("data em letras") << trocar(ex, "DtUltInteg=", "DtUltInteg=ontem");
        QTest::newRow("data parcial") << trocar(ex, "DtUltInteg=", "DtUltInteg=12/  /");
        QTest::newRow("capital zero") << trocar(ex, "CapSoc=", "CapSoc=0,00");
        QTest::newRow("capital com decimais") << trocar(ex, "CapSoc=", "CapSoc=1500,5");
        QTest::newRow("capital vazio") << trocar(ex, "CapSoc=", "CapSoc=");
        QTest::newRow("estado em minusculas") << trocar(ex, "Uf=", "Uf=mg");
        QTest::newRow("estado por uma letra") << trocar(ex, "Uf=", "Uf=G");
        QTest::newRow("municipio por parte") << trocar(ex, "CodMun=", "CodMun=2345");
        QTest::newRow("natureza por um digito") << trocar(ex, "NatJur=", "NatJur=6");
        QTest::newRow("natureza de pessoa fisica") << trocar(ex, "NatJur=", "NatJur=07");
        QTest::newRow("pessoa fisica") << exemploPessoa();
        QTest::newRow("pessoa fisica com natureza de empresa") << trocar(exemploPessoa(), "NatJur=", "NatJur=16");
    }

    void regrasDoFormulario()
    {
        QFETCH(QStringList, linhas);
        pasta->escreverIniLinhas(linhas);
        const QString original = guardarOriginal();
        TfrmCadastro *f = abrir();
        QVERIFY(f);
        QCOMPARE(Modal::mensagensVistas(), QStringList());

        const ArquivoIni arquivo(original);
        const LeitorArquivoIni ini(arquivo);
        // mun outlives every call. The lambda reloads it for the state it is asked about and
        // returns a reference to it, so the reference stays valid after the lambda returns.
        ArquivoReferencia mun;
        const CamposFormulario campos = lerCamposFormulario(
            ini, categoriaDoArquivo(ini), [&mun](const QString &uf) -> const ArquivoReferencia & {
                mun = ArquivoReferencia::ler(Ambiente::arquivoReferencia(uf + ".txt"));
                return mun;
            });
        // The category derived from the file must equal the one the main window settled on.
        QCOMPARE(campos.categoria, w->categoria);
        // Opening rebuilds the document list from the legal nature; the
        // fields are what is compared, so the documents come from the file
        // as the form now has it.
        QCOMPARE(verificarPendencias(campos.pendencia(), ArquivoIni(pasta->arquivoIni())), f->VerificarPendencias());
        // The sheet data rebuilt from the file must equal what the open form would print.
        QCOMPARE(dadosFicha(dadosFichaDoArquivo(ini, campos)), dadosFicha(f->dadosFicha()));

        QStringList estados;
        // The state combo must list exactly Estados::lista, in the same order, whatever the stored
        // state was.
        for (int i = 0; i < f->comboEstado->count(); ++i)
            estados << f->comboEstado->itemText(i);
        QCOMPARE(estados, Estados::lista());
    }
};

QTEST_MAIN(TstUiLinhaComando)
#include "tst_ui_linhacomando.moc"
