// The whole road of a new registration, driven through the real windows
// from an empty program folder: type dialog, the four pages, activities,
// document dates, print with the responsible person, save to disk. The
// registration file is then compared line by line and byte for byte with
// the worked example of the exchange format. The program's own language
// settings hold (Brazilian locale, Portuguese toolkit texts), and the same
// road runs once more with a read-only program folder, as a system-wide
// install has it.
#include "TestUtil.h"

#include "data/ArquivoIni.h"
#include "form/TCurrencyEdit.h"
#include "form/TDateEdit.h"
#include "form/TMaskEdit.h"
#include "form/TfrmCadastro.h"
#include "lookup/TfrmFornecimento.h"
#include "print/TrabalhoImpressao.h"
#include "print/TfrmPreview.h"
#include "app/Ambiente.h"
#include "app/Aplicacao.h"
#include "shell/JanelasAtuais.h"
#include "shell/TfrmFiltraCadastro.h"
#include "shell/TfrmPrincipal.h"
#include "shell/TfrmRespInfor.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QHash>
#include <QTimer>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <memory>

namespace {

QWidget *foco() { return QApplication::focusWidget(); }

void tecla(Qt::Key k)
{
    QWidget *w = foco();
    QVERIFY(w);
    QTest::keyClick(w, k);
    assentar();
}

// Types into the focused field and leaves it with Enter, which walks to the
// next field (and so stores the form).
void campo(const char *esperado, const QString &texto)
{
    QVERIFY2(foco(), esperado);
    QCOMPARE(foco()->objectName(), QString::fromLatin1(esperado));
    digitar(texto);
    tecla(Qt::Key_Return);
}

void clicarAba(QTabWidget *abas, QWidget *pagina)
{
    QTabBar *barra = abas->tabBar();
    const QRect r = barra->tabRect(abas->indexOf(pagina));
    QTest::mouseClick(barra, Qt::LeftButton, {}, r.center());
    assentar();
}

// Types a grid cell as a user does: the cell becomes current, the first key
// opens its editor, Tab commits it.
void celula(QTableWidget *g, int r, int c, const QString &texto)
{
    g->setFocus(Qt::TabFocusReason);
    g->setCurrentCell(r, c);
    g->editItem(g->item(r, c));
    assentar();
    digitar(texto);
    QWidget *editor = foco();
    QVERIFY(editor);
    QTest::keyClick(editor, Qt::Key_Tab);
    assentar();
    QCOMPARE(g->item(r, c)->text(), texto);
}

void selecionarLinha(QListWidget *l, const QString &codigo)
{
    for (int i = 0; i < l->count(); ++i)
        if (l->item(i)->text().mid(3, 3) == codigo) {
            l->setCurrentRow(i);
            return;
        }
    QFAIL(qPrintable("activity not listed: " + codigo));
}

bool ativo(QWidget *d, const char *classe) { return d->inherits(classe) && d->isActiveWindow(); }

// Gives the activation back to the main window (a popup or a modal window
// took it).
bool reativar()
{
    if (!frmPrincipal)
        return false;
    frmPrincipal->activateWindow();
    const bool ok = QTest::qWaitForWindowActive(frmPrincipal.data());
    assentar();
    return ok;
}

// Stops the test function at the first failed step of a helper.
#define PASSO(x)                                                                                   \
    do {                                                                                           \
        x;                                                                                         \
        if (QTest::currentTestFailed())                                                            \
            return;                                                                                \
    } while (0)

// After a modal window closes, the offscreen platform does not give the
// activation back to the main window as a desktop would.
bool esperarRespostas()
{
    if (!QTest::qWaitFor([] { return Modal::concluido() && !QApplication::activeModalWidget(); }, 10000))
        return false;
    return reativar();
}

// The worked example (exemploEmpresa, exemploPessoa) is in TestUtil.

// The registration file where the program keeps it.
QByteArray bytesCadastro()
{
    QFile f(Ambiente::arquivoCadastro());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const TrabalhoImpressao::Texto *achar(const TrabalhoImpressao::Pagina &p, const QString &texto)
{
    for (const auto &t : p)
        if (t.texto == texto)
            return &t;
    return nullptr;
}

// The keyboard road of tests/windows/estrada_teclas.txt, one action at a
// time: a wait for a window or a focused control, one key, or one text.
struct PassoTeclado {
    QString tipo; // janela, foco, tecla, texto
    QString valor;
    int linha = 0;
};

QList<PassoTeclado> lerEstradaTeclado(const QString &caminho)
{
    QList<PassoTeclado> passos;
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return passos;
    int n = 0;
    for (const QByteArray &bruta : f.readAll().split('\n')) {
        ++n;
        const QString l = QString::fromUtf8(bruta).trimmed();
        if (l.isEmpty() || l.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype espaco = l.indexOf(QLatin1Char(' '));
        const QString tipo = l.left(espaco);
        const QString resto = l.mid(espaco + 1);
        if (tipo == QLatin1String("tecla")) {
            for (const QString &k : resto.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                passos.append({tipo, k, n});
        } else {
            passos.append({tipo, resto, n});
        }
    }
    return passos;
}

// Where a key goes on a desktop: the open popup (a menu, a list), else the
// focused control.
QWidget *destinoTecla()
{
    if (QWidget *p = QApplication::activePopupWidget())
        return p->focusWidget() ? p->focusWidget() : p;
    if (QWidget *f = QApplication::focusWidget())
        return f;
    return QApplication::activeWindow();
}

// An xdotool key name ("Return", "alt+Down", "a") sent as Qt's key.
bool enviarTecla(const QString &nome)
{
    QWidget *w = destinoTecla();
    if (!w)
        return false;
    Qt::KeyboardModifiers mod;
    QString k = nome;
    if (k.startsWith(QLatin1String("alt+"))) {
        mod = Qt::AltModifier;
        k = k.mid(4);
    }
    static const QHash<QString, Qt::Key> nomes = {
        {QStringLiteral("Return"), Qt::Key_Return}, {QStringLiteral("Tab"), Qt::Key_Tab},
        {QStringLiteral("Down"), Qt::Key_Down},     {QStringLiteral("Up"), Qt::Key_Up},
        {QStringLiteral("F10"), Qt::Key_F10},       {QStringLiteral("space"), Qt::Key_Space},
    };
    if (nomes.contains(k))
        QTest::keyClick(w, nomes.value(k), mod);
    else if (k.size() == 1)
        QTest::keyClick(w, k.at(0).toLatin1(), mod);
    else
        return false;
    return true;
}

bool condicaoAtendida(const PassoTeclado &p)
{
    if (p.tipo == QLatin1String("foco")) {
        QWidget *f = QApplication::focusWidget();
        return f && f->objectName() == p.valor;
    }
    // A window: the offscreen platform does not hand the activation back
    // to the main window when a modal window closes, as a desktop does.
    for (QWidget *t : QApplication::topLevelWidgets()) {
        if (!t->isVisible() || t->windowTitle() != p.valor)
            continue;
        if (t->isActiveWindow())
            return true;
        QWidget *modal = QApplication::activeModalWidget();
        if (!QApplication::activePopupWidget() && (!modal || modal == t))
            t->activateWindow();
    }
    return false;
}

// Runs the road from the event loop, so that the keys that open a modal
// window (which waits in exec()) let the road go on inside it.
class MotoristaTeclado : public QObject {
public:
    explicit MotoristaTeclado(QList<PassoTeclado> passos) : m_passos(std::move(passos))
    {
        m_relogio.start();
        m_timer.setInterval(5);
        connect(&m_timer, &QTimer::timeout, this, [this] { tique(); });
        m_timer.start();
    }
    bool terminou() const { return m_proximo >= m_passos.size() && !m_ocupado; }
    QString erro;
    // The step being waited for, to name where the road stopped.
    QString onde() const
    {
        if (m_proximo >= m_passos.size())
            return QStringLiteral("fim");
        const PassoTeclado &p = m_passos.at(m_proximo);
        QWidget *f = QApplication::focusWidget();
        return QStringLiteral("linha %1: %2 %3 (foco: %4)")
            .arg(p.linha).arg(p.tipo, p.valor, f ? f->objectName() : QStringLiteral("nenhum"));
    }

private:
    void tique()
    {
        if (!erro.isEmpty()) {
            // The test waits outside the windows still open: close them.
            if (QWidget *p = QApplication::activePopupWidget())
                p->close();
            else if (QWidget *m = QApplication::activeModalWidget())
                m->close();
            else
                m_timer.stop();
            return;
        }
        if (m_ocupado || m_proximo >= m_passos.size())
            return;
        const PassoTeclado p = m_passos.at(m_proximo);
        if (p.tipo == QLatin1String("janela") || p.tipo == QLatin1String("foco")) {
            if (condicaoAtendida(p)) {
                ++m_proximo;
                m_relogio.restart();
            } else if (m_relogio.elapsed() > 10000) {
                erro = QStringLiteral("esperou demais: ") + onde();
            }
            return;
        }
        ++m_proximo;
        m_ocupado = true;
        // Out of the timer's handler: a key that opens a modal window
        // stays in it until the window closes.
        QMetaObject::invokeMethod(
            this,
            [this, p] {
                m_ocupado = false;
                bool ok = true;
                if (p.tipo == QLatin1String("texto")) {
                    for (QChar c : p.valor) {
                        QWidget *w = destinoTecla();
                        if (!(ok = w != nullptr))
                            break;
                        digitar(QString(c), w);
                    }
                } else {
                    ok = enviarTecla(p.valor);
                }
                if (!ok && erro.isEmpty())
                    erro = QStringLiteral("tecla sem destino na linha %1: %2").arg(p.linha).arg(p.valor);
                m_relogio.restart();
            },
            Qt::QueuedConnection);
    }

    QList<PassoTeclado> m_passos;
    qsizetype m_proximo = 0;
    bool m_ocupado = false;
    QTimer m_timer;
    QElapsedTimer m_relogio;
};

}

class TstEstrada : public QObject {
    Q_OBJECT
    std::unique_ptr<PastaTeste> pasta;
    QPointer<TfrmPrincipal> w;
    const QString email = QStringLiteral("contato@exemplo.com.br");

    // The example's municipality is not a real one: the state file of the
    // test folder holds it.
    void municipioDoExemplo()
    {
        QFile f(Ambiente::arquivoReferencia("MG.txt"));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("123455 - Cidade Anterior\r\n123456 - Cidade Exemplo\r\n");
    }

    // Open in the empty folder and answer the type dialog with the keyboard
    // and mouse.
    void abrirNovo(int categoria, const QString &numero)
    {
        Modal::quando([](QWidget *d) { return ativo(d, "TfrmFiltraCadastro"); },
                      [=](QWidget *d) {
                          auto *f = qobject_cast<TfrmFiltraCadastro *>(d);
                          auto radio = [](QAbstractButton *b) {
                              QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
                          };
                          radio(f->botoesTipoFornecimento->button(2));
                          radio(f->botoesCategoria->button(categoria));
                          QTest::keyClicks(f->editCodigo, numero);
                          QTest::mouseClick(f->botaoOk, Qt::LeftButton);
                      });
        w->barraAbrir->trigger();
        QVERIFY(esperarRespostas());
        QTRY_VERIFY(frmCadastro && frmCadastro->isVisible());
        assentar();
        QVERIFY(foco());
        QCOMPARE(foco()->objectName(), QString("Edit2"));
    }

    // Activities through the link on page 1: group 03, codes 003 and 017.
    void atividades(TfrmCadastro *f)
    {
        Modal::quando([](QWidget *d) { return ativo(d, "TfrmFornecimento"); },
                      [](QWidget *d) {
                          auto *a = qobject_cast<TfrmFornecimento *>(d);
                          a->comboRamo->setFocus(Qt::MouseFocusReason);
                          escolher(a->comboRamo, "03");
                          for (const char *codigo : {"003", "017"}) {
                              selecionarLinha(a->listaAtividadesDoRamo, QString::fromLatin1(codigo));
                              QTest::mouseClick(a->botaoInserir, Qt::LeftButton);
                          }
                          QCOMPARE(a->listaSelecionadas->count(), 2);
                          QTest::mouseClick(a->btnOk, Qt::LeftButton);
                      });
        QTest::mouseClick(f->linkAtividades, Qt::LeftButton, {}, QPoint(4, 4));
        QVERIFY(esperarRespostas());
        assentar();
    }

    void pagina1Endereco(TfrmCadastro *f)
    {
        PASSO(campo("Edit11", "Rua das Acácias, 100"));
        PASSO(campo("Edit13", "Centro"));
        QCOMPARE(foco()->objectName(), QString("comboUf"));
        PASSO(escolher(f->comboEstado, "14 - MG"));
        PASSO(tecla(Qt::Key_Return));
        // Dropping the list loads the state's municipalities.
        QCOMPARE(foco()->objectName(), QString("comboMun"));
        f->comboMunicipio->showPopup();
        f->comboMunicipio->hidePopup();
        QVERIFY(reativar());
        QCOMPARE(f->comboMunicipio->count(), 2);
        PASSO(escolher(f->comboMunicipio, "123456"));
        PASSO(tecla(Qt::Key_Return));
        PASSO(campo("MaskEdit3", "30100000"));
        tecla(Qt::Key_Return); // Caixa Postal stays empty
        PASSO(campo("Edit1", "31"));
        PASSO(campo("Edit4", "32221234"));
        PASSO(campo("Edit5", "31"));
        PASSO(campo("Edit15", "32221235"));
        PASSO(campo("Edit23", email));
        QCOMPARE(foco()->objectName(), QString("Edit2"));
    }

    void pagina2(TfrmCadastro *f)
    {
        clicarAba(f->paginas, f->paginaDadosComplementares);
        QCOMPARE(foco()->objectName(), QString("Edit25"));
        PASSO(campo("Edit25", "Conselho Regional Exemplo"));
        PASSO(campo("Edit26", "12345"));
        QCOMPARE(foco()->objectName(), QString("stgEntClasse"));
        PASSO(celula(f->gradeEntidadesClasse, 0, 0, "Sindicato Exemplo"));
        celula(f->gradeEntidadesClasse, 0, 1, "987");
    }

    // The natural person of the example, from the type dialog to its one
    // document date, without a message on the way.
    void preencherPessoa()
    {
        PASSO(abrirNovo(0, "41873620535"));
        TfrmCadastro *f = frmCadastro;
        PASSO(campo("Edit2", "João Exemplo"));
        PASSO(campo("Edit10", "123456"));
        PASSO(pagina1Endereco(f));
        PASSO(atividades(f));
        PASSO(pagina2(f));
        PASSO(datas(f, {{4, "05042001"}}));
        QCOMPARE(Modal::mensagensVistas(), QStringList());
    }

    // Document dates on the documents page, each field left by Tab.
    void datas(TfrmCadastro *f, const QList<QPair<int, QString>> &linhas)
    {
        clicarAba(f->paginas, f->paginaDocumentos);
        for (const auto &[linha, data] : linhas) {
            TDateEdit *d = f->datasDocumentos.at(linha);
            QVERIFY2(d->isVisible(), qPrintable(QString::number(linha)));
            d->setFocus(Qt::MouseFocusReason);
            assentar();
            d->setCursorPosition(0);
            digitar(data);
            QTest::keyClick(d, Qt::Key_Tab);
            assentar();
            QCOMPARE(d->Texto(), QString(data).insert(2, '/').insert(5, '/'));
        }
    }

    // Print: nothing pending, the responsible person, the preview.
    QList<TrabalhoImpressao::Pagina> imprimir(const QString &nome, const QString &cargo, bool pessoa)
    {
        QList<TrabalhoImpressao::Pagina> paginas;
        Modal::coletarMensagens(false);
        Modal::quando([](QWidget *d) { return ativo(d, "TfrmRespInfor"); },
                      [=](QWidget *d) {
                          auto *r = qobject_cast<TfrmRespInfor *>(d);
                          if (pessoa) {
                              QCOMPARE(r->editNome->text(), nome);
                              QCOMPARE(foco(), (QWidget *)r->editCargo);
                          } else {
                              QCOMPARE(foco(), (QWidget *)r->editNome);
                              digitar(nome);
                              tecla(Qt::Key_Return);
                          }
                          digitar(cargo);
                          tecla(Qt::Key_Return);
                          digitar("Cidade Exemplo, 10/05/2001");
                          tecla(Qt::Key_Return);
                          QCOMPARE(foco(), (QWidget *)r->botaoOk);
                          QTest::mouseClick(r->botaoOk, Qt::LeftButton);
                      });
        Modal::quando([](QWidget *d) { return d->inherits("TfrmPreview"); },
                      [&paginas](QWidget *d) {
                          paginas = qobject_cast<TfrmPreview *>(d)->trabalho()->paginas();
                          d->close();
                      });
        w->barraImprimir->trigger();
        [&] { QVERIFY(esperarRespostas()); }();
        assentar();
        return paginas;
    }

    // Save to disk; cargo empty: the responsible person was given by an
    // earlier print and the dialog is confirmed as it stands.
    void salvarEmDisco(const QString &cargo = QString())
    {
        QString titulo, texto;
        Modal::quando([](QWidget *d) { return ativo(d, "TfrmRespInfor"); },
                      [cargo](QWidget *d) {
                          auto *r = qobject_cast<TfrmRespInfor *>(d);
                          if (!cargo.isEmpty()) {
                              QCOMPARE(foco(), (QWidget *)r->editCargo);
                              digitar(cargo);
                              tecla(Qt::Key_Return);
                              digitar("Cidade Exemplo, 10/05/2001");
                          }
                          QTest::mouseClick(r->botaoOk, Qt::LeftButton);
                      });
        Modal::responderMensagem(1, &titulo, &texto);
        QString tituloFim, textoFim;
        Modal::responderMensagem(1, &tituloFim, &textoFim);
        w->barraSalvarEmDisco->trigger();
        QVERIFY(esperarRespostas());
        const QString destino = QDir::toNativeSeparators(Ambiente::destinoCopia());
        QCOMPARE(titulo, QString("Gravando Arquivo em Disco"));
        QVERIFY2(texto.contains(destino), qPrintable(texto));
        QCOMPARE(tituloFim, QString("Atenção"));
        QVERIFY2(textoFim.startsWith("O arquivo foi copiado com sucesso para " + destino + "."), qPrintable(textoFim));
        QCOMPARE(w->respConfirmado, 1);
        QFile copia(Ambiente::destinoCopia());
        QVERIFY(copia.open(QIODevice::ReadOnly));
        QCOMPARE(copia.readAll(), bytesCadastro());
    }

    void compararArquivo(const QStringList &esperado)
    {
        const QStringList linhas = linhasDeBytes(bytesCadastro());
        for (int i = 0; i < qMin(linhas.size(), esperado.size()); ++i)
            QCOMPARE(linhas.at(i), esperado.at(i));
        QCOMPARE(linhas.size(), esperado.size());
        QCOMPARE(bytesCadastro(), linhasCp1252(esperado));
    }

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    void init()
    {
        pasta = std::make_unique<PastaTeste>();
        municipioDoExemplo();
        w = new TfrmPrincipal;
        w->mostrarInicial();
        frmRespInfor = new TfrmRespInfor(w);
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        Modal::coletarMensagens(true);
        Modal::mensagensVistas();
    }

    void cleanup()
    {
        Modal::coletarMensagens(false);
        Modal::descartar();
        if (w) {
            w->fecharCadastro();
            delete w.data();
        }
        delete frmFiltraCadastro.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        assentar();
        pasta.reset();
    }

    void empresa()
    {
        QVERIFY(!pasta->iniExiste());
        // A writable program folder keeps the registration, as it always has.
        QCOMPARE(Ambiente::arquivoCadastro(), pasta->arquivoIni());
        PASSO(abrirNovo(1, "48392017000168"));
        TfrmCadastro *f = frmCadastro;

        // Page 1, identification, by the Enter walk.
        PASSO(campo("Edit2", "Construtora Exemplo Ltda"));
        PASSO(campo("Edit3", "Exemplo Obras"));
        PASSO(campo("Edit10", "123456"));
        PASSO(campo("Edit9", "270123456"));
        PASSO(campo("maskEdit2", "150000"));
        QCOMPARE(foco()->objectName(), QString("DateEdit1"));
        f->dataIntegralizacao->setCursorPosition(0);
        PASSO(campo("DateEdit1", "15031999"));
        PASSO(campo("Edit7", "João Exemplo"));
        QCOMPARE(foco()->objectName(), QString("comboNatJur"));
        PASSO(escolher(f->comboNaturezaJuridica, "16 - Sociedade Limitada"));
        PASSO(tecla(Qt::Key_Return));
        PASSO(pagina1Endereco(f));
        PASSO(atividades(f));

        PASSO(pagina2(f));

        // Representatives: name and telephone of the first one.
        // The tab is clicked while a class-entity cell is being edited.
        clicarAba(f->paginas, f->paginaRepresentantes);
        QCOMPARE(foco()->objectName(), QString("stgRepre"));
        PASSO(celula(f->gradeRepresentantes, 0, 0, "Ana Exemplo"));
        PASSO(celula(f->gradeRepresentantes, 1, 0, "Rua das Acácias, 100"));
        PASSO(celula(f->gradeRepresentantes, 2, 0, "(31) 3222-1234"));

        PASSO(datas(f, {{3, "02042001"}, {4, "03042001"}, {10, "04042001"}, {11, "05042001"}, {12, "06042001"}}));
        QCOMPARE(Modal::mensagensVistas(), QStringList());

        const auto paginas = imprimir("João Exemplo", "Diretor", false);
        QCOMPARE(paginas.size(), 2);
        // Values from the real form reach the sheet at their places.
        const auto *codigo = achar(paginas.at(0), "48.392.017/0001-68");
        QVERIFY(codigo);
        QCOMPARE(QPoint(codigo->x, codigo->y), QPoint(TrabalhoImpressao::converter(80), TrabalhoImpressao::converter(450)));
        QVERIFY(codigo->italico);
        for (const QString &t : {QStringLiteral("Construtora Exemplo Ltda"), QStringLiteral("Sociedade Limitada"),
                                 QStringLiteral("MG"), QStringLiteral("(31)32221234"), QStringLiteral("(31)32221235"),
                                 QStringLiteral("Sindicato Exemplo"), QStringLiteral("Ana Exemplo"), email})
            QVERIFY2(achar(paginas.at(0), t), qPrintable(t));
        QVERIFY(achar(paginas.at(1), "Documentos Exigidos"));
        QVERIFY(achar(paginas.at(1), "João Exemplo"));
        QVERIFY(achar(paginas.at(1), "Cidade Exemplo, 10/05/2001"));
        QCOMPARE(Modal::mensagensVistas(), QStringList());

        PASSO(compararArquivo(exemploEmpresa(email)));
        PASSO(salvarEmDisco());
        PASSO(compararArquivo(exemploEmpresa(email)));
    }

    void pessoaFisica()
    {
        PASSO(preencherPessoa());
        TfrmCadastro *f = frmCadastro;
        QVERIFY(!f->paginas->isTabVisible(f->paginas->indexOf(f->paginaRepresentantes)));

        const auto paginas = imprimir("João Exemplo", "Engenheiro", true);
        QVERIFY(!paginas.isEmpty());
        QVERIFY(achar(paginas.at(0), "418.736.205-35"));
        QVERIFY(achar(paginas.at(0), "Pessoa Física"));
        QCOMPARE(Modal::mensagensVistas(), QStringList());

        PASSO(compararArquivo(exemploPessoa(email)));
        PASSO(salvarEmDisco());
        PASSO(compararArquivo(exemploPessoa(email)));
    }

    // The road that tests/windows/tst_estrada_wine.sh drives with xdotool
    // into the installed program under Wine, key for key, with the real
    // reference files: both leave the same registration file.
    void estradaDoTeclado()
    {
        const QString mg = Ambiente::arquivoReferencia(QStringLiteral("MG.txt"));
        QFile::remove(mg);
        QVERIFY(QFile::copy(QStringLiteral(TABREL_SOURCE_DIR "/Dados/MG.txt"), mg));
        QVERIFY(!pasta->iniExiste());
        const auto passos = lerEstradaTeclado(QStringLiteral(TABREL_SOURCE_DIR "/tests/windows/estrada_teclas.txt"));
        QVERIFY(passos.size() > 20);
        Modal::coletarMensagens(false);
        MotoristaTeclado motorista(passos);
        const bool chegou = QTest::qWaitFor([&] { return motorista.terminou() || !motorista.erro.isEmpty(); }, 120000);
        QVERIFY2(chegou, qPrintable(motorista.onde()));
        QVERIFY2(motorista.erro.isEmpty(), qPrintable(motorista.erro));
        QTRY_VERIFY(!w->isVisible());
        QVERIFY(!frmCadastro);

        QFile esperado(QStringLiteral(TABREL_SOURCE_DIR "/tests/windows/estrada_wine.ini"));
        const QByteArray obtido = bytesCadastro();
        if (!esperado.open(QIODevice::ReadOnly) || esperado.readAll() != obtido) {
            // What the road wrote, to compare or to take as the new fixture.
            QFile saida(QDir::temp().filePath(QStringLiteral("estrada_wine.obtido.ini")));
            if (saida.open(QIODevice::WriteOnly | QIODevice::Truncate))
                saida.write(obtido);
            esperado.seek(0);
            const QStringList a = linhasDeBytes(obtido), b = linhasDeBytes(esperado.readAll());
            for (qsizetype i = 0; i < qMin(a.size(), b.size()); ++i)
                QCOMPARE(a.at(i), b.at(i));
            QFAIL(qPrintable("differs from the fixture; written to " + saida.fileName()));
        }
    }

    // Installed in a folder the user cannot write to (a root-owned prefix,
    // Program Files), with an empty per-user folder: open, fill, close,
    // reopen, save to disk and exit go through without a single error, the
    // per-user Vilgo.ini holds the registration byte for byte, and the
    // program folder is left as installed.
    void instalacaoSomenteLeitura()
    {
        const QStringList instalado = QDir(pasta->caminho()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        PastaSomenteLeitura protegida(pasta->caminho());
        if (!protegida.ativa())
            QSKIP("no way to make a folder read-only here");
        Ambiente::decidirPastaCadastro(); // as start-up does
        QCOMPARE(Ambiente::arquivoCadastro(), pasta->pastaUsuario() + QStringLiteral("/Vilgo.ini"));
        // The copy goes to the user's home, not into the program folder.
        QTemporaryDir casa;
        Ambiente::definirDestinoCopia(casa.filePath(QStringLiteral("Vilgo.ini")));

        PASSO(preencherPessoa());

        w->barraFechar->trigger();
        QTRY_VERIFY(!frmCadastro);
        QVERIFY(reativar());
        w->barraAbrir->trigger();
        QTRY_VERIFY(frmCadastro && frmCadastro->isVisible());
        QVERIFY(reativar());
        TfrmCadastro *f = frmCadastro;
        QCOMPARE(f->editRazaoSocial->text(), QStringLiteral("João Exemplo"));
        QCOMPARE(f->comboMunicipio->currentText(), QStringLiteral("123456 - Cidade Exemplo"));
        QCOMPARE(Modal::mensagensVistas(), QStringList());

        PASSO(salvarEmDisco("Engenheiro"));
        PASSO(compararArquivo(exemploPessoa(email)));

        Modal::responderMensagem(1);
        w->close();
        QVERIFY(Modal::concluido());
        QTRY_VERIFY(!w->isVisible());
        QCOMPARE(Modal::mensagensVistas(), QStringList());
        PASSO(compararArquivo(exemploPessoa(email)));
        QCOMPARE(QDir(pasta->caminho()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), instalado);
    }
};

int main(int argc, char **argv)
{
    Aplicacao app(argc, argv);
    Aplicacao::usarPortuguesDoBrasil();
    TstEstrada t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_ui_estrada.moc"
