// The registration form: layout by category, first activation, store and
// load, reopening, and the field rules (Enter walk, CPF/CNPJ, CEP, date).
#include "tst_ui_cadastro_apoio.h"
#include <QTabBar>

#include "form/TCurrencyEdit.h"
#include "lookup/TfrmFornecimento.h"
#include "print/Ficha.h"
#include "shell/TfrmRespInfor.h"

#include <QAction>
#include <QLabel>
#include <QTableWidget>

namespace {

// Turns each key name into a "key=" line, the form of a key stored with an empty value.
QStringList chavesVazias(const QStringList &chaves)
{
    QStringList l;
    for (const QString &c : chaves)
        l << c + QLatin1Char('=');
    return l;
}

// The store keys after FORNECEDOR, all empty (blank CEP mask).
QStringList restoDoArmazenamento()
{
    // The tests compare the file line by line, so these sections and keys must appear in exactly
    // this order. Only Cep holds a value, the blank mask.
    QStringList l;
    l << "[ENDERECO]" << chavesVazias({"RuaAvPc", "Bairro", "Uf", "CodMun", "NmMun"})
      << "Cep=     -    " << "CxPostal="
      << "[TEL]" << chavesVazias({"Ddd", "Num"})
      << "[FAX]" << chavesVazias({"Ddd", "Num"})
      << "[OUTROSCONTATOS]" << "Email="
      << "[ENTFISC]" << chavesVazias({"NmFisc", "NumFisc"})
      << "[DADOSRESP]" << chavesVazias({"Nome", "Cargo", "LocDT"});
    return l;
}

// The Base colour of a field's palette. The tests read it to tell the focus colour (255, 255, 217)
// from the colour of a field that has been left (255, 255, 255).
QColor fundo(QWidget *w) { return w->palette().color(QPalette::Base); }

}

// init and cleanup run around every slot, so each test opens its own form through fx.novo or
// fx.reabrir on a fresh fixture.
class TstUiCadastro : public QObject {
    Q_OBJECT
    FixtureCadastro fx;

private slots:
    void init() { fx.iniciar(); }
    void cleanup() { fx.encerrar(); }

    void novaEmpresaPrimeiraAtivacao();
    void novaPessoaFisica();
    void idaEVoltaEReabertura();
    void categoriaAusenteNaAtivacao();
    void enterPercorreOsCampos_data();
    void enterPercorreOsCampos();
    void focoEmOutraJanelaNaoGrava();
    void cnpjECpfAoSair();
    void cepIncompletoNaoSai();
    void mascaraIncompleta_data();
    void mascaraIncompleta();
    void dataUltimaIntegracao();
    void datasRecusadas_data();
    void datasRecusadas();
    void fecharDesabilitaComandos();
    void focoQueVoltaAntesDaSaida();
};

// Opens a new registration with category 1 and CodTpCad 2. The first activation must store the
// whole empty skeleton at once, with the CNPJ formatted and the category in SISTEMA.
void TstUiCadastro::novaEmpresaPrimeiraAtivacao()
{
    TfrmCadastro *f = fx.novo(1, 2, "11222333000181");

    QStringList esperado;
    esperado << "[FORNECEDOR]" << "Codigo=11.222.333/0001-81"
             << chavesVazias({"RazaoNm", "NmFant", "InscMun", "InscEst", "CapSoc"})
             << "DtUltInteg=  /  /    " << "RespLegal=" << "NatJur=" << restoDoArmazenamento()
             << "[SISTEMA]" << "CodTpCad=2" << "Categoria=1";
    // The file is compared both as parsed lines and as the exact bytes in the code page, so key
    // order, blank masks and line ends must all match.
    QCOMPARE(fx.linhas(), esperado);
    QCOMPARE(fx.pasta->bytesIni(), linhasCp1252(esperado));

    QCOMPARE(f->mascaraCodigo->Texto(), QString("11.222.333/0001-81"));
    QCOMPARE(f->paginas->currentWidget(), f->paginaIdentificacao);
    // The focus starts on the name field, Edit2, not on the code given at creation.
    QCOMPARE(FixtureCadastro::nomeFoco(), QString("Edit2"));
    QCOMPARE(fx.principal->categoria, 1);
    QCOMPARE(fx.principal->respConfirmado, 0);

    // Company layout.
    QCOMPARE(f->rotuloCodigo->text(), QString("CNPJ"));
    QCOMPARE(f->rotuloNome->text(), QString("Razão Social"));
    for (QWidget *w : {(QWidget *)f->editNomeFantasia, (QWidget *)f->editInscricaoEstadual, (QWidget *)f->editCapitalSocial,
                       (QWidget *)f->dataIntegralizacao, (QWidget *)f->editResponsavelLegal})
        QVERIFY2(w->isVisible(), qPrintable(w->objectName()));
    // The positions depend on the layout. A person's InscMun field sits at y 112 with the
    // activities link at x 365, while a company's sits at y 152 with the link at x 540.
    QCOMPARE(f->editInscricaoMunicipal->geometry().topLeft(), QPoint(9, 152));
    QCOMPARE(f->linkAtividades->x(), 540);
    // The company list leaves out "07 - Pessoa Física", which gives 15 of the 16 natures, and no
    // nature is selected yet.
    QCOMPARE(f->comboNaturezaJuridica->count(), 15);
    QCOMPARE(f->comboNaturezaJuridica->findText("07 - Pessoa Física"), -1);
    QCOMPARE(f->comboNaturezaJuridica->currentIndex(), -1);
    QVERIFY(f->comboNaturezaJuridica->isEnabled());
    // With no nature chosen, the representatives page is shown and the documents page stays
    // hidden.
    QVERIFY(f->paginas->isTabVisible(f->paginas->indexOf(f->paginaRepresentantes)));
    QVERIFY(!f->paginas->isTabVisible(f->paginas->indexOf(f->paginaDocumentos)));
    QCOMPARE(f->comboEstado->count(), 27);
    // The code field has its own yellow base and a bold font, unlike the other fields.
    QCOMPARE(f->mascaraCodigo->palette().color(QPalette::Base), QColor(255, 255, 128));
    QVERIFY(f->mascaraCodigo->font().bold());

    // Supply-type label and commands of an open registration.
    QLabel *l = fx.principal->rotuloTipoFornecimento;
    QCOMPARE(l->text(), QString("Fornecedor de Bens e de Serviços"));
    QVERIFY(l->isVisible());
    QCOMPARE(l->x(), 620);
    QVERIFY(l->font().italic());
    QCOMPARE(l->palette().color(QPalette::Window), QColor(192, 192, 192));
    QCOMPARE(l->palette().color(QPalette::WindowText), QColor(0, 128, 0));
    // While a registration is open, Open is disabled and close, clear, print and save are enabled.
    QVERIFY(!fx.principal->barraAbrir->isEnabled());
    for (QAction *a : {fx.principal->barraFechar, fx.principal->barraLimpar, fx.principal->barraImprimir,
                       fx.principal->barraSalvarEmDisco})
        QVERIFY2(a->isEnabled(), qPrintable(a->objectName()));

    // A second activation removes no further legal nature.
    f->FormActivate();
    QCOMPARE(f->comboNaturezaJuridica->count(), 15);
    // The second activation also writes no bytes and shows no message.
    QCOMPARE(fx.pasta->bytesIni(), linhasCp1252(esperado));
    QVERIFY(Modal::mensagensVistas().isEmpty());
}

// A new person gets NatJur=07 and the six DOCS sections of that nature, written at the first
// activation, with QtdeDocs counting them. The company-only keys are not written at all.
void TstUiCadastro::novaPessoaFisica()
{
    TfrmCadastro *f = fx.novo(0, 0, "11144477735");

    QStringList esperado;
    esperado << "[FORNECEDOR]" << "Codigo=111.444.777-35" << "RazaoNm=" << "InscMun=" << "NatJur=07"
             << restoDoArmazenamento();
    const QStringList codigos = {"04", "06", "12", "14", "24", "29"};
    for (int i = 0; i < codigos.size(); ++i)
        esperado << QString("[DOCS%1]").arg(i) << "CodDoc=" + codigos.at(i);
    esperado << "[SISTEMA]" << "QtdeDocs=6" << "CodTpCad=0" << "Categoria=0";
    QCOMPARE(fx.linhas(), esperado);

    // Natural person's layout.
    QCOMPARE(f->rotuloCodigo->text(), QString("CPF"));
    QCOMPARE(f->rotuloNome->text(), QString("Nome"));
    for (QWidget *w : {(QWidget *)f->editNomeFantasia, (QWidget *)f->rotuloNomeFantasia, (QWidget *)f->editInscricaoEstadual,
                       (QWidget *)f->editCapitalSocial, (QWidget *)f->dataIntegralizacao, (QWidget *)f->editResponsavelLegal,
                       (QWidget *)f->rotuloResponsavelLegal})
        QVERIFY2(w->isHidden(), qPrintable(w->objectName()));
    QCOMPARE(f->editInscricaoMunicipal->geometry().topLeft(), QPoint(9, 112));
    QCOMPARE(f->rotuloInscricaoMunicipal->y(), 96);
    QCOMPARE(f->linkAtividades->x(), 365);
    QCOMPARE(f->comboNaturezaJuridica->currentText(), QString("07 - Pessoa Física"));
    QCOMPARE(f->comboNaturezaJuridica->count(), 16);
    QVERIFY(!f->comboNaturezaJuridica->isEnabled());
    QTabWidget *t = f->paginas;
    QVERIFY(!t->isTabVisible(t->indexOf(f->paginaRepresentantes)));
    QVERIFY(t->isTabVisible(t->indexOf(f->paginaDocumentos)));
    QCOMPARE(t->tabText(t->indexOf(f->paginaDocumentos)), QString("Documentos &Exigidos"));
    // Six rows, the date only on the row of document 24.
    for (int k = 0; k < 19; ++k) {
        QCOMPARE(!f->rotulosDocumentos.at(k)->isHidden(), k < 6);
        QCOMPARE(!f->datasDocumentos.at(k)->isHidden(), k == 4);
    }
    QVERIFY(f->rotulosDocumentos.at(4)->text().startsWith("24 Prova de quitação com a Fazenda Federal"));
    QCOMPARE(fx.principal->rotuloTipoFornecimento->text(), QString("Fornecedor de Bens"));
    QCOMPARE(fx.principal->categoria, 0);
}

void TstUiCadastro::idaEVoltaEReabertura()
{
    TfrmCadastro *f = fx.novo(1, 1, "11222333000181");
    QCOMPARE(FixtureCadastro::nomeFoco(), QString("Edit2"));
    // The typed name is stored as soon as Enter leaves the field, before the form is closed.
    QTest::keyClicks(f->editRazaoSocial, "Construtora Exemplo Ltda");
    FixtureCadastro::enter();
    QCOMPARE(fx.ler("FORNECEDOR", "RazaoNm"), QString("Construtora Exemplo Ltda"));

    fx.principal->spiFecharClick();
    FixtureCadastro::assentar();
    // Closing clears the global frmCadastro pointer.
    QVERIFY(!frmCadastro);
    // Values as another session would have left them, some in odd letter case.
    fx.gravar("FORNECEDOR", "NatJur", "16");
    fx.gravar("FORNECEDOR", "CapSoc", "1500,5");
    fx.gravar("FORNECEDOR", "DtUltInteg", "15/03/1999");
    fx.gravar("ENDERECO", "Uf", "sp");
    fx.gravar("ENDERECO", "CodMun", "3550");
    fx.gravar("ENDERECO", "Cep", "30100-000 ");
    fx.gravar("ENTFISC", "NmFisc", "Conselho Exemplo");
    // QtdeEntClass=1 limits the grid to ENTCLASSE0. ENTCLASSE1 exists in the file but must not be
    // read, so row 1 of the grid stays empty.
    fx.gravar("SISTEMA", "QtdeEntClass", "1");
    fx.gravar("ENTCLASSE0", "NmClasse", "Sindicato Exemplo");
    fx.gravar("ENTCLASSE0", "NumClasse", "987");
    fx.gravar("ENTCLASSE1", "NmClasse", "não lido");

    // The stored registration reopens.
    f = fx.reabrir();
    QVERIFY(f);

    // After reopening, the code field has no edit mask but still shows the CNPJ formatted.
    QCOMPARE(f->mascaraCodigo->editMask(), QString());
    QCOMPARE(f->mascaraCodigo->Texto(), QString("11.222.333/0001-81"));
    QCOMPARE(f->editRazaoSocial->text(), QString("Construtora Exemplo Ltda"));
    QCOMPARE(f->comboNaturezaJuridica->count(), 15);
    QCOMPARE(f->comboNaturezaJuridica->currentText(), QString("16 - Sociedade Limitada"));
    // The stored "sp" matches the entry "26 - SP" regardless of case. The municipality list then
    // holds that state's 645 entries, and the selected one has 3550 within its first six
    // characters.
    QCOMPARE(f->comboEstado->currentText(), QString("26 - SP"));
    QCOMPARE(f->comboMunicipio->count(), 645);
    QVERIFY(f->comboMunicipio->currentText().left(6).contains("3550"));
    QCOMPARE(f->mascaraCep->Texto(), QString("30100-000 "));
    // The stored "1500,5" reads back as 1500.5.
    QCOMPARE(f->editCapitalSocial->valor(), 1500.5);
    QCOMPARE(f->dataIntegralizacao->Texto(), QString("15/03/1999"));
    QCOMPARE(f->editEntidadeFiscalizadora->text(), QString("Conselho Exemplo"));
    QCOMPARE(f->gradeEntidadesClasse->item(0, 0)->text(), QString("Sindicato Exemplo"));
    QCOMPARE(f->gradeEntidadesClasse->item(0, 1)->text(), QString("987"));
    QCOMPARE(f->gradeEntidadesClasse->item(1, 0)->text(), QString());
    // The documents of the stored nature are listed again.
    QCOMPARE(fx.ler("SISTEMA", "QtdeDocs"), QString("14"));
    QVERIFY(f->paginas->isTabVisible(f->paginas->indexOf(f->paginaDocumentos)));
    QCOMPARE(fx.principal->rotuloTipoFornecimento->text(), QString("Fornecedor de Serviços"));
    QCOMPARE(FixtureCadastro::nomeFoco(), QString("Edit2"));

    // The next store writes the matched codes, in upper case.
    FixtureCadastro::enter();
    QCOMPARE(fx.ler("ENDERECO", "Uf"), QString("SP"));
    // CodMun is the first six characters of the chosen entry and NmMun the text from index 9 on.
    // This assumes entries of the form "123456 - Name".
    QCOMPARE(fx.ler("ENDERECO", "CodMun"), f->comboMunicipio->currentText().left(6));
    QCOMPARE(fx.ler("ENDERECO", "NmMun"), f->comboMunicipio->currentText().mid(9));
    QCOMPARE(fx.ler("FORNECEDOR", "NatJur"), QString("16"));

    // What the sheet prints comes from the controls as shown.
    const DadosFicha d = f->dadosFicha();
    QCOMPARE(d.categoria, 1);
    QCOMPARE(d.rotuloCodigo, QString("CNPJ"));
    QCOMPARE(d.codigo, QString("11.222.333/0001-81"));
    QCOMPARE(d.naturezas.size(), 15);
    QCOMPARE(d.uf, QString("26 - SP"));
    QCOMPARE(d.dataInteg, QString("15/03/1999"));
    // The printed capital is the text the field displays, not the stored "1500,5".
    QCOMPARE(d.capital, f->editCapitalSocial->textoExibido());
    QVERIFY(Modal::mensagensVistas().isEmpty());
}

void TstUiCadastro::categoriaAusenteNaAtivacao()
{
    // The file has no Categoria key, which the activation reports as an invalid empty value.
    fx.pasta->escreverIniLinhas({"[FORNECEDOR]", "Codigo=11.222.333/0001-81", "[SISTEMA]", "CodTpCad=0"});
    // The label is cleared first, so any text it shows afterwards could only have come from this
    // activation.
    fx.principal->rotuloTipoFornecimento->setText(QString());
    QVERIFY(!fx.reabrir());
    QCOMPARE(Modal::mensagensVistas(),
             QStringList{"Erro|O arquivo de cadastro tem um valor inválido em [SISTEMA] Categoria: \"\"."});
    // Activation stopped before the supply-type label, and no form stays.
    QVERIFY(fx.principal->rotuloTipoFornecimento->text().isEmpty());
    QVERIFY(!fx.principal->rotuloTipoFornecimento->isVisible());
}

void TstUiCadastro::enterPercorreOsCampos_data()
{
    // Each list ends with Edit2 again, so Enter after the last field wraps back to the name. The
    // person order skips the company-only fields and the nature combo, which is disabled for a
    // person.
    QTest::addColumn<int>("categoria");
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QStringList>("ordem");
    QTest::newRow("empresa") << 1 << "11222333000181"
                             << QStringList{"maskEdit1", "Edit2", "Edit3", "Edit10", "Edit9", "maskEdit2",
                                            "DateEdit1", "Edit7", "comboNatJur", "Edit11", "Edit13",
                                            "comboUf", "comboMun", "MaskEdit3", "Edit22", "Edit1",
                                            "Edit4", "Edit5", "Edit15", "Edit23", "Edit2"};
    QTest::newRow("pessoa") << 0 << "11144477735"
                            << QStringList{"maskEdit1", "Edit2", "Edit10", "Edit11", "Edit13", "comboUf",
                                           "comboMun", "MaskEdit3", "Edit22", "Edit1", "Edit4", "Edit5",
                                           "Edit15", "Edit23", "Edit2"};
}

void TstUiCadastro::enterPercorreOsCampos()
{
    QFETCH(int, categoria);
    QFETCH(QString, numero);
    QFETCH(QStringList, ordem);
    TfrmCadastro *f = fx.novo(categoria, 2, numero);

    // Text fields: what is typed there reaches the file when Enter leaves.
    const QHash<QString, QPair<QString, QString>> chave = {
        {"Edit2", {"FORNECEDOR", "RazaoNm"}}, {"Edit3", {"FORNECEDOR", "NmFant"}},
        {"Edit10", {"FORNECEDOR", "InscMun"}}, {"Edit9", {"FORNECEDOR", "InscEst"}},
        {"Edit7", {"FORNECEDOR", "RespLegal"}}, {"Edit11", {"ENDERECO", "RuaAvPc"}},
        {"Edit13", {"ENDERECO", "Bairro"}},    {"Edit22", {"ENDERECO", "CxPostal"}},
        {"Edit1", {"TEL", "Ddd"}},             {"Edit4", {"TEL", "Num"}},
        {"Edit5", {"FAX", "Ddd"}},             {"Edit15", {"FAX", "Num"}},
        {"Edit23", {"OUTROSCONTATOS", "Email"}}};

    // The walk starts from the code field, focused as if by a mouse click.
    f->mascaraCodigo->setFocus(Qt::MouseFocusReason);
    FixtureCadastro::assentar();
    // For each field but the last, the focus and the focus colour must be there. Text fields get a
    // value such as "3x" for i 3, and Enter must move to the next name, store the value and turn
    // the field white. Masks, dates and combos are passed with Enter untouched, and the code field
    // is skipped in the colour check because it keeps its yellow base.
    for (int i = 0; i + 1 < ordem.size(); ++i) {
        const QString nome = ordem.at(i);
        QCOMPARE(FixtureCadastro::nomeFoco(), nome);
        QWidget *w = FixtureCadastro::foco();
        if (nome != "maskEdit1")
            QCOMPARE(fundo(w), QColor(255, 255, 217));
        const QString valor = QString::number(i % 10) + "x";
        if (chave.contains(nome))
            QTest::keyClicks(w, valor);
        FixtureCadastro::enter();
        QCOMPARE(FixtureCadastro::nomeFoco(), ordem.at(i + 1));
        if (chave.contains(nome)) {
            QCOMPARE(fx.ler(chave[nome].first, chave[nome].second), valor);
            QCOMPARE(fundo(w), QColor(255, 255, 255));
        }
    }
    QVERIFY(Modal::mensagensVistas().isEmpty());
}

void TstUiCadastro::focoEmOutraJanelaNaoGrava()
{
    TfrmCadastro *f = fx.novo(1, 2, "11222333000181");
    QTest::keyClicks(f->editRazaoSocial, "Nome digitado");
    // The activities link opens a modal dialog: the focus goes to another
    // window, which is not leaving the field.
    bool abriu = false;
    // While the dialog is open, RazaoNm is still empty: moving to another window did not store the
    // typed name. Rejecting the dialog gives control back to the test.
    Modal::quandoClasse("TfrmFornecimento", [&](QWidget *w) {
        abriu = true;
        QCOMPARE(fx.ler("FORNECEDOR", "RazaoNm"), QString());
        static_cast<QDialog *>(w)->reject();
    });
    QTest::mouseClick(f->linkAtividades, Qt::LeftButton);
    QVERIFY(abriu);
    // The link sets the lookup to the activities reference file with lookup type 2.
    QCOMPARE(f->consulta.arqReferencia, QString("Atividade.txt"));
    QCOMPARE(f->consulta.tipoConsulta, 2);
    // Back in the form, the name field still has the focus and its focus colour, and nothing has
    // been stored.
    FixtureCadastro::ativar();
    FixtureCadastro::assentar();
    QCOMPARE(fx.ler("FORNECEDOR", "RazaoNm"), QString());
    QCOMPARE(FixtureCadastro::nomeFoco(), QString("Edit2"));
    QCOMPARE(fundo(f->editRazaoSocial), QColor(255, 255, 217));
    // Clicking another field of the form is leaving.
    QTest::mouseClick(f->editEndereco, Qt::LeftButton);
    FixtureCadastro::assentar();
    QCOMPARE(fx.ler("FORNECEDOR", "RazaoNm"), QString("Nome digitado"));
    QCOMPARE(fundo(f->editRazaoSocial), QColor(255, 255, 255));
}

void TstUiCadastro::cnpjECpfAoSair()
{
    {
        // A valid CNPJ left by a click elsewhere: the focus goes to the name.
        TfrmCadastro *f = fx.novo(1, 2, "11222333000181");
        QTest::mouseClick(f->mascaraCodigo, Qt::LeftButton);
        FixtureCadastro::assentar();
        QTest::mouseClick(f->editEndereco, Qt::LeftButton);
        FixtureCadastro::assentar();
        QCOMPARE(FixtureCadastro::nomeFoco(), QString("Edit2"));

        // An invalid CNPJ brings the previous number back; the passing field
        // does not store anything.
        QTest::mouseClick(f->mascaraCodigo, Qt::LeftButton);
        FixtureCadastro::assentar();
        // The file bytes before the edit. Every refusal below must leave them unchanged.
        const QByteArray antes = fx.pasta->bytesIni();
        QTest::keyClick(f->mascaraCodigo, Qt::Key_Home);
        // Typing from Home overwrites all fourteen digits with a number whose check digits are
        // wrong.
        QTest::keyClicks(f->mascaraCodigo, "11222333000100");
        QCOMPARE(f->mascaraCodigo->Texto(), QString("11.222.333/0001-00"));
        QTest::mouseClick(f->editEndereco, Qt::LeftButton);
        FixtureCadastro::assentar();
        FixtureCadastro::ativar();
        QCOMPARE(Modal::mensagensVistas(), QStringList{"Erro|CNPJ não é válido"});
        QCOMPARE(f->mascaraCodigo->Texto(), QString("11.222.333/0001-81"));
        QCOMPARE(FixtureCadastro::nomeFocoJanela(), QString("maskEdit1"));
        QCOMPARE(fx.pasta->bytesIni(), antes);

        // An incomplete number of a new registration cannot be left.
        QTest::keyClick(f->mascaraCodigo, Qt::Key_End);
        QTest::keyClick(f->mascaraCodigo, Qt::Key_Backspace);
        QTest::keyClick(f->mascaraCodigo, Qt::Key_Return);
        FixtureCadastro::assentar();
        FixtureCadastro::ativar();
        QCOMPARE(Modal::mensagensVistas(), QStringList{"Atenção|CNPJ incompleto."});
        QCOMPARE(FixtureCadastro::nomeFocoJanela(), QString("maskEdit1"));
        QCOMPARE(fx.pasta->bytesIni(), antes);
        // This form is closed so the second block can open a new one on the same fixture.
        fx.principal->fecharCadastro();
        FixtureCadastro::assentar();
    }
    {
        // An invalid CPF stays in the field, the focus with it.
        TfrmCadastro *f = fx.novo(0, 0, "11144477735");
        QTest::mouseClick(f->mascaraCodigo, Qt::LeftButton);
        FixtureCadastro::assentar();
        QTest::keyClick(f->mascaraCodigo, Qt::Key_Home);
        QTest::keyClicks(f->mascaraCodigo, "11144477700");
        QTest::keyClick(f->mascaraCodigo, Qt::Key_Return);
        FixtureCadastro::assentar();
        FixtureCadastro::ativar();
        QCOMPARE(Modal::mensagensVistas(), QStringList{"Erro|CPF não é válido"});
        // Unlike the CNPJ, the field keeps the invalid CPF text instead of bringing the previous
        // number back.
        QCOMPARE(f->mascaraCodigo->Texto(), QString("111.444.777-00"));
        QCOMPARE(FixtureCadastro::nomeFocoJanela(), QString("maskEdit1"));
        // The file keeps the CPF given at creation, because the invalid one is never stored.
        QCOMPARE(fx.ler("FORNECEDOR", "Codigo"), QString("111.444.777-35"));
    }
}

void TstUiCadastro::cepIncompletoNaoSai()
{
    TfrmCadastro *f = fx.novo(1, 2, "11222333000181");
    f->mascaraCep->setFocus(Qt::MouseFocusReason);
    FixtureCadastro::assentar();
    QTest::keyClick(f->mascaraCep, Qt::Key_Home);
    // Three digits leave the first five positions incomplete, so Enter is refused.
    QTest::keyClicks(f->mascaraCep, "490");
    FixtureCadastro::enter();
    FixtureCadastro::ativar();
    QCOMPARE(Modal::mensagensVistas(),
             QStringList{"Atenção|CEP incompleto: informe ao menos os cinco primeiros dígitos."});
    QCOMPARE(FixtureCadastro::nomeFocoJanela(), QString("MaskEdit3"));
    // The stored value is still the blank mask written at creation, which the fixture reads back
    // as "-".
    QCOMPARE(fx.ler("ENDERECO", "Cep"), QString("-"));

    // Five digits satisfy the mask; the blank suffix is stored as blanks.
    QTest::keyClicks(f->mascaraCep, "00");
    QCOMPARE(f->mascaraCep->Texto(), QString("49000-    "));
    FixtureCadastro::enter();
    QCOMPARE(FixtureCadastro::nomeFoco(), QString("Edit22"));
    // The file keeps the blank suffix as spaces.
    QVERIFY(fx.linhas().contains("Cep=49000-    "));
    QVERIFY(Modal::mensagensVistas().isEmpty());
}

// A changed masked field left with a required digit blank: a notice in
// Portuguese that says what is missing, the focus back in the field,
// nothing stored.
void TstUiCadastro::mascaraIncompleta_data()
{
    QTest::addColumn<int>("categoria");
    QTest::addColumn<QString>("numero");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("aviso");
    QTest::newRow("CPF") << 0 << "11144477735" << "maskEdit1" << "Atenção|CPF incompleto.";
    QTest::newRow("CNPJ") << 1 << "11222333000181" << "maskEdit1" << "Atenção|CNPJ incompleto.";
    QTest::newRow("CEP") << 0 << "11144477735" << "MaskEdit3"
                         << "Atenção|CEP incompleto: informe ao menos os cinco primeiros dígitos.";
}

void TstUiCadastro::mascaraIncompleta()
{
    QFETCH(int, categoria);
    QFETCH(QString, numero);
    QFETCH(QString, campo);
    QFETCH(QString, aviso);
    // The same form setup serves both fields. campo picks which masked field is changed.
    TfrmCadastro *f = fx.novo(categoria, 0, numero);
    TMaskEdit *m = campo == QLatin1String("maskEdit1") ? f->mascaraCodigo : f->mascaraCep;
    QTest::mouseClick(m, Qt::LeftButton);
    FixtureCadastro::assentar();
    const QByteArray antes = fx.pasta->bytesIni();
    // The CEP gets three digits typed from Home, while the code loses its last digit from End.
    // Either way a required position stays blank.
    if (m == f->mascaraCep) {
        QTest::keyClick(m, Qt::Key_Home);
        QTest::keyClicks(m, "301");
    } else {
        QTest::keyClick(m, Qt::Key_End);
        QTest::keyClick(m, Qt::Key_Backspace);
    }
    // Leaving by a click elsewhere must be refused the same way as leaving by Enter.
    QTest::mouseClick(f->editEndereco, Qt::LeftButton);
    FixtureCadastro::assentar();
    FixtureCadastro::ativar();
    QCOMPARE(Modal::mensagensVistas(), QStringList{aviso});
    QCOMPARE(FixtureCadastro::nomeFocoJanela(), campo);
    QCOMPARE(fx.pasta->bytesIni(), antes);
}

void TstUiCadastro::dataUltimaIntegracao()
{
    TfrmCadastro *f = fx.novo(1, 2, "11222333000181");
    f->dataIntegralizacao->setFocus(Qt::MouseFocusReason);
    FixtureCadastro::assentar();
    // Enter on the untouched blank date moves on to Edit7 with no message, so an empty date is
    // accepted.
    FixtureCadastro::enter();
    QCOMPARE(FixtureCadastro::nomeFoco(), QString("Edit7"));
    QVERIFY(Modal::mensagensVistas().isEmpty());

    f->dataIntegralizacao->setFocus(Qt::MouseFocusReason);
    FixtureCadastro::assentar();
    const QByteArray antes = fx.pasta->bytesIni();
    QTest::keyClick(f->dataIntegralizacao, Qt::Key_Home);
    // Typed from Home, the digits fill the mask in order and give day 31 of month 2, which does
    // not exist.
    QTest::keyClicks(f->dataIntegralizacao, "31022001");
    QCOMPARE(f->dataIntegralizacao->Texto(), QString("31/02/2001"));
    FixtureCadastro::enter();
    FixtureCadastro::ativar();
    QCOMPARE(Modal::mensagensVistas(), QStringList{"Erro|Data da última integralização inválida."});
    QCOMPARE(FixtureCadastro::nomeFocoJanela(), QString("DateEdit1"));
    // The refused field keeps the focus colour.
    QCOMPARE(fundo(f->dataIntegralizacao), QColor(255, 255, 217));
    QCOMPARE(fx.pasta->bytesIni(), antes);

    // Corrected, it leaves and is stored.
    QTest::keyClick(f->dataIntegralizacao, Qt::Key_Home);
    // Typing 28 over the day leaves the month and year as they were, which makes a real date that
    // is then stored.
    QTest::keyClicks(f->dataIntegralizacao, "28");
    FixtureCadastro::enter();
    QCOMPARE(fx.ler("FORNECEDOR", "DtUltInteg"), QString("28/02/2001"));
}

void TstUiCadastro::datasRecusadas_data()
{
    // The field (the date of the last payment of capital, or the emission
    // date of "09 Certidão Negativa do FGTS" on row 3 of a limited
    // company's list), the digits typed (null: the field is left untouched)
    // and the message; no message means the date is stored as shown.
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("digitos");
    QTest::addColumn<QString>("mensagem");

    // Dates are relative to the day the test runs. "Today" is accepted and "tomorrow" refused, so
    // dates in the future are rejected.
    const QDate hoje = QDate::currentDate();
    const QString amanha = hoje.addDays(1).toString("ddMMyyyy");
    const QString integ = "Erro|Data da última integralização inválida.";
    const QString fgts = "Erro|Data de emissão inválida: Certidão Negativa do FGTS.";
    for (const char *campo : {"DateEdit1", "DateEdit5"}) {
        const QString recusa = QString(campo) == "DateEdit1" ? integ : fgts;
        // Row names join the field and the case, such as "DateEdit5, amanhã".
        auto linha = [&](const char *nome, const QString &digitos, const QString &mensagem) {
            QTest::addRow("%s, %s", campo, nome) << QString(campo) << digitos << mensagem;
        };
        linha("31 de fevereiro", "31022001", recusa);
        linha("dia 45 do mês 13", "45132001", recusa);
        linha("amanhã", amanha, recusa);
        // Four digits leave the year blank, which is refused, while a fully blank field is
        // accepted.
        linha("sem o ano", "1205", recusa);
        linha("hoje", hoje.toString("ddMMyyyy"), QString());
        // A 29th of February is accepted in a leap year.
        linha("29 de fevereiro bissexto", "29022000", QString());
        linha("em branco", QString(), QString());
    }
}

void TstUiCadastro::datasRecusadas()
{
    QFETCH(QString, campo);
    QFETCH(QString, digitos);
    QFETCH(QString, mensagem);

    TfrmCadastro *f = fx.novo(1, 2, "11222333000181");
    f->comboNaturezaJuridica->setFocus(Qt::TabFocusReason);
    FixtureCadastro::assentar();
    // Choosing nature 16 fills the document list, so row 3 is the 09 certificate, whose date field
    // is DateEdit5.
    FixtureCadastro::escolher(f->comboNaturezaJuridica, "16");
    const bool integ = campo == "DateEdit1";
    TDateEdit *d = integ ? f->dataIntegralizacao : f->datasDocumentos.at(3);
    QCOMPARE(d->objectName(), campo);
    // Where the focus goes when the date is left, on the same page.
    QWidget *outro = integ ? static_cast<QWidget *>(f->editResponsavelLegal) : f->datasDocumentos.at(4);
    // The documents page is made current before its date field is focused.
    if (!integ) {
        f->paginas->setCurrentWidget(f->paginaDocumentos);
        FixtureCadastro::assentar();
    }
    d->setFocus(Qt::MouseFocusReason);
    FixtureCadastro::assentar();
    const QByteArray antes = fx.pasta->bytesIni();
    // A null digits value leaves the field exactly as it was, without even pressing Home.
    if (!digitos.isNull()) {
        QTest::keyClick(d, Qt::Key_Home);
        QTest::keyClicks(d, digitos);
    }
    // The shown text is taken before leaving, to compare it with what is stored or kept.
    const QString texto = d->Texto();
    outro->setFocus(Qt::MouseFocusReason);
    FixtureCadastro::assentar();
    FixtureCadastro::ativar();

    const QString secao = integ ? "FORNECEDOR" : "DOCS3";
    const QString chave = integ ? "DtUltInteg" : "DtEmissao";
    if (mensagem.isEmpty()) {
        QVERIFY(Modal::mensagensVistas().isEmpty());
        QCOMPARE(FixtureCadastro::nomeFocoJanela(), outro->objectName());
        // When the date is accepted, the file holds the shown text with its ends trimmed.
        QCOMPARE(fx.ler(secao, chave), texto.trimmed());
    } else {
        // Refused: the focus stays, nothing is stored.
        QCOMPARE(Modal::mensagensVistas(), QStringList{mensagem});
        QCOMPARE(FixtureCadastro::nomeFocoJanela(), campo);
        QCOMPARE(d->Texto(), texto);
        QCOMPARE(fx.pasta->bytesIni(), antes);
    }
}

void TstUiCadastro::fecharDesabilitaComandos()
{
    // Closing hides the supply-type label and reverses the command states. Open becomes enabled on
    // both the toolbar and the menu, while close, clear, print and save become disabled on both.
    fx.novo(1, 2, "11222333000181");
    QVERIFY(fx.principal->rotuloTipoFornecimento->isVisible());
    fx.principal->spiFecharClick();
    FixtureCadastro::assentar();
    QVERIFY(!fx.principal->rotuloTipoFornecimento->isVisible());
    QVERIFY(fx.principal->barraAbrir->isEnabled());
    QVERIFY(fx.principal->menuAbrir->isEnabled());
    for (QAction *a : {fx.principal->barraFechar, fx.principal->menuFechar, fx.principal->barraLimpar,
                       fx.principal->menuLimpar, fx.principal->barraImprimir, fx.principal->menuImprimir,
                       fx.principal->barraSalvarEmDisco, fx.principal->menuSalvarEmDisco})
        QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
}

// The slot defined after this macro still belongs to the class declared above, so its place in the
// file does not matter.
QTEST_MAIN(TstUiCadastro)

// The focus leaves the name field and comes back before the queued leaving
// runs: the field keeps the focus colour (the store still happens).
void TstUiCadastro::focoQueVoltaAntesDaSaida()
{
    TfrmCadastro *f = fx.novo(1, 2, "11222333000181");
    QCOMPARE(FixtureCadastro::nomeFoco(), QString("Edit2"));
    f->editRazaoSocial->setText(QStringLiteral("Construtora Exemplo Ltda"));
    // The focus moves to the tab bar and straight back before events are processed, so the leaving
    // of Edit2 is still queued when the field regains the focus.
    f->paginas->tabBar()->setFocus(Qt::TabFocusReason);
    f->editRazaoSocial->setFocus(Qt::TabFocusReason);
    FixtureCadastro::assentar();
    QCOMPARE(FixtureCadastro::nomeFoco(), QString("Edit2"));
    QCOMPARE(f->editRazaoSocial->palette().color(QPalette::Base), QColor(255, 255, 217));
    // The queued leaving still stores the text, even though the field was not turned white.
    QCOMPARE(fx.ler("FORNECEDOR", "RazaoNm"), QString("Construtora Exemplo Ltda"));
}

#include "tst_ui_cadastro.moc"
