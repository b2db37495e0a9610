// Draws the program's images once; the files it writes are kept in the
// repository: imagens/ is compiled into the program through tabrel.qrc,
// icones/hicolor/ (the program icon in the desktop's sizes and as SVG) is
// installed for the desktop entry, windows/tabrel.ico is the icon of
// tabrel.exe, of its Start-menu entry and of its installer (windows/tabrel.rc.in).
//   g++ -std=c++20 -fPIC gerar_imagens.cpp $(pkg-config --cflags --libs Qt6Gui) -o /tmp/gerar_imagens
//   QT_QPA_PLATFORM=offscreen /tmp/gerar_imagens <resources folder>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <functional>

namespace {
// Output root set once in main before any image is written; every path is relative to it.
QString g_pasta;

// Paints at escala times the size, then scales down smoothly: the icon at 32 with escala 4 is
// painted at 128 by 128 and reduced to 32. The transparent fill leaves unpainted areas clear.
QImage desenhar(int w, int h, const std::function<void(QPainter &)> &desenho, int escala)
{
    QImage img(w * escala, h * escala, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
        // The painter must finish before the image is scaled, hence the inner block.
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(escala, escala);
        desenho(p);
    }
    if (escala != 1)
        img = img.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return img;
}

void salvar(const QString &nome, int w, int h, const std::function<void(QPainter &)> &desenho, int escala = 1)
{
    // QImage::save picks the format from the file suffix.
    desenhar(w, h, desenho, escala).save(g_pasta + QLatin1Char('/') + nome);
}

// A Windows icon file holding every given size. Qt's own ICO writer stores
// one image per file, so the container is written here: 32-bit DIBs
// (colour rows bottom-up, then the 1-bit transparency mask) up to 64
// pixels, the PNG itself for 256, as the Windows shell expects.
QByteArray ico(const QList<QImage> &imagens)
{
    // Layout: a 6-byte header (reserved 0, type 1, count), one 16-byte directory entry per image,
    // then the image blocks. inicio is the first block's offset: 8 images give 6 + 8 * 16 = 134.
    QByteArray cabecalho, dados;
    // Both writers emit little-endian values.
    const auto u16 = [](QByteArray &b, quint16 v) { b.append(char(v & 0xff)).append(char(v >> 8)); };
    const auto u32 = [&u16](QByteArray &b, quint32 v) { u16(b, quint16(v & 0xffff)); u16(b, quint16(v >> 16)); };
    u16(cabecalho, 0);
    u16(cabecalho, 1);
    u16(cabecalho, quint16(imagens.size()));
    const quint32 inicio = 6 + 16 * quint32(imagens.size());
    for (const QImage &original : imagens) {
        const QImage img = original.convertToFormat(QImage::Format_ARGB32);
        const int lado = img.width();
        QByteArray bloco;
        if (lado >= 256) {
            QBuffer buffer(&bloco);
            buffer.open(QIODevice::WriteOnly);
            img.save(&buffer, "PNG");
        } else {
            // A 40-byte BITMAPINFOHEADER: width, height doubled, 1 plane, 32 bits per pixel, the
            // remaining six fields zero.
            u32(bloco, 40);
            u32(bloco, quint32(lado));
            u32(bloco, quint32(lado * 2)); // colour rows and mask rows
            u16(bloco, 1);
            u16(bloco, 32);
            for (int i = 0; i < 6; ++i)
                u32(bloco, 0);
            // Colour rows go bottom-up, each pixel as blue, green, red, alpha bytes.
            for (int y = lado - 1; y >= 0; --y) {
                const QRgb *linha = reinterpret_cast<const QRgb *>(img.constScanLine(y));
                for (int x = 0; x < lado; ++x) {
                    bloco.append(char(qBlue(linha[x]))).append(char(qGreen(linha[x])));
                    bloco.append(char(qRed(linha[x]))).append(char(qAlpha(linha[x])));
                }
            }
            // Mask rows are padded to a multiple of 4 bytes: 16 or 24 pixels give 4 bytes, 40 or
            // 48 give 8.
            const int bytesMascara = ((lado + 31) / 32) * 4;
            for (int y = lado - 1; y >= 0; --y) {
                QByteArray mascara(bytesMascara, '\0');
                const QRgb *linha = reinterpret_cast<const QRgb *>(img.constScanLine(y));
                for (int x = 0; x < lado; ++x)
                    if (qAlpha(linha[x]) == 0)
                        mascara[x / 8] = char(mascara[x / 8] | (0x80 >> (x % 8)));
                bloco += mascara;
            }
        }
        // A size byte of 0 stands for 256.
        cabecalho.append(char(lado >= 256 ? 0 : lado)).append(char(lado >= 256 ? 0 : lado));
        // Colour count and reserved byte are 0, then planes, bits per pixel, block size and the
        // block's offset from the start of the file.
        cabecalho.append(char(0)).append(char(0));
        u16(cabecalho, 1);
        u16(cabecalho, 32);
        u32(cabecalho, quint32(bloco.size()));
        u32(cabecalho, inicio + quint32(dados.size()));
        dados += bloco;
    }
    return cabecalho + dados;
}

// Program icon on a 32-unit grid: a registration sheet with a check mark.
// One description feeds the painted sizes and the SVG, so they stay alike.
namespace Icone {
const QColor corContorno(40, 60, 90);
const QColor corDobra(200, 215, 235);
const QColor corFaixa(30, 90, 160);
const QColor corLinhas(130, 140, 160);
const QColor corVisto(20, 150, 60);
// Sheet outline with the top-right corner cut off; dobra fills that cut as the folded corner.
const QPolygonF folha({QPointF(5, 2), QPointF(21, 2), QPointF(27, 8), QPointF(27, 30), QPointF(5, 30)});
const QPolygonF dobra({QPointF(21, 2), QPointF(21, 8), QPointF(27, 8)});
const QRectF faixa(6, 3, 14, 5);
const QPolygonF visto({QPointF(13, 22), QPointF(18, 27), QPointF(30, 13)});
// Widths are in grid units, so they grow with the painter's scale.
constexpr double larguraContorno = 1.2;
constexpr double larguraVisto = 3.2;
// Ruled lines of the sheet, from (9, y) to (23, y).
constexpr int linhaPrimeira = 12, linhaUltima = 24, linhaPasso = 4;
}

// Drawing order sets what covers what: sheet, fold, band, ruled lines, then the check mark on top.
void icone(QPainter &p)
{
    using namespace Icone;
    p.setPen(QPen(corContorno, larguraContorno));
    p.setBrush(Qt::white);
    p.drawPolygon(folha);
    p.setBrush(corDobra);
    p.drawPolygon(dobra);
    p.fillRect(faixa, corFaixa);
    p.setPen(QPen(corLinhas, larguraContorno));
    for (int y = linhaPrimeira; y <= linhaUltima; y += linhaPasso)
        p.drawLine(QPointF(9, y), QPointF(23, y));
    p.setPen(QPen(corVisto, larguraVisto, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(visto);
}

// The same icon as SVG text. QPen's defaults are square caps and bevel
// joins; SVG's are butt and miter, so the strokes say theirs.
QByteArray iconeSvg()
{
    using namespace Icone;
    // Up to 4 significant digits in the shortest form: 1.2 gives "1.2", 27 gives "27".
    const auto n = [](double v) { return QByteArray::number(v, 'g', 4); };
    // "x,y" pairs separated by spaces: folha gives "5,2 21,2 27,8 27,30 5,30".
    const auto pontos = [&n](const QPolygonF &poligono) {
        QByteArray s;
        for (const QPointF &pt : poligono)
            s += (s.isEmpty() ? "" : " ") + n(pt.x()) + ',' + n(pt.y());
        return s;
    };
    // QColor::name gives #rrggbb, e.g. "#283c5a" for corContorno.
    const auto cor = [](const QColor &c) { return c.name().toLatin1(); };
    QByteArray s = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\" viewBox=\"0 0 32 32\">\n";
    // Shared tail for both polygons: outline colour and width with bevel joins.
    const QByteArray traco = "\" stroke=\"" + cor(corContorno) + "\" stroke-width=\"" + n(larguraContorno)
                             + "\" stroke-linejoin=\"bevel\"/>\n";
    s += "  <polygon points=\"" + pontos(folha) + "\" fill=\"#ffffff" + traco;
    s += "  <polygon points=\"" + pontos(dobra) + "\" fill=\"" + cor(corDobra) + traco;
    s += "  <rect x=\"" + n(faixa.x()) + "\" y=\"" + n(faixa.y()) + "\" width=\"" + n(faixa.width())
         + "\" height=\"" + n(faixa.height()) + "\" fill=\"" + cor(corFaixa) + "\"/>\n";
    s += "  <path d=\"";
    // One path of move and horizontal-line segments, "M9 12H23 M9 16H23 ..." for y from 12 to 24.
    for (int y = linhaPrimeira; y <= linhaUltima; y += linhaPasso)
        s += (y == linhaPrimeira ? "" : " ") + QByteArray("M9 ") + n(y) + "H23";
    s += "\" stroke=\"" + cor(corLinhas) + "\" stroke-width=\"" + n(larguraContorno)
         + "\" stroke-linecap=\"square\"/>\n";
    s += "  <polyline points=\"" + pontos(visto) + "\" fill=\"none\" stroke=\"" + cor(corVisto)
         + "\" stroke-width=\"" + n(larguraVisto) + "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>\n";
    s += "</svg>\n";
    return s;
}

// Tool-bar images on a 20-unit grid.
void abrir(QPainter &p)
{
    // Back of the folder with its tab, then a lighter slanted front panel over it.
    p.setPen(QPen(QColor(120, 90, 10), 1));
    p.setBrush(QColor(235, 190, 70));
    p.drawPolygon(QPolygonF({QPointF(1.5, 4), QPointF(7, 4), QPointF(9, 6), QPointF(16, 6), QPointF(16, 17), QPointF(1.5, 17)}));
    p.setBrush(QColor(250, 215, 110));
    p.drawPolygon(QPolygonF({QPointF(4.5, 9), QPointF(19, 9), QPointF(16, 17), QPointF(1.5, 17)}));
}

void fechar(QPainter &p)
{
    p.setPen(QPen(QColor(60, 70, 90), 1));
    p.setBrush(Qt::white);
    // Half-unit coordinates centre 1-unit strokes on whole units.
    p.drawRect(QRectF(3.5, 1.5, 12, 16));
    p.setPen(QPen(QColor(150, 150, 160), 1));
    for (int y = 5; y <= 11; y += 3)
        p.drawLine(QPointF(6, y), QPointF(13, y));
    // A red cross in the lower right, over the sheet.
    p.setPen(QPen(QColor(200, 30, 30), 2.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10, 11), QPointF(18, 19));
    p.drawLine(QPointF(18, 11), QPointF(10, 19));
}

void limpar(QPainter &p)
{
    // The two-colour eraser is rotated about the tile's centre (10, 10).
    p.translate(10, 10);
    p.rotate(-35);
    p.setPen(QPen(QColor(90, 60, 70), 1));
    p.setBrush(QColor(240, 130, 150));
    p.drawRoundedRect(QRectF(-8, -4, 10, 8), 1.5, 1.5);
    p.setBrush(QColor(70, 110, 200));
    p.drawRoundedRect(QRectF(2, -4, 7, 8), 1.5, 1.5);
    p.resetTransform();
    p.setPen(QPen(QColor(150, 150, 150), 1, Qt::DotLine));
    p.drawLine(QPointF(1, 18.5), QPointF(19, 18.5));
}

void imprimir(QPainter &p)
{
    // Paper, printer body, output sheet, then a green light.
    p.setPen(QPen(QColor(60, 60, 70), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(5.5, 1.5, 9, 7));
    p.setBrush(QColor(170, 175, 185));
    p.drawRoundedRect(QRectF(1.5, 7.5, 17, 7), 1.5, 1.5);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(5.5, 12.5, 9, 6));
    p.setPen(QPen(QColor(120, 120, 130), 1));
    p.drawLine(QPointF(7, 15), QPointF(13, 15));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 180, 60));
    p.drawEllipse(QPointF(15.5, 10), 1, 1);
}

void salvarDisco(QPainter &p)
{
    // Disk body with a cut corner, metal shutter and its slot, then a white label with two lines.
    p.setPen(QPen(QColor(20, 40, 90), 1));
    p.setBrush(QColor(50, 90, 170));
    p.drawPolygon(QPolygonF({QPointF(2.5, 2.5), QPointF(15, 2.5), QPointF(17.5, 5), QPointF(17.5, 17.5), QPointF(2.5, 17.5)}));
    p.setBrush(QColor(210, 215, 225));
    p.drawRect(QRectF(5.5, 2.5, 8, 5));
    p.setBrush(QColor(30, 40, 60));
    p.drawRect(QRectF(10.5, 3.5, 2, 3));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 10.5, 11, 7));
    p.setPen(QPen(QColor(150, 150, 160), 1));
    p.drawLine(QPointF(6, 13), QPointF(14, 13));
    p.drawLine(QPointF(6, 15.5), QPointF(14, 15.5));
}

void sair(QPainter &p)
{
    // Door and knob, then an arrow pointing out of it.
    p.setPen(QPen(QColor(80, 50, 20), 1));
    p.setBrush(QColor(160, 110, 60));
    p.drawRect(QRectF(2.5, 1.5, 9, 17));
    p.setBrush(QColor(250, 220, 90));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(9.5, 10), 1, 1);
    p.setPen(QPen(QColor(30, 140, 50), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(11, 10), QPointF(18.5, 10));
    p.drawPolyline(QPolygonF({QPointF(15, 6.5), QPointF(18.5, 10), QPointF(15, 13.5)}));
}

// Background tile, 120 x 48: pale paper with a faint registration-sheet
// emblem and the program's name.
void fundo(QPainter &p)
{
    p.fillRect(QRectF(0, 0, 120, 48), QColor(236, 237, 207));
    p.setPen(QPen(QColor(224, 226, 190), 1));
    // Lines start at x = -48 so those entering from the left also cover the tile's left edge; each
    // rises 48 over 48.
    for (int x = -48; x < 120; x += 8)
        p.drawLine(QPointF(x, 48), QPointF(x + 48, 0));
    p.setPen(QPen(QColor(205, 208, 165), 1));
    p.setBrush(QColor(244, 245, 222));
    p.drawRect(QRectF(8.5, 8.5, 14, 18));
    p.drawLine(QPointF(11, 14), QPointF(20, 14));
    p.drawLine(QPointF(11, 18), QPointF(20, 18));
    p.drawLine(QPointF(11, 22), QPointF(17, 22));
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(13);
    f.setBold(true);
    f.setItalic(true);
    p.setFont(f);
    p.setPen(QColor(218, 220, 184));
    p.drawText(QRectF(28, 6, 90, 22), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Tabrel"));
}

// About picture, 385 x 153: a road and a bridge under construction at
// dawn, the work the registration opens the way to.
void sobre(QPainter &p)
{
    // The sky blends down to y = 110; below that the last colour continues.
    QLinearGradient ceu(0, 0, 0, 110);
    ceu.setColorAt(0, QColor(70, 120, 190));
    ceu.setColorAt(1, QColor(245, 215, 160));
    p.fillRect(QRectF(0, 0, 385, 153), ceu);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 235, 150));
    p.drawEllipse(QPointF(300, 88), 22, 22);
    // Hills.
    p.setBrush(QColor(90, 140, 80));
    // The hill outline is closed along the bottom edge so it fills down to the picture's base.
    QPainterPath morros;
    morros.moveTo(0, 110);
    morros.cubicTo(60, 80, 120, 95, 180, 100);
    morros.cubicTo(240, 105, 300, 85, 385, 98);
    morros.lineTo(385, 153);
    morros.lineTo(0, 153);
    p.drawPath(morros);
    p.setBrush(QColor(70, 115, 65));
    p.drawRect(QRectF(0, 118, 385, 35));
    // Road in perspective.
    p.setBrush(QColor(80, 80, 85));
    p.drawPolygon(QPolygonF({QPointF(150, 153), QPointF(250, 153), QPointF(200, 104), QPointF(192, 104)}));
    p.setPen(QPen(QColor(250, 230, 120), 2, Qt::DashLine));
    p.drawLine(QPointF(200, 152), QPointF(196, 106));
    // Bridge with a crane.
    p.setPen(QPen(QColor(60, 60, 70), 3));
    p.drawLine(QPointF(20, 104), QPointF(140, 104));
    p.setPen(QPen(QColor(60, 60, 70), 2));
    for (int x = 30; x <= 130; x += 25)
        p.drawLine(QPointF(x, 104), QPointF(x, 122));
    p.setPen(QPen(QColor(230, 160, 30), 2));
    p.drawLine(QPointF(110, 104), QPointF(110, 60));
    p.drawLine(QPointF(95, 64), QPointF(160, 64));
    p.setPen(QPen(QColor(60, 60, 70), 1));
    p.drawLine(QPointF(152, 64), QPointF(152, 84));
    p.setBrush(QColor(230, 160, 30));
    p.drawRect(QRectF(146, 84, 12, 7));
    // Title.
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(20);
    f.setBold(true);
    p.setFont(f);
    // A translucent black copy 2 units right and down, drawn first, serves as shadow for the white
    // title.
    p.setPen(QColor(0, 0, 0, 90));
    p.drawText(QRectF(12, 11, 370, 28), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Ficha Eletrônica de Cadastro"));
    p.setPen(Qt::white);
    p.drawText(QRectF(10, 9, 370, 28), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Ficha Eletrônica de Cadastro"));
    f.setPixelSize(12);
    f.setBold(false);
    p.setFont(f);
    p.drawText(QRectF(10, 34, 370, 18), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Cadastro de fornecedores de bens e de serviços"));
}
}

int main(int argc, char **argv)
{
    // Required before QPainter and QFont can render, including the text in fundo and sobre.
    QGuiApplication app(argc, argv);
    // The first argument is the output folder; without it, the current folder.
    g_pasta = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    const QString img = QStringLiteral("imagens/");
    salvar(img + QStringLiteral("tabrel.png"), 32, 32, icone, 4);
    // The desktop's icon theme layout, named after the desktop entry.
    const QString tema = QStringLiteral("icones/hicolor/");
    const QString nomeIcone = QStringLiteral("br.com.tabrel.Tabrel");
    for (const int lado : {16, 32, 48, 64, 128, 256}) {
        const QString pasta = tema + QStringLiteral("%1x%1/apps/").arg(lado);
        // mkpath creates every missing level of the nested folder.
        QDir(g_pasta).mkpath(pasta);
        // The lambda maps the 32-unit grid to lado, e.g. 1.5 for 48, on top of the 4×
        // supersampling.
        salvar(pasta + nomeIcone + QStringLiteral(".png"), lado, lado,
               [lado](QPainter &p) { p.scale(lado / 32.0, lado / 32.0); icone(p); }, 4);
    }
    QDir(g_pasta).mkpath(tema + QStringLiteral("scalable/apps"));
    QFile svg(g_pasta + QLatin1Char('/') + tema + QStringLiteral("scalable/apps/") + nomeIcone + QStringLiteral(".svg"));
    if (svg.open(QIODevice::WriteOnly | QIODevice::Truncate))
        svg.write(iconeSvg());
    // Windows: the small sizes at 100 to 200 % scale, and 256 for the
    // shell's large views.
    QList<QImage> tamanhos;
    // This order becomes the order of the icon file's directory entries.
    for (const int lado : {16, 20, 24, 32, 40, 48, 64, 256})
        tamanhos << desenhar(lado, lado, [lado](QPainter &p) { p.scale(lado / 32.0, lado / 32.0); icone(p); }, 4);
    QDir(g_pasta).mkpath(QStringLiteral("windows"));
    QFile arquivoIco(g_pasta + QStringLiteral("/windows/tabrel.ico"));
    if (arquivoIco.open(QIODevice::WriteOnly | QIODevice::Truncate))
        arquivoIco.write(ico(tamanhos));
    salvar(img + QStringLiteral("abrir.png"), 20, 20, abrir, 4);
    salvar(img + QStringLiteral("fechar.png"), 20, 20, fechar, 4);
    salvar(img + QStringLiteral("limpar.png"), 20, 20, limpar, 4);
    salvar(img + QStringLiteral("imprimir.png"), 20, 20, imprimir, 4);
    salvar(img + QStringLiteral("salvar.png"), 20, 20, salvarDisco, 4);
    salvar(img + QStringLiteral("sair.png"), 20, 20, sair, 4);
    // Painted at its own size with no supersampling; sobre uses escala 2.
    salvar(img + QStringLiteral("fundo.png"), 120, 48, fundo);
    salvar(img + QStringLiteral("sobre.png"), 385, 153, sobre, 2);
    return 0;
}
