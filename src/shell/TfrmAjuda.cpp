#include "shell/TfrmAjuda.h"

#include "data/Cp1252.h"
#include "data/Erros.h"
#include "app/Ambiente.h"
#include "app/Janelas.h"
#include "shell/JanelasAtuais.h"
#include "shell/TfrmPrincipal.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <QTextEdit>

TfrmAjuda::TfrmAjuda(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmAjuda"));
    setWindowTitle(QStringLiteral("Ajuda do Tabrel"));
    // Outer 674 x 476 at (80, 76): a client area of 666 x 442 inside the
    // usual frame; move() places the frame.
    // On a small screen (or at a large scale) at most 90% of it, and
    // inside it.
    resize(Janelas::tamanhoNaTela(this, QSize(666, 442)));
    move(80, 76);
    if (QScreen *tela = screen()) {
        const QRect livre = tela->availableGeometry();
        move(std::clamp(80, livre.left(), std::max(livre.left(), livre.right() - width())),
             std::clamp(76, livre.top(), std::max(livre.top(), livre.bottom() - height())));
    }
    setSizeGripEnabled(true);
    setAttribute(Qt::WA_DeleteOnClose);

    textoAjuda = new QTextEdit(this);
    textoAjuda->setObjectName(QStringLiteral("reAjuda"));
    textoAjuda->setReadOnly(true);
    textoAjuda->setAcceptRichText(false);
    textoAjuda->setLineWrapMode(QTextEdit::NoWrap);
    textoAjuda->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    textoAjuda->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont f = textoAjuda->font();
    f.setPixelSize(13);
    textoAjuda->setFont(f);
    textoAjuda->setGeometry(0, 0, width(), 409);
    textoAjuda->setAccessibleName(QStringLiteral("Ajuda do Tabrel"));

    botaoFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    botaoFechar->setObjectName(QStringLiteral("Button1"));
    botaoFechar->setGeometry(584, 416, 75, 25);
    connect(botaoFechar, &QPushButton::clicked, this, &QDialog::accept);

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
    textoAjuda->clear();
    const QString caminho = Ambiente::arquivoAjuda();
    QFile arq(caminho);
    if (!arq.open(QIODevice::ReadOnly))
        throw ErroPrograma(QStringLiteral("Cannot open file \"%1\". %2")
                               .arg(QDir::toNativeSeparators(caminho), arq.errorString()));
    // Our own code page table: a Qt built without ICU (the Windows one) has
    // no "windows-1252" codec, and its decoder would give an empty text.
    QString texto = Cp1252::decodificar(arq.readAll());
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    textoAjuda->setPlainText(texto);
}

void TfrmAjuda::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    // The text keeps the top of the window, the button its distance to the
    // bottom-right corner.
    textoAjuda->setGeometry(0, 0, width(), qMax(50, height() - 33));
    botaoFechar->move(width() - 82, height() - 26);
}
