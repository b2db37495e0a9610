#pragma once
// A link label that the keyboard reaches as well as the mouse: Tab gives
// it the focus (a dotted frame shows it), Enter or Space activates it as a
// click does, and a screen reader hears a link it can press.
#include <QLabel>
#include <functional>

class RotuloLink : public QLabel {
    Q_OBJECT
public:
    explicit RotuloLink(QWidget *pai = nullptr);

    // What a click, Enter or Space does.
    std::function<void()> aoAtivar;
    void ativar();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
};
