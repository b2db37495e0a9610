#pragma once
// Fixed catalogues of the legal natures and of the documents each requires.
#include <QString>
#include <QStringList>

namespace Documentos {

// The 16 legal-nature entries, "01 - Cooperativa" ... "16 - Sociedade Limitada".
const QStringList &naturezasJuridicas();
// The 30 catalogue entries: code, one blank, text ("01 Ato constitutivo").
const QStringList &catalogo();
// The requirements table as one flat list of lines: header (nature in upper
// case), code lines, "*", an empty line between natures.
const QStringList &exigencias();
// Codes whose rows carry an emission date: 09, 10, 22, 24, 25.
bool levaData(const QString &codigo);
// Text of the catalogue entry with that code, after the code and its blank
// ("09" gives "Certidão Negativa do FGTS"); empty when no entry has it.
QString descricao(const QString &codigo);

// Catalogue entries required by the legal-nature entry shown in the list
// ("16 - Sociedade Limitada"), in table order. Empty when the entry is empty
// or no header contains its name.
QStringList documentosDaNatureza(const QString &entradaNatureza);

// Print lines of one catalogue entry: "- " + entry from its 4th character,
// split at the last blank at or before character 125 when longer.
QStringList linhasImpressao(const QString &entrada);

}
