// Main window, message dialog, central error handler, background, help and
// about windows, driven as the user would.
#include "TestUtil.h"

#include "data/Cp1252.h"
#include "data/Erros.h"
#include "data/LeituraNumerica.h"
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
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <memory>
#include <stdexcept>

namespace {
// Matches by class name, so it can serve as the predicate of Modal::quando for any message dialog;
// a null widget never matches.
bool ehMensagem(QWidget *w) { return w && w->inherits("TfrmMensagem"); }

// Waits until every queued modal answer has been used.
bool respondido() { return QTest::qWaitFor([] { return Modal::concluido(); }, 5000); }

// The help file is written in Windows-1252, so ajudaRelidaACadaVez can only read back "ç" and "ã"
// if the reader decodes it the same way. Truncate replaces any earlier content.
void escreverAjuda(const QString &texto)
{
    QFile f(Ambiente::arquivoAjuda());
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(Cp1252::codificar(texto));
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
    // Modal::descartar must return 0: every answer a test queued has to have been used.
    void cleanup()
    {
        QCOMPARE(Modal::descartar(), 0);
        delete w;
        pasta.reset();
    }

    // tipo 1 is a notice, 2 a question and 3 the save question. esperado is what Mensagem returns:
    // 1 for Ok, 2 for Cancel, 3 for "Outra pasta…". esquerdaOk is Ok's left edge: 125 when it
    // stands alone and 56 when it sits beside Cancel at 192. Rows with tipo 3 ignore it.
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
        // Enter answers Ok because Ok holds the focus when the dialog opens.
        QTest::newRow("pergunta Enter") << 2 << "Enter" << 1 << 56 << true;
        QTest::newRow("aviso Enter") << 1 << "Enter" << 1 << 125 << false;
        // The save question: Ok, "Outra pasta…" and Cancel in one row.
        QTest::newRow("outra pasta") << 3 << "btnOutra" << 3 << 0 << true;
        // Enter on the save question also answers 1 and never 3, because the focus is on Ok.
        QTest::newRow("outra pasta, Enter") << 3 << "Enter" << 1 << 0 << true;
    }
    void mensagem()
    {
        QFETCH(int, tipo);
        QFETCH(QString, botao);
        QFETCH(int, esperado);
        QFETCH(int, esquerdaOk);
        QFETCH(bool, comCancelar);
        // Long enough to wrap, yet still within the fixed 321 x 177 size checked below.
        const QString longo = QStringLiteral("Uma mensagem longa o bastante para quebrar em várias linhas dentro "
                                             "do rótulo de tamanho fixo, sem que a janela cresça por causa dela.");
        // A guarded pointer, so that after Mensagem returns it can show the dialog was destroyed.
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
                // Checks that the global frmMensagem points at this dialog, the fixed sizes, which
                // buttons are shown for the tipo, and that there is no close button in the title
                // bar.
                ok = m == frmMensagem && m->windowTitle() == QStringLiteral("Título")
                  && m->rotuloTexto->text() == longo && m->rotuloTexto->wordWrap()
                  && m->areaTexto->geometry() == QRect(24, 24, 273, 105) && m->size() == QSize(321, 177)
                  && m->btnOk->isVisible() && m->btnCancelar->isVisible() == comCancelar
                  && m->btnOutra->isVisible() == (tipo == 3)
                  && !(m->windowFlags() & Qt::WindowCloseButtonHint);
                // The save question's three buttons sit on one row at top 144, in the order Ok,
                // "Outra pasta…", Cancel, without overlapping and at least 8 px from either side.
                if (tipo == 3) {
                    const QRect o = m->btnOk->geometry(), p = m->btnOutra->geometry(), c = m->btnCancelar->geometry();
                    ok = ok && m->btnOutra->text() == QStringLiteral("&Outra pasta…") && o.top() == 144
                      && p.top() == 144 && c.top() == 144 && o.right() < p.left() && p.right() < c.left()
                      && o.left() >= 8 && c.right() < 321 - 8;
                } else {
                    ok = ok && m->btnOk->geometry() == QRect(esquerdaOk, 144, 75, 25)
                      && (!comCancelar || m->btnCancelar->geometry() == QRect(192, 144, 75, 25));
                }
                // Esc and the close request must not end it without an answer.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                m->close();
                // After Esc and close the dialog must still be visible with resposta 0, meaning it
                // has no answer yet.
                ok = ok && m->isVisible() && m->resposta == 0;
                if (botao == QLatin1String("Enter"))
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                else
                    m->findChild<QPushButton *>(botao)->click();
            });
        // Mensagem returns only after the handler has answered, so ok and visto are already set
        // here.
        QCOMPARE(w->Mensagem(QStringLiteral("Título"), longo, tipo), esperado);
        QVERIFY(ok);
        QVERIFY(visto.isNull()); // destroyed once answered
    }

    // A text that does not fit 321 x 177 is readable whole: the dialog grows
    // with it up to two thirds of the screen, and beyond that it scrolls. A
    // long path widens the text so that it is not cut.
    void mensagemLonga_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("cresce");
        QTest::addColumn<bool>("rola");
        // 300 sentences are more than two thirds of any screen can hold and force scrolling.
        // Twelve phrases make the dialog grow without scrolling.
        QString muitas;
        for (int i = 1; i <= 300; ++i)
            muitas += QStringLiteral("Linha %1 de uma lista muito longa de pendências. ").arg(i);
        QString algumas;
        for (int i = 1; i <= 12; ++i)
            algumas += QStringLiteral("Campo pendente número %1, ").arg(i);
        QTest::newRow("curta") << QStringLiteral("Deseja sair do Programa ?") << false << false;
        QTest::newRow("doze linhas") << algumas << true << false;
        // The path is a single long word, so the dialog has to widen for it, not only grow taller.
        QTest::newRow("caminho longo")
            << QStringLiteral("O cadastro será gravado em /home/usuario/.local/share/Ficha-Eletronica/Vilgo.ini.")
            << true << false;
        QTest::newRow("maior que a tela") << muitas << true << true;
    }
    void mensagemLonga()
    {
        QFETCH(QString, texto);
        QFETCH(bool, cresce);
        QFETCH(bool, rola);
        QStringList falhas;
        // Failures are collected instead of asserted inside the handler, so the handler always
        // reaches the Ok click and closes the dialog. They are reported together after Mensagem
        // returns.
        auto conferir = [&](bool condicao, const char *o_que) {
            if (!condicao)
                falhas << QString::fromLatin1(o_que);
        };
        Modal::quando(ehMensagem, [&](QWidget *d) {
            auto *m = qobject_cast<TfrmMensagem *>(d);
            const QRect tela = m->screen()->availableGeometry();
            conferir(m->width() >= 321 && m->height() >= 177, "least size");
            conferir((m->size() != QSize(321, 177)) == cresce, "grows only when needed");
            // qMax keeps the limit at the least size on small screens: on a screen 400 px wide,
            // 400 * 2 / 3 = 266, so the width limit stays 321.
            conferir(m->width() <= qMax(321, tela.width() * 2 / 3) && m->height() <= qMax(177, tela.height() * 2 / 3),
                     "two thirds of the screen at most");
            QLabel *l = m->rotuloTexto;
            QScrollBar *barra = m->areaTexto->verticalScrollBar();
            conferir(barra->isVisible() == rola && (barra->maximum() > 0) == rola, "scrolls only beyond the screen");
            // The whole text must fit in the viewport only when there is no scroll bar.
            if (!rola)
                conferir(l->heightForWidth(l->width()) <= m->areaTexto->viewport()->height(), "whole text in view");
            // With the long-path row, a word wider than the label would be clipped; each
            // space-separated word must fit.
            for (const QString &palavra : texto.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                conferir(l->fontMetrics().horizontalAdvance(palavra) <= l->width(), "no word cut");
            const QRect area = m->areaTexto->geometry();
            const QRect ok = m->btnOk->geometry();
            conferir(area.left() >= 24 && area.right() <= m->width() - 24 && area.top() == 24, "text inside the margins");
            // Ok must sit below the text area, inside the dialog, and within 3 px of the
            // horizontal centre.
            conferir(ok.top() > area.bottom() && ok.bottom() < m->height()
                         && qAbs(ok.center().x() - m->width() / 2) <= 3,
                     "Ok centred below the text");
            if (rola) {
                // After scrolling to the maximum, the label's bottom must be visible within 2 px,
                // so the last lines can be reached.
                barra->setValue(barra->maximum());
                conferir(l->visibleRegion().boundingRect().bottom() >= l->height() - 2, "the end can be scrolled to");
            }
            m->btnOk->click();
        });
        QCOMPARE(w->Mensagem(QStringLiteral("Aviso"), texto, 1), 1);
        QVERIFY(respondido());
        QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join(QStringLiteral("; "))));
    }

    // Every message is a fresh dialog.
    void mensagemNovaACadaChamada()
    {
        // Guarded, so the second handler can see that the first dialog has already been destroyed.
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
        // Tool-bar entries, whose names start with "spi", are checked by tooltip and icon, and
        // menu entries by text with their '&'. spiSair's tooltip is its own object name.
        const struct {
            QAction *a;
            const char *nome;
            const char *texto;
            bool ligado;
        } itens[] = {
            {w->barraAbrir, "spiNovo", "Abrir Cadastro", true},
            {w->barraFechar, "spiFechar", "Fechar", false},
            {w->barraLimpar, "spiLimpar", "Limpar", false},
            {w->barraImprimir, "spiImprimir", "Imprimir Ficha de Informações para Cadastro", false},
            {w->barraSalvarEmDisco, "spiSalvaremDisco", "Salvar em Disco", false},
            {w->barraSair, "spiSair", "spiSair", true},
            {w->menuAbrir, "Novo1", "&Abrir", true},
            {w->menuFechar, "Fechar1", "&Fechar", false},
            {w->menuImprimir, "Imprimir1", "&Imprimir Ficha de Informações para Cadastro", false},
            {w->menuSalvarEmDisco, "SalvaremDisco", "&Salvar em Disco", false},
            {w->menuSair, "Sair1", "Sa&ir", true},
            {w->menuLimpar, "Limpar1", "&Limpar", false},
            {w->menuAjudaTabrel, "Sobre1", "&Ajuda do Tabrel", true},
            {w->menuSobre, "Sobre3", "&Sobre", true},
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
        const QList<QPair<QAction *, int>> lefts = {{w->barraAbrir, 3}, {w->barraFechar, 28}, {w->barraLimpar, 53},
                                                     {w->barraImprimir, 93}, {w->barraSalvarEmDisco, 118}, {w->barraSair, 158}};
        for (const auto &[a, esquerda] : lefts) {
            auto *b = w->barraFerramentas->findChild<QToolButton *>(a->objectName());
            QVERIFY(b);
            QCOMPARE(b->defaultAction(), a);
            QCOMPARE(b->mapTo(w, QPoint(0, 0)).x(), esquerda);
            QCOMPARE(b->size(), QSize(25, 25));
        }
        QCOMPARE(w->barraFerramentas->height(), 31);
        QVERIFY(w->rotuloTipoFornecimento->isHidden());
        // The label is hidden but still placed, at x 467.
        QCOMPARE(w->rotuloTipoFornecimento->mapTo(w, QPoint(0, 0)).x(), 467);
        // Menu titles in order, with the items of the table.
        QStringList titulos;
        for (QAction *m : w->menuBar()->actions())
            titulos << m->text();
        QCOMPARE(titulos, (QStringList{QStringLiteral("&Arquivo"), QStringLiteral("&Editar"), QStringLiteral("&Ajuda")}));
        const QList<QAction *> arquivo = w->menuBar()->actions().at(0)->menu()->actions();
        // Seven entries in Arquivo, with a separator at index 2. Entries 1, 3 and 5 are not
        // checked here.
        QCOMPARE(arquivo.size(), 7);
        QCOMPARE(arquivo.at(0), w->menuAbrir);
        QVERIFY(arquivo.at(2)->isSeparator());
        QCOMPARE(arquivo.at(4), w->menuSalvarEmDisco);
        QCOMPARE(arquivo.at(6), w->menuSair);
        QCOMPARE(w->menuBar()->actions().at(1)->menu()->actions(), (QList<QAction *>{w->menuLimpar, w->menuPendencias}));
        QCOMPARE(w->menuBar()->actions().at(2)->menu()->actions().at(2), w->menuSobre);
        // Flags start at 0.
        QCOMPARE(w->novoCadastro + w->tpCad + w->categoria + w->modoImpressao + w->respConfirmado, 0);
        // The global frmPrincipal must point at the window under test.
        QCOMPARE(frmPrincipal.data(), w);
    }

    // A menu item runs its tool-bar twin; spiSair runs Sair1.
    void gemeos()
    {
        // These start disabled (see estadoInicial), and a disabled action would not trigger.
        for (QAction *a : {w->barraFechar, w->barraImprimir, w->barraSalvarEmDisco, w->menuFechar, w->menuImprimir, w->menuSalvarEmDisco})
            a->setEnabled(true);
        const QList<QPair<QAction *, QAction *>> pares = {
            {w->menuFechar, w->barraFechar}, {w->menuImprimir, w->barraImprimir}, {w->menuSalvarEmDisco, w->barraSalvarEmDisco}};
        for (const auto &[menu, barra] : pares) {
            // Each menu trigger must fire its tool-bar twin exactly once.
            QSignalSpy spy(barra, &QAction::triggered);
            menu->trigger();
            QCOMPARE(spy.count(), 1);
        }
        QSignalSpy sair(w->menuSair, &QAction::triggered);
        // Answering 2 (Cancel) to the exit question keeps the window open for the following
        // checks.
        Modal::responderMensagem(2);
        w->barraSair->trigger();
        QVERIFY(respondido());
        QCOMPARE(sair.count(), 1);
        QVERIFY(w->isVisible());
    }

    void sair_data()
    {
        // resposta 2 cancels the exit and 1 confirms it.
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
            w->menuSair->trigger();
        else if (origem == 1)
            w->barraSair->trigger();
        else
            QTest::qWait(0), w->close();
        QVERIFY(respondido());
        QCOMPARE(titulo, QStringLiteral("Atenção"));
        QCOMPARE(texto, QStringLiteral("Deseja sair do Programa ?"));
        // The window stays visible only when the answer was Cancel.
        QCOMPARE(w->isVisible(), resposta == 2);
        // Exiting from the background child stores nothing.
        QVERIFY(!pasta->iniExiste());
    }

    // Errors leaving a slot: synchronously through protegido, and through
    // the application's notify() when a slot runs unguarded.
    void erroCentral_data()
    {
        QTest::addColumn<int>("tipo");       // 0 conversion, 1 program error, 2 std exception, 3 file value, 4 unreadable file
        QTest::addColumn<bool>("semGuarda"); // thrown past the slot into the event loop
        QTest::addColumn<QString>("texto");
        // Each text is what the central handler shows for that error, for example ErroEscrita with
        // a path and "Disco cheio" gives the full message in prog.
        const QString conv = QStringLiteral("Existem datas de emissão inválidas em Documentos exigidos.");
        const QString prog = QStringLiteral("Não foi possível gravar o arquivo C:\\Vilgo.ini. Disco cheio. "
                                            "Verifique se a pasta permite gravação e se há espaço em disco.");
        const QString padrao = QStringLiteral("Aconteceu um erro inesperado : deu errado, Contate o suporte técnico do Sistema.");
        const QString arquivo = QStringLiteral("O arquivo de cadastro tem um valor inválido em [SISTEMA] Categoria: \"x\".");
        QTest::newRow("conversão protegida") << 0 << false << conv;
        QTest::newRow("escrita protegida") << 1 << false << prog;
        QTest::newRow("padrão protegida") << 2 << false << padrao;
        QTest::newRow("conversão notify") << 0 << true << conv;
        QTest::newRow("escrita notify") << 1 << true << prog;
        QTest::newRow("padrão notify") << 2 << true << padrao;
        QTest::newRow("valor do arquivo protegida") << 3 << false << arquivo;
        QTest::newRow("valor do arquivo notify") << 3 << true << arquivo;
        const QString leitura = QStringLiteral("Não foi possível ler o arquivo de cadastro C:\\Vilgo.ini. "
                                               "Ele é um pipe (FIFO), não um arquivo comum.");
        QTest::newRow("leitura protegida") << 4 << false << leitura;
        QTest::newRow("leitura notify") << 4 << true << leitura;
    }
    void erroCentral()
    {
        QFETCH(int, tipo);
        QFETCH(bool, semGuarda);
        QFETCH(QString, texto);
        bool depois = false;
        // tipos 0 and 3 rely on the parsing calls throwing on "x". If one returned, the final
        // runtime_error would be thrown and the text comparison would fail. tipo 2 goes straight
        // to that runtime_error.
        auto lancar = [tipo] {
            if (tipo == 0)
                paraInteiro(QStringLiteral("x"));
            if (tipo == 1)
                throw ErroEscrita(QStringLiteral("C:\\Vilgo.ini"), QStringLiteral("Disco cheio"));
            if (tipo == 3)
                inteiroDoArquivo(QStringLiteral("x"), QStringLiteral("SISTEMA"), QStringLiteral("Categoria"));
            if (tipo == 4)
                throw ErroLeitura(QStringLiteral("C:\\Vilgo.ini"), QStringLiteral("Ele é um pipe (FIFO), não um arquivo comum."));
            throw std::runtime_error("deu errado");
        };
        // The slot runs from a real mouse click so that, when unguarded, the exception leaves it
        // inside the event loop and has to pass through notify().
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
        // The main window survives every kind of error.
        QVERIFY(w->isVisible());
    }

    void espera_data()
    {
        QTest::addColumn<quint32>("inicio");
        QTest::addColumn<quint32>("minimo");
        QTest::addColumn<quint32>("maximo");
        // The end falls on a whole-second boundary: from 5000 the wait is 3000 and from 5999 it is
        // 2001, both ending at 8000. Near the top of the 32-bit range the counter wraps, and only
        // a wait between 2000 and 3000 is required.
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
        // More than one read shows the clock is polled during the wait, not read just once.
        QVERIFY(leituras > 1);
    }

    void papelDeParede_data()
    {
        QTest::addColumn<int>("largura");
        QTest::addColumn<int>("altura");
        QTest::addColumn<int>("colunas");
        QTest::addColumn<int>("linhas");
        // Counts are size divided by the 120 x 48 tile, rounded to nearest with halves to even,
        // plus one. For example 960 / 120 = 8 gives 9 columns, 48 / 48 = 1 gives 2 rows, and 50 /
        // 120 rounds to 0, giving 1.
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
        // The size before any resize is 150 x 100.
        QCOMPARE(p.size(), QSize(150, 100));
        QPixmap bloco(120, 48);
        bloco.fill(Qt::red);
        p.setGlyph(bloco);
        p.resize(largura, altura);
        // Caption is set before painting and must be empty afterwards.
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
        // Without a glyph no tile is painted, and the middle shows the plain fill colour.
        QCOMPARE(img.pixelColor(75, 50), QColor(236, 237, 207));
    }

    void fundo()
    {
        // The background child lives in a maximized MDI subwindow with no title, and its wallpaper
        // tile is the same 120 x 48 used in papelDeParede.
        QVERIFY(frmInicial);
        auto *janela = qobject_cast<QMdiSubWindow *>(frmInicial->parentWidget());
        QVERIFY(janela);
        QVERIFY(janela->isMaximized());
        QVERIFY(janela->windowTitle().isEmpty());
        QVERIFY(frmInicial->windowTitle().isEmpty());
        QCOMPARE(frmInicial->fundo->Glyph().size(), QSize(120, 48));
        QCOMPARE(frmInicial->fundo->size(), frmInicial->size());
        QCOMPARE(w->mdiArea->subWindowList().size(), 1);
        // A new background child replaces the reference; closing destroys it.
        QPointer<TfrmInicial> antigo = frmInicial.data();
        janela->close();
        // QTRY because the destruction happens later from the event loop, not inside close().
        QTRY_VERIFY(antigo.isNull());
        w->mostrarInicial();
        QVERIFY(frmInicial);
        // Showing the background again must still leave exactly one subwindow.
        QCOMPARE(w->mdiArea->subWindowList().size(), 1);
    }

    void ajudaRelidaACadaVez()
    {
        for (const QString &texto : {QStringLiteral("Primeira versão da ajuda: inscrição"),
                                     QStringLiteral("Segunda versão, com ç e ã")}) {
            // The file is rewritten before each opening, so seeing the second text proves the help
            // is read on every trigger. The CRLF line ends come back as "\n".
            escreverAjuda(texto + QStringLiteral("\r\nlinha 2\r\n"));
            QString lido;
            QString titulo;
            Modal::quandoClasse("TfrmAjuda", [&](QWidget *d) {
                auto *a = qobject_cast<TfrmAjuda *>(d);
                lido = a->textoAjuda->toPlainText();
                titulo = a->windowTitle();
                QVERIFY(a->textoAjuda->isReadOnly());
                a->botaoFechar->click();
            });
            w->menuAjudaTabrel->trigger();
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
        // The error message is answered before the help window is handled, because the failed read
        // is reported first and the window then opens empty.
        Modal::responderMensagem(1, &titulo, &texto);
        Modal::quandoClasse("TfrmAjuda", [&](QWidget *d) {
            auto *a = qobject_cast<TfrmAjuda *>(d);
            lido = a->textoAjuda->toPlainText();
            a->botaoFechar->click();
        });
        w->menuAjudaTabrel->trigger();
        QVERIFY(respondido());
        QCOMPARE(titulo, QStringLiteral("Erro"));
        QVERIFY2(texto.startsWith(QStringLiteral("Aconteceu um erro inesperado : ")), qPrintable(texto));
        QVERIFY(texto.contains(QStringLiteral("Ajuda.txt")));
        QVERIFY(texto.endsWith(QStringLiteral(", Contate o suporte técnico do Sistema.")));
        QVERIFY(lido.isEmpty()); // the window still opens, empty
    }

    // The about box says where the registration file in use lives.
    void sobre()
    {
        QString titulo, arquivo;
        QPointer<QWidget> caixa;
        Modal::quandoClasse("TfrmSobre", [&](QWidget *d) {
            caixa = d;
            titulo = d->windowTitle();
            arquivo = qobject_cast<TfrmSobre *>(d)->rotuloArquivo->text();
            // BitBtn1 closes the box. QTRY below waits for the deferred destruction.
            d->findChild<QPushButton *>(QStringLiteral("BitBtn1"))->click();
        });
        w->menuSobre->trigger();
        QVERIFY(respondido());
        QCOMPARE(titulo, QStringLiteral("Sobre o Tabrel"));
        QCOMPARE(arquivo, QStringLiteral("Arquivo do cadastro: ") + QDir::toNativeSeparators(pasta->arquivoIni()));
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
