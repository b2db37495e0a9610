// One running copy per registration file, and the form stored when the
// program is ended from outside (a termination signal, the session's end).
#include "../form/tst_ui_cadastro_apoio.h"

#include "app/Ambiente.h"
#include "app/SinaisTermino.h"
#include "app/TravaCadastro.h"
#include "shell/Inicio.h"

#include <QProcess>
#include <csignal>

namespace {

// The real program, copied into the test's program folder so that it works
// on that folder's registration file.
QString copiarPrograma(const QString &pasta)
{
    const QString destino = QDir(pasta).filePath(QStringLiteral("tabrel"));
    QFile::remove(destino);
    if (!QFile::copy(QStringLiteral(TABREL_BINARY_DIR "/tabrel"), destino))
        return {};
    QFile::setPermissions(destino, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return destino;
}

// Ends the program however the test leaves.
struct Processo : QProcess {
    ~Processo() override
    {
        if (state() != QProcess::NotRunning) {
            kill();
            waitForFinished();
        }
    }
};

void iniciar(QProcess &p, const QString &programa)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.start(programa, {});
}

}

class TstUiEncerramento : public QObject {
    Q_OBJECT
    FixtureCadastro fx;

private slots:
    void cleanup() { fx.encerrar(); }

    // A second copy on the same folder says so, never opens a window on the
    // registration and leaves the file as it was; the first one goes on.
    void segundaCopiaNaoAbre()
    {
        PastaTeste pasta;
        pasta.escreverIniLinhas(cadastroPessoaCompleto);
        const QByteArray antes = pasta.bytesIni();
        const QString programa = copiarPrograma(pasta.caminho());
        QVERIFY(!programa.isEmpty());
        const QString trava = TravaCadastro::caminhoDaTrava(pasta.arquivoIni());

        Processo primeira;
        iniciar(primeira, programa);
        QVERIFY(primeira.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(trava), 20000);

        Processo segunda;
        iniciar(segunda, programa);
        QVERIFY(segunda.waitForStarted());
        QByteArray erros;
        QTRY_VERIFY_WITH_TIMEOUT(
            (erros += segunda.readAllStandardError(),
             QString::fromUtf8(erros).contains(QStringLiteral("O cadastro já está aberto em outra janela do Tabrel."))),
            20000);
        segunda.kill();
        segunda.waitForFinished();

        // The same check in this process, answered as the user would.
        QString titulo, texto;
        Modal::responderMensagem(1, &titulo, &texto);
        QVERIFY(!reservarCadastro());
        QVERIFY(Modal::concluido());
        QCOMPARE(titulo, QStringLiteral("Atenção"));
        QCOMPARE(texto, QStringLiteral("O cadastro já está aberto em outra janela do Tabrel."));

        QCOMPARE(primeira.state(), QProcess::Running);
        ::kill(primeira.processId(), SIGTERM);
        QVERIFY(primeira.waitForFinished(20000));
        QCOMPARE(primeira.exitStatus(), QProcess::NormalExit);
        QCOMPARE(primeira.exitCode(), 0);
        QCOMPARE(pasta.bytesIni(), antes);

        // Gone with its copy: the next start takes the registration.
        QVERIFY(!QFile::exists(trava));
        const std::unique_ptr<TravaCadastro> minha = reservarCadastro();
        QVERIFY(minha && minha->obtida());
    }

    // A lock left by a copy that crashed does not keep the user out.
    void travaDeCopiaQueCaiu()
    {
        PastaTeste pasta;
        const QString programa = copiarPrograma(pasta.caminho());
        Processo caiu;
        iniciar(caiu, programa);
        QVERIFY(caiu.waitForStarted());
        const QString trava = TravaCadastro::caminhoDaTrava(pasta.arquivoIni());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(trava), 20000);
        caiu.kill();
        QVERIFY(caiu.waitForFinished());
        QVERIFY(QFile::exists(trava));
        const std::unique_ptr<TravaCadastro> minha = reservarCadastro();
        QVERIFY(minha && minha->obtida());
    }

    // SIGTERM with a field typed but not left: the value is in the file.
    void sinalGravaOCampoDigitado_data()
    {
        QTest::addColumn<int>("sinal");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
        QTest::newRow("SIGHUP") << int(SIGHUP);
    }
    void sinalGravaOCampoDigitado()
    {
        QFETCH(int, sinal);
        fx.iniciar();
        TfrmCadastro *f = fx.novo(1, 2, QStringLiteral("11222333000181"));
        SinaisTermino sinais;
        QVERIFY(sinais.instalado());
        int recebido = 0;
        connect(&sinais, &SinaisTermino::terminacaoPedida, fx.principal, [&](int s) {
            fx.principal->gravarParaEncerrar();
            recebido = s;
        });
        f->editRazaoSocial->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(f->editRazaoSocial, QStringLiteral("Empresa Digitada"));
        QVERIFY(!fx.pasta->bytesIni().contains("Empresa Digitada"));
        ::raise(sinal);
        QTRY_COMPARE(recebido, sinal);
        QVERIFY(fx.pasta->bytesIni().contains("RazaoNm=Empresa Digitada\r\n"));
    }

    // The session manager's request to save before a logout or shutdown.
    void fimDaSessaoGravaOCampoDigitado()
    {
        fx.iniciar();
        TfrmCadastro *f = fx.novo(1, 2, QStringLiteral("11222333000181"));
        f->editRazaoSocial->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(f->editRazaoSocial, QStringLiteral("Antes do Logout"));
        QVERIFY(fx.principal->gravarParaEncerrar());
        QVERIFY(fx.pasta->bytesIni().contains("RazaoNm=Antes do Logout\r\n"));
    }
};

QTEST_MAIN(TstUiEncerramento)
#include "tst_ui_encerramento.moc"
