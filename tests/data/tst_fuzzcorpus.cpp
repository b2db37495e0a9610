// Replays the committed fuzz corpus through the same checks the fuzz
// targets run, so every input that once mattered stays covered.
#include "../../fuzz/HarnessTabrel.cpp"

#include <QDirIterator>
#include <QTest>

class TstFuzzCorpus : public QObject {
    Q_OBJECT
private slots:
    void corpus_data();
    void corpus();
};

void TstFuzzCorpus::corpus_data()
{
    QTest::addColumn<QString>("alvo");
    QTest::addColumn<QString>("arquivo");
    int total = 0;
    for (const char *alvo : {"leitor", "escritor", "checkdoc"}) {
        QDirIterator it(QStringLiteral(TABREL_SOURCE_DIR "/fuzz/corpus/") + QLatin1String(alvo), QDir::Files);
        while (it.hasNext()) {
            const QString f = it.next();
            QTest::newRow(qPrintable(QLatin1String(alvo) + u'/' + it.fileName())) << QString::fromLatin1(alvo) << f;
            ++total;
        }
    }
    QVERIFY2(total > 0, "no corpus found");
}

void TstFuzzCorpus::corpus()
{
    QFETCH(QString, alvo);
    QFETCH(QString, arquivo);
    QFile f(arquivo);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray b = f.readAll();
    const auto *d = reinterpret_cast<const uint8_t *>(b.constData());
    QString erro;
    if (alvo == QLatin1String("leitor"))
        erro = Harness::leitor(d, size_t(b.size()));
    else if (alvo == QLatin1String("escritor"))
        erro = Harness::escritor(d, size_t(b.size()));
    else
        erro = Harness::checkDoc(d, size_t(b.size()));
    QVERIFY2(erro.isEmpty(), qPrintable(erro));
}

QTEST_GUILESS_MAIN(TstFuzzCorpus)
#include "tst_fuzzcorpus.moc"
