#include "app/Aplicacao.h"

#include "app/Protecao.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QMetaObject>
#include <QTranslator>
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

bool Aplicacao::usarPortuguesDoBrasil()
{
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    QLocale::setDefault(brasil);
    static QTranslator *traducao = nullptr;
    if (traducao)
        return true;
    // A packaged program folder (the Windows zip and installer) carries its
    // own copy in translations/ beside the executable; a build or a system
    // package uses the one of the Qt it runs on.
    auto *t = new QTranslator(qApp);
    const QString nome = QStringLiteral("qtbase_pt_BR");
    if (!t->load(nome, QCoreApplication::applicationDirPath() + QStringLiteral("/translations"))
        && !t->load(nome, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return false;
    }
    QCoreApplication::installTranslator(t);
    traducao = t;
    return true;
}
