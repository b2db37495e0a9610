/*
 * Catches any exception thrown while an event is delivered, marks that event unhandled and passes
 * the error on later through a queued call. The queued call goes to the main window's handler in
 * Protecao, or to stderr when there is none. It also sets the Brazilian locale and installs Qt's
 * pt_BR translation at most once per run.
 */
#include "app/Aplicacao.h"

#include "app/Protecao.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QMetaObject>
#include <QStringList>
#include <QTranslator>
#include <cstdio>

Aplicacao::Aplicacao(int &argc, char **argv) : QApplication(argc, argv) {}

bool Aplicacao::notify(QObject *receptor, QEvent *evento)
{
    try {
        return QApplication::notify(receptor, evento);
    } catch (...) {
        // The exception is kept as a pointer so it outlives this catch block and can be rethrown
        // later inside the queued call.
        relatarDepois(std::current_exception());
        return false;
    }
}

void Aplicacao::relatarDepois(std::exception_ptr erro)
{
    // The queued connection runs the lambda only after notify() has returned, and it looks up the
    // main window at that moment, not now.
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
    // Kept across calls: a later call still sets the default locale but loads no second
    // translator.
    static QTranslator *traducao = nullptr;
    if (traducao)
        return true;
    // Qt's own folder first; then translations/ beside the program, where a
    // Windows program folder keeps them and where a build against a Qt that
    // ships none gets a copy.
    const QStringList pastas = {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                                QCoreApplication::applicationDirPath() + QStringLiteral("/translations")};
    auto *t = new QTranslator(qApp);
    bool carregada = false;
    for (const QString &pasta : pastas)
        if (!carregada)
            carregada = t->load(QStringLiteral("qtbase_pt_BR"), pasta);
    if (!carregada) {
        delete t;
        return false;
    }
    QCoreApplication::installTranslator(t);
    traducao = t;
    return true;
}
