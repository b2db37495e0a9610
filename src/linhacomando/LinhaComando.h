#pragma once
// The command-line modes of the program, for the registration office:
//   tabrel --verificar [--json] ARQUIVO...
//   tabrel --pdf ARQUIVO SAIDA.pdf
//   tabrel --pdf --saida PASTA ARQUIVO...
// They are parsed before anything needs a display and run without a
// window; without arguments the program opens its windows.
#include <QString>
#include <QStringList>

class QTextStream;

struct Comando {
    enum class Modo {
        Janelas,    // no command-line mode: the program's windows
        Verificar,  // --verificar
        Pdf,        // --pdf
        Ajuda,      // --ajuda, -h, --help
        Erro,       // unknown option or missing operand
    };
    Modo modo = Modo::Janelas;
    bool json = false;     // --verificar --json
    QString pastaSaida;    // --pdf --saida PASTA
    // The files. --pdf without --saida: the registration file, then the PDF.
    QStringList arquivos;
    QString erro;          // Erro: what is wrong, in Portuguese
};

namespace LinhaComando {

// Exit statuses of the command-line modes.
constexpr int kSucesso = 0;     // every file complete / every PDF written
constexpr int kProblemas = 1;   // some file has problems / some PDF not written
constexpr int kIlegivel = 2;    // some file could not be read; also a usage error

// The arguments after the program's name.
Comando analisar(const QStringList &argumentos);

// The short usage text, in Portuguese.
QString uso();

// Runs a command-line mode; the application object must exist (a widget
// application for --pdf). Results go to saida, failures to erros. Returns
// the exit status.
int executar(const Comando &comando, QTextStream &saida, QTextStream &erros);

// Makes the application object on the offscreen platform (no display is
// needed) and runs the mode with the standard output and error streams.
int rodar(int &argc, char **argv, const Comando &comando);

}
