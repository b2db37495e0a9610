#pragma once
// Fixture of the registration form tests: a temporary program folder, a
// real main window, and the form opened as the open command and the type
// dialog open it.
#include "TestUtil.h"

#include "data/ArquivoIni.h"
#include "form/TDateEdit.h"
#include "form/TMaskEdit.h"
#include "form/TfrmCadastro.h"
#include "shell/JanelasAtuais.h"
#include "shell/TfrmFiltraCadastro.h"
#include "shell/TfrmPrincipal.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QtTest>
#include <memory>

class FixtureCadastro {
public:
    std::unique_ptr<PastaTeste> pasta;
    QPointer<TfrmPrincipal> principal;

    void iniciar()
    {
        pasta = std::make_unique<PastaTeste>();
        principal = new TfrmPrincipal;
        principal->show();
        ativar();
        Modal::coletarMensagens(true);
        Modal::mensagensVistas();
    }

    void encerrar()
    {
        Modal::descartar();
        if (principal) {
            principal->fecharCadastro();
            delete principal.data();
        }
        if (frmFiltraCadastro)
            delete frmFiltraCadastro.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        assentar();
        Modal::mensagensVistas();
        pasta.reset();
    }

    static void ativar()
    {
        if (!frmPrincipal)
            return;
        frmPrincipal->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frmPrincipal.data()));
    }

    // Runs what the form queued after a focus change (leaving a field).
    static void assentar() { ::assentar(); }

    // A new registration as the type dialog's Ok starts it.
    TfrmCadastro *novo(int categoria, int tpCad, const QString &numero)
    {
        principal->novoCadastro = 1;
        auto *dlg = new TfrmFiltraCadastro(principal);
        frmFiltraCadastro = dlg;
        dlg->categoria = categoria;
        dlg->tpCad = tpCad;
        dlg->editCodigo->setMaxLength(14);
        dlg->editCodigo->setText(numero);
        auto *f = new TfrmCadastro(principal);
        frmCadastro = f;
        principal->mostrarCadastro(f);
        assentar();
        return f;
    }

    // The open command on an existing registration file.
    TfrmCadastro *reabrir()
    {
        principal->spiNovoClick();
        assentar();
        return frmCadastro.data();
    }

    QStringList linhas() const { return linhasDeBytes(pasta->bytesIni()); }

    QString ler(const QString &secao, const QString &chave) const
    {
        return ArquivoIni(pasta->arquivoIni()).lerTexto(secao, chave);
    }
    void gravar(const QString &secao, const QString &chave, const QString &valor) const
    {
        ArquivoIni(pasta->arquivoIni()).gravarTexto(secao, chave, valor);
    }
    bool existe(const QString &secao) const { return ArquivoIni(pasta->arquivoIni()).secaoExiste(secao); }

    static QWidget *foco() { return QApplication::focusWidget(); }
    static QString nomeFoco()
    {
        QWidget *w = foco();
        return w ? w->objectName() : QStringLiteral("(nenhum)");
    }
    // The field that gets the focus back once the main window is active
    // again (after a message closed).
    static QString nomeFocoJanela()
    {
        QWidget *w = frmPrincipal ? frmPrincipal->focusWidget() : nullptr;
        return w ? w->objectName() : QStringLiteral("(nenhum)");
    }

    static void enter()
    {
        QWidget *w = foco();
        QVERIFY(w);
        QTest::keyClick(w, Qt::Key_Return);
        assentar();
    }

    // The user picks an entry of a combo: arrow key from its neighbour, which
    // is a user selection (activated), as opposed to setCurrentIndex.
    static void escolher(QComboBox *combo, const QString &inicio) { ::escolher(combo, inicio); }
};
