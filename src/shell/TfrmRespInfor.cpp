/*
 * Asks for the responsible person's name, position and place/date, then either prints the
 * registration sheet or copies the registration file to disk, depending on the main window's
 * modoImpressao. The constructor places every widget at fixed coordinates and sends both buttons
 * through executarProtegido. On each show, FormActivate prefills the name from the registration
 * form when the main window's categoria is 0. An event filter on the three fields tints the
 * focused one and turns Enter into a move to the next field. In save mode, gravarEmDisco asks for
 * a destination, closes the form's file handle while copying and reopens it afterwards.
 */
#include "shell/TfrmRespInfor.h"

#include "data/ArquivoIni.h"
#include "data/Erros.h"

#include "form/TfrmCadastro.h"
#include "app/Ambiente.h"
#include "app/Janelas.h"
#include "app/Protecao.h"
#include "shell/JanelasAtuais.h"
#include "shell/TfrmPrincipal.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>


TfrmRespInfor::TfrmRespInfor(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmRespInfor"));
    setWindowTitle(QStringLiteral("Responsável pela Informação"));
    setFixedSize(306, 186);

    // Each label is sized to its text and placed at x 8; the member is passed by reference so the
    // lambda can fill it.
    auto rotulo = [this](QLabel *&l, const char *nome, const QString &texto, int y) {
        l = new QLabel(texto, this);
        l->setObjectName(QLatin1String(nome));
        l->adjustSize();
        l->move(8, y);
    };
    // Each field gets a height of 21, a maximum length and this dialog as its event filter, which
    // is what lets eventFilter see its focus and key events.
    auto campo = [this](QLineEdit *&e, const char *nome, int y, int largura, int limite) {
        e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nome));
        e->setGeometry(8, y, largura, 21);
        e->setMaxLength(limite);
        e->installEventFilter(this);
    };
    rotulo(rotuloNome, "Label1", QStringLiteral("Nome"), 8);
    rotulo(rotuloCargo, "Label2", QStringLiteral("Cargo"), 56);
    rotulo(rotuloLocalData, "Label3", QStringLiteral("Local / Data"), 104);
    // Cargo is named Edit3 and Local / Data is named Edit2, so a lookup by object name must not
    // assume on-screen order.
    campo(editNome, "Edit1", 24, 289, 50);
    campo(editCargo, "Edit3", 72, 225, 30);
    campo(editLocalData, "Edit2", 120, 225, 35);
    Janelas::rotular(rotuloNome, editNome);
    Janelas::rotular(rotuloCargo, editCargo);
    Janelas::rotular(rotuloLocalData, editLocalData);

    botaoOk = new QPushButton(QStringLiteral("&Ok"), this);
    botaoOk->setObjectName(QStringLiteral("Button1"));
    botaoOk->setGeometry(48, 152, 75, 25);
    botaoCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    botaoCancelar->setObjectName(QStringLiteral("Button2"));
    botaoCancelar->setGeometry(184, 152, 75, 25);

    // The Tab order matches the order that Enter walks in eventFilter.
    setTabOrder(editNome, editCargo);
    setTabOrder(editCargo, editLocalData);
    setTabOrder(editLocalData, botaoOk);
    setTabOrder(botaoOk, botaoCancelar);

    // The handlers run inside executarProtegido, not directly from the clicked signal.
    connect(botaoOk, &QPushButton::clicked, this, [this] { executarProtegido([this] { botaoOkClick(); }); });
    connect(botaoCancelar, &QPushButton::clicked, this, [this] { executarProtegido([this] { botaoCancelarClick(); }); });
}

void TfrmRespInfor::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    Janelas::centralizarNaTela(this);
    // FormActivate runs on every show, not once, so each reopening resets the focus and, for
    // categoria 0, copies the name from the form again.
    executarProtegido([this] { FormActivate(); });
}

void TfrmRespInfor::FormActivate()
{
    // Without a main window, or for any categoria other than 0, the name is left as typed and
    // focus starts on Nome.
    if (!frmPrincipal || frmPrincipal->categoria != 0) {
        editNome->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A natural person answers for itself.
    if (frmCadastro && frmCadastro->editRazaoSocial)
        editNome->setText(frmCadastro->editRazaoSocial->text());
    // With the name already filled in, focus skips to Cargo.
    editCargo->setFocus(Qt::OtherFocusReason);
}

bool TfrmRespInfor::eventFilter(QObject *o, QEvent *e)
{
    // Only the three line edits installed this filter; any other object goes to the base handler.
    auto *campo = qobject_cast<QLineEdit *>(o);
    if (!campo)
        return QDialog::eventFilter(o, e);
    switch (e->type()) {
    case QEvent::FocusIn:
        // FocusIn paints the field in the focus colour and FocusOut restores white.
        Janelas::pintarFundo(campo, Janelas::corFoco());
        break;
    case QEvent::FocusOut:
        Janelas::pintarFundo(campo, Qt::white);
        break;
    case QEvent::KeyPress: {
        auto *k = static_cast<QKeyEvent *>(e);
        // Other keys fall through to the base filter and reach the field normally.
        if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter)
            break;
        // Enter walks Nome, Cargo, Local / Data and then to Ok; it never
        // presses a button from inside a field.
        if (campo == editNome)
            editCargo->setFocus(Qt::TabFocusReason);
        else if (campo == editCargo)
            editLocalData->setFocus(Qt::TabFocusReason);
        else
            botaoOk->setFocus(Qt::TabFocusReason);
        // Returning true consumes the key, so neither the field nor the dialog acts on it.
        return true;
    }
    default:
        break;
    }
    return QDialog::eventFilter(o, e);
}

void TfrmRespInfor::botaoCancelarClick()
{
    // reject() closes with a rejected result and leaves confirmado unchanged.
    reject();
}

void TfrmRespInfor::botaoOkClick()
{
    // Both modes report through the main window, so without one Ok does nothing and the dialog
    // stays open.
    if (!frmPrincipal)
        return;
    // modoImpressao 1 prints; any other value takes the save-to-disk path below.
    if (frmPrincipal->modoImpressao == 1) {
        // Print mode trims first, so a field holding only spaces counts as empty: "  " fails, " x"
        // passes.
        const bool preenchidos = !editNome->text().trimmed().isEmpty() && !editLocalData->text().trimmed().isEmpty()
                              && !editCargo->text().trimmed().isEmpty();
        if (!preenchidos) {
            frmPrincipal->Mensagem(QStringLiteral("Atenção"),
                                   QStringLiteral("Para começar a impressão você deve informar os dados: Nome, Cargo e Local/Data"),
                                   1);
            editNome->setFocus(Qt::OtherFocusReason);
            return;
        }
        confirmado = true;
        // GravarCampos runs before ImprimirFicha, which reads the registration file through the
        // main window.
        if (frmCadastro)
            frmCadastro->GravarCampos();
        frmPrincipal->ImprimirFicha();
        // ImprimirFicha returns only after its preview closes and may already have closed this
        // dialog through fecharRespInfor, hence the isVisible check.
        if (isVisible())
            accept();
        return;
    }

    // Save mode takes the texts as typed: blanks count as filled.
    if (editNome->text().isEmpty() || editLocalData->text().isEmpty() || editCargo->text().isEmpty()) {
        frmPrincipal->Mensagem(QStringLiteral("Atenção"),
                               QStringLiteral("Para salvar o arquivo em disco você deve informar os dados: Nome, Cargo e Local/Data"),
                               1);
        return;
    }
    confirmado = true;
    // The dialog is accepted before the copy, so the questions in gravarEmDisco appear after it
    // has closed.
    if (isVisible())
        accept();
    gravarEmDisco();
}

void TfrmRespInfor::gravarEmDisco()
{
    // The question names the real destination; "Outra pasta…" picks another
    // folder (a pen drive) and the copy keeps its name there.
    QString destino = Ambiente::destinoCopia();
    // outraPasta marks a folder the user chose; it enables the overwrite check and drops the hint
    // about choosing another folder from the error text.
    bool outraPasta = false;
    for (;;) {
        // Answer 1 copies to destino as shown, 3 opens the folder chooser, and any other answer
        // abandons the save.
        const int resposta = frmPrincipal->Mensagem(
            QStringLiteral("Gravando Arquivo em Disco"),
            QStringLiteral("O cadastro será gravado em ") + QDir::toNativeSeparators(destino)
                + QStringLiteral(". Para gravar em outra pasta (um pen drive, por exemplo), escolha \"Outra pasta…\"."),
            3);
        if (resposta == 1)
            break;
        if (resposta != 3)
            return;
        const QString pasta = QFileDialog::getExistingDirectory(
            frmPrincipal, QStringLiteral("Escolha a pasta onde gravar o cadastro"), QFileInfo(destino).absolutePath());
        if (pasta.isEmpty())
            continue; // chooser cancelled: back to the question
        destino = QDir(pasta).filePath(QStringLiteral("Vilgo.ini"));
        outraPasta = true;
        break;
    }

    // The QPointer becomes null if the form is destroyed, so the reopen below skips a deleted
    // form.
    QPointer<TfrmCadastro> form = frmCadastro.data();
    if (form) {
        // The fields are written and the form's handle is closed first, so the copy reads the file
        // as just saved.
        form->GravarCampos();
        form->FecharIni();
    }
    // The form gets its handle back however the copy ends.
    struct Reabrir {
        QPointer<TfrmCadastro> f;
        ~Reabrir()
        {
            if (f)
                f->AbrirIni();
        }
    } reabrir{form};

    const QString origem = Ambiente::arquivoCadastro();
    // Only a chosen folder whose Vilgo.ini has different bytes triggers the question; an identical
    // file, or the default destination, is overwritten without asking, and any answer other than 1
    // abandons the copy.
    if (outraPasta && outroArquivoNoDestino(origem, destino)
        && frmPrincipal->Mensagem(QStringLiteral("Atenção"),
                                  QStringLiteral("Já existe em ") + QDir::toNativeSeparators(QFileInfo(destino).absolutePath())
                                      + QStringLiteral(" um arquivo Vilgo.ini diferente deste cadastro. Deseja substituí-lo?"),
                                  2)
               != 1)
        return;

    QString motivo;
    if (ArquivoIni::copiar(origem, destino, &motivo)) {
        // respConfirmado is set only after a successful copy.
        frmPrincipal->respConfirmado = 1;
        frmPrincipal->Mensagem(QStringLiteral("Atenção"),
                               QStringLiteral("O arquivo foi copiado com sucesso para ") + QDir::toNativeSeparators(destino)
                                   + QStringLiteral(". Encaminhe-o, em um CD, DVD ou pen drive, ao Setor de Cadastro da Vilgo ...."),
                               1);
    } else {
        // motivo carries the failure reason from ArquivoIni::copiar into the error text.
        QString texto = Protecao::textoErroEscrita(destino, motivo);
        // The usual case: c:\ takes new files from administrators only.
        if (!outraPasta)
            texto += QStringLiteral(" Para gravar em outra pasta (um pen drive, por exemplo), use \"Salvar em Disco\" "
                                    "de novo e escolha \"Outra pasta…\".");
        frmPrincipal->Mensagem(QStringLiteral("Erro"), texto, 1);
    }
}

bool TfrmRespInfor::outroArquivoNoDestino(const QString &origem, const QString &destino)
{
    QFile existente(destino);
    // No file at destino means there is nothing to overwrite.
    if (!existente.exists())
        return false;
    QFile atual(origem);
    // If either file cannot be opened, the contents cannot be compared, so they count as different
    // and the user is asked.
    if (!existente.open(QIODevice::ReadOnly) || !atual.open(QIODevice::ReadOnly))
        return true;
    // Both files are read whole into memory and compared byte for byte.
    return existente.readAll() != atual.readAll();
}

