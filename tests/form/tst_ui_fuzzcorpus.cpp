// Replays the committed fuzz corpus of the widget targets through the same
// checks the fuzz targets run, so every input that once mattered stays
// covered. The other targets are replayed by tst_fuzzcorpus.
#include "../../fuzz/HarnessTabrel.h"
#include "TestUtil.h"

#include <QTest>

namespace {
const AlvosFuzz kAlvos{{"mascara", Harness::mascara}, {"data", Harness::data}, {"moeda", Harness::moeda}};
}

class TstUiFuzzCorpus : public QObject {
    Q_OBJECT
private slots:
    void corpus_data() { linhasCorpusFuzz(kAlvos); }
    void corpus() { reproduzirCorpusFuzz(kAlvos); }
};

QTEST_MAIN(TstUiFuzzCorpus)
#include "tst_ui_fuzzcorpus.moc"
