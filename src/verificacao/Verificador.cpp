#include "verificacao/Verificador.h"

#include "app/Ambiente.h"
#include "data/ArquivoIni.h"
#include "data/Documentos.h"
#include "data/Erros.h"
#include "data/Pendencias.h"
#include "data/TCheckDoc.h"
#include "lookup/Referencia.h"
#include "verificacao/CamposFormulario.h"
#include "verificacao/LeituraCadastro.h"

#include <QFileInfo>
#include <QHash>
#include <QMap>

#include <optional>

namespace {

const QString SISTEMA = QStringLiteral("SISTEMA");

// A reference file read once: its lines, or nothing when it is missing.
struct ArquivoReferencia {
    bool existe = false;
    Referencia::TextoLinhas linhas;
};

ArquivoReferencia lerReferencia(const QString &nome)
{
    ArquivoReferencia a;
    const QString caminho = Ambiente::arquivoReferencia(nome);
    a.linhas = Referencia::lerTextoLinhas(caminho);
    // An empty result may be an empty file or no file at all.
    a.existe = a.linhas.tamanho() > 0 || QFileInfo(caminho).isFile();
    return a;
}

bool digito(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }
bool alfanumerico(QChar c) { return digito(c) || (c.unicode() >= u'A' && c.unicode() <= u'Z'); }

// The layouts the check digits are computed on: formatted or plain.
bool formatoCnpj(const QString &s)
{
    QString nu;
    if (s.size() == 18) {
        if (s.at(2) != u'.' || s.at(6) != u'.' || s.at(10) != u'/' || s.at(15) != u'-')
            return false;
        nu = s.left(2) + s.mid(3, 3) + s.mid(7, 3) + s.mid(11, 4) + s.mid(16, 2);
    } else if (s.size() == 14) {
        nu = s;
    } else {
        return false;
    }
    for (int i = 0; i < 14; ++i)
        if (!(i < 12 ? alfanumerico(nu.at(i)) : digito(nu.at(i))))
            return false;
    return true;
}

bool formatoCpf(const QString &s)
{
    QString nu;
    if (s.size() == 14) {
        if (s.at(3) != u'.' || s.at(7) != u'.' || s.at(11) != u'-')
            return false;
        nu = s.left(3) + s.mid(4, 3) + s.mid(8, 3) + s.mid(12, 2);
    } else if (s.size() == 11) {
        nu = s;
    } else {
        return false;
    }
    return std::all_of(nu.begin(), nu.end(), digito);
}

// Indices of the numbered sections present (holding a key) per family,
// families in upper case.
QHash<QString, QList<int>> secoesNumeradas(const ArquivoIni &ini, const QStringList &familias)
{
    QHash<QString, QList<int>> r;
    for (const QString &nome : ini.listarSecoes()) {
        const QString n = nome.trimmed().toUpper();
        for (const QString &f : familias) {
            if (!n.startsWith(f) || n.size() == f.size() || n.size() > f.size() + 9)
                continue;
            const QStringView resto = QStringView(n).mid(f.size());
            if ((resto.size() > 1 && resto.front() == u'0') || !std::all_of(resto.begin(), resto.end(), digito))
                continue;
            if (ini.secaoExiste(nome))
                r[f].append(resto.toInt());
        }
    }
    return r;
}

} // namespace

struct Verificador::Referencias {
    std::optional<ArquivoReferencia> atividades;
    QHash<QString, ArquivoReferencia> municipios;

    const ArquivoReferencia &arquivoAtividades()
    {
        if (!atividades)
            atividades = lerReferencia(QStringLiteral("Atividade.txt"));
        return *atividades;
    }
    const ArquivoReferencia &arquivoMunicipios(const QString &uf)
    {
        auto it = municipios.find(uf);
        if (it == municipios.end())
            it = municipios.insert(uf, lerReferencia(uf + QStringLiteral(".txt")));
        return *it;
    }
};

Verificador::Verificador() : m_ref(std::make_unique<Referencias>()), m_hoje(QDate::currentDate()) {}

Verificador::~Verificador() = default;

namespace {

// One file's check, in the order its problems are listed.
class Verificacao {
public:
    Verificacao(const ArquivoIni &ini, Verificador::Referencias &ref, const QDate &hoje, QStringList &problemas)
        : ini(ini), ref(ref), hoje(hoje), p(problemas)
    {
    }

    void executar()
    {
        secoes = secoesNumeradas(ini, {QStringLiteral("ATIVIDADE"), QStringLiteral("DOCS"),
                                       QStringLiteral("ENTCLASSE")});
        const int categoria = lerCategoria();
        campos = lerCamposFormulario(ini, categoria, [this](const QString &uf) -> const Referencia::TextoLinhas * {
            const ArquivoReferencia &a = ref.arquivoMunicipios(uf);
            return a.existe ? &a.linhas : nullptr;
        });
        conferirCodigo();
        pendencias();
        datas();
        naturezaJuridica();
        endereco();
        atividades();
        documentos();
        contagens();
    }

private:
    int lerCategoria()
    {
        QString problema;
        const int categoria = categoriaDoArquivo(ini, &problema);
        if (!problema.isEmpty())
            p << problema;
        return categoria;
    }

    void conferirCodigo()
    {
        const bool cnpj = campos.categoria == 1;
        const QString tipo = cnpj ? QStringLiteral("CNPJ") : QStringLiteral("CPF");
        const QString &codigo = campos.codigo;
        if (codigo.trimmed().isEmpty())
            p << tipo + QStringLiteral(" ausente");
        else if (!(cnpj ? formatoCnpj(codigo) : formatoCpf(codigo)))
            p << tipo + QStringLiteral(" em formato inválido: ") + codigo;
        else if (!(cnpj ? TCheckDoc::CheckCNPJ(codigo) : TCheckDoc::CheckCPF(codigo)))
            p << tipo + QStringLiteral(" com dígito verificador inválido: ") + codigo;
    }

    void pendencias()
    {
        try {
            for (const Pendencia &item : listarPendencias(campos.pendencia(), ini))
                p << QStringLiteral("Pendência: ") + item.rotulo;
        } catch (const ErroConversao &) {
            // A "QtdeDocs" that is no number stops the check as it stops the
            // form; the count's own problem says so below.
            p << QStringLiteral("Pendências não verificadas: QtdeDocs não é um número inteiro");
        }
    }

    // "" when the text is a calendar date not after today, else the problem.
    QString problemaData(const QString &texto) const
    {
        const QDate d = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
        if (!d.isValid())
            return QStringLiteral("inválida");
        if (d > hoje)
            return QStringLiteral("no futuro");
        return {};
    }

    static bool semDigitos(const QString &s) { return std::none_of(s.begin(), s.end(), digito); }

    void datas()
    {
        // A blank date is a pending item, not a wrong one.
        if (campos.categoria == 1 && !semDigitos(campos.dataInteg)) {
            const QString problema = problemaData(campos.dataInteg);
            if (!problema.isEmpty())
                p << QStringLiteral("Data Última Integralização %1 (%2)").arg(problema, campos.dataInteg);
        }
        for (int i : documentosListados()) {
            const QString secao = QStringLiteral("DOCS%1").arg(i);
            const QString codigo = ini.lerTexto(secao, QStringLiteral("CodDoc"));
            if (!Documentos::levaData(codigo))
                continue;
            const QString data = ini.lerTexto(secao, QStringLiteral("DtEmissao"));
            if (semDigitos(data))
                continue;
            const QString problema = problemaData(data);
            if (!problema.isEmpty())
                p << QStringLiteral("Data de emissão %1: %2 (%3)").arg(problema, Documentos::descricao(codigo), data);
        }
    }

    void naturezaJuridica()
    {
        const QString &codigo = campos.codNatJur;
        if (codigo.isEmpty())
            return;
        QString entrada;
        for (const QString &n : Documentos::naturezasJuridicas())
            if (n.left(2) == codigo)
                entrada = n;
        if (entrada.isEmpty())
            p << QStringLiteral("Natureza jurídica %1 não existe").arg(codigo);
        else if (campos.categoria == 1 && codigo == QLatin1String("07"))
            p << QStringLiteral("Natureza jurídica 07 (Pessoa Física) em cadastro de pessoa jurídica");
        else if (campos.categoria == 0 && codigo != QLatin1String("07"))
            p << QStringLiteral("Natureza jurídica %1 (%2) em cadastro de pessoa física; a de pessoa física é 07")
                     .arg(codigo, entrada.mid(5));
    }

    void endereco()
    {
        const QString uf = campos.codUf.toUpper();
        if (uf.isEmpty())
            return;
        const bool existe = std::any_of(CamposRegras::estados().begin(), CamposRegras::estados().end(),
                                        [&uf](const QString &e) { return e.mid(5) == uf; });
        if (!existe) {
            p << QStringLiteral("Estado %1 não existe").arg(campos.codUf);
            return;
        }
        const QString &codMun = campos.codMun;
        if (codMun.isEmpty())
            return;
        const QString arquivo = uf + QStringLiteral(".txt");
        const ArquivoReferencia &mun = ref.arquivoMunicipios(uf);
        if (!mun.existe) {
            p << QStringLiteral("Município %1 não conferido: falta o arquivo de referência %2").arg(codMun, arquivo);
            return;
        }
        for (qsizetype i = 0; i < mun.linhas.tamanho(); ++i)
            if (mun.linhas.linha(i).left(6) == codMun)
                return;
        p << QStringLiteral("Município %1 não existe em %2").arg(codMun, arquivo);
    }

    // A count of "SISTEMA" as a number; nullopt when absent, empty or not a
    // whole number (the count's own check reports that).
    std::optional<int> contagem(const char *chave) const
    {
        const QString v = ini.lerTexto(SISTEMA, QLatin1String(chave));
        if (v.isEmpty())
            return std::nullopt;
        try {
            return paraInteiro(v);
        } catch (const ErroConversao &) {
            return std::nullopt;
        }
    }

    // Indices below the count whose section is present, ascending.
    QList<int> listados(const char *chave, const QString &familia) const
    {
        const std::optional<int> n = contagem(chave);
        QList<int> r;
        if (!n)
            return r;
        for (int i : secoes.value(familia))
            if (i < *n)
                r << i;
        std::sort(r.begin(), r.end());
        return r;
    }
    QList<int> documentosListados() const { return listados("QtdeDocs", QStringLiteral("DOCS")); }

    void atividades()
    {
        const QList<int> indices = listados("QtdeAtiv", QStringLiteral("ATIVIDADE"));
        if (indices.isEmpty())
            return;
        const ArquivoReferencia &arq = ref.arquivoAtividades();
        if (!arq.existe) {
            p << QStringLiteral("Atividades não conferidas: falta o arquivo de referência Atividade.txt");
            return;
        }
        for (int i : indices) {
            const QString codigo = ini.lerTexto(QStringLiteral("ATIVIDADE%1").arg(i), QStringLiteral("Codigo"));
            if (codigo.isEmpty()) {
                p << QStringLiteral("Atividade sem código em ATIVIDADE%1").arg(i);
                continue;
            }
            // The lookup of the activity lists: columns 4 to 6, exactly.
            bool achou = false;
            for (qsizetype k = 0; k < arq.linhas.tamanho() && !achou; ++k)
                achou = arq.linhas.linha(k).mid(3, 3) == codigo;
            if (!achou)
                p << QStringLiteral("Atividade %1 não existe em Atividade.txt").arg(codigo);
        }
    }

    void documentos()
    {
        if (campos.natJur.isEmpty())
            return;
        const QString nome = campos.natJur.mid(5);
        QStringList exigidos;
        for (const QString &e : Documentos::documentosDaNatureza(campos.natJur))
            exigidos << e.left(2);
        if (exigidos.isEmpty())
            return;
        if (ini.lerTexto(SISTEMA, QStringLiteral("QtdeDocs")).isEmpty()) {
            p << QStringLiteral("QtdeDocs ausente: falta a lista de documentos exigidos para %1").arg(nome);
            return;
        }
        if (!contagem("QtdeDocs"))
            return;
        QStringList listados;
        for (int i : documentosListados()) {
            const QString codigo = ini.lerTexto(QStringLiteral("DOCS%1").arg(i), QStringLiteral("CodDoc"));
            listados << codigo;
            if (codigo.isEmpty())
                p << QStringLiteral("Documento sem código em DOCS%1").arg(i);
            else if (Documentos::descricao(codigo).isEmpty())
                p << QStringLiteral("Documento %1 não existe (DOCS%2)").arg(codigo).arg(i);
            else if (!exigidos.contains(codigo))
                p << QStringLiteral("Documento %1 não é exigido para %2 (DOCS%3)").arg(codigo, nome).arg(i);
        }
        for (const QString &codigo : std::as_const(exigidos))
            if (!listados.contains(codigo))
                p << QStringLiteral("Falta o documento exigido %1: %2").arg(codigo, Documentos::descricao(codigo));
    }

    void contagens()
    {
        const std::pair<const char *, const char *> pares[] = {
            {"QtdeAtiv", "ATIVIDADE"}, {"QtdeDocs", "DOCS"}, {"QtdeEntClass", "ENTCLASSE"}};
        for (const auto &[chave, familia] : pares) {
            const QString texto = ini.lerTexto(SISTEMA, QLatin1String(chave));
            if (texto.isEmpty())
                continue;
            const std::optional<int> n = contagem(chave);
            if (!n) {
                p << QStringLiteral("%1 não é um número inteiro: %2").arg(QLatin1String(chave), texto);
                continue;
            }
            if (*n < 0) {
                p << QStringLiteral("%1 negativo: %2").arg(QLatin1String(chave), texto);
                continue;
            }
            const QString fam = QLatin1String(familia);
            const QList<int> presentes = listados(chave, fam);
            if (presentes.size() >= *n)
                continue;
            QStringList faltam;
            for (int i = 0, k = 0; i < *n && faltam.size() < 4; ++i) {
                if (k < presentes.size() && presentes.at(k) == i)
                    ++k;
                else
                    faltam << fam + QString::number(i);
            }
            if (faltam.size() > 3)
                faltam.last() = QStringLiteral("…");
            p << QStringLiteral("%1=%2, mas há %3 %4 %5 (falta %6)")
                     .arg(QLatin1String(chave))
                     .arg(*n)
                     .arg(presentes.size())
                     .arg(presentes.size() == 1 ? QStringLiteral("seção") : QStringLiteral("seções"), fam,
                          faltam.join(QStringLiteral(", ")));
        }
    }

    const ArquivoIni &ini;
    Verificador::Referencias &ref;
    const QDate hoje;
    QStringList &p;
    QHash<QString, QList<int>> secoes;
    CamposFormulario campos;
};

} // namespace

ResultadoVerificacao Verificador::verificar(const QString &arquivo)
{
    ResultadoVerificacao r;
    r.arquivo = arquivo;
    const LeituraCadastro leitura(arquivo);
    if (!leitura.legivel()) {
        r.legivel = false;
        r.problemas << LeituraCadastro::descricao(leitura.estado());
        return r;
    }
    if (leitura.estado() != LeituraCadastro::Estado::Utf16) {
        const QString codificacao = LeituraCadastro::problemaCodificacao(leitura.codificacao());
        if (!codificacao.isEmpty())
            r.problemas << codificacao;
    }
    if (leitura.estado() != LeituraCadastro::Estado::Ok) {
        r.problemas << LeituraCadastro::descricao(leitura.estado());
        return r;
    }
    Verificacao(*leitura.ini(), *m_ref, m_hoje, r.problemas).executar();
    return r;
}
