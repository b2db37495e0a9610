/*
 * Declares a dialog with no content of its own; its constructor only forwards the parent.
 */
#pragma once
#include <QDialog>

class TfrmAjuda : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAjuda(QWidget *parent = nullptr) : QDialog(parent) {}
};
