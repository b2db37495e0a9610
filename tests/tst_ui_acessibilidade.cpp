// What a screen reader hears and what a keyboard alone can do: every
// focusable control of every window, walked through QAccessible, has a name
// of its own in its window; the activities link, the pages and the menu are
// reached without a mouse.
#include "form/tst_ui_cadastro_apoio.h"

#include "app/TfrmMensagem.h"
#include "form/TCurrencyEdit.h"
#include "lookup/TfrmFornecimento.h"
#include "lookup/TfrmLocalizar.h"
#include "print/TfrmPreview.h"
#include "print/TrabalhoImpressao.h"
#include "shell/TfrmAjuda.h"
#include "shell/TfrmRespInfor.h"
#include "shell/TfrmSobre.h"

#include <QAccessible>
#include <QAction>
#include <QButtonGroup>
#include <QLabel>
#include <QMenu>
#include <QMdiArea>
#include <QMenuBar>
#include <QRadioButton>
#include <QTabBar>
#include <QTableWidget>

namespace {

// Controls that take the focus themselves (a focus proxy hands it on).
QList<QWidget *> focaveis(QWidget *janela)
{
    QList<QWidget *> l;
    for (QWidget *w : janela->findChildren<QWidget *>()) {
        if (w->window() != janela || !w->isVisibleTo(janela) || w->focusProxy())
            continue;
        if (w->focusPolicy() & Qt::TabFocus)
            l << w;
    }
    return l;
}

QString nomeAcessivel(QWidget *w)
{
    QAccessibleInterface *i = QAccessible::queryAccessibleInterface(w);
    return i ? i->text(QAccessible::Name).trimmed() : QString();
}

QString descrever(QWidget *w)
{
    return QStringLiteral("%1 (%2)").arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()));
}

// Names of the window's focusable controls, added to nomes (name -> the
// control that had it first); problems are appended as text.
void conferirNomes(QWidget *janela, QHash<QString, QString> &nomes, QStringList &problemas)
{
    for (QWidget *w : focaveis(janela)) {
        const QString nome = nomeAcessivel(w);
        if (nome.isEmpty()) {
            problemas << descrever(w) + QStringLiteral(": sem nome");
            continue;
        }
        const QString quem = descrever(w);
        if (nomes.contains(nome) && nomes.value(nome) != quem)
            problemas << QStringLiteral("%1 e %2: mesmo nome \"%3\"").arg(nomes.value(nome), quem, nome);
        else
            nomes.insert(nome, quem);
    }
}

QStringList problemasDaJanela(QWidget *janela)
{
    QHash<QString, QString> nomes;
    QStringList problemas;
    conferirNomes(janela, nomes, problemas);
    if (focaveis(janela).isEmpty() && janela->focusPolicy() == Qt::NoFocus)
        problemas << descrever(janela) + QStringLiteral(": nada a percorrer");
    return problemas;
}

bool mostrada(QWidget *w)
{
    w->show();
    return QTest::qWaitForWindowExposed(w);
}

} // namespace

class TstUiAcessibilidade : public QObject {
    Q_OBJECT
    FixtureCadastro fx;

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
    void init() { fx.iniciar(); }
    void cleanup() { fx.encerrar(); }

    void nomesNaJanelaPrincipal();
    void nomesNoTipoDeCadastro();
    void nomesNasPaginasDoCadastro();
    void nomesDosCamposRepetidos();
    void nomesNasConsultas();
    void nomesNosDialogos();

    void tabAlcancaOLink_data();
    void tabAlcancaOLink();
    void linkAbrePeloTeclado_data();
    void linkAbrePeloTeclado();
    void ctrlTabPercorreAsPaginas();
    void altEAbreDocumentos();
    void f10AbreOMenu();
};

void TstUiAcessibilidade::nomesNaJanelaPrincipal()
{
    fx.principal->mostrarInicial();
    assentar();
    QHash<QString, QString> nomes;
    QStringList problemas;
    conferirNomes(fx.principal, nomes, problemas);
    QVERIFY2(problemas.isEmpty(), qPrintable(problemas.join(QLatin1Char('\n'))));
}

void TstUiAcessibilidade::nomesNoTipoDeCadastro()
{
    auto *dlg = new TfrmFiltraCadastro(fx.principal);
    frmFiltraCadastro = dlg;
    QVERIFY(mostrada(dlg));
    // The number panel shows once a type and a category are chosen.
    dlg->findChild<QRadioButton *>(QStringLiteral("rdgTpCad0"))->click();
    dlg->findChild<QRadioButton *>(QStringLiteral("rdgCat1"))->click();
    assentar();
    QVERIFY(dlg->editCodigo->isVisible());
    const QStringList problemas = problemasDaJanela(dlg);
    QVERIFY2(problemas.isEmpty(), qPrintable(problemas.join(QLatin1Char('\n'))));
    QCOMPARE(nomeAcessivel(dlg->editCodigo), QStringLiteral("Número do CNPJ"));
    dlg->hide();
}

// The four pages of a company with its legal nature chosen, all in the one
// window that holds the form.
void TstUiAcessibilidade::nomesNasPaginasDoCadastro()
{
    TfrmCadastro *f = fx.novo(1, 2, "11222333000181");
    FixtureCadastro::escolher(f->comboNaturezaJuridica, QStringLiteral("01"));
    assentar();
    QVERIFY(f->paginas->isTabVisible(f->paginas->indexOf(f->paginaDocumentos)));

    QHash<QString, QString> nomes;
    QStringList problemas;
    int percorridos = 0;
    for (QWidget *pagina : {f->paginaIdentificacao, f->paginaDadosComplementares, f->paginaRepresentantes,
                            f->paginaDocumentos}) {
        f->paginas->setCurrentWidget(pagina);
        assentar();
        percorridos += int(focaveis(f->window()).size());
        conferirNomes(f->window(), nomes, problemas);
    }
    QVERIFY2(problemas.isEmpty(), qPrintable(problemas.join(QLatin1Char('\n'))));
    QVERIFY(percorridos > 30);

    // Each document date is named with its document.
    for (int linha = 0; linha < f->datasDocumentos.size(); ++linha) {
        TDateEdit *d = f->datasDocumentos.at(linha);
        if (!d->isVisibleTo(f))
            continue;
        QCOMPARE(nomeAcessivel(d), QStringLiteral("Data de emissão: ") + f->rotulosDocumentos.at(linha)->text());
    }
}

// One label serving two fields, the fields whose label follows the category,
// and the grids' columns and rows.
void TstUiAcessibilidade::nomesDosCamposRepetidos()
{
    TfrmCadastro *f = fx.novo(0, 1, "11144477735");
    const QList<QPair<QWidget *, QString>> esperados = {
        {f->mascaraCodigo, QStringLiteral("CPF")},
        {f->editRazaoSocial, QStringLiteral("Nome")},
        {f->editTelefoneDdd, QStringLiteral("Telefone - DDD")},
        {f->editTelefoneNumero, QStringLiteral("Telefone - Número")},
        {f->editFaxDdd, QStringLiteral("Fax - DDD")},
        {f->editFaxNumero, QStringLiteral("Fax - Número")},
        {f->mascaraCep, QStringLiteral("Cep")},
        {f->comboEstado, QStringLiteral("Estado")},
        {f->linkAtividades, QStringLiteral("Clique aqui para informar sua(s) atividade(s)")},
    };
    for (const auto &[w, nome] : esperados)
        QCOMPARE(nomeAcessivel(w), nome);
    // A drop-down list with an entry chosen reads its entry; its caption
    // still names it, as the label that labels it.
    escolher(f->comboEstado, QStringLiteral("14"));
    QAccessibleInterface *uf = QAccessible::queryAccessibleInterface(f->comboEstado);
    QCOMPARE(uf->text(QAccessible::Value), QStringLiteral("14 - MG"));
#ifdef Q_OS_UNIX
    // Qt's convention for Linux screen readers: the entry is the name too.
    QCOMPARE(uf->text(QAccessible::Name), QStringLiteral("14 - MG"));
#else
    // On Windows the list keeps its caption's name and reads the entry as
    // its value (UI Automation's Name and Value).
    QCOMPARE(uf->text(QAccessible::Name), QStringLiteral("Estado"));
#endif
    const auto rotulos = uf->relations(QAccessible::Label);
    QVERIFY(!rotulos.isEmpty());
    QCOMPARE(rotulos.first().first->text(QAccessible::Name), QStringLiteral("Estado"));

    QAbstractItemModel *m = f->gradeRepresentantes->model();
    QCOMPARE(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("REPRESENTANTE 1"));
    QCOMPARE(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("REPRESENTANTE 2"));
    QCOMPARE(m->headerData(4, Qt::Vertical).toString(), QStringLiteral("E-Mail"));
    m = f->gradeEntidadesClasse->model();
    QCOMPARE(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Entidade(s) de Classe"));
    QCOMPARE(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Número de Inscrição"));
    QVERIFY(!m->headerData(2, Qt::Vertical).toString().isEmpty());
}

void TstUiAcessibilidade::nomesNasConsultas()
{
    TfrmCadastro *f = fx.novo(1, 2, "11222333000181");
    f->consulta.arqReferencia = QStringLiteral("Atividade.txt");
    f->consulta.tipoConsulta = 2;
    auto *atividades = new TfrmFornecimento(f, &f->consulta);
    QVERIFY(mostrada(atividades));
    QStringList problemas = problemasDaJanela(atividades);
    QVERIFY2(problemas.isEmpty(), qPrintable(problemas.join(QLatin1Char('\n'))));

    f->consulta.tipoConsulta = 1;
    auto *pesquisa = new TfrmLocalizar(atividades, &f->consulta);
    QVERIFY(mostrada(pesquisa));
    problemas = problemasDaJanela(pesquisa);
    QVERIFY2(problemas.isEmpty(), qPrintable(problemas.join(QLatin1Char('\n'))));
    delete pesquisa;
    delete atividades;
}

void TstUiAcessibilidade::nomesNosDialogos()
{
    TfrmCadastro *f = fx.novo(1, 2, "11222333000181");

    auto *resp = new TfrmRespInfor(f);
    QVERIFY(mostrada(resp));
    QStringList problemas = problemasDaJanela(resp);
    delete resp;

    TfrmMensagem mensagem;
    mensagem.preparar(QStringLiteral("Atenção"), QStringLiteral("Deseja sair do Programa ?"), 2);
    QVERIFY(mostrada(&mensagem));
    problemas << problemasDaJanela(&mensagem);
    mensagem.hide();

    TrabalhoImpressao job;
    job.PaginaFonte(1, 10, 1);
    job.desenhar(10, 10, QStringLiteral("um"));
    job.PaginaFonte(1, 10, 1);
    TfrmPreview preview(&job);
    QVERIFY(mostrada(&preview));
    preview.irParaPagina(1);
    problemas << problemasDaJanela(&preview);
    preview.hide();

    auto *ajuda = new TfrmAjuda(fx.principal);
    QVERIFY(mostrada(ajuda));
    problemas << problemasDaJanela(ajuda);
    delete ajuda;

    auto *sobre = new TfrmSobre(fx.principal);
    QVERIFY(mostrada(sobre));
    problemas << problemasDaJanela(sobre);
    delete sobre;

    QVERIFY2(problemas.isEmpty(), qPrintable(problemas.join(QLatin1Char('\n'))));
}

namespace {

void tecla(int k, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    QWidget *w = QApplication::focusWidget();
    QVERIFY(w);
    QTest::keyClick(w, Qt::Key(k), m);
    assentar();
}

// Pixels of the widget's outline (its outermost ring).
QList<QRgb> contorno(QWidget *w)
{
    const QImage img = w->grab().toImage();
    QList<QRgb> l;
    for (int x = 0; x < img.width(); ++x)
        l << img.pixel(x, 0) << img.pixel(x, img.height() - 1);
    for (int y = 0; y < img.height(); ++y)
        l << img.pixel(0, y) << img.pixel(img.width() - 1, y);
    return l;
}

}

// Tab reaches the activities link after the legal nature (after the
// municipal registration for a natural person, whose list is disabled) and
// leaves it for the address; the link shows a focus frame.
void TstUiAcessibilidade::tabAlcancaOLink_data()
{
    QTest::addColumn<int>("categoria");
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QString>("antes");
    QTest::newRow("empresa") << 1 << "11222333000181" << "comboNatJur";
    QTest::newRow("pessoa") << 0 << "11144477735" << "Edit10";
}

void TstUiAcessibilidade::tabAlcancaOLink()
{
    QFETCH(int, categoria);
    QFETCH(QString, numero);
    QFETCH(QString, antes);
    TfrmCadastro *f = fx.novo(categoria, 1, numero);
    const QList<QRgb> semFoco = contorno(f->linkAtividades);
    f->findChild<QWidget *>(antes)->setFocus(Qt::TabFocusReason);
    assentar();
    tecla(Qt::Key_Tab);
    QCOMPARE(FixtureCadastro::nomeFoco(), QStringLiteral("Label7"));
    QVERIFY(contorno(f->linkAtividades) != semFoco);
    tecla(Qt::Key_Tab);
    QCOMPARE(FixtureCadastro::nomeFoco(), QStringLiteral("Edit11"));
    tecla(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(FixtureCadastro::nomeFoco(), QStringLiteral("Label7"));
    tecla(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(FixtureCadastro::nomeFoco(), antes);
    // The Enter walk goes on past the link as before.
    if (categoria == 1) {
        FixtureCadastro::enter();
        QCOMPARE(FixtureCadastro::nomeFoco(), QStringLiteral("Edit11"));
    }
}

void TstUiAcessibilidade::linkAbrePeloTeclado_data()
{
    QTest::addColumn<int>("k");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Enter do teclado numérico") << int(Qt::Key_Enter);
    QTest::newRow("Espaço") << int(Qt::Key_Space);
}

void TstUiAcessibilidade::linkAbrePeloTeclado()
{
    QFETCH(int, k);
    TfrmCadastro *f = fx.novo(1, 1, "11222333000181");
    f->comboNaturezaJuridica->setFocus(Qt::TabFocusReason);
    assentar();
    tecla(Qt::Key_Tab);
    QCOMPARE(FixtureCadastro::nomeFoco(), QStringLiteral("Label7"));
    bool abriu = false;
    Modal::quandoClasse("TfrmFornecimento", [&](QWidget *w) {
        abriu = true;
        static_cast<QDialog *>(w)->reject();
    });
    tecla(k);
    QVERIFY(abriu);
    QCOMPARE(f->consulta.arqReferencia, QStringLiteral("Atividade.txt"));
    // A screen reader presses it as a link.
    QAccessibleInterface *i = QAccessible::queryAccessibleInterface(f->linkAtividades);
    QCOMPARE(i->role(), QAccessible::Link);
    QVERIFY(i->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
}

// From any field, the grids included, Ctrl+Tab and Ctrl+Shift+Tab walk the
// visible pages (round), each page entered as a click on its tab enters it.
void TstUiAcessibilidade::ctrlTabPercorreAsPaginas()
{
    TfrmCadastro *f = fx.novo(1, 2, "11222333000181");
    QCOMPARE(FixtureCadastro::nomeFoco(), QStringLiteral("Edit2"));
    f->editRazaoSocial->setText(QStringLiteral("Construtora Exemplo Ltda"));
    tecla(Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(f->paginas->currentWidget(), f->paginaDadosComplementares);
    QCOMPARE(FixtureCadastro::nomeFoco(), QStringLiteral("Edit25"));
    QCOMPARE(fx.ler("FORNECEDOR", "RazaoNm"), QStringLiteral("Construtora Exemplo Ltda"));
    tecla(Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(f->paginas->currentWidget(), f->paginaRepresentantes);
    QCOMPARE(FixtureCadastro::nomeFoco(), QStringLiteral("stgRepre"));
    // No legal nature yet: "Documentos Exigidos" is hidden and skipped.
    tecla(Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(f->paginas->currentWidget(), f->paginaIdentificacao);
    tecla(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(f->paginas->currentWidget(), f->paginaRepresentantes);
    tecla(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(f->paginas->currentWidget(), f->paginaDadosComplementares);
    QCOMPARE(FixtureCadastro::nomeFoco(), QStringLiteral("Edit25"));
    QCOMPARE(fx.principal->mdiArea->subWindowList().size(), 1);
}

// Alt+E makes "Documentos Exigidos" current, with its page entry, while the
// page is shown; the menu "&Editar" does not open then. Without the page
// Alt+E is the menu's again.
void TstUiAcessibilidade::altEAbreDocumentos()
{
    TfrmCadastro *f = fx.novo(1, 2, "11222333000181");
    tecla(Qt::Key_E, Qt::AltModifier);
    QCOMPARE(f->paginas->currentWidget(), f->paginaIdentificacao);
    if (QWidget *menu = QApplication::activePopupWidget())
        menu->close();
    FixtureCadastro::ativar();
    f->editRazaoSocial->setFocus(Qt::TabFocusReason);
    assentar();

    FixtureCadastro::escolher(f->comboNaturezaJuridica, QStringLiteral("01"));
    assentar();
    f->editEndereco->setFocus(Qt::TabFocusReason);
    assentar();
    const QString endereco = f->editEndereco->text();
    tecla(Qt::Key_E, Qt::AltModifier);
    QCOMPARE(f->paginas->currentWidget(), f->paginaDocumentos);
    QVERIFY(!QApplication::activePopupWidget());
    QVERIFY(f->paginaDocumentos->isAncestorOf(FixtureCadastro::foco()));
    QCOMPARE(f->editEndereco->text(), endereco);   // no "e" typed into the field
}

void TstUiAcessibilidade::f10AbreOMenu()
{
    fx.novo(1, 2, "11222333000181");
    tecla(Qt::Key_F10);
    QWidget *menu = QApplication::activePopupWidget();
    QVERIFY(menu);
    QCOMPARE(menu->objectName(), QStringLiteral("Arquivo1"));
    menu->close();
}

QTEST_MAIN(TstUiAcessibilidade)
#include "tst_ui_acessibilidade.moc"
