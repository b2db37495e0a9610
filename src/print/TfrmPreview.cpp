/*
 * Shows a recorded print job page by page in a dialog, with navigation, zoom, printing and PDF
 * saving. TfrmPreview keeps the current page index and zoom; buttons and shortcuts change them
 * through irParaPagina or definirZoom, which clamp the value and call atualizar. atualizar
 * refreshes the labels and enabled states and hands job, page and zoom to TPaginaPreview, which
 * sizes itself from the paper size at that zoom and asks the job to draw the page on each paint.
 * The button bar is rearranged on each resize, and the first show fits the page to the width.
 */
#include "print/TfrmPreview.h"

#include "print/TrabalhoImpressao.h"
#include "app/Janelas.h"
#include "app/Protecao.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>

TPaginaPreview::TPaginaPreview(QWidget *parent) : QWidget(parent)
{
    // paintEvent fills the whole rectangle with white, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPaginaPreview::definir(const TrabalhoImpressao *t, int pagina, double zoom)
{
    m_trabalho = t;
    m_pagina = pagina;
    m_zoom = zoom;
    // The fixed size makes the scroll area show scroll bars once the zoomed page is larger than
    // its viewport.
    setFixedSize(tamanhoPagina(zoom));
    update();
}

QSize TPaginaPreview::tamanhoPagina(double zoom) const
{
    // Tenths of a millimetre divided by 254 give inches, then screen dpi and zoom give pixels.
    // Example: 2100 / 254 ≈ 8.27 in, at 96 dpi and zoom 1 ≈ 793.7, so 794 pixels wide.
    const double w = TrabalhoImpressao::larguraPapel / 254.0 * logicalDpiX() * zoom;
    const double h = TrabalhoImpressao::alturaPapel / 254.0 * logicalDpiY() * zoom;
    return QSize(qRound(w), qRound(h));
}

void TPaginaPreview::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.fillRect(rect(), Qt::white);
    // With no job, only the blank white page and its border are drawn.
    if (m_trabalho)
        m_trabalho->desenharPagina(p, m_pagina, m_zoom);
    p.setPen(Qt::gray);
    // The -1 adjustment keeps the border's right and bottom lines inside the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

namespace {
// Zoom stays between 25% and 400%; each click multiplies or divides by kPasso. Example: from 1.0,
// six clicks on "+" reach about 3.81, and the seventh would give 4.77, clamped to 4.0.
constexpr double kZoomMin = 0.25;
constexpr double kZoomMax = 4.0;
constexpr double kPasso = 1.25;

QPushButton *botao(QWidget *pai, QLayout *lay, const char *nome, const QString &texto)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    // With autoDefault off, Enter does not press whichever button has the focus.
    b->setAutoDefault(false);
    lay->addWidget(b);
    return b;
}
}

TfrmPreview::TfrmPreview(const TrabalhoImpressao *trabalho, QWidget *parent)
    : QDialog(parent), m_trabalho(trabalho)
{
    setObjectName(QStringLiteral("frmPreview"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    // A null job leaves the title empty.
    setWindowTitle(trabalho ? trabalho->titulo() : QString());
    // 900 x 700, or at most 90% of the screen.
    resize(Janelas::tamanhoNaTela(this, QSize(900, 700)));

    auto *raiz = new QVBoxLayout(this);
    // Two groups of buttons, side by side, or one above the other when the
    // window is too narrow for both (a small screen, a large scale).
    m_barra = new QGridLayout;
    m_barra->setContentsMargins(0, 0, 0, 0);
    raiz->addLayout(m_barra);
    m_navegacao = new QWidget(this);
    m_acoes = new QWidget(this);
    auto *barra = new QHBoxLayout(m_navegacao);
    auto *acoes = new QHBoxLayout(m_acoes);
    barra->setContentsMargins(0, 0, 0, 0);
    acoes->setContentsMargins(0, 0, 0, 0);

    btnPrimeira = botao(m_navegacao, barra, "btnPrimeira", QStringLiteral("|<"));
    btnAnterior = botao(m_navegacao, barra, "btnAnterior", QStringLiteral("<"));
    lblPagina = new QLabel(m_navegacao);
    lblPagina->setObjectName(QStringLiteral("lblPagina"));
    barra->addWidget(lblPagina);
    btnProxima = botao(m_navegacao, barra, "btnProxima", QStringLiteral(">"));
    btnUltima = botao(m_navegacao, barra, "btnUltima", QStringLiteral(">|"));
    barra->addSpacing(16);
    btnZoomMenos = botao(m_navegacao, barra, "btnZoomMenos", QStringLiteral("-"));
    lblZoom = new QLabel(m_navegacao);
    lblZoom->setObjectName(QStringLiteral("lblZoom"));
    barra->addWidget(lblZoom);
    btnZoomMais = botao(m_navegacao, barra, "btnZoomMais", QStringLiteral("+"));
    btnAjustarLargura = botao(m_navegacao, barra, "btnAjustarLargura", QStringLiteral("Ajustar à largura"));
    barra->addStretch();
    acoes->addStretch();
    btnImprimir = botao(m_acoes, acoes, "btnImprimir", QStringLiteral("Imprimir"));
    btnSalvarPdf = botao(m_acoes, acoes, "btnSalvarPdf", QStringLiteral("Salvar PDF"));
    btnFechar = botao(m_acoes, acoes, "btnFechar", QStringLiteral("Fechar"));

    // The arrow and zoom buttons stay small so that the page counter and
    // the longer captions keep their full width in a narrow window.
    for (QPushButton *b : {btnPrimeira, btnAnterior, btnProxima, btnUltima, btnZoomMenos, btnZoomMais})
        b->setFixedWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("|<<")) + 16);
    // The arrows and signs are read out as what they do.
    const struct {
        QPushButton *b;
        const char *nome;
    } nomes[] = {{btnPrimeira, "Primeira página"}, {btnAnterior, "Página anterior"},
                 {btnProxima, "Próxima página"},   {btnUltima, "Última página"},
                 {btnZoomMenos, "Diminuir zoom"},   {btnZoomMais, "Aumentar zoom"}};
    for (const auto &n : nomes) {
        n.b->setAccessibleName(QString::fromUtf8(n.nome));
        n.b->setToolTip(QString::fromUtf8(n.nome));
    }
    // Reserving room for three-digit counts keeps the label from changing width as the page number
    // grows.
    lblPagina->setMinimumWidth(lblPagina->fontMetrics().horizontalAdvance(QStringLiteral("Página 999 de 999")) + 8);
    lblZoom->setMinimumWidth(lblZoom->fontMetrics().horizontalAdvance(QStringLiteral("400%")) + 8);
    btnAjustarLargura->setMinimumWidth(btnAjustarLargura->sizeHint().width());
    // Places the two button groups in the grid once before the first resize; the window already
    // has its initial size here.
    arrumarBarra();

    scrPagina = new QScrollArea(this);
    scrPagina->setObjectName(QStringLiteral("scrPagina"));
    // A page narrower than the viewport is centred horizontally and kept at the top.
    scrPagina->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scrPagina->setBackgroundRole(QPalette::Dark);
    scrPagina->setAccessibleName(QStringLiteral("Página"));
    pgnPagina = new TPaginaPreview(scrPagina);
    pgnPagina->setObjectName(QStringLiteral("pgnPagina"));
    scrPagina->setWidget(pgnPagina);
    raiz->addWidget(scrPagina, 1);

    // Turns a member-function pointer into a slot that runs it inside executarProtegido; only the
    // print and PDF buttons go through it.
    const auto protegido = [this](auto f) {
        return [this, f] { executarProtegido([this, f] { (this->*f)(); }); };
    };
    connect(btnPrimeira, &QPushButton::clicked, this, [this] { irParaPagina(0); });
    // Going past either end is clamped by irParaPagina, so these stay on the first or last page.
    connect(btnAnterior, &QPushButton::clicked, this, [this] { irParaPagina(m_pagina - 1); });
    connect(btnProxima, &QPushButton::clicked, this, [this] { irParaPagina(m_pagina + 1); });
    // With no pages this asks for -1, which irParaPagina clamps to 0.
    connect(btnUltima, &QPushButton::clicked, this, [this] { irParaPagina(totalPaginas() - 1); });
    connect(btnZoomMenos, &QPushButton::clicked, this, [this] { definirZoom(m_zoom / kPasso); });
    connect(btnZoomMais, &QPushButton::clicked, this, [this] { definirZoom(m_zoom * kPasso); });
    connect(btnAjustarLargura, &QPushButton::clicked, this, &TfrmPreview::ajustarLargura);
    connect(btnImprimir, &QPushButton::clicked, this, protegido(&TfrmPreview::btnImprimirClick));
    connect(btnSalvarPdf, &QPushButton::clicked, this, protegido(&TfrmPreview::btnSalvarPdfClick));
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::close);

    auto atalho = [this](QKeySequence k, auto f) {
        connect(new QShortcut(k, this), &QShortcut::activated, this, f);
    };
    atalho(QKeySequence(Qt::Key_PageDown), [this] { irParaPagina(m_pagina + 1); });
    atalho(QKeySequence(Qt::Key_PageUp), [this] { irParaPagina(m_pagina - 1); });
    atalho(QKeySequence::ZoomIn, [this] { definirZoom(m_zoom * kPasso); });
    atalho(QKeySequence::ZoomOut, [this] { definirZoom(m_zoom / kPasso); });

    // Must come last: it touches every button, both labels and pgnPagina.
    atualizar();
}

TfrmPreview::~TfrmPreview() = default;

int TfrmPreview::totalPaginas() const
{
    return m_trabalho ? int(m_trabalho->paginas().size()) : 0;
}

void TfrmPreview::irParaPagina(int indice)
{
    // qMax keeps the upper bound at 0 or more when the job has no pages, so qBound's lower bound
    // never exceeds its upper one. Example: with 5 pages, 7 becomes 4 and -1 becomes 0.
    m_pagina = qBound(0, indice, qMax(0, totalPaginas() - 1));
    atualizar();
    // Each page change, even to the same page, scrolls back to the page's top.
    scrPagina->verticalScrollBar()->setValue(0);
}

void TfrmPreview::definirZoom(double zoom)
{
    // Example: at 4.0, "+" asks for 5.0, which becomes 4.0; atualizar then disables btnZoomMais.
    m_zoom = qBound(kZoomMin, zoom, kZoomMax);
    atualizar();
}

void TfrmPreview::ajustarLargura()
{
    // Room left for the page inside the scroll area, with a small margin.
    const int largura = scrPagina->viewport()->width() - scrPagina->verticalScrollBar()->sizeHint().width() - 8;
    // Width of the page at zoom 1; the ratio is the zoom. Example: viewport 880, scroll bar 17,
    // margin 8 leave 855, and 855 / 794 ≈ 1.077, shown as 108%. The scroll bar is subtracted even
    // when hidden, so the fitted page leaves room for it.
    const int pagina = pgnPagina->tamanhoPagina(1.0).width();
    // Before the window is laid out the viewport can be too narrow; then the zoom is left as it
    // is.
    if (largura > 0 && pagina > 0)
        definirZoom(double(largura) / pagina);
}

void TfrmPreview::arrumarBarra()
{
    // Minimum widths of both groups plus the grid's spacing between columns.
    const int precisa = m_navegacao->minimumSizeHint().width() + m_barra->horizontalSpacing()
                        + m_acoes->minimumSizeHint().width();
    // layout() is the dialog's root layout; its side margins are not available to the bar.
    const QMargins m = layout() ? layout()->contentsMargins() : QMargins();
    const bool lado = width() - m.left() - m.right() >= precisa;
    // On the first call the grid is still empty, so the groups are placed even though m_ladoALado
    // starts true.
    if (m_barra->count() == 2 && lado == m_ladoALado)
        return;
    m_ladoALado = lado;
    // Removed and re-added to move into new cells: side by side they share row 0; stacked, the
    // actions go to row 1, column 0.
    m_barra->removeWidget(m_navegacao);
    m_barra->removeWidget(m_acoes);
    m_barra->addWidget(m_navegacao, 0, 0);
    m_barra->addWidget(m_acoes, lado ? 0 : 1, lado ? 1 : 0);
}

void TfrmPreview::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    arrumarBarra();
}

void TfrmPreview::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // The page is fitted to the width only on the first show, once the viewport has its real
    // width; later shows keep the user's zoom.
    if (!m_ajustado) {
        m_ajustado = true;
        ajustarLargura();
    }
}

void TfrmPreview::atualizar()
{
    const int total = totalPaginas();
    // With no pages the label reads "Página 0 de 0"; otherwise the page number counts from 1.
    lblPagina->setText(QStringLiteral("Página %1 de %2").arg(total ? m_pagina + 1 : 0).arg(total));
    // Example: zoom 1.5625 is shown as 156%.
    lblZoom->setText(QStringLiteral("%1%").arg(qRound(m_zoom * 100)));
    btnPrimeira->setEnabled(m_pagina > 0);
    btnAnterior->setEnabled(m_pagina > 0);
    // With no pages, total - 1 is -1, so both forward buttons are disabled.
    btnProxima->setEnabled(m_pagina < total - 1);
    btnUltima->setEnabled(m_pagina < total - 1);
    btnZoomMenos->setEnabled(m_zoom > kZoomMin);
    btnZoomMais->setEnabled(m_zoom < kZoomMax);
    btnImprimir->setEnabled(total > 0);
    btnSalvarPdf->setEnabled(total > 0);
    pgnPagina->definir(m_trabalho, m_pagina, m_zoom);
}

void TfrmPreview::avisar(const QString &texto)
{
    // When Protecao::janelaPrincipal() gives a window, the message goes through Mensagem;
    // otherwise a message box over this dialog shows it.
    if (Protecao::janelaPrincipal())
        Mensagem(QStringLiteral("Erro"), texto, 1);
    else
        QMessageBox::warning(this, QStringLiteral("Erro"), texto);
}

void TfrmPreview::informar(const QString &texto)
{
    if (Protecao::janelaPrincipal())
        Mensagem(QStringLiteral("Atenção"), texto, 1);
    else
        QMessageBox::information(this, QStringLiteral("Atenção"), texto);
}

void TfrmPreview::btnImprimirClick()
{
    if (!m_trabalho)
        return;
    // A4 portrait is set before the dialog so it offers them; imprimir sets them again on the
    // chosen printer.
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setPageSize(QPageSize(QPageSize::A4));
    impressora.setPageOrientation(QPageLayout::Portrait);
    impressora.setDocName(m_trabalho->titulo());
    QPrintDialog dlg(&impressora, this);
    dlg.setObjectName(QStringLiteral("dlgImprimir"));
    dlg.setWindowTitle(QStringLiteral("Imprimir"));
    // A cancelled dialog ends silently; only a failed print is reported.
    if (dlg.exec() != QDialog::Accepted)
        return;
    if (!m_trabalho->imprimir(impressora))
        avisar(QStringLiteral("Não foi possível imprimir."));
}

void TfrmPreview::btnSalvarPdfClick()
{
    if (!m_trabalho)
        return;
    QFileDialog dlg(this, QStringLiteral("Salvar PDF"), QDir::homePath(),
                    QStringLiteral("PDF (*.pdf)"));
    dlg.setObjectName(QStringLiteral("dlgSalvarPdf"));
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setDefaultSuffix(QStringLiteral("pdf"));
    // Proposes the caller's name inside the home folder, the dialog's starting directory.
    if (!m_nomePdf.isEmpty())
        dlg.selectFile(QDir::home().filePath(m_nomePdf));
    // Cancelling, or accepting with no file, does nothing.
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return;
    const QString arquivo = dlg.selectedFiles().first();
    if (salvarPdf(arquivo))
        informar(QStringLiteral("O arquivo PDF foi gravado em %1.").arg(QDir::toNativeSeparators(arquivo)));
}

bool TfrmPreview::salvarPdf(const QString &arquivo)
{
    if (!m_trabalho || arquivo.isEmpty())
        return false;
    if (m_trabalho->exportarPdf(arquivo))
        return true;
    // The error text comes from Protecao::textoErroEscrita, with an empty second argument.
    avisar(Protecao::textoErroEscrita(arquivo, QString()));
    return false;
}
