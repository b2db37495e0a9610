/*
 * Registers the tabrel resources on first use and loads images from their :/imagens/ folder. Both
 * pixmap and icone register first, so callers need no separate start-up call.
 */
#include "shell/Imagens.h"

#include <QtGlobal>

static void iniciarRecursosTabrel()
{
    Q_INIT_RESOURCE(tabrel);
}

namespace Imagens {
void registrar()
{
    static const bool feito = [] {
        iniciarRecursosTabrel();
        return true;
    }();
    Q_UNUSED(feito);
}

QPixmap pixmap(const QString &nome)
{
    registrar();
    return QPixmap(QStringLiteral(":/imagens/") + nome);
}

QIcon icone(const QString &nome)
{
    registrar();
    return QIcon(QStringLiteral(":/imagens/") + nome);
}
}
