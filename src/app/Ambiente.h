#pragma once
// The one place that decides where the program's files live. Tests point
// these at temporary folders; the program never changes them.
#include <QString>

namespace Ambiente {
// Folder of the running program: Vilgo.ini, Dados/ and Ajuda/ live here.
QString pastaPrograma();
void definirPastaPrograma(const QString &pasta);

// Full path of the registration file (pastaPrograma() + "/Vilgo.ini").
QString arquivoCadastro();
// Full path of a reference file in Dados/.
QString arquivoReferencia(const QString &nome);
// Full path of the help text (Ajuda/Ajuda.txt).
QString arquivoAjuda();

// Destination of "Salvar em Disco": c:\Vilgo.ini on Windows, Vilgo.ini in
// the home folder elsewhere.
QString destinoCopia();
void definirDestinoCopia(const QString &caminho);

// Whether start-up holds the splash for its 2-3 seconds. Tests switch it off.
bool esperaInicial();
void definirEsperaInicial(bool ligada);
}
