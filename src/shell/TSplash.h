#pragma once
// Start-up window: borderless, always on top, shown while the main window
// is being created.
#include <QWidget>

class QFrame;
class QLabel;

class TSplash : public QWidget {
    Q_OBJECT
public:
    explicit TSplash(QWidget *parent = nullptr);

    QFrame *painel = nullptr;
    QLabel *imagemIcone = nullptr;
    QLabel *rotuloNome = nullptr;
    QLabel *rotuloVersao = nullptr;
    QLabel *rotuloTitulo = nullptr;
    QLabel *rotuloEmpresa = nullptr;
    QLabel *rotuloProprietario = nullptr;
};

// Texts shared by the splash and the about box.
namespace TextosPrograma {
QString nomeEmpresa();    // the owning company's full name
QString linhaProprietario(); // short name and year
QString linhaCredito();   // who developed the program
}
