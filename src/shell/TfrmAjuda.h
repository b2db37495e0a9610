#pragma once
// "Ajuda do Tabrel": the help text of Ajuda/Ajuda.txt, read afresh every
// time a window is created.
#include <QDialog>

class QPushButton;
class QTextEdit;

class TfrmAjuda : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAjuda(QWidget *parent = nullptr);

    QTextEdit *textoAjuda = nullptr;
    QPushButton *botaoFechar = nullptr;  // "&Fechar"

    // Empties textoAjuda and loads the help file (Windows-1252). Throws
    // ErroPrograma when the file cannot be read.
    void carregar();

protected:
    void resizeEvent(QResizeEvent *e) override;
};
