// Bad input against the real program: hand-edited registration files
// (counts and category that are not numbers, 100 kB values, binary bytes,
// LF-only and CR-only line ends), a missing Dados folder, a read-only
// program folder and a full disk. Every case ends in the program's own
// message (or in none), never in a crash, and leaves the registration file
// as it was or as a complete later store.
#include "TestUtil.h"

#include "data/ArquivoIni.h"
#include "data/Cp1252.h"
#include "form/TMaskEdit.h"
#include "form/TfrmCadastro.h"
#include "lookup/TfrmFornecimento.h"
#include "app/Ambiente.h"
#include "app/Aplicacao.h"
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
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

#ifdef Q_OS_UNIX
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <sys/mount.h>
#endif

namespace {

// In the expected texts "@" stands for the full path of the registration
// file, "@A" for its copy kept by "Limpar", "@D" for the copy destination,
// and "*" for the system's reason of a refused write (see comoVisto).
const QString kEscrita = QStringLiteral("Erro|Não foi possível gravar o arquivo @. * "
                                        "Verifique se a pasta permite gravação e se há espaço em disco.");
const QString kEscritaAnterior = QStringLiteral("Erro|Não foi possível gravar o arquivo @A. * "
                                                "Verifique se a pasta permite gravação e se há espaço em disco.");
const QString kLimpar = QStringLiteral("Atenção|Deseja mesmo limpar todos os campos e reiniciar o Cadastro ? "
                                       "Uma cópia do cadastro atual será guardada em @A.");
const QString kGravando = QStringLiteral("Gravando Arquivo em Disco|O cadastro será gravado em @D. Para gravar em "
                                         "outra pasta (um pen drive, por exemplo), escolha \"Outra pasta…\".");
const QString kSairMesmoAssim = QStringLiteral("Atenção|Não foi possível gravar o cadastro. Deseja sair mesmo assim? "
                                               "O conteúdo do último campo editado será perdido.");
// The message that names a value of "SISTEMA" that is not a number.
QString valorInvalido(const QString &chave, const QString &valor)
{
    return QStringLiteral("Erro|O arquivo de cadastro tem um valor inválido em [SISTEMA] %1: \"%2\".").arg(chave, valor);
}
const QString kPreview = QStringLiteral("(visualização da impressão)");
// A name with a NUL, a Ctrl-Z, a C1 control and high Windows-1252 bytes.
const QByteArray kNomeBinario("Jo\x00s\x1A\xE9 \x81\x80\x9C", 10);

// Every key a natural person's form store writes.
const QStringList chavesDoFormularioPF = {
    "FORNECEDOR/Codigo", "FORNECEDOR/RazaoNm", "FORNECEDOR/InscMun", "FORNECEDOR/NatJur",
    "ENDERECO/RuaAvPc", "ENDERECO/Bairro", "ENDERECO/Uf", "ENDERECO/CodMun", "ENDERECO/NmMun", "ENDERECO/Cep",
    "ENDERECO/CxPostal", "TEL/Ddd", "TEL/Num", "FAX/Ddd", "FAX/Num", "OUTROSCONTATOS/Email",
    "ENTFISC/NmFisc", "ENTFISC/NumFisc", "DADOSRESP/Nome", "DADOSRESP/Cargo", "DADOSRESP/LocDT",
};

QString arquivo() { return Ambiente::arquivoCadastro(); }

// The expected texts with the paths in place.
QStringList esperadas(QStringList mensagens)
{
    for (QString &m : mensagens) {
        m.replace(QStringLiteral("@A"), QDir::toNativeSeparators(Ambiente::arquivoCadastroAnterior()));
        m.replace(QStringLiteral("@D"), QDir::toNativeSeparators(Ambiente::destinoCopia()));
        m.replace(QLatin1Char('@'), QDir::toNativeSeparators(arquivo()));
    }
    return mensagens;
}

// The messages as seen, with the system's reason of a refused write (which
// depends on how the write was refused, and on the language) as "*"; a
// refused write whose message gives no reason stays as it is and fails the
// comparison.
QStringList comoVisto(QStringList vistas)
{
    static const QRegularExpression escrita(
        QStringLiteral("^(Erro\\|Não foi possível gravar o arquivo .*?\\.ini\\.) \\S.* "
                       "(Verifique se a pasta permite gravação e se há espaço em disco\\.)$"));
    for (QString &v : vistas)
        v.replace(escrita, QStringLiteral("\\1 * \\2"));
    return vistas;
}

QByteArray lerBytes(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// "SECAO/Chave" of every key line, as the file spells them; the line ends
// CR LF, LF and CR are all taken.
QStringList chavesDoArquivo(const QByteArray &bytes)
{
    QByteArray b = bytes;
    b.replace("\r\n", "\n").replace('\r', '\n');
    QStringList chaves;
    QString secao;
    for (const QByteArray &linha : b.split('\n')) {
        if (linha.startsWith('[') && linha.contains(']'))
            secao = QString::fromLatin1(linha.mid(1, linha.indexOf(']') - 1));
        else if (linha.contains('='))
            chaves << secao + QLatin1Char('/') + QString::fromLatin1(linha.left(linha.indexOf('=')));
    }
    return chaves;
}

// A whole store, not a torn one: CR LF line ends to the last byte, every key
// the form store writes, and every key of an earlier state kept.
void conferirCompleto(const QByteArray &bytes, const QByteArray &anterior)
{
    QVERIFY(bytes.endsWith("\r\n"));
    QByteArray semFins = bytes;
    semFins.replace("\r\n", "");
    QVERIFY(!semFins.contains('\r') && !semFins.contains('\n'));
    const QStringList chaves = chavesDoArquivo(bytes);
    for (const QString &c : chavesDoFormularioPF)
        QVERIFY2(chaves.contains(c), qPrintable(c));
    for (const QString &c : chavesDoArquivo(anterior))
        QVERIFY2(chaves.contains(c), qPrintable(c));
}

QStringList secoesDe(const QByteArray &bytes)
{
    QStringList s;
    for (const QString &c : chavesDoArquivo(bytes)) {
        const QString secao = c.section(QLatin1Char('/'), 0, 0);
        if (!s.contains(secao))
            s << secao;
    }
    s.sort();
    return s;
}

QByteArray cp1252(const QString &s)
{
    return Cp1252::codificar(s);
}

QString deCp1252(const QByteArray &b)
{
    return Cp1252::decodificar(b);
}

// Replaces the value of the first key line "chave=" (the bytes as they are).
QByteArray trocarValor(QByteArray bytes, const QByteArray &chave, const QByteArray &valor)
{
    const qsizetype i = bytes.indexOf("\r\n" + chave + '=');
    Q_ASSERT(i >= 0);
    const qsizetype inicio = i + 2 + chave.size() + 1;
    const qsizetype fim = bytes.indexOf("\r\n", inicio);
    return bytes.replace(inicio, fim - inicio, valor);
}

// Answers every modal window that shows up during an action, as a user who
// presses Ok would, and records what each one said. The type dialog starts
// a natural person's registration of goods; the responsible-person dialog
// is filled and confirmed the first time and cancelled when it comes back
// (after an error stopped its Ok); the activity dialog is cancelled; the
// print preview is closed.
class Respondente : public QObject {
public:
    Respondente()
    {
        m_timer.setInterval(10);
        connect(&m_timer, &QTimer::timeout, this, [this] { tique(); });
        m_timer.start();
    }
    QStringList vistas; // "titulo|texto" of each message; kPreview for the preview
    int respostasResp = 0;
    // What the activity dialog listed: the catalogue and the chosen ones.
    int atividadesCatalogo = -1;
    QStringList atividadesEscolhidas;

private:
    void tique()
    {
        QWidget *w = QApplication::activeModalWidget();
        if (!w || !w->isVisible() || w == m_ultimo)
            return;
        // The type dialog takes its choices only once it is active.
        if (w->inherits("TfrmFiltraCadastro") && !w->isActiveWindow())
            return;
        m_ultimo = w;
        QPointer<QWidget> alvo(w);
        QMetaObject::invokeMethod(this, [this, alvo] { if (alvo) responder(alvo); }, Qt::QueuedConnection);
    }

    void responder(QWidget *w)
    {
        if (w->inherits("TfrmMensagem")) {
            auto *lbl = w->findChild<QLabel *>(QStringLiteral("lblMens"));
            vistas << w->windowTitle() + QLatin1Char('|') + (lbl ? lbl->text() : QString());
            if (auto *b = w->findChild<QAbstractButton *>(QStringLiteral("btnOk")))
                b->click();
        } else if (auto *r = qobject_cast<TfrmRespInfor *>(w)) {
            if (respostasResp++ == 0) {
                r->editCargo->setText(QStringLiteral("Titular"));
                r->editLocalData->setText(QStringLiteral("BH, 10/05/2001"));
                QTest::mouseClick(r->botaoOk, Qt::LeftButton);
            } else {
                r->botaoCancelar->click();
            }
        } else if (auto *f = qobject_cast<TfrmFiltraCadastro *>(w)) {
            QTest::mouseClick(f->botoesTipoFornecimento->button(0), Qt::LeftButton, {}, QPoint(8, 8));
            QTest::mouseClick(f->botoesCategoria->button(0), Qt::LeftButton, {}, QPoint(8, 8));
            QTest::keyClicks(f->editCodigo, QStringLiteral("11144477735"));
            QTest::mouseClick(f->botaoOk, Qt::LeftButton);
        } else if (auto *a = qobject_cast<TfrmFornecimento *>(w)) {
            atividadesCatalogo = a->listaAtividadesDoRamo->count();
            atividadesEscolhidas.clear();
            for (int i = 0; i < a->listaSelecionadas->count(); ++i)
                atividadesEscolhidas << a->listaSelecionadas->item(i)->text();
            a->btnCancelar->click();
        } else {
            if (w->inherits("TfrmPreview"))
                vistas << kPreview;
            else
                vistas << QString::fromLatin1(w->metaObject()->className());
            w->close();
        }
    }

    QTimer m_timer;
    QPointer<QWidget> m_ultimo;
};

// Makes writes into the program folder fail. "somente leitura": the folder
// is read-only (permission bits for a user other than root, who ignores
// them; a read-only bind mount for root). "disco cheio": the program folder
// lives on a file system of 16 kB that is then filled. Where neither can be
// set up, the largest file this process may write is lowered instead, so
// the write is refused all the same. Unix only: escritaRecusada is skipped
// on Windows (see its reason), so the Windows branches would go unused.
class Recusa {
public:
    Recusa(const QString &modo, const QString &pasta) : m_modo(modo), m_pasta(pasta) {}
    ~Recusa()
    {
        liberar();
#ifdef Q_OS_LINUX
        if (m_montadoCheio)
            ::umount2(QFile::encodeName(m_cheio->path()).constData(), MNT_DETACH);
#endif
    }

    // Before the program opens anything: for the full disk, a program
    // folder on a small file system, holding the registration file and
    // reaching the reference files through a link.
    void preparar()
    {
        if (m_modo != QLatin1String("disco cheio"))
            return;
#ifdef Q_OS_LINUX
        m_cheio = std::make_unique<QTemporaryDir>();
        const QByteArray alvo = QFile::encodeName(m_cheio->path());
        if (::geteuid() == 0 && ::mount("tabrel", alvo.constData(), "tmpfs", 0, "size=16k") == 0) {
            m_montadoCheio = true;
            QFile::link(m_pasta + QStringLiteral("/Dados"), m_cheio->path() + QStringLiteral("/Dados"));
            if (QFile::exists(m_pasta + QStringLiteral("/Vilgo.ini")))
                QFile::copy(m_pasta + QStringLiteral("/Vilgo.ini"), m_cheio->path() + QStringLiteral("/Vilgo.ini"));
            Ambiente::definirPastaPrograma(m_cheio->path());
        }
#endif
    }

    // From now on writes fail.
    void recusar()
    {
        if (m_modo == QLatin1String("disco cheio") && m_montadoCheio) {
            encher();
            return;
        }
        if (m_modo == QLatin1String("somente leitura")) {
            m_somenteLeitura = std::make_unique<PastaSomenteLeitura>(m_pasta);
            if (m_somenteLeitura->ativa())
                return;
            m_somenteLeitura.reset();
        }
        limitarTamanho();
    }

    // Writes go through again.
    void liberar()
    {
        m_somenteLeitura.reset();
        if (m_enchimento.size())
            QFile::remove(m_enchimento);
        m_enchimento.clear();
#ifdef Q_OS_UNIX
        if (m_limitado)
            ::setrlimit(RLIMIT_FSIZE, &m_limiteAntes);
        m_limitado = false;
#endif
    }

    QString como() const
    {
        if (m_montadoCheio)
            return QStringLiteral("tmpfs de 16 kB cheio");
        if (m_somenteLeitura) {
#ifdef Q_OS_LINUX
            // Root ignores permission bits and gets the read-only mount.
            if (::geteuid() == 0)
                return QStringLiteral("montagem somente leitura");
#endif
            return QStringLiteral("permissões");
        }
        return QStringLiteral("limite de tamanho de arquivo");
    }

private:
    void encher()
    {
#ifdef Q_OS_UNIX
        m_enchimento = m_cheio->path() + QStringLiteral("/enchimento");
        const int fd = ::open(QFile::encodeName(m_enchimento).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const QByteArray bloco(512, 'z');
        while (fd >= 0 && ::write(fd, bloco.constData(), bloco.size()) > 0) {
        }
        if (fd >= 0)
            ::close(fd);
#endif
    }

    void limitarTamanho()
    {
#ifdef Q_OS_UNIX
        ::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_limiteAntes);
        rlimit novo = m_limiteAntes;
        novo.rlim_cur = 64;
        ::setrlimit(RLIMIT_FSIZE, &novo);
        m_limitado = true;
#endif
    }

    QString m_modo;
    QString m_pasta;
    std::unique_ptr<QTemporaryDir> m_cheio;
    QString m_enchimento;
    bool m_montadoCheio = false;
    std::unique_ptr<PastaSomenteLeitura> m_somenteLeitura;
#ifdef Q_OS_UNIX
    bool m_limitado = false;
    rlimit m_limiteAntes{};
#endif
};

} // namespace

class TstEntradasRuins : public QObject {
    Q_OBJECT
    std::unique_ptr<PastaTeste> pasta;
    std::unique_ptr<Respondente> resp;
    TfrmPrincipal *w = nullptr;
    QByteArray base; // a complete natural person's file, as the program writes it

    QStringList vistas()
    {
        assentar();
        const QStringList v = resp->vistas;
        resp->vistas.clear();
        resp->respostasResp = 0;
        return v;
    }

    void reativar()
    {
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        assentar();
    }

    // A modal window that closed leaves the main window inactive, and a
    // field of an inactive window gets no focus events.
    void abrir()
    {
        w->barraAbrir->trigger();
        assentar();
        reativar();
    }

    // A file as the program itself writes it: the fixture opened and closed.
    void gerarBase()
    {
        pasta->escreverIniLinhas(cadastroPessoaCompleto);
        abrir();
        QVERIFY(frmCadastro);
        w->barraFechar->trigger();
        QTRY_VERIFY(!frmCadastro);
        QCOMPARE(vistas(), QStringList());
        base = pasta->bytesIni();
        conferirCompleto(base, linhasCp1252(cadastroPessoaCompleto));
        reativar();
    }

    void clicarAba(QWidget *pagina)
    {
        QTabBar *barra = frmCadastro->paginas->tabBar();
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->tabRect(frmCadastro->paginas->indexOf(pagina)).center());
        assentar();
    }

    // Runs one user action through the real windows.
    void executar(const QString &acao)
    {
        if (acao == u"reabrir" || acao == u"novo") {
            abrir();
        } else if (acao == u"sair do campo") {
            frmCadastro->editRazaoSocial->setFocus(Qt::MouseFocusReason);
            QTest::keyClicks(frmCadastro->editRazaoSocial, QStringLiteral(" Filho"));
            QTest::keyClick(frmCadastro->editRazaoSocial, Qt::Key_Tab);
        } else if (acao == u"página de documentos") {
            clicarAba(frmCadastro->paginaDocumentos);
        } else if (acao == u"atividades") {
            QTest::mouseClick(frmCadastro->linkAtividades, Qt::LeftButton, {}, QPoint(4, 4));
        } else if (acao == u"imprimir") {
            w->barraImprimir->trigger();
        } else if (acao == u"salvar") {
            w->barraSalvarEmDisco->trigger();
        } else if (acao == u"fechar") {
            w->barraFechar->trigger();
        } else if (acao == u"limpar") {
            w->barraLimpar->trigger();
        } else {
            QFAIL(qPrintable(acao));
        }
        assentar();
    }

    // The program goes on: a form still open closes and stores normally;
    // without one the commands are in the no-registration state.
    void seguirAdiante()
    {
        reativar();
        if (frmCadastro) {
            QVERIFY(frmCadastro->isVisible());
            const QByteArray antes = lerBytes(arquivo());
            w->barraFechar->trigger();
            QTRY_VERIFY(!frmCadastro);
            QCOMPARE(vistas(), QStringList());
            QVERIFY(frmInicial);
            conferirCompleto(lerBytes(arquivo()), antes);
        }
        QVERIFY(w->barraAbrir->isEnabled());
        QVERIFY(!w->barraFechar->isEnabled());
    }

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    void init()
    {
        pasta = std::make_unique<PastaTeste>();
        resp = std::make_unique<Respondente>();
        w = new TfrmPrincipal;
        w->mostrarInicial();
        w->show();
        reativar();
    }

    void cleanup()
    {
        while (QWidget *m = QApplication::activeModalWidget()) {
            m->close();
            assentar();
        }
        delete frmFiltraCadastro.data();
        delete w;
        QTest::qWait(0);
        resp.reset();
        pasta.reset();
    }

    // ------------------------------------------- counts and category

    // A count or the category that is not a whole number, put into the file
    // before the open or, for the counts that the open itself rewrites,
    // right after it; then one user action. The message names the key and
    // its value. "arquivo" is "igual" (bytes as before the action),
    // "completo" (a whole later store) or the sections that a clear stopped
    // half-way leaves.
    void contagemInvalida_data()
    {
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("valor"); // null: the key is removed
        QTest::addColumn<bool>("depois");
        QTest::addColumn<QString>("acao");
        QTest::addColumn<QStringList>("mensagens");
        QTest::addColumn<QString>("arquivo");

        const QString x = QStringLiteral("x");
        const QString docs = QStringLiteral("DOCS0 DOCS1 DOCS2 DOCS3 DOCS4 DOCS5 SISTEMA");
        const auto qtde = [&x](const char *chave) { return valorInvalido(QLatin1String(chave), x); };
        // A reopen that fails is reported once and opens nothing.
        QTest::newRow("QtdeEntClass, reabrir") << "QtdeEntClass" << x << false << "reabrir"
                                               << QStringList{qtde("QtdeEntClass")} << "igual";
        QTest::newRow("QtdeEntClass, imprimir") << "QtdeEntClass" << x << true << "imprimir"
                                                << QStringList{qtde("QtdeEntClass")} << "completo";
        QTest::newRow("QtdeEntClass, limpar") << "QtdeEntClass" << x << true << "limpar"
                                              << QStringList{kLimpar, qtde("QtdeEntClass")} << docs;
        // The open rebuilds the document list and so rewrites the count.
        QTest::newRow("QtdeDocs, reabrir") << "QtdeDocs" << x << false << "reabrir" << QStringList() << "completo";
        QTest::newRow("QtdeDocs, página de documentos") << "QtdeDocs" << x << true << "página de documentos"
                                                        << QStringList{qtde("QtdeDocs")} << "igual";
        QTest::newRow("QtdeDocs, imprimir") << "QtdeDocs" << x << true << "imprimir" << QStringList{qtde("QtdeDocs")}
                                            << "igual";
        QTest::newRow("QtdeDocs, salvar") << "QtdeDocs" << x << true << "salvar" << QStringList{qtde("QtdeDocs")}
                                          << "igual";
        QTest::newRow("QtdeDocs, limpar") << "QtdeDocs" << x << true << "limpar"
                                          << QStringList{kLimpar, qtde("QtdeDocs")} << docs;
        QTest::newRow("QtdeDocs NUL, imprimir") << "QtdeDocs" << QString(QChar(0)) << true << "imprimir"
                                                << QStringList{valorInvalido("QtdeDocs", QString(QChar(0)))} << "igual";
        // A long value is named by its beginning.
        QTest::newRow("QtdeDocs de 100 kB, imprimir")
            << "QtdeDocs" << QString(100 * 1024, QLatin1Char('7')) << true << "imprimir"
            << QStringList{valorInvalido("QtdeDocs", QString(40, QLatin1Char('7')) + QStringLiteral("…"))} << "igual";
        // Nothing reads the activity count on the open.
        QTest::newRow("QtdeAtiv, reabrir") << "QtdeAtiv" << x << false << "reabrir" << QStringList() << "igual";
        QTest::newRow("QtdeAtiv, imprimir") << "QtdeAtiv" << x << false << "imprimir" << QStringList{qtde("QtdeAtiv")}
                                            << "completo";
        QTest::newRow("QtdeAtiv, atividades") << "QtdeAtiv" << x << false << "atividades"
                                              << QStringList{qtde("QtdeAtiv")} << "igual";
        // A huge count is walked only as far as sections exist.
        QTest::newRow("QtdeAtiv enorme, atividades") << "QtdeAtiv" << QStringLiteral("2000000000") << false
                                                     << "atividades" << QStringList() << "igual";
        QTest::newRow("QtdeAtiv, limpar") << "QtdeAtiv" << x << false << "limpar"
                                          << QStringList{kLimpar, qtde("QtdeAtiv")}
                                          << QStringLiteral("ATIVIDADE0 ") + docs;
        QTest::newRow("Categoria x, reabrir") << "Categoria" << x << false << "reabrir"
                                              << QStringList{qtde("Categoria")} << "igual";
        QTest::newRow("Categoria ausente, reabrir") << "Categoria" << QString() << false << "reabrir"
                                                    << QStringList{valorInvalido("Categoria", QString())} << "igual";
    }

    void contagemInvalida()
    {
        QFETCH(QString, chave);
        QFETCH(QString, valor);
        QFETCH(bool, depois);
        QFETCH(QString, acao);
        QFETCH(QStringList, mensagens);
        QFETCH(QString, arquivo);

        gerarBase();
        auto estragar = [&] {
            ArquivoIni ini(pasta->arquivoIni());
            if (valor.isNull())
                ini.removerChave(QStringLiteral("SISTEMA"), chave);
            else
                ini.gravarTexto(QStringLiteral("SISTEMA"), chave, valor);
        };
        if (!depois)
            estragar();
        if (acao != QLatin1String("reabrir")) {
            abrir();
            QVERIFY(frmCadastro);
            QCOMPARE(vistas(), QStringList());
            if (depois)
                estragar();
        }
        const QByteArray antes = pasta->bytesIni();
        executar(acao);
        QCOMPARE(vistas(), esperadas(mensagens));

        const QByteArray agora = pasta->bytesIni();
        if (arquivo == QLatin1String("igual")) {
            QCOMPARE(agora, antes);
        } else if (arquivo == QLatin1String("completo")) {
            conferirCompleto(agora, antes);
        } else {
            QCOMPARE(secoesDe(agora).join(QLatin1Char(' ')), arquivo);
            QVERIFY(agora.endsWith("\r\n"));
        }
        if (acao == QLatin1String("reabrir") && !mensagens.isEmpty()) {
            // No half-loaded form: the background child is back.
            QVERIFY(!frmCadastro);
            QVERIFY(frmInicial && frmInicial->isVisible());
        } else if (acao != QLatin1String("limpar")) {
            QVERIFY(frmCadastro && frmCadastro->isVisible());
        }
        seguirAdiante();
    }

    // ------------------------------------------- strange bytes and line ends

    // A hand-edited file reopened: no message, the fields as the file says,
    // and leaving a field writes a whole file with CR LF line ends that
    // keeps every line the store does not touch byte for byte.
    void arquivoEstranho_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("nome");           // Edit2 after the open
        QTest::addColumn<QByteArrayList>("mantidas"); // lines kept as they were

        // The fixture as the program writes it, built in the test itself.
        QTest::newRow("só LF") << QByteArray("LF") << "Maria Exemplo" << QByteArrayList();
        QTest::newRow("só CR") << QByteArray("CR") << "Maria Exemplo" << QByteArrayList();
        QTest::newRow("LF e CR misturados") << QByteArray("misto") << "Maria Exemplo" << QByteArrayList();
        QTest::newRow("Ctrl-Z no fim") << QByteArray("ctrlz") << "Maria Exemplo" << QByteArrayList{"\x1A"};

        const QByteArray longo(100 * 1024, 'B');
        QTest::newRow("valor de 100 kB") << QByteArray("longo") << QString(2047, QLatin1Char('A'))
                                        << QByteArrayList{"Longo=" + longo};
        const QByteArray binario("\x00\x01\x1A\x7F\x80\x81\x8D\x8F\x90\x9D\xE9\xFF", 12);
        QTest::newRow("bytes binários") << QByteArray("binario") << deCp1252(kNomeBinario)
                                        << QByteArrayList{"Bin=" + binario, QByteArray("\x00\xFF\x1A lixo", 8)};
    }

    void arquivoEstranho()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, nome);
        QFETCH(QByteArrayList, mantidas);

        gerarBase();
        QByteArray fixo = base;
        if (bytes == "LF") {
            fixo.replace("\r\n", "\n");
        } else if (bytes == "CR") {
            fixo.replace("\r\n", "\r");
        } else if (bytes == "misto") {
            QList<QByteArray> linhas = base.split('\n');
            fixo.clear();
            for (int i = 0; i < linhas.size(); ++i) {
                QByteArray l = linhas[i];
                if (l.endsWith('\r'))
                    l.chop(1);
                if (i + 1 < linhas.size() || !l.isEmpty())
                    fixo += l + (i % 3 == 0 ? "\n" : i % 3 == 1 ? "\r" : "\r\n");
            }
        } else if (bytes == "ctrlz") {
            fixo += '\x1A';
        } else if (bytes == "longo") {
            fixo = trocarValor(fixo, "RazaoNm", QByteArray(100 * 1024, 'A'));
            fixo += "[EXTRA]\r\n" + mantidas.first() + "\r\n";
        } else if (bytes == "binario") {
            fixo = trocarValor(fixo, "RazaoNm", kNomeBinario);
            fixo += "[EXTRA]\r\n" + mantidas.at(0) + "\r\n" + mantidas.at(1) + "\r\n";
        }
        pasta->escreverIni(fixo);

        abrir();
        QVERIFY(frmCadastro);
        QCOMPARE(vistas(), QStringList());
        QCOMPARE(frmCadastro->editRazaoSocial->text(), nome);
        QCOMPARE(frmCadastro->editEndereco->text(), QStringLiteral("Rua das Acácias, 100"));
        QCOMPARE(frmCadastro->comboEstado->currentText(), QStringLiteral("14 - MG"));
        QCOMPARE(frmCadastro->comboMunicipio->currentText(), QStringLiteral("310010 - Abadia dos Dourados"));
        QCOMPARE(frmCadastro->mascaraCep->Texto(), QStringLiteral("30100-000 "));
        QCOMPARE(frmCadastro->VerificarPendencias(), QString());

        // Leaving the name field stores the form.
        frmCadastro->editRazaoSocial->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(frmCadastro->editRazaoSocial, Qt::Key_Tab);
        assentar();
        QCOMPARE(vistas(), QStringList());
        const QByteArray agora = pasta->bytesIni();
        if (mantidas.isEmpty() || bytes == "ctrlz") {
            // Same registration, now with the file's own line ends.
            QCOMPARE(agora, base + (bytes == "ctrlz" ? QByteArray("\x1A\r\n") : QByteArray()));
        } else {
            conferirCompleto(agora, base);
            QVERIFY(agora.contains("\r\nRazaoNm=" + cp1252(nome) + "\r\n"));
            for (const QByteArray &l : mantidas)
                QVERIFY2(agora.contains("\r\n" + l + "\r\n"), l.left(20).toHex().constData());
        }
        seguirAdiante();
    }

    // ------------------------------------------- not a regular file

    // A registration file that is a pipe, a link to /dev/zero or far too
    // large: the open command says it cannot be read, naming the file and
    // why, at once and without eating memory; the main window stays as it
    // was (background child, open enabled) and nothing is written over the
    // entry. Once a real file is back, the same command opens it.
    void arquivoNaoComum_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<QString>("motivo");
#ifdef Q_OS_UNIX
        // Windows: a Vilgo.ini cannot be a device there (device names and
        // pipes are refused in tst_arquivoini's dispositivosWindows).
        QTest::newRow("pipe") << "pipe" << "Ele é um pipe (FIFO), não um arquivo comum.";
        QTest::newRow("link para /dev/zero") << "zero"
                                             << "Ele é um link para /dev/zero, que é um dispositivo, não um arquivo comum.";
#endif
        QTest::newRow("maior que 16 MB") << "grande" << "Ele tem mais de 16 MB, grande demais para um arquivo de cadastro.";
    }

    void arquivoNaoComum()
    {
        QFETCH(QString, caso);
        QFETCH(QString, motivo);
        const QString caminho = arquivo();
#ifdef Q_OS_UNIX
        if (caso == u"pipe")
            QCOMPARE(::mkfifo(QFile::encodeName(caminho).constData(), 0600), 0);
        if (caso == u"zero")
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), caminho));
#endif
        if (caso == u"grande") {
            QFile f(caminho);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.resize(64 * 1024 * 1024));
        }
        const QFileInfo antes(caminho);
        QPointer<TfrmInicial> inicial = frmInicial.data();
        QVERIFY(inicial);
        {
            Vigia vigia(60);
            for (int vez = 0; vez < 2; ++vez) {
                abrir();
                QCOMPARE(vistas(), QStringList{QStringLiteral("Erro|Não foi possível ler o arquivo de cadastro ")
                                               + QDir::toNativeSeparators(caminho) + QStringLiteral(". ") + motivo});
                QVERIFY(!frmCadastro);
                QVERIFY(!frmFiltraCadastro || !frmFiltraCadastro->isVisible());
                QVERIFY(inicial && inicial->isVisible());
                QCOMPARE(frmInicial.data(), inicial.data());
                QVERIFY(w->barraAbrir->isEnabled());
                QVERIFY(w->menuAbrir->isEnabled());
                QVERIFY(!w->barraFechar->isEnabled());
            }
        }
        const QFileInfo depois(caminho);
        QCOMPARE(depois.isSymLink(), antes.isSymLink());
        QCOMPARE(depois.symLinkTarget(), antes.symLinkTarget());
        QCOMPARE(depois.isFile(), antes.isFile());
        QCOMPARE(depois.size(), antes.size());
        QCOMPARE(depois.lastModified(), antes.lastModified());
        QCOMPARE(QDir(pasta->caminho()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)
                     .filter(QStringLiteral("Vilgo")),
                 QStringList{QStringLiteral("Vilgo.ini")});

        QVERIFY(QFile::remove(caminho));
        pasta->escreverIniLinhas(cadastroPessoaCompleto);
        abrir();
        QVERIFY(frmCadastro);
        QCOMPARE(vistas(), QStringList());
        QCOMPARE(frmCadastro->editRazaoSocial->text(), QStringLiteral("Maria Exemplo"));
        seguirAdiante();
    }

    // ------------------------------------------- no Dados folder

    // A new registration and a reopened one without the reference files:
    // empty municipality and activity lists, no message; the stored
    // municipality is emptied by the next store.
    void semPastaDados_data()
    {
        QTest::addColumn<bool>("novo");
        QTest::newRow("novo cadastro") << true;
        QTest::newRow("cadastro gravado") << false;
    }

    void semPastaDados()
    {
        QFETCH(bool, novo);
        if (!novo)
            gerarBase();
        QVERIFY(QDir(pasta->caminho() + QStringLiteral("/Dados")).removeRecursively());

        abrir();
        QVERIFY(frmCadastro);
        QCOMPARE(vistas(), QStringList());
        TfrmCadastro *f = frmCadastro;
        if (novo) {
            f->comboEstado->setFocus(Qt::MouseFocusReason);
            const int mg = f->comboEstado->findText(QStringLiteral("14 - MG"));
            QVERIFY(mg > 0);
            f->comboEstado->setCurrentIndex(mg - 1);
            QTest::keyClick(f->comboEstado, Qt::Key_Down); // a user's choice
            assentar();
            f->comboMunicipio->setFocus(Qt::MouseFocusReason);
            f->comboMunicipio->showPopup();
            f->comboMunicipio->hidePopup();
            assentar();
        }
        QCOMPARE(f->comboEstado->currentText(), QStringLiteral("14 - MG"));
        QCOMPARE(f->comboMunicipio->count(), 0);
        f->editRazaoSocial->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(f->editRazaoSocial, Qt::Key_Tab);
        assentar();
        ArquivoIni ini(pasta->arquivoIni());
        QCOMPARE(ini.lerTexto(QStringLiteral("ENDERECO"), QStringLiteral("Uf")), QStringLiteral("MG"));
        QCOMPARE(ini.lerTexto(QStringLiteral("ENDERECO"), QStringLiteral("CodMun")), QString());
        QCOMPARE(ini.lerTexto(QStringLiteral("ENDERECO"), QStringLiteral("NmMun")), QString());

        // The activity dialog opens with an empty catalogue; a stored
        // activity shows by its code.
        executar(QStringLiteral("atividades"));
        QCOMPARE(vistas(), QStringList());
        QCOMPARE(resp->atividadesCatalogo, 0);
        QCOMPARE(resp->atividadesEscolhidas, novo ? QStringList() : QStringList{QStringLiteral("001")});
        seguirAdiante();
    }

    // ------------------------------------------- refused writes

    // Every command that writes, in a read-only program folder and on a full
    // disk: the message names the file, the file keeps its bytes (or is not
    // created), and once writes go through again the program carries on.
    void escritaRecusada_data()
    {
        QTest::addColumn<QString>("modo");
        QTest::addColumn<QString>("acao");
        QTest::addColumn<QStringList>("mensagens");
        const QStringList uma{kEscrita};
        for (const char *modo : {"somente leitura", "disco cheio"}) {
            auto linha = [&](const char *acao, const QStringList &m) {
                QTest::addRow("%s, %s", modo, acao) << QString::fromLatin1(modo) << QString::fromUtf8(acao) << m;
            };
            linha("novo", uma);
            linha("reabrir", uma);
            linha("sair do campo", uma);
            linha("página de documentos", uma);
            // Ok to leaving anyway closes the form without its last edits.
            linha("fechar", QStringList{kEscrita, kSairMesmoAssim});
            linha("imprimir", uma);
            linha("salvar", QStringList{kGravando, kEscrita});
            // The copy kept before clearing is refused: nothing is cleared.
            linha("limpar", QStringList{kLimpar, kEscritaAnterior});
        }
    }

    void escritaRecusada()
    {
        QFETCH(QString, modo);
        QFETCH(QString, acao);
        QFETCH(QStringList, mensagens);
#ifndef Q_OS_UNIX
        QSKIP("Windows refuses these writes through a folder's access list or a full volume, neither of "
              "which Wine can set up; its own refusal, another program holding the file, is in "
              "tst_arquivoini (arquivoRetidoPorOutroPrograma, loteRecusado)");
#endif
        const bool novo = acao == QLatin1String("novo");
        if (!novo)
            gerarBase();
        Recusa recusa(modo, pasta->caminho());
        recusa.preparar();
        const bool logo = novo || acao == QLatin1String("reabrir");
        if (!logo) {
            abrir();
            QVERIFY(frmCadastro);
            QCOMPARE(vistas(), QStringList());
        }
        const QByteArray antes = lerBytes(arquivo());
        const bool existia = QFile::exists(arquivo());
        const QString textoCampo = frmCadastro ? frmCadastro->editRazaoSocial->text() : QString();

        recusa.recusar();
        qInfo("recusa: %s", qPrintable(recusa.como()));
        // Decided at start-up, while the folder was writable: the refused
        // writes are those of the registration's own folder.
        QCOMPARE(Ambiente::pastaCadastro(), Ambiente::pastaPrograma());
        executar(acao);
        const QStringList vistasAgora = comoVisto(vistas());
        const QByteArray agora = lerBytes(arquivo());
        const bool existe = QFile::exists(arquivo());
        recusa.liberar();

        QCOMPARE(vistasAgora, esperadas(mensagens));
        QCOMPARE(existe, existia);
        QCOMPARE(agora, antes);
        // No temporary file is left behind.
        QCOMPARE(QDir(QFileInfo(arquivo()).path()).entryList(QDir::Files), existe ? QStringList{"Vilgo.ini"} : QStringList());
        if (acao == QLatin1String("fechar")) {
            QVERIFY(!frmCadastro);
            QVERIFY(frmInicial);
        } else if (acao == QLatin1String("reabrir")) {
            // A reopen whose activation cannot store opens nothing.
            QVERIFY(!frmCadastro);
            QVERIFY(frmInicial && frmInicial->isVisible());
        } else {
            QVERIFY(frmCadastro && frmCadastro->isVisible());
            if (acao == QLatin1String("sair do campo"))
                QCOMPARE(frmCadastro->editRazaoSocial->text(), textoCampo + QStringLiteral(" Filho"));
        }
        QVERIFY(!QFile::exists(pasta->destino()));
        seguirAdiante();
        if (novo) {
            // The kind of registration that the refused first store could not
            // write went in with the first store that got through: the
            // registration reopens without a message.
            ArquivoIni ini(arquivo());
            QCOMPARE(ini.lerTexto(QStringLiteral("SISTEMA"), QStringLiteral("CodTpCad")), QStringLiteral("0"));
            QCOMPARE(ini.lerTexto(QStringLiteral("SISTEMA"), QStringLiteral("Categoria")), QStringLiteral("0"));
            abrir();
            QVERIFY(frmCadastro);
            QCOMPARE(vistas(), QStringList());
            QCOMPARE(frmCadastro->editRazaoSocial->text(), textoCampo);
        }
    }
};

int main(int argc, char **argv)
{
    Aplicacao app(argc, argv);
    TstEntradasRuins t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_ui_entradas_ruins.moc"
