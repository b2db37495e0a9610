#pragma once
// Small helper widgets of the registration form.
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QList>
#include <QStyledItemDelegate>
#include <functional>

// Drop-down list that runs a step just before its list opens (the
// municipality list is reloaded on every drop-down).
class TComboLista : public QComboBox {
public:
    using QComboBox::QComboBox;
    std::function<void()> antesDeAbrir;
    void showPopup() override
    {
        if (antesDeAbrir)
            antesDeAbrir();
        QComboBox::showPopup();
    }
};

// Cell editor of the grids: per-column length limits, and an optional
// handler of the Enter key while a cell is being edited.
class DelegadoGrade : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QList<int> limites;
    std::function<void()> aoEnter;

    QWidget *createEditor(QWidget *pai, const QStyleOptionViewItem &opcao,
                          const QModelIndex &indice) const override
    {
        QWidget *w = QStyledItemDelegate::createEditor(pai, opcao, indice);
        if (auto *e = qobject_cast<QLineEdit *>(w)) {
            const int c = indice.column();
            if (c >= 0 && c < limites.size() && limites.at(c) > 0)
                e->setMaxLength(limites.at(c));
        }
        return w;
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (aoEnter && e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent *>(e)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                aoEnter();
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(o, e);
    }
};
