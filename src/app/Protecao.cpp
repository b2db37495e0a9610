#include "app/Protecao.h"

#include "app/TfrmMensagem.h"
#include "data/Erros.h"

#include <QDir>
#include <QPointer>
#include <QWidget>

namespace {
QPointer<QWidget> g_principal;
std::function<int(const QString &, const QString &, int)> g_mostrar;

QString textoDoErro(std::exception_ptr erro)
{
    try {
        std::rethrow_exception(erro);
    } catch (const ErroPrograma &e) {
        return e.texto();
    } catch (const std::exception &e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("Erro desconhecido");
    }
}
}

void Protecao::definirJanelaPrincipal(QWidget *janela,
                                      std::function<int(const QString &, const QString &, int)> mostrar)
{
    g_principal = janela;
    g_mostrar = std::move(mostrar);
}

QWidget *Protecao::janelaPrincipal() { return g_principal.data(); }

QString Protecao::textoErroEscrita(const QString &caminho, const QString &motivo)
{
    QString texto = QStringLiteral("Não foi possível gravar o arquivo ") + QDir::toNativeSeparators(caminho)
                  + QStringLiteral(". ");
    const QString razao = motivo.trimmed();
    if (!razao.isEmpty()) {
        texto += razao;
        if (!razao.endsWith(QLatin1Char('.')) && !razao.endsWith(QLatin1Char('!')) && !razao.endsWith(QLatin1Char('?')))
            texto += QLatin1Char('.');
        texto += QLatin1Char(' ');
    }
    return texto + QStringLiteral("Verifique se a pasta permite gravação e se há espaço em disco.");
}

void Protecao::tratarErro(std::exception_ptr erro)
{
    if (!erro)
        return;
    bool conversao = false;
    QString escrita;
    try {
        std::rethrow_exception(erro);
    } catch (const ErroConversao &) {
        conversao = true;
    } catch (const ErroEscrita &e) {
        escrita = textoErroEscrita(e.caminho(), e.motivo());
    } catch (...) {
    }
    if (conversao)
        Mensagem(QStringLiteral("Erro"), QStringLiteral("Existem datas de emissão inválidas em Documentos exigidos."), 1);
    else if (!escrita.isEmpty())
        Mensagem(QStringLiteral("Erro"), escrita, 1);
    else
        Mensagem(QStringLiteral("Erro"),
                 QStringLiteral("Aconteceu um erro inesperado : ") + textoDoErro(erro)
                     + QStringLiteral(", Contate o suporte técnico do Sistema."),
                 1);
}

void executarProtegido(const std::function<void()> &f)
{
    if (!g_principal) {
        f();
        return;
    }
    try {
        f();
    } catch (...) {
        Protecao::tratarErro(std::current_exception());
    }
}

int Mensagem(const QString &titulo, const QString &texto, int tipo)
{
    if (!g_principal)
        return 1;
    if (g_mostrar)
        return g_mostrar(titulo, texto, tipo);
    return TfrmMensagem::mostrar(g_principal, titulo, texto, tipo);
}
