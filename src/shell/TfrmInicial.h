#pragma once
// Background child of the main window while no registration is open: a
// maximised child without caption, covered by the tiled wallpaper.
#include <QWidget>

class TWallPaper;

class TfrmInicial : public QWidget {
    Q_OBJECT
public:
    explicit TfrmInicial(QWidget *parent = nullptr);

    TWallPaper *fundo = nullptr;

protected:
    void showEvent(QShowEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
};
