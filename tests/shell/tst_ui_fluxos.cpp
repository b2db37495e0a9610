// Type dialog, open/close/clear, print and save to disk, exit with a
// registration open: the shell's commands driven through the real windows
// in a temporary program folder.
#include "TestUtil.h"

#include "data/ArquivoIni.h"
#include "form/TDateEdit.h"
#include "form/TfrmCadastro.h"
#include "app/Ambiente.h"
#include "app/Aplicacao.h"
#include "app/TfrmMensagem.h"
#include "shell/JanelasAtuais.h"
#include "shell/TfrmFiltraCadastro.h"
#include "shell/TfrmInicial.h"
#include "shell/TfrmPrincipal.h"
#include "shell/TfrmRespInfor.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <memory>

namespace {
// Waits up to 8000 ms for Modal::concluido() to become true and gives false when it does not, so a
// test fails rather than waiting for ever on a dialog nobody answers.
bool respondido() { return QTest::qWaitFor([] { return Modal::concluido(); }, 8000); }

// A window matches only when it inherits the named class and holds the activation, so a handler
// acts on the dialog the user would be typing into and not on one still hidden or behind another.
bool ativo(QWidget *d, const char *classe) { return d->inherits(classe) && d->isActiveWindow(); }

// Types each character into whatever has the focus, as a keyboard would.
void teclar(const QString &texto)
{
    // Each character is sent through toLatin1(), so only characters with a Latin-1 form arrive as
    // themselves; the data rows use digits and ASCII letters.
    for (QChar c : texto)
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
}

// Clicks 8 pixels from the left edge at mid-height, over the spot where a radio indicator sits,
// instead of the widget centre that a plain mouseClick uses.
void clicarRadio(QAbstractButton *b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2)); }

// Section names as ArquivoIni lists them, used to see which sections a clear left behind.
QStringList secoes(const QString &arquivo)
{
    ArquivoIni ini(arquivo);
    return ini.listarSecoes();
}

// Gives an empty array for a missing or unreadable file, which lets callers compare a copy that
// was never made against QByteArray().
QByteArray lerBytes(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The program shows paths with native separators, so every expected message built here goes
// through the same conversion to match on Windows.
QString nativo(const QString &caminho) { return QDir::toNativeSeparators(caminho); }

// The exact confirmation text of the clear command, naming the file where the copy of the current
// registration is kept.
QString perguntaLimpar()
{
    return QStringLiteral("Deseja mesmo limpar todos os campos e reiniciar o Cadastro ? Uma cópia do cadastro atual "
                          "será guardada em ")
        + nativo(Ambiente::arquivoCadastroAnterior()) + QStringLiteral(".");
}

QString perguntaGravar(const QString &destino)
{
    return QStringLiteral("O cadastro será gravado em ") + nativo(destino)
        + QStringLiteral(". Para gravar em outra pasta (um pen drive, por exemplo), escolha \"Outra pasta…\".");
}

// The notice shown after a successful copy, naming the copy's full path.
QString avisoCopiado(const QString &destino)
{
    return QStringLiteral("O arquivo foi copiado com sucesso para ") + nativo(destino)
        + QStringLiteral(". Encaminhe-o, em um CD, DVD ou pen drive, ao Setor de Cadastro da Vilgo ....");
}

// A refused write as the user reads it: the file's full path, a reason,
// what to check.
bool erroEscrita(const QString &texto, const QString &caminho)
{
    const QString inicio = QStringLiteral("Não foi possível gravar o arquivo ") + nativo(caminho) + QStringLiteral(". ");
    const QString fim = QStringLiteral(" Verifique se a pasta permite gravação e se há espaço em disco.");
    // Besides the fixed start naming the path and the fixed end, the length check demands at least
    // one character of reason between them: with a 40-character start and a 60-character end the
    // text must be 101 characters or longer.
    return texto.startsWith(inicio) && texto.endsWith(fim) && texto.size() > inicio.size() + fim.size();
}

// The question that follows a refused final store, when leaving the program or closing the form.
const QString kSairMesmoAssim = QStringLiteral("Não foi possível gravar o cadastro. Deseja sair mesmo assim? "
                                               "O conteúdo do último campo editado será perdido.");
}

// Each test runs against a fresh folder and a main window showing its initial child; frmCadastro,
// frmInicial, frmFiltraCadastro and frmRespInfor are shared pointers that these tests check for
// null and read through data().
class TstFluxos : public QObject {
    Q_OBJECT
    std::unique_ptr<PastaTeste> pasta;
    // Created in init() and deleted in cleanup(), so each test starts with a new main window.
    TfrmPrincipal *w = nullptr;

    // Open in an empty folder, answer the type dialog.
    void novoCadastro(int tipo, int cat, const QString &numero)
    {
        // The answer is registered before the trigger because the open command shows the type
        // dialog modally; it picks the type and category radios by id, types the number and clicks
        // Ok.
        Modal::quando([](QWidget *d) { return ativo(d, "TfrmFiltraCadastro"); },
                      [=](QWidget *d) {
                          auto *f = qobject_cast<TfrmFiltraCadastro *>(d);
                          clicarRadio(f->botoesTipoFornecimento->button(tipo));
                          clicarRadio(f->botoesCategoria->button(cat));
                          QTest::keyClicks(f->editCodigo, numero);
                          QTest::mouseClick(f->botaoOk, Qt::LeftButton);
                      });
        w->barraAbrir->trigger();
        QVERIFY(respondido());
        // The form may appear only after the dialog's loop has ended, hence the retrying check.
        QTRY_VERIFY(frmCadastro && frmCadastro->isVisible());
    }

    void abrirGravado()
    {
        // For a folder that already holds a registration: no answer is registered, and the form
        // must be up as soon as the trigger returns.
        w->barraAbrir->trigger();
        QVERIFY(frmCadastro);
        QVERIFY(frmCadastro->isVisible());
    }

    // Open-registration state when true, no-registration state otherwise.
    void conferirComandos(bool aberto)
    {
        // Open is enabled only with no registration open; the eight close, clear, print and save
        // actions follow the opposite rule, and objectName() names the one that fails.
        QCOMPARE(w->barraAbrir->isEnabled(), !aberto);
        QCOMPARE(w->menuAbrir->isEnabled(), !aberto);
        for (QAction *a : {w->barraFechar, w->menuFechar, w->barraLimpar, w->menuLimpar, w->barraImprimir, w->menuImprimir,
                           w->barraSalvarEmDisco, w->menuSalvarEmDisco})
            QVERIFY2(a->isEnabled() == aberto, qPrintable(a->objectName()));
    }

    // Shows a type dialog on its own (not through the open command).
    TfrmFiltraCadastro *dialogoSolto()
    {
        // Parented to the main window and stored in frmFiltraCadastro so cleanup() deletes it;
        // shown without modality, and null is returned when it does not become active within 5000
        // ms, which callers check with QVERIFY.
        auto *d = new TfrmFiltraCadastro(w);
        frmFiltraCadastro = d;
        d->show();
        d->activateWindow();
        if (!QTest::qWaitFor([d] { return QApplication::activeWindow() == d; }, 5000))
            return nullptr;
        return d;
    }

private slots:
    // Keeps the application running while tests close or hide windows, as the exit tests do with
    // the main window.
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
    void init()
    {
        // New folder first, then the window showing its initial child, which must be active before
        // any test clicks or types.
        pasta = std::make_unique<PastaTeste>();
        w = new TfrmPrincipal;
        w->mostrarInicial();
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
    }
    void cleanup()
    {
        // Stops collecting messages and drains the list, then fails on any unused answer; the
        // dialog goes before its parent window, and qWait(0) runs pending events, deferred
        // deletions included, before the folder is removed.
        Modal::coletarMensagens(false);
        Modal::mensagensVistas();
        QCOMPARE(Modal::descartar(), 0);
        delete frmFiltraCadastro.data();
        delete w;
        QTest::qWait(0);
        pasta.reset();
    }

    // ------------------------------------------------------- type dialog

    void tipoLayoutInicial()
    {
        TfrmFiltraCadastro *d = dialogoSolto();
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("Tipo de Cadastro"));
        // 109 is the compact height; the later tests use it to tell whether the dialog has
        // expanded.
        QCOMPARE(d->size(), QSize(385, 109));
        // -1 means no radio button of the group is checked yet.
        QCOMPARE(d->botoesTipoFornecimento->checkedId(), -1);
        QCOMPARE(d->botoesCategoria->checkedId(), -1);
        QVERIFY(!d->botaoOk->isEnabled());
        QCOMPARE(d->botaoCancelar->text(), QStringLiteral("&Cancela"));
        // The focus starts inside the type group, on whichever of its buttons takes it.
        QVERIFY(d->caixaTipoFornecimento->isAncestorOf(QApplication::focusWidget()));
        QCOMPARE(d->caixaTipoFornecimento->title(), QStringLiteral("&Cadastro de  "));
        QCOMPARE(d->botoesTipoFornecimento->button(2)->text(), QStringLiteral("Fornecedor de Bens e de Serviço"));
    }

    // Category first: labels set, dialog stays compact; a type then clears
    // the category again; type then category expands it.
    void tipoCategoriaAntesDoTipo()
    {
        TfrmFiltraCadastro *d = dialogoSolto();
        QVERIFY(d);
        // Category chosen before any type: the labels and the 14-character limit follow the
        // category, but the dialog keeps its compact height.
        clicarRadio(d->botoesCategoria->button(1));
        QCOMPARE(d->rotuloCodigo->text(), QStringLiteral("Número do CNPJ"));
        QCOMPARE(d->rotuloExemploErrado->text(), QStringLiteral(" 00.000.000/0000-00 -> Errado"));
        QCOMPARE(d->rotuloExemploCerto->text(), QStringLiteral(" 00000000000000     -> Certo"));
        QCOMPARE(d->editCodigo->maxLength(), 14);
        QCOMPARE(d->height(), 109);
        clicarRadio(d->botoesTipoFornecimento->button(1));
        QCOMPARE(d->categoria, 1); // captured when the focus left the category group
        QCOMPARE(d->botoesCategoria->checkedId(), -1);
        QCOMPARE(d->height(), 109);
        // Type then category expands the dialog to 227 and puts the focus on the code field; both
        // the dialog and the main window hold the chosen type and category.
        clicarRadio(d->botoesCategoria->button(0));
        QCOMPARE(d->height(), 227);
        QCOMPARE(QApplication::focusWidget(), d->editCodigo);
        QCOMPARE(d->tpCad, 1);
        QCOMPARE(w->tpCad, 1);
        QCOMPARE(d->categoria, 0);
        QCOMPARE(w->categoria, 0);
        QCOMPARE(d->rotuloExemploErrado->text(), QStringLiteral(" 000.000.000-00 -> Errado"));
        QCOMPARE(d->rotuloExemploCerto->text(), QStringLiteral(" 00000000000    -> Certo"));
        // The code field's background once the dialog has expanded.
        QCOMPARE(d->editCodigo->palette().color(QPalette::Base), QColor(255, 255, 217));
    }

    // The key rule is judged before the key lands.
    void tipoTeclas_data()
    {
        QTest::addColumn<int>("cat");
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<bool>("backspace");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("okLigado");
        // Category 0 takes 11 characters and category 1 takes 14; the rows expect Ok on when a key
        // arrives while the field already holds one character fewer than the full length: the 11th
        // key turns it on, the 10th does not, and Backspace typed at 10 characters leaves 9 with
        // Ok on.
        QTest::newRow("CPF 11 dígitos") << 0 << "11144477735" << false << "11144477735" << true;
        QTest::newRow("CPF 10 dígitos") << 0 << "1114447773" << false << "1114447773" << false;
        // Typing the 14-key formatted CPF keeps only its first 11 characters, "000.000.000"; the
        // 11th key arrives with 10 already there, so Ok turns on.
        QTest::newRow("CPF formatado cortado") << 0 << "000.000.000-00" << false << "000.000.000" << true;
        QTest::newRow("Backspace aos 10") << 0 << "1114447773" << true << "111444777" << true;
        // Letters are stored in capitals: the lowercase "a" typed appears as "A".
        QTest::newRow("letras em maiúsculas") << 0 << "1114447773a" << false << "1114447773A" << true;
        QTest::newRow("CNPJ 14") << 1 << "11222333000181" << false << "11222333000181" << true;
        QTest::newRow("CNPJ 13") << 1 << "1122233300018" << false << "1122233300018" << false;
        QTest::newRow("CNPJ alfanumérico") << 1 << "12abc34501de35" << false << "12ABC34501DE35" << true;
    }
    void tipoTeclas()
    {
        QFETCH(int, cat);
        QFETCH(QString, teclas);
        QFETCH(bool, backspace);
        QFETCH(QString, texto);
        QFETCH(bool, okLigado);
        TfrmFiltraCadastro *d = dialogoSolto();
        QVERIFY(d);
        clicarRadio(d->botoesTipoFornecimento->button(0));
        clicarRadio(d->botoesCategoria->button(cat));
        teclar(teclas);
        if (backspace)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        // When Ok is on, the focus has moved to it.
        QCOMPARE(d->editCodigo->text(), texto);
        QCOMPARE(d->botaoOk->isEnabled(), okLigado);
        if (okLigado)
            QCOMPARE(QApplication::focusWidget(), d->botaoOk);
    }

    // Ok with a number that fails the check: message, field emptied, Ok off.
    void tipoNumeroInvalido_data()
    {
        QTest::addColumn<int>("cat");
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<bool>("backspace");
        QTest::addColumn<bool>("trocarCategoria");
        QTest::addColumn<QString>("mensagem");
        // Every row leaves Ok enabled before the click; the message names CPF or CNPJ by the
        // category chosen at the moment of the click.
        QTest::newRow("dígito errado") << 0 << "11144477734" << false << false << "Número do CPF não é válido";
        QTest::newRow("Backspace aos 10") << 0 << "1114447773" << true << false << "Número do CPF não é válido";
        QTest::newRow("com letra") << 0 << "1114447773a" << false << false << "Número do CPF não é válido";
        // Typing a CPF and then switching to the CNPJ category empties the field but leaves Ok on,
        // so the click judges an empty CNPJ.
        QTest::newRow("categoria trocada") << 0 << "11144477735" << false << true << "Número do CNPJ não é válido";
    }
    void tipoNumeroInvalido()
    {
        QFETCH(int, cat);
        QFETCH(QString, teclas);
        QFETCH(bool, backspace);
        QFETCH(bool, trocarCategoria);
        QFETCH(QString, mensagem);
        TfrmFiltraCadastro *d = dialogoSolto();
        QVERIFY(d);
        clicarRadio(d->botoesTipoFornecimento->button(2));
        clicarRadio(d->botoesCategoria->button(cat));
        teclar(teclas);
        if (backspace)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        if (trocarCategoria) {
            clicarRadio(d->botoesCategoria->button(1));
            QVERIFY(d->editCodigo->text().isEmpty()); // emptied, but Ok stays on
        }
        QVERIFY(d->botaoOk->isEnabled());
        QString titulo, texto;
        // Registered before the click, since the error message is modal and the click returns only
        // after it is answered.
        Modal::responderMensagem(1, &titulo, &texto);
        QTest::mouseClick(d->botaoOk, Qt::LeftButton);
        QVERIFY(respondido());
        QCOMPARE(titulo, QStringLiteral("Erro"));
        QCOMPARE(texto, mensagem);
        // After the error: field empty, Ok off, dialog still showing, no form and no registration
        // file written.
        QVERIFY(d->editCodigo->text().isEmpty());
        QVERIFY(!d->botaoOk->isEnabled());
        QVERIFY(d->isVisible());
        QVERIFY(!frmCadastro);
        QVERIFY(!pasta->iniExiste());
    }

    void tipoCanceladoNaoDeixaArquivo_data()
    {
        QTest::addColumn<bool>("caixaFechar");
        QTest::newRow("Cancela") << false;
        QTest::newRow("caixa de fechar") << true;
    }
    void tipoCanceladoNaoDeixaArquivo()
    {
        QFETCH(bool, caixaFechar);
        // Only nine digits are typed, so the dialog is left either through Cancel or through its
        // close box, with Ok never used.
        Modal::quando([](QWidget *d) { return ativo(d, "TfrmFiltraCadastro"); },
                      [=](QWidget *d) {
                          auto *f = qobject_cast<TfrmFiltraCadastro *>(d);
                          clicarRadio(f->botoesTipoFornecimento->button(0));
                          clicarRadio(f->botoesCategoria->button(0));
                          QTest::keyClicks(f->editCodigo, QStringLiteral("111444777"));
                          if (caixaFechar)
                              f->close();
                          else
                              QTest::mouseClick(f->botaoCancelar, Qt::LeftButton);
                      });
        w->barraAbrir->trigger();
        QVERIFY(respondido());
        // 1 marks an open begun as a new registration; it stays 1 after the cancel, with no file
        // written and the initial child kept.
        QCOMPARE(w->novoCadastro, 1);
        QVERIFY(!pasta->iniExiste());
        QVERIFY(!frmCadastro);
        QVERIFY(frmInicial);
        // The window is gone but the object still exists, so the pointer stays non-null.
        QVERIFY(frmFiltraCadastro); // the dialog object outlives its window
        conferirComandos(false);
    }

    // ------------------------------------------------ open, close, clear

    void novoAbreFormulario()
    {
        // Type 2, category 1 and a 14-digit CNPJ.
        novoCadastro(2, 1, QStringLiteral("11222333000181"));
        QCOMPARE(w->novoCadastro, 1);
        // After Ok the dialog object stays, hidden.
        QVERIFY(frmFiltraCadastro && !frmFiltraCadastro->isVisible());
        QTRY_VERIFY(!frmInicial);
        QCOMPARE(w->mdiArea->subWindowList().size(), 1);
        // The form is the only subwindow, shown maximized, once the initial child has gone.
        QVERIFY(w->mdiArea->subWindowList().first()->isMaximized());
        QVERIFY(w->cadastroAtivo());
        conferirComandos(true);
        ArquivoIni ini(pasta->arquivoIni());
        // The 14 typed digits are stored formatted: "11222333000181" becomes "11.222.333/0001-81";
        // CodTpCad holds the type 2 and Categoria the category 1.
        QCOMPARE(ini.lerTexto(QStringLiteral("FORNECEDOR"), QStringLiteral("Codigo")), QStringLiteral("11.222.333/0001-81"));
        QCOMPARE(ini.lerTexto(QStringLiteral("SISTEMA"), QStringLiteral("CodTpCad")), QStringLiteral("2"));
        QCOMPARE(ini.lerTexto(QStringLiteral("SISTEMA"), QStringLiteral("Categoria")), QStringLiteral("1"));
    }

    void onzeZerosAbrem()
    {
        novoCadastro(0, 0, QStringLiteral("00000000000"));
        ArquivoIni ini(pasta->arquivoIni());
        // The eleven zeros go through the same formatting, stored as "000.000.000-00".
        QCOMPARE(ini.lerTexto(QStringLiteral("FORNECEDOR"), QStringLiteral("Codigo")), QStringLiteral("000.000.000-00"));
    }

    // Close stores first; open brings the registration back as it was.
    void fecharGravaEReabre()
    {
        novoCadastro(1, 0, QStringLiteral("11144477735"));
        // The name is typed without leaving the field, so the close command itself must store it.
        frmCadastro->editRazaoSocial->setFocus();
        QTest::keyClicks(frmCadastro->editRazaoSocial, QStringLiteral("Jose da Silva"));
        // A guarded pointer to the form being closed, to wait for its deletion.
        QPointer<TfrmCadastro> antigo = frmCadastro.data();
        w->barraFechar->trigger();
        QTRY_VERIFY(antigo.isNull());
        QVERIFY(!frmCadastro);
        QVERIFY(frmInicial);
        // One subwindow again: the initial child is back.
        QCOMPARE(w->mdiArea->subWindowList().size(), 1);
        conferirComandos(false);
        QVERIFY(!w->rotuloTipoFornecimento->isVisible());
        QCOMPARE(ArquivoIni(pasta->arquivoIni()).lerTexto(QStringLiteral("FORNECEDOR"), QStringLiteral("RazaoNm")),
                 QStringLiteral("Jose da Silva"));

        abrirGravado();
        // Reopening a stored file: novoCadastro is 0 and the dialog's category comes from the
        // file, without the dialog showing.
        QCOMPARE(w->novoCadastro, 0);
        QCOMPARE(frmFiltraCadastro->categoria, 0);
        QCOMPARE(frmCadastro->editRazaoSocial->text(), QStringLiteral("Jose da Silva"));
        QTRY_VERIFY(!frmInicial);
        conferirComandos(true);
    }

    // A stored registration whose activation fails is not opened: one
    // message naming the bad value, no form, the background child and the
    // open command back, and none of the activation's writes in the file
    // (without "SISTEMA" the document list was rebuilt before the category
    // failed). Mended, the same file opens.
    void reaberturaComErro_data()
    {
        // Each row gives the file's lines, the single message expected in "title|text" form as
        // collected, and section and key line pairs that mend the file.
        QTest::addColumn<QStringList>("linhas");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QStringList>("conserto"); // section and key lines that mend the file

        const QString prefixo = QStringLiteral("Erro|O arquivo de cadastro tem um valor inválido em ");
        const QStringList pessoa = {QStringLiteral("[FORNECEDOR]"), QStringLiteral("Codigo=111.444.777-35"),
                                    QStringLiteral("RazaoNm=Maria Exemplo"), QStringLiteral("NatJur=07")};
        const QStringList empresa = {QStringLiteral("[FORNECEDOR]"), QStringLiteral("Codigo=11.222.333/0001-81"),
                                     QStringLiteral("NatJur=16")};
        // With no SISTEMA section the Categoria value is read as empty, so the message quotes "".
        QTest::newRow("sem SISTEMA") << pessoa << prefixo + QStringLiteral("[SISTEMA] Categoria: \"\".")
                                     << QStringList{QStringLiteral("[SISTEMA]"), QStringLiteral("Categoria=0")};
        QTest::newRow("Categoria x") << empresa + QStringList{QStringLiteral("[SISTEMA]"), QStringLiteral("Categoria=x")}
                                     << prefixo + QStringLiteral("[SISTEMA] Categoria: \"x\".")
                                     << QStringList{QStringLiteral("[SISTEMA]"), QStringLiteral("Categoria=1")};
        QTest::newRow("QtdeEntClass x")
            << pessoa + QStringList{QStringLiteral("[SISTEMA]"), QStringLiteral("QtdeEntClass=x"), QStringLiteral("Categoria=0")}
            << prefixo + QStringLiteral("[SISTEMA] QtdeEntClass: \"x\".")
            << QStringList{QStringLiteral("[SISTEMA]"), QStringLiteral("QtdeEntClass=3")};
        // A CapSoc value with letters in FORNECEDOR, in a file whose category is valid.
        QTest::newRow("CapSoc x")
            << empresa + QStringList{QStringLiteral("CapSoc=12abc"), QStringLiteral("[SISTEMA]"), QStringLiteral("Categoria=1")}
            << prefixo + QStringLiteral("[FORNECEDOR] CapSoc: \"12abc\".")
            << QStringList{QStringLiteral("[FORNECEDOR]"), QStringLiteral("CapSoc=12")};
    }
    void reaberturaComErro()
    {
        QFETCH(QStringList, linhas);
        QFETCH(QString, mensagem);
        QFETCH(QStringList, conserto);
        pasta->escreverIniLinhas(linhas);
        const QByteArray antes = pasta->bytesIni();
        // Messages are collected during the open so the test can check that exactly one came up.
        Modal::coletarMensagens();
        w->barraAbrir->trigger();
        assentar();
        QCOMPARE(Modal::mensagensVistas(), QStringList{mensagem});
        QVERIFY(!frmCadastro);
        QVERIFY(frmInicial && frmInicial->isVisible());
        // The initial child becomes the only subwindow again, possibly after a few event rounds.
        QTRY_COMPARE(w->mdiArea->subWindowList().size(), 1);
        QCOMPARE(w->mdiArea->subWindowList().first()->widget(), frmInicial.data());
        conferirComandos(false);
        QVERIFY(!w->rotuloTipoFornecimento->isVisible());
        // The file is byte for byte what was written, so nothing the failed activation wrote
        // stayed.
        QCOMPARE(pasta->bytesIni(), antes);

        // Mended (pairs of section line and key line), it opens.
        {
            ArquivoIni ini(pasta->arquivoIni());
            // Each pair is a line like "[SISTEMA]" and a line like "Categoria=0"; mid(1, size - 2)
            // strips the brackets ("[SISTEMA]", 9 characters, gives the 7 in "SISTEMA"), the key
            // is what precedes the first "=" and the value all that follows it.
            for (int i = 0; i + 1 < conserto.size(); i += 2) {
                const QString chave = conserto.at(i + 1).section(QLatin1Char('='), 0, 0);
                const QString valor = conserto.at(i + 1).section(QLatin1Char('='), 1);
                ini.gravarTexto(conserto.at(i).mid(1, conserto.at(i).size() - 2), chave, valor);
            }
        }
        // The scope above has ended the ArquivoIni object; the main window is made active again
        // before the open command is triggered.
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        abrirGravado();
        assentar();
        // The mended file opens without any message and with the commands in open-registration
        // state.
        QCOMPARE(Modal::mensagensVistas(), QStringList());
        conferirComandos(true);
    }

    // The responsible person of a stored registration survives a reopen:
    // closing, reopening and closing again leaves the file byte for byte as
    // it was, and the dialog comes up with the stored person.
    void responsavelNaReabertura_data()
    {
        QTest::addColumn<QStringList>("linhas");
        QTest::addColumn<bool>("salvar"); // the person is stored by a save to disk first
        // The person in the order the test reads it: Nome, Cargo, LocDT.
        QTest::addColumn<QStringList>("pessoa");
        QTest::newRow("pessoa física, salvo em disco")
            << cadastroPessoaCompleto << true
            << QStringList{QStringLiteral("Maria Exemplo"), QStringLiteral("Titular"), QStringLiteral("BH, 10/05/2001")};
        QTest::newRow("empresa, gravado antes")
            << QStringList{QStringLiteral("[FORNECEDOR]"), QStringLiteral("Codigo=11.222.333/0001-81"),
                           QStringLiteral("RazaoNm=Exemplo Ltda"), QStringLiteral("NatJur=16"),
                           QStringLiteral("[DADOSRESP]"), QStringLiteral("Nome=João Exemplo"),
                           QStringLiteral("Cargo=Diretor"), QStringLiteral("LocDT=Cidade Exemplo, 10/05/2001"),
                           QStringLiteral("[SISTEMA]"), QStringLiteral("Categoria=1")}
            << false
            << QStringList{QStringLiteral("João Exemplo"), QStringLiteral("Diretor"),
                           QStringLiteral("Cidade Exemplo, 10/05/2001")};
    }
    void responsavelNaReabertura()
    {
        QFETCH(QStringList, linhas);
        QFETCH(bool, salvar);
        QFETCH(QStringList, pessoa);
        pasta->escreverIniLinhas(linhas);
        abrirGravado();
        if (salvar) {
            // The dialog fills only Cargo and place/date, the name being already there; the two
            // answers accept the save question and then the copy notice.
            Modal::quando([](QWidget *d) { return ativo(d, "TfrmRespInfor"); },
                          [&pessoa](QWidget *d) {
                              auto *r = qobject_cast<TfrmRespInfor *>(d);
                              r->editCargo->setText(pessoa.at(1));
                              r->editLocalData->setText(pessoa.at(2));
                              QTest::mouseClick(r->botaoOk, Qt::LeftButton);
                          });
            Modal::responderMensagem(1);
            Modal::responderMensagem(1);
            w->barraSalvarEmDisco->trigger();
            QVERIFY(respondido());
            // A confirmed save sets the main window's flag to 1.
            QCOMPARE(w->respConfirmado, 1);
        }
        // Closes the form, waits until it is deleted and reactivates the main window so that the
        // next trigger reaches it.
        auto fechar = [this] {
            QPointer<TfrmCadastro> f = frmCadastro.data();
            w->barraFechar->trigger();
            QTRY_VERIFY(f.isNull());
            w->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(w));
        };
        fechar();
        // The bytes after the first close are the reference that the later reopen-and-close rounds
        // must reproduce.
        const QByteArray antes = pasta->bytesIni();
        ArquivoIni ini(pasta->arquivoIni());
        QCOMPARE((QStringList{ini.lerTexto(QStringLiteral("DADOSRESP"), QStringLiteral("Nome")),
                              ini.lerTexto(QStringLiteral("DADOSRESP"), QStringLiteral("Cargo")),
                              ini.lerTexto(QStringLiteral("DADOSRESP"), QStringLiteral("LocDT"))}),
                 pessoa);

        abrirGravado();
        // The reopened form's dialog exists and carries the stored person.
        QVERIFY(frmRespInfor);
        QCOMPARE((QStringList{frmRespInfor->editNome->text(), frmRespInfor->editCargo->text(),
                              frmRespInfor->editLocalData->text()}),
                 pessoa);
        fechar();
        QCOMPARE(pasta->bytesIni(), antes);

        if (salvar) {
            // A save confirmed by an earlier form still asks, pre-filled.
            abrirGravado();
            QStringList mostrado;
            Modal::quando([](QWidget *d) { return ativo(d, "TfrmRespInfor"); },
                          [&mostrado](QWidget *d) {
                              auto *r = qobject_cast<TfrmRespInfor *>(d);
                              mostrado = {r->editNome->text(), r->editCargo->text(), r->editLocalData->text()};
                              // Only the pre-filled fields are read; Cancel ends the save, so the
                              // file must stay as the reference.
                              r->botaoCancelar->click();
                          });
            w->barraSalvarEmDisco->trigger();
            QVERIFY(respondido());
            QCOMPARE(mostrado, pessoa);
            fechar();
            QCOMPARE(pasta->bytesIni(), antes);
        }
    }

    // The worked example re-saved by an editor as UTF-8 with its byte-order
    // mark opens as the stored registration (no type dialog, no message),
    // and what closing leaves on disk is Windows-1252, byte for byte what
    // the same registration opened and closed from Windows-1252 leaves.
    void utf8ComMarcaAbre()
    {
        // Pass 0 writes the example in Windows-1252, pass 1 the same example as UTF-8 with its
        // byte-order mark; the bytes left after closing each are compared at the end.
        QByteArray depois[2];
        for (int utf8 = 0; utf8 < 2; ++utf8) {
            pasta->escreverIni(utf8 ? linhasUtf8ComMarca(exemploEmpresa()) : linhasCp1252(exemploEmpresa()));
            // The reader must detect the UTF-8 file as UTF-8 and the other as not.
            QCOMPARE(ArquivoIni(pasta->arquivoIni()).lidoComoUtf8(), bool(utf8));
            QStringList modais;
            // Catches any modal window, records its class and closes it; descartar() returning 1
            // shows this answer was never used.
            Modal::quando([](QWidget *) { return true; },
                          [&](QWidget *d) {
                              modais << QString::fromLatin1(d->metaObject()->className());
                              d->close();
                          });
            abrirGravado();
            QCOMPARE(Modal::descartar(), 1); // no modal window came up
            QCOMPARE(modais, QStringList());
            QCOMPARE(w->novoCadastro, 0);
            QCOMPARE(frmFiltraCadastro->categoria, 1);
            QCOMPARE(frmCadastro->editRazaoSocial->text(), QStringLiteral("Construtora Exemplo Ltda"));
            QCOMPARE(frmCadastro->editResponsavelLegal->text(), QStringLiteral("João Exemplo"));
            QCOMPARE(frmCadastro->editEndereco->text(), QStringLiteral("Rua das Acácias, 100"));
            QPointer<TfrmCadastro> f = frmCadastro.data();
            w->barraFechar->trigger();
            QTRY_VERIFY(f.isNull());
            depois[utf8] = pasta->bytesIni();
            // After the close, the file is no longer read as UTF-8.
            QVERIFY(!ArquivoIni(pasta->arquivoIni()).lidoComoUtf8());
        }
        // The UTF-8 pass writes the name with a single byte for its accented letter, and the two
        // passes leave identical files.
        QVERIFY(depois[1].contains("RespLegal=Jo\xE3o Exemplo\r\n"));
        QCOMPARE(depois[1], depois[0]);
    }

    // A stored code longer than 14 characters is a company.
    void categoriaPeloCodigo_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<int>("categoria");
        // The stored code's trimmed length decides: "111.444.777-35" has 14 characters and gives 0
        // even with blanks around it, a 15th character gives 1; the file's own Categoria agrees
        // with the expected value.
        QTest::newRow("14") << "111.444.777-35" << 0;
        QTest::newRow("14 com brancos") << "  111.444.777-35  " << 0;
        QTest::newRow("15") << "111.444.777-351" << 1;
        QTest::newRow("18") << "11.222.333/0001-81" << 1;
    }
    void categoriaPeloCodigo()
    {
        QFETCH(QString, codigo);
        QFETCH(int, categoria);
        pasta->escreverIniLinhas({QStringLiteral("[FORNECEDOR]"), QStringLiteral("Codigo=") + codigo,
                                  QStringLiteral("[SISTEMA]"), QStringLiteral("Categoria=%1").arg(categoria)});
        Modal::coletarMensagens();
        abrirGravado();
        QCOMPARE(frmFiltraCadastro->categoria, categoria);
        // The category is taken from the file without showing the dialog or any message.
        QVERIFY(!frmFiltraCadastro->isVisible());
        QCOMPARE(Modal::mensagensVistas(), QStringList());
    }

    // A file without "FORNECEDOR" is no registration: the type dialog.
    void semFornecedorPedeTipo()
    {
        pasta->escreverIniLinhas({QStringLiteral("[EXTRA]"), QStringLiteral("A=1")});
        const QByteArray antes = pasta->bytesIni();
        bool viu = false;
        Modal::quando([](QWidget *d) { return ativo(d, "TfrmFiltraCadastro"); },
                      [&](QWidget *d) {
                          viu = true;
                          d->close();
                      });
        w->barraAbrir->trigger();
        QVERIFY(respondido());
        QVERIFY(viu);
        QCOMPARE(w->novoCadastro, 1);
        // Closing the type dialog leaves the file untouched.
        QCOMPARE(pasta->bytesIni(), antes);
    }

    // Clearing erases exactly the listed sections (numbered ones 0..N).
    void reiniciarApagaSoAsSecoesDaLista()
    {
        // SISTEMA holds QtdeAtiv=1, QtdeSocio=0, QtdeEntClass=3 and QtdeDocs=2; the expected
        // result keeps EXTRA, ATIVIDADE2, SOCIO1, PAE0, REPRE3 and DOCS3, so with QtdeAtiv=1
        // ATIVIDADE0 and ATIVIDADE1 go while ATIVIDADE2 stays.
        pasta->escreverIniLinhas({
            QStringLiteral("[EXTRA]"), QStringLiteral("Fica=1"),
            QStringLiteral("[FORNECEDOR]"), QStringLiteral("Codigo=111.444.777-35"),
            QStringLiteral("[ENDERECO]"), QStringLiteral("Uf=MG"),
            QStringLiteral("[TEL]"), QStringLiteral("Ddd=31"),
            QStringLiteral("[FAX]"), QStringLiteral("Ddd=31"),
            QStringLiteral("[CEL]"), QStringLiteral("Num=9"),
            QStringLiteral("[OUTROSCONTATOS]"), QStringLiteral("Email=a@b"),
            QStringLiteral("[ENTFISC]"), QStringLiteral("NmFisc=X"),
            QStringLiteral("[DADOSRESP]"), QStringLiteral("Nome=Y"),
            QStringLiteral("[SISTEMA]"), QStringLiteral("QtdeAtiv=1"), QStringLiteral("QtdeEntClass=3"),
            QStringLiteral("QtdeSocio=0"), QStringLiteral("QtdeDocs=2"),
            QStringLiteral("[ATIVIDADE0]"), QStringLiteral("Codigo=001"),
            QStringLiteral("[ATIVIDADE1]"), QStringLiteral("Codigo=002"),
            QStringLiteral("[ATIVIDADE2]"), QStringLiteral("Codigo=003"),
            QStringLiteral("[ENTCLASSE2]"), QStringLiteral("NmClasse=E"),
            QStringLiteral("[SOCIO0]"), QStringLiteral("Nm=S"),
            QStringLiteral("[SOCIO1]"), QStringLiteral("Nm=S"),
            QStringLiteral("[PAE0]"), QStringLiteral("Nm=P"),
            QStringLiteral("[REPRE1]"), QStringLiteral("Nm=R"),
            QStringLiteral("[REPRE2]"), QStringLiteral("Nm=R"),
            QStringLiteral("[REPRE3]"), QStringLiteral("Nm=R"),
            QStringLiteral("[DOCS2]"), QStringLiteral("CodDoc=07"),
            QStringLiteral("[DOCS3]"), QStringLiteral("CodDoc=09"),
        });
        // Called directly, in this order: take the file handle, clear, release it, so the bytes
        // read next are the final ones.
        w->AbrirIni();
        w->ReiniciarCadastro();
        w->FecharIni();
        QCOMPARE(linhasDeBytes(pasta->bytesIni()),
                 (QStringList{QStringLiteral("[EXTRA]"), QStringLiteral("Fica=1"),
                              QStringLiteral("[ATIVIDADE2]"), QStringLiteral("Codigo=003"),
                              QStringLiteral("[SOCIO1]"), QStringLiteral("Nm=S"),
                              QStringLiteral("[PAE0]"), QStringLiteral("Nm=P"),
                              QStringLiteral("[REPRE3]"), QStringLiteral("Nm=R"),
                              QStringLiteral("[DOCS3]"), QStringLiteral("CodDoc=09")}));
    }

    void limparOk()
    {
        novoCadastro(0, 0, QStringLiteral("11144477735"));
        {
            // A section outside the clear's list, written in its own scope after the form opened.
            ArquivoIni ini(pasta->arquivoIni());
            ini.gravarTexto(QStringLiteral("EXTRA"), QStringLiteral("Fica"), QStringLiteral("sim"));
        }
        QString titulo, texto;
        bool tipoDeNovo = false;
        Modal::responderMensagem(1, &titulo, &texto);
        // After Ok the type dialog must come up again: the same object, back at the compact
        // height.
        Modal::quando([](QWidget *d) { return ativo(d, "TfrmFiltraCadastro"); },
                      [&](QWidget *d) {
                          tipoDeNovo = d == frmFiltraCadastro.data() && d->height() == 109;
                          d->close();
                      });
        const QByteArray antes = pasta->bytesIni();
        w->barraLimpar->trigger();
        QVERIFY(respondido());
        QCOMPARE(titulo, QStringLiteral("Atenção"));
        QCOMPARE(texto, perguntaLimpar());
        QVERIFY(tipoDeNovo);
        // The way back: the file as it was, beside it.
        QCOMPARE(lerBytes(pasta->caminho() + QStringLiteral("/Vilgo.anterior.ini")), antes);
        // Only the extra section survives the clear.
        QCOMPARE(secoes(pasta->arquivoIni()), QStringList{QStringLiteral("EXTRA")});
        QVERIFY(frmInicial);
        QTRY_COMPARE(w->mdiArea->subWindowList().size(), 1);
        conferirComandos(false);
    }

    void limparCancelar()
    {
        novoCadastro(0, 0, QStringLiteral("11144477735"));
        const QByteArray antes = pasta->bytesIni();
        QPointer<TfrmCadastro> f = frmCadastro.data();
        // Button 2 refuses the clear: no copy made, file untouched, form still open.
        Modal::responderMensagem(2);
        w->barraLimpar->trigger();
        QVERIFY(respondido());
        QCOMPARE(pasta->bytesIni(), antes);
        QVERIFY(!QFile::exists(Ambiente::arquivoCadastroAnterior()));
        QVERIFY(f && f->isVisible());
        conferirComandos(true);
    }

    // The copy kept before clearing replaces an older one; when it cannot
    // be written (here a folder stands where it goes) the clear does not
    // start: the write error names the copy, the form stays open, the file
    // keeps every section.
    void limparGuardaAnterior_data()
    {
        QTest::addColumn<bool>("recusada");
        QTest::newRow("cópia antiga substituída") << false;
        QTest::newRow("cópia recusada") << true;
    }
    void limparGuardaAnterior()
    {
        QFETCH(bool, recusada);
        pasta->escreverIniLinhas(cadastroPessoaCompleto);
        const QString anterior = Ambiente::arquivoCadastroAnterior();
        // A folder created where the copy goes makes its write fail; otherwise an empty file
        // stands for an older copy to be replaced.
        if (recusada)
            QVERIFY(QDir().mkpath(anterior));
        else
            QVERIFY(QFile(anterior).open(QIODevice::WriteOnly)); // an empty, older copy
        // Messages are collected only during the open, which must produce none; collection then
        // stops so the later answers handle them.
        Modal::coletarMensagens();
        abrirGravado();
        QCOMPARE(Modal::mensagensVistas(), QStringList());
        Modal::coletarMensagens(false);
        const QByteArray antes = pasta->bytesIni();
        QPointer<TfrmCadastro> f = frmCadastro.data();
        QString texto, tituloErro, textoErro;
        // The first answer takes the clear question; the second takes the write error when the
        // copy is refused, or closes the type dialog that follows a clear.
        Modal::responderMensagem(1, nullptr, &texto);
        if (recusada)
            Modal::responderMensagem(1, &tituloErro, &textoErro);
        else
            Modal::quando([](QWidget *d) { return ativo(d, "TfrmFiltraCadastro"); }, [](QWidget *d) { d->close(); });
        w->barraLimpar->trigger();
        QVERIFY(respondido());
        QCOMPARE(texto, perguntaLimpar());
        if (recusada) {
            QCOMPARE(tituloErro, QStringLiteral("Erro"));
            // The error names the copy's path, not the registration file; the clear has not
            // started, so the file and the form are unchanged.
            QVERIFY2(erroEscrita(textoErro, anterior), qPrintable(textoErro));
            QCOMPARE(pasta->bytesIni(), antes);
            QVERIFY(f && f->isVisible());
            conferirComandos(true);
        } else {
            // The older, empty copy now holds the registration as it was before the clear.
            QCOMPARE(lerBytes(anterior), antes);
            QVERIFY(!secoes(pasta->arquivoIni()).contains(QStringLiteral("FORNECEDOR")));
            QTRY_VERIFY(f.isNull());
        }
    }

    // "Sair", closing the window and "Fechar" with the final store refused
    // (the program folder turned read-only while the form is open): the
    // error, then the question; Ok leaves without the last edit, Cancel
    // stays with it, and once writes go through again the store works.
    void deixarComGravacaoRecusada_data()
    {
        QTest::addColumn<QString>("comando");
        QTest::addColumn<int>("resposta");
        // Six rows: each of the three commands answered with Ok (1) and with Cancel (2).
        for (const char *c : {"Sair", "fechar a janela", "Fechar"}) {
            QTest::addRow("%s, Ok", c) << QString::fromUtf8(c) << 1;
            QTest::addRow("%s, Cancelar", c) << QString::fromUtf8(c) << 2;
        }
    }
    void deixarComGravacaoRecusada()
    {
        QFETCH(QString, comando);
        QFETCH(int, resposta);
        novoCadastro(0, 0, QStringLiteral("11144477735"));
        frmCadastro->editRazaoSocial->setFocus();
        QTest::keyClicks(frmCadastro->editRazaoSocial, QStringLiteral("Último Campo"));
        const QByteArray antes = pasta->bytesIni();

        // Makes the program folder refuse writes while the form is open; the test is skipped where
        // that cannot be done.
        auto protegida = std::make_unique<PastaSomenteLeitura>(pasta->caminho());
        if (!protegida->ativa())
            QSKIP("no way to make a folder refuse new files here (Linux: its permission bits, or a read-only "
                  "bind mount as root; Windows: a rule denying new files, which Wine does not enforce)");
        // Leaving the program, by menu or by closing the window, asks first whether to exit; the
        // close command goes straight to the store.
        const bool sair = comando != QLatin1String("Fechar");
        QString sairTexto, erroTitulo, erroTexto, perguntaTitulo, perguntaTexto;
        // Answers in the order the messages come: the exit question when leaving, then the write
        // error, then the leave-anyway question answered with the row's button.
        if (sair)
            Modal::responderMensagem(1, nullptr, &sairTexto);
        Modal::responderMensagem(1, &erroTitulo, &erroTexto);
        Modal::responderMensagem(resposta, &perguntaTitulo, &perguntaTexto);
        if (comando == QLatin1String("Sair"))
            w->menuSair->trigger();
        else if (sair)
            w->close();
        else
            w->barraFechar->trigger();
        QVERIFY(respondido());
        // Writes are allowed again before the checks, so the Cancel branch can close and store.
        protegida.reset();

        if (sair)
            QCOMPARE(sairTexto, QStringLiteral("Deseja sair do Programa ?"));
        QCOMPARE(erroTitulo, QStringLiteral("Erro"));
        QVERIFY2(erroEscrita(erroTexto, pasta->arquivoIni()), qPrintable(erroTexto));
        QCOMPARE(perguntaTitulo, QStringLiteral("Atenção"));
        QCOMPARE(perguntaTexto, kSairMesmoAssim);
        // The refused store left the file as it was.
        QCOMPARE(pasta->bytesIni(), antes);
        if (resposta == 1) {
            if (sair) {
                // Ok while leaving the program hides the main window; Ok on the close command
                // removes the form and brings the initial child back.
                QVERIFY(!w->isVisible());
            } else {
                QTRY_VERIFY(!frmCadastro);
                QVERIFY(frmInicial);
                conferirComandos(false);
            }
            return;
        }
        QVERIFY(w->isVisible());
        QVERIFY(frmCadastro && frmCadastro->isVisible());
        QCOMPARE(frmCadastro->editRazaoSocial->text(), QStringLiteral("Último Campo"));
        // Writes go through again: closing now stores the kept edit.
        w->barraFechar->trigger();
        QTRY_VERIFY(!frmCadastro);
        QCOMPARE(ArquivoIni(pasta->arquivoIni()).lerTexto(QStringLiteral("FORNECEDOR"), QStringLiteral("RazaoNm")),
                 QStringLiteral("Último Campo"));
    }

    // A count that is not a number stops the clear half-way: the message
    // names it, form closed, no background child, no type dialog.
    void limparComContagemInvalida()
    {
        // QtdeAtiv=1 with one activity section and a DOCS0 section; the file is opened before the
        // document count is spoiled.
        pasta->escreverIniLinhas({QStringLiteral("[FORNECEDOR]"), QStringLiteral("Codigo=111.444.777-35"),
                                  QStringLiteral("[SISTEMA]"), QStringLiteral("Categoria=0"), QStringLiteral("QtdeAtiv=1"),
                                  QStringLiteral("[ATIVIDADE0]"), QStringLiteral("Codigo=001"),
                                  QStringLiteral("[DOCS0]"), QStringLiteral("CodDoc=04")});
        Modal::coletarMensagens();
        abrirGravado();
        QCOMPARE(Modal::mensagensVistas(), QStringList());
        // Activation rebuilt the document list; spoil its count afterwards.
        ArquivoIni(pasta->arquivoIni()).gravarTexto(QStringLiteral("SISTEMA"), QStringLiteral("QtdeDocs"), QStringLiteral("x"));
        QPointer<TfrmCadastro> f = frmCadastro.data();
        Modal::responderMensagem(1);
        w->barraLimpar->trigger();
        QVERIFY(respondido());
        // The clear stops at the document count: FORNECEDOR and ATIVIDADE0 are already gone,
        // SISTEMA and DOCS0 remain, and no subwindow is left at all.
        QCOMPARE(Modal::mensagensVistas(),
                 QStringList{QStringLiteral("Erro|O arquivo de cadastro tem um valor inválido em [SISTEMA] QtdeDocs: \"x\".")});
        QTRY_VERIFY(f.isNull());
        QVERIFY(!frmCadastro);
        QVERIFY(!frmInicial);
        QCOMPARE(w->mdiArea->subWindowList().size(), 0);
        conferirComandos(false);
        const QStringList resto = secoes(pasta->arquivoIni());
        QVERIFY(!resto.contains(QStringLiteral("FORNECEDOR")));
        QVERIFY(!resto.contains(QStringLiteral("ATIVIDADE0")));
        QVERIFY(resto.contains(QStringLiteral("SISTEMA")));
        QVERIFY(resto.contains(QStringLiteral("DOCS0")));
    }

    // Exit with Ok while the form is open stores the field being typed.
    void sairGravaFormulario()
    {
        novoCadastro(0, 0, QStringLiteral("11144477735"));
        frmCadastro->editRazaoSocial->setFocus();
        QTest::keyClicks(frmCadastro->editRazaoSocial, QStringLiteral("Ana Sem Sair"));
        // Button 2 refuses the exit: the window stays and the typed name is still in the field.
        Modal::responderMensagem(2);
        w->menuSair->trigger();
        QVERIFY(respondido());
        QVERIFY(w->isVisible());
        QVERIFY(frmCadastro && frmCadastro->editRazaoSocial->text() == QStringLiteral("Ana Sem Sair"));
        // Closing the window with Ok leaves the program and stores the field being typed.
        Modal::responderMensagem(1);
        w->close();
        QVERIFY(respondido());
        QVERIFY(!w->isVisible());
        QCOMPARE(ArquivoIni(pasta->arquivoIni()).lerTexto(QStringLiteral("FORNECEDOR"), QStringLiteral("RazaoNm")),
                 QStringLiteral("Ana Sem Sair"));
    }

    // ------------------------------------------------ print and save

    void pendenciasRecusam_data()
    {
        QTest::addColumn<bool>("imprimir");
        QTest::newRow("imprimir") << true;
        QTest::newRow("salvar") << false;
    }
    void pendenciasRecusam()
    {
        QFETCH(bool, imprimir);
        novoCadastro(0, 0, QStringLiteral("11144477735"));
        // The pending list is computed before the command so the expected message quotes the same
        // list.
        const QString pendencias = frmCadastro->VerificarPendencias();
        QVERIFY(!pendencias.isEmpty());
        QString titulo, texto;
        Modal::responderMensagem(1, &titulo, &texto);
        (imprimir ? w->barraImprimir : w->barraSalvarEmDisco)->trigger();
        QVERIFY(respondido());
        QCOMPARE(titulo, QStringLiteral("Aviso"));
        const QString prefixo = imprimir
            ? QStringLiteral("A impressão não pode ser efetuada Agora, devido à existência de pendência(s). Você não preencheu o(s) campo(s): ")
            : QStringLiteral("O Arquivo não pode ser salvo Agora, devido à existência de pendência(s). Você não preencheu o(s) campo(s): ");
        QCOMPARE(texto, prefixo + pendencias);
        // The print command sets print mode to 1 even when refused; the save command leaves 0; the
        // responsible-person dialog never shows.
        QCOMPARE(w->modoImpressao, imprimir ? 1 : 0);
        QVERIFY(!frmRespInfor || !frmRespInfor->isVisible());
    }

    // Print mode refuses a Nome of blanks; save mode takes it as typed.
    void nomeEmBranco_data()
    {
        QTest::addColumn<bool>("imprimir");
        QTest::newRow("imprimir recusa") << true;
        QTest::newRow("salvar aceita") << false;
    }
    void nomeEmBranco()
    {
        QFETCH(bool, imprimir);
        // A complete natural-person registration, with no pending field.
        pasta->escreverIniLinhas(cadastroPessoaCompleto);
        Modal::coletarMensagens();
        abrirGravado();
        QCOMPARE(Modal::mensagensVistas(), QStringList());
        QCOMPARE(frmCadastro->VerificarPendencias(), QString());
        Modal::coletarMensagens(false);
        QByteArray antes;
        QString nomeInicial, focoInicial, titulo, texto;
        Modal::quando([](QWidget *d) { return ativo(d, "TfrmRespInfor"); },
                      [&](QWidget *d) {
                          auto *r = qobject_cast<TfrmRespInfor *>(d);
                          nomeInicial = r->editNome->text();
                          focoInicial = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
                          r->editNome->setText(QStringLiteral("   "));
                          r->editCargo->setText(QStringLiteral("Sócia"));
                          r->editLocalData->setText(QStringLiteral("BH, 10/05/2001"));
                          // The bytes are taken inside the handler, just before Ok, so the final
                          // comparison covers only what Ok and the steps after it wrote.
                          antes = pasta->bytesIni();
                          QTest::mouseClick(r->botaoOk, Qt::LeftButton);
                      });
        // Button 1 takes the print notice; button 2 cancels the save question that follows the
        // accepted blank name.
        Modal::responderMensagem(imprimir ? 1 : 2, &titulo, &texto);
        if (imprimir) // the dialog stays open after the notice: cancel it
            Modal::quandoClasse("TfrmRespInfor", [](QWidget *d) { qobject_cast<TfrmRespInfor *>(d)->botaoCancelar->click(); });
        (imprimir ? w->barraImprimir : w->barraSalvarEmDisco)->trigger();
        QVERIFY(respondido());
        // The name field comes pre-filled with the registration's own name and the focus on the
        // field named Edit3.
        QCOMPARE(nomeInicial, QStringLiteral("Maria Exemplo")); // a natural person answers for itself
        QCOMPARE(focoInicial, QStringLiteral("Edit3"));
        if (imprimir) {
            QCOMPARE(titulo, QStringLiteral("Atenção"));
            QCOMPARE(texto, QStringLiteral("Para começar a impressão você deve informar os dados: Nome, Cargo e Local/Data"));
        } else {
            // Accepted; then Cancel on the question stores and copies nothing.
            QCOMPARE(titulo, QStringLiteral("Gravando Arquivo em Disco"));
            QCOMPARE(texto, perguntaGravar(pasta->destino()));
            QVERIFY(!QFile::exists(pasta->destino()));
        }
        QCOMPARE(linhasDeBytes(pasta->bytesIni()), linhasDeBytes(antes));
        // Neither path confirms a save, so the flag stays 0.
        QCOMPARE(w->respConfirmado, 0);
    }

    void salvarCopia()
    {
        pasta->escreverIniLinhas(cadastroPessoaCompleto);
        Modal::coletarMensagens();
        abrirGravado();
        Modal::coletarMensagens(false);
        Modal::quando([](QWidget *d) { return ativo(d, "TfrmRespInfor"); },
                      [](QWidget *d) {
                          auto *r = qobject_cast<TfrmRespInfor *>(d);
                          r->editCargo->setText(QStringLiteral("Titular"));
                          r->editLocalData->setText(QStringLiteral("BH, 10/05/2001"));
                          QTest::mouseClick(r->botaoOk, Qt::LeftButton);
                      });
        QString texto;
        // Answers in order: the save question, then the copy notice, whose text is captured.
        Modal::responderMensagem(1);
        Modal::responderMensagem(1, nullptr, &texto);
        w->barraSalvarEmDisco->trigger();
        QVERIFY(respondido());
        QCOMPARE(texto, avisoCopiado(pasta->destino()));
        QCOMPARE(w->respConfirmado, 1);
        QFile copia(pasta->destino());
        QVERIFY(copia.open(QIODevice::ReadOnly));
        // The copy is byte for byte the registration file.
        QCOMPARE(copia.readAll(), pasta->bytesIni());
        copia.close();
        ArquivoIni ini(pasta->arquivoIni());
        QCOMPARE(ini.lerTexto(QStringLiteral("DADOSRESP"), QStringLiteral("Cargo")), QStringLiteral("Titular"));
        QCOMPARE(ini.lerTexto(QStringLiteral("DADOSRESP"), QStringLiteral("Nome")), QStringLiteral("Maria Exemplo"));
        QVERIFY(frmCadastro->ini()); // handle back

        // Saving again skips the dialog and replaces the copy.
        frmCadastro->editRazaoSocial->setText(QStringLiteral("Maria Exemplo Segunda"));
        // With the flag set, no dialog opens: the first answer captures the save question, the
        // second takes the notice.
        Modal::responderMensagem(1, nullptr, &texto);
        Modal::responderMensagem(1);
        w->barraSalvarEmDisco->trigger();
        QVERIFY(respondido());
        QCOMPARE(texto, perguntaGravar(pasta->destino()));
        QVERIFY(copia.open(QIODevice::ReadOnly));
        const QByteArray segunda = copia.readAll();
        QCOMPARE(segunda, pasta->bytesIni());
        QVERIFY(segunda.contains("Maria Exemplo Segunda"));
    }

    // A destination that cannot be written (on Windows, c:\ for a standard
    // user): the notice names it and points to "Outra pasta…", the flag is
    // unchanged, and the form keeps storing.
    void salvarDestinoInvalido_data()
    {
        QTest::addColumn<QString>("caso");
        // Three destinations that cannot be written: a path under missing folders, a folder that
        // refuses new files, and a read-only Vilgo.ini already in place.
        QTest::newRow("pasta inexistente") << "inexistente";
        // Windows: Wine enforces neither a folder's access list nor its
        // read-only attribute; a read-only Vilgo.ini already there stands
        // in for the folder that refuses.
        QTest::newRow("pasta que recusa arquivos novos") << "pasta somente leitura";
        QTest::newRow("Vilgo.ini somente leitura no destino") << "arquivo somente leitura";
    }
    void salvarDestinoInvalido()
    {
        QFETCH(QString, caso);
        pasta->escreverIniLinhas(cadastroPessoaCompleto);
        // By default, a path two folder levels below the test folder that do not exist.
        QString destino = QDir(pasta->caminho()).filePath(QStringLiteral("nao/existe/Vilgo.ini"));
        std::unique_ptr<PastaSomenteLeitura> somenteLeitura;
        const QString pastaDestino = QDir(pasta->caminho()).filePath(QStringLiteral("recusa"));
        if (caso != QLatin1String("inexistente")) {
            QVERIFY(QDir().mkpath(pastaDestino));
            destino = QDir(pastaDestino).filePath(QStringLiteral("Vilgo.ini"));
        }
        if (caso == QLatin1String("pasta somente leitura")) {
#ifdef Q_OS_WIN
            QSKIP("Wine enforces no folder access list; the missing folder row runs here (and the read-only "
                  "Vilgo.ini row on Windows)");
#else
            somenteLeitura = std::make_unique<PastaSomenteLeitura>(pastaDestino);
            if (!somenteLeitura->ativa())
                QSKIP("cannot make a folder refuse new files here");
#endif
        }
        QByteArray antes;
        if (caso == QLatin1String("arquivo somente leitura")) {
#ifndef Q_OS_WIN
            QSKIP("a rename over a read-only file is refused on Windows only");
#else
            if (sobWine())
                QSKIP("Wine renames over a read-only file; Windows refuses (the missing folder row runs here)");
            antes = "[FORNECEDOR]\r\nRazaoNm=Outra\r\n";
            QFile f(destino);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(antes);
            f.close();
            QVERIFY(QFile::setPermissions(destino, QFile::ReadOwner | QFile::ReadUser));
#endif
        }
        // Redirects the copy to the chosen destination for this test.
        Ambiente::definirDestinoCopia(destino);
        Modal::coletarMensagens();
        abrirGravado();
        Modal::coletarMensagens(false);
        Modal::quando([](QWidget *d) { return ativo(d, "TfrmRespInfor"); },
                      [](QWidget *d) {
                          auto *r = qobject_cast<TfrmRespInfor *>(d);
                          r->editCargo->setText(QStringLiteral("Titular"));
                          r->editLocalData->setText(QStringLiteral("BH"));
                          QTest::mouseClick(r->botaoOk, Qt::LeftButton);
                      });
        QString titulo, texto;
        // The first answer accepts the save question; the second captures the error.
        Modal::responderMensagem(1);
        Modal::responderMensagem(1, &titulo, &texto);
        w->barraSalvarEmDisco->trigger();
        QVERIFY(respondido());
        QCOMPARE(titulo, QStringLiteral("Erro"));
        const QString outraPasta = QStringLiteral(" Para gravar em outra pasta (um pen drive, por exemplo), use "
                                                  "\"Salvar em Disco\" de novo e escolha \"Outra pasta…\".");
        // The error is the write-error text followed by the hint; the hint is cut off and what
        // remains must name the destination.
        QVERIFY2(texto.endsWith(outraPasta), qPrintable(texto));
        texto.chop(outraPasta.size());
        QVERIFY2(erroEscrita(texto, destino), qPrintable(texto));
        QCOMPARE(w->respConfirmado, 0);
        // With no file placed beforehand none must exist; otherwise the read-only file keeps its
        // content and gets write permission back so the folder can be removed.
        if (antes.isEmpty()) {
            QVERIFY(!QFile::exists(destino));
        } else {
            QFile f(destino);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), antes);
            f.close();
            QFile::setPermissions(destino, QFile::ReadOwner | QFile::WriteOwner);
        }
        // No other file whose name contains "Vilgo.ini." stays in the destination's folder.
        QCOMPARE(QDir(QFileInfo(destino).path()).entryList(QDir::Files).filter(QStringLiteral("Vilgo.ini.")), QStringList());
        QVERIFY(frmCadastro->ini());
        frmCadastro->editRazaoSocial->setText(QStringLiteral("Depois da Falha"));
        // The handle is back after the failure, so the form still stores its fields.
        frmCadastro->GravarCampos();
        QCOMPARE(ArquivoIni(pasta->arquivoIni()).lerTexto(QStringLiteral("FORNECEDOR"), QStringLiteral("RazaoNm")),
                 QStringLiteral("Depois da Falha"));
    }

    // "Outra pasta…" in the save question: the folder chooser, the copy
    // named Vilgo.ini there (the default destination untouched), a
    // question before replacing a different Vilgo.ini, and a chooser
    // cancelled back to the question.
    void salvarOutraPasta_data()
    {
        QTest::addColumn<QString>("caso");
        // Four cases: an empty folder, a different Vilgo.ini replaced, the same kept, and the
        // folder chooser cancelled.
        QTest::newRow("pasta vazia") << "vazia";
        QTest::newRow("Vilgo.ini diferente, substituir") << "substituir";
        QTest::newRow("Vilgo.ini diferente, manter") << "manter";
        QTest::newRow("seletor cancelado") << "cancelado";
    }
    void salvarOutraPasta()
    {
        QFETCH(QString, caso);
        pasta->escreverIniLinhas(cadastroPessoaCompleto);
        const QString outra = pasta->caminho() + QStringLiteral("/pendrive");
        const QString copia = outra + QStringLiteral("/Vilgo.ini");
        QVERIFY(QDir().mkpath(outra));
        // A different registration placed as Vilgo.ini in the chosen folder for the replace and
        // keep cases.
        const QByteArray alheio = "[FORNECEDOR]\r\nCodigo=418.736.205-35\r\n";
        if (caso == QLatin1String("substituir") || caso == QLatin1String("manter")) {
            QFile f(copia);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(alheio);
        }
        Modal::coletarMensagens();
        abrirGravado();
        QCOMPARE(Modal::mensagensVistas(), QStringList());
        Modal::coletarMensagens(false);

        Modal::quando([](QWidget *d) { return ativo(d, "TfrmRespInfor"); },
                      [](QWidget *d) {
                          auto *r = qobject_cast<TfrmRespInfor *>(d);
                          r->editCargo->setText(QStringLiteral("Titular"));
                          r->editLocalData->setText(QStringLiteral("BH, 10/05/2001"));
                          QTest::mouseClick(r->botaoOk, Qt::LeftButton);
                      });
        QString pergunta, substituir, aviso;
        QString inicioSeletor;
        // Answers any message dialog by reading its text from the lblMens label and clicking the
        // btnOutra button.
        auto outraPasta = [&pergunta](QWidget *d) {
            pergunta = d->findChild<QLabel *>(QStringLiteral("lblMens"))->text();
            d->findChild<QPushButton *>(QStringLiteral("btnOutra"))->click();
        };
        Modal::quando([](QWidget *d) { return d->inherits("TfrmMensagem"); }, outraPasta);
        if (caso == QLatin1String("cancelado")) {
            Modal::quandoClasse("QFileDialog", [&](QWidget *d) {
                inicioSeletor = qobject_cast<QFileDialog *>(d)->directory().absolutePath();
                qobject_cast<QFileDialog *>(d)->reject();
            });
            // The rejected chooser brings the save question back; it is cancelled with button 2,
            // and its text is captured again into the same string.
            Modal::responderMensagem(2, nullptr, &pergunta); // back to the question: Cancel
        } else {
            Modal::quandoClasse("QFileDialog", [&](QWidget *d) {
                auto *seletor = qobject_cast<QFileDialog *>(d);
                inicioSeletor = seletor->directory().absolutePath();
                // The chooser is moved to the other folder and accepted.
                seletor->setDirectory(outra);
                static_cast<QDialog *>(seletor)->accept();
            });
            // The replace question appears only when a different Vilgo.ini is there; the copy
            // notice only when the copy is made, so not when the file is kept.
            if (caso != QLatin1String("vazia"))
                Modal::responderMensagem(caso == QLatin1String("substituir") ? 1 : 2, nullptr, &substituir);
            if (caso != QLatin1String("manter"))
                Modal::responderMensagem(1, nullptr, &aviso);
        }
        w->barraSalvarEmDisco->trigger();
        QVERIFY(respondido());

        QCOMPARE(pergunta, perguntaGravar(pasta->destino()));
        // The chooser starts where the default copy would go.
        QCOMPARE(inicioSeletor, QFileInfo(pasta->destino()).absolutePath());
        // The default destination is never written in any case.
        QVERIFY(!QFile::exists(pasta->destino()));
        const bool copiou = caso == QLatin1String("vazia") || caso == QLatin1String("substituir");
        if (caso == QLatin1String("substituir") || caso == QLatin1String("manter"))
            QCOMPARE(substituir, QStringLiteral("Já existe em ") + nativo(outra)
                                     + QStringLiteral(" um arquivo Vilgo.ini diferente deste cadastro. Deseja substituí-lo?"));
        // The copy holds the registration when made, the foreign file when kept, and nothing when
        // the chooser was cancelled.
        QCOMPARE(lerBytes(copia), copiou ? pasta->bytesIni() : caso == QLatin1String("manter") ? alheio : QByteArray());
        QCOMPARE(w->respConfirmado, copiou ? 1 : 0);
        if (copiou)
            QCOMPARE(aviso, avisoCopiado(copia));
        QVERIFY(frmCadastro->ini()); // the form's handle is back in every case

        // The second save finds the same content there, so it replaces it without asking.
        if (caso == QLatin1String("substituir")) {
            // The same registration again: nothing to ask before replacing.
            Modal::quando([](QWidget *d) { return d->inherits("TfrmMensagem"); }, outraPasta);
            Modal::quandoClasse("QFileDialog", [&](QWidget *d) {
                auto *seletor = qobject_cast<QFileDialog *>(d);
                seletor->setDirectory(outra);
                static_cast<QDialog *>(seletor)->accept();
            });
            Modal::responderMensagem(1, nullptr, &aviso);
            aviso.clear();
            w->barraSalvarEmDisco->trigger();
            QVERIFY(respondido());
            QCOMPARE(aviso, avisoCopiado(copia));
            QCOMPARE(lerBytes(copia), pasta->bytesIni());
        }
    }

    // The pending list of a new company whose documents have no dates yet
    // is long: the message dialog grows to show it whole.
    void pendenciasLongasLegiveis()
    {
        // Type 0, category 1, a new company with a 14-digit CNPJ.
        novoCadastro(0, 1, QStringLiteral("48392017000168"));
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        frmCadastro->comboNaturezaJuridica->setFocus(Qt::MouseFocusReason);
        // Natureza 16 chosen from the combo, with focus given first as a mouse would.
        escolher(frmCadastro->comboNaturezaJuridica, QStringLiteral("16"));
        // Each date field entered and left blank.
        frmCadastro->paginas->setCurrentWidget(frmCadastro->paginaDocumentos);
        assentar();
        QList<TDateEdit *> datas;
        for (TDateEdit *d : frmCadastro->datasDocumentos)
            if (d->isVisible())
                datas << d;
        QCOMPARE(datas.size(), 5);
        datas << datas.first();
        for (TDateEdit *d : datas) {
            d->setFocus(Qt::MouseFocusReason);
            assentar();
        }
        const QString pendencias = frmCadastro->VerificarPendencias();
        // One pending line per blank date, five in all.
        QVERIFY2(pendencias.count(QStringLiteral("Datas de emissão dos documentos.")) == 5, qPrintable(pendencias));
        QSize tamanho;
        bool inteiro = false;
        QString texto;
        Modal::quando([](QWidget *d) { return d->inherits("TfrmMensagem"); },
                      [&](QWidget *d) {
                          auto *m = qobject_cast<TfrmMensagem *>(d);
                          texto = m->rotuloTexto->text();
                          tamanho = m->size();
                          // Whole means no vertical scroll bar and a label whose height for its
                          // width fits in the viewport.
                          inteiro = !m->areaTexto->verticalScrollBar()->isVisible()
                                 && m->rotuloTexto->heightForWidth(m->rotuloTexto->width())
                                        <= m->areaTexto->viewport()->height();
                          m->btnOk->click();
                      });
        w->barraImprimir->trigger();
        QVERIFY(respondido());
        QVERIFY2(texto.endsWith(pendencias), qPrintable(texto));
        // The dialog must grow past 321 by 177 in at least one direction.
        QVERIFY2(tamanho.width() > 321 || tamanho.height() > 177, "grows with the list");
        QVERIFY(inteiro);
    }

    // A confirmed save from an earlier form does not carry over to the
    // fresh, empty dialog of a reopened form.
    void confirmadoComDialogoNovo()
    {
        pasta->escreverIniLinhas(cadastroPessoaCompleto);
        Modal::coletarMensagens();
        abrirGravado();
        Modal::coletarMensagens(false);
        // The flag is forced to 1 with a freshly opened form; the dialog must still come up, and
        // Cancel leaves no copy.
        w->respConfirmado = 1;
        bool dialogo = false;
        Modal::quando([](QWidget *d) { return ativo(d, "TfrmRespInfor"); },
                      [&](QWidget *d) {
                          dialogo = true;
                          qobject_cast<TfrmRespInfor *>(d)->botaoCancelar->click();
                      });
        w->barraSalvarEmDisco->trigger();
        QVERIFY(respondido());
        QVERIFY(dialogo);
        QVERIFY(!QFile::exists(pasta->destino()));
    }
};

int main(int argc, char **argv)
{
    // The program's own application object is used here instead of a plain QApplication.
    Aplicacao app(argc, argv);
    TstFluxos t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_ui_fluxos.moc"
