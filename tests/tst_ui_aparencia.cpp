// What the windows look like on today's desktops: text that reads under a
// dark system palette, the colours the program paints checked on the
// pixels drawn, and windows that fit a small screen or a large scale.
#include "form/tst_ui_cadastro_apoio.h"

#include "form/TCurrencyEdit.h"
#include "lookup/TfrmFornecimento.h"
#include "print/TfrmPreview.h"
#include "print/TrabalhoImpressao.h"
#include "shell/TfrmAjuda.h"
#include "shell/TfrmSobre.h"

#include <QLabel>
#include <cmath>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionComboBox>
#include <QTableWidget>
#include <QToolButton>

namespace {

// Contrast of two colours as the accessibility guidelines (WCAG 2) define
// it, from their relative luminance; text needs 4.5:1.
double luminancia(const QColor &c)
{
    auto canal = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * canal(c.redF()) + 0.7152 * canal(c.greenF()) + 0.0722 * canal(c.blueF());
}

double contraste(const QColor &a, const QColor &b)
{
    const double la = luminancia(a), lb = luminancia(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

constexpr double Minimo = 4.5;

QPalette paletaEscura()
{
    QPalette p;
    const QColor texto(230, 230, 230);
    p.setColor(QPalette::Window, QColor(43, 43, 43));
    p.setColor(QPalette::WindowText, texto);
    p.setColor(QPalette::Base, QColor(30, 30, 30));
    p.setColor(QPalette::AlternateBase, QColor(53, 53, 53));
    p.setColor(QPalette::Text, texto);
    p.setColor(QPalette::Button, QColor(53, 53, 53));
    p.setColor(QPalette::ButtonText, texto);
    p.setColor(QPalette::BrightText, Qt::red);
    p.setColor(QPalette::Light, QColor(80, 80, 80));
    p.setColor(QPalette::Midlight, QColor(66, 66, 66));
    p.setColor(QPalette::Mid, QColor(40, 40, 40));
    p.setColor(QPalette::Dark, QColor(25, 25, 25));
    p.setColor(QPalette::Shadow, Qt::black);
    p.setColor(QPalette::Highlight, QColor(42, 130, 218));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, QColor(110, 170, 255));
    p.setColor(QPalette::PlaceholderText, QColor(150, 150, 150));
    p.setColor(QPalette::ToolTipBase, QColor(53, 53, 53));
    p.setColor(QPalette::ToolTipText, texto);
    return p;
}

// The point inside a field where its background shows: the empty end of a
// text field, the field part of a drop-down list.
QPoint pontoDoFundo(QWidget *w)
{
    if (auto *c = qobject_cast<QComboBox *>(w)) {
        QStyleOptionComboBox o;
        o.initFrom(c);
        o.editable = c->isEditable();
        const QRect r = c->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, c);
        return QPoint(r.right() - 2, r.center().y());
    }
    if (auto *d = qobject_cast<TDateEdit *>(w))
        return QPoint(d->botao()->x() - 4, w->height() / 2);
    if (qobject_cast<TCurrencyEdit *>(w))
        return QPoint(6, w->height() / 2);   // right-aligned: the left end is empty
    return QPoint(w->width() - 6, w->height() / 2);
}

// The drawn background of a field and the best contrast any of its pixels
// (the text's) makes with it.
struct Desenho {
    QColor fundo;
    double contrasteTexto = 1;
};

Desenho desenho(QWidget *w)
{
    const QImage img = w->grab().toImage();
    Desenho d;
    const QPoint p = pontoDoFundo(w);
    d.fundo = img.pixelColor(p.x() * img.width() / w->width(), p.y() * img.height() / w->height());
    for (int y = 3; y < img.height() - 3; ++y)
        for (int x = 3; x < img.width() - 3; ++x)
            d.contrasteTexto = std::max(d.contrasteTexto, contraste(img.pixelColor(x, y), d.fundo));
    return d;
}

QString conferirCampo(QWidget *w, const QString &estado)
{
    const QPalette p = w->palette();
    const double paleta = contraste(p.color(QPalette::Text), p.color(QPalette::Base));
    const Desenho d = desenho(w);
    if (paleta < Minimo)
        return QStringLiteral("%1 %2: texto %3 sobre %4, %5:1").arg(w->objectName(), estado,
                                                                     p.color(QPalette::Text).name(),
                                                                     p.color(QPalette::Base).name())
            .arg(paleta, 0, 'f', 2);
    if (d.fundo.rgb() != p.color(QPalette::Base).rgb())
        return QStringLiteral("%1 %2: fundo desenhado %3, não %4")
            .arg(w->objectName(), estado, d.fundo.name(), p.color(QPalette::Base).name());
    if (d.contrasteTexto < Minimo)
        return QStringLiteral("%1 %2: nenhum pixel do texto chega a 4,5:1 (%3)")
            .arg(w->objectName(), estado).arg(d.contrasteTexto, 0, 'f', 2);
    return QString();
}

// Share of the image's pixels that have exactly this colour.
double parcela(const QImage &img, const QColor &cor)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += img.pixelColor(x, y) == cor;
    return double(n) / (img.width() * img.height());
}

} // namespace

class TstUiAparencia : public QObject {
    Q_OBJECT
    FixtureCadastro fx;
    QPalette m_original;

private slots:
    void initTestCase()
    {
        QApplication::setQuitOnLastWindowClosed(false);
        m_original = QApplication::palette();
    }
    void init() { fx.iniciar(); }
    void cleanup()
    {
        fx.encerrar();
        QApplication::setPalette(m_original);
    }

    void contrasteSobPaletaEscura();
    void rotuloTipoFornecimentoDesenhado();
    void listasMostramACorDoFoco();
    void chanfrosDoSobre();
    void paginaRolaNaJanelaPequena();
    void janelasCabemNaTela();
};

// Under a dark system palette every field, left and focused, keeps its
// text readable on the background the program paints; so do the captions,
// the link and the document rows.
void TstUiAparencia::contrasteSobPaletaEscura()
{
    QApplication::setPalette(paletaEscura());
    TfrmCadastro *f = fx.novo(1, 2, "11222333000181");
    FixtureCadastro::escolher(f->comboNaturezaJuridica, QStringLiteral("01"));
    FixtureCadastro::escolher(f->comboEstado, QStringLiteral("14"));
    assentar();
    f->editCapitalSocial->setValor(1500);

    QStringList problemas;
    const QList<QWidget *> paginas = {f->paginaIdentificacao, f->paginaDadosComplementares,
                                      f->paginaRepresentantes, f->paginaDocumentos};
    int conferidos = 0;
    for (QWidget *pagina : paginas) {
        f->paginas->setCurrentWidget(pagina);
        assentar();
        for (QLineEdit *e : pagina->findChildren<QLineEdit *>())
            if (e->text().isEmpty() && !qobject_cast<TMaskEdit *>(e) && e->isVisibleTo(pagina))
                e->setText(QStringLiteral("Wm"));
        QList<QWidget *> campos;
        for (QWidget *w : pagina->findChildren<QWidget *>())
            if ((qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w)) && w->isVisibleTo(pagina)
                && !w->focusProxy() && w->parentWidget() && !qobject_cast<QComboBox *>(w->parentWidget()))
                campos << w;
        for (QWidget *w : campos) {
            if (!w->isEnabled())
                continue;
            w->setFocus(Qt::TabFocusReason);
            assentar();
            // The text itself, not the selection Tab makes of it.
            if (auto *e = qobject_cast<QLineEdit *>(w))
                e->deselect();
            problemas << conferirCampo(w, QStringLiteral("com foco"));
            f->paginas->tabBar()->setFocus(Qt::TabFocusReason);
            assentar();
            problemas << conferirCampo(w, QStringLiteral("sem foco"));
            ++conferidos;
        }
    }
    problemas.removeAll(QString());
    QVERIFY2(problemas.isEmpty(), qPrintable(problemas.join(QLatin1Char('\n'))));
    QVERIFY(conferidos >= 25);

    // Captions and the link on the system's window colour.
    f->paginas->setCurrentWidget(f->paginaIdentificacao);
    assentar();
    const QColor janela = f->paginaIdentificacao->palette().color(QPalette::Window);
    for (QWidget *w : {static_cast<QWidget *>(f->findChild<QLabel *>("lblEndereco")), static_cast<QWidget *>(f->rotuloNome),
                       static_cast<QWidget *>(f->linkAtividades)})
        QVERIFY2(contraste(w->palette().color(QPalette::WindowText), janela) >= Minimo,
                 qPrintable(w->objectName()));
    // The document rows: white on their grey.
    f->paginas->setCurrentWidget(f->paginaDocumentos);
    assentar();
    QLabel *linha = f->rotulosDocumentos.first();
    QVERIFY(linha->isVisibleTo(f));
    QVERIFY(contraste(linha->palette().color(QPalette::WindowText), linha->palette().color(QPalette::Window))
            >= Minimo);
    QCOMPARE(linha->grab().toImage().pixel(linha->width() - 3, 2), linha->palette().color(QPalette::Window).rgb());
    QVERIFY(linha->palette().color(QPalette::Window).red() <= 118);
}

// Silver with italic green text on the tool bar: the pixels, not only the
// colours the label holds.
void TstUiAparencia::rotuloTipoFornecimentoDesenhado()
{
    fx.novo(1, 1, "11222333000181");
    QLabel *l = fx.principal->rotuloTipoFornecimento;
    QVERIFY(l->isVisible());
    QCOMPARE(l->text(), QStringLiteral("Fornecedor de Serviços"));
    QVERIFY(l->font().italic());
    const QImage img = l->grab().toImage();
    QVERIFY2(parcela(img, QColor(192, 192, 192)) > 0.5, "the background is not silver");
    // Every other pixel is the green text, or its edge blended into silver.
    int verdes = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            if (c.rgb() == QColor(192, 192, 192).rgb())
                continue;
            QVERIFY2(qAbs(c.red() - c.blue()) <= 2 && c.green() >= c.red(), qPrintable(c.name()));
            verdes += c.rgb() == QColor(0, 128, 0).rgb();
        }
    QVERIFY2(verdes > 0, "no pixel of the text is green");
}

// The three drop-down lists of the form take the focus colour as the text
// fields do, and white again when left.
void TstUiAparencia::listasMostramACorDoFoco()
{
    TfrmCadastro *f = fx.novo(1, 2, "11222333000181");
    for (QComboBox *c : {f->comboNaturezaJuridica, f->comboEstado, f->comboMunicipio}) {
        c->setFocus(Qt::TabFocusReason);
        assentar();
        QCOMPARE(desenho(c).fundo, QColor(255, 255, 217));
        f->editEndereco->setFocus(Qt::TabFocusReason);
        assentar();
        QCOMPARE(desenho(c).fundo, QColor(255, 255, 255));
    }
}

// The about box: Panel1 with a lowered outer bevel round a raised inner
// one, Panel2 with a border of 5 round a lowered bevel 2 wide.
void TstUiAparencia::chanfrosDoSobre()
{
    auto *sobre = new TfrmSobre(fx.principal);
    sobre->show();
    QVERIFY(QTest::qWaitForWindowExposed(sobre));
    const QRgb luz = sobre->palette().color(QPalette::Light).rgb();
    const QRgb sombra = sobre->palette().color(QPalette::Dark).rgb();
    const QRgb fundo = sobre->palette().color(QPalette::Window).rgb();
    QVERIFY(luz != sombra && luz != fundo && sombra != fundo);

    const QImage p1 = sobre->painel->grab().toImage();
    const int m1 = p1.height() / 2, d1 = p1.width() - 1;
    QCOMPARE(p1.pixel(0, m1), sombra);     // outer, lowered: shadow at the left
    QCOMPARE(p1.pixel(d1, m1), luz);       // and light at the right
    QCOMPARE(p1.pixel(1, m1), luz);        // inner, raised: light at the left
    QCOMPARE(p1.pixel(d1 - 1, m1), sombra);
    QCOMPARE(p1.pixel(m1, 0), sombra);     // the same above
    QCOMPARE(p1.pixel(m1, 1), luz);

    const QImage p2 = sobre->painelImagem->grab().toImage();
    const int m2 = p2.height() / 2, d2 = p2.width() - 1;
    for (int x = 0; x < 5; ++x) {
        QCOMPARE(p2.pixel(x, m2), fundo);  // the border
        QCOMPARE(p2.pixel(d2 - x, m2), fundo);
    }
    for (int x = 5; x < 7; ++x) {
        QCOMPARE(p2.pixel(x, m2), sombra); // lowered, 2 wide
        QCOMPARE(p2.pixel(d2 - x, m2), luz);
    }
    delete sobre;
}

// A window smaller than a page: the page scrolls both ways, and a field
// reached by the keyboard is scrolled into view.
void TstUiAparencia::paginaRolaNaJanelaPequena()
{
    TfrmCadastro *f = fx.novo(1, 2, "11222333000181");
    fx.principal->showNormal();
    fx.principal->resize(520, 330);
    FixtureCadastro::ativar();
    assentar();
    auto *pagina = qobject_cast<QScrollArea *>(f->paginaIdentificacao);
    QVERIFY(pagina);
    QTRY_VERIFY(pagina->horizontalScrollBar()->maximum() > 0);
    QVERIFY(pagina->verticalScrollBar()->maximum() > 0);
    QVERIFY(f->window()->width() <= 520);

    f->editCaixaPostal->setFocus(Qt::TabFocusReason);
    assentar();
    const QRect visivel(QPoint(0, 0), pagina->viewport()->size());
    const QRect caixa(f->editCaixaPostal->mapTo(pagina->viewport(), QPoint(0, 0)), f->editCaixaPostal->size());
    QVERIFY2(visivel.contains(caixa), "the post-office box is not scrolled into view");
}

// The preview, help, activity and search windows take at most 90% of the
// available screen; the activity dialog's controls scroll inside it.
void TstUiAparencia::janelasCabemNaTela()
{
    const QSize livre = QGuiApplication::primaryScreen()->availableGeometry().size();
    const QSize limite(int(livre.width() * 0.9), int(livre.height() * 0.9));
    auto cabe = [&](QWidget *w) {
        return w->width() <= limite.width() && w->height() <= limite.height();
    };

    TrabalhoImpressao job;
    job.PaginaFonte(1, 10, 1);
    TfrmPreview preview(&job);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    QVERIFY2(cabe(&preview), qPrintable(QStringLiteral("%1x%2").arg(preview.width()).arg(preview.height())));
    preview.hide();

    auto *ajuda = new TfrmAjuda(fx.principal);
    ajuda->show();
    QVERIFY(QTest::qWaitForWindowExposed(ajuda));
    QVERIFY(cabe(ajuda));
    QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().contains(ajuda->geometry()));
    delete ajuda;

    TfrmCadastro *f = fx.novo(1, 2, "11222333000181");
    auto *atividades = new TfrmFornecimento(f, &f->consulta);
    atividades->show();
    QVERIFY(QTest::qWaitForWindowExposed(atividades));
    QVERIFY2(cabe(atividades), qPrintable(QStringLiteral("%1x%2").arg(atividades->width()).arg(atividades->height())));
    if (atividades->width() < 778) {
        auto *rolagem = atividades->findChild<QScrollArea *>(QStringLiteral("rolagem"));
        QVERIFY(rolagem);
        QVERIFY(rolagem->horizontalScrollBar()->maximum() > 0);
    }
    delete atividades;
}

QTEST_MAIN(TstUiAparencia)
#include "tst_ui_aparencia.moc"
