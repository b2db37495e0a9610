#pragma once
// The program's own images (compiled in from resources/tabrel.qrc). The
// resources live in a static library, so they are registered on first use.
#include <QIcon>
#include <QPixmap>

namespace Imagens {
// name as in the qrc without folder, e.g. "tabrel.png".
QPixmap pixmap(const QString &nome);
QIcon icone(const QString &nome);
void registrar();
}
