#include "app/Protecao.h"

#include "app/TfrmMensagem.h"
#include "data/Erros.h"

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

void Protecao::tratarErro(std::exception_ptr erro)
{
    if (!erro)
        return;
    bool conversao = false;
    QString leitura;
    try {
        std::rethrow_exception(erro);
    } catch (const ErroConversao &) {
        conversao = true;
    } catch (const ErroLeitura &e) {
        leitura = e.texto();
    } catch (...) {
    }
    if (!leitura.isEmpty())
        // Not a fault of the program: the message names the file and why.
        Mensagem(QStringLiteral("Erro"), leitura, 1);
    else if (conversao)
        Mensagem(QStringLiteral("Erro"), QStringLiteral("Existem datas de emissão inválidas em Documentos exigidos."), 1);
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
