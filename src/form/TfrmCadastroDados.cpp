// The registration form's data: store and load of the fields, required
// documents, the two grids, the municipality list, the pending-field check
// and what the registration sheet prints.
#include "form/TfrmCadastro.h"

#include "data/ArquivoIni.h"
#include "data/Documentos.h"
#include "data/Erros.h"
#include "data/Pendencias.h"
#include "form/ModeloLinhas.h"
#include "form/TCurrencyEdit.h"
#include "form/TDateEdit.h"
#include "form/TMaskEdit.h"
#include "lookup/Referencia.h"
#include "print/Ficha.h"
#include "app/Ambiente.h"
#include "form/HospedeCadastro.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>

namespace {

const QString SISTEMA = QStringLiteral("SISTEMA");
const QString FORNECEDOR = QStringLiteral("FORNECEDOR");
const QString ENDERECO = QStringLiteral("ENDERECO");

QString celula(const QTableWidget *g, int r, int c)
{
    const QTableWidgetItem *i = g->item(r, c);
    return i ? i->text() : QString();
}

void definirCelula(QTableWidget *g, int r, int c, const QString &texto)
{
    if (QTableWidgetItem *i = g->item(r, c))
        i->setText(texto);
    else
        g->setItem(r, c, new QTableWidgetItem(texto));
}

// Selects the first entry whose code characters contain the stored value
// (both upper case). An empty value matches nothing; without a match the
// selection stays. A programmatic selection: no activated() signal.
bool selecionarPorCodigo(QComboBox *combo, const QString &valor, int inicio, int tamanho)
{
    if (valor.isEmpty())
        return false;
    const QString procurado = valor.toUpper();
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemText(i).mid(inicio, tamanho).toUpper().contains(procurado)) {
            combo->setCurrentIndex(i);
            return true;
        }
    }
    return false;
}

} // namespace

// ---------------------------------------------------------------------------
// Store and load

void TfrmCadastro::GravarCampos()
{
    ArquivoIni &ini = arq();
    // One store is one replacement of the file: a refused write leaves the
    // file as it was before the store.
    LoteIni lote(ini);
    auto gravar = [&ini](const QString &secao, const char *chave, const QString &valor) {
        ini.gravarTexto(secao, QLatin1String(chave), valor);
    };

    const bool empresa = categoriaForm() == 1;
    gravar(FORNECEDOR, "Codigo", maskEdit1->Texto());
    gravar(FORNECEDOR, "RazaoNm", Edit2->text());
    if (empresa)
        gravar(FORNECEDOR, "NmFant", Edit3->text());
    gravar(FORNECEDOR, "InscMun", Edit10->text());
    if (empresa) {
        gravar(FORNECEDOR, "InscEst", Edit9->text());
        gravar(FORNECEDOR, "CapSoc", maskEdit2->textoArmazenado());
        gravar(FORNECEDOR, "DtUltInteg", DateEdit1->Texto());
        gravar(FORNECEDOR, "RespLegal", Edit7->text());
    }
    gravar(FORNECEDOR, "NatJur", comboNatJur->currentText().left(2));

    const QString municipio = comboMun->currentText();
    gravar(ENDERECO, "RuaAvPc", Edit11->text());
    gravar(ENDERECO, "Bairro", Edit13->text());
    gravar(ENDERECO, "Uf", comboUf->currentText().mid(5, 2));
    gravar(ENDERECO, "CodMun", municipio.left(6));
    gravar(ENDERECO, "NmMun", municipio.mid(9));
    gravar(ENDERECO, "Cep", MaskEdit3->Texto());
    gravar(ENDERECO, "CxPostal", Edit22->text());

    gravar(QStringLiteral("TEL"), "Ddd", Edit1->text());
    gravar(QStringLiteral("TEL"), "Num", Edit4->text());
    gravar(QStringLiteral("FAX"), "Ddd", Edit5->text());
    gravar(QStringLiteral("FAX"), "Num", Edit15->text());
    gravar(QStringLiteral("OUTROSCONTATOS"), "Email", Edit23->text());
    gravar(QStringLiteral("ENTFISC"), "NmFisc", Edit25->text());
    gravar(QStringLiteral("ENTFISC"), "NumFisc", Edit26->text());

    const DadosResponsavel r = m_hospede ? m_hospede->responsavel() : DadosResponsavel();
    gravar(QStringLiteral("DADOSRESP"), "Nome", r.nome);
    gravar(QStringLiteral("DADOSRESP"), "Cargo", r.cargo);
    gravar(QStringLiteral("DADOSRESP"), "LocDT", r.localData);
    // Still missing after a refused first activation of a new registration.
    if (m_categoriaPendente >= 0 && ini.lerTexto(SISTEMA, QStringLiteral("Categoria")).isEmpty()) {
        gravar(SISTEMA, "CodTpCad", QString::number(m_tpCadPendente));
        gravar(SISTEMA, "Categoria", QString::number(m_categoriaPendente));
    }
    lote.concluir();
}

void TfrmCadastro::LerCampos()
{
    const ArquivoIni &ini = arq();
    auto ler = [&ini](const QString &secao, const char *chave) {
        return ini.lerTexto(secao, QLatin1String(chave));
    };

    const bool empresa = categoriaForm() == 1;
    maskEdit1->setTexto(ler(FORNECEDOR, "Codigo"));
    Edit2->setText(ler(FORNECEDOR, "RazaoNm"));
    if (empresa)
        Edit3->setText(ler(FORNECEDOR, "NmFant"));
    Edit10->setText(ler(FORNECEDOR, "InscMun"));
    if (empresa) {
        Edit9->setText(ler(FORNECEDOR, "InscEst"));
        maskEdit2->carregarTexto(ler(FORNECEDOR, "CapSoc"));
        DateEdit1->setTexto(ler(FORNECEDOR, "DtUltInteg"));
        Edit7->setText(ler(FORNECEDOR, "RespLegal"));
    }
    selecionarPorCodigo(comboNatJur, ler(FORNECEDOR, "NatJur"), 0, 2);

    Edit11->setText(ler(ENDERECO, "RuaAvPc"));
    Edit13->setText(ler(ENDERECO, "Bairro"));
    if (selecionarPorCodigo(comboUf, ler(ENDERECO, "Uf"), 5, 2))
        CarregarMunicipios();
    selecionarPorCodigo(comboMun, ler(ENDERECO, "CodMun"), 0, 6);

    MaskEdit3->setTexto(ler(ENDERECO, "Cep"));
    Edit22->setText(ler(ENDERECO, "CxPostal"));
    Edit1->setText(ler(QStringLiteral("TEL"), "Ddd"));
    Edit4->setText(ler(QStringLiteral("TEL"), "Num"));
    Edit5->setText(ler(QStringLiteral("FAX"), "Ddd"));
    Edit15->setText(ler(QStringLiteral("FAX"), "Num"));
    Edit23->setText(ler(QStringLiteral("OUTROSCONTATOS"), "Email"));
    Edit25->setText(ler(QStringLiteral("ENTFISC"), "NmFisc"));
    Edit26->setText(ler(QStringLiteral("ENTFISC"), "NumFisc"));
}

// ---------------------------------------------------------------------------
// Municipalities

void TfrmCadastro::CarregarMunicipios()
{
    const QString arquivo = comboUf->currentText().mid(5, 2) + QStringLiteral(".txt");
    // Kept as one text: no string per municipality until one is shown.
    Referencia::TextoLinhas linhas = Referencia::lerTextoLinhas(Ambiente::arquivoReferencia(arquivo));
    // The model sorts the list by its whole text, which orders it by code.
    if (auto *modelo = qobject_cast<ModeloLinhas *>(comboMun->model()))
        modelo->carregar(std::move(linhas));
    comboMun->setCurrentIndex(-1);
}

// ---------------------------------------------------------------------------
// Required documents

void TfrmCadastro::ApagarSecoes(const QString &nome, const QString &qtde)
{
    arq().removerSecoesNumeradas(nome, qtde);
}

void TfrmCadastro::comboNatJurChange()
{
    ArquivoIni &ini = arq();
    LoteIni lote(ini);
    ApagarSecoes(QStringLiteral("DOCS"), ini.lerTexto(SISTEMA, QStringLiteral("QtdeDocs")));
    LimparDatasDocumentos();
    MontarDocumentos();
    lote.concluir();
}

void TfrmCadastro::MontarDocumentos()
{
    documentosAtuais.clear();
    documentosAtuais = Documentos::documentosDaNatureza(comboNatJur->currentText());
    if (documentosAtuais.isEmpty())
        return;
    ArquivoIni &ini = arq();
    LoteIni lote(ini);
    MostrarDocumentos();
    const int n = int(documentosAtuais.size());
    ini.gravarTexto(SISTEMA, QStringLiteral("QtdeDocs"), QString::number(n));
    if (n > 14)
        ini.gravarTexto(SISTEMA, QStringLiteral("QtdeMaisDoc"), QString::number(n - 15));
    codigosAtuais.clear();
    lote.concluir();
}

void TfrmCadastro::MostrarDocumentos()
{
    pageCadastro->setTabVisible(pageCadastro->indexOf(tbsDocExigidos), true);
    codigosAtuais.clear();
    const int n = int(documentosAtuais.size());
    for (int i = 0; i < n; ++i) {
        codigosAtuais << documentosAtuais.at(i).left(2);
        MostrarLinhaDocumento(i, documentosAtuais.at(i), n - 1);
    }
    GravarCodigosDocumentos();
}

void TfrmCadastro::MostrarLinhaDocumento(int linha, const QString &entrada, int ultima)
{
    if (linha >= 0 && linha < lblDoc.size()) {
        lblDoc.at(linha)->setText(entrada);
        lblDoc.at(linha)->show();
        dtDoc.at(linha)->setVisible(Documentos::levaData(entrada.left(2)));
    }
    for (int k = ultima + 1; k < lblDoc.size(); ++k) {
        lblDoc.at(k)->hide();
        lblDoc.at(k)->clear();
    }
}

void TfrmCadastro::GravarCodigosDocumentos()
{
    ArquivoIni &ini = arq();
    LoteIni lote(ini);
    GravarCampos();
    for (int i = 0; i < codigosAtuais.size(); ++i)
        ini.gravarTexto(QStringLiteral("DOCS%1").arg(i), QStringLiteral("CodDoc"), codigosAtuais.at(i));
    lote.concluir();
}

void TfrmCadastro::GravarDataDocumento(TDateEdit *campo, int linha)
{
    if (!campo || linha < 0 || linha >= lblDoc.size())
        return;
    ArquivoIni &ini = arq();
    LoteIni lote(ini);
    const QString secao = QStringLiteral("DOCS%1").arg(linha);
    const QString codigo = lblDoc.at(linha)->text().left(2);
    ini.gravarTexto(secao, QStringLiteral("CodDoc"), codigo);
    if (Documentos::levaData(codigo))
        ini.gravarTexto(secao, QStringLiteral("DtEmissao"), campo->Texto());
    lote.concluir();
}

void TfrmCadastro::LerDatasDocumentos()
{
    const ArquivoIni &ini = arq();
    const QString qtde = ini.lerTexto(SISTEMA, QStringLiteral("QtdeDocs"));
    // The tab only shows once "QtdeDocs" has been written; an empty count
    // (a file edited by other means) simply means no dates.
    const int n = qtde.isEmpty() ? 0 : paraInteiro(qtde);
    for (int k = 0; k < n && k < dtDoc.size(); ++k) {
        const QString data = ini.lerTexto(QStringLiteral("DOCS%1").arg(k), QStringLiteral("DtEmissao"));
        if (!data.isEmpty())
            dtDoc.at(k)->setTexto(data);
    }
}

void TfrmCadastro::LimparDatasDocumentos()
{
    for (TDateEdit *d : std::as_const(dtDoc)) {
        d->hide();
        d->limpar();
    }
}

// ---------------------------------------------------------------------------
// Grids

namespace {
const char *const chavesRepre[] = {"Nm", "Ender", "Tel", "Fax", "Email"};
}

void TfrmCadastro::LerRepresentantes()
{
    const ArquivoIni &ini = arq();
    for (int c = 0; c < 2; ++c) {
        const QString secao = QStringLiteral("REPRE%1").arg(c + 1);
        for (int r = 0; r < 5; ++r)
            definirCelula(stgRepre, r, c, ini.lerTexto(secao, QLatin1String(chavesRepre[r])));
    }
}

void TfrmCadastro::GravarRepresentantes()
{
    for (int c = 0; c < 2; ++c) {
        const int n = c + 1;
        const QString secao = QStringLiteral("REPRE%1").arg(n);
        const QString nome = celula(stgRepre, 0, c).trimmed();
        const bool contato = !celula(stgRepre, 1, c).trimmed().isEmpty()
                             || !celula(stgRepre, 2, c).trimmed().isEmpty()
                             || !celula(stgRepre, 3, c).trimmed().isEmpty();
        QString pergunta;
        if (nome.isEmpty() && contato)
            pergunta = QStringLiteral("É preciso informar o nome do Representante %1 para salvar as "
                                      "informações. Você deseja informar?")
                           .arg(n);
        else if (!nome.isEmpty() && !contato)
            pergunta = QStringLiteral("Informe o endereço ou o telefone ou o fax do Representante %1 "
                                      "para salvar as informações. Você deseja informar?")
                           .arg(n);
        else if (nome.isEmpty())
            continue;   // nothing typed: nothing written, nothing removed

        if (!pergunta.isEmpty()) {
            if (mensagem(QStringLiteral("Atenção"), pergunta, 2) == 1)
                voltarFoco(stgRepre);
            else if (arq().secaoExiste(secao))
                arq().removerSecao(secao);
            continue;
        }

        ArquivoIni &ini = arq();
        LoteIni lote(ini);
        for (int r = 0; r < 5; ++r)
            ini.gravarTexto(secao, QLatin1String(chavesRepre[r]), celula(stgRepre, r, c));
        lote.concluir();
    }
}

void TfrmCadastro::LerEntidadesClasse()
{
    const ArquivoIni &ini = arq();
    const QString qtde = ini.lerTexto(SISTEMA, QStringLiteral("QtdeEntClass"));
    if (qtde.isEmpty())
        return;
    const int n = paraInteiro(qtde);
    for (int r = 0; r < n && r < stgEntClasse->rowCount(); ++r) {
        const QString secao = QStringLiteral("ENTCLASSE%1").arg(r);
        definirCelula(stgEntClasse, r, 0, ini.lerTexto(secao, QStringLiteral("NmClasse")));
        definirCelula(stgEntClasse, r, 1, ini.lerTexto(secao, QStringLiteral("NumClasse")));
    }
}

void TfrmCadastro::GravarEntidadesClasse()
{
    ArquivoIni &ini = arq();
    LoteIni lote(ini);
    GravarCampos();
    for (int r = 0; r < stgEntClasse->rowCount(); ++r) {
        const QString secao = QStringLiteral("ENTCLASSE%1").arg(r);
        const QString qtde = QString::number(r + 1);
        ini.gravarTexto(secao, QStringLiteral("NmClasse"), celula(stgEntClasse, r, 0));
        ini.gravarTexto(SISTEMA, QStringLiteral("QtdeEntClass"), qtde);
        ini.gravarTexto(secao, QStringLiteral("NumClasse"), celula(stgEntClasse, r, 1));
        ini.gravarTexto(SISTEMA, QStringLiteral("QtdeEntClass"), qtde);
    }
    lote.concluir();
}

// ---------------------------------------------------------------------------
// Pending-field check and sheet data

QString TfrmCadastro::VerificarPendencias() const
{
    CamposPendencia c;
    c.categoria = categoriaForm();
    c.nome = Edit2->text();
    c.capital = maskEdit2->textoArmazenado();
    c.dataInteg = DateEdit1->Texto();
    c.respLegal = Edit7->text();
    c.natJur = comboNatJur->currentText();
    c.endereco = Edit11->text();
    c.uf = comboUf->currentText();
    c.municipio = comboMun->currentText();
    c.cep = MaskEdit3->Texto();
    return verificarPendencias(c, arq());
}

DadosFicha TfrmCadastro::dadosFicha() const
{
    DadosFicha d;
    d.categoria = categoriaForm();
    d.rotuloCodigo = lblCodigo->text();
    d.rotuloNome = lblNome->text();
    d.codigo = maskEdit1->Texto();
    d.nome = Edit2->text();
    d.nomeFantasia = Edit3->text();
    d.inscMun = Edit10->text();
    d.inscEst = Edit9->text();
    d.capital = maskEdit2->textoExibido();
    d.dataInteg = DateEdit1->Texto();
    d.respLegal = Edit7->text();
    for (int i = 0; i < comboNatJur->count(); ++i)
        d.naturezas << comboNatJur->itemText(i);
    d.endereco = Edit11->text();
    d.bairro = Edit13->text();
    d.uf = comboUf->currentText();
    d.municipio = comboMun->currentText();
    d.cep = MaskEdit3->Texto();
    d.cxPostal = Edit22->text();
    d.telDdd = Edit1->text();
    d.telNum = Edit4->text();
    d.faxDdd = Edit5->text();
    d.faxNum = Edit15->text();
    d.email = Edit23->text();
    d.entFisc = Edit25->text();
    d.numFisc = Edit26->text();
    if (m_hospede) {
        const DadosResponsavel r = m_hospede->responsavel();
        d.respNome = r.nome;
        d.respCargo = r.cargo;
        d.respLocalData = r.localData;
    }
    return d;
}
