// Replays the committed fuzz corpus of the targets without windows through
// the same checks the fuzz targets run, so every input that once mattered
// stays covered. The widget targets are replayed by tst_ui_fuzzcorpus.
#include "../../fuzz/HarnessTabrel.h"
#include "TestUtil.h"

#include <QTest>

namespace {
const AlvosFuzz kAlvos{{"leitor", Harness::leitor},
                       {"escritor", Harness::escritor},
                       {"checkdoc", Harness::checkDoc},
                       {"referencia", Harness::referencia}};
}

class TstFuzzCorpus : public QObject {
    Q_OBJECT
private slots:
    void corpus_data() { linhasCorpusFuzz(kAlvos); }
    void corpus() { reproduzirCorpusFuzz(kAlvos); }
};

QTEST_GUILESS_MAIN(TstFuzzCorpus)
#include "tst_fuzzcorpus.moc"
