#include "app/Aplicacao.h"

#include "app/Protecao.h"

#include <QMetaObject>
#include <cstdio>

Aplicacao::Aplicacao(int &argc, char **argv) : QApplication(argc, argv) {}

bool Aplicacao::notify(QObject *receptor, QEvent *evento)
{
    try {
        return QApplication::notify(receptor, evento);
    } catch (...) {
        relatarDepois(std::current_exception());
        return false;
    }
}

void Aplicacao::relatarDepois(std::exception_ptr erro)
{
    QMetaObject::invokeMethod(
        qApp,
        [erro] {
            if (Protecao::janelaPrincipal()) {
                Protecao::tratarErro(erro);
                return;
            }
            try {
                std::rethrow_exception(erro);
            } catch (const std::exception &e) {
                std::fprintf(stderr, "tabrel: %s\n", e.what());
            } catch (...) {
                std::fprintf(stderr, "tabrel: erro desconhecido\n");
            }
        },
        Qt::QueuedConnection);
}
