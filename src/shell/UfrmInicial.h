/*
 * Declares a dialog with no content of its own; its constructor only forwards the parent.
 */
#pragma once
#include <QDialog>

class TfrmInicial : public QDialog {
    Q_OBJECT
public:
    explicit TfrmInicial(QWidget *parent = nullptr) : QDialog(parent) {}
};
