#include "app/Ambiente.h"

#include <QCoreApplication>
#include <QDir>

namespace {
QString g_pasta;
QString g_destino;
bool g_espera = true;
}

namespace Ambiente {

QString pastaPrograma()
{
    if (g_pasta.isEmpty())
        return QCoreApplication::applicationDirPath();
    return g_pasta;
}

void definirPastaPrograma(const QString &pasta) { g_pasta = pasta; }

QString arquivoCadastro() { return QDir(pastaPrograma()).filePath(QStringLiteral("Vilgo.ini")); }

QString arquivoReferencia(const QString &nome)
{
    return QDir(pastaPrograma()).filePath(QStringLiteral("Dados/") + nome);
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
