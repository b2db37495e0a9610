/*
 * Records the texts that printouts draw, page by page, in 96-ppi units, and replays them on any
 * painter. PaginaFonte and desenhar append Texto entries that copy the current font state m_fonte,
 * so a font change affects only later texts. desenharPagina scales the recorded positions and
 * sizes to the target device's resolution and zoom; imprimir and exportarPdf open a painter on a
 * printer or a PDF writer and draw each page in turn, starting a new device page between them.
 */
#include "print/TrabalhoImpressao.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

#include <algorithm>

namespace {
const QString kArial = QStringLiteral("Arial");
const QString kPadrao = QStringLiteral("Sans Serif");

TrabalhoImpressao::Texto fontePadrao()
{
    TrabalhoImpressao::Texto t;
    t.familia = kPadrao;
    t.tamanho = 8;
    t.fontePadrao = true;
    return t;
}

// The 96-ppi surface that text is measured on.
const QImage &superficie()
{
    // Built once, on first use, and shared by every measurement.
    static const QImage img = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        // Dots per metre: 96 / 0.0254 ≈ 3779.5, rounded to 3780.
        const int dpm = qRound(TrabalhoImpressao::ppi / 0.0254);
        i.setDotsPerMeterX(dpm);
        i.setDotsPerMeterY(dpm);
        return i;
    }();
    return img;
}
}

TrabalhoImpressao::TrabalhoImpressao() : m_fonte(fontePadrao()) {}

int TrabalhoImpressao::converter(int decimosMm)
{
    // A 64-bit product cannot overflow. Example: 2000 * 96 = 192000, /254 = 755 remainder 230; 2 *
    // 230 > 254, so 756.
    const qint64 num = qint64(decimosMm) * ppi;
    const qint64 den = 254;
    qint64 q = num / den;
    qint64 r = num % den;
    // C++ division truncates toward zero. Example: -10 gives -960, q = -3, r = -198; adjusted to q
    // = -4, r = 56; 112 < 254, so -4, as -3.78 rounds.
    if (r < 0) { // floor division for negative positions
        --q;
        r += den;
    }
    if (2 * r > den || (2 * r == den && (q & 1)))
        ++q;
    return int(q);
}

void TrabalhoImpressao::PaginaFonte(int estilo, int tamanho, int novaPagina)
{
    if (novaPagina == 1) {
        // The page is appended before its number is drawn, so the number lands on it and counts
        // from 1.
        m_paginas.append(Pagina());
        // A fresh page starts with the surface's plain default font.
        m_fonte = fontePadrao();
        // At 756, 19 device units.
        desenhar(converter(2000), converter(50), QString::number(m_paginas.size()));
    }
    // Family and size are set on every call, with or without a new page; an estilo other than 0 or
    // 1 keeps the earlier bold and italic.
    m_fonte.familia = kArial;
    m_fonte.fontePadrao = false;
    m_fonte.tamanho = tamanho;
    if (estilo == 1) {
        m_fonte.negrito = true;
        m_fonte.italico = false;
    } else if (estilo == 0) {
        m_fonte.negrito = false;
        m_fonte.italico = true;
    }
}

void TrabalhoImpressao::desenhar(int x, int y, const QString &texto)
{
    // Drawing before the first page begins it, as a canvas would.
    if (m_paginas.isEmpty())
        m_paginas.append(Pagina());
    Texto t = m_fonte;
    t.x = x;
    t.y = y;
    t.texto = texto;
    m_paginas.last().append(t);
}

void TrabalhoImpressao::desenharRegua(int x, int y, const QString &texto)
{
    desenhar(x, y, texto);
    // desenhar guarantees a page exists, so last().last() is the text just added; fimReguas
    // converts to 756.
    m_paginas.last().last().fim = converter(fimReguas);
}

QFont TrabalhoImpressao::fonte(const Texto &t)
{
    QFont f(t.familia);
    // The hint lets Qt choose a sans-serif font when the family name matches no installed font.
    if (t.fontePadrao)
        f.setStyleHint(QFont::SansSerif);
    f.setPointSize(t.tamanho);
    f.setBold(t.negrito);
    f.setItalic(t.italico);
    return f;
}

int TrabalhoImpressao::alturaTexto(const QString &texto) const
{
    // The font's cell height, whatever the text: what a canvas reports.
    Q_UNUSED(texto);
    // Measured on the 96-ppi image, so results do not depend on the screen; the copy gives
    // QFontMetrics a non-const device.
    QImage img = superficie();
    return QFontMetrics(fonte(m_fonte), &img).height();
}

void TrabalhoImpressao::desenharPagina(QPainter &p, int indice, double zoom, double direita) const
{
    if (indice < 0 || indice >= m_paginas.size())
        return;
    QPaintDevice *dev = p.device();
    // Scale from 96-ppi units to device units. Example: a 1200-dpi printer at zoom 1 gives 12.5.
    const double sx = dev->logicalDpiX() / double(ppi) * zoom;
    const double sy = dev->logicalDpiY() / double(ppi) * zoom;
    p.save();
    p.setPen(Qt::black);
    for (const Texto &t : m_paginas.at(indice)) {
        QFont f = fonte(t);
        // Only the zoom is applied to the point size; metrics taken on dev account for its
        // resolution.
        f.setPointSizeF(t.tamanho * zoom);
        p.setFont(f);
        const QFontMetricsF fm(f, dev);
        // Recorded y is the text's top, while drawText takes the baseline, hence the ascent.
        const QPointF origem(t.x * sx, t.y * sy + fm.ascent());
        double fim = t.fim * sx;
        if (direita > 0)
            fim = std::min(fim, direita);
        const double largura = fm.horizontalAdvance(t.texto);
        // Narrowed only for a rule whose text runs past its end and whose end lies right of its
        // start; otherwise drawn as is.
        if (t.fim > 0 && largura > 0 && origem.x() + largura > fim && fim > origem.x()) {
            // Narrowed, not cut: the rule keeps its start, its height and
            // every character, and ends on the paper.
            p.save();
            p.translate(origem);
            p.scale((fim - origem.x()) / largura, 1.0);
            p.drawText(QPointF(0, 0), t.texto);
            p.restore();
        } else {
            p.drawText(origem, t.texto);
        }
    }
    p.restore();
}

double TrabalhoImpressao::direitaImprimivel(const QPrinter &impressora)
{
    QPageLayout layout = impressora.pageLayout();
    layout.setUnits(QPageLayout::Point);
    // Paper width minus the printer's minimum right margin, in points, then in device units.
    // Example: 595.3 - 12 = 583.3 points at 1200 dpi gives about 9721.
    const double pontos = layout.fullRect().width() - layout.minimumMargins().right();
    return pontos * impressora.logicalDpiX() / 72.0;
}

bool TrabalhoImpressao::imprimir(QPrinter &impressora) const
{
    // Setting the size again would reset what the printer told of its
    // margins.
    if (impressora.pageLayout().pageSize().id() != QPageSize::A4)
        impressora.setPageSize(QPageSize(QPageSize::A4));
    impressora.setPageOrientation(QPageLayout::Portrait);
    // Full page puts the painter's origin at the paper's corner, where the recorded coordinates
    // start.
    impressora.setFullPage(true);
    impressora.setDocName(m_titulo);
    QPainter p;
    if (!p.begin(&impressora))
        return false;
    const double direita = direitaImprimivel(impressora);
    for (int i = 0; i < m_paginas.size(); ++i) {
        // A new device page comes between pages, never before the first.
        if (i > 0 && !impressora.newPage())
            return false;
        desenharPagina(p, i, 1.0, direita);
    }
    return p.end();
}

bool TrabalhoImpressao::exportarPdf(const QString &arquivo) const
{
    return exportarPdf(arquivo, {this});
}

bool TrabalhoImpressao::exportarPdf(const QString &arquivo, const QList<const TrabalhoImpressao *> &trabalhos)
{
    // QSaveFile writes to a temporary file and replaces the target only at commit; cancelWriting
    // discards it.
    QSaveFile saida(arquivo);
    if (!saida.open(QIODevice::WriteOnly))
        return false;
    {
        // Inner scope: the writer and painter are gone before commit is called.
        QPdfWriter pdf(&saida);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(0, 0, 0, 0)));
        if (!trabalhos.isEmpty() && trabalhos.first())
            pdf.setTitle(trabalhos.first()->m_titulo);
        pdf.setCreator(QStringLiteral("Tabrel"));
        QPainter p;
        if (!p.begin(&pdf)) {
            saida.cancelWriting();
            return false;
        }
        bool primeira = true;
        // Null jobs are skipped; primeira carries across jobs so a new page is started only
        // between pages.
        for (const TrabalhoImpressao *t : trabalhos) {
            if (!t)
                continue;
            for (int i = 0; i < t->m_paginas.size(); ++i) {
                if (!primeira)
                    pdf.newPage();
                primeira = false;
                // Zoom 1 and no printable margin: rules end at their recorded fim.
                t->desenharPagina(p, i);
            }
        }
        if (!p.end()) {
            saida.cancelWriting();
            return false;
        }
    }
    return saida.commit();
}
