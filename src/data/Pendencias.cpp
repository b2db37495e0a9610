/*
 * Builds the list of required items still missing from a registration: form fields chosen by
 * category, then the activity count and the document emission dates read from the registration
 * file. Each Pendencia carries a message fragment, a label and the field it concerns, and
 * verificarPendencias joins the fragments into one text. Reading goes through LeitorChaves, so the
 * same check runs on an open ArquivoIni or on IniEmMemoria contents.
 */
#include "data/Pendencias.h"

#include "data/ArquivoIni.h"
#include "data/Documentos.h"
#include "data/Erros.h"
#include "data/LeituraNumerica.h"
#include "data/LeitorChaves.h"

namespace {

Pendencia item(CampoPendente campo, const char *trecho, const char *rotulo)
{
    Pendencia p;
    p.campo = campo;
    p.trecho = QString::fromUtf8(trecho);
    p.rotulo = QString::fromUtf8(rotulo);
    return p;
}

// "DOCS3": the names of the first sections are made once.
QString secaoDocs(int i)
{
    // DOCS0 to DOCS31 are built once on the first call; secaoDocs(3) returns "DOCS3" from this
    // list, while indices of 32 and above are built again on every call.
    static const QStringList nomes = [] {
        QStringList l;
        for (int k = 0; k < 32; ++k)
            l << QLatin1String("DOCS") + QString::number(k);
        return l;
    }();
    return i < nomes.size() ? nomes.at(i) : QLatin1String("DOCS") + QString::number(i);
}

} // namespace

QList<Pendencia> listarPendencias(const CamposPendencia &campos, const ArquivoIni &ini)
{
    return listarPendencias(campos, LeitorArquivoIni(ini));
}

QList<Pendencia> listarPendencias(const CamposPendencia &campos, const LeitorChaves &ini)
{
    QList<Pendencia> r;
    const auto vazio = [](const QString &s) { return s.trimmed().isEmpty(); };

    // Category 0 asks only for Nome and category 1 for the company fields; any other value skips
    // both, and only the shared fields below are checked.
    if (campos.categoria == 0) {
        if (vazio(campos.nome))
            r << item(CampoPendente::Nome, "Nome", "Nome");
    } else if (campos.categoria == 1) {
        if (vazio(campos.nome))
            r << item(CampoPendente::RazaoSocial, ", Razão Social", "Razão Social");
        if (vazio(campos.capital))
            r << item(CampoPendente::CapitalSocial, ", Capital Social", "Capital Social");
        // Only a date left wholly blank; a partly typed one is not missing.
        if (campos.dataInteg.trimmed() == QLatin1String("/  /"))
            r << item(CampoPendente::DataIntegralizacao, ", Data Última Integralização",
                      "Data Última Integralização");
        if (vazio(campos.respLegal))
            r << item(CampoPendente::ResponsavelLegal, ", Responsável Legal", "Responsável Legal");
    }

    if (vazio(campos.natJur))
        r << item(CampoPendente::NaturezaJuridica, ", Natureza Jurídica", "Natureza Jurídica");
    if (vazio(campos.endereco))
        r << item(CampoPendente::Endereco, ", Endereço", "Endereço");
    if (vazio(campos.uf))
        r << item(CampoPendente::Estado, ", Estado", "Estado");
    if (vazio(campos.municipio))
        r << item(CampoPendente::Municipio, ", Município", "Município");
    // A complete CEP has at least five digits, "-" and three digits.
    if (campos.cep.trimmed().size() < 9)
        r << item(CampoPendente::Cep, ", CEP", "CEP");

    const QString sistema = QStringLiteral("SISTEMA");
    const QString qtdeAtiv = ini.lerTexto(sistema, QStringLiteral("QtdeAtiv")).trimmed();
    // Zero activities counts the same as none; any other text, numeric or not, is not checked
    // here.
    if (qtdeAtiv.isEmpty() || qtdeAtiv == QLatin1String("0"))
        r << item(CampoPendente::Atividades, ", Atividades", "Atividades");

    const QString qtdeDocs = ini.lerTexto(sistema, QStringLiteral("QtdeDocs"));
    // A blank QtdeDocs means zero documents; any other value must be a whole number, or
    // ErroValorArquivo is thrown. limiteNumeradas then caps the count, so QtdeDocs 10 with
    // sections DOCS0 to DOCS3 scans only four documents.
    const int n = ini.limiteNumeradas(QStringLiteral("DOCS"),
                                      qtdeDocs.trimmed().isEmpty() ? 0 : inteiroDoArquivo(qtdeDocs, sistema, QStringLiteral("QtdeDocs")));
    for (int i = 0; i < n; ++i) {
        const QString secao = secaoDocs(i);
        const QString codigo = ini.lerTexto(secao, QStringLiteral("CodDoc"));
        // Only codes in levaData's set are checked for a date; a missing CodDoc reads as "" and is
        // skipped when it is outside that set.
        if (!Documentos::levaData(codigo))
            continue;
        // A field left blank stores the blank mask; a date never entered
        // has no key at all, and is just as missing.
        const QString data = ini.lerTexto(secao, QStringLiteral("DtEmissao")).trimmed();
        if (!data.isEmpty() && data != QLatin1String("/  /"))
            continue;
        Pendencia p;
        p.campo = CampoPendente::DataEmissao;
        p.trecho = QStringLiteral(", Datas de emissão dos documentos.");
        p.rotulo = QStringLiteral("Data de emissão: ") + Documentos::descricao(codigo);
        // The index in the DOCS sequence and the code make each missing date a separate item,
        // named by its document's description.
        p.indiceDocumento = i;
        p.codigoDocumento = codigo;
        r << p;
    }
    return r;
}

QString verificarPendencias(const CamposPendencia &campos, const ArquivoIni &ini)
{
    return verificarPendencias(campos, LeitorArquivoIni(ini));
}

QString verificarPendencias(const CamposPendencia &campos, const LeitorChaves &ini)
{
    QString r;
    // Fragments are joined in listing order; an empty result means nothing is missing.
    for (const Pendencia &p : listarPendencias(campos, ini))
        r += p.trecho;
    return r;
}
