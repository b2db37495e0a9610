#include "shell/TfrmAjuda.h"

#include "data/Erros.h"
#include "app/Ambiente.h"
#include "shell/JanelasAtuais.h"
#include "shell/TfrmPrincipal.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QStringDecoder>
#include <QTextEdit>

TfrmAjuda::TfrmAjuda(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmAjuda"));
    setWindowTitle(QStringLiteral("Ajuda do Tabrel"));
    // Outer 674 x 476 at (80, 76): a client area of 666 x 442 inside the
    // usual frame; move() places the frame.
    resize(666, 442);
    move(80, 76);
    setSizeGripEnabled(true);
    setAttribute(Qt::WA_DeleteOnClose);

    reAjuda = new QTextEdit(this);
    reAjuda->setObjectName(QStringLiteral("reAjuda"));
    reAjuda->setReadOnly(true);
    reAjuda->setAcceptRichText(false);
    reAjuda->setLineWrapMode(QTextEdit::NoWrap);
    reAjuda->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    reAjuda->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont f = reAjuda->font();
    f.setPixelSize(13);
    reAjuda->setFont(f);
    reAjuda->setGeometry(0, 0, width(), 409);

    Button1 = new QPushButton(QStringLiteral("&Fechar"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(584, 416, 75, 25);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);

    // A missing help file is reported and the window opens empty.
    try {
        carregar();
    } catch (...) {
        if (frmPrincipal)
            frmPrincipal->tratarErro(std::current_exception());
    }
}

void TfrmAjuda::carregar()
{
    reAjuda->clear();
    const QString caminho = Ambiente::arquivoAjuda();
    QFile arq(caminho);
    if (!arq.open(QIODevice::ReadOnly))
        throw ErroPrograma(QStringLiteral("Cannot open file \"%1\". %2")
                               .arg(QDir::toNativeSeparators(caminho), arq.errorString()));
    QStringDecoder decodificar("windows-1252");
    QString texto = decodificar.decode(arq.readAll());
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    reAjuda->setPlainText(texto);
}

void TfrmAjuda::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    // The text keeps the top of the window, the button its distance to the
    // bottom-right corner.
    reAjuda->setGeometry(0, 0, width(), qMax(50, height() - 33));
    Button1->move(width() - 82, height() - 26);
}
