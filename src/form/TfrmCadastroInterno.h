#pragma once
// Small helper widgets of the registration form.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QList>
#include <QStyledItemDelegate>
#include <functional>

#include "lookup/Dobra.h"

// Drop-down list of the form: runs a step just before its list opens (the
// municipality list is reloaded on every drop-down); its field is painted
// in the field colours the form gives it (white, or the focus colour), as
// a text field is, whatever the style draws a drop-down list like; typing
// selects the first entry whose code or name starts with what was typed,
// letter case and accents ignored ("belo" finds "310620 - Belo Horizonte",
// "mg" finds "14 - MG", "31" finds it by its code).
class TComboLista : public QComboBox {
public:
    explicit TComboLista(QWidget *pai = nullptr) : QComboBox(pai) { view()->installEventFilter(this); }
    std::function<void()> antesDeAbrir;
    void showPopup() override
    {
        if (antesDeAbrir)
            antesDeAbrir();
        QComboBox::showPopup();
    }

    // First entry whose code (before " - ") or name (after it) starts with
    // texto, letter case and accents ignored; -1 when none.
    int indiceQueComeca(const QString &texto) const
    {
        if (texto.isEmpty())
            return -1;
        const QString separador = QStringLiteral(" - ");
        for (int i = 0; i < count(); ++i) {
            const QString item = itemText(i);
            const qsizetype s = item.indexOf(separador);
            const QStringView codigo = s < 0 ? QStringView(item) : QStringView(item).left(s);
            const QStringView nome = s < 0 ? QStringView(item) : QStringView(item).sliced(s + separador.size());
            if (Dobra::comecaCom(codigo, texto) || Dobra::comecaCom(nome, texto))
                return i;
        }
        return -1;
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QStylePainter p(this);
        p.setPen(palette().color(QPalette::Text));
        QStyleOptionComboBox o;
        initStyleOption(&o);
        p.drawComplexControl(QStyle::CC_ComboBox, o);
        if (!isEditable()) {
            const QRect campo = style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, this);
            p.fillRect(campo, palette().color(QPalette::Base));
            o.palette.setColor(QPalette::ButtonText, palette().color(QPalette::Text));
        }
        p.drawControl(QStyle::CE_ComboBoxLabel, o);
    }

    void keyPressEvent(QKeyEvent *e) override
    {
        const int i = procurar(e);
        if (i == -2) {
            QComboBox::keyPressEvent(e);
            return;
        }
        // Selected by the user, as an arrow key does.
        if (i >= 0 && i != currentIndex()) {
            setCurrentIndex(i);
            emit activated(i);
            emit textActivated(itemText(i));
        }
    }

    // Typing while the list is open moves the list's selection.
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (o == view() && e->type() == QEvent::KeyPress) {
            const int i = procurar(static_cast<QKeyEvent *>(e));
            if (i != -2) {
                if (i >= 0)
                    view()->setCurrentIndex(model()->index(i, modelColumn(), rootModelIndex()));
                return true;
            }
        }
        return QComboBox::eventFilter(o, e);
    }

private:
    // The entry the typed text (this key and those typed just before it)
    // leads to; -1 when none, -2 when the key is not typing.
    int procurar(QKeyEvent *e)
    {
        const QString t = e->text();
        if (isEditable() || t.isEmpty() || !t.at(0).isPrint()
            || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
            return -2;
        if (!m_relogio.isValid() || m_relogio.elapsed() > QApplication::keyboardInputInterval())
            m_digitado.clear();
        // A space opens the list unless it continues a name being typed.
        if (t == QLatin1String(" ") && m_digitado.isEmpty())
            return -2;
        m_digitado += t;
        m_relogio.start();
        return indiceQueComeca(m_digitado);
    }

    QString m_digitado;
    QElapsedTimer m_relogio;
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
        // The cell being edited is named by its column and row.
        const QAbstractItemModel *m = indice.model();
        if (w && m)
            w->setAccessibleName(m->headerData(indice.column(), Qt::Horizontal).toString() + QStringLiteral(" - ")
                                 + m->headerData(indice.row(), Qt::Vertical).toString());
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
