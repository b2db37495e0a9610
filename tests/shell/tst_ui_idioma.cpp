// Brazilian Portuguese whatever the machine is set to (the tests run under
// LANG=C): the toolkit's own dialogs speak Portuguese, amounts are shown
// and stored as a Brazilian writes them, and "Salvar PDF" proposes a name
// from the registration and says where the file went.
#include "TestUtil.h"

#include "app/Aplicacao.h"
#include "data/ArquivoIni.h"
#include "form/TCurrencyEdit.h"
#include "form/TfrmCadastro.h"
#include "print/TfrmPreview.h"
#include "shell/JanelasAtuais.h"
#include "shell/TfrmFiltraCadastro.h"
#include "shell/TfrmPrincipal.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <cstdio>
#include <memory>

namespace {
// Polls Modal::concluido for up to 8000 ms while events keep running, and returns false on timeout
// so the caller's QVERIFY fails instead of the test hanging.
bool respondido() { return QTest::qWaitFor([] { return Modal::concluido(); }, 8000); }

// The registration file as lines, with the given text after "CapSoc="; an empty argument leaves
// the capital blank, which the rows typing a value rely on. The PDF name expected in salvarPdf is
// the Codigo here with its dots, slash and dash removed: 48392017000168.
QStringList empresa(const QString &capital)
{
    return {"[FORNECEDOR]", "Codigo=48.392.017/0001-68", "RazaoNm=Construtora Exemplo Ltda", "CapSoc=" + capital,
            "NatJur=16", "[SISTEMA]", "CodTpCad=2", "Categoria=1", "QtdeDocs=2", "QtdeEntClass=3",
            "[DOCS0]", "CodDoc=11", "[DOCS1]", "CodDoc=20"};
}

// Drops mnemonic markers so a button text such as "&Salvar" compares as "Salvar".
QString semAtalho(QString texto) { return texto.remove(QLatin1Char('&')); }
}

// Each test gets its own folder and main window; the registration file is written before the form
// is opened, never after.
class TstIdioma : public QObject {
    Q_OBJECT
    std::unique_ptr<PastaTeste> pasta;
    TfrmPrincipal *w = nullptr;

    // The file must exist before barraAbrir runs because opening reads it. Messages raised during
    // the open are collected so capital can require that none appeared, and the main window is
    // made active again before keys are sent.
    void abrir(const QString &capital)
    {
        pasta->escreverIniLinhas(empresa(capital));
        Modal::coletarMensagens();
        w->barraAbrir->trigger();
        QVERIFY(frmCadastro);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        assentar();
    }

    // Reads CapSoc back from the file, so the test checks what was stored and not only what the
    // editor shows.
    QString capitalGravado() const
    {
        return ArquivoIni(pasta->arquivoIni()).lerTexto(QStringLiteral("FORNECEDOR"), QStringLiteral("CapSoc"));
    }

private slots:
    void initTestCase()
    {
        // Windows are closed and deleted between tests; without this the application would quit
        // when the last one closed.
        QApplication::setQuitOnLastWindowClosed(false);
        // Every expected text below is Portuguese, so the run stops here if main did not switch
        // the locale.
        QCOMPARE(QLocale().name(), QStringLiteral("pt_BR"));
    }
    void init()
    {
        pasta = std::make_unique<PastaTeste>();
        w = new TfrmPrincipal;
        w->mostrarInicial();
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
    }
    void cleanup()
    {
        // Collection is switched off and the collected messages are drained before
        // Modal::descartar must report 0, meaning no queued answer was left unused. Deleting
        // frmFiltraCadastro.data() is a no-op when that window was never opened, and qWait(0) lets
        // deferred deletions run before the folder is removed.
        Modal::coletarMensagens(false);
        Modal::mensagensVistas();
        QCOMPARE(Modal::descartar(), 0);
        w->fecharCadastro();
        delete frmFiltraCadastro.data();
        delete w;
        QTest::qWait(0);
        pasta.reset();
    }

    // The capital as the form shows it and as the file keeps it: typed
    // with "." or ",", or read from a file written with either.
    void capital_data()
    {
        QTest::addColumn<QString>("noArquivo"); // before the open
        QTest::addColumn<QString>("digitado");  // "" = left as read
        QTest::addColumn<QString>("exibido");
        QTest::addColumn<QString>("gravado");
        // Shown with a dot for thousands and two decimals, stored with a comma decimal, no
        // grouping and no trailing zero: "1500.5" is shown as "1.500,50" and stored as "1500,5".
        QTest::newRow("digitado com ponto") << "" << "1500.5" << "1.500,50" << "1500,5";
        QTest::newRow("digitado com vírgula") << "" << "1500,5" << "1.500,50" << "1500,5";
        // A whole number keeps no decimals in the file: "150000" is stored as "150000".
        QTest::newRow("inteiro") << "" << "150000" << "150.000,00" << "150000";
        QTest::newRow("arquivo com ponto") << "1500.5" << "" << "1.500,50" << "1500,5";
        QTest::newRow("arquivo com vírgula") << "1500,5" << "" << "1.500,50" << "1500,5";
    }
    void capital()
    {
        QFETCH(QString, noArquivo);
        QFETCH(QString, digitado);
        QFETCH(QString, exibido);
        QFETCH(QString, gravado);
        abrir(noArquivo);
        TCurrencyEdit *c = frmCadastro->editCapitalSocial;
        c->setFocus(Qt::MouseFocusReason);
        assentar();
        // Rows with an empty digitado leave the value as read, so only the reformatting on leaving
        // the field is tested.
        if (!digitado.isEmpty()) {
            // Selecting everything first makes the typed keys replace the current text instead of
            // being appended to it.
            c->selectAll();
            QTest::keyClicks(c, digitado);
        }
        // The checks come after Tab, so they see the text and the stored value as they are once
        // the editor has lost focus.
        QTest::keyClick(c, Qt::Key_Tab);
        assentar();
        QCOMPARE(c->text(), exibido);
        QCOMPARE(capitalGravado(), gravado);
        QCOMPARE(Modal::mensagensVistas(), QStringList());
    }

    // The file dialog of "Salvar PDF" in Portuguese, proposing the
    // registration's name; after saving, the notice says where.
    void salvarPdf()
    {
        abrir(QStringLiteral("150000"));
        Modal::coletarMensagens(false);
        const QString pdf = pasta->caminho() + QStringLiteral("/Ficha de Cadastro 48392017000168.pdf");
        QString proposto, pastaProposta, salvar, cancelar, aviso;
        // Handlers are queued in the order the dialogs are expected: the preview asks for a PDF,
        // the file dialog is read and filled, the notice is answered, and the preview is closed.
        Modal::quandoClasse("TfrmPreview", [](QWidget *d) { qobject_cast<TfrmPreview *>(d)->btnSalvarPdf->click(); });
        Modal::quandoClasse("QFileDialog", [&](QWidget *d) {
            auto *dlg = qobject_cast<QFileDialog *>(d);
            // If the name field is not found, proposto stays empty and the comparison below fails.
            if (auto *nome = dlg->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                proposto = nome->text();
            pastaProposta = dlg->directory().absolutePath();
            // Whichever of Save or Open the dialog shows is taken as its accept button, and its
            // text is compared without '&'.
            if (auto *botoes = dlg->findChild<QDialogButtonBox *>()) {
                if (QPushButton *b = botoes->button(QDialogButtonBox::Save))
                    salvar = semAtalho(b->text());
                else if (QPushButton *b2 = botoes->button(QDialogButtonBox::Open))
                    salvar = semAtalho(b2->text());
                if (QPushButton *b = botoes->button(QDialogButtonBox::Cancel))
                    cancelar = semAtalho(b->text());
            }
            // The proposed name is replaced by a full path inside the test folder, so nothing is
            // written to the home folder.
            dlg->selectFile(pdf);
            static_cast<QDialog *>(dlg)->accept();
        });
        Modal::responderMensagem(1, nullptr, &aviso);
        Modal::quandoClasse("TfrmPreview", [](QWidget *d) { d->close(); });
        // Run through executarProtegido so that an exception ends up as an error message instead
        // of escaping the test.
        executarProtegido([this] { w->ImprimirFicha(); });
        QVERIFY(respondido());
        QCOMPARE(proposto, QStringLiteral("Ficha de Cadastro 48392017000168.pdf"));
        QCOMPARE(pastaProposta, QDir::homePath());
        QCOMPARE(salvar, QStringLiteral("Salvar"));
        QCOMPARE(cancelar, QStringLiteral("Cancelar"));
        QCOMPARE(aviso, QStringLiteral("O arquivo PDF foi gravado em ") + QDir::toNativeSeparators(pdf) + QStringLiteral("."));
        QFile f(pdf);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // A real PDF begins with these five bytes, so this shows the file holds a rendered
        // document and not just a name.
        QCOMPARE(f.read(5), QByteArray("%PDF-"));
    }
};

int main(int argc, char **argv)
{
    Aplicacao app(argc, argv);
    // Without the toolkit's Portuguese translation every expected text would fail, so the run
    // stops with a hint instead.
    if (!Aplicacao::usarPortuguesDoBrasil()) {
        std::fprintf(stderr, "qtbase_pt_BR not found (package qt6-translations-l10n)\n");
        return 1;
    }
    TstIdioma t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_ui_idioma.moc"
