// Replays the committed fuzz corpus of the widget targets through the same
// checks the fuzz targets run, so every input that once mattered stays
// covered. The other targets are replayed by tst_fuzzcorpus.
#include "../../fuzz/HarnessTabrel.h"

#include <QDirIterator>
#include <QTest>

namespace {
using Alvo = QString (*)(const uint8_t *, size_t);
const QList<std::pair<const char *, Alvo>> kAlvos{{"mascara", Harness::mascara},
                                                  {"data", Harness::data},
                                                  {"moeda", Harness::moeda}};
}

class TstUiFuzzCorpus : public QObject {
    Q_OBJECT
private slots:
    void corpus_data();
    void corpus();
};

void TstUiFuzzCorpus::corpus_data()
{
    QTest::addColumn<int>("alvo");
    QTest::addColumn<QString>("arquivo");
    for (int a = 0; a < kAlvos.size(); ++a) {
        const QString nome = QLatin1String(kAlvos[a].first);
        QDirIterator it(QStringLiteral(TABREL_SOURCE_DIR "/fuzz/corpus/") + nome, QDir::Files);
        int total = 0;
        while (it.hasNext()) {
            const QString f = it.next();
            QTest::newRow(qPrintable(nome + u'/' + it.fileName())) << a << f;
            ++total;
        }
        QVERIFY2(total > 0, qPrintable(QStringLiteral("no corpus for ") + nome));
    }
}

void TstUiFuzzCorpus::corpus()
{
    QFETCH(int, alvo);
    QFETCH(QString, arquivo);
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray b = f.readAll();
    const QString erro = kAlvos[alvo].second(reinterpret_cast<const uint8_t *>(b.constData()), size_t(b.size()));
    QVERIFY2(erro.isEmpty(), qPrintable(erro));
}

QTEST_MAIN(TstUiFuzzCorpus)
#include "tst_ui_fuzzcorpus.moc"
