#include "app/Ambiente.h"

#include "data/ArquivoIni.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace {
QString g_pasta;
QString g_usuario;
QString g_cadastro; // decided folder of Vilgo.ini; empty: not decided yet
QString g_destino;
bool g_espera = true;

const QString kNomeCadastro = QStringLiteral("Vilgo.ini");

// Whether a new file can be created in the folder. Tried for real: the
// permission bits say nothing for root, nor about a read-only mount.
bool aceitaArquivoNovo(const QString &pasta)
{
    if (pasta.isEmpty() || !QFileInfo(pasta).isDir())
        return false;
    QTemporaryFile sonda(QDir(pasta).filePath(QStringLiteral(".tabrel-sonda-XXXXXX")));
    return sonda.open(); // removed again when it goes out of scope
}

// Copies the program folder's registration into the per-user folder when
// that one holds none yet. False when a copy was needed and failed.
bool trazerCadastro(const QString &programa, const QString &usuario)
{
    const QString origem = QDir(programa).filePath(kNomeCadastro);
    const QString destino = QDir(usuario).filePath(kNomeCadastro);
    if (QFileInfo::exists(destino) || !QFileInfo(origem).isFile())
        return true;
    return ArquivoIni::copiar(origem, destino);
}
}

namespace Ambiente {

QString pastaPrograma()
{
    if (g_pasta.isEmpty())
        return QCoreApplication::applicationDirPath();
    return g_pasta;
}

void definirPastaPrograma(const QString &pasta)
{
    g_pasta = pasta;
    g_cadastro.clear();
}

QString pastaUsuario()
{
    if (!g_usuario.isEmpty())
        return g_usuario;
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
}

void definirPastaUsuario(const QString &pasta)
{
    g_usuario = pasta;
    g_cadastro.clear();
}

QString decidirPastaCadastro()
{
    const QString programa = pastaPrograma();
    g_cadastro = programa;
    if (aceitaArquivoNovo(programa))
        return g_cadastro;
    // A read-only install: the registration moves to the user's own folder,
    // unless that one cannot take it either (then nothing is gained and the
    // program folder stays, its file readable as before).
    const QString usuario = pastaUsuario();
    if (usuario.isEmpty() || !QDir().mkpath(usuario) || !aceitaArquivoNovo(usuario))
        return g_cadastro;
    if (!trazerCadastro(programa, usuario))
        return g_cadastro;
    g_cadastro = usuario;
    return g_cadastro;
}

QString pastaCadastro()
{
    if (g_cadastro.isEmpty())
        decidirPastaCadastro();
    return g_cadastro;
}

QString arquivoCadastro() { return QDir(pastaCadastro()).filePath(kNomeCadastro); }

QString arquivoCadastroAnterior() { return QDir(pastaCadastro()).filePath(QStringLiteral("Vilgo.anterior.ini")); }

QString arquivoReferencia(const QString &nome)
{
    // As QDir(pasta).filePath() joins them, without building a QDir for
    // every look-up.
    QString caminho = QDir::fromNativeSeparators(pastaPrograma());
    if (!caminho.endsWith(u'/'))
        caminho += u'/';
    return caminho + QStringLiteral("Dados/") + nome;
}

QString arquivoAjuda() { return QDir(pastaPrograma()).filePath(QStringLiteral("Ajuda/Ajuda.txt")); }

QString destinoCopia()
{
    if (!g_destino.isEmpty())
        return g_destino;
#ifdef Q_OS_WIN
    return QStringLiteral("c:\\Vilgo.ini");
#else
    return QDir::home().filePath(QStringLiteral("Vilgo.ini"));
#endif
}

void definirDestinoCopia(const QString &caminho) { g_destino = caminho; }

bool esperaInicial() { return g_espera; }
void definirEsperaInicial(bool ligada) { g_espera = ligada; }

}
