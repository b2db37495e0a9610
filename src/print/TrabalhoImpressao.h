#pragma once
// A print job recorded as pages of drawn texts. The printouts draw on a
// 96-pixels-per-inch surface; the recorded pages are then rendered to the
// preview, a printer or a PDF file at each device's own resolution, so the
// text stays vector on every output.
#include <QFont>
#include <QList>
#include <QString>

class QPainter;
class QPrinter;

class TrabalhoImpressao {
public:
    // Resolution of the drawing surface, in pixels per inch.
    static constexpr int ppi = 96;
    // A4 portrait, tenths of a millimetre.
    static constexpr int larguraPapel = 2100;
    static constexpr int alturaPapel = 2970;
    // Right end of the rule lines, tenths of a millimetre: 10 mm inside the
    // paper's right edge, as the page-bottom limit keeps 10 mm from its foot.
    static constexpr int fimReguas = 2000;

    // One drawn text: top-left corner in device units of the 96-ppi surface.
    struct Texto {
        int x = 0;
        int y = 0;
        QString familia;
        int tamanho = 8;          // points
        bool negrito = false;
        bool italico = false;
        bool fontePadrao = false; // the surface's default font (page numbers)
        QString texto;
        // A rule line (a run of underscores): when > 0, the text is drawn
        // narrower, keeping its start and height, so that it ends at this x
        // (device units) or at the device's right printable margin,
        // whichever comes first.
        int fim = 0;
    };
    using Pagina = QList<Texto>;

    TrabalhoImpressao();

    // Tenths of a millimetre to device units: round(v * 96 / 254), ties to even.
    static int converter(int decimosMm);

    QString titulo() const { return m_titulo; }
    void definirTitulo(const QString &titulo) { m_titulo = titulo; }

    // novaPagina 1 begins a page and draws its number at (2000, 50) in the
    // default font; then the font becomes "Arial" at tamanho points.
    // estilo 1: bold only; 0: italic only; anything else keeps the style.
    void PaginaFonte(int estilo, int tamanho, int novaPagina);

    // Draws texto in the current font, top-left corner at (x, y) device units.
    void desenhar(int x, int y, const QString &texto);
    // Draws a rule line (or the signature line) the same way; it ends at
    // fimReguas at the latest.
    void desenharRegua(int x, int y, const QString &texto);

    // Height of texto in the current font, device units at 96 ppi.
    int alturaTexto(const QString &texto) const;

    // Page-bottom limit in device units: (paper length - 100) converted.
    int limiteInferior() const { return converter(alturaPapel - 100); }

    int numeroPagina() const { return int(m_paginas.size()); }
    const QList<Pagina> &paginas() const { return m_paginas; }

    // The current font as recorded in the next drawn text.
    Texto fonteAtual() const { return m_fonte; }

    // Font of a recorded text, with its size in points.
    static QFont fonte(const Texto &t);

    // Draws recorded page indice with the painter's origin at the paper's
    // top-left corner. zoom scales on top of the device's own resolution
    // (1 for printers and PDF; the preview passes its zoom). direita: the
    // device's right printable margin in its own units (0: the paper's
    // width); rule lines end there at the latest.
    void desenharPagina(QPainter &p, int indice, double zoom = 1.0, double direita = 0) const;

    // The right printable margin of a printer in its device units, with the
    // painter's origin at the paper's corner (its hardware margin).
    static double direitaImprimivel(const QPrinter &impressora);

    // Renders every page to a printer prepared by the caller (printer
    // choice, copies); sets A4 portrait, full page and the job title.
    // False when the printer cannot be started.
    bool imprimir(QPrinter &impressora) const;

    // Writes the pages to a PDF file, A4 portrait. False when the file
    // cannot be written.
    bool exportarPdf(const QString &arquivo) const;
    // The pages of several jobs, one after the other, in one PDF file
    // titled after the first job.
    static bool exportarPdf(const QString &arquivo, const QList<const TrabalhoImpressao *> &trabalhos);

private:
    QString m_titulo;
    QList<Pagina> m_paginas;
    Texto m_fonte; // texto unused
};
