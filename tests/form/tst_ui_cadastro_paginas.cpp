// The registration form's other pages: required documents by legal
// nature, class entities, representatives, the municipality list and the
// pending-field check as the form feeds it.
#include "tst_ui_cadastro_apoio.h"

#include "form/TCurrencyEdit.h"

#include <QFile>
#include <QLabel>
#include <QTableWidget>

#include <utility>

namespace {

// Keeps only the section headers that begin with "[DOCS", in file order, so a test can see which
// document sections exist and in what order. Key lines such as "CodDoc=09" never start with a
// bracket, so they are skipped.
QStringList secoesDocs(const QStringList &linhas)
{
    QStringList s;
    for (const QString &l : linhas)
        if (l.startsWith("[DOCS"))
            s << l;
    return s;
}

// Builds the headers a list of n documents should leave. For n = 3 it returns "[DOCS0]", "[DOCS1]"
// and "[DOCS2]"; for zero or a negative n it returns an empty list.
QStringList esperadoDocs(int n)
{
    QStringList s;
    for (int i = 0; i < n; ++i)
        s << QString("[DOCS%1]").arg(i);
    return s;
}

// Lines of one section, in file order.
QStringList secao(const QStringList &linhas, const QString &nome)
{
    QStringList s;
    // indexOf matches the whole line "[nome]" exactly and takes the first match, so a repeated
    // header would only yield the lines of its first occurrence. When the header is absent, the
    // result is an empty list, which a deleted section and a never-written one both produce.
    const int i = int(linhas.indexOf("[" + nome + "]"));
    if (i < 0)
        return s;
    // Collects lines until the next line starting with '[' or the end of the file. Any other line
    // counts, including a blank one.
    for (int k = i + 1; k < linhas.size() && !linhas.at(k).startsWith('['); ++k)
        s << linhas.at(k);
    return s;
}

// Writes straight into the cell's existing item without opening an editor. It requires the grid to
// already hold an item at that row and column.
void definir(QTableWidget *g, int r, int c, const QString &t) { g->item(r, c)->setText(t); }

// Both representatives as an earlier session stored them.
void gravarRepresentantes(const FixtureCadastro &fx, const QString &nome1, const QString &nome2)
{
    // Both sections get the same address and telephone and an empty fax and e-mail. With the name
    // "Antigo" this is exactly the `antigo` line list the representative rows expect.
    for (const auto &[s, nome] : {std::pair{QString("REPRE1"), nome1}, std::pair{QString("REPRE2"), nome2}}) {
        fx.gravar(s, "Nm", nome);
        fx.gravar(s, "Ender", "Rua Velha");
        fx.gravar(s, "Tel", "1");
        fx.gravar(s, "Fax", "");
        fx.gravar(s, "Email", "");
    }
}

}

// Each private slot is one test. The fixture member is rebuilt for every test function and every
// data row through init and cleanup.
class TstUiCadastroPaginas : public QObject {
    Q_OBJECT
    FixtureCadastro fx;

private slots:
    // Qt Test runs init before each test function and each data row, and cleanup after it. Every
    // row therefore gets its own temporary folder and main window, and no file state leaks between
    // rows.
    void init() { fx.iniciar(); }
    void cleanup() { fx.encerrar(); }

    void naturezaJuridica_data();
    void naturezaJuridica();
    void naturezaMenorMantemQtdeMaisDoc();
    void trocarEVoltarPerdeDatas();
    void entidadesDeClasseAoEntrarNaPagina();
    void representantes_data();
    void representantes();
    void representanteApagado_data();
    void representanteApagado();
    void representanteOkVoltaParaGrade();
    void enterNaGradeDeRepresentantes();
    void municipiosDoEstado();
    void estadoSemArquivo();
    void digitarNomeOuCodigo();
    void pendenciasDosControles();
};

// Columns: the legal-nature code the user picks; how many DOCS sections and visible document
// labels it yields; the expected SISTEMA/QtdeMaisDoc text; and the document rows whose date field
// is shown.
void TstUiCadastroPaginas::naturezaJuridica_data()
{
    QTest::addColumn<QString>("natureza");
    QTest::addColumn<int>("qtde");
    QTest::addColumn<QString>("qtdeMaisDoc");
    QTest::addColumn<QList<int>>("linhasComData");
    // For example, "16" yields 14 documents, an empty QtdeMaisDoc, and date fields only on rows 3,
    // 4, 10, 11 and 12.
    QTest::newRow("16 limitada") << "16" << 14 << "" << QList<int>{3, 4, 10, 11, 12};
    QTest::newRow("11 sem fins lucrativos") << "11" << 18 << "3" << QList<int>{5, 6, 12, 13, 14};
    QTest::newRow("08 anonima") << "08" << 15 << "0" << QList<int>{3, 4, 10, 11, 12};
    // This row is also checked further down: its first document label must begin with "01 ".
    QTest::newRow("10 civil, nao o cabecalho mais longo") << "10" << 16 << "1" << QList<int>{4, 5, 11, 12, 13};
    QTest::newRow("09 capital industria") << "09" << 14 << "" << QList<int>{3, 4, 10, 11, 12};
}

void TstUiCadastroPaginas::naturezaJuridica()
{
    QFETCH(QString, natureza);
    QFETCH(int, qtde);
    QFETCH(QString, qtdeMaisDoc);
    QFETCH(QList<int>, linhasComData);

    // Category 1 and registration type 2 with a 14-digit number. Focusing the combo and settling
    // first lets the form handle the focus entry before the selection.
    TfrmCadastro *f = fx.novo(1, 2, "11222333000181");
    f->comboNaturezaJuridica->setFocus(Qt::TabFocusReason);
    FixtureCadastro::assentar();
    // escolher makes an activated (user) selection, which is what makes the form rebuild the
    // document list.
    FixtureCadastro::escolher(f->comboNaturezaJuridica, natureza);

    const QStringList linhas = fx.linhas();
    // The document sections must be exactly DOCS0 to DOCS(qtde-1), with none left over beyond that
    // count.
    QCOMPARE(secoesDocs(linhas), esperadoDocs(qtde));
    QCOMPARE(fx.ler("SISTEMA", "QtdeDocs"), QString::number(qtde));
    QCOMPARE(fx.ler("SISTEMA", "QtdeMaisDoc"), qtdeMaisDoc);
    QCOMPARE(fx.ler("FORNECEDOR", "NatJur"), natureza);
    // The document list is written after the form store, each DOCSn in order.
    QVERIFY(linhas.indexOf("[DOCS0]") > linhas.indexOf("[DADOSRESP]"));
    // Each DOCSi's CodDoc must equal the first two characters of label i, so every label begins
    // with its two-digit code.
    for (int i = 0; i < qtde; ++i)
        QCOMPARE(fx.ler(QString("DOCS%1").arg(i), "CodDoc"), f->rotulosDocumentos.at(i)->text().left(2));

    QVERIFY(f->paginas->isTabVisible(f->paginas->indexOf(f->paginaDocumentos)));
    // Checks 19 slots, so rotulosDocumentos and datasDocumentos must each hold at least 19
    // widgets. Labels are shown exactly for indices below qtde, and dates only for the listed
    // rows.
    for (int k = 0; k < 19; ++k) {
        QCOMPARE(!f->rotulosDocumentos.at(k)->isHidden(), k < qtde);
        QCOMPARE(!f->datasDocumentos.at(k)->isHidden(), linhasComData.contains(k));
    }
    if (natureza == "10")
        QVERIFY(f->rotulosDocumentos.at(0)->text().startsWith("01 "));
    // No message box may have been collected while the nature was chosen.
    QVERIFY(Modal::mensagensVistas().isEmpty());
}

// Going from "10" (16 documents, QtdeMaisDoc "1") to "06" shrinks the list to five sections.
// QtdeMaisDoc still reads "1" afterwards, and labels from index 5 on are hidden and emptied.
void TstUiCadastroPaginas::naturezaMenorMantemQtdeMaisDoc()
{
    TfrmCadastro *f = fx.novo(1, 2, "11222333000181");
    f->comboNaturezaJuridica->setFocus(Qt::TabFocusReason);
    FixtureCadastro::assentar();
    FixtureCadastro::escolher(f->comboNaturezaJuridica, "10");
    QCOMPARE(fx.ler("SISTEMA", "QtdeDocs"), QString("16"));
    FixtureCadastro::escolher(f->comboNaturezaJuridica, "06");

    QCOMPARE(secoesDocs(fx.linhas()), esperadoDocs(5));
    QCOMPARE(fx.ler("SISTEMA", "QtdeDocs"), QString("5"));
    QCOMPARE(fx.ler("SISTEMA", "QtdeMaisDoc"), QString("1"));
    for (int k = 0; k < 19; ++k) {
        QCOMPARE(!f->rotulosDocumentos.at(k)->isHidden(), k < 5);
        if (k >= 5)
            QVERIFY(f->rotulosDocumentos.at(k)->text().isEmpty());
    }
}

void TstUiCadastroPaginas::trocarEVoltarPerdeDatas()
{
    TfrmCadastro *f = fx.novo(1, 2, "11222333000181");
    f->comboNaturezaJuridica->setFocus(Qt::TabFocusReason);
    FixtureCadastro::assentar();
    FixtureCadastro::escolher(f->comboNaturezaJuridica, "16");

    // Entering the documents page, typing a date and leaving its field
    // stores that row; an untouched date field stores the blank mask.
    f->paginas->setCurrentWidget(f->paginaDocumentos);
    FixtureCadastro::assentar();
    f->datasDocumentos.at(3)->setFocus(Qt::MouseFocusReason);
    FixtureCadastro::assentar();
    // Home puts the cursor at the start of the mask, so the digits "02042001" fill it as
    // "02/04/2001".
    QTest::keyClick(f->datasDocumentos.at(3), Qt::Key_Home);
    QTest::keyClicks(f->datasDocumentos.at(3), "02042001");
    // Focusing row 4 leaves row 3, which stores it. Focusing row 10 then leaves the untouched row
    // 4, which stores the blank mask "  /  /    ".
    f->datasDocumentos.at(4)->setFocus(Qt::MouseFocusReason);
    FixtureCadastro::assentar();
    f->datasDocumentos.at(10)->setFocus(Qt::MouseFocusReason);
    FixtureCadastro::assentar();
    // Under nature "16", row 3 carries code 09 and row 4 code 10.
    QCOMPARE(secao(fx.linhas(), "DOCS3"), (QStringList{"CodDoc=09", "DtEmissao=02/04/2001"}));
    QCOMPARE(secao(fx.linhas(), "DOCS4"), (QStringList{"CodDoc=10", "DtEmissao=  /  /    "}));

    // A reopened form shows the stored date when the page is entered.
    fx.principal->spiFecharClick();
    FixtureCadastro::assentar();
    f = fx.reabrir();
    QVERIFY(f->datasDocumentos.at(3)->vazia());
    f->paginas->setCurrentWidget(f->paginaDocumentos);
    FixtureCadastro::assentar();
    QCOMPARE(f->datasDocumentos.at(3)->Texto(), QString("02/04/2001"));
    QCOMPARE(fx.ler("DOCS3", "DtEmissao"), QString("02/04/2001"));

    f->paginas->setCurrentWidget(f->paginaIdentificacao);
    FixtureCadastro::assentar();
    f->comboNaturezaJuridica->setFocus(Qt::TabFocusReason);
    FixtureCadastro::assentar();
    // Picking "08" and then "16" again rebuilds the list. "08" has the same date rows as "16", yet
    // the rebuilt sections hold only CodDoc, so the stored dates are gone.
    FixtureCadastro::escolher(f->comboNaturezaJuridica, "08");
    FixtureCadastro::escolher(f->comboNaturezaJuridica, "16");
    QCOMPARE(secao(fx.linhas(), "DOCS3"), QStringList{"CodDoc=09"});
    QCOMPARE(secao(fx.linhas(), "DOCS4"), QStringList{"CodDoc=10"});
    QVERIFY(f->datasDocumentos.at(3)->vazia());
    QVERIFY(Modal::mensagensVistas().isEmpty());
}

void TstUiCadastroPaginas::entidadesDeClasseAoEntrarNaPagina()
{
    TfrmCadastro *f = fx.novo(1, 2, "11222333000181");
    // The typed company name is stored by the page switch that follows, without the field being
    // left first.
    QTest::keyClicks(f->editRazaoSocial, "Razao");
    f->paginas->setCurrentWidget(f->paginaDadosComplementares);
    FixtureCadastro::assentar();

    const QStringList linhas = fx.linhas();
    QCOMPARE(fx.ler("FORNECEDOR", "RazaoNm"), QString("Razao"));
    // Entering the page writes three empty class-entity sections. SISTEMA must then hold exactly
    // three keys in this order, the last being QtdeEntClass=3.
    for (int r = 0; r < 3; ++r)
        QCOMPARE(secao(linhas, QString("ENTCLASSE%1").arg(r)), (QStringList{"NmClasse=", "NumClasse="}));
    QCOMPARE(secao(linhas, "SISTEMA"), (QStringList{"CodTpCad=2", "Categoria=1", "QtdeEntClass=3"}));
    QCOMPARE(FixtureCadastro::nomeFoco(), QString("Edit25"));

    // Cells keep their limits; leaving the grid stores them untrimmed.
    f->gradeEntidadesClasse->setFocus(Qt::TabFocusReason);
    f->gradeEntidadesClasse->setCurrentCell(0, 1);
    f->gradeEntidadesClasse->editItem(f->gradeEntidadesClasse->item(0, 1));
    auto *editor = qobject_cast<QLineEdit *>(FixtureCadastro::foco());
    QVERIFY(editor);
    // The cell editor limits input to 15 characters. Of the 20 typed (" 1234567890123456789"),
    // only " 12345678901234" remains, and it is stored with its leading space.
    QCOMPARE(editor->maxLength(), 15);
    QTest::keyClicks(editor, " 1234567890123456789");
    FixtureCadastro::assentar();
    // Moving focus from the grid to another field is what stores the grid.
    f->editRegistroFiscalizadora->setFocus(Qt::MouseFocusReason);
    FixtureCadastro::assentar();
    QCOMPARE(secao(fx.linhas(), "ENTCLASSE0"), (QStringList{"NmClasse=", "NumClasse= 12345678901234"}));

    // The heading turns white with light-blue text and leads to Edit25.
    QTest::mouseClick(f->linkEntidadesVinculadas, Qt::LeftButton);
    FixtureCadastro::assentar();
    QVERIFY(f->linkEntidadesVinculadas->styleSheet().contains("rgb(128,128,255)"));
    QCOMPARE(FixtureCadastro::nomeFoco(), QString("Edit25"));

    // Switching to the representatives while a cell is being edited stores
    // the class entities first.
    f->gradeEntidadesClasse->setFocus(Qt::TabFocusReason);
    f->gradeEntidadesClasse->setCurrentCell(2, 0);
    f->gradeEntidadesClasse->editItem(f->gradeEntidadesClasse->item(2, 0));
    QTest::keyClicks(FixtureCadastro::foco(), "Sindicato");
    f->paginas->setCurrentWidget(f->paginaRepresentantes);
    FixtureCadastro::assentar();
    QCOMPARE(fx.ler("ENTCLASSE2", "NmClasse"), QString("Sindicato"));
    QCOMPARE(FixtureCadastro::nomeFoco(), QString("stgRepre"));
}

void TstUiCadastroPaginas::representantes_data()
{
    // Cells of both columns (name, address, telephone, fax, e-mail), the
    // sections present before, the answers, and what the file holds after.
    QTest::addColumn<QStringList>("rep1");
    // rep1 and rep2 are the five cells of columns 0 and 1, rows 0 to 4. havia writes both REPRE
    // sections before the page is entered. respostas queues one answer per expected question, and
    // perguntas lists the question texts in order.
    QTest::addColumn<QStringList>("rep2");
    QTest::addColumn<bool>("havia");
    QTest::addColumn<QList<int>>("respostas");
    QTest::addColumn<QStringList>("perguntas");
    QTest::addColumn<QStringList>("repre1");
    QTest::addColumn<QStringList>("repre2");

    const QStringList vazio = {"", "", "", "", ""};
    const QStringList antigo = {"Nm=Antigo", "Ender=Rua Velha", "Tel=1", "Fax=", "Email="};
    // Both questions take the column number. The second one lists only address, telephone and fax,
    // so an e-mail does not satisfy it.
    const QString p1 = "É preciso informar o nome do Representante %1 para salvar as informações. "
                       "Você deseja informar?";
    const QString p2 = "Informe o endereço ou o telefone ou o fax do Representante %1 para salvar as "
                       "informações. Você deseja informar?";

    // No question is asked, and the telephone " 3222 " is stored with its spaces.
    QTest::newRow("nome e telefone") << QStringList{"Ana", "", " 3222 ", "", ""} << vazio << false
                                     << QList<int>{} << QStringList{}
                                     << QStringList{"Nm=Ana", "Ender=", "Tel= 3222 ", "Fax=", "Email="}
                                     << QStringList{};
    // A column holding only an e-mail writes nothing and asks nothing, so the old REPRE1 stays as
    // it was. The fully empty second column removes REPRE2.
    QTest::newRow("so e-mail") << QStringList{"", "", "", "", "a@b"} << vazio << true << QList<int>{}
                               << QStringList{} << antigo << QStringList{};
    QTest::newRow("so o segundo") << vazio << QStringList{"Bia", "Rua", "", "", "b@c"} << false
                                  << QList<int>{} << QStringList{} << QStringList{}
                                  << QStringList{"Nm=Bia", "Ender=Rua", "Tel=", "Fax=", "Email=b@c"};
    // Name plus e-mail but no address, telephone or fax triggers the second question for
    // representative 1. After answer 2, REPRE1 has no lines, while REPRE2 keeps its old values.
    QTest::newRow("nome sem contato, cancelar") << QStringList{"Ana", "", "", "", "a@b"}
                                                << QStringList{"Antigo", "Rua Velha", "1", "", ""} << true
                                                << QList<int>{2} << QStringList{p2.arg(1)}
                                                << QStringList{} << antigo;
    // A name of blanks counts as missing and gets the first question. A name with no contact gets
    // the second question for column 2. Neither section remains.
    QTest::newRow("duas perguntas") << QStringList{"  ", "Rua", "", "", ""} << QStringList{"Bia", "", "", "", ""}
                                    << true << QList<int>{2, 2} << QStringList{p1.arg(1), p2.arg(2)}
                                    << QStringList{} << QStringList{};
}

void TstUiCadastroPaginas::representantes()
{
    QFETCH(QStringList, rep1);
    QFETCH(QStringList, rep2);
    QFETCH(bool, havia);
    QFETCH(QList<int>, respostas);
    QFETCH(QStringList, perguntas);
    QFETCH(QStringList, repre1);
    QFETCH(QStringList, repre2);

    TfrmCadastro *f = fx.novo(1, 2, "11222333000181");
    // Written before the page is entered, so entering the page must show these values in the grid.
    if (havia)
        gravarRepresentantes(fx, "Antigo", "Antigo");
    f->paginas->setCurrentWidget(f->paginaRepresentantes);
    FixtureCadastro::assentar();
    QCOMPARE(FixtureCadastro::nomeFoco(), QString("stgRepre"));
    QCOMPARE(f->gradeRepresentantes->item(0, 0)->text(), havia ? QString("Antigo") : QString());
    for (int r = 0; r < 5; ++r) {
        definir(f->gradeRepresentantes, r, 0, rep1.at(r));
        definir(f->gradeRepresentantes, r, 1, rep2.at(r));
    }

    QStringList textos;
    // Answers to the questions, texts recorded in order.
    std::vector<std::unique_ptr<QString>> guardas;
    for (int resposta : respostas) {
        guardas.push_back(std::make_unique<QString>());
        Modal::responderMensagem(resposta, nullptr, guardas.back().get());
    }

    // Leaving the grid for another page.
    f->paginas->setCurrentWidget(f->paginaDadosComplementares);
    FixtureCadastro::assentar();
    // Modal::concluido() must hold once the switch has settled. The recorded texts are then
    // gathered in queue order.
    QVERIFY(Modal::concluido());
    for (const auto &t : guardas)
        textos << *t;
    QCOMPARE(textos, perguntas);
    QVERIFY(Modal::mensagensVistas().isEmpty());

    const QStringList linhas = fx.linhas();
    // An empty expectation passes both when the section was deleted and when it was never written.
    QCOMPARE(secao(linhas, "REPRE1"), repre1);
    QCOMPARE(secao(linhas, "REPRE2"), repre2);
}

void TstUiCadastroPaginas::representanteApagado_data()
{
    // The cells of both columns typed over what the page showed; the
    // sections left afterwards. Only a column whose five cells are all
    // empty (blanks count as empty) deletes its representative.
    QTest::addColumn<QStringList>("rep1");
    // ficaRepre1 and ficaRepre2 say whether each section must survive with exactly its earlier
    // lines.
    QTest::addColumn<QStringList>("rep2");
    QTest::addColumn<bool>("havia");
    QTest::addColumn<bool>("ficaRepre1");
    QTest::addColumn<bool>("ficaRepre2");

    const QStringList vazio = {"", "", "", "", ""};
    const QStringList mantido = {"Antigo 2", "Rua Velha", "1", "", ""};
    QTest::newRow("apaga o primeiro") << vazio << mantido << true << false << true;
    QTest::newRow("apaga os dois") << vazio << vazio << true << false << false;
    // Blank-only cells count as empty, so REPRE1 is deleted.
    QTest::newRow("so brancos") << QStringList{"  ", " ", "", "   ", " "} << mantido << true << false << true;
    // An e-mail alone neither rewrites nor deletes REPRE1.
    QTest::newRow("fica o e-mail") << QStringList{"", "", "", "", "a@b"} << mantido << true << true << true;
    // Empty columns with nothing stored before create no section.
    QTest::newRow("nada gravado antes") << vazio << vazio << false << false << false;
}

void TstUiCadastroPaginas::representanteApagado()
{
    QFETCH(QStringList, rep1);
    QFETCH(QStringList, rep2);
    QFETCH(bool, havia);
    QFETCH(bool, ficaRepre1);
    QFETCH(bool, ficaRepre2);

    TfrmCadastro *f = fx.novo(1, 2, "11222333000181");
    if (havia)
        gravarRepresentantes(fx, "Antigo 1", "Antigo 2");
    // Snapshot of the file before the page is used, for comparing the surviving sections line by
    // line.
    const QStringList antes = fx.linhas();
    f->paginas->setCurrentWidget(f->paginaRepresentantes);
    FixtureCadastro::assentar();
    for (int r = 0; r < 5; ++r) {
        definir(f->gradeRepresentantes, r, 0, rep1.at(r));
        definir(f->gradeRepresentantes, r, 1, rep2.at(r));
    }
    // Leaving the grid for another page, then coming back.
    f->paginas->setCurrentWidget(f->paginaDadosComplementares);
    FixtureCadastro::assentar();
    // Returning to the page reloads the grid from the file. The name checks at the end confirm
    // that deleted representatives do not reappear.
    f->paginas->setCurrentWidget(f->paginaRepresentantes);
    FixtureCadastro::assentar();
    QVERIFY(Modal::mensagensVistas().isEmpty());

    const QStringList linhas = fx.linhas();
    QCOMPARE(secao(linhas, "REPRE1"), ficaRepre1 ? secao(antes, "REPRE1") : QStringList());
    QCOMPARE(secao(linhas, "REPRE2"), ficaRepre2 ? secao(antes, "REPRE2") : QStringList());
    QCOMPARE(fx.existe("REPRE1"), ficaRepre1);
    QCOMPARE(fx.existe("REPRE2"), ficaRepre2);
    // The page shows the file again: a deleted representative stays away.
    QCOMPARE(f->gradeRepresentantes->item(0, 0)->text(), ficaRepre1 ? QString("Antigo 1") : QString());
    QCOMPARE(f->gradeRepresentantes->item(0, 1)->text(), ficaRepre2 ? QString("Antigo 2") : QString());
}

void TstUiCadastroPaginas::representanteOkVoltaParaGrade()
{
    TfrmCadastro *f = fx.novo(1, 2, "11222333000181");
    f->paginas->setCurrentWidget(f->paginaRepresentantes);
    FixtureCadastro::assentar();
    definir(f->gradeRepresentantes, 0, 0, "Ana");
    QString texto;
    // One answer is queued for the question that a name without contact raises.
    Modal::responderMensagem(1, nullptr, &texto);
    f->paginas->setCurrentWidget(f->paginaIdentificacao);
    FixtureCadastro::assentar();
    // The message took the activation away, so the main window is activated again before the focus
    // is read.
    FixtureCadastro::ativar();
    QVERIFY(texto.startsWith("Informe o endereço"));
    // Back on the representatives' page, in the grid; nothing written, and
    // the page left for was not entered.
    QCOMPARE(f->paginas->currentWidget(), f->paginaRepresentantes);
    // Reads the main window's focus widget, which is the field restored on activation, rather than
    // the application focus.
    QCOMPARE(FixtureCadastro::nomeFocoJanela(), QString("stgRepre"));
    QVERIFY(!fx.existe("REPRE1"));
    QCOMPARE(f->gradeRepresentantes->item(0, 0)->text(), QString("Ana"));
}

// Ten Enter presses walk across each row, then down to the next row's first column. At the last
// cell (4,1) a further Enter stays put, which gives eleven recorded positions.
void TstUiCadastroPaginas::enterNaGradeDeRepresentantes()
{
    TfrmCadastro *f = fx.novo(1, 2, "11222333000181");
    f->paginas->setCurrentWidget(f->paginaRepresentantes);
    FixtureCadastro::assentar();
    f->gradeRepresentantes->setCurrentCell(0, 0);
    QList<QPair<int, int>> caminho;
    for (int i = 0; i < 10; ++i) {
        caminho << qMakePair(f->gradeRepresentantes->currentRow(), f->gradeRepresentantes->currentColumn());
        // The key goes to the grid itself, not to an editor, so no cell is being edited.
        QTest::keyClick(f->gradeRepresentantes, Qt::Key_Return);
    }
    caminho << qMakePair(f->gradeRepresentantes->currentRow(), f->gradeRepresentantes->currentColumn());
    const QList<QPair<int, int>> esperado = {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}, {2, 1},
                                             {3, 0}, {3, 1}, {4, 0}, {4, 1}, {4, 1}};
    QCOMPARE(caminho, esperado);

    // While a cell is being edited, Enter keeps the typed text and moves on.
    f->gradeRepresentantes->setCurrentCell(1, 0);
    f->gradeRepresentantes->editItem(f->gradeRepresentantes->item(1, 0));
    QWidget *editor = FixtureCadastro::foco();
    QVERIFY(editor && editor != f->gradeRepresentantes);
    QTest::keyClicks(editor, "Rua A");
    QTest::keyClick(editor, Qt::Key_Return);
    FixtureCadastro::assentar();
    QCOMPARE(f->gradeRepresentantes->item(1, 0)->text(), QString("Rua A"));
    QCOMPARE(f->gradeRepresentantes->currentColumn(), 1);
    QCOMPARE(f->gradeRepresentantes->currentRow(), 1);
}

void TstUiCadastroPaginas::municipiosDoEstado()
{
    TfrmCadastro *f = fx.novo(1, 2, "11222333000181");
    // Opening the state list before any state: no municipality, no message.
    f->comboEstado->showPopup();
    f->comboEstado->hidePopup();
    FixtureCadastro::ativar();
    QCOMPARE(f->comboMunicipio->count(), 0);

    f->comboEstado->setFocus(Qt::TabFocusReason);
    FixtureCadastro::assentar();
    // After a user choice of "26 - SP", opening the municipality list fills it from Dados/SP.txt,
    // one item per line in file order, with no current entry.
    FixtureCadastro::escolher(f->comboEstado, "26 - SP");
    f->comboMunicipio->showPopup();
    f->comboMunicipio->hidePopup();
    FixtureCadastro::ativar();
    QCOMPARE(f->comboMunicipio->count(), 645);
    QStringList itens;
    for (int i = 0; i < f->comboMunicipio->count(); ++i)
        itens << f->comboMunicipio->itemText(i);
    QFile arquivo(fx.pasta->caminho() + "/Dados/SP.txt");
    QVERIFY(arquivo.open(QIODevice::ReadOnly));
    QCOMPARE(itens, linhasDeBytes(arquivo.readAll()));
    QCOMPARE(f->comboMunicipio->currentIndex(), -1);

    // setCurrentIndex is a programmatic selection. The entry is stored when Enter is pressed on
    // the focused combo: CodMun is the first six characters and NmMun starts at position 9, so
    // "355030 - São Paulo" stores "355030" and "São Paulo".
    f->comboMunicipio->setCurrentIndex(10);
    const QString escolhido = f->comboMunicipio->currentText();
    f->comboMunicipio->setFocus(Qt::TabFocusReason);
    FixtureCadastro::assentar();
    FixtureCadastro::enter();
    QCOMPARE(fx.ler("ENDERECO", "CodMun"), escolhido.left(6));
    QCOMPARE(fx.ler("ENDERECO", "NmMun"), escolhido.mid(9));

    // Opening and closing the state list empties the municipality; leaving
    // the state list then stores it empty.
    f->comboEstado->setFocus(Qt::TabFocusReason);
    FixtureCadastro::assentar();
    // Opening and closing the state list clears the chosen municipality. Enter then stores Uf=SP
    // with an empty code and name.
    f->comboEstado->showPopup();
    f->comboEstado->hidePopup();
    FixtureCadastro::ativar();
    QCOMPARE(f->comboMunicipio->currentText(), QString());
    FixtureCadastro::enter();
    QCOMPARE(fx.ler("ENDERECO", "Uf"), QString("SP"));
    QCOMPARE(fx.ler("ENDERECO", "CodMun"), QString());
    QCOMPARE(fx.ler("ENDERECO", "NmMun"), QString());
    QVERIFY(Modal::mensagensVistas().isEmpty());
}

// Typing in a closed list selects the first entry whose name or code
// starts with what was typed, letter case and accents ignored, as the
// user's choice; typing in the open list moves its selection the same way.
void TstUiCadastroPaginas::digitarNomeOuCodigo()
{
    TfrmCadastro *f = fx.novo(1, 2, "11222333000181");
    auto digitarEm = [](QWidget *w, const QString &t) {
        // Waiting longer than the keyboard input interval makes the combo's type-ahead start a new
        // search instead of extending the previous text.
        QTest::qWait(QApplication::keyboardInputInterval() + 100);   // a fresh search
        digitar(t, w);
        FixtureCadastro::assentar();
    };

    f->comboNaturezaJuridica->setFocus(Qt::TabFocusReason);
    FixtureCadastro::assentar();
    // Matches the name part after the code, ignoring case.
    digitarEm(f->comboNaturezaJuridica, QStringLiteral("sociedade l"));
    QCOMPARE(f->comboNaturezaJuridica->currentText(), QStringLiteral("16 - Sociedade Limitada"));
    // A choice by the user: the documents of the nature are listed.
    QVERIFY(f->paginas->isTabVisible(f->paginas->indexOf(f->paginaDocumentos)));

    f->comboEstado->setFocus(Qt::TabFocusReason);
    FixtureCadastro::assentar();
    digitarEm(f->comboEstado, QStringLiteral("mg"));
    QCOMPARE(f->comboEstado->currentText(), QStringLiteral("14 - MG"));
    // "mg" matches the abbreviation and "26" the code. "zz" matches nothing and leaves the
    // selection unchanged.
    digitarEm(f->comboEstado, QStringLiteral("26"));
    QCOMPARE(f->comboEstado->currentText(), QStringLiteral("26 - SP"));
    digitarEm(f->comboEstado, QStringLiteral("zz"));
    QCOMPARE(f->comboEstado->currentText(), QStringLiteral("26 - SP"));   // nothing starts so
    FixtureCadastro::enter();
    QCOMPARE(fx.ler("ENDERECO", "Uf"), QStringLiteral("SP"));

    f->comboMunicipio->showPopup();
    f->comboMunicipio->hidePopup();
    FixtureCadastro::ativar();
    f->comboMunicipio->setFocus(Qt::TabFocusReason);
    FixtureCadastro::assentar();
    // Case and accents are both ignored, and a code prefix such as "35503" also matches. The last
    // case leaves Ribeirão Preto selected, and Enter stores its code.
    const QList<QPair<QString, QString>> casos = {
        {QStringLiteral("sao paulo"), QStringLiteral("355030 - São Paulo")},
        {QStringLiteral("SÃO PAULO"), QStringLiteral("355030 - São Paulo")},
        {QStringLiteral("35503"), QStringLiteral("355030 - São Paulo")},
        {QStringLiteral("ribeirao pr"), QStringLiteral("354340 - Ribeirão Preto")},
    };
    for (const auto &[digitado, esperado] : casos) {
        digitarEm(f->comboMunicipio, digitado);
        QCOMPARE(f->comboMunicipio->currentText(), esperado);
    }
    FixtureCadastro::enter();
    QCOMPARE(fx.ler("ENDERECO", "CodMun"), QStringLiteral("354340"));

    // With the list open, typing moves its selection; Enter takes it.
    f->comboMunicipio->setFocus(Qt::TabFocusReason);
    FixtureCadastro::assentar();
    f->comboMunicipio->showPopup();
    // QTRY_VERIFY waits until the popup view is really shown before keys are sent to it.
    QTRY_VERIFY(f->comboMunicipio->view()->isVisible());
    digitarEm(f->comboMunicipio->view(), QStringLiteral("santos"));
    QCOMPARE(f->comboMunicipio->view()->currentIndex().data().toString(), QStringLiteral("354850 - Santos"));
    // Enter on the view takes the highlighted entry and closes the popup. Activating again gives
    // the main window its focus back.
    QTest::keyClick(f->comboMunicipio->view(), Qt::Key_Return);
    FixtureCadastro::ativar();
    QCOMPARE(f->comboMunicipio->currentText(), QStringLiteral("354850 - Santos"));
}

void TstUiCadastroPaginas::estadoSemArquivo()
{
    // The test expects the state at index 0 to be the one whose file was just removed. Opening the
    // municipality list must then stay empty and show no message.
    QVERIFY(QFile::remove(fx.pasta->caminho() + "/Dados/AC.txt"));
    TfrmCadastro *f = fx.novo(1, 2, "11222333000181");
    f->comboEstado->setCurrentIndex(0);
    f->comboMunicipio->showPopup();
    f->comboMunicipio->hidePopup();
    QCOMPARE(f->comboMunicipio->count(), 0);
    QVERIFY(Modal::mensagensVistas().isEmpty());
}

void TstUiCadastroPaginas::pendenciasDosControles()
{
    TfrmCadastro *f = fx.novo(1, 2, "11222333000181");
    // For this registration type, the pending list begins with ", " and joins the missing field
    // labels in form order.
    QCOMPARE(f->VerificarPendencias(),
             QString(", Razão Social, Capital Social, Data Última Integralização, Responsável Legal, "
                     "Natureza Jurídica, Endereço, Estado, Município, CEP, Atividades"));
    f->editRazaoSocial->setText("Razao");
    f->editCapitalSocial->setValor(10);
    // A partial date "12" and a filled CEP mask count as given. Only nature, state, municipality
    // and activities remain pending.
    f->dataIntegralizacao->setTexto("12");
    f->editResponsavelLegal->setText("Resp");
    f->editEndereco->setText("Rua");
    f->mascaraCep->setTexto("49000000");
    QCOMPARE(f->VerificarPendencias(), QString(", Natureza Jurídica, Estado, Município, Atividades"));
    // The first form is closed and the queued work is run before a second registration is started.
    fx.principal->fecharCadastro();
    FixtureCadastro::assentar();

    // The date of document "24" has not been entered yet.
    f = fx.novo(0, 0, "11144477735");
    QCOMPARE(f->VerificarPendencias(),
             QString("Nome, Endereço, Estado, Município, CEP, Atividades, Datas de emissão dos documentos."));
}

// QTEST_MAIN creates the QApplication and runs every private slot. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TstUiCadastroPaginas)
#include "tst_ui_cadastro_paginas.moc"
