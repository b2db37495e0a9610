/*
 * Declares a dialog with no content of its own; its constructor only forwards the parent.
 */
#pragma once
#include <QDialog>

class TfrmMenssagem : public QDialog {
    Q_OBJECT
public:
    explicit TfrmMenssagem(QWidget *parent = nullptr) : QDialog(parent) {}
};
