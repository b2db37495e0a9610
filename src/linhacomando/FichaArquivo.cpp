/*
 * Builds a registration's printouts from its file without opening the form. dadosFichaDoArquivo
 * copies the parsed fields into a DadosFicha. It passes capital, date and CEP through the form's
 * own edit widgets, so the texts match what those fields would display, and it reads the
 * responsible person from "DADOSRESP". montarImpressos parses the fields, loading a state's
 * municipality reference on demand, and fills both print jobs. PdfCadastro reads the file once
 * when it is built. gravar then maps read, conversion and export failures to a Resultado with a
 * message in m_erro.
 */
#include "linhacomando/FichaArquivo.h"

#include "app/Ambiente.h"
#include "data/Erros.h"
#include "data/LeitorChaves.h"
#include "form/TCurrencyEdit.h"
#include "form/TDateEdit.h"
#include "form/TMaskEdit.h"
#include "verificacao/ArquivoReferencia.h"
#include "verificacao/CamposFormulario.h"
#include "verificacao/LeituraCadastro.h"


namespace {

// The texts the form's masked and amount fields show for stored values:
// the fields themselves do the conversion, so the sheet is the form's.
QString cepExibido(const QString &armazenado)
{
    // A new field for each value, so no mask or text carries over between calls.
    TMaskEdit campo;
    campo.setEditMask(QStringLiteral("00000\\-9999;1;_"));
    campo.setTexto(armazenado);
    return campo.Texto();
}

QString dataExibida(const QString &armazenado)
{
    TDateEdit campo;
    campo.setTexto(armazenado);
    return campo.Texto();
}

QString valorExibido(const QString &armazenado)
{
    TCurrencyEdit campo;
    // carregarTexto throws ErroConversao for stored text it cannot convert.
    try {
        campo.carregarTexto(armazenado);
    } catch (const ErroConversao &) {
        // The form would not open such a file; the sheet shows what is stored.
        return armazenado;
    }
    return campo.textoExibido();
}

} // namespace

DadosFicha dadosFichaDoArquivo(const LeitorChaves &ini, const CamposFormulario &c)
{
    DadosFicha d;
    d.categoria = c.categoria;
    // Category 0 gets the CPF and "Nome" labels; any other value gets CNPJ and "Razão Social".
    d.rotuloCodigo = c.categoria == 0 ? QStringLiteral("CPF") : QStringLiteral("CNPJ");
    d.rotuloNome = c.categoria == 0 ? QStringLiteral("Nome") : QStringLiteral("Razão Social");
    d.codigo = c.codigo;
    d.nome = c.nome;
    d.nomeFantasia = c.nomeFantasia;
    d.inscMun = c.inscMun;
    d.inscEst = c.inscEst;
    d.capital = valorExibido(c.capital);
    d.dataInteg = dataExibida(c.dataInteg);
    d.respLegal = c.respLegal;
    d.naturezas = c.naturezas;
    d.endereco = c.endereco;
    d.bairro = c.bairro;
    d.uf = c.uf;
    d.municipio = c.municipio;
    d.cep = cepExibido(c.cep);
    d.cxPostal = c.cxPostal;
    d.telDdd = c.telDdd;
    d.telNum = c.telNum;
    d.faxDdd = c.faxDdd;
    d.faxNum = c.faxNum;
    d.email = c.email;
    d.entFisc = c.entFisc;
    d.numFisc = c.numFisc;
    // The responsible person as last confirmed for a print or a save.
    const QString resp = QStringLiteral("DADOSRESP");
    d.respNome = ini.lerTexto(resp, QStringLiteral("Nome"));
    d.respCargo = ini.lerTexto(resp, QStringLiteral("Cargo"));
    d.respLocalData = ini.lerTexto(resp, QStringLiteral("LocDT"));
    return d;
}

void montarImpressos(const LeitorChaves &ini, ImpressosCadastro &impressos)
{
    // Declared outside the lambda so the reference the lambda returns stays valid after it
    // returns. Each call reloads it for the requested state, replacing the previous table.
    ArquivoReferencia municipios;
    const CamposFormulario campos = lerCamposFormulario(
        ini, categoriaDoArquivo(ini), [&municipios](const QString &uf) -> const ArquivoReferencia & {
            municipios = ArquivoReferencia::ler(Ambiente::arquivoReferencia(uf + QStringLiteral(".txt")));
            return municipios;
        });
    // The activity reference file is passed by path for montarFicha to use.
    montarFicha(impressos.ficha, dadosFichaDoArquivo(ini, campos), ini,
                Ambiente::arquivoReferencia(QStringLiteral("Atividade.txt")));
    montarRelacaoDocumentos(impressos.relacao, ini);
}

// The file is read here once; gravar only uses what was read.
PdfCadastro::PdfCadastro(const QString &arquivo) : m_leitura(std::make_unique<LeituraCadastro>(arquivo))
{
    if (m_leitura->estado() == LeituraCadastro::Estado::Ok) {
        const QString codigo = m_leitura->conteudo()->lerTexto(QStringLiteral("FORNECEDOR"), QStringLiteral("Codigo"));
        // Keeps only ASCII letters and digits, so "12.345.678/0001-90" becomes "12345678000190".
        // Accented letters are dropped as well.
        for (const QChar c : codigo)
            if (c.isLetterOrNumber() && c.unicode() < 0x80)
                m_codigo += c;
    }
}

PdfCadastro::~PdfCadastro() = default;

PdfCadastro::Resultado PdfCadastro::gravar(const QString &saida)
{
    const LeituraCadastro &leitura = *m_leitura;
    if (leitura.estado() != LeituraCadastro::Estado::Ok) {
        m_erro = LeituraCadastro::descricao(leitura.estado());
        // A file that was read but is not a registration is told apart from one that could not be
        // read at all.
        return leitura.legivel() ? Resultado::NaoCadastro : Resultado::Ilegivel;
    }
    ImpressosCadastro impressos;
    try {
        montarImpressos(*leitura.conteudo(), impressos);
    } catch (const ErroConversao &) {
        m_erro = QStringLiteral("Uma contagem de SISTEMA não é um número inteiro; a ficha não pode ser montada");
        return Resultado::Conversao;
    }
    // The sheet comes first, then the documents list, in one PDF.
    if (!TrabalhoImpressao::exportarPdf(saida, {&impressos.ficha, &impressos.relacao})) {
        m_erro = QStringLiteral("Não foi possível gravar o arquivo %1").arg(saida);
        return Resultado::NaoGravado;
    }
    // After a success erro() returns an empty string.
    m_erro.clear();
    return Resultado::Gravado;
}
