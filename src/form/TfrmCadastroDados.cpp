// The registration form's data: store and load of the fields, required
// documents, the two grids, the municipality list, the pending-field check
// and what the registration sheet prints.
#include "form/TfrmCadastro.h"

#include "data/ArquivoIni.h"
#include "data/Documentos.h"
#include "data/Erros.h"
#include "data/LeituraNumerica.h"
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

// Section names shared by the store and load methods below; SISTEMA also holds the counts and the
// registration's type and category.
const QString SISTEMA = QStringLiteral("SISTEMA");
const QString FORNECEDOR = QStringLiteral("FORNECEDOR");
const QString ENDERECO = QStringLiteral("ENDERECO");

// Reads a grid cell as text; a cell that was never given an item reads as an empty string instead
// of dereferencing null.
QString celula(const QTableWidget *g, int r, int c)
{
    const QTableWidgetItem *i = g->item(r, c);
    return i ? i->text() : QString();
}

// Sets a cell's text, creating its item the first time, so the load methods can fill a grid whose
// cells are still empty.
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
    // Without this return an empty value would match the first entry, since every string contains
    // the empty string.
    if (valor.isEmpty())
        return false;
    const QString procurado = valor.toUpper();
    for (int i = 0; i < combo->count(); ++i) {
        // Only the characters from inicio, tamanho long, are compared: for the states that is
        // positions 5 and 6, for the municipalities the first six characters.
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
    // Every field is written on each call, not just the one being left, so the file always matches
    // the whole form.
    ArquivoIni &ini = arq();
    // One store is one replacement of the file: a refused write leaves the
    // file as it was before the store.
    LoteIni lote(ini);
    auto gravar = [&ini](const QString &secao, const char *chave, const QString &valor) {
        ini.gravarTexto(secao, QLatin1String(chave), valor);
    };

    // Category 1 is the company layout; for any other category the company-only keys (NmFant,
    // InscEst, CapSoc, DtUltInteg, RespLegal) are not written and keep whatever the file already
    // holds.
    const bool empresa = categoriaForm() == 1;
    gravar(FORNECEDOR, "Codigo", mascaraCodigo->Texto());
    gravar(FORNECEDOR, "RazaoNm", editRazaoSocial->text());
    if (empresa)
        gravar(FORNECEDOR, "NmFant", editNomeFantasia->text());
    gravar(FORNECEDOR, "InscMun", editInscricaoMunicipal->text());
    if (empresa) {
        gravar(FORNECEDOR, "InscEst", editInscricaoEstadual->text());
        // The capital goes in its stored form, while dadosFicha prints textoExibido.
        gravar(FORNECEDOR, "CapSoc", editCapitalSocial->textoArmazenado());
        gravar(FORNECEDOR, "DtUltInteg", dataIntegralizacao->Texto());
        gravar(FORNECEDOR, "RespLegal", editResponsavelLegal->text());
    }
    // Only the first two characters of the legal-nature entry are stored; LerCampos matches them
    // back against the same two characters.
    gravar(FORNECEDOR, "NatJur", comboNaturezaJuridica->currentText().left(2));

    const QString municipio = comboMunicipio->currentText();
    gravar(ENDERECO, "RuaAvPc", editEndereco->text());
    gravar(ENDERECO, "Bairro", editBairro->text());
    // The state's two-letter code sits at positions 5 and 6 of the combo text; CarregarMunicipios
    // uses the same characters for its file name.
    gravar(ENDERECO, "Uf", comboEstado->currentText().mid(5, 2));
    // The municipality entry carries its code in the first six characters and its name from
    // position 9 on; both parts are stored separately.
    gravar(ENDERECO, "CodMun", municipio.left(6));
    gravar(ENDERECO, "NmMun", municipio.mid(9));
    gravar(ENDERECO, "Cep", mascaraCep->Texto());
    gravar(ENDERECO, "CxPostal", editCaixaPostal->text());

    gravar(QStringLiteral("TEL"), "Ddd", editTelefoneDdd->text());
    gravar(QStringLiteral("TEL"), "Num", editTelefoneNumero->text());
    gravar(QStringLiteral("FAX"), "Ddd", editFaxDdd->text());
    gravar(QStringLiteral("FAX"), "Num", editFaxNumero->text());
    gravar(QStringLiteral("OUTROSCONTATOS"), "Email", editEmail->text());
    gravar(QStringLiteral("ENTFISC"), "NmFisc", editEntidadeFiscalizadora->text());
    gravar(QStringLiteral("ENTFISC"), "NumFisc", editRegistroFiscalizadora->text());

    // Without a host the responsible person's three keys are written empty, from a
    // default-constructed DadosResponsavel.
    const DadosResponsavel r = m_hospede ? m_hospede->responsavel() : DadosResponsavel();
    gravar(QStringLiteral("DADOSRESP"), "Nome", r.nome);
    gravar(QStringLiteral("DADOSRESP"), "Cargo", r.cargo);
    gravar(QStringLiteral("DADOSRESP"), "LocDT", r.localData);
    // Still missing after a refused first activation of a new registration.
    if (m_categoriaPendente >= 0 && ini.lerTexto(SISTEMA, QStringLiteral("Categoria")).isEmpty()) {
        // Written only while Categoria is still empty in the file, so a later store never
        // overwrites a type and category already recorded.
        gravar(SISTEMA, "CodTpCad", QString::number(m_tpCadPendente));
        gravar(SISTEMA, "Categoria", QString::number(m_categoriaPendente));
    }
    // Concluding the group is what commits the writes; an error thrown before this line leaves the
    // lote unconcluded.
    lote.concluir();
}

void TfrmCadastro::LerCampos()
{
    const ArquivoIni &ini = arq();
    auto ler = [&ini](const QString &secao, const char *chave) {
        return ini.lerTexto(secao, QLatin1String(chave));
    };

    // Company-only fields are loaded only for category 1, so for other categories those controls
    // keep their current contents.
    const bool empresa = categoriaForm() == 1;
    mascaraCodigo->setTexto(ler(FORNECEDOR, "Codigo"));
    editRazaoSocial->setText(ler(FORNECEDOR, "RazaoNm"));
    if (empresa)
        editNomeFantasia->setText(ler(FORNECEDOR, "NmFant"));
    editInscricaoMunicipal->setText(ler(FORNECEDOR, "InscMun"));
    if (empresa) {
        editInscricaoEstadual->setText(ler(FORNECEDOR, "InscEst"));
        const QString capital = ler(FORNECEDOR, "CapSoc");
        try {
            editCapitalSocial->carregarTexto(capital);
        } catch (const ErroConversao &) {
            // A capital that cannot be converted is reported with its section, key and raw value
            // rather than as a bare conversion error.
            throw ErroValorArquivo(FORNECEDOR, QStringLiteral("CapSoc"), capital);
        }
        dataIntegralizacao->setTexto(ler(FORNECEDOR, "DtUltInteg"));
        editResponsavelLegal->setText(ler(FORNECEDOR, "RespLegal"));
    }
    selecionarPorCodigo(comboNaturezaJuridica, ler(FORNECEDOR, "NatJur"), 0, 2);

    editEndereco->setText(ler(ENDERECO, "RuaAvPc"));
    editBairro->setText(ler(ENDERECO, "Bairro"));
    // The state must be selected and its municipalities loaded before the municipality code can be
    // matched; if the state does not match, the municipality list stays as it was.
    if (selecionarPorCodigo(comboEstado, ler(ENDERECO, "Uf"), 5, 2))
        CarregarMunicipios();
    // Matched on the six-character code, not the name, so a renamed municipality in the reference
    // list is still found.
    selecionarPorCodigo(comboMunicipio, ler(ENDERECO, "CodMun"), 0, 6);

    mascaraCep->setTexto(ler(ENDERECO, "Cep"));
    editCaixaPostal->setText(ler(ENDERECO, "CxPostal"));
    editTelefoneDdd->setText(ler(QStringLiteral("TEL"), "Ddd"));
    editTelefoneNumero->setText(ler(QStringLiteral("TEL"), "Num"));
    editFaxDdd->setText(ler(QStringLiteral("FAX"), "Ddd"));
    editFaxNumero->setText(ler(QStringLiteral("FAX"), "Num"));
    editEmail->setText(ler(QStringLiteral("OUTROSCONTATOS"), "Email"));
    editEntidadeFiscalizadora->setText(ler(QStringLiteral("ENTFISC"), "NmFisc"));
    editRegistroFiscalizadora->setText(ler(QStringLiteral("ENTFISC"), "NumFisc"));
}

// ---------------------------------------------------------------------------
// Municipalities

void TfrmCadastro::CarregarMunicipios()
{
    // The reference file is named after the state's two letters, for instance a state coded XY
    // reads XY.txt.
    const QString arquivo = comboEstado->currentText().mid(5, 2) + QStringLiteral(".txt");
    // Kept as one text: no string per municipality until one is shown.
    Referencia::TextoLinhas linhas = Referencia::lerTextoLinhas(Ambiente::arquivoReferencia(arquivo));
    // The model sorts the list by its whole text, which orders it by code.
    if (auto *modelo = qobject_cast<ModeloLinhas *>(comboMunicipio->model()))
        modelo->carregar(std::move(linhas));
    // No municipality is left selected after a reload; LerCampos reselects the stored one right
    // after this call.
    comboMunicipio->setCurrentIndex(-1);
}

// ---------------------------------------------------------------------------
// Required documents

void TfrmCadastro::ApagarSecoes(const QString &nome, const QString &qtde)
{
    // The count is passed as text, possibly empty when the file has none.
    arq().removerSecoesNumeradas(nome, qtde);
}

// Runs when the legal nature changes: the old numbered DOCS sections and shown dates are discarded
// and the list for the new nature is built, all inside one write group, then gravado tells
// listeners something was stored.
void TfrmCadastro::comboNatJurChange()
{
    ArquivoIni &ini = arq();
    LoteIni lote(ini);
    const std::optional<int> qtde = lerContagem(ini, SISTEMA, QStringLiteral("QtdeDocs"));
    // The old count decides how many DOCS sections go; with no count an empty string is passed.
    ApagarSecoes(QStringLiteral("DOCS"), qtde ? QString::number(*qtde) : QString());
    LimparDatasDocumentos();
    MontarDocumentos();
    lote.concluir();
    emit gravado();
}

void TfrmCadastro::MontarDocumentos()
{
    documentosAtuais.clear();
    // The document list is chosen from the whole legal-nature entry; a nature with no list returns
    // here and leaves the page and counts as they were.
    documentosAtuais = Documentos::documentosDaNatureza(comboNaturezaJuridica->currentText());
    if (documentosAtuais.isEmpty())
        return;
    ArquivoIni &ini = arq();
    LoteIni lote(ini);
    MostrarDocumentos();
    const int n = int(documentosAtuais.size());
    ini.gravarTexto(SISTEMA, QStringLiteral("QtdeDocs"), QString::number(n));
    // With more than 14 documents an extra count is stored as n minus 15; for 17 documents that is
    // 2.
    if (n > 14)
        ini.gravarTexto(SISTEMA, QStringLiteral("QtdeMaisDoc"), QString::number(n - 15));
    // Cleared only after MostrarDocumentos has filled it and written the codes to the DOCS
    // sections.
    codigosAtuais.clear();
    lote.concluir();
}

void TfrmCadastro::MostrarDocumentos()
{
    // The documents page is shown only once a nature with documents is chosen.
    paginas->setTabVisible(paginas->indexOf(paginaDocumentos), true);
    codigosAtuais.clear();
    const int n = int(documentosAtuais.size());
    for (int i = 0; i < n; ++i) {
        // The code of each document is the first two characters of its entry.
        codigosAtuais << documentosAtuais.at(i).left(2);
        MostrarLinhaDocumento(i, documentosAtuais.at(i), n - 1);
    }
    GravarCodigosDocumentos();
}

// Fills one row and hides every row after ultima; with 5 documents ultima is 4, so rows 5 to 18
// are hidden and their captions cleared.
void TfrmCadastro::MostrarLinhaDocumento(int linha, const QString &entrada, int ultima)
{
    if (linha >= 0 && linha < rotulosDocumentos.size()) {
        rotulosDocumentos.at(linha)->setText(entrada);
        rotulosDocumentos.at(linha)->show();
        // A row's date field shows only for document codes that carry an issue date.
        datasDocumentos.at(linha)->setVisible(Documentos::levaData(entrada.left(2)));
        datasDocumentos.at(linha)->setAccessibleName(QStringLiteral("Data de emissão: ") + entrada);
    }
    for (int k = ultima + 1; k < rotulosDocumentos.size(); ++k) {
        rotulosDocumentos.at(k)->hide();
        rotulosDocumentos.at(k)->clear();
    }
}

void TfrmCadastro::GravarCodigosDocumentos()
{
    ArquivoIni &ini = arq();
    LoteIni lote(ini);
    // The form's fields are stored in the same group as the document codes, one DOCS section per
    // row, numbered from 0.
    GravarCampos();
    for (int i = 0; i < codigosAtuais.size(); ++i)
        ini.gravarTexto(QStringLiteral("DOCS%1").arg(i), QStringLiteral("CodDoc"), codigosAtuais.at(i));
    lote.concluir();
}

void TfrmCadastro::GravarDataDocumento(TDateEdit *campo, int linha)
{
    // A null field or a row outside the 19 labels writes nothing.
    if (!campo || linha < 0 || linha >= rotulosDocumentos.size())
        return;
    ArquivoIni &ini = arq();
    LoteIni lote(ini);
    const QString secao = QStringLiteral("DOCS%1").arg(linha);
    // The code is read back from the row's caption, so it always matches what the user sees in
    // that row.
    const QString codigo = rotulosDocumentos.at(linha)->text().left(2);
    ini.gravarTexto(secao, QStringLiteral("CodDoc"), codigo);
    // A document without an issue date keeps only its code; no DtEmissao key is written.
    if (Documentos::levaData(codigo))
        ini.gravarTexto(secao, QStringLiteral("DtEmissao"), campo->Texto());
    lote.concluir();
}

void TfrmCadastro::LerDatasDocumentos()
{
    const ArquivoIni &ini = arq();
    // The tab only shows once "QtdeDocs" has been written; an empty count
    // (a file edited by other means) simply means no dates.
    const int n = lerContagem(ini, SISTEMA, QStringLiteral("QtdeDocs")).value_or(0);
    for (int k = 0; k < n && k < datasDocumentos.size(); ++k) {
        const QString data = ini.lerTexto(QStringLiteral("DOCS%1").arg(k), QStringLiteral("DtEmissao"));
        // An empty stored date leaves the field as it is rather than clearing it.
        if (!data.isEmpty())
            datasDocumentos.at(k)->setTexto(data);
    }
}

void TfrmCadastro::LimparDatasDocumentos()
{
    // Dates are hidden as well as cleared; MostrarLinhaDocumento shows again only those whose
    // document takes a date.
    for (TDateEdit *d : std::as_const(datasDocumentos)) {
        d->hide();
        d->limpar();
    }
}

// ---------------------------------------------------------------------------
// Grids

namespace {
// Row order of the representatives grid: name, address, telephone, fax, e-mail, matching the keys
// of each REPRE section.
const char *const chavesRepre[] = {"Nm", "Ender", "Tel", "Fax", "Email"};
}

// Column 0 is REPRE1 and column 1 is REPRE2; every one of the ten cells is set, empty where the
// file has no key.
void TfrmCadastro::LerRepresentantes()
{
    const ArquivoIni &ini = arq();
    for (int c = 0; c < 2; ++c) {
        const QString secao = QStringLiteral("REPRE%1").arg(c + 1);
        for (int r = 0; r < 5; ++r)
            definirCelula(gradeRepresentantes, r, c, ini.lerTexto(secao, QLatin1String(chavesRepre[r])));
    }
}

void TfrmCadastro::GravarRepresentantes()
{
    for (int c = 0; c < 2; ++c) {
        const int n = c + 1;
        const QString secao = QStringLiteral("REPRE%1").arg(n);
        const QString nome = celula(gradeRepresentantes, 0, c).trimmed();
        // Only address, telephone and fax count as contact; the e-mail (row 4) does not.
        const bool contato = !celula(gradeRepresentantes, 1, c).trimmed().isEmpty()
                             || !celula(gradeRepresentantes, 2, c).trimmed().isEmpty()
                             || !celula(gradeRepresentantes, 3, c).trimmed().isEmpty();
        // A name without contact, or contact without a name, asks the user; for example a name
        // with only an e-mail asks for an address, telephone or fax.
        QString pergunta;
        if (nome.isEmpty() && contato)
            pergunta = QStringLiteral("É preciso informar o nome do Representante %1 para salvar as "
                                      "informações. Você deseja informar?")
                           .arg(n);
        else if (!nome.isEmpty() && !contato)
            pergunta = QStringLiteral("Informe o endereço ou o telefone ou o fax do Representante %1 "
                                      "para salvar as informações. Você deseja informar?")
                           .arg(n);
        else if (nome.isEmpty()) {
            // No name, address, telephone or fax. With the e-mail empty too
            // the representative has been cleared: a stored one is deleted.
            // An e-mail alone is neither stored nor deletes anything.
            if (celula(gradeRepresentantes, 4, c).trimmed().isEmpty() && arq().secaoExiste(secao))
                arq().removerSecao(secao);
            // A representative with no name and no contact is skipped without a store.
            continue;
        }

        if (!pergunta.isEmpty()) {
            // Answer 1 returns the focus to the grid to complete the data; any other answer
            // deletes a stored section for that representative.
            if (mensagem(QStringLiteral("Atenção"), pergunta, 2) == 1)
                voltarFoco(gradeRepresentantes);
            else if (arq().secaoExiste(secao))
                arq().removerSecao(secao);
            continue;
        }

        ArquivoIni &ini = arq();
        LoteIni lote(ini);
        // A complete representative is stored as all five cells, empty ones included, in one write
        // group per representative.
        for (int r = 0; r < 5; ++r)
            ini.gravarTexto(secao, QLatin1String(chavesRepre[r]), celula(gradeRepresentantes, r, c));
        lote.concluir();
    }
}

void TfrmCadastro::LerEntidadesClasse()
{
    const ArquivoIni &ini = arq();
    const std::optional<int> qtde = lerContagem(ini, SISTEMA, QStringLiteral("QtdeEntClass"));
    // With no count in the file the grid is left untouched.
    if (!qtde)
        return;
    const int n = *qtde;
    // The stored count is capped at the grid's rows, so a larger count cannot index past the grid.
    for (int r = 0; r < n && r < gradeEntidadesClasse->rowCount(); ++r) {
        const QString secao = QStringLiteral("ENTCLASSE%1").arg(r);
        definirCelula(gradeEntidadesClasse, r, 0, ini.lerTexto(secao, QStringLiteral("NmClasse")));
        definirCelula(gradeEntidadesClasse, r, 1, ini.lerTexto(secao, QStringLiteral("NumClasse")));
    }
}

void TfrmCadastro::GravarEntidadesClasse()
{
    ArquivoIni &ini = arq();
    LoteIni lote(ini);
    // The form's fields are stored in the same group as the class entities.
    GravarCampos();
    // Every row is written, empty ones included, and the count after the loop equals the row
    // count: three rows leave QtdeEntClass at 3.
    for (int r = 0; r < gradeEntidadesClasse->rowCount(); ++r) {
        const QString secao = QStringLiteral("ENTCLASSE%1").arg(r);
        const QString qtde = QString::number(r + 1);
        ini.gravarTexto(secao, QStringLiteral("NmClasse"), celula(gradeEntidadesClasse, r, 0));
        ini.gravarTexto(SISTEMA, QStringLiteral("QtdeEntClass"), qtde);
        ini.gravarTexto(secao, QStringLiteral("NumClasse"), celula(gradeEntidadesClasse, r, 1));
        ini.gravarTexto(SISTEMA, QStringLiteral("QtdeEntClass"), qtde);
    }
    lote.concluir();
}

// ---------------------------------------------------------------------------
// Pending-field check and sheet data

QList<Pendencia> TfrmCadastro::listarPendencias() const
{
    // The check works on the controls' current texts, not on the file, except for what
    // ::listarPendencias reads from the file itself.
    CamposPendencia c;
    c.categoria = categoriaForm();
    c.nome = editRazaoSocial->text();
    c.capital = editCapitalSocial->textoArmazenado();
    c.dataInteg = dataIntegralizacao->Texto();
    c.respLegal = editResponsavelLegal->text();
    c.natJur = comboNaturezaJuridica->currentText();
    c.endereco = editEndereco->text();
    c.uf = comboEstado->currentText();
    c.municipio = comboMunicipio->currentText();
    c.cep = mascaraCep->Texto();
    return ::listarPendencias(c, arq());
}

// The items' texts are joined exactly as they are, with no separator added here.
QString TfrmCadastro::VerificarPendencias() const
{
    QString texto;
    for (const Pendencia &p : listarPendencias())
        texto += p.trecho;
    return texto;
}

QWidget *TfrmCadastro::campoDaPendencia(const Pendencia &item) const
{
    switch (item.campo) {
    case CampoPendente::Nome:
    // Both person and company names live in the same field; only its caption changes with the
    // category.
    case CampoPendente::RazaoSocial: return editRazaoSocial;
    case CampoPendente::CapitalSocial: return editCapitalSocial;
    case CampoPendente::DataIntegralizacao: return dataIntegralizacao;
    case CampoPendente::ResponsavelLegal: return editResponsavelLegal;
    case CampoPendente::NaturezaJuridica: return comboNaturezaJuridica;
    case CampoPendente::Endereco: return editEndereco;
    case CampoPendente::Estado: return comboEstado;
    case CampoPendente::Municipio: return comboMunicipio;
    case CampoPendente::Cep: return mascaraCep;
    // The activities have no field on the form; irParaPendencia opens their dialog instead.
    case CampoPendente::Atividades: return nullptr;
    case CampoPendente::DataEmissao:
        // An issue-date item outside the 19 date fields yields no field.
        return item.indiceDocumento >= 0 && item.indiceDocumento < datasDocumentos.size()
            ? datasDocumentos.at(item.indiceDocumento)
            : nullptr;
    }
    return nullptr;
}

void TfrmCadastro::irParaPendencia(const Pendencia &item)
{
    // The form's window is raised first, since the check may be reached from another window.
    window()->activateWindow();
    if (item.campo == CampoPendente::Atividades) {
        linkAtividadesClick();
        return;
    }
    QWidget *alvo = campoDaPendencia(item);
    QWidget *pagina = alvo ? paginaDe(alvo) : nullptr;
    // An item whose field lies on a hidden page (the documents page before any nature with
    // documents) does nothing.
    if (!alvo || !pagina || !paginas->isTabVisible(paginas->indexOf(pagina)))
        return;
    // The field being left is stored as leaving it by hand would; its own
    // rule may keep the focus there (an invalid CPF, say).
    if (m_campoAtual && m_campoAtual != alvo && sairCampo(m_campoAtual))
        return;
    // Moving onto the documents page from another loads the stored dates before the focus lands in
    // one.
    if (pagina == paginaDocumentos && paginas->currentWidget() != paginaDocumentos)
        LerDatasDocumentos();
    voltarFoco(alvo);
    // Emitted because leaving the previous field may have stored it.
    emit gravado();
}

DadosFicha TfrmCadastro::dadosFicha() const
{
    DadosFicha d;
    d.categoria = categoriaForm();
    d.rotuloCodigo = rotuloCodigo->text();
    d.rotuloNome = rotuloNome->text();
    d.codigo = mascaraCodigo->Texto();
    d.nome = editRazaoSocial->text();
    d.nomeFantasia = editNomeFantasia->text();
    d.inscMun = editInscricaoMunicipal->text();
    d.inscEst = editInscricaoEstadual->text();
    // The capital is taken in its displayed form for printing, unlike the stored form GravarCampos
    // writes.
    d.capital = editCapitalSocial->textoExibido();
    d.dataInteg = dataIntegralizacao->Texto();
    d.respLegal = editResponsavelLegal->text();
    // Every legal-nature entry is copied, not only the selected one.
    for (int i = 0; i < comboNaturezaJuridica->count(); ++i)
        d.naturezas << comboNaturezaJuridica->itemText(i);
    d.endereco = editEndereco->text();
    d.bairro = editBairro->text();
    d.uf = comboEstado->currentText();
    d.municipio = comboMunicipio->currentText();
    d.cep = mascaraCep->Texto();
    d.cxPostal = editCaixaPostal->text();
    d.telDdd = editTelefoneDdd->text();
    d.telNum = editTelefoneNumero->text();
    d.faxDdd = editFaxDdd->text();
    d.faxNum = editFaxNumero->text();
    d.email = editEmail->text();
    d.entFisc = editEntidadeFiscalizadora->text();
    d.numFisc = editRegistroFiscalizadora->text();
    // Without a host the responsible person's fields stay as DadosFicha leaves them.
    if (m_hospede) {
        const DadosResponsavel r = m_hospede->responsavel();
        d.respNome = r.nome;
        d.respCargo = r.cargo;
        d.respLocalData = r.localData;
    }
    return d;
}
