/*
 * Turns the arguments after the program name into a Comando and runs the windowless modes.
 * analisar picks the mode from the first argument: "--verificar" and "--pdf" go to analisarModo,
 * and a lone help option gives Ajuda. Anything else must consist only of toolkit options, which
 * gives Janelas or else Erro. rodar switches the console to UTF-8 for its whole run and answers
 * Ajuda and Erro without an application object. For the other modes it creates one before executar
 * dispatches to verificar or gerarPdfs. Each mode reports the worst outcome over all files:
 * kIlegivel outranks kProblemas, which outranks kSucesso.
 */
#include "linhacomando/LinhaComando.h"

#include "linhacomando/FichaArquivo.h"
#include "verificacao/Verificador.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTextStream>

#include <cstdio>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

#ifdef Q_OS_WIN
// The reports are UTF-8. A Windows console shows bytes in its own code page
// (850 on a Brazilian desktop): while the command runs the console is told
// UTF-8, and its page is given back afterwards, for the commands that come
// next in the same window. Output to a file or a pipe is left as it is.
class ConsoleUtf8 {
public:
    ConsoleUtf8()
    {
        DWORD modo = 0;
        // GetConsoleMode fails for a file or a pipe, so a redirected stream does not count; either
        // stream being a console is enough.
        const bool console = GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &modo)
                             || GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &modo);
        // m_anterior stays 0 when the page is left alone, so the destructor restores only a page
        // it changed.
        if (console && GetConsoleOutputCP() != CP_UTF8) {
            m_anterior = GetConsoleOutputCP();
            SetConsoleOutputCP(CP_UTF8);
        }
    }
    ~ConsoleUtf8()
    {
        if (m_anterior)
            SetConsoleOutputCP(m_anterior);
    }
    // Not copyable, so the saved page is restored exactly once.
    ConsoleUtf8(const ConsoleUtf8 &) = delete;
    ConsoleUtf8 &operator=(const ConsoleUtf8 &) = delete;

private:
    UINT m_anterior = 0;
};
#else
// A Unix terminal takes the UTF-8 of the reports as it is.
struct ConsoleUtf8 {};
#endif

Comando erro(const QString &texto)
{
    Comando c;
    c.modo = Comando::Modo::Erro;
    c.erro = texto;
    return c;
}

// A lone "-" is not an option, so it is treated as a file argument.
bool ehOpcao(const QString &a) { return a.size() > 1 && a.startsWith(QLatin1Char('-')); }

// Options of the toolkit's own that the window mode keeps accepting; the
// first set takes a value.
bool opcaoDoToolkit(const QString &a, bool &comValor)
{
    static const QSet<QString> comArgumento = {
        QStringLiteral("platform"), QStringLiteral("platformpluginpath"), QStringLiteral("platformtheme"),
        QStringLiteral("plugin"), QStringLiteral("qwindowgeometry"), QStringLiteral("qwindowicon"),
        QStringLiteral("qwindowtitle"), QStringLiteral("session"), QStringLiteral("style"),
        QStringLiteral("stylesheet"), QStringLiteral("display"), QStringLiteral("geometry"),
        QStringLiteral("title"),
    };
    static const QSet<QString> semArgumento = {
        QStringLiteral("reverse"), QStringLiteral("widgetcount"), QStringLiteral("nograb"),
        QStringLiteral("dograb"), QStringLiteral("sync"),
    };
    // Strips one or two leading dashes and any "=value". "--style=fusion" gives "style" with
    // comValor false, while "-style fusion" gives comValor true and uses up "fusion".
    QString nome = a.mid(a.startsWith(QLatin1String("--")) ? 2 : 1);
    const qsizetype igual = nome.indexOf(QLatin1Char('='));
    if (igual >= 0)
        nome.truncate(igual);
    comValor = comArgumento.contains(nome) && igual < 0;
    return comArgumento.contains(nome) || semArgumento.contains(nome);
}

Comando analisarJanelas(const QStringList &args)
{
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        bool comValor = false;
        if (!ehOpcao(a))
            return erro(QStringLiteral("argumento inesperado: %1").arg(a));
        if (!opcaoDoToolkit(a, comValor))
            return erro(QStringLiteral("opção desconhecida: %1").arg(a));
        // Skips the option's value; an option that is last with no value is an error.
        if (comValor && ++i >= args.size())
            return erro(QStringLiteral("falta o valor de %1").arg(a));
    }
    // A default Comando is Janelas with no error.
    return Comando();
}

// The options and files after the mode's own option; "--" ends the options.
Comando analisarModo(Comando::Modo modo, const QStringList &args)
{
    Comando c;
    c.modo = modo;
    bool opcoes = true;
    // Starts at 1 because args[0] is the mode option itself.
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString &a = args.at(i);
        // After "--", even "--json" or "-x" is taken as a file name.
        if (opcoes && a == QLatin1String("--")) {
            opcoes = false;
        } else if (opcoes && modo == Comando::Modo::Verificar && a == QLatin1String("--json")) {
            c.json = true;
        } else if (opcoes && modo == Comando::Modo::Pdf && a == QLatin1String("--saida")) {
            if (++i >= args.size())
                return erro(QStringLiteral("falta a pasta de --saida"));
            c.pastaSaida = args.at(i);
        } else if (opcoes && ehOpcao(a)) {
            return erro(QStringLiteral("opção desconhecida: %1").arg(a));
        } else {
            c.arquivos << a;
        }
    }
    if (c.arquivos.isEmpty())
        return erro(QStringLiteral("nenhum arquivo informado"));
    // Without "--saida" exactly two files are required, the input and the PDF to write. With it,
    // any number from one up is accepted.
    if (modo == Comando::Modo::Pdf && c.pastaSaida.isEmpty() && c.arquivos.size() != 2)
        return erro(QStringLiteral("--pdf sem --saida espera um arquivo de cadastro e o PDF a gravar"));
    return c;
}

int verificar(const Comando &c, QTextStream &saida)
{
    // One verifier is reused for every file.
    Verificador verificador;
    bool problemas = false, ilegivel = false;
    for (const QString &arquivo : c.arquivos) {
        const ResultadoVerificacao r = verificador.verificar(arquivo);
        // Once set, the flags stay set, so one unreadable file makes the exit status kIlegivel
        // whatever the others did.
        ilegivel = ilegivel || !r.legivel;
        problemas = problemas || !r.problemas.isEmpty();
        if (c.json) {
            const QJsonObject o{{QStringLiteral("arquivo"), r.arquivo},
                                {QStringLiteral("legivel"), r.legivel},
                                {QStringLiteral("ok"), r.ok()},
                                {QStringLiteral("problemas"), QJsonArray::fromStringList(r.problemas)}};
            // Compact output puts one JSON object on each line, one line per file.
            saida << QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)) << '\n';
        } else if (r.ok()) {
            saida << r.arquivo << ": OK\n";
        } else {
            saida << r.arquivo << ":\n";
            for (const QString &p : r.problemas)
                saida << "  " << p << '\n';
        }
    }
    saida.flush();
    return ilegivel ? LinhaComando::kIlegivel : problemas ? LinhaComando::kProblemas : LinhaComando::kSucesso;
}

int gerarPdfs(const Comando &c, QTextStream &saida, QTextStream &erros)
{
    QStringList entradas = c.arquivos;
    QString unico;
    if (c.pastaSaida.isEmpty()) {
        // Takes the PDF path off the list, leaving the single registration file as the only input.
        unico = entradas.takeLast();
    } else if (!QDir().mkpath(c.pastaSaida)) {
        erros << "tabrel: não foi possível criar a pasta " << c.pastaSaida << '\n';
        erros.flush();
        // Fails before any file is read.
        return LinhaComando::kProblemas;
    }
    bool falhou = false, ilegivel = false;
    QSet<QString> nomes;
    for (const QString &arquivo : std::as_const(entradas)) {
        PdfCadastro pdf(arquivo);
        // An empty unico means batch mode, so the name is derived below.
        QString destino = unico;
        if (destino.isEmpty()) {
            // Named after the registration's number; a file without one
            // keeps its own name, and a number seen twice gets a suffix.
            QString nome = pdf.codigoSemPontuacao();
            if (nome.isEmpty())
                nome = QFileInfo(arquivo).completeBaseName();
            QString candidato = nome;
            // Two files with code 123 become "123" and "123-2", and a third becomes "123-3". Only
            // names given out in this run are checked.
            for (int n = 2; nomes.contains(candidato); ++n)
                candidato = nome + QLatin1Char('-') + QString::number(n);
            nomes.insert(candidato);
            destino = QDir(c.pastaSaida).filePath(candidato + QStringLiteral(".pdf"));
        }
        const PdfCadastro::Resultado r = pdf.gravar(destino);
        if (r == PdfCadastro::Resultado::Gravado) {
            saida << arquivo << ": " << destino << '\n';
        } else {
            erros << arquivo << ": " << pdf.erro() << '\n';
            falhou = true;
            // An unreadable input raises the status to kIlegivel; any other failure gives
            // kProblemas.
            ilegivel = ilegivel || r == PdfCadastro::Resultado::Ilegivel;
        }
    }
    saida.flush();
    erros.flush();
    return ilegivel ? LinhaComando::kIlegivel : falhou ? LinhaComando::kProblemas : LinhaComando::kSucesso;
}

} // namespace

namespace LinhaComando {

Comando analisar(const QStringList &args)
{
    // No arguments opens the windows.
    if (args.isEmpty())
        return Comando();
    const QString &primeiro = args.first();
    if (primeiro == QLatin1String("--verificar"))
        return analisarModo(Comando::Modo::Verificar, args);
    if (primeiro == QLatin1String("--pdf"))
        return analisarModo(Comando::Modo::Pdf, args);
    // Help applies only when it is the sole argument. "--ajuda x" falls through to analisarJanelas
    // and is rejected as an unknown option.
    if (args.size() == 1
        && (primeiro == QLatin1String("--ajuda") || primeiro == QLatin1String("-h")
            || primeiro == QLatin1String("--help"))) {
        Comando c;
        c.modo = Comando::Modo::Ajuda;
        return c;
    }
    return analisarJanelas(args);
}

QString uso()
{
    return QStringLiteral(
        "Uso: tabrel                                   abre o programa\n"
        "     tabrel --verificar [--json] ARQUIVO...   confere arquivos de cadastro\n"
        "     tabrel --pdf ARQUIVO SAIDA.pdf           grava a ficha e a relação de documentos em PDF\n"
        "     tabrel --pdf --saida PASTA ARQUIVO...    um PDF por arquivo, com o CPF/CNPJ como nome\n"
        "Saída: 0 tudo certo, 1 há problemas (ou PDF não gravado), 2 arquivo ilegível ou uso errado.\n");
}

int executar(const Comando &c, QTextStream &saida, QTextStream &erros)
{
    switch (c.modo) {
    case Comando::Modo::Verificar:
        return verificar(c, saida);
    case Comando::Modo::Pdf:
        return gerarPdfs(c, saida, erros);
    case Comando::Modo::Ajuda:
        saida << uso();
        saida.flush();
        return kSucesso;
    // Janelas reaches here only if passed in directly; its empty erro then gives the generic
    // message.
    case Comando::Modo::Erro:
    case Comando::Modo::Janelas:
        break;
    }
    erros << "tabrel: " << (c.erro.isEmpty() ? QStringLiteral("modo sem janelas desconhecido") : c.erro) << '\n'
          << uso();
    erros.flush();
    // Usage errors share exit status 2 with unreadable files.
    return kIlegivel;
}

int rodar(int &argc, char **argv, const Comando &c)
{
    // Created first, so every line written below is covered and the old page comes back on any
    // return path.
    const ConsoleUtf8 console;
    QTextStream saida(stdout), erros(stderr);
    // These two modes only print text, so they need no application object.
    if (c.modo == Comando::Modo::Ajuda || c.modo == Comando::Modo::Erro)
        return executar(c, saida, erros);
#ifdef Q_OS_WIN
    // Nothing is shown. Windows always has a desktop, and only its own
    // platform reads the system's fonts: the offscreen one of a Windows Qt
    // knows a single font folder and would write a PDF without any text.
#else
    // Nothing is shown: the offscreen platform serves the fonts and the
    // fields the PDF needs wherever there is no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    if (c.modo == Comando::Modo::Pdf) {
        // The widget application that the mask, date and amount fields of the sheet require; it
        // lives only while executar runs.
        QApplication app(argc, argv);
        return executar(c, saida, erros);
    }
    // Checking files needs no widgets, so a core application is enough.
    QCoreApplication app(argc, argv);
    return executar(c, saida, erros);
}

}
