#include "shell/TfrmRespInfor.h"

#include "data/ArquivoIni.h"
#include "data/Erros.h"

#include "form/TfrmCadastro.h"
#include "app/Ambiente.h"
#include "app/Janelas.h"
#include "shell/JanelasAtuais.h"
#include "shell/TfrmPrincipal.h"

#include <QDir>
#include <QFile>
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

    auto rotulo = [this](QLabel *&l, const char *nome, const QString &texto, int y) {
        l = new QLabel(texto, this);
        l->setObjectName(QLatin1String(nome));
        l->adjustSize();
        l->move(8, y);
    };
    auto campo = [this](QLineEdit *&e, const char *nome, int y, int largura, int limite) {
        e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nome));
        e->setGeometry(8, y, largura, 21);
        e->setMaxLength(limite);
        e->installEventFilter(this);
    };
    rotulo(Label1, "Label1", QStringLiteral("Nome"), 8);
    rotulo(Label2, "Label2", QStringLiteral("Cargo"), 56);
    rotulo(Label3, "Label3", QStringLiteral("Local / Data"), 104);
    campo(Edit1, "Edit1", 24, 289, 50);
    campo(Edit3, "Edit3", 72, 225, 30);
    campo(Edit2, "Edit2", 120, 225, 35);

    Button1 = new QPushButton(QStringLiteral("&Ok"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(48, 152, 75, 25);
    Button2 = new QPushButton(QStringLiteral("&Cancelar"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setGeometry(184, 152, 75, 25);

    setTabOrder(Edit1, Edit3);
    setTabOrder(Edit3, Edit2);
    setTabOrder(Edit2, Button1);
    setTabOrder(Button1, Button2);

    connect(Button1, &QPushButton::clicked, this, [this] { executarProtegido([this] { Button1Click(); }); });
    connect(Button2, &QPushButton::clicked, this, [this] { executarProtegido([this] { Button2Click(); }); });
}

void TfrmRespInfor::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    Janelas::centralizarNaTela(this);
    executarProtegido([this] { FormActivate(); });
}

void TfrmRespInfor::FormActivate()
{
    if (!frmPrincipal || frmPrincipal->categoria != 0) {
        Edit1->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A natural person answers for itself.
    if (frmCadastro && frmCadastro->Edit2)
        Edit1->setText(frmCadastro->Edit2->text());
    Edit3->setFocus(Qt::OtherFocusReason);
}

bool TfrmRespInfor::eventFilter(QObject *o, QEvent *e)
{
    auto *campo = qobject_cast<QLineEdit *>(o);
    if (!campo)
        return QDialog::eventFilter(o, e);
    switch (e->type()) {
    case QEvent::FocusIn:
        Janelas::pintarFundo(campo, Janelas::corFoco());
        break;
    case QEvent::FocusOut:
        Janelas::pintarFundo(campo, Qt::white);
        break;
    case QEvent::KeyPress: {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter)
            break;
        // Enter walks Nome, Cargo, Local / Data and then to Ok; it never
        // presses a button from inside a field.
        if (campo == Edit1)
            Edit3->setFocus(Qt::TabFocusReason);
        else if (campo == Edit3)
            Edit2->setFocus(Qt::TabFocusReason);
        else
            Button1->setFocus(Qt::TabFocusReason);
        return true;
    }
    default:
        break;
    }
    return QDialog::eventFilter(o, e);
}

void TfrmRespInfor::Button2Click()
{
    reject();
}

void TfrmRespInfor::Button1Click()
{
    if (!frmPrincipal)
        return;
    if (frmPrincipal->modoImpressao == 1) {
        const bool preenchidos = !Edit1->text().trimmed().isEmpty() && !Edit2->text().trimmed().isEmpty()
                              && !Edit3->text().trimmed().isEmpty();
        if (!preenchidos) {
            frmPrincipal->Mensagem(QStringLiteral("Atenção"),
                                   QStringLiteral("Para começar a impressão você deve informar os dados: Nome, Cargo e Local/Data"),
                                   1);
            Edit1->setFocus(Qt::OtherFocusReason);
            return;
        }
        confirmado = true;
        if (frmCadastro)
            frmCadastro->GravarCampos();
        frmPrincipal->ImprimirFicha();
        if (isVisible())
            accept();
        return;
    }

    // Save mode takes the texts as typed: blanks count as filled.
    if (Edit1->text().isEmpty() || Edit2->text().isEmpty() || Edit3->text().isEmpty()) {
        frmPrincipal->Mensagem(QStringLiteral("Atenção"),
                               QStringLiteral("Para salvar o arquivo em disco você deve informar os dados: Nome, Cargo e Local/Data"),
                               1);
        return;
    }
    confirmado = true;
    if (isVisible())
        accept();
    gravarEmDisco();
}

void TfrmRespInfor::gravarEmDisco()
{
    if (frmPrincipal->Mensagem(QStringLiteral("Gravando Arquivo em Disco"),
                               QStringLiteral("OS DADOS SERÃO GRAVADOS NA PASTA ONDE FOI INSTALADO O PROGRAMA!!!!!!!!!!!!!."),
                               2)
        != 1)
        return;
    QPointer<TfrmCadastro> form = frmCadastro.data();
    if (form) {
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

    const QString destino = Ambiente::destinoCopia();
    QString motivo;
    if (copiarArquivo(Ambiente::arquivoCadastro(), destino, &motivo)) {
        frmPrincipal->respConfirmado = 1;
        frmPrincipal->Mensagem(QStringLiteral("Atenção"),
                               QStringLiteral("O arquivo foi copiado com sucesso. Copie o conteudo da pasta em um CD ou DVD e "
                                              "encaminhe ao Setor de Cadastro da Vilgo ...."),
                               1);
    } else {
        frmPrincipal->Mensagem(QStringLiteral("Atenção"),
                               QStringLiteral("Não foi possível copiar o arquivo para ") + QDir::toNativeSeparators(destino)
                                   + QStringLiteral(". ") + motivo,
                               1);
    }
}

bool TfrmRespInfor::copiarArquivo(const QString &origem, const QString &destino, QString *motivo)
{
    auto falhar = [motivo](const QString &m) {
        if (motivo)
            *motivo = m;
        return false;
    };
    QFile entrada(origem);
    if (!entrada.open(QIODevice::ReadOnly))
        return falhar(entrada.errorString());
    const QByteArray bytes = entrada.readAll();
    if (entrada.error() != QFileDevice::NoError)
        return falhar(entrada.errorString());
    entrada.close();

    try {
        ArquivoIni::gravarAtomico(destino, bytes);
    } catch (const ErroEscrita &e) {
        return falhar(e.motivo().isEmpty() ? e.texto() : e.motivo());
    }

    // Read back what landed: the copy is what reaches the registration office.
    QFile conferir(destino);
    if (!conferir.open(QIODevice::ReadOnly))
        return falhar(conferir.errorString());
    if (conferir.readAll() != bytes)
        return falhar(QStringLiteral("A cópia não confere com o original."));
    return true;
}
