// Main window, message dialog, central error handler, background, help and
// about windows, driven as the user would.
#include "TestUtil.h"

#include "data/Erros.h"
#include "app/Aplicacao.h"
#include "app/Ambiente.h"
#include "shell/JanelasAtuais.h"
#include "shell/TfrmAjuda.h"
#include "shell/TfrmInicial.h"
#include "app/TfrmMensagem.h"
#include "shell/TfrmPrincipal.h"
#include "shell/TfrmSobre.h"
#include "shell/TWallPaper.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStringEncoder>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <memory>
#include <stdexcept>

namespace {
bool ehMensagem(QWidget *w) { return w && w->inherits("TfrmMensagem"); }

// Waits until every queued modal answer has been used.
bool respondido() { return QTest::qWaitFor([] { return Modal::concluido(); }, 5000); }

void escreverAjuda(const QString &texto)
{
    QFile f(Ambiente::arquivoAjuda());
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QStringEncoder enc("windows-1252");
    f.write(enc.encode(texto));
}
}

class TstPrincipal : public QObject {
    Q_OBJECT
    std::unique_ptr<PastaTeste> pasta;
    TfrmPrincipal *w = nullptr;

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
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
        QCOMPARE(Modal::descartar(), 0);
        delete w;
        pasta.reset();
    }

    void mensagem_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("botao");
        QTest::addColumn<int>("esperado");
        QTest::addColumn<int>("esquerdaOk");
        QTest::addColumn<bool>("comCancelar");
        QTest::newRow("aviso Ok") << 1 << "btnOk" << 1 << 125 << false;
        QTest::newRow("pergunta Ok") << 2 << "btnOk" << 1 << 56 << true;
        QTest::newRow("pergunta Cancelar") << 2 << "btnCanc" << 2 << 56 << true;
        QTest::newRow("pergunta Enter") << 2 << "Enter" << 1 << 56 << true;
        QTest::newRow("aviso Enter") << 1 << "Enter" << 1 << 125 << false;
    }
    void mensagem()
    {
        QFETCH(int, tipo);
        QFETCH(QString, botao);
        QFETCH(int, esperado);
        QFETCH(int, esquerdaOk);
        QFETCH(bool, comCancelar);
        const QString longo = QStringLiteral("Uma mensagem longa o bastante para quebrar em várias linhas dentro "
                                             "do rótulo de tamanho fixo, sem que a janela cresça por causa dela.");
        QPointer<TfrmMensagem> visto;
        bool ok = false;
        Modal::quando(
            [](QWidget *d) {
                // Answer only once the dialog is up and Ok holds the focus.
                return ehMensagem(d) && d->isActiveWindow() && QApplication::focusWidget()
                    && QApplication::focusWidget()->objectName() == QLatin1String("btnOk");
            },
            [&](QWidget *d) {
                visto = qobject_cast<TfrmMensagem *>(d);
                auto *m = visto.data();
                ok = m == frmMensagem && m->windowTitle() == QStringLiteral("Título")
                  && m->lblMens->text() == longo && m->lblMens->wordWrap()
                  && m->lblMens->geometry() == QRect(24, 24, 273, 105) && m->size() == QSize(321, 177)
                  && m->btnOk->isVisible() && m->btnOk->geometry() == QRect(esquerdaOk, 144, 75, 25)
                  && m->btnCanc->isVisible() == comCancelar
                  && (!comCancelar || m->btnCanc->geometry() == QRect(192, 144, 75, 25))
                  && !(m->windowFlags() & Qt::WindowCloseButtonHint);
                // Esc and the close request must not end it without an answer.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                m->close();
                ok = ok && m->isVisible() && m->resposta == 0;
                if (botao == QLatin1String("Enter"))
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                else
                    m->findChild<QPushButton *>(botao)->click();
            });
        QCOMPARE(w->Mensagem(QStringLiteral("Título"), longo, tipo), esperado);
        QVERIFY(ok);
        QVERIFY(visto.isNull()); // destroyed once answered
    }

    // Every message is a fresh dialog.
    void mensagemNovaACadaChamada()
    {
        QPointer<QWidget> primeira;
        Modal::quando(ehMensagem, [&](QWidget *d) {
            primeira = d;
            d->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
        });
        w->Mensagem(QStringLiteral("A"), QStringLiteral("a"), 1);
        bool outra = false;
        Modal::quando(ehMensagem, [&](QWidget *d) {
            outra = primeira.isNull() && d->windowTitle() == QLatin1String("B");
            d->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
        });
        w->Mensagem(QStringLiteral("B"), QStringLiteral("b"), 1);
        QVERIFY(outra);
    }

    void estadoInicial()
    {
        QCOMPARE(w->windowTitle(), QStringLiteral("Tabrel - Ficha Eletrônica de Cadastro"));
        QCOMPARE(w->mdiArea->background().color(), QColor(192, 192, 192));
        const struct {
            QAction *a;
            const char *nome;
            const char *texto;
            bool ligado;
        } itens[] = {
            {w->spiNovo, "spiNovo", "Abrir Cadastro", true},
            {w->spiFechar, "spiFechar", "Fechar", false},
            {w->spiLimpar, "spiLimpar", "Limpar", false},
            {w->spiImprimir, "spiImprimir", "Imprimir Ficha de Informações para Cadastro", false},
            {w->spiSalvaremDisco, "spiSalvaremDisco", "Salvar em Disco", false},
            {w->spiSair, "spiSair", "spiSair", true},
            {w->Novo1, "Novo1", "&Abrir", true},
            {w->Fechar1, "Fechar1", "&Fechar", false},
            {w->Imprimir1, "Imprimir1", "&Imprimir Ficha de Informações para Cadastro", false},
            {w->SalvaremDisco, "SalvaremDisco", "&Salvar em Disco", false},
            {w->Sair1, "Sair1", "Sa&ir", true},
            {w->Limpar1, "Limpar1", "&Limpar", false},
            {w->Sobre1, "Sobre1", "&Ajuda do Tabrel", true},
            {w->Sobre3, "Sobre3", "&Sobre", true},
        };
        for (const auto &i : itens) {
            QVERIFY2(i.a, i.nome);
            QCOMPARE(i.a->objectName(), QLatin1String(i.nome));
            QCOMPARE(i.a->isEnabled(), i.ligado);
            if (QByteArray(i.nome).startsWith("spi")) {
                QCOMPARE(i.a->toolTip(), QString::fromUtf8(i.texto));
                QVERIFY2(!i.a->icon().isNull(), i.nome);
            } else {
                QCOMPARE(i.a->text(), QString::fromUtf8(i.texto));
            }
        }
        // Tool-bar items at their lefts, gaps included, 25 x 25.
        const QList<QPair<QAction *, int>> lefts = {{w->spiNovo, 3}, {w->spiFechar, 28}, {w->spiLimpar, 53},
                                                     {w->spiImprimir, 93}, {w->spiSalvaremDisco, 118}, {w->spiSair, 158}};
        for (const auto &[a, esquerda] : lefts) {
            auto *b = w->spbFerramenta->findChild<QToolButton *>(a->objectName());
            QVERIFY(b);
            QCOMPARE(b->defaultAction(), a);
            QCOMPARE(b->mapTo(w, QPoint(0, 0)).x(), esquerda);
            QCOMPARE(b->size(), QSize(25, 25));
        }
        QCOMPARE(w->spbFerramenta->height(), 31);
        QVERIFY(w->Label1->isHidden());
        QCOMPARE(w->Label1->mapTo(w, QPoint(0, 0)).x(), 467);
        // Menu titles in order, with the items of the table.
        QStringList titulos;
        for (QAction *m : w->menuBar()->actions())
            titulos << m->text();
        QCOMPARE(titulos, (QStringList{QStringLiteral("&Arquivo"), QStringLiteral("&Editar"), QStringLiteral("&Ajuda")}));
        const QList<QAction *> arquivo = w->menuBar()->actions().at(0)->menu()->actions();
        QCOMPARE(arquivo.size(), 7);
        QCOMPARE(arquivo.at(0), w->Novo1);
        QVERIFY(arquivo.at(2)->isSeparator());
        QCOMPARE(arquivo.at(4), w->SalvaremDisco);
        QCOMPARE(arquivo.at(6), w->Sair1);
        QCOMPARE(w->menuBar()->actions().at(1)->menu()->actions(), QList<QAction *>{w->Limpar1});
        QCOMPARE(w->menuBar()->actions().at(2)->menu()->actions().at(2), w->Sobre3);
        // Flags start at 0.
        QCOMPARE(w->novoCadastro + w->tpCad + w->categoria + w->modoImpressao + w->respConfirmado, 0);
        QCOMPARE(frmPrincipal.data(), w);
    }

    // A menu item runs its tool-bar twin; spiSair runs Sair1.
    void gemeos()
    {
        for (QAction *a : {w->spiFechar, w->spiImprimir, w->spiSalvaremDisco, w->Fechar1, w->Imprimir1, w->SalvaremDisco})
            a->setEnabled(true);
        const QList<QPair<QAction *, QAction *>> pares = {
            {w->Fechar1, w->spiFechar}, {w->Imprimir1, w->spiImprimir}, {w->SalvaremDisco, w->spiSalvaremDisco}};
        for (const auto &[menu, barra] : pares) {
            QSignalSpy spy(barra, &QAction::triggered);
            menu->trigger();
            QCOMPARE(spy.count(), 1);
        }
        QSignalSpy sair(w->Sair1, &QAction::triggered);
        Modal::responderMensagem(2);
        w->spiSair->trigger();
        QVERIFY(respondido());
        QCOMPARE(sair.count(), 1);
        QVERIFY(w->isVisible());
    }

    void sair_data()
    {
        QTest::addColumn<int>("origem"); // 0 menu, 1 tool bar, 2 close box
        QTest::addColumn<int>("resposta");
        QTest::newRow("menu Cancelar") << 0 << 2;
        QTest::newRow("barra Cancelar") << 1 << 2;
        QTest::newRow("fechar Cancelar") << 2 << 2;
        QTest::newRow("menu Ok") << 0 << 1;
        QTest::newRow("barra Ok") << 1 << 1;
        QTest::newRow("fechar Ok") << 2 << 1;
    }
    void sair()
    {
        QFETCH(int, origem);
        QFETCH(int, resposta);
        QString titulo, texto;
        Modal::responderMensagem(resposta, &titulo, &texto);
        if (origem == 0)
            w->Sair1->trigger();
        else if (origem == 1)
            w->spiSair->trigger();
        else
            QTest::qWait(0), w->close();
        QVERIFY(respondido());
        QCOMPARE(titulo, QStringLiteral("Atenção"));
        QCOMPARE(texto, QStringLiteral("Deseja sair do Programa ?"));
        QCOMPARE(w->isVisible(), resposta == 2);
        // Exiting from the background child stores nothing.
        QVERIFY(!pasta->iniExiste());
    }

    // Errors leaving a slot: synchronously through protegido, and through
    // the application's notify() when a slot runs unguarded.
    void erroCentral_data()
    {
        QTest::addColumn<int>("tipo");       // 0 conversion, 1 program error, 2 std exception, 3 unreadable file
        QTest::addColumn<bool>("semGuarda"); // thrown past the slot into the event loop
        QTest::addColumn<QString>("texto");
        const QString conv = QStringLiteral("Existem datas de emissão inválidas em Documentos exigidos.");
        const QString prog = QStringLiteral("Aconteceu um erro inesperado : Unable to write to C:\\Vilgo.ini, "
                                            "Contate o suporte técnico do Sistema.");
        const QString padrao = QStringLiteral("Aconteceu um erro inesperado : deu errado, Contate o suporte técnico do Sistema.");
        QTest::newRow("conversão protegida") << 0 << false << conv;
        QTest::newRow("escrita protegida") << 1 << false << prog;
        QTest::newRow("padrão protegida") << 2 << false << padrao;
        QTest::newRow("conversão notify") << 0 << true << conv;
        QTest::newRow("escrita notify") << 1 << true << prog;
        QTest::newRow("padrão notify") << 2 << true << padrao;
        const QString leitura = QStringLiteral("Não foi possível ler o arquivo de cadastro C:\\Vilgo.ini. "
                                               "Ele é um pipe (FIFO), não um arquivo comum.");
        QTest::newRow("leitura protegida") << 3 << false << leitura;
        QTest::newRow("leitura notify") << 3 << true << leitura;
    }
    void erroCentral()
    {
        QFETCH(int, tipo);
        QFETCH(bool, semGuarda);
        QFETCH(QString, texto);
        bool depois = false;
        auto lancar = [tipo] {
            if (tipo == 0)
                paraInteiro(QStringLiteral("x"));
            if (tipo == 1)
                throw ErroEscrita(QStringLiteral("C:\\Vilgo.ini"));
            if (tipo == 3)
                throw ErroLeitura(QStringLiteral("C:\\Vilgo.ini"), QStringLiteral("Ele é um pipe (FIFO), não um arquivo comum."));
            throw std::runtime_error("deu errado");
        };
        QPushButton botao(w);
        QObject::connect(&botao, &QPushButton::clicked, w, [&] {
            if (semGuarda) {
                lancar();
                depois = true;
            } else {
                executarProtegido([&] {
                    lancar();
                    depois = true;
                });
            }
        });
        QString titulo, visto;
        Modal::responderMensagem(1, &titulo, &visto);
        botao.show();
        QTest::mouseClick(&botao, Qt::LeftButton);
        QVERIFY(respondido());
        QCOMPARE(titulo, QStringLiteral("Erro"));
        QCOMPARE(visto, texto);
        QVERIFY(!depois); // the failed event is abandoned
        QVERIFY(w->isVisible());
    }

    void espera_data()
    {
        QTest::addColumn<quint32>("inicio");
        QTest::addColumn<quint32>("minimo");
        QTest::addColumn<quint32>("maximo");
        QTest::newRow("segundo cheio") << quint32(5000) << quint32(3000) << quint32(3000);
        QTest::newRow("fim de segundo") << quint32(5999) << quint32(2001) << quint32(2001);
        QTest::newRow("volta do contador") << quint32(0xFFFFFFFFu - 500) << quint32(2000) << quint32(3000);
        QTest::newRow("volta logo") << quint32(0xFFFFFFFFu - 10) << quint32(2000) << quint32(3000);
    }
    void espera()
    {
        QFETCH(quint32, inicio);
        QFETCH(quint32, minimo);
        QFETCH(quint32, maximo);
        quint32 agora = inicio;
        int leituras = 0;
        const quint32 esperou = TfrmPrincipal::esperarSplash(
            [&] {
                ++leituras;
                return agora;
            },
            [&] { agora += 1; });
        QVERIFY2(esperou >= minimo && esperou <= maximo, qPrintable(QString::number(esperou)));
        QVERIFY(leituras > 1);
    }

    void papelDeParede_data()
    {
        QTest::addColumn<int>("largura");
        QTest::addColumn<int>("altura");
        QTest::addColumn<int>("colunas");
        QTest::addColumn<int>("linhas");
        QTest::newRow("1000") << 1000 << 100 << 9 << 3;  // 8.33 -> 8, +1
        QTest::newRow("1020 meio par") << 1020 << 120 << 9 << 3; // 8.5 -> 8; 2.5 -> 2
        QTest::newRow("1140 meio ímpar") << 1140 << 72 << 11 << 3; // 9.5 -> 10; 1.5 -> 2
        QTest::newRow("exato") << 960 << 48 << 9 << 2;
        QTest::newRow("menor que o ladrilho") << 50 << 20 << 1 << 1;
    }
    void papelDeParede()
    {
        QFETCH(int, largura);
        QFETCH(int, altura);
        QFETCH(int, colunas);
        QFETCH(int, linhas);
        TWallPaper p;
        QCOMPARE(p.size(), QSize(150, 100));
        QPixmap bloco(120, 48);
        bloco.fill(Qt::red);
        p.setGlyph(bloco);
        p.resize(largura, altura);
        p.Caption = QStringLiteral("x");
        const QImage img = p.grab().toImage();
        QCOMPARE(p.colunasPintadas(), colunas);
        QCOMPARE(p.linhasPintadas(), linhas);
        QVERIFY(p.Caption.isEmpty());
        QCOMPARE(img.pixelColor(largura - 1, altura - 1), QColor(Qt::red)); // tiles reach past the edges
    }
    void papelDeParedeSemLadrilho()
    {
        TWallPaper p;
        const QImage img = p.grab().toImage();
        QCOMPARE(p.colunasPintadas(), 0);
        QCOMPARE(img.pixelColor(75, 50), QColor(236, 237, 207));
    }

    void fundo()
    {
        QVERIFY(frmInicial);
        auto *janela = qobject_cast<QMdiSubWindow *>(frmInicial->parentWidget());
        QVERIFY(janela);
        QVERIFY(janela->isMaximized());
        QVERIFY(janela->windowTitle().isEmpty());
        QVERIFY(frmInicial->windowTitle().isEmpty());
        QCOMPARE(frmInicial->WallPaper1->Glyph().size(), QSize(120, 48));
        QCOMPARE(frmInicial->WallPaper1->size(), frmInicial->size());
        QCOMPARE(w->mdiArea->subWindowList().size(), 1);
        // A new background child replaces the reference; closing destroys it.
        QPointer<TfrmInicial> antigo = frmInicial.data();
        janela->close();
        QTRY_VERIFY(antigo.isNull());
        w->mostrarInicial();
        QVERIFY(frmInicial);
        QCOMPARE(w->mdiArea->subWindowList().size(), 1);
    }

    void ajudaRelidaACadaVez()
    {
        for (const QString &texto : {QStringLiteral("Primeira versão da ajuda: inscrição"),
                                     QStringLiteral("Segunda versão, com ç e ã")}) {
            escreverAjuda(texto + QStringLiteral("\r\nlinha 2\r\n"));
            QString lido;
            QString titulo;
            Modal::quandoClasse("TfrmAjuda", [&](QWidget *d) {
                auto *a = qobject_cast<TfrmAjuda *>(d);
                lido = a->reAjuda->toPlainText();
                titulo = a->windowTitle();
                QVERIFY(a->reAjuda->isReadOnly());
                a->Button1->click();
            });
            w->Sobre1->trigger();
            QVERIFY(respondido());
            QCOMPARE(titulo, QStringLiteral("Ajuda do Tabrel"));
            QCOMPARE(lido, texto + QStringLiteral("\nlinha 2\n"));
        }
    }

    void ajudaAusente()
    {
        QVERIFY(QFile::remove(Ambiente::arquivoAjuda()));
        QString titulo, texto;
        QString lido = QStringLiteral("?");
        Modal::responderMensagem(1, &titulo, &texto);
        Modal::quandoClasse("TfrmAjuda", [&](QWidget *d) {
            auto *a = qobject_cast<TfrmAjuda *>(d);
            lido = a->reAjuda->toPlainText();
            a->Button1->click();
        });
        w->Sobre1->trigger();
        QVERIFY(respondido());
        QCOMPARE(titulo, QStringLiteral("Erro"));
        QVERIFY2(texto.startsWith(QStringLiteral("Aconteceu um erro inesperado : ")), qPrintable(texto));
        QVERIFY(texto.contains(QStringLiteral("Ajuda.txt")));
        QVERIFY(texto.endsWith(QStringLiteral(", Contate o suporte técnico do Sistema.")));
        QVERIFY(lido.isEmpty()); // the window still opens, empty
    }

    void sobre()
    {
        QString titulo;
        QPointer<QWidget> caixa;
        Modal::quandoClasse("TfrmSobre", [&](QWidget *d) {
            caixa = d;
            titulo = d->windowTitle();
            d->findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();
        });
        w->Sobre3->trigger();
        QVERIFY(respondido());
        QCOMPARE(titulo, QStringLiteral("Sobre o Tabrel"));
        QTRY_VERIFY(caixa.isNull());
    }
};

int main(int argc, char **argv)
{
    Aplicacao app(argc, argv);
    TstPrincipal t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_ui_principal.moc"
