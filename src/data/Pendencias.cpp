#include "data/Pendencias.h"

#include "data/ArquivoIni.h"
#include "data/Documentos.h"
#include "data/Erros.h"

QString verificarPendencias(const CamposPendencia &campos, const ArquivoIni &ini)
{
    QString r;
    const auto vazio = [](const QString &s) { return s.trimmed().isEmpty(); };

    if (campos.categoria == 0) {
        if (vazio(campos.nome))
            r += QStringLiteral("Nome");
    } else if (campos.categoria == 1) {
        if (vazio(campos.nome))
            r += QStringLiteral(", Razão Social");
        if (vazio(campos.capital))
            r += QStringLiteral(", Capital Social");
        // Only a date left wholly blank; a partly typed one is not missing.
        if (campos.dataInteg.trimmed() == QLatin1String("/  /"))
            r += QStringLiteral(", Data Última Integralização");
        if (vazio(campos.respLegal))
            r += QStringLiteral(", Responsável Legal");
    }

    if (vazio(campos.natJur))
        r += QStringLiteral(", Natureza Jurídica");
    if (vazio(campos.endereco))
        r += QStringLiteral(", Endereço");
    if (vazio(campos.uf))
        r += QStringLiteral(", Estado");
    if (vazio(campos.municipio))
        r += QStringLiteral(", Município");
    // A complete CEP has at least five digits, "-" and three digits.
    if (campos.cep.trimmed().size() < 9)
        r += QStringLiteral(", CEP");

    const QString sistema = QStringLiteral("SISTEMA");
    const QString qtdeAtiv = ini.lerTexto(sistema, QStringLiteral("QtdeAtiv")).trimmed();
    if (qtdeAtiv.isEmpty() || qtdeAtiv == QLatin1String("0"))
        r += QStringLiteral(", Atividades");

    const QString qtdeDocs = ini.lerTexto(sistema, QStringLiteral("QtdeDocs"));
    const int n = ini.limiteNumeradas(QStringLiteral("DOCS"),
                                      qtdeDocs.trimmed().isEmpty() ? 0 : paraInteiro(qtdeDocs));
    for (int i = 0; i < n; ++i) {
        const QString secao = QStringLiteral("DOCS%1").arg(i);
        if (!Documentos::levaData(ini.lerTexto(secao, QStringLiteral("CodDoc"))))
            continue;
        // A date never entered has no key; a field left blank stores the
        // blank mask.
        if (ini.lerTexto(secao, QStringLiteral("DtEmissao")).trimmed() == QLatin1String("/  /"))
            r += QStringLiteral(", Datas de emissão dos documentos.");
    }
    return r;
}
