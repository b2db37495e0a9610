// The window of pending items: what it lists, that it follows the form, and
// that an item takes the user to its field.
#include "tst_ui_cadastro_apoio.h"

#include "app/TfrmMensagem.h"
#include "form/TfrmPendencias.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {
QStringList itens(const TfrmPendencias *p)
{
    QStringList s;
    for (int i = 0; i < p->listaPendencias->count(); ++i)
        s << p->listaPendencias->item(i)->text();
    return s;
}
}

class TstUiPendencias : public QObject {
    Q_OBJECT
    FixtureCadastro fx;

    TfrmPendencias *abrirJanela()
    {
        fx.principal->menuPendencias->trigger();
        TfrmPendencias *p = fx.principal->pendencias();
        // Activation is only waited for: the items are driven by the
        // keyboard either way.
        if (p)
            (void)QTest::qWaitForWindowActive(p);
        return p;
    }

    // Activates the item with that text by the keyboard, as a user would.
    static void escolherItem(TfrmPendencias *p, const QString &texto)
    {
        const QList<QListWidgetItem *> achados = p->listaPendencias->findItems(texto, Qt::MatchExactly);
        QVERIFY2(!achados.isEmpty(), qPrintable(texto));
        p->listaPendencias->setCurrentItem(achados.first());
        QTest::keyClick(p->listaPendencias, Qt::Key_Return);
        FixtureCadastro::assentar();
        QVERIFY(QTest::qWaitForWindowActive(frmPrincipal.data()));
        FixtureCadastro::assentar();
    }

private slots:
    void init() { fx.iniciar(); }
    void cleanup() { fx.encerrar(); }

    void menuSoComCadastroAberto()
    {
        QCOMPARE(fx.principal->menuPendencias->text(), QStringLiteral("&Pendências…"));
        QCOMPARE(fx.principal->menuPendencias->shortcut(), QKeySequence(Qt::Key_F8));
        QVERIFY(!fx.principal->menuPendencias->isEnabled());
        fx.novo(1, 2, QStringLiteral("11222333000181"));
        QVERIFY(fx.principal->menuPendencias->isEnabled());
    }

    // A new company: every item of the check, in its order, by field name;
    // the window follows the form as fields are stored.
    void novaEmpresaEAtualizacao()
    {
        TfrmCadastro *f = fx.novo(1, 2, QStringLiteral("11222333000181"));
        TfrmPendencias *p = abrirJanela();
        QVERIFY(p);
        QCOMPARE(p->windowTitle(), QStringLiteral("Pendências do Cadastro"));
        const QStringList esperado{"Razão Social", "Capital Social", "Data Última Integralização",
                                   "Responsável Legal", "Natureza Jurídica", "Endereço", "Estado",
                                   "Município", "CEP", "Atividades"};
        QCOMPARE(itens(p), esperado);

        escolherItem(p, QStringLiteral("Razão Social"));
        QCOMPARE(FixtureCadastro::foco(), f->editRazaoSocial);
        QTest::keyClicks(f->editRazaoSocial, QStringLiteral("Construtora Exemplo Ltda"));
        f->editNomeFantasia->setFocus(Qt::TabFocusReason);
        FixtureCadastro::assentar();
        QCOMPARE(itens(p), esperado.mid(1));
    }

    // A new natural person sees the date of its one date-carrying document.
    void pessoaFisicaEDataDeDocumento()
    {
        TfrmCadastro *f = fx.novo(0, 1, QStringLiteral("11144477735"));
        TfrmPendencias *p = abrirJanela();
        QVERIFY(p);
        const QStringList l = itens(p);
        QCOMPARE(l.first(), QStringLiteral("Nome"));
        const QString data = l.last();
        QVERIFY2(data.startsWith(QStringLiteral("Data de emissão: ")), qPrintable(data));

        escolherItem(p, data);
        QCOMPARE(f->paginas->currentWidget(), f->paginaDocumentos);
        auto *campo = qobject_cast<TDateEdit *>(FixtureCadastro::foco());
        QVERIFY(campo && f->datasDocumentos.contains(campo));
        const int linha = int(f->datasDocumentos.indexOf(campo));
        QVERIFY(data.endsWith(f->rotulosDocumentos.at(linha)->text().trimmed())
                || f->documentosAtuais.at(linha).contains(data.mid(17)));
    }

    // From another page to a field of the first page: the field left is
    // stored, the page shown and the focus put into the item's field.
    void deOutraPaginaParaOCampo()
    {
        TfrmCadastro *f = fx.novo(1, 2, QStringLiteral("11222333000181"));
        f->editEntidadeFiscalizadora->setFocus(Qt::TabFocusReason);
        FixtureCadastro::assentar();
        QCOMPARE(f->paginas->currentWidget(), f->paginaDadosComplementares);
        QTest::keyClicks(f->editEntidadeFiscalizadora, QStringLiteral("Conselho Exemplo"));
        TfrmPendencias *p = abrirJanela();
        QVERIFY(p);
        escolherItem(p, QStringLiteral("CEP"));
        QCOMPARE(f->paginas->currentWidget(), f->paginaIdentificacao);
        QCOMPARE(FixtureCadastro::foco(), f->mascaraCep);
        QCOMPARE(fx.ler("ENTFISC", "NmFisc"), QStringLiteral("Conselho Exemplo"));
    }

    void nadaPendente()
    {
        fx.pasta->escreverIniLinhas(cadastroPessoaCompleto);
        QVERIFY(fx.reabrir());
        TfrmPendencias *p = abrirJanela();
        QVERIFY(p);
        QCOMPARE(p->listaPendencias->count(), 0);
        QCOMPARE(p->rotuloSituacao->text(), TfrmPendencias::textoSemPendencias());
    }

    // The refusal of Print keeps its text and offers the list.
    void recusaDaImpressaoAbreALista()
    {
        fx.novo(1, 2, QStringLiteral("11222333000181"));
        QString texto;
        bool botao = false;
        Modal::quando([](QWidget *d) { return qobject_cast<TfrmMensagem *>(d) != nullptr; },
                      [&](QWidget *d) {
                          auto *m = static_cast<TfrmMensagem *>(d);
                          texto = m->rotuloTexto->text();
                          botao = m->btnVerPendencias->isVisible()
                              && m->btnVerPendencias->text() == QStringLiteral("&Ver pendências");
                          m->btnVerPendencias->click();
                      });
        fx.principal->barraImprimir->trigger();
        QVERIFY(Modal::concluido());
        QVERIFY(botao);
        QVERIFY(texto.startsWith(QStringLiteral("A impressão não pode ser efetuada Agora, devido à existência de "
                                                "pendência(s). Você não preencheu o(s) campo(s): , Razão Social")));
        QTRY_VERIFY(fx.principal->pendencias() && fx.principal->pendencias()->isVisible());
    }
};

QTEST_MAIN(TstUiPendencias)
#include "tst_ui_pendencias.moc"
