#pragma once
// The one place that decides where the program's files live. Tests point
// these at temporary folders; the program never changes them.
#include <QString>

namespace Ambiente {
// Folder of the running program: Dados/ and Ajuda/ live here, and so does
// Vilgo.ini when the folder accepts new files (a portable install).
QString pastaPrograma();
void definirPastaPrograma(const QString &pasta);

// The platform's per-user data folder (QStandardPaths::AppLocalDataLocation).
// It holds Vilgo.ini when the program folder is read-only (an install under
// /usr, Program Files or a system package).
QString pastaUsuario();
void definirPastaUsuario(const QString &pasta);

// Folder of the registration file: the program folder when a file can be
// created there, otherwise the per-user folder (created when missing; a
// Vilgo.ini already in the program folder is copied into it once, when it
// holds none). Decided on first use after the folders above were set, and
// kept for the rest of the run so that a folder turning read-only later
// does not move the registration.
QString pastaCadastro();
// Decides again now. Start-up calls it once the application's name is set.
QString decidirPastaCadastro();

// Full path of the registration file (pastaCadastro() + "/Vilgo.ini").
QString arquivoCadastro();
// The copy "Limpar" keeps before erasing, beside the registration file.
QString arquivoCadastroAnterior();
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
