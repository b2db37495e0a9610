// Type dialog, open/close/clear, print and save to disk, exit with a
// registration open: the shell's commands driven through the real windows
// in a temporary program folder.
#include "TestUtil.h"

#include "data/ArquivoIni.h"
#include "form/TfrmCadastro.h"
#include "app/Ambiente.h"
#include "app/Aplicacao.h"
#include "shell/JanelasAtuais.h"
#include "shell/TfrmFiltraCadastro.h"
#include "shell/TfrmInicial.h"
#include "shell/TfrmPrincipal.h"
#include "shell/TfrmRespInfor.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace {
bool respondido() { return QTest::qWaitFor([] { return Modal::concluido(); }, 8000); }

bool ativo(QWidget *d, const char *classe) { return d->inherits(classe) && d->isActiveWindow(); }

// Types each character into whatever has the focus, as a keyboard would.
void teclar(const QString &texto)
{
    for (QChar c : texto)
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
}

void clicarRadio(QAbstractButton *b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2)); }

QStringList secoes(const QString &arquivo)
{
    ArquivoIni ini(arquivo);
    return ini.listarSecoes();
}
}

class TstFluxos : public QObject {
    Q_OBJECT
    std::unique_ptr<PastaTeste> pasta;
    TfrmPrincipal *w = nullptr;

    // Open in an empty folder, answer the type dialog.
    void novoCadastro(int tipo, int cat, const QString &numero)
    {
        Modal::quando([](QWidget *d) { return ativo(d, "TfrmFiltraCadastro"); },
                      [=](QWidget *d) {
                          auto *f = qobject_cast<TfrmFiltraCadastro *>(d);
                          clicarRadio(f->grupoTpCad->button(tipo));
                          clicarRadio(f->grupoCat->button(cat));
                          QTest::keyClicks(f->MaskEdit1, numero);
                          QTest::mouseClick(f->Button2, Qt::LeftButton);
                      });
        w->spiNovo->trigger();
        QVERIFY(respondido());
        QTRY_VERIFY(frmCadastro && frmCadastro->isVisible());
    }

    void abrirGravado()
    {
        w->spiNovo->trigger();
        QVERIFY(frmCadastro);
        QVERIFY(frmCadastro->isVisible());
    }

    // Open-registration state when true, no-registration state otherwise.
    void conferirComandos(bool aberto)
    {
        QCOMPARE(w->spiNovo->isEnabled(), !aberto);
        QCOMPARE(w->Novo1->isEnabled(), !aberto);
        for (QAction *a : {w->spiFechar, w->Fechar1, w->spiLimpar, w->Limpar1, w->spiImprimir, w->Imprimir1,
                           w->spiSalvaremDisco, w->SalvaremDisco})
            QVERIFY2(a->isEnabled() == aberto, qPrintable(a->objectName()));
    }

    // Shows a type dialog on its own (not through the open command).
    TfrmFiltraCadastro *dialogoSolto()
    {
        auto *d = new TfrmFiltraCadastro(w);
        frmFiltraCadastro = d;
        d->show();
        d->activateWindow();
        if (!QTest::qWaitFor([d] { return QApplication::activeWindow() == d; }, 5000))
            return nullptr;
        return d;
    }

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
    void init()
    {
        pasta = std::make_unique<PastaTeste>();
        w = new TfrmPrincipal;
        w->mostrarInicial();
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
    }
    void cleanup()
    {
        Modal::coletarMensagens(false);
        Modal::mensagensVistas();
        QCOMPARE(Modal::descartar(), 0);
        delete frmFiltraCadastro.data();
        delete w;
        QTest::qWait(0);
        pasta.reset();
    }

    // ------------------------------------------------------- type dialog

    void tipoLayoutInicial()
    {
        TfrmFiltraCadastro *d = dialogoSolto();
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("Tipo de Cadastro"));
        QCOMPARE(d->size(), QSize(385, 109));
        QCOMPARE(d->grupoTpCad->checkedId(), -1);
        QCOMPARE(d->grupoCat->checkedId(), -1);
        QVERIFY(!d->Button2->isEnabled());
        QCOMPARE(d->Button1->text(), QStringLiteral("&Cancela"));
        QVERIFY(d->rdgTpCad->isAncestorOf(QApplication::focusWidget()));
        QCOMPARE(d->rdgTpCad->title(), QStringLiteral("&Cadastro de  "));
        QCOMPARE(d->grupoTpCad->button(2)->text(), QStringLiteral("Fornecedor de Bens e de Serviço"));
    }

    // Category first: labels set, dialog stays compact; a type then clears
    // the category again; type then category expands it.
    void tipoCategoriaAntesDoTipo()
    {
        TfrmFiltraCadastro *d = dialogoSolto();
        QVERIFY(d);
        clicarRadio(d->grupoCat->button(1));
        QCOMPARE(d->Label1->text(), QStringLiteral("Número do CNPJ"));
        QCOMPARE(d->Label3->text(), QStringLiteral(" 00.000.000/0000-00 -> Errado"));
        QCOMPARE(d->Label4->text(), QStringLiteral(" 00000000000000     -> Certo"));
        QCOMPARE(d->MaskEdit1->maxLength(), 14);
        QCOMPARE(d->height(), 109);
        clicarRadio(d->grupoTpCad->button(1));
        QCOMPARE(d->categoria, 1); // captured when the focus left the category group
        QCOMPARE(d->grupoCat->checkedId(), -1);
        QCOMPARE(d->height(), 109);
        clicarRadio(d->grupoCat->button(0));
        QCOMPARE(d->height(), 227);
        QCOMPARE(QApplication::focusWidget(), d->MaskEdit1);
        QCOMPARE(d->tpCad, 1);
        QCOMPARE(w->tpCad, 1);
        QCOMPARE(d->categoria, 0);
        QCOMPARE(w->categoria, 0);
        QCOMPARE(d->Label3->text(), QStringLiteral(" 000.000.000-00 -> Errado"));
        QCOMPARE(d->Label4->text(), QStringLiteral(" 00000000000    -> Certo"));
        QCOMPARE(d->MaskEdit1->palette().color(QPalette::Base), QColor(255, 255, 217));
    }

    // The key rule is judged before the key lands.
    void tipoTeclas_data()
    {
        QTest::addColumn<int>("cat");
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<bool>("backspace");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("okLigado");
        QTest::newRow("CPF 11 dígitos") << 0 << "11144477735" << false << "11144477735" << true;
        QTest::newRow("CPF 10 dígitos") << 0 << "1114447773" << false << "1114447773" << false;
        QTest::newRow("CPF formatado cortado") << 0 << "000.000.000-00" << false << "000.000.000" << true;
        QTest::newRow("Backspace aos 10") << 0 << "1114447773" << true << "111444777" << true;
        QTest::newRow("letras em maiúsculas") << 0 << "1114447773a" << false << "1114447773A" << true;
        QTest::newRow("CNPJ 14") << 1 << "11222333000181" << false << "11222333000181" << true;
        QTest::newRow("CNPJ 13") << 1 << "1122233300018" << false << "1122233300018" << false;
        QTest::newRow("CNPJ alfanumérico") << 1 << "12abc34501de35" << false << "12ABC34501DE35" << true;
    }
    void tipoTeclas()
    {
        QFETCH(int, cat);
        QFETCH(QString, teclas);
        QFETCH(bool, backspace);
        QFETCH(QString, texto);
        QFETCH(bool, okLigado);
        TfrmFiltraCadastro *d = dialogoSolto();
        QVERIFY(d);
        clicarRadio(d->grupoTpCad->button(0));
        clicarRadio(d->grupoCat->button(cat));
        teclar(teclas);
        if (backspace)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        QCOMPARE(d->MaskEdit1->text(), texto);
        QCOMPARE(d->Button2->isEnabled(), okLigado);
        if (okLigado)
            QCOMPARE(QApplication::focusWidget(), d->Button2);
    }

    // Ok with a number that fails the check: message, field emptied, Ok off.
    void tipoNumeroInvalido_data()
    {
        QTest::addColumn<int>("cat");
        QTest::addColumn<QString>("teclas");
        QTest::addColumn<bool>("backspace");
        QTest::addColumn<bool>("trocarCategoria");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("dígito errado") << 0 << "11144477734" << false << false << "Número do CPF não é válido";
        QTest::newRow("Backspace aos 10") << 0 << "1114447773" << true << false << "Número do CPF não é válido";
        QTest::newRow("com letra") << 0 << "1114447773a" << false << false << "Número do CPF não é válido";
        QTest::newRow("categoria trocada") << 0 << "11144477735" << false << true << "Número do CNPJ não é válido";
    }
    void tipoNumeroInvalido()
    {
        QFETCH(int, cat);
        QFETCH(QString, teclas);
        QFETCH(bool, backspace);
        QFETCH(bool, trocarCategoria);
        QFETCH(QString, mensagem);
        TfrmFiltraCadastro *d = dialogoSolto();
        QVERIFY(d);
        clicarRadio(d->grupoTpCad->button(2));
        clicarRadio(d->grupoCat->button(cat));
        teclar(teclas);
        if (backspace)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        if (trocarCategoria) {
            clicarRadio(d->grupoCat->button(1));
            QVERIFY(d->MaskEdit1->text().isEmpty()); // emptied, but Ok stays on
        }
        QVERIFY(d->Button2->isEnabled());
        QString titulo, texto;
        Modal::responderMensagem(1, &titulo, &texto);
        QTest::mouseClick(d->Button2, Qt::LeftButton);
        QVERIFY(respondido());
        QCOMPARE(titulo, QStringLiteral("Erro"));
        QCOMPARE(texto, mensagem);
        QVERIFY(d->MaskEdit1->text().isEmpty());
        QVERIFY(!d->Button2->isEnabled());
        QVERIFY(d->isVisible());
        QVERIFY(!frmCadastro);
        QVERIFY(!pasta->iniExiste());
    }

    void tipoCanceladoNaoDeixaArquivo_data()
    {
        QTest::addColumn<bool>("caixaFechar");
        QTest::newRow("Cancela") << false;
        QTest::newRow("caixa de fechar") << true;
    }
    void tipoCanceladoNaoDeixaArquivo()
    {
        QFETCH(bool, caixaFechar);
        Modal::quando([](QWidget *d) { return ativo(d, "TfrmFiltraCadastro"); },
                      [=](QWidget *d) {
                          auto *f = qobject_cast<TfrmFiltraCadastro *>(d);
                          clicarRadio(f->grupoTpCad->button(0));
                          clicarRadio(f->grupoCat->button(0));
                          QTest::keyClicks(f->MaskEdit1, QStringLiteral("111444777"));
                          if (caixaFechar)
                              f->close();
                          else
                              QTest::mouseClick(f->Button1, Qt::LeftButton);
                      });
        w->spiNovo->trigger();
        QVERIFY(respondido());
        QCOMPARE(w->novoCadastro, 1);
        QVERIFY(!pasta->iniExiste());
        QVERIFY(!frmCadastro);
        QVERIFY(frmInicial);
        QVERIFY(frmFiltraCadastro); // the dialog object outlives its window
        conferirComandos(false);
    }

    // ------------------------------------------------ open, close, clear

    void novoAbreFormulario()
    {
        novoCadastro(2, 1, QStringLiteral("11222333000181"));
        QCOMPARE(w->novoCadastro, 1);
        QVERIFY(frmFiltraCadastro && !frmFiltraCadastro->isVisible());
        QTRY_VERIFY(!frmInicial);
        QCOMPARE(w->mdiArea->subWindowList().size(), 1);
        QVERIFY(w->mdiArea->subWindowList().first()->isMaximized());
        QVERIFY(w->cadastroAtivo());
        conferirComandos(true);
        ArquivoIni ini(pasta->arquivoIni());
        QCOMPARE(ini.lerTexto(QStringLiteral("FORNECEDOR"), QStringLiteral("Codigo")), QStringLiteral("11.222.333/0001-81"));
        QCOMPARE(ini.lerTexto(QStringLiteral("SISTEMA"), QStringLiteral("CodTpCad")), QStringLiteral("2"));
        QCOMPARE(ini.lerTexto(QStringLiteral("SISTEMA"), QStringLiteral("Categoria")), QStringLiteral("1"));
    }

    void onzeZerosAbrem()
    {
        novoCadastro(0, 0, QStringLiteral("00000000000"));
        ArquivoIni ini(pasta->arquivoIni());
        QCOMPARE(ini.lerTexto(QStringLiteral("FORNECEDOR"), QStringLiteral("Codigo")), QStringLiteral("000.000.000-00"));
    }

    // Close stores first; open brings the registration back as it was.
    void fecharGravaEReabre()
    {
        novoCadastro(1, 0, QStringLiteral("11144477735"));
        frmCadastro->Edit2->setFocus();
        QTest::keyClicks(frmCadastro->Edit2, QStringLiteral("Jose da Silva"));
        QPointer<TfrmCadastro> antigo = frmCadastro.data();
        w->spiFechar->trigger();
        QTRY_VERIFY(antigo.isNull());
        QVERIFY(!frmCadastro);
        QVERIFY(frmInicial);
        QCOMPARE(w->mdiArea->subWindowList().size(), 1);
        conferirComandos(false);
        QVERIFY(!w->Label1->isVisible());
        QCOMPARE(ArquivoIni(pasta->arquivoIni()).lerTexto(QStringLiteral("FORNECEDOR"), QStringLiteral("RazaoNm")),
                 QStringLiteral("Jose da Silva"));

        abrirGravado();
        QCOMPARE(w->novoCadastro, 0);
        QCOMPARE(frmFiltraCadastro->categoria, 0);
        QCOMPARE(frmCadastro->Edit2->text(), QStringLiteral("Jose da Silva"));
        QTRY_VERIFY(!frmInicial);
        conferirComandos(true);
    }

    // The worked example re-saved by an editor as UTF-8 with its byte-order
    // mark opens as the stored registration (no type dialog, no message),
    // and what closing leaves on disk is Windows-1252, byte for byte what
    // the same registration opened and closed from Windows-1252 leaves.
    void utf8ComMarcaAbre()
    {
        QByteArray depois[2];
        for (int utf8 = 0; utf8 < 2; ++utf8) {
            pasta->escreverIni(utf8 ? linhasUtf8ComMarca(exemploEmpresa()) : linhasCp1252(exemploEmpresa()));
            QCOMPARE(ArquivoIni(pasta->arquivoIni()).lidoComoUtf8(), bool(utf8));
            QStringList modais;
            Modal::quando([](QWidget *) { return true; },
                          [&](QWidget *d) {
                              modais << QString::fromLatin1(d->metaObject()->className());
                              d->close();
                          });
            abrirGravado();
            QCOMPARE(Modal::descartar(), 1); // no modal window came up
            QCOMPARE(modais, QStringList());
            QCOMPARE(w->novoCadastro, 0);
            QCOMPARE(frmFiltraCadastro->categoria, 1);
            QCOMPARE(frmCadastro->Edit2->text(), QStringLiteral("Construtora Exemplo Ltda"));
            QCOMPARE(frmCadastro->Edit7->text(), QStringLiteral("João Exemplo"));
            QCOMPARE(frmCadastro->Edit11->text(), QStringLiteral("Rua das Acácias, 100"));
            QPointer<TfrmCadastro> f = frmCadastro.data();
            w->spiFechar->trigger();
            QTRY_VERIFY(f.isNull());
            depois[utf8] = pasta->bytesIni();
            QVERIFY(!ArquivoIni(pasta->arquivoIni()).lidoComoUtf8());
        }
        QVERIFY(depois[1].contains("RespLegal=Jo\xE3o Exemplo\r\n"));
        QCOMPARE(depois[1], depois[0]);
    }

    // A stored code longer than 14 characters is a company.
    void categoriaPeloCodigo_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<int>("categoria");
        QTest::newRow("14") << "111.444.777-35" << 0;
        QTest::newRow("14 com brancos") << "  111.444.777-35  " << 0;
        QTest::newRow("15") << "111.444.777-351" << 1;
        QTest::newRow("18") << "11.222.333/0001-81" << 1;
    }
    void categoriaPeloCodigo()
    {
        QFETCH(QString, codigo);
        QFETCH(int, categoria);
        pasta->escreverIniLinhas({QStringLiteral("[FORNECEDOR]"), QStringLiteral("Codigo=") + codigo,
                                  QStringLiteral("[SISTEMA]"), QStringLiteral("Categoria=%1").arg(categoria)});
        Modal::coletarMensagens();
        abrirGravado();
        QCOMPARE(frmFiltraCadastro->categoria, categoria);
        QVERIFY(!frmFiltraCadastro->isVisible());
        QCOMPARE(Modal::mensagensVistas(), QStringList());
    }

    // A file without "FORNECEDOR" is no registration: the type dialog.
    void semFornecedorPedeTipo()
    {
        pasta->escreverIniLinhas({QStringLiteral("[EXTRA]"), QStringLiteral("A=1")});
        const QByteArray antes = pasta->bytesIni();
        bool viu = false;
        Modal::quando([](QWidget *d) { return ativo(d, "TfrmFiltraCadastro"); },
                      [&](QWidget *d) {
                          viu = true;
                          d->close();
                      });
        w->spiNovo->trigger();
        QVERIFY(respondido());
        QVERIFY(viu);
        QCOMPARE(w->novoCadastro, 1);
        QCOMPARE(pasta->bytesIni(), antes);
    }

    // Clearing erases exactly the listed sections (numbered ones 0..N).
    void reiniciarApagaSoAsSecoesDaLista()
    {
        pasta->escreverIniLinhas({
            QStringLiteral("[EXTRA]"), QStringLiteral("Fica=1"),
            QStringLiteral("[FORNECEDOR]"), QStringLiteral("Codigo=111.444.777-35"),
            QStringLiteral("[ENDERECO]"), QStringLiteral("Uf=MG"),
            QStringLiteral("[TEL]"), QStringLiteral("Ddd=31"),
            QStringLiteral("[FAX]"), QStringLiteral("Ddd=31"),
            QStringLiteral("[CEL]"), QStringLiteral("Num=9"),
            QStringLiteral("[OUTROSCONTATOS]"), QStringLiteral("Email=a@b"),
            QStringLiteral("[ENTFISC]"), QStringLiteral("NmFisc=X"),
            QStringLiteral("[DADOSRESP]"), QStringLiteral("Nome=Y"),
            QStringLiteral("[SISTEMA]"), QStringLiteral("QtdeAtiv=1"), QStringLiteral("QtdeEntClass=3"),
            QStringLiteral("QtdeSocio=0"), QStringLiteral("QtdeDocs=2"),
            QStringLiteral("[ATIVIDADE0]"), QStringLiteral("Codigo=001"),
            QStringLiteral("[ATIVIDADE1]"), QStringLiteral("Codigo=002"),
            QStringLiteral("[ATIVIDADE2]"), QStringLiteral("Codigo=003"),
            QStringLiteral("[ENTCLASSE2]"), QStringLiteral("NmClasse=E"),
            QStringLiteral("[SOCIO0]"), QStringLiteral("Nm=S"),
            QStringLiteral("[SOCIO1]"), QStringLiteral("Nm=S"),
            QStringLiteral("[PAE0]"), QStringLiteral("Nm=P"),
            QStringLiteral("[REPRE1]"), QStringLiteral("Nm=R"),
            QStringLiteral("[REPRE2]"), QStringLiteral("Nm=R"),
            QStringLiteral("[REPRE3]"), QStringLiteral("Nm=R"),
            QStringLiteral("[DOCS2]"), QStringLiteral("CodDoc=07"),
            QStringLiteral("[DOCS3]"), QStringLiteral("CodDoc=09"),
        });
        w->AbrirIni();
        w->ReiniciarCadastro();
        w->FecharIni();
        QCOMPARE(linhasDeBytes(pasta->bytesIni()),
                 (QStringList{QStringLiteral("[EXTRA]"), QStringLiteral("Fica=1"),
                              QStringLiteral("[ATIVIDADE2]"), QStringLiteral("Codigo=003"),
                              QStringLiteral("[SOCIO1]"), QStringLiteral("Nm=S"),
                              QStringLiteral("[PAE0]"), QStringLiteral("Nm=P"),
                              QStringLiteral("[REPRE3]"), QStringLiteral("Nm=R"),
                              QStringLiteral("[DOCS3]"), QStringLiteral("CodDoc=09")}));
    }

    void limparOk()
    {
        novoCadastro(0, 0, QStringLiteral("11144477735"));
        {
            ArquivoIni ini(pasta->arquivoIni());
            ini.gravarTexto(QStringLiteral("EXTRA"), QStringLiteral("Fica"), QStringLiteral("sim"));
        }
        QString titulo, texto;
        bool tipoDeNovo = false;
        Modal::responderMensagem(1, &titulo, &texto);
        Modal::quando([](QWidget *d) { return ativo(d, "TfrmFiltraCadastro"); },
                      [&](QWidget *d) {
                          tipoDeNovo = d == frmFiltraCadastro.data() && d->height() == 109;
                          d->close();
                      });
        w->spiLimpar->trigger();
        QVERIFY(respondido());
        QCOMPARE(titulo, QStringLiteral("Atenção"));
        QCOMPARE(texto, QStringLiteral("Deseja mesmo limpar todos os campos e reiniciar o Cadastro ?"));
        QVERIFY(tipoDeNovo);
        QCOMPARE(secoes(pasta->arquivoIni()), QStringList{QStringLiteral("EXTRA")});
        QVERIFY(frmInicial);
        QTRY_COMPARE(w->mdiArea->subWindowList().size(), 1);
        conferirComandos(false);
    }

    void limparCancelar()
    {
        novoCadastro(0, 0, QStringLiteral("11144477735"));
        const QByteArray antes = pasta->bytesIni();
        QPointer<TfrmCadastro> f = frmCadastro.data();
        Modal::responderMensagem(2);
        w->spiLimpar->trigger();
        QVERIFY(respondido());
        QCOMPARE(pasta->bytesIni(), antes);
        QVERIFY(f && f->isVisible());
        conferirComandos(true);
    }

    // A count that is not a number stops the clear half-way: conversion
    // message, form closed, no background child, no type dialog.
    void limparComContagemInvalida()
    {
        pasta->escreverIniLinhas({QStringLiteral("[FORNECEDOR]"), QStringLiteral("Codigo=111.444.777-35"),
                                  QStringLiteral("[SISTEMA]"), QStringLiteral("Categoria=0"), QStringLiteral("QtdeAtiv=1"),
                                  QStringLiteral("[ATIVIDADE0]"), QStringLiteral("Codigo=001"),
                                  QStringLiteral("[DOCS0]"), QStringLiteral("CodDoc=04")});
        Modal::coletarMensagens();
        abrirGravado();
        QCOMPARE(Modal::mensagensVistas(), QStringList());
        // Activation rebuilt the document list; spoil its count afterwards.
        ArquivoIni(pasta->arquivoIni()).gravarTexto(QStringLiteral("SISTEMA"), QStringLiteral("QtdeDocs"), QStringLiteral("x"));
        QPointer<TfrmCadastro> f = frmCadastro.data();
        Modal::responderMensagem(1);
        w->spiLimpar->trigger();
        QVERIFY(respondido());
        QCOMPARE(Modal::mensagensVistas(),
                 QStringList{QStringLiteral("Erro|Existem datas de emissão inválidas em Documentos exigidos.")});
        QTRY_VERIFY(f.isNull());
        QVERIFY(!frmCadastro);
        QVERIFY(!frmInicial);
        QCOMPARE(w->mdiArea->subWindowList().size(), 0);
        conferirComandos(false);
        const QStringList resto = secoes(pasta->arquivoIni());
        QVERIFY(!resto.contains(QStringLiteral("FORNECEDOR")));
        QVERIFY(!resto.contains(QStringLiteral("ATIVIDADE0")));
        QVERIFY(resto.contains(QStringLiteral("SISTEMA")));
        QVERIFY(resto.contains(QStringLiteral("DOCS0")));
    }

    // Exit with Ok while the form is open stores the field being typed.
    void sairGravaFormulario()
    {
        novoCadastro(0, 0, QStringLiteral("11144477735"));
        frmCadastro->Edit2->setFocus();
        QTest::keyClicks(frmCadastro->Edit2, QStringLiteral("Ana Sem Sair"));
        Modal::responderMensagem(2);
        w->Sair1->trigger();
        QVERIFY(respondido());
        QVERIFY(w->isVisible());
        QVERIFY(frmCadastro && frmCadastro->Edit2->text() == QStringLiteral("Ana Sem Sair"));
        Modal::responderMensagem(1);
        w->close();
        QVERIFY(respondido());
        QVERIFY(!w->isVisible());
        QCOMPARE(ArquivoIni(pasta->arquivoIni()).lerTexto(QStringLiteral("FORNECEDOR"), QStringLiteral("RazaoNm")),
                 QStringLiteral("Ana Sem Sair"));
    }

    // ------------------------------------------------ print and save

    void pendenciasRecusam_data()
    {
        QTest::addColumn<bool>("imprimir");
        QTest::newRow("imprimir") << true;
        QTest::newRow("salvar") << false;
    }
    void pendenciasRecusam()
    {
        QFETCH(bool, imprimir);
        novoCadastro(0, 0, QStringLiteral("11144477735"));
        const QString pendencias = frmCadastro->VerificarPendencias();
        QVERIFY(!pendencias.isEmpty());
        QString titulo, texto;
        Modal::responderMensagem(1, &titulo, &texto);
        (imprimir ? w->spiImprimir : w->spiSalvaremDisco)->trigger();
        QVERIFY(respondido());
        QCOMPARE(titulo, QStringLiteral("Aviso"));
        const QString prefixo = imprimir
            ? QStringLiteral("A impressão não pode ser efetuada Agora, devido à existência de pendência(s). Você não preencheu o(s) campo(s): ")
            : QStringLiteral("O Arquivo não pode ser salvo Agora, devido à existência de pendência(s). Você não preencheu o(s) campo(s): ");
        QCOMPARE(texto, prefixo + pendencias);
        QCOMPARE(w->modoImpressao, imprimir ? 1 : 0);
        QVERIFY(!frmRespInfor || !frmRespInfor->isVisible());
    }

    // Print mode refuses a Nome of blanks; save mode takes it as typed.
    void nomeEmBranco_data()
    {
        QTest::addColumn<bool>("imprimir");
        QTest::newRow("imprimir recusa") << true;
        QTest::newRow("salvar aceita") << false;
    }
    void nomeEmBranco()
    {
        QFETCH(bool, imprimir);
        pasta->escreverIniLinhas(cadastroPessoaCompleto);
        Modal::coletarMensagens();
        abrirGravado();
        QCOMPARE(Modal::mensagensVistas(), QStringList());
        QCOMPARE(frmCadastro->VerificarPendencias(), QString());
        Modal::coletarMensagens(false);
        QByteArray antes;
        QString nomeInicial, focoInicial, titulo, texto;
        Modal::quando([](QWidget *d) { return ativo(d, "TfrmRespInfor"); },
                      [&](QWidget *d) {
                          auto *r = qobject_cast<TfrmRespInfor *>(d);
                          nomeInicial = r->Edit1->text();
                          focoInicial = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
                          r->Edit1->setText(QStringLiteral("   "));
                          r->Edit3->setText(QStringLiteral("Sócia"));
                          r->Edit2->setText(QStringLiteral("BH, 10/05/2001"));
                          antes = pasta->bytesIni();
                          QTest::mouseClick(r->Button1, Qt::LeftButton);
                      });
        Modal::responderMensagem(imprimir ? 1 : 2, &titulo, &texto);
        if (imprimir) // the dialog stays open after the notice: cancel it
            Modal::quandoClasse("TfrmRespInfor", [](QWidget *d) { qobject_cast<TfrmRespInfor *>(d)->Button2->click(); });
        (imprimir ? w->spiImprimir : w->spiSalvaremDisco)->trigger();
        QVERIFY(respondido());
        QCOMPARE(nomeInicial, QStringLiteral("Maria Exemplo")); // a natural person answers for itself
        QCOMPARE(focoInicial, QStringLiteral("Edit3"));
        if (imprimir) {
            QCOMPARE(titulo, QStringLiteral("Atenção"));
            QCOMPARE(texto, QStringLiteral("Para começar a impressão você deve informar os dados: Nome, Cargo e Local/Data"));
        } else {
            // Accepted; then Cancel on the question stores and copies nothing.
            QCOMPARE(titulo, QStringLiteral("Gravando Arquivo em Disco"));
            QCOMPARE(texto, QStringLiteral("OS DADOS SERÃO GRAVADOS NA PASTA ONDE FOI INSTALADO O PROGRAMA!!!!!!!!!!!!!."));
            QVERIFY(!QFile::exists(pasta->destino()));
        }
        QCOMPARE(linhasDeBytes(pasta->bytesIni()), linhasDeBytes(antes));
        QCOMPARE(w->respConfirmado, 0);
    }

    void salvarCopia()
    {
        pasta->escreverIniLinhas(cadastroPessoaCompleto);
        Modal::coletarMensagens();
        abrirGravado();
        Modal::coletarMensagens(false);
        Modal::quando([](QWidget *d) { return ativo(d, "TfrmRespInfor"); },
                      [](QWidget *d) {
                          auto *r = qobject_cast<TfrmRespInfor *>(d);
                          r->Edit3->setText(QStringLiteral("Titular"));
                          r->Edit2->setText(QStringLiteral("BH, 10/05/2001"));
                          QTest::mouseClick(r->Button1, Qt::LeftButton);
                      });
        QString texto;
        Modal::responderMensagem(1);
        Modal::responderMensagem(1, nullptr, &texto);
        w->spiSalvaremDisco->trigger();
        QVERIFY(respondido());
        QCOMPARE(texto, QStringLiteral("O arquivo foi copiado com sucesso. Copie o conteudo da pasta em um CD ou DVD e "
                                       "encaminhe ao Setor de Cadastro da Vilgo ...."));
        QCOMPARE(w->respConfirmado, 1);
        QFile copia(pasta->destino());
        QVERIFY(copia.open(QIODevice::ReadOnly));
        QCOMPARE(copia.readAll(), pasta->bytesIni());
        copia.close();
        ArquivoIni ini(pasta->arquivoIni());
        QCOMPARE(ini.lerTexto(QStringLiteral("DADOSRESP"), QStringLiteral("Cargo")), QStringLiteral("Titular"));
        QCOMPARE(ini.lerTexto(QStringLiteral("DADOSRESP"), QStringLiteral("Nome")), QStringLiteral("Maria Exemplo"));
        QVERIFY(frmCadastro->ini()); // handle back

        // Saving again skips the dialog and replaces the copy.
        frmCadastro->Edit2->setText(QStringLiteral("Maria Exemplo Segunda"));
        Modal::responderMensagem(1, nullptr, &texto);
        Modal::responderMensagem(1);
        w->spiSalvaremDisco->trigger();
        QVERIFY(respondido());
        QCOMPARE(texto, QStringLiteral("OS DADOS SERÃO GRAVADOS NA PASTA ONDE FOI INSTALADO O PROGRAMA!!!!!!!!!!!!!."));
        QVERIFY(copia.open(QIODevice::ReadOnly));
        const QByteArray segunda = copia.readAll();
        QCOMPARE(segunda, pasta->bytesIni());
        QVERIFY(segunda.contains("Maria Exemplo Segunda"));
    }

    // A destination that cannot be written: notice, flag unchanged, and the
    // form keeps storing.
    void salvarDestinoInvalido()
    {
        pasta->escreverIniLinhas(cadastroPessoaCompleto);
        const QString destino = QDir(pasta->caminho()).filePath(QStringLiteral("nao/existe/Vilgo.ini"));
        Ambiente::definirDestinoCopia(destino);
        Modal::coletarMensagens();
        abrirGravado();
        Modal::coletarMensagens(false);
        Modal::quando([](QWidget *d) { return ativo(d, "TfrmRespInfor"); },
                      [](QWidget *d) {
                          auto *r = qobject_cast<TfrmRespInfor *>(d);
                          r->Edit3->setText(QStringLiteral("Titular"));
                          r->Edit2->setText(QStringLiteral("BH"));
                          QTest::mouseClick(r->Button1, Qt::LeftButton);
                      });
        QString titulo, texto;
        Modal::responderMensagem(1);
        Modal::responderMensagem(1, &titulo, &texto);
        w->spiSalvaremDisco->trigger();
        QVERIFY(respondido());
        QCOMPARE(titulo, QStringLiteral("Atenção"));
        const QString prefixo = QStringLiteral("Não foi possível copiar o arquivo para ") + QDir::toNativeSeparators(destino)
                              + QStringLiteral(". ");
        QVERIFY2(texto.startsWith(prefixo) && texto.size() > prefixo.size(), qPrintable(texto));
        QCOMPARE(w->respConfirmado, 0);
        QVERIFY(!QFile::exists(destino));
        QVERIFY(frmCadastro->ini());
        frmCadastro->Edit2->setText(QStringLiteral("Depois da Falha"));
        frmCadastro->GravarCampos();
        QCOMPARE(ArquivoIni(pasta->arquivoIni()).lerTexto(QStringLiteral("FORNECEDOR"), QStringLiteral("RazaoNm")),
                 QStringLiteral("Depois da Falha"));
    }

    // A confirmed save from an earlier form does not carry over to the
    // fresh, empty dialog of a reopened form.
    void confirmadoComDialogoNovo()
    {
        pasta->escreverIniLinhas(cadastroPessoaCompleto);
        Modal::coletarMensagens();
        abrirGravado();
        Modal::coletarMensagens(false);
        w->respConfirmado = 1;
        bool dialogo = false;
        Modal::quando([](QWidget *d) { return ativo(d, "TfrmRespInfor"); },
                      [&](QWidget *d) {
                          dialogo = true;
                          qobject_cast<TfrmRespInfor *>(d)->Button2->click();
                      });
        w->spiSalvaremDisco->trigger();
        QVERIFY(respondido());
        QVERIFY(dialogo);
        QVERIFY(!QFile::exists(pasta->destino()));
    }
};

int main(int argc, char **argv)
{
    Aplicacao app(argc, argv);
    TstFluxos t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_ui_fluxos.moc"
