// The main window's printouts through the preview window.
#include "TestUtil.h"

#include "print/TrabalhoImpressao.h"
#include "print/TfrmPreview.h"
#include "shell/JanelasAtuais.h"
#include "shell/TfrmPrincipal.h"
#include "shell/TfrmRespInfor.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QTimer>

namespace {

// Lines of a company registration file with two DOCS sections to match QtdeDocs=2; the QtdeAtiv
// value is a parameter so contagemInvalidaNaoAbrePreview can write a count that is not a number.
QStringList iniEmpresa(const QString &qtdeAtiv = QStringLiteral("1"))
{
    return {"[FORNECEDOR]", "Codigo=48.392.017/0001-68", "NatJur=16",
            "[SISTEMA]", "Categoria=1", "QtdeDocs=2", "QtdeAtiv=" + qtdeAtiv, "QtdeEntClass=3",
            "[DOCS0]", "CodDoc=11", "[DOCS1]", "CodDoc=20", "[ATIVIDADE0]", "Codigo=003",
            "[REPRE1]", "Nm=Ana Exemplo", "Tel=3222"};
}

// Looks through every recorded text item on every page for one equal to texto as a whole; a text
// split across items, or with extra characters around it, is not found.
bool contem(const TrabalhoImpressao &j, const QString &texto)
{
    for (const auto &p : j.paginas())
        for (const auto &t : p)
            if (t.texto == texto)
                return true;
    return false;
}

// What a test saw of the preview while it was open.
struct Visto {
    bool aberto = false;
    QString titulo;
    int paginas = 0;
    // Starts true so that, if the preview handler never runs, the later check that the handle was
    // released fails instead of passing on a default.
    bool iniAberto = true;
    bool modal = false;
    // The expected texts that were found in the job, in the order searched; the tests compare its
    // size or its whole content afterwards.
    QStringList presentes;
};

}

class TstUiImpressao : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void fichaPeloResponsavel();
    void relacaoDocumentos();
    void contagemInvalidaNaoAbrePreview_data();
    void contagemInvalidaNaoAbrePreview();

private:
    PastaTeste *m_pasta = nullptr;
    TfrmPrincipal *m_principal = nullptr;
};

// Each test gets a fresh folder and a fresh main window, so one test's file or window state cannot
// leak into the next.
void TstUiImpressao::init()
{
    m_pasta = new PastaTeste(false);
    m_principal = new TfrmPrincipal;
    // The company category is set on the window directly because no type dialog runs in these
    // tests; the file written by iniEmpresa also says Categoria=1.
    m_principal->categoria = 1;
}

void TstUiImpressao::cleanup()
{
    // Fails the test when any registered answer was left unused; then the dialog is deleted before
    // its parent window, and the folder goes last, after everything that may still use its file.
    QCOMPARE(Modal::descartar(), 0);
    delete frmRespInfor.data();
    delete m_principal;
    delete m_pasta;
}

void TstUiImpressao::fichaPeloResponsavel()
{
    m_pasta->escreverIniLinhas(iniEmpresa());
    frmRespInfor = new TfrmRespInfor(m_principal);
    // Print mode, the value pendenciasRecusam expects after the print command, so that Ok on the
    // dialog leads to the form printout.
    m_principal->modoImpressao = 1;

    Modal::quandoClasse("TfrmRespInfor", [](QWidget *w) {
        auto *r = static_cast<TfrmRespInfor *>(w);
        r->editNome->setText(QStringLiteral("João Exemplo"));
        r->editLocalData->setText(QStringLiteral("Cidade Exemplo, 10/05/2001"));
        r->editCargo->setText(QStringLiteral("Diretor"));
        // Queued: the print opens the preview inside this click, and the
        // answering timer must be free to reach it.
        QMetaObject::invokeMethod(r->botaoOk, &QPushButton::click, Qt::QueuedConnection);
    });
    Visto v;
    QString pdf = m_pasta->caminho() + QStringLiteral("/preview.pdf");
    bool salvou = false, navegou = false, ajustou = false, desenhou = false;
    // Every check runs inside this handler while the modal preview is up, since the preview is
    // closed at its end; the results go into captured variables and are asserted after exec()
    // returns.
    Modal::quandoClasse("TfrmPreview", [&](QWidget *w) {
        auto *p = static_cast<TfrmPreview *>(w);
        const TrabalhoImpressao *j = p->trabalho();
        v.aberto = true;
        v.titulo = p->windowTitle();
        v.paginas = j->numeroPagina();
        // The main window's file handle must already be released while the preview shows.
        v.iniAberto = m_principal->ini() != nullptr;
        // Either a modal flag or application-wide modality counts as modal here.
        v.modal = p->isModal() || p->windowModality() == Qt::ApplicationModal;
        for (const QString &s : {"João Exemplo", "Cidade Exemplo, 10/05/2001", "Diretor", "Ana Exemplo",
                                 "- Inscrição no CNPJ atualizada"})
            if (contem(*j, s))
                v.presentes << s;

        // Fit width leaves the whole page width in view.
        ajustou = p->pgnPagina->width() <= p->scrPagina->viewport()->width() && p->zoom() < 4.0;
        // Zooming in from the fit-width value must give a larger zoom.
        const double z = p->zoom();
        p->btnZoomMais->click();
        ajustou = ajustou && p->zoom() > z;

        // With 2 pages, Next from index 0 lands on index 1, the label reads "Página 2 de 2" and
        // Next is disabled at the last page; Previous then returns to index 0.
        p->btnProxima->click();
        navegou = p->paginaAtual() == 1 && p->lblPagina->text() == QStringLiteral("Página 2 de 2")
               && !p->btnProxima->isEnabled();
        p->btnAnterior->click();
        navegou = navegou && p->paginaAtual() == 0;

        // The page is painted from the recorded texts: not blank.
        const QImage img = p->pgnPagina->grab().toImage();
        // Samples every second pixel in both directions and stops at the first with a grey level
        // below 100.
        for (int y = 0; y < img.height() && !desenhou; y += 2)
            for (int x = 0; x < img.width(); x += 2)
                if (qGray(img.pixel(x, y)) < 100) {
                    desenhou = true;
                    break;
                }

        // Saved while the preview is open; the file's first five bytes are later checked for the
        // "%PDF-" signature.
        salvou = p->salvarPdf(pdf);
        p->btnFechar->click();
    });

    // Blocks until the dialog ends; both handlers run inside its event loop, the preview's one
    // nested inside the queued Ok click.
    frmRespInfor->exec();

    QVERIFY(Modal::concluido());
    QVERIFY(v.aberto);
    QCOMPARE(v.titulo, QStringLiteral("Impressão da Ficha de Cadastro"));
    QCOMPARE(v.paginas, 2);
    QVERIFY2(!v.iniAberto, "the main window's handle is released before the preview");
    QVERIFY(v.modal);
    QCOMPARE(v.presentes.size(), 5);
    QVERIFY(ajustou);
    QVERIFY(navegou);
    QVERIFY(desenhou);
    QVERIFY(salvou);
    QFile f(pdf);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.read(5) == "%PDF-");
    // The printout's end closes the responsible-person dialog.
    QVERIFY(!frmRespInfor->isVisible());
    QVERIFY(!m_principal->ini());
}

void TstUiImpressao::relacaoDocumentos()
{
    m_pasta->escreverIniLinhas(iniEmpresa());
    Visto v;
    Modal::quandoClasse("TfrmPreview", [&](QWidget *w) {
        auto *p = static_cast<TfrmPreview *>(w);
        v.aberto = true;
        v.titulo = p->trabalho()->titulo();
        v.paginas = p->totalPaginas();
        // Records the DOCS0 code only when the line expected for that document is on a page.
        if (contem(*p->trabalho(), QStringLiteral("- Contrato Social e suas Alterações")))
            v.presentes << QStringLiteral("11");
        p->close();
    });
    executarProtegido([this] { m_principal->ImprimirRelacaoDocumentos(); });
    QVERIFY(Modal::concluido());
    QVERIFY(v.aberto);
    QCOMPARE(v.titulo, QStringLiteral("Impressão da Relação de Documentos Exigidos"));
    QCOMPARE(v.paginas, 1);
    QCOMPARE(v.presentes, QStringList{QStringLiteral("11")});
    QVERIFY(!m_principal->ini());
}

void TstUiImpressao::contagemInvalidaNaoAbrePreview_data()
{
    QTest::addColumn<bool>("ficha");
    QTest::addColumn<QString>("mensagem");
    // Both rows write QtdeAtiv=abc; the relacao row also spoils QtdeDocs and expects the message
    // to name QtdeDocs.
    QTest::newRow("ficha") << true
                           << "O arquivo de cadastro tem um valor inválido em [SISTEMA] QtdeAtiv: \"abc\".";
    QTest::newRow("relacao") << false
                             << "O arquivo de cadastro tem um valor inválido em [SISTEMA] QtdeDocs: \"2x\".";
}

void TstUiImpressao::contagemInvalidaNaoAbrePreview()
{
    QFETCH(bool, ficha);
    QFETCH(QString, mensagem);
    QStringList l = iniEmpresa(QStringLiteral("abc"));
    if (!ficha)
        l.replace(l.indexOf(QStringLiteral("QtdeDocs=2")), QStringLiteral("QtdeDocs=2x"));
    m_pasta->escreverIniLinhas(l);

    // A preview that opens anyway is closed and remembered, so the test
    // fails instead of waiting.
    bool previewAberto = false;
    // Polls every 10 ms for a modal preview and closes it, so the command returns even when the
    // preview opens by mistake.
    QTimer guarda;
    connect(&guarda, &QTimer::timeout, this, [&] {
        if (auto *p = qobject_cast<TfrmPreview *>(QApplication::activeModalWidget())) {
            previewAberto = true;
            p->close();
        }
    });
    guarda.start(10);

    QString titulo, texto;
    // The first message is answered with button 1, its title and text captured for the comparison
    // below.
    Modal::responderMensagem(1, &titulo, &texto);
    executarProtegido([this, ficha] {
        if (ficha)
            m_principal->ImprimirFicha();
        else
            m_principal->ImprimirRelacaoDocumentos();
    });
    QVERIFY(Modal::concluido());
    QVERIFY(!previewAberto);
    QCOMPARE(texto, mensagem);
    QVERIFY2(!m_principal->ini(), "the handle is released on the error path too");
}

QTEST_MAIN(TstUiImpressao)
#include "tst_ui_impressao.moc"
