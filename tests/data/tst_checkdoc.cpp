/*
 * Exercises TCheckDoc, which validates Brazilian CPF and CNPJ numbers, through its static checkers
 * and through a component whose Result follows its Mode and Input. A data table feeds one test,
 * which requires the static call and the component to agree on every row. Other tests pin the
 * default state and show that changing the mode re-checks the stored input. Formatted inputs pass
 * only with the exact punctuation layout.
 */
#include "data/TCheckDoc.h"

#include <QTest>

class TstCheckDoc : public QObject {
    Q_OBJECT
private slots:
    void componenteNovo();
    void verificar_data();
    void verificar();
    void trocaDeModoReverifica();
};

void TstCheckDoc::componenteNovo()
{
    TCheckDoc c;
    // A fresh component starts in CPF mode with empty input, and reports that input as invalid.
    QCOMPARE(c.Mode(), TCheckDoc::moCPF);
    QCOMPARE(c.Input(), QString());
    QCOMPARE(c.Result(), false);
}

void TstCheckDoc::verificar_data()
{
    QTest::addColumn<int>("modo");
    QTest::addColumn<QString>("entrada");
    QTest::addColumn<bool>("valido");

    // Modes go into the table as int because the column is int, and verificar casts them back to
    // TCheckDoc::TMode.
    const int cpf = TCheckDoc::moCPF, cnpj = TCheckDoc::moCGC;
    // Under the mod-11 rule, weights 10..2 on 111444777 sum to 162, and 162 mod 11 is 8, so the
    // first check digit is 11-8=3. Weights 11..2 over the ten digits give 204, remainder 6, so the
    // second is 5.
    QTest::newRow("cpf simples") << cpf << "11144477735" << true;
    QTest::newRow("cpf formatado") << cpf << "111.444.777-35" << true;
    QTest::newRow("cpf dv errado") << cpf << "11144477734" << false;
    QTest::newRow("cpf primeiro dv errado") << cpf << "11144477745" << false;
    QTest::newRow("cpf zeros") << cpf << "00000000000" << true;
    // Repeated digits are not rejected in themselves. Eleven ones produce check digits 1 and 1, so
    // this row is valid, while fourteen ones in CNPJ mode need a first check digit of 8 and fail.
    QTest::newRow("cpf uns") << cpf << "11111111111" << true;
    QTest::newRow("cpf 10 caracteres") << cpf << "1114447773" << false;
    QTest::newRow("cpf 12 caracteres") << cpf << "111444777350" << false;
    QTest::newRow("cpf barra no lugar do hifen") << cpf << "111.444.777/35" << false;
    QTest::newRow("cpf 14 sem separadores") << cpf << "11144477735000" << false;
    QTest::newRow("cpf letra") << cpf << "1114447773A" << false;
    QTest::newRow("cpf branco") << cpf << "111444 7735" << false;
    // The last character is a full-width Unicode digit, and the row requires it to be rejected.
    QTest::newRow("cpf digito de largura total") << cpf << QString::fromUtf8("1114447773\uFF15") << false;
    QTest::newRow("cpf vazio") << cpf << "" << false;

    QTest::newRow("cnpj simples") << cnpj << "11222333000181" << true;
    QTest::newRow("cnpj formatado") << cnpj << "11.222.333/0001-81" << true;
    QTest::newRow("cnpj dv errado") << cnpj << "11222333000182" << false;
    QTest::newRow("cnpj ponto no lugar da barra") << cnpj << "11.222.333.0001-81" << false;
    QTest::newRow("cnpj zeros") << cnpj << "00000000000000" << true;
    QTest::newRow("cnpj uns") << cnpj << "11111111111111" << false;
    QTest::newRow("cnpj 13 caracteres") << cnpj << "1122233300018" << false;
    QTest::newRow("cnpj 18 sem layout") << cnpj << "112223330001810000" << false;
    QTest::newRow("cnpj vazio") << cnpj << "" << false;
    QTest::newRow("cnpj branco") << cnpj << "11222333 00181" << false;

    // Alphanumeric CNPJ: letters count as their code minus 48.
    QTest::newRow("alfa formatado") << cnpj << "12.ABC.345/01DE-35" << true;
    QTest::newRow("alfa simples") << cnpj << "12ABC34501DE35" << true;
    QTest::newRow("alfa raiz") << cnpj << "AA345678000114" << true;
    QTest::newRow("alfa filial") << cnpj << "12345678000A08" << true;
    QTest::newRow("alfa filial formatado") << cnpj << "12.345.678/000A-08" << true;
    QTest::newRow("alfa dv errado") << cnpj << "12.ABC.345/01DE-36" << false;
    QTest::newRow("alfa segundo dv errado") << cnpj << "AA345678000115" << false;
    // Letters must be uppercase, because lowercase forms of otherwise valid numbers fail.
    QTest::newRow("alfa minusculas") << cnpj << "12.abc.345/01de-35" << false;
    QTest::newRow("alfa minuscula simples") << cnpj << "aa345678000114" << false;
    // Check digits must stay numeric even in an alphanumeric CNPJ.
    QTest::newRow("alfa letra no dv") << cnpj << "12345678000A0A" << false;
    QTest::newRow("alfa branco") << cnpj << "12 BC34501DE35" << false;
    QTest::newRow("alfa simbolo") << cnpj << "12@BC34501DE35" << false;
    QTest::newRow("alfa acento") << cnpj << QString::fromUtf8("12ÁBC34501DE35") << false;
    QTest::newRow("alfa layout errado") << cnpj << "12.ABC.345-01DE/35" << false;
    // Letters are accepted only in CNPJ mode.
    QTest::newRow("alfa com cpf") << cpf << "AA345678000114" << false;
}

void TstCheckDoc::verificar()
{
    QFETCH(int, modo);
    QFETCH(QString, entrada);
    QFETCH(bool, valido);

    // The static checkers and the component must agree on each row.
    const bool estatico = modo == TCheckDoc::moCPF ? TCheckDoc::CheckCPF(entrada)
                                                    : TCheckDoc::CheckCNPJ(entrada);
    QCOMPARE(estatico, valido);

    TCheckDoc c;
    c.setMode(TCheckDoc::TMode(modo));
    c.setInput(entrada);
    // Input returns the text exactly as given, separators included.
    QCOMPARE(c.Input(), entrada);
    QCOMPARE(c.Result(), valido);
}

void TstCheckDoc::trocaDeModoReverifica()
{
    // Setting the mode re-runs the check on the stored input, so the same digits flip between
    // valid and invalid as the mode changes.
    TCheckDoc c;
    c.setInput(QStringLiteral("11144477735"));
    QVERIFY(c.Result());
    c.setMode(TCheckDoc::moCGC);
    QVERIFY(!c.Result());
    c.setMode(TCheckDoc::moCGC); // same mode: nothing changes
    QVERIFY(!c.Result());
    c.setMode(TCheckDoc::moCPF);
    QVERIFY(c.Result());

    c.setMode(TCheckDoc::moCGC);
    c.setInput(QStringLiteral("11.222.333/0001-81"));
    QVERIFY(c.Result());
    c.setMode(TCheckDoc::moCPF);
    QVERIFY(!c.Result());
}

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication. The moc include is needed because
// the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TstCheckDoc)
#include "tst_checkdoc.moc"
