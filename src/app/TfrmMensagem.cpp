/*
 * A modal message dialog whose buttons set the answer: Ok 1, Cancelar 2, "Outra pasta…" 3, "Ver
 * pendências" 4. mostrar creates it and preparar sets the text and chooses the visible buttons.
 * dimensionar then grows the dialog from its least size to fit the text and places those buttons.
 * exec() waits until a button stores resposta. Escape and closing the window are refused while
 * resposta is still 0, so only a button ends the dialog.
 */
#include "app/TfrmMensagem.h"
#include "app/Janelas.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

namespace {
// The least size and the places of the text and the buttons in it.
constexpr int kLargura = 321, kAltura = 177;
constexpr int kMargem = 24;                      // left, right and above the text
// The sizes add up: 24 + 273 + 24 = 321 and 24 + 105 + 15 + 25 + 8 = 177, so the text area fills
// the least size between the margins.
constexpr int kTextoLargura = 273, kTextoAltura = 105;
constexpr int kEntreTextoEBotoes = 15;
constexpr int kBotaoAltura = 25, kAbaixo = 8;    // buttons and the margin below them
constexpr int kBotaoLargura = 75, kEntreBotoes = 12;
}

// The custom hint with only the title hint asks for a title bar without close, minimise or
// maximise buttons.
TfrmMensagem::TfrmMensagem(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmMenssagem"));
    setFixedSize(kLargura, kAltura);
    setModal(true);

    areaTexto = new QScrollArea(this);
    areaTexto->setObjectName(QStringLiteral("areaMens"));
    areaTexto->setGeometry(kMargem, kMargem, kTextoLargura, kTextoAltura);
    areaTexto->setFrameShape(QFrame::NoFrame);
    // The label takes the viewport's width, so word wrap follows the width that dimensionar gives
    // the area.
    areaTexto->setWidgetResizable(true);
    areaTexto->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    areaTexto->setFocusPolicy(Qt::NoFocus);
    areaTexto->viewport()->setAutoFillBackground(false);

    rotuloTexto = new QLabel;
    rotuloTexto->setObjectName(QStringLiteral("lblMens"));
    rotuloTexto->setAlignment(Qt::AlignCenter);
    rotuloTexto->setWordWrap(true);
    rotuloTexto->setTextFormat(Qt::PlainText);
    rotuloTexto->setAutoFillBackground(false);
    areaTexto->setWidget(rotuloTexto);

    btnOk = new QPushButton(QStringLiteral("&Ok"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setGeometry(56, 144, kBotaoLargura, kBotaoAltura);
    btnOk->hide();

    btnOutra = new QPushButton(QStringLiteral("&Outra pasta…"), this);
    btnOutra->setObjectName(QStringLiteral("btnOutra"));
    btnOutra->hide();

    btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCanc"));
    btnCancelar->setGeometry(192, 144, kBotaoLargura, kBotaoAltura);
    btnCancelar->hide();

    btnVerPendencias = new QPushButton(QStringLiteral("&Ver pendências"), this);
    btnVerPendencias->setObjectName(QStringLiteral("btnVerPendencias"));
    btnVerPendencias->hide();

    // Focus moves skip hidden buttons, so one chain serves every kind. The text area at its end
    // takes focus only when its text scrolls.
    setTabOrder(btnOk, btnOutra);
    setTabOrder(btnOutra, btnCancelar);
    setTabOrder(btnCancelar, btnVerPendencias);
    setTabOrder(btnVerPendencias, areaTexto);
    connect(btnVerPendencias, &QPushButton::clicked, this, &TfrmMensagem::btnVerPendenciasClick);
    connect(btnOk, &QPushButton::clicked, this, &TfrmMensagem::btnOkClick);
    connect(btnOutra, &QPushButton::clicked, this, [this] {
        resposta = 3;
        done(QDialog::Accepted);
    });
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmMensagem::btnCancelarClick);
}

void TfrmMensagem::preparar(const QString &titulo, const QString &texto, int tipo)
{
    rotuloTexto->setText(texto);
    // Any other kind is shown as a notice: a dialog without buttons could
    // never be closed.
    if (tipo < Aviso || tipo > AvisoComPendencias)
        tipo = Aviso;
    btnOk->show();
    btnOutra->setVisible(tipo == PerguntaOutraPasta);
    btnCancelar->setVisible(tipo == Pergunta || tipo == PerguntaOutraPasta);
    btnVerPendencias->setVisible(tipo == AvisoComPendencias);
    setWindowTitle(titulo);
    dimensionar(tipo);
}

// A text that fits the least size keeps it. A longer one first widens the
// text (while it is much taller than wide), then lengthens the dialog up
// to two thirds of the screen; what still does not fit scrolls. A word
// wider than the text area (a long path) widens it too.
void TfrmMensagem::dimensionar(int tipo)
{
    QScreen *tela = parentWidget() ? parentWidget()->screen() : nullptr;
    if (!tela)
        tela = QGuiApplication::primaryScreen();
    const QRect area = tela ? tela->availableGeometry() : QRect(0, 0, 1024, 768);
    // Example on a 1920×1080 available area: width limit 1280 − 48 = 1232, height limit 720 − 72 =
    // 648. qMax keeps both at least the least text size.
    const int textoMaxLargura = qMax(kTextoLargura, area.width() * 2 / 3 - 2 * kMargem);
    const int textoMaxAltura =
        qMax(kTextoAltura, area.height() * 2 / 3 - kMargem - kEntreTextoEBotoes - kBotaoAltura - kAbaixo);

    int largura = kTextoLargura;
    const QFontMetrics fm = rotuloTexto->fontMetrics();
    for (const QString &palavra : rotuloTexto->text().split(QRegularExpression(QStringLiteral("\\s+")),
                                                            Qt::SkipEmptyParts))
        largura = qMax(largura, fm.horizontalAdvance(palavra) + 4);
    largura = qMin(largura, textoMaxLargura);
    int altura = rotuloTexto->heightForWidth(largura);
    // Widens in 24 px steps while the text is taller than 105 and taller than 3/5 of its width. At
    // width 273 a height of 300 exceeds 163, so the width grows to 297, 321 and so on, until a
    // condition fails or the limit is reached.
    while (altura > kTextoAltura && altura > largura * 3 / 5 && largura < textoMaxLargura) {
        largura = qMin(largura + 24, textoMaxLargura);
        altura = rotuloTexto->heightForWidth(largura);
    }
    // Only text taller than the height limit scrolls; the area then grows by the scroll bar's
    // width (capped) so the lines keep their measured width.
    const bool rolar = altura > textoMaxAltura;
    int larguraArea = largura;
    if (rolar)
        larguraArea = qMin(largura + areaTexto->verticalScrollBar()->sizeHint().width(), textoMaxLargura);
    const int alturaArea = qBound(kTextoAltura, altura, textoMaxAltura);
    areaTexto->setVerticalScrollBarPolicy(rolar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    // A text that scrolls can be read with the keyboard as well.
    areaTexto->setFocusPolicy(rolar ? Qt::StrongFocus : Qt::NoFocus);

    // Example: larguraArea 297 gives w = max(321, 345) = 345 and deslocamento 12.
    const int w = qMax(kLargura, larguraArea + 2 * kMargem);
    const int h = qMax(kAltura, kMargem + alturaArea + kEntreTextoEBotoes + kBotaoAltura + kAbaixo);
    setFixedSize(w, h);
    areaTexto->setGeometry((w - larguraArea) / 2, kMargem, larguraArea, alturaArea);

    const int y = kMargem + alturaArea + kEntreTextoEBotoes;
    const int deslocamento = (w - kLargura) / 2;
    // Kinds 1 and 2 keep their designed x positions (125 for Ok alone; 56 and 192 for the pair),
    // moved by half the width added beyond 321.
    if (tipo == 1) {
        btnOk->setGeometry(125 + deslocamento, y, kBotaoLargura, kBotaoAltura);
    } else if (tipo == 2) {
        btnOk->setGeometry(56 + deslocamento, y, kBotaoLargura, kBotaoAltura);
        btnCancelar->setGeometry(192 + deslocamento, y, kBotaoLargura, kBotaoAltura);
    } else if (tipo == AvisoComPendencias) {
        const int larguraVer = qMax(105, btnVerPendencias->sizeHint().width());
        int x = (w - (kBotaoLargura + larguraVer + kEntreBotoes)) / 2;
        btnOk->setGeometry(x, y, kBotaoLargura, kBotaoAltura);
        x += kBotaoLargura + kEntreBotoes;
        btnVerPendencias->setGeometry(x, y, larguraVer, kBotaoAltura);
    } else {
        // The three buttons are centred as a group with 12 px gaps; "Outra pasta…" is at least 95
        // px wide, or its size hint if wider.
        const int larguraOutra = qMax(95, btnOutra->sizeHint().width());
        int x = (w - (2 * kBotaoLargura + larguraOutra + 2 * kEntreBotoes)) / 2;
        btnOk->setGeometry(x, y, kBotaoLargura, kBotaoAltura);
        x += kBotaoLargura + kEntreBotoes;
        btnOutra->setGeometry(x, y, larguraOutra, kBotaoAltura);
        x += larguraOutra + kEntreBotoes;
        btnCancelar->setGeometry(x, y, kBotaoLargura, kBotaoAltura);
    }
}

void TfrmMensagem::btnOkClick()
{
    resposta = 1;
    done(QDialog::Accepted);
}

void TfrmMensagem::btnCancelarClick()
{
    resposta = 2;
    done(QDialog::Rejected);
}

void TfrmMensagem::btnVerPendenciasClick()
{
    resposta = 4;
    done(QDialog::Accepted);
}

// Escape calls reject(); with no answer chosen yet it does nothing.
void TfrmMensagem::reject()
{
    if (resposta != 0)
        QDialog::reject();
}

// Closing from the title bar or with the system's close shortcut is refused in the same way until
// a button has set resposta.
void TfrmMensagem::closeEvent(QCloseEvent *e)
{
    if (resposta == 0)
        e->ignore();
    else
        QDialog::closeEvent(e);
}

void TfrmMensagem::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    Janelas::centralizarNaTela(this);
    btnOk->setDefault(true);
    btnOk->setFocus(Qt::ActiveWindowFocusReason);
}

int TfrmMensagem::mostrar(QWidget *pai, const QString &titulo, const QString &texto, int tipo,
                          QPointer<TfrmMensagem> *atual)
{
    auto *dlg = new TfrmMensagem(pai);
    // atual lets the caller reach the open dialog during exec(); being a QPointer, it becomes null
    // when the dialog is deleted below.
    if (atual)
        *atual = dlg;
    dlg->preparar(titulo, texto, tipo);
    dlg->exec();
    const int resposta = dlg->resposta;
    delete dlg;
    return resposta;
}
