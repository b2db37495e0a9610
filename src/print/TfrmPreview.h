#pragma once
// Print preview: shows the recorded pages of a print job, with page
// navigation and zoom, and prints them or saves them as PDF.
#include <QDialog>
#include <QWidget>

class QGridLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class TrabalhoImpressao;

// One page drawn at the preview's zoom, straight from the recorded texts.
class TPaginaPreview : public QWidget {
public:
    explicit TPaginaPreview(QWidget *parent);
    void definir(const TrabalhoImpressao *t, int pagina, double zoom);
    // Paper size in this widget's pixels at a zoom.
    QSize tamanhoPagina(double zoom) const;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    const TrabalhoImpressao *m_trabalho = nullptr;
    int m_pagina = 0;
    double m_zoom = 1.0;
};

class TfrmPreview : public QDialog {
    Q_OBJECT
public:
    // The job must outlive the window.
    explicit TfrmPreview(const TrabalhoImpressao *trabalho, QWidget *parent = nullptr);
    ~TfrmPreview() override;

    const TrabalhoImpressao *trabalho() const { return m_trabalho; }

    QPushButton *btnPrimeira = nullptr;
    QPushButton *btnAnterior = nullptr;
    QLabel *lblPagina = nullptr;
    QPushButton *btnProxima = nullptr;
    QPushButton *btnUltima = nullptr;
    QPushButton *btnZoomMenos = nullptr;
    QLabel *lblZoom = nullptr;
    QPushButton *btnZoomMais = nullptr;
    QPushButton *btnAjustarLargura = nullptr;
    QPushButton *btnImprimir = nullptr;   // "Imprimir"
    QPushButton *btnSalvarPdf = nullptr;  // "Salvar PDF"
    QPushButton *btnFechar = nullptr;
    QScrollArea *scrPagina = nullptr;
    TPaginaPreview *pgnPagina = nullptr;

    int paginaAtual() const { return m_pagina; } // from 0
    int totalPaginas() const;
    double zoom() const { return m_zoom; }

    void irParaPagina(int indice);
    void definirZoom(double zoom);
    void ajustarLargura();

    // Through the system's print dialog.
    void btnImprimirClick();
    // Asks for a file name (proposing nomePdf() in the home folder), then
    // salvarPdf, then says where the file went.
    void btnSalvarPdfClick();
    // Name "Salvar PDF" proposes; the caller names it after the registration.
    QString nomePdf() const { return m_nomePdf; }
    void definirNomePdf(const QString &nome) { m_nomePdf = nome; }
    // Writes the pages to arquivo; reports a refused file. True on success.
    bool salvarPdf(const QString &arquivo);

protected:
    void showEvent(QShowEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void atualizar();
    void arrumarBarra();
    void avisar(const QString &texto);
    void informar(const QString &texto);

    const TrabalhoImpressao *m_trabalho;
    int m_pagina = 0;
    double m_zoom = 1.0;
    bool m_ajustado = false;
    QString m_nomePdf;
    QGridLayout *m_barra = nullptr;
    QWidget *m_navegacao = nullptr;
    QWidget *m_acoes = nullptr;
    bool m_ladoALado = true;
};
