/*
 * Keeps the registered main window and its message function in file-level state and sends errors
 * and messages through them. executarProtegido runs a body and hands what it throws to tratarErro,
 * which picks a text by error kind and shows it with Mensagem. With no window registered,
 * exceptions pass through and Mensagem answers 1 unseen.
 */
#include "app/Protecao.h"

#include "app/TfrmMensagem.h"
#include "data/Erros.h"

#include <QDir>
#include <QPointer>
#include <QWidget>

namespace {
// QPointer becomes null when the window is destroyed, so from then on errors propagate again
// instead of reaching a dead window.
QPointer<QWidget> g_principal;
std::function<int(const QString &, const QString &, int)> g_mostrar;

// Names the line of the registration file to mend. A value from a damaged
// file may be very long: the message shows its beginning.
QString textoValorArquivo(const ErroValorArquivo &e)
{
    constexpr int kMostrar = 40;
    QString valor = e.valor();
    // Example: a 100-character value is shown as its first 40 characters followed by "…".
    if (valor.size() > kMostrar)
        valor = valor.left(kMostrar) + QStringLiteral("…");
    return QStringLiteral("O arquivo de cadastro tem um valor inválido em [%1] %2: \"%3\".")
        .arg(e.secao(), e.chave(), valor);
}

// Text for the generic message: the program error's own text, a standard exception's what() read
// in the local 8-bit encoding, or a fixed phrase.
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
        // A reason such as "Acesso negado" gets a full stop before the advice; one that already
        // ends in '.', '!' or '?' is left as it is.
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
    QString texto;
    try {
        std::rethrow_exception(erro);
    } catch (const ErroValorArquivo &e) {
        texto = textoValorArquivo(e);
    } catch (const ErroConversao &) {
        texto = QStringLiteral("Existem datas de emissão inválidas em Documentos exigidos.");
    } catch (const ErroEscrita &e) {
        texto = textoErroEscrita(e.caminho(), e.motivo());
    } catch (const ErroLeitura &e) {
        // Not a fault of the program: the message names the file and why.
        texto = e.texto();
    } catch (...) {
    }
    // An empty text, from the catch-all or from a known error whose text came out empty, falls
    // back to the unexpected-error message.
    if (!texto.isEmpty())
        Mensagem(QStringLiteral("Erro"), texto, 1);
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
    // A registered message function takes precedence over the standard dialog.
    if (g_mostrar)
        return g_mostrar(titulo, texto, tipo);
    return TfrmMensagem::mostrar(g_principal, titulo, texto, tipo);
}
