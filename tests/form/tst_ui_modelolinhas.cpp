// The municipality list's model: a state file out of order still lists
// sorted, letter case ignored, and the combo's own item operations work on
// it as on any list.
#include "form/ModeloLinhas.h"

#include <QComboBox>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>

class TstUiModeloLinhas : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    Referencia::TextoLinhas texto(const QByteArray &bytes)
    {
        const QString p = m_dir.filePath(QStringLiteral("UF.txt"));
        QFile f(p);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
        f.close();
        return Referencia::lerTextoLinhas(p);
    }

    static QStringList itens(const QComboBox &c)
    {
        QStringList l;
        for (int i = 0; i < c.count(); ++i)
            l << c.itemText(i);
        return l;
    }

private slots:
    void ordena_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("esperado");
        QTest::newRow("em ordem") << QByteArray("310010 - Abadia\r\n310020 - Abaet\xe9\r\n")
                                  << QStringList{"310010 - Abadia", QStringLiteral("310020 - Abaeté")};
        QTest::newRow("fora de ordem") << QByteArray("310030 - C\r\n310010 - A\r\n310020 - B\r\n")
                                       << QStringList{"310010 - A", "310020 - B", "310030 - C"};
        // Letters decide past the code: case ignored, so "b" comes before "C".
        QTest::newRow("caixa ignorada") << QByteArray("1 - C\r\n1 - b\r\n1 - a\r\n")
                                        << QStringList{"1 - a", "1 - b", "1 - C"};
        QTest::newRow("prefixo antes") << QByteArray("310010 - Ab\r\n310010 - A\r\n")
                                       << QStringList{"310010 - A", "310010 - Ab"};
        QTest::newRow("acento pela caixa") << QByteArray("1 - \xc9\r\n1 - \xe8\r\n")
                                           << QStringList{QStringLiteral("1 - è"), QStringLiteral("1 - É")};
        QTest::newRow("vazio") << QByteArray() << QStringList{};
    }
    void ordena()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, esperado);
        // The same order as sorting the lines by their whole text, case ignored.
        QStringList porQString = esperado;
        porQString.sort(Qt::CaseInsensitive);
        QCOMPARE(porQString, esperado);

        QComboBox combo;
        auto *modelo = new ModeloLinhas(&combo);
        combo.setModel(modelo);
        combo.addItem(QStringLiteral("antes"));
        modelo->carregar(texto(bytes));
        QCOMPARE(itens(combo), esperado);
    }

    void operacoesDoCombo()
    {
        QComboBox combo;
        auto *modelo = new ModeloLinhas(&combo);
        combo.setModel(modelo);
        modelo->carregar(texto("2 - B\r\n1 - A\r\n"));
        combo.addItem(QStringLiteral("9 - Z"));
        combo.insertItem(0, QStringLiteral("0 - Zero"));
        QCOMPARE(itens(combo), (QStringList{"0 - Zero", "1 - A", "2 - B", "9 - Z"}));
        combo.setItemText(2, QStringLiteral("2 - Bê"));
        combo.removeItem(1);
        QCOMPARE(itens(combo), (QStringList{"0 - Zero", QStringLiteral("2 - Bê"), "9 - Z"}));
        combo.setCurrentIndex(1);
        QCOMPARE(combo.currentText(), QStringLiteral("2 - Bê"));
        combo.clear();
        QCOMPARE(combo.count(), 0);
        QCOMPARE(combo.currentIndex(), -1);
        combo.addItem(QStringLiteral("1 - Um"));
        QCOMPARE(itens(combo), QStringList{"1 - Um"});
    }

    // Generated files of long and short lines that differ in digits, signs
    // and letters of both cases, early or past the eighth character: the
    // list is always the file's lines stably sorted, case ignored.
    void ordemDeArquivosGerados()
    {
        const char alfabeto[] = "0123 -aB\xc9\xe8";
        QRandomGenerator aleatorio(853);
        for (int n = 0; n < 300; ++n) {
            QByteArray bytes;
            QStringList linhas;
            const int quantas = 1 + int(aleatorio.bounded(8));
            // Many lines share a long start, so the order is often decided late.
            const QByteArray comum = QByteArray("3100102").left(int(aleatorio.bounded(8)));
            for (int i = 0; i < quantas; ++i) {
                QByteArray l = comum;
                const int extra = int(aleatorio.bounded(7));
                for (int k = 0; k < extra; ++k)
                    l += alfabeto[aleatorio.bounded(int(sizeof alfabeto) - 1)];
                bytes += l + "\r\n";
                linhas << QString::fromLatin1(l);
            }
            std::stable_sort(linhas.begin(), linhas.end(), [](const QString &a, const QString &b) {
                return a.compare(b, Qt::CaseInsensitive) < 0;
            });
            ModeloLinhas modelo;
            modelo.carregar(texto(bytes));
            QStringList lidas;
            for (int i = 0; i < modelo.rowCount(); ++i)
                lidas << modelo.data(modelo.index(i)).toString();
            QCOMPARE(lidas, linhas);
        }
    }
};

QTEST_MAIN(TstUiModeloLinhas)
#include "tst_ui_modelolinhas.moc"
