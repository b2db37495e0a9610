// The activity dialog and the search dialog, driven through their widgets
// over a temporary program folder with the shipped reference files.
#include "TestUtil.h"

#include "data/ArquivoIni.h"
#include "data/Cp1252.h"
#include "form/TfrmCadastro.h"
#include "lookup/Referencia.h"
#include "lookup/TfrmFornecimento.h"
#include "lookup/Dobra.h"
#include "lookup/TfrmLocalizar.h"
#include "app/Ambiente.h"
#include "shell/JanelasAtuais.h"
#include "shell/TfrmPrincipal.h"
#include "shell/TfrmRespInfor.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>
#include <memory>

namespace {

// Collects the text of every row, top to bottom, so a whole list can be compared in one QCOMPARE
// against lines taken from the reference file.
QStringList itens(const QListWidget *l)
{
    QStringList s;
    for (int i = 0; i < l->count(); ++i)
        s << l->item(i)->text();
    return s;
}

// Same as itens for a combo box: each entry's text in index order, including entries before the
// current one.
QStringList itensCombo(const QComboBox *c)
{
    QStringList s;
    for (int i = 0; i < c->count(); ++i)
        s << c->itemText(i);
    return s;
}

QString atividade(const QString &codigo)
{
    // The lookup's result is dereferenced with no check, so each code passed here must exist in
    // the shipped Atividade.txt; list rows are compared with these whole lines.
    return *Referencia::localizarAtividade(Ambiente::arquivoReferencia("Atividade.txt"), codigo);
}

QStringList grupo(const QString &g)
{
    // Every reference line of group g in file order, which is what the group list shows before
    // chosen activities are left out.
    return Referencia::listarGrupo(Ambiente::arquivoReferencia("Atividade.txt"), g);
}

// The registration file's lines for a supply type and a list of activity codes.
QStringList ini(const QString &tipo, const QStringList &codigos)
{
    QStringList l{"[SISTEMA]", "CodTpCad=" + tipo, "Categoria=1"};
    // The count key is written only when there are codes, so an empty list gives a [SISTEMA]
    // section with no QtdeAtiv at all.
    if (!codigos.isEmpty())
        l << QStringLiteral("QtdeAtiv=%1").arg(codigos.size());
    // Sections are numbered from 0. For example, {"003", "017"} adds [ATIVIDADE0] Codigo=003 and
    // then [ATIVIDADE1] Codigo=017 after QtdeAtiv=2.
    for (int i = 0; i < codigos.size(); ++i)
        l << QStringLiteral("[ATIVIDADE%1]").arg(i) << "Codigo=" + codigos[i];
    return l;
}

void clicar(QWidget *w) { QTest::mouseClick(w, Qt::LeftButton); }

// Selects row r the way a user would. The row is scrolled into view first, so its visual rect is
// on screen. Then it is clicked at that rect's centre on the viewport, which is the widget that
// receives a list's mouse events.
void escolherLinha(QListWidget *l, int r)
{
    QListWidgetItem *it = l->item(r);
    // A missing row fails the running test; QVERIFY leaves only this helper, so the caller's next
    // step still runs against a failed test.
    QVERIFY(it);
    l->scrollToItem(it);
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(it).center());
}

}

// Each test builds a fresh folder, main window, form and dialog through abrir, and cleanup deletes
// them again, so no state passes from one test to the next.
class TstUiAtividades : public QObject {
    Q_OBJECT
    std::unique_ptr<PastaTeste> m_pasta;
    // QPointer fields become null when their widget is destroyed elsewhere, such as the dialog
    // deleted at once in ligacaoDoFormulario. This keeps the deletes in cleanup harmless in that
    // case.
    QPointer<TfrmPrincipal> m_principal;
    QPointer<TfrmCadastro> m_form;
    QPointer<TfrmFornecimento> m_dlg;

    // A program folder with the given registration file, the main window,
    // the registration form, and the activity dialog opened over it.
    TfrmFornecimento *abrir(const QStringList &linhasIni, bool semAtividades = false)
    {
        // Assigning a new PastaTeste destroys the previous folder object, so each call works on a
        // new program folder.
        m_pasta = std::make_unique<PastaTeste>();
        m_pasta->escreverIniLinhas(linhasIni);
        // The reference file is removed only after the folder is written, giving a program folder
        // without activities for the codigoForaDoCatalogo case.
        if (semAtividades)
            QFile::remove(Ambiente::arquivoReferencia("Atividade.txt"));
        m_principal = new TfrmPrincipal;
        // The globals are set to this window and form. The tests later read the form's consulta
        // through frmCadastro while a dialog is open.
        frmPrincipal = m_principal;
        m_form = new TfrmCadastro(m_principal);
        frmCadastro = m_form;
        // The dialog is built over the form's consulta with this file name and type 2. The search
        // tests check that type 2 is back after the search dialog closes.
        m_form->consulta.arqReferencia = QStringLiteral("Atividade.txt");
        m_form->consulta.tipoConsulta = 2;
        // The dialog is a child of the form, so deleting the form would also delete it; cleanup
        // deletes the dialog first for that reason.
        m_dlg = new TfrmFornecimento(m_form, &m_form->consulta);
        m_dlg->show();
        // A dialog that never becomes active only logs a warning here; the focus checks made later
        // then fail with their own messages.
        if (!QTest::qWaitForWindowActive(m_dlg))
            qWarning("activity dialog not active");
        return m_dlg;
    }

    // Reads the registration file from disk each time, so the comparisons see what the dialog
    // actually wrote, not what the test expects it to hold.
    QStringList linhasIni() const { return linhasDeBytes(m_pasta->bytesIni()); }

    // Runs the search dialog from Button1; passo acts on it while it is open.
    void localizar(const std::function<void(TfrmLocalizar *)> &passo)
    {
        // This flag is set only inside the search dialog's event loop, so it stays false when no
        // TfrmLocalizar was ever shown.
        bool rodou = false;
        // The steps run from the dialog's own event loop, not from the
        // helper's timer, so that a message they raise is answered too.
        Modal::quandoClasse("TfrmLocalizar", [&](QWidget *w) {
            QTimer::singleShot(0, w, [&, w] {
                rodou = true;
                // passo may already have closed or deleted the dialog, for example with Esc or Ok.
                // The guard makes reject run only for a dialog that still exists and is showing,
                // which ends its loop.
                QPointer<QWidget> guarda(w);
                passo(static_cast<TfrmLocalizar *>(w));
                if (guarda && guarda->isVisible())
                    static_cast<QDialog *>(w)->reject();
            });
        });
        // The click opens the search dialog modally, so this call returns only after that dialog
        // has closed.
        clicar(m_dlg->botaoLocalizar);
        QVERIFY(rodou);
        // Checks that the search dialog was freed when it closed, not merely hidden, because a
        // leftover child would remain attached to the activity dialog.
        QVERIFY(!m_dlg->findChild<TfrmLocalizar *>());
    }

private slots:
    // From here on, message boxes are recorded in the "Erro|text" form the tests compare, and they
    // are answered without waiting for a user.
    void initTestCase() { Modal::coletarMensagens(); }

    void cleanup()
    {
        // The recorded messages are read and discarded here, so each test begins with an empty
        // list of seen messages.
        Modal::descartar();
        Modal::mensagensVistas();
        // The dialog goes before the form and the form before the window. Each delete is a no-op
        // when its QPointer is already null.
        delete m_dlg;
        delete m_form;
        delete m_principal;
        m_pasta.reset();
    }

    // Group codes expected for each CodTpCad value. Type 0 keeps only group 09, type 1 keeps
    // groups 01 to 08, and type 2 or an empty type gives all nine groups.
    void gruposPorTipo_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QStringList>("codigos");
        QTest::newRow("bens") << "0" << QStringList{"09"};
        QTest::newRow("serviços") << "1" << QStringList{"01", "02", "03", "04", "05", "06", "07", "08"};
        QTest::newRow("ambos") << "2" << QStringList{"01", "02", "03", "04", "05", "06", "07", "08", "09"};
        QTest::newRow("sem tipo") << "" << QStringList{"01", "02", "03", "04", "05", "06", "07", "08", "09"};
    }
    void gruposPorTipo()
    {
        QFETCH(QString, tipo);
        QFETCH(QStringList, codigos);
        // No activities are chosen, so both lists start empty and the combo shows no current
        // group.
        TfrmFornecimento *d = abrir(ini(tipo, {}));
        QStringList achados;
        // Only the first two characters, the group code, are compared; the wording after them
        // comes from the reference file.
        for (const QString &e : itensCombo(d->comboRamo))
            achados << e.left(2);
        QCOMPARE(achados, codigos);
        QCOMPARE(d->comboRamo->currentText(), QString());
        QCOMPARE(d->listaAtividadesDoRamo->count(), 0);
        QCOMPARE(d->listaSelecionadas->count(), 0);
        QCOMPARE(d->windowTitle(), QStringLiteral("Informar Atividades"));
        // With both types listed, the second entry is checked in full, including its double space.
        if (tipo == "2")
            QCOMPARE(d->comboRamo->itemText(1),
                     QStringLiteral("02 - SERVIÇOS TÉCNICOS  E ASSESSORIA EM ENGENHARIA"));
    }

    void escolhidaNaoVoltaParaOGrupo()
    {
        // Activity 022 is chosen before the dialog opens, so it appears in the chosen list and
        // must be absent from its group's list.
        TfrmFornecimento *d = abrir(ini("2", {"022"}));
        QCOMPARE(itens(d->listaSelecionadas), QStringList{atividade("022")});

        // Down arrows walk the group list: the fourth entry is group 04.
        d->comboRamo->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(d->comboRamo, Qt::Key_Down);
        QCOMPARE(d->comboRamo->currentText().left(2), QStringLiteral("04"));
        QStringList esperado = grupo("04");
        esperado.removeAll(atividade("022"));
        // Changing the group fills the list, puts the current row at 0 and moves focus to the
        // list. The Return key below relies on all three.
        QCOMPARE(itens(d->listaAtividadesDoRamo), esperado);
        QCOMPARE(d->listaAtividadesDoRamo->currentRow(), 0);
        QCOMPARE(QApplication::focusWidget(), d->listaAtividadesDoRamo);

        // Enter in the group's list inserts the selected activity.
        const QString primeira = esperado.takeFirst();
        QTest::keyClick(d->listaAtividadesDoRamo, Qt::Key_Return);
        QCOMPARE(itens(d->listaSelecionadas), (QStringList{atividade("022"), primeira}));
        QCOMPARE(itens(d->listaAtividadesDoRamo), esperado);
        // After the insertion no row is left selected, and this is why the following insert click
        // adds nothing.
        QVERIFY(d->listaAtividadesDoRamo->selectedItems().isEmpty());

        // With nothing selected the insert button does nothing.
        clicar(d->botaoInserir);
        QCOMPARE(d->listaSelecionadas->count(), 2);

        // Another group and back: the chosen ones stay out of the list.
        QTest::keyClick(d->comboRamo, Qt::Key_Up);
        QCOMPARE(d->comboRamo->currentText().left(2), QStringLiteral("03"));
        QTest::keyClick(d->comboRamo, Qt::Key_Down);
        QCOMPARE(itens(d->listaAtividadesDoRamo), esperado);

        // A double click brings one back into its group's list.
        escolherLinha(d->listaSelecionadas, 1);
        // Row 1 of the chosen list is the activity inserted above; double-clicking it removes it
        // from that list.
        QTest::mouseDClick(d->listaSelecionadas->viewport(), Qt::LeftButton, {},
                           d->listaSelecionadas->visualItemRect(d->listaSelecionadas->item(1)).center());
        QCOMPARE(itens(d->listaSelecionadas), QStringList{atividade("022")});
        // The group list grows by exactly one row, so the removed activity comes back once.
        QVERIFY(d->listaAtividadesDoRamo->count() == esperado.size() + 1);
        QVERIFY(itens(d->listaAtividadesDoRamo).contains(primeira));
    }

    void digitarZeroListaTodosOsGrupos()
    {
        TfrmFornecimento *d = abrir(ini("2", {}));
        d->comboRamo->setFocus(Qt::TabFocusReason);
        // Typing "0" into the combo's editor makes the group list show every line of the reference
        // file, not the lines of a single group.
        QTest::keyClicks(d->comboRamo->lineEdit(), "0");
        QCOMPARE(d->listaAtividadesDoRamo->count(), Referencia::lerLinhas(Ambiente::arquivoReferencia("Atividade.txt")).size());
    }

    void removerAUltimaECancelar()
    {
        // The file changes only when the chosen list becomes empty. The first removal leaves the
        // file as it was; the second removes the count line at once, before Ok or Cancel is
        // pressed.
        TfrmFornecimento *d = abrir(ini("2", {"003", "017"}));
        const QStringList antes = linhasIni();
        QVERIFY(antes.contains("QtdeAtiv=2"));

        escolherLinha(d->listaSelecionadas, 0);
        clicar(d->botaoExcluir);
        QCOMPARE(itens(d->listaSelecionadas), QStringList{atividade("017")});
        QCOMPARE(linhasIni(), antes); // the list is not empty yet

        escolherLinha(d->listaSelecionadas, 0);
        clicar(d->botaoExcluir);
        QCOMPARE(d->listaSelecionadas->count(), 0);
        // Only the count line disappears from the file; the [ATIVIDADEn] sections stay as they
        // were.
        QStringList semQtde = antes;
        semQtde.removeAll("QtdeAtiv=2");
        QCOMPARE(linhasIni(), semQtde); // removed at once

        // Pressing Cancel afterwards hides the dialog and does not write the count back.
        clicar(d->btnCancelar);
        QVERIFY(!d->isVisible());
        QCOMPARE(linhasIni(), semQtde);
    }

    void confirmarTresDepoisDeCinco()
    {
        // Trace of the steps: removing row 1 (010) leaves 001, 020, 028, 037, and then removing
        // row 2 (028) leaves 001, 020, 037.
        TfrmFornecimento *d = abrir(ini("2", {"001", "010", "020", "028", "037"}));
        escolherLinha(d->listaSelecionadas, 1);
        clicar(d->botaoExcluir);
        escolherLinha(d->listaSelecionadas, 2);
        clicar(d->botaoExcluir);
        clicar(d->btnOk);
        QVERIFY(!d->isVisible());
        // Ok writes the count 3 and rewrites sections 0 to 2 with the remaining codes. Sections 3
        // and 4 keep the codes they had before, 028 and 037.
        QCOMPARE(linhasIni(), (QStringList{"[SISTEMA]", "CodTpCad=2", "Categoria=1", "QtdeAtiv=3",
                                           "[ATIVIDADE0]", "Codigo=001", "[ATIVIDADE1]", "Codigo=020",
                                           "[ATIVIDADE2]", "Codigo=037", "[ATIVIDADE3]", "Codigo=028",
                                           "[ATIVIDADE4]", "Codigo=037"}));
    }

    void codigoForaDoCatalogo_data()
    {
        // Two cases: code 999 has no line in a present catalogue, or the whole reference file is
        // missing.
        QTest::addColumn<bool>("semArquivo");
        QTest::newRow("código retirado") << false;
        QTest::newRow("sem Atividade.txt") << true;
    }
    void codigoForaDoCatalogo()
    {
        QFETCH(bool, semArquivo);
        // Code 999 is unknown in both cases, and with the file missing 017 cannot be looked up
        // either.
        TfrmFornecimento *d = abrir(ini("2", {"999", "017"}), semArquivo);
        const QStringList vistos = itens(d->listaSelecionadas);
        // A code with no catalogue line is shown as the bare code. A code that is found is shown
        // as its full line, for example 017 as "03 017 CONSTRUÇÃO DE EDIFICAÇÕES PÚBLICAS".
        QCOMPARE(vistos.at(0), QStringLiteral("999"));
        QCOMPARE(vistos.at(1), semArquivo ? QStringLiteral("017")
                                          : QStringLiteral("03 017 CONSTRUÇÃO DE EDIFICAÇÕES PÚBLICAS"));
        // Selecting the third group entry does not fail without the file; the group list simply
        // stays empty.
        d->comboRamo->setCurrentIndex(2);
        if (semArquivo)
            QCOMPARE(d->listaAtividadesDoRamo->count(), 0);
        clicar(d->btnOk);
        // Ok writes back the same file ini() produced, with 999 kept and the codes in their
        // original order.
        QCOMPARE(linhasIni(), ini("2", {"999", "017"}));
    }

    void qtdeAtivInvalida()
    {
        // ini() writes no count when there are no codes, so the appended "QtdeAtiv=x" is the only
        // count in the file.
        QStringList l = ini("2", {});
        l << "QtdeAtiv=x";
        TfrmFornecimento *d = abrir(l);
        // Shown and answered while the dialog opened.
        QCOMPARE(Modal::mensagensVistas(),
                 QStringList{"Erro|O arquivo de cadastro tem um valor inválido em [SISTEMA] QtdeAtiv: \"x\"."});
        // After the error message, the invalid count is handled as no activities at all.
        QCOMPARE(d->listaSelecionadas->count(), 0);
    }

    void coresDeFoco()
    {
        TfrmFornecimento *d = abrir(ini("2", {"003"}));
        // The widget with focus gets this light yellow base colour and returns to white when focus
        // leaves it. Each step checks both the widget losing focus and the one gaining it.
        const QColor amarelo(255, 255, 217);
        auto fundo = [](QWidget *w) { return w->palette().color(QPalette::Base); };
        d->comboRamo->setFocus(Qt::TabFocusReason);
        QCOMPARE(fundo(d->comboRamo), amarelo);
        d->listaSelecionadas->setFocus(Qt::TabFocusReason);
        QCOMPARE(fundo(d->comboRamo), QColor(Qt::white));
        QCOMPARE(fundo(d->listaSelecionadas), amarelo);
        d->listaAtividadesDoRamo->setFocus(Qt::TabFocusReason);
        QCOMPARE(fundo(d->listaSelecionadas), QColor(Qt::white));
        QCOMPARE(fundo(d->listaAtividadesDoRamo), amarelo);
    }

    // The form's activities link opens the dialog, which writes the file
    // itself and is freed when it closes.
    void ligacaoDoFormulario()
    {
        // abrir is used here only for the folder, window and form. Its dialog is deleted straight
        // away, so the dialog seen next is the one the link opens.
        delete abrir(ini("2", {}));
        QString arq;
        int tipo = 0;
        bool eAtual = false;
        // This runs inside the dialog that the link opened. It records the form's consulta while
        // that dialog is open, then inserts the row selected in the third group entry and confirms
        // with Ok.
        Modal::quandoClasse("TfrmFornecimento", [&](QWidget *w) {
            QTimer::singleShot(0, w, [&, w] {
                auto *d = static_cast<TfrmFornecimento *>(w);
                arq = frmCadastro->consulta.arqReferencia;
                tipo = frmCadastro->consulta.tipoConsulta;
                eAtual = frmCadastro->consulta.dialogoAtividades == d;
                // Entry index 2 is group 03. Filling it makes row 0 current, so Insert adds the
                // group's first line, which the last check expects.
                d->comboRamo->setCurrentIndex(2);
                clicar(d->botaoInserir);
                clicar(d->btnOk);
            });
        });
        // The fields are cleared so that the checks prove the link sets the file name and type
        // itself.
        m_form->consulta.arqReferencia.clear();
        m_form->consulta.tipoConsulta = 0;
        m_form->linkAtividadesClick();
        QCOMPARE(arq, QStringLiteral("Atividade.txt"));
        QCOMPARE(tipo, 2);
        QVERIFY(eAtual);
        // The form's dialog pointer is null after Ok, which shows the dialog was freed when it
        // closed.
        QVERIFY(!m_form->consulta.dialogoAtividades);
        const QStringList l = linhasIni();
        QVERIFY(l.contains("QtdeAtiv=1"));
        // mid(3, 3) takes the code out of a reference line: for "03 017 ...", it gives "017".
        QVERIFY(l.contains("Codigo=" + grupo("03").first().mid(3, 3)));
    }

    // ---------------------------------------------------------- search dialog

    void pesquisa()
    {
        TfrmFornecimento *d = abrir(ini("2", {}));
        QStringList comCao, comCodigo, aposApagar, ligacao;
        QString titulo, cancelar;
        QColor corEdit;
        int tipoDentro = 0;
        localizar([&](TfrmLocalizar *l) {
            titulo = l->windowTitle();
            cancelar = l->btnCancelar->text();
            // Read while the search is open: the form's consulta then holds type 1, and it is
            // checked to be 2 again after the search closes.
            tipoDentro = frmCadastro->consulta.tipoConsulta;
            corEdit = l->editPesquisa->palette().color(QPalette::Base);
            digitar(QStringLiteral("ção"), l->editPesquisa);
            comCao = itens(l->listaResultado);
            // The form's consulta keeps the lines found by the search, and they must equal the
            // rows of the result list.
            ligacao = m_form->consulta.linhasEncontradas;
            l->editPesquisa->clear();
            QTest::keyClicks(l->editPesquisa, QStringLiteral("017"));
            comCodigo = itens(l->listaResultado);
            // Select all followed by Backspace empties the field through a key event, and an empty
            // search lists nothing.
            l->editPesquisa->selectAll();
            QTest::keyClick(l->editPesquisa, Qt::Key_Backspace);
            aposApagar = itens(l->listaResultado);
            // Escape closes the search dialog itself, so localizar finds no visible dialog left to
            // reject.
            QTest::keyClick(l->editPesquisa, Qt::Key_Escape);
        });
        QCOMPARE(titulo, QStringLiteral("Localizar Atividade"));
        QCOMPARE(cancelar, QStringLiteral("&Canelar"));
        QCOMPARE(tipoDentro, 1);
        QCOMPARE(corEdit, QColor(255, 255, 217));
        QVERIFY(comCao.size() > 5);
        QStringList comCaoEsperado;   // accents and letter case ignored
        // The expected rows are every file line whose folded form contains "CAO", kept in file
        // order, so "ção" must match the same lines.
        for (const QString &linha : Referencia::lerLinhas(Ambiente::arquivoReferencia("Atividade.txt")))
            if (Dobra::dobrar(linha).contains(QStringLiteral("CAO")))
                comCaoEsperado << linha;
        QCOMPARE(comCao, comCaoEsperado);
        QCOMPARE(ligacao, comCao);
        QVERIFY(comCodigo.contains(atividade("017")));
        QVERIFY(aposApagar.isEmpty());
        QCOMPARE(frmCadastro->consulta.tipoConsulta, 2);
        // Closing the search dialog leaves the activity dialog open.
        QVERIFY(d->isVisible());
    }

    // Accents count no more than letter case: "agua", "Água" and "ÁGUA"
    // find the same lines, those spelt "ÁGUA" among them.
    void pesquisaSemAcentos()
    {
        abrir(ini("2", {}));
        QList<QStringList> achados;
        localizar([&](TfrmLocalizar *l) {
            // Each term is typed into a cleared field, so each recorded list belongs to that term
            // alone.
            for (const QString &t : {QStringLiteral("agua"), QStringLiteral("Água"), QStringLiteral("ÁGUA"),
                                     QStringLiteral("pavimentacao asfaltica")}) {
                l->editPesquisa->clear();
                digitar(t, l->editPesquisa);
                achados << itens(l->listaResultado);
            }
        });
        QCOMPARE(achados.size(), 4);
        QVERIFY(achados.at(0).contains(atividade("058")));   // "REDES DE ABASTECIMENTO DE ÁGUA"
        // At least four lines must match "agua", not only activity 058.
        QVERIFY(achados.at(0).size() >= 4);
        QCOMPARE(achados.at(1), achados.at(0));
        QCOMPARE(achados.at(2), achados.at(0));
        QCOMPARE(achados.at(3), QStringList{atividade("013")}); // "PAVIMENTAÇÃO ASFÁLTICA"
    }

    void filtroDoTipoNaPesquisa_data()
    {
        QTest::addColumn<QString>("tipo");
        QTest::newRow("serviços") << "1";
        QTest::newRow("bens") << "0";
    }
    // The search follows CodTpCad: with type 0 every result starts with group 09, and with type 1
    // no result does.
    void filtroDoTipoNaPesquisa()
    {
        QFETCH(QString, tipo);
        abrir(ini(tipo, {}));
        QStringList achados;
        localizar([&](TfrmLocalizar *l) {
            QTest::keyClicks(l->editPesquisa, QStringLiteral("asfalto"));
            achados = itens(l->listaResultado);
        });
        QVERIFY(!achados.isEmpty());
        for (const QString &a : achados)
            QVERIFY2(tipo == "0" ? a.startsWith("09") : !a.startsWith("09"), qPrintable(a));
    }

    void okSemEfeitoOuComErro()
    {
        TfrmFornecimento *d = abrir(ini("2", {}));
        bool abertoComBrancos = false, abertoComErro = false;
        QStringList msgs;
        // -2 is not a combo index, so the final comparison can only pass on a value the handler
        // wrote.
        int indice = -2;
        localizar([&](TfrmLocalizar *l) {
            // Only blanks in the search field: Ok does nothing.
            QTest::keyClicks(l->editPesquisa, QStringLiteral(" "));
            // A blank term still lists rows. Choosing one fills the group code field, so Ok has a
            // group, and the blank field alone is what keeps Ok from acting.
            escolherLinha(l->listaResultado, 0);
            QVERIFY(!l->editCodigoRamo->text().isEmpty());
            clicar(l->btnOk);
            abertoComBrancos = l->isVisible();
            // A group code that names no entry: an unexpected error that
            // names the code, and the dialog stays open.
            QTest::keyClicks(l->editPesquisa, QStringLiteral("asfalto"));
            escolherLinha(l->listaResultado, 0);
            // The group code is overwritten with 77, a code that names no group, which makes Ok
            // raise the unexpected-error message.
            l->editCodigoRamo->setText(QStringLiteral("77"));
            clicar(l->btnOk);
            abertoComErro = l->isVisible();
            msgs = Modal::mensagensVistas();
            // Read while the search dialog is still open: the activity dialog's combo then has no
            // current group, index -1.
            indice = d->comboRamo->currentIndex();
        });
        QVERIFY(abertoComBrancos);
        QVERIFY(abertoComErro);
        QCOMPARE(msgs, QStringList{"Erro|Aconteceu um erro inesperado : '77' is not a valid group, "
                                   "Contate o suporte técnico do Sistema."});
        QCOMPARE(indice, -1);
    }

    // A hand-edited activity file that repeats lines: the group's list
    // leaves out every copy of a chosen activity and keeps every copy of
    // the others, in file order.
    void linhasRepetidasNoArquivo()
    {
        TfrmFornecimento *d = abrir(ini("2", {"003"}));
        const QString escolhida = atividade("003");
        // The expected group 03 list without the chosen activity; the other line to be duplicated
        // is that list's first entry.
        QStringList esperado = grupo("03");
        esperado.removeAll(escolhida);
        const QString outra = esperado.first();
        {
            // The lines are written in CP1252 with CRLF endings, and the file is closed at the end
            // of the block before the dialog reads it again.
            QFile f(Ambiente::arquivoReferencia("Atividade.txt"));
            QVERIFY(f.open(QIODevice::Append));
            for (int i = 0; i < 500; ++i)
                f.write(Cp1252::codificar(QString(escolhida + "\r\n" + outra + "\r\n")));
        }
        // Every copy of the other line is expected after the group's own lines, in the order they
        // were appended.
        for (int i = 0; i < 500; ++i)
            esperado << outra;
        // Setting the index re-reads the file for group 03, including the 500 appended pairs.
        d->comboRamo->setCurrentIndex(2);
        QCOMPARE(itens(d->listaAtividadesDoRamo), esperado);
        QCOMPARE(itens(d->listaSelecionadas), QStringList{escolhida});
    }

    void escReconstroiOGrupoAtual()
    {
        TfrmFornecimento *d = abrir(ini("2", {"003"}));
        d->comboRamo->setCurrentIndex(2);
        QStringList esperado = grupo("03");
        esperado.removeAll(atividade("003"));
        QCOMPARE(itens(d->listaAtividadesDoRamo), esperado);
        // Escape in the result list after choosing a row must leave the activity dialog on the
        // group it showed before. The chosen activity stays left out and the consulta type is back
        // at 2.
        localizar([&](TfrmLocalizar *l) {
            QTest::keyClicks(l->editPesquisa, QStringLiteral("tubos"));
            escolherLinha(l->listaResultado, 0);
            QTest::keyClick(l->listaResultado, Qt::Key_Escape);
        });
        QCOMPARE(d->comboRamo->currentText().left(2), QStringLiteral("03"));
        QCOMPARE(itens(d->listaAtividadesDoRamo), esperado);
        QCOMPARE(frmCadastro->consulta.tipoConsulta, 2);
    }

    // From the search to the registration file.
    void caminhoCompleto_data()
    {
        // Each row is a code that the search for "asfalto" finds, with its group's name. With type
        // 0 only goods appear, so a goods code is used there.
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("ramo");
        QTest::newRow("ambos") << "2" << "022" << "OBRAS DE INFRA-ESTRUTURA";
        QTest::newRow("serviços") << "1" << "022" << "OBRAS DE INFRA-ESTRUTURA";
        QTest::newRow("bens") << "0" << "171" << "FORNECIMENTO DE BENS";
    }
    void caminhoCompleto()
    {
        QFETCH(QString, tipo);
        QFETCH(QString, codigo);
        QFETCH(QString, ramo);
        TfrmFornecimento *d = abrir(ini(tipo, {}));
        const QString linha = atividade(codigo);
        QString edit1, edit2;
        localizar([&](TfrmLocalizar *l) {
            QTest::keyClicks(l->editPesquisa, QStringLiteral("asfalto"));
            // The expected line may appear anywhere among the results, so its row is looked up
            // first; -1 fails the check below.
            const int r = itens(l->listaResultado).indexOf(linha);
            QVERIFY(r >= 0);
            escolherLinha(l->listaResultado, r);
            edit1 = l->editCodigoRamo->text();
            edit2 = l->editNomeRamo->text();
            clicar(l->btnOk);
        });
        // Choosing a result fills the two fields with the line's first two characters, the group
        // code, and with the group's name.
        QCOMPARE(edit1, linha.left(2));
        QCOMPARE(edit2, ramo);
        QCOMPARE(d->comboRamo->currentText().left(2), linha.left(2));
        // After Ok the dialog shows the found activity's group in full, since nothing has been
        // chosen yet to leave out.
        QCOMPARE(itens(d->listaAtividadesDoRamo), grupo(linha.left(2)));
        QCOMPARE(frmCadastro->consulta.tipoConsulta, 2);
        QCOMPARE(d->focusWidget(), d->listaAtividadesDoRamo);
        // The activity found is the one highlighted, not the group's first.
        QVERIFY(d->listaAtividadesDoRamo->currentItem());
        // The current row is the found line itself, selected, and not row 0 of the group.
        QCOMPARE(d->listaAtividadesDoRamo->currentItem()->text(), linha);
        QVERIFY(d->listaAtividadesDoRamo->currentItem()->isSelected());

        // The found row is clicked again, and Insert then adds exactly that line.
        escolherLinha(d->listaAtividadesDoRamo, itens(d->listaAtividadesDoRamo).indexOf(linha));
        clicar(d->botaoInserir);
        QCOMPARE(itens(d->listaSelecionadas), QStringList{linha});
        clicar(d->btnOk);
        const QStringList l = linhasIni();
        QVERIFY(l.contains("QtdeAtiv=1"));
        // mid from the section header takes two lines, so the written code must come straight
        // after [ATIVIDADE0].
        QCOMPARE(l.mid(l.indexOf("[ATIVIDADE0]"), 2), (QStringList{"[ATIVIDADE0]", "Codigo=" + codigo}));
    }
};

QTEST_MAIN(TstUiAtividades)
#include "tst_ui_atividades.moc"
