/*
 * Checks one stored registration file and returns its problems as Portuguese texts in a fixed
 * order. verificar reads the file through LeituraCadastro, which can stop the check early with a
 * single description of the file's state. Otherwise a Verificacao runs over the in-memory keys: it
 * first reads the section counts, the listed documents and the form's fields, then runs each check
 * in turn, appending to the result's list. Referencias keeps the activity file and the per-state
 * municipality files once they are read, so later files checked by the same Verificador reuse
 * them. m_hoje is fixed when the Verificador is built.
 */
#include "verificacao/Verificador.h"

#include "app/Ambiente.h"
#include "data/Cp1252.h"
#include "data/Estados.h"
#include "data/Documentos.h"
#include "data/Erros.h"
#include "data/IniEmMemoria.h"
#include "data/LeitorChaves.h"
#include "data/Pendencias.h"
#include "data/TCheckDoc.h"
#include "verificacao/ArquivoReferencia.h"
#include "verificacao/CamposFormulario.h"
#include "verificacao/LeituraCadastro.h"

#include <QHash>

#include <array>
#include <cstring>

#include <optional>

namespace {

// Section holding the category and the three counts.
const QString SISTEMA = QStringLiteral("SISTEMA");

ArquivoReferencia lerReferencia(const QString &nome)
{
    // The name is resolved to a path by Ambiente::arquivoReferencia before the file is read.
    return ArquivoReferencia::ler(Ambiente::arquivoReferencia(nome));
}

// The codes each legal-nature entry requires, worked out once: the fixed
// table is walked with upper-case copies of its lines.
const QStringList &codigosExigidos(const QString &entradaNatureza)
{
    // Built on the first call: each legal-nature entry, as the list spells it, maps to the first
    // two characters of each of its document entries.
    static const QHash<QString, QStringList> tabela = [] {
        QHash<QString, QStringList> t;
        for (const QString &n : Documentos::naturezasJuridicas()) {
            QStringList codigos;
            for (const QString &e : Documentos::documentosDaNatureza(n))
                codigos << e.left(2);
            t.insert(n, codigos);
        }
        return t;
    }();
    // An unknown entry returns this empty static list, so callers can keep a reference either way;
    // documentos() then checks nothing.
    static const QStringList nenhum;
    const auto it = tabela.find(entradaNatureza);
    return it == tabela.end() ? nenhum : *it;
}

bool digito(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }

// A date as the date fields store it, two-digit day, "/", two-digit month,
// "/", four-digit year; an invalid QDate for anything else or a day the
// calendar does not have.
QDate dataMascarada(const QString &t)
{
    // The length is tested first, so at(2) and at(5) exist.
    if (t.size() != 10 || t.at(2) != u'/' || t.at(5) != u'/')
        return {};
    // The eight digits in order: day, month, year, with the slashes skipped.
    int v[8];
    for (int i = 0, k = 0; i < 10; ++i) {
        if (i == 2 || i == 5)
            continue;
        if (!digito(t.at(i)))
            return {};
        v[k++] = t.at(i).unicode() - u'0';
    }
    // For "05/03/2024" this gives QDate(2024, 3, 5); "31/02/2024" gives an invalid QDate, which
    // problemaData reports as "inválida".
    return QDate(v[4] * 1000 + v[5] * 100 + v[6] * 10 + v[7], v[2] * 10 + v[3], v[0] * 10 + v[1]);
}
// Only upper-case ASCII letters count, so a CNPJ with lower-case letters fails the format.
bool alfanumerico(QChar c) { return digito(c) || (c.unicode() >= u'A' && c.unicode() <= u'Z'); }

// The layouts the check digits are computed on: formatted or plain. In a
// CNPJ the first twelve characters may be letters (2026).
bool formatoCnpj(const QString &s)
{
    // Positions of the 14 significant characters in the punctuated layout "XX.XXX.XXX/XXXX-XX";
    // separators sit at 2, 6, 10 and 15.
    static const qsizetype formatado[14] = {0, 1, 3, 4, 5, 7, 8, 9, 11, 12, 13, 14, 16, 17};
    // Eighteen characters means the punctuated layout, fourteen the plain one; any other length
    // fails.
    const bool comPontuacao = s.size() == 18;
    if (comPontuacao && (s.at(2) != u'.' || s.at(6) != u'.' || s.at(10) != u'/' || s.at(15) != u'-'))
        return false;
    if (!comPontuacao && s.size() != 14)
        return false;
    // The last two positions are the check digits and must be digits.
    for (int i = 0; i < 14; ++i) {
        const QChar c = s.at(comPontuacao ? formatado[i] : i);
        if (!(i < 12 ? alfanumerico(c) : digito(c)))
            return false;
    }
    return true;
}

bool formatoCpf(const QString &s)
{
    // Fourteen characters means "XXX.XXX.XXX-XX", eleven means plain digits; any other length
    // fails.
    const bool comPontuacao = s.size() == 14;
    if (comPontuacao && (s.at(3) != u'.' || s.at(7) != u'.' || s.at(11) != u'-'))
        return false;
    if (!comPontuacao && s.size() != 11)
        return false;
    for (qsizetype i = 0; i < s.size(); ++i)
        if (!(comPontuacao && (i == 3 || i == 7 || i == 11)) && !digito(s.at(i)))
            return false;
    return true;
}

// "DOCS3": the names of the first sections of each family are made once.
QString secaoNumerada(const char *familia, int i)
{
    // The first 64 names of each of the three families are built once on the first call; other
    // indexes and other families build a new string each time.
    constexpr int kFeitos = 64;
    using Nomes = std::array<QString, kFeitos>;
    auto fazer = [](const char *f) {
        Nomes t;
        for (int k = 0; k < kFeitos; ++k)
            t[size_t(k)] = QLatin1String(f) + QString::number(k);
        return t;
    };
    static const Nomes atividade = fazer("ATIVIDADE"), docs = fazer("DOCS"), entclasse = fazer("ENTCLASSE");
    // The family is matched by its text, not by the pointer.
    const Nomes *nomes = std::strcmp(familia, "ATIVIDADE") == 0 ? &atividade
        : std::strcmp(familia, "DOCS") == 0                     ? &docs
        : std::strcmp(familia, "ENTCLASSE") == 0                ? &entclasse
                                                                : nullptr;
    if (nomes && i >= 0 && i < kFeitos)
        return (*nomes)[size_t(i)];
    return QLatin1String(familia) + QString::number(i);
}

// A document code "01".."30" as its bit; 0 for anything else.
quint32 bitDocumento(const QString &codigo)
{
    // Anything other than exactly two ASCII digits maps to 0, which no required code's bit can
    // match.
    if (codigo.size() != 2 || !digito(codigo.at(0)) || !digito(codigo.at(1)))
        return 0;
    const int v = (codigo.at(0).unicode() - u'0') * 10 + (codigo.at(1).unicode() - u'0');
    // "07" gives 1 << 7 = 128. Values from 1 to 31 fit in 32 bits; "00" gives 0, so bit 0 is never
    // used.
    return v >= 1 && v <= 31 ? quint32(1) << v : 0;
}

} // namespace

// Reference files kept for the life of a Verificador, each read on its first request.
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
        // A state read once stays stored whether or not its file was found, so its existe flag
        // answers later requests without reading again.
        if (it == municipios.end())
            it = municipios.insert(uf, lerReferencia(uf + QStringLiteral(".txt")));
        return *it;
    }
};

// Every date is compared with the day the Verificador was built, not the day each file is checked.
Verificador::Verificador() : m_ref(std::make_unique<Referencias>()), m_hoje(QDate::currentDate()) {}

Verificador::~Verificador() = default;

namespace {

// A count of "SISTEMA" and the numbered sections it promises.
struct Contagem {
    QString chave;                    // "QtdeAtiv"
    QString familia;                  // "ATIVIDADE"
    QString texto;                    // as stored; empty when absent
    std::optional<int> valor;         // when texto is a whole number
    // contagens() walks this list in step with 0..n-1, so it depends on the ascending order.
    QList<int> presentes;             // N < valor of the sections present, ascending
};

// A document listed in DOCS<indice>.
struct DocumentoListado {
    int indice = 0;
    QString codigo;   // "CodDoc"
    QString data;     // "DtEmissao", date-carrying documents only
};

// One file's check, in the order its problems are listed. Each key is read
// once.
class Verificacao {
public:
    // Holds references only: the INI contents, the cache and the problem list must outlive
    // executar().
    Verificacao(const IniEmMemoria &ini, Verificador::Referencias &ref, const QDate &hoje, QStringList &problemas)
        : ini(ini), ref(ref), hoje(hoje), p(problemas)
    {
    }

    void executar()
    {
        // The counts come first because the documents read next are the DOCS sections below
        // QtdeDocs; a QtdeDocs that is absent or not a number leaves no documents.
        lerContagem(atividadesC, QStringLiteral("QtdeAtiv"), QStringLiteral("ATIVIDADE"));
        lerContagem(docsC, QStringLiteral("QtdeDocs"), QStringLiteral("DOCS"));
        lerContagem(entidadesC, QStringLiteral("QtdeEntClass"), QStringLiteral("ENTCLASSE"));
        for (int i : std::as_const(docsC.presentes)) {
            DocumentoListado d;
            d.indice = i;
            const QString secao = secaoNumerada("DOCS", i);
            d.codigo = ini.lerTexto(secao, QStringLiteral("CodDoc"));
            // DtEmissao is read only for codes that carry a date; other documents keep an empty
            // date, which datas() skips.
            if (Documentos::levaData(d.codigo))
                d.data = ini.lerTexto(secao, QStringLiteral("DtEmissao"));
            documentosLidos << d;
        }

        QString problemaCategoria;
        // A missing or invalid Categoria is listed first; the category used is then guessed from
        // the length of Codigo.
        const int categoria = categoriaDoArquivo(ini, &problemaCategoria);
        if (!problemaCategoria.isEmpty())
            p << problemaCategoria;
        // Municipality files come through the shared cache, keyed by the state's two letters.
        campos = lerCamposFormulario(
            ini, categoria, [this](const QString &uf) -> const ArquivoReferencia & { return ref.arquivoMunicipios(uf); },
            CamposLidos::Verificacao);
        // The checks run in the order their problems are to appear.
        conferirCodigo();
        pendencias();
        capital();
        datas();
        naturezaJuridica();
        endereco();
        atividades();
        documentos();
        contagens();
    }

private:
    void lerContagem(Contagem &c, const QString &chave, const QString &familia)
    {
        c.chave = chave;
        c.familia = familia;
        // An empty text leaves valor unset and no sections recorded.
        c.texto = ini.lerTexto(SISTEMA, chave);
        if (c.texto.isEmpty())
            return;
        try {
            // A text that is no whole number also leaves valor unset; contagens() tells the two
            // cases apart by texto.
            c.valor = paraInteiro(c.texto);
        } catch (const ErroConversao &) {
            return;
        }
        // A negative count admits no index, so presentes stays empty.
        for (int i : ini.indicesNumerados(familia))
            if (i < *c.valor)
                c.presentes << i;
    }

    void conferirCodigo()
    {
        const bool cnpj = campos.categoria == 1;
        const QString tipo = cnpj ? QStringLiteral("CNPJ") : QStringLiteral("CPF");
        const QString &codigo = campos.codigo;
        // Only the first failing test is reported: absent, then layout, then check digits, so the
        // check-digit routines only see a layout formatoCnpj or formatoCpf accepts. A code of only
        // blanks counts as absent.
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
            // The pending items are worked out from the fields as the form would hand them over,
            // with the CEP and date masked.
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
        const QDate d = dataMascarada(texto);
        // A wrong layout and an impossible day both read as "inválida"; today itself is accepted.
        if (!d.isValid())
            return QStringLiteral("inválida");
        if (d > hoje)
            return QStringLiteral("no futuro");
        return {};
    }

    // An empty string also has no digits.
    static bool semDigitos(const QString &s) { return std::none_of(s.begin(), s.end(), digito); }

    void capital()
    {
        // The form stops loading such a file with a conversion error.
        if (campos.categoria == 1 && !campos.capital.trimmed().isEmpty() && !CamposRegras::valorNumerico(campos.capital))
            p << QStringLiteral("Capital Social não é um valor: %1").arg(campos.capital);
    }

    // Document dates are checked for every category; the company's integration date only for
    // category 1.
    void datas()
    {
        // A blank date is a pending item, not a wrong one.
        if (campos.categoria == 1 && !semDigitos(campos.dataInteg)) {
            const QString problema = problemaData(campos.dataInteg);
            if (!problema.isEmpty())
                p << QStringLiteral("Data Última Integralização %1 (%2)").arg(problema, campos.dataInteg);
        }
        for (const DocumentoListado &d : std::as_const(documentosLidos)) {
            if (semDigitos(d.data))
                continue;
            const QString problema = problemaData(d.data);
            if (!problema.isEmpty())
                p << QStringLiteral("Data de emissão %1: %2 (%3)").arg(problema, Documentos::descricao(d.codigo), d.data);
        }
    }

    void naturezaJuridica()
    {
        const QString &codigo = campos.codNatJur;
        if (codigo.isEmpty())
            return;
        // The code must equal the entry's first two characters exactly, unlike the form's contains
        // match. For "16" the entry is "16 - Sociedade Limitada" and mid(5) gives "Sociedade
        // Limitada".
        QString entrada;
        for (const QString &n : Documentos::naturezasJuridicas())
            if (QStringView(n).left(2) == codigo)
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
        // The stored state is upper-cased, so "mg" is accepted; entries compare from position 5
        // on, so "14 - MG" yields "MG".
        const QString uf = campos.codUf.toUpper();
        if (uf.isEmpty())
            return;
        const bool existe = std::any_of(Estados::lista().begin(), Estados::lista().end(),
                                        [&uf](const QString &e) { return QStringView(e).mid(5) == uf; });
        if (!existe) {
            p << QStringLiteral("Estado %1 não existe").arg(campos.codUf);
            return;
        }
        // An exact code line in the state's file ends the check; an empty code is not checked
        // here.
        if (campos.codMun.isEmpty() || campos.codMunExato)
            return;
        const QString arquivo = uf + QStringLiteral(".txt");
        // The missing reference file and the missing code are reported as different problems.
        if (!ref.arquivoMunicipios(uf).existe)
            p << QStringLiteral("Município %1 não conferido: falta o arquivo de referência %2").arg(campos.codMun, arquivo);
        else
            p << QStringLiteral("Município %1 não existe em %2").arg(campos.codMun, arquivo);
    }

    void atividades()
    {
        if (atividadesC.presentes.isEmpty())
            return;
        const ArquivoReferencia &arq = ref.arquivoAtividades();
        if (!arq.existe) {
            p << QStringLiteral("Atividades não conferidas: falta o arquivo de referência Atividade.txt");
            return;
        }
        // codigos and bytes stay parallel: a hit's trecho indexes both.
        QStringList codigos;
        QList<QByteArray> bytes;
        for (int i : std::as_const(atividadesC.presentes)) {
            const QString codigo = ini.lerTexto(secaoNumerada("ATIVIDADE", i), QStringLiteral("Codigo"));
            // An activity without a code is reported and left out of the lookup.
            if (codigo.isEmpty()) {
                p << QStringLiteral("Atividade sem código em ATIVIDADE%1").arg(i);
                continue;
            }
            codigos << codigo;
            bytes << Cp1252::codificarSemPerda(codigo);
        }
        // The lookup of the activity lists: columns 4 to 6, exactly; all
        // codes in one walk over the file.
        QList<bool> achou(codigos.size(), false);
        // A code may have several hits; achou is ORed so one exact match marks it found. The slice
        // compares the three characters from the fourth on, and must equal the whole code.
        for (const ArquivoReferencia::Achado &a : arq.procurarNaColuna(bytes, 3))
            achou[a.trecho] = achou[a.trecho]
                || a.linha.bytes.sliced(3, std::min<qsizetype>(3, a.linha.bytes.size() - 3)) == bytes.at(a.trecho);
        for (qsizetype k = 0; k < codigos.size(); ++k)
            if (!achou.at(k))
                p << QStringLiteral("Atividade %1 não existe em Atividade.txt").arg(codigos.at(k));
    }

    void documentos()
    {
        // Without a selected legal nature there is no list of required documents.
        if (campos.natJur.isEmpty())
            return;
        const QString nome = campos.natJur.mid(5);
        const QStringList &exigidos = codigosExigidos(campos.natJur);
        if (exigidos.isEmpty())
            return;
        if (docsC.texto.isEmpty()) {
            p << QStringLiteral("QtdeDocs ausente: falta a lista de documentos exigidos para %1").arg(nome);
            return;
        }
        // A QtdeDocs that is no number is reported by contagens(), not here.
        if (!docsC.valor)
            return;
        // Required and listed codes as bit sets: "07" and "12" required give bits 7 and 12. A code
        // outside 01..31 has no bit, so it is reported in the loop below.
        quint32 exigidosBits = 0, listadosBits = 0;
        for (const QString &codigo : exigidos)
            exigidosBits |= bitDocumento(codigo);
        for (const DocumentoListado &d : std::as_const(documentosLidos)) {
            const quint32 bit = bitDocumento(d.codigo);
            listadosBits |= bit;
            // Required documents listed more than once raise no problem.
            if (bit & exigidosBits)
                continue;
            const QString secao = secaoNumerada("DOCS", d.indice);
            if (d.codigo.isEmpty())
                p << QStringLiteral("Documento sem código em %1").arg(secao);
            else if (Documentos::descricao(d.codigo).isEmpty())
                p << QStringLiteral("Documento %1 não existe (%2)").arg(d.codigo, secao);
            else
                p << QStringLiteral("Documento %1 não é exigido para %2 (%3)").arg(d.codigo, nome, secao);
        }
        for (const QString &codigo : exigidos)
            if (!(bitDocumento(codigo) & listadosBits))
                p << QStringLiteral("Falta o documento exigido %1: %2").arg(codigo, Documentos::descricao(codigo));
    }

    void contagens()
    {
        for (const Contagem *c : {&atividadesC, &docsC, &entidadesC}) {
            if (c->texto.isEmpty())
                continue;
            const QString &chave = c->chave;
            if (!c->valor) {
                p << QStringLiteral("%1 não é um número inteiro: %2").arg(chave, c->texto);
                continue;
            }
            const int n = *c->valor;
            if (n < 0) {
                p << QStringLiteral("%1 negativo: %2").arg(chave, c->texto);
                continue;
            }
            // presentes holds only indexes below n, so its size never exceeds n; equal means every
            // section is there.
            if (c->presentes.size() >= n)
                continue;
            const QString &fam = c->familia;
            QStringList faltam;
            // At most four missing names are gathered. With four, the last becomes "…", so three
            // names are shown.
            for (int i = 0, k = 0; i < n && faltam.size() < 4; ++i) {
                if (k < c->presentes.size() && c->presentes.at(k) == i)
                    ++k;
                else
                    faltam << fam + QString::number(i);
            }
            if (faltam.size() > 3)
                faltam.last() = QStringLiteral("…");
            // QtdeDocs=5 with DOCS0 and DOCS2 gives "QtdeDocs=5, mas há 2 seções DOCS (falta
            // DOCS1, DOCS3, DOCS4)".
            p << QStringLiteral("%1=%2, mas há %3 %4 %5 (falta %6)")
                     .arg(chave)
                     .arg(n)
                     .arg(c->presentes.size())
                     .arg(c->presentes.size() == 1 ? QStringLiteral("seção") : QStringLiteral("seções"), fam,
                          faltam.join(QStringLiteral(", ")));
        }
    }

    const IniEmMemoria &ini;
    Verificador::Referencias &ref;
    const QDate hoje;
    QStringList &p;
    Contagem atividadesC, docsC, entidadesC;
    QList<DocumentoListado> documentosLidos;
    CamposFormulario campos;
};

} // namespace

ResultadoVerificacao Verificador::verificar(const QString &arquivo)
{
    ResultadoVerificacao r;
    r.arquivo = arquivo;
    const LeituraCadastro leitura(arquivo);
    // A missing, non-regular or unreadable file yields its one description and legivel false.
    if (!leitura.legivel()) {
        r.legivel = false;
        r.problemas << LeituraCadastro::descricao(leitura.estado());
        return r;
    }
    // For UTF-16 the state's own description already names the encoding, so it is not listed
    // twice.
    if (leitura.estado() != LeituraCadastro::Estado::Utf16) {
        const QString codificacao = LeituraCadastro::problemaCodificacao(leitura.codificacao());
        if (!codificacao.isEmpty())
            r.problemas << codificacao;
    }
    // Binary, empty and non-INI contents, and INI files without FORNECEDOR, stop here, after any
    // encoding problem.
    if (leitura.estado() != LeituraCadastro::Estado::Ok) {
        r.problemas << LeituraCadastro::descricao(leitura.estado());
        return r;
    }
    // For Ok, conteudo() is not null.
    Verificacao(*leitura.conteudo(), *m_ref, m_hoje, r.problemas).executar();
    return r;
}
