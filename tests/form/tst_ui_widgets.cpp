// Masked edit, date edit and currency edit driven by keys.
#include "data/Erros.h"
#include "form/TCurrencyEdit.h"
#include "form/TDateEdit.h"
#include "form/TMaskEdit.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// The text after the first ";" sets how the mask stores and blanks: in the rows below "_" shows in
// empty positions while focused, and Texto keeps the literals with blanks as spaces. "0" positions
// take digits only, so "4a18x7" yields "418.7".
const QString kCpf = QStringLiteral("000\\.000\\.000\\-00;1;_");
// ">" upper-cases what follows ("ab1cd" shows "AB.1CD"). "A" positions take letters or digits but
// refuse "é"; the final "00" takes digits only, so in "…19x8" the "x" is dropped and the field
// ends "-98".
const QString kCnpjNovo = QStringLiteral(">AA\\.AAA\\.AAA\\/AAAA\\-00;1;_");
// Five required digits, then four optional ones: "49000" is complete but "4900" is not, and the
// suffix may be partly filled.
const QString kCep = QStringLiteral("00000\\-9999;1;_");
// Every position is optional ("9"), so an empty or partial date still counts as complete in
// digitacao and passes ValidateEdit.
const QString kData = QStringLiteral("!99/99/9999;1;_");

// Types text; characters outside ASCII go as plain key events with text.
void teclar(QWidget *w, const QString &texto)
{
    // Each character is typed separately, so the widget sees the same key sequence a user would.
    for (const QChar c : texto) {
        // QTest::keyClick takes a char, which holds only ASCII; anything else, such as "é" in the
        // "cnpj acento recusado" row, needs a hand-built event.
        if (c.unicode() < 128) {
            QTest::keyClick(w, char(c.unicode()));
        } else {
            // Key_unknown with the character as event text reaches the widget as typed text with
            // no key code, and is followed by a release like a real key.
            QKeyEvent p(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &p);
            QKeyEvent s(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &s);
        }
    }
}

// A window with the widget under test and a plain field to move the focus to.
template <class W>
struct Janela {
    // Owns the field and the other line edit as children, so destroying the Janela destroys both.
    QWidget janela;
    W *campo;
    QLineEdit *outro;
    Janela()
    {
        auto *l = new QVBoxLayout(&janela);
        // Built by the template parameter, so the same window serves TMaskEdit, TDateEdit and
        // TCurrencyEdit.
        campo = new W(&janela);
        campo->setObjectName(QStringLiteral("campo"));
        outro = new QLineEdit(&janela);
        outro->setObjectName(QStringLiteral("outro"));
        l->addWidget(campo);
        l->addWidget(outro);
        // The window must be shown and active before setFocus can move focus; focus-in and
        // focus-out are what switch the masked and currency fields between edit and display text.
        janela.show();
        janela.activateWindow();
        // A window that never activates only warns here; the focus checks with QTRY_VERIFY in each
        // test then fail on their own.
        if (!QTest::qWaitForWindowActive(&janela))
            qWarning("window not active");
    }
    // TabFocusReason makes the focus change look like the user tabbing in.
    void focar() { campo->setFocus(Qt::TabFocusReason); }
    // Moving focus to the plain line edit is how the tests make the field lose focus and finish
    // editing.
    void sair() { outro->setFocus(Qt::TabFocusReason); }
};

}

// Each slot builds its own widget; only the default locale is shared between slots, and cleanup
// resets it.
class TstUiWidgets : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void digitacao_data();
    void digitacao();
    void setTexto_data();
    void setTexto();
    void semMascara();
    void edicaoApagarEEscape();
    void validateEdit_data();
    void validateEdit();
    void textoExternoEntraNoLeiaute();
    void data_data();
    void data();
    void calendario();
    void moedaTeclas_data();
    void moedaTeclas();
    void moedaArmazenamento_data();
    void moedaArmazenamento();
    void moedaRegionalBrasil();
};

void TstUiWidgets::cleanup()
{
    // moedaRegionalBrasil sets a Brazilian default locale; without this reset, later currency
    // tests would parse and format with "," as the decimal mark instead of the C locale they
    // expect.
    QLocale::setDefault(QLocale::c());
}

void TstUiWidgets::digitacao_data()
{
    QTest::addColumn<QString>("mascara");
    QTest::addColumn<QString>("teclas");
    QTest::addColumn<QString>("exibido");   // while focused
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("completo");

    // With nothing typed, the focused display is all "_" blanks and the text holds spaces, and a
    // CPF with required digits is not complete.
    QTest::newRow("cpf vazio") << kCpf << "" << "___.___.___-__" << "   .   .   -  " << false;
    QTest::newRow("cpf digitos") << kCpf << "41873620535" << "418.736.205-35" << "418.736.205-35" << true;
    // Typed punctuation matching a literal is skipped over, so formatted and raw input give the
    // same result.
    QTest::newRow("cpf com pontuacao") << kCpf << "418.736.205-35" << "418.736.205-35" << "418.736.205-35" << true;
    QTest::newRow("cpf recusa letra") << kCpf << "4a18x7" << "418.7__.___-__" << "418.7  .   -  " << false;
    // Keys past the last position are dropped once the mask is full.
    QTest::newRow("cpf excedente") << kCpf << "418736205359999" << "418.736.205-35" << "418.736.205-35" << true;
    QTest::newRow("cnpj minusculas") << kCnpjNovo << "ab1cd" << "AB.1CD.___/____-__" << "AB.1CD.   /    -  " << false;
    QTest::newRow("cnpj letra nos digitos finais")
        << kCnpjNovo << "12abc34500019x8" << "12.ABC.345/0001-98" << "12.ABC.345/0001-98" << true;
    QTest::newRow("cnpj numerico") << kCnpjNovo << "11222333000181" << "11.222.333/0001-81" << "11.222.333/0001-81" << true;
    QTest::newRow("cnpj acento recusado") << kCnpjNovo << "1é2" << "12.___.___/____-__" << "12.   .   /    -  " << false;
    QTest::newRow("cep cinco") << kCep << "49000" << "49000-____" << "49000-    " << true;
    QTest::newRow("cep quatro") << kCep << "4900" << "4900_-____" << "4900 -    " << false;
    QTest::newRow("cep oito") << kCep << "49000123" << "49000-123_" << "49000-123 " << true;
    // Typing "-" at the hyphen literal just steps past it, so "000" fills three of the four
    // optional suffix positions.
    QTest::newRow("cep hifen digitado") << kCep << "49000-000" << "49000-000_" << "49000-000 " << true;
    QTest::newRow("data vazia") << kData << "" << "__/__/____" << "  /  /    " << true;
    QTest::newRow("data completa") << kData << "12032001" << "12/03/2001" << "12/03/2001" << true;
    QTest::newRow("data so dia") << kData << "12" << "12/__/____" << "12/  /    " << true;
    // The "/" moves the cursor to the next section, leaving the second day position blank:
    // "1_/__/____".
    QTest::newRow("data com barras") << kData << "1/" << "1_/__/____" << "1 /  /    " << true;
}

void TstUiWidgets::digitacao()
{
    QFETCH(QString, mascara);
    QFETCH(QString, teclas);
    QFETCH(QString, exibido);
    QFETCH(QString, texto);
    QFETCH(bool, completo);

    Janela<TMaskEdit> j;
    j.campo->setEditMask(mascara);
    j.focar();
    QTRY_VERIFY(j.campo->hasFocus());
    // Starts typing at the first editable position whatever the cursor position was after
    // focusing.
    j.campo->home(false);
    teclar(j.campo, teclas);
    QCOMPARE(j.campo->text(), exibido);
    QCOMPARE(j.campo->Texto(), texto);
    QCOMPARE(j.campo->completo(), completo);
    // Modified follows whether any key was typed; the empty row checks that merely focusing does
    // not set it.
    QCOMPARE(j.campo->Modified(), !teclas.isEmpty());

    // Without the focus the blanks show as spaces.
    j.sair();
    QTRY_VERIFY(!j.campo->hasFocus());
    // Unfocused, text() equals Texto(): the "_" blanks of the edit display become spaces.
    QCOMPARE(j.campo->text(), texto);
    QCOMPARE(j.campo->Texto(), texto);
}

void TstUiWidgets::setTexto_data()
{
    QTest::addColumn<QString>("mascara");
    QTest::addColumn<QString>("entrada");
    QTest::addColumn<QString>("texto");

    QTest::newRow("cpf bruto") << kCpf << "41873620535" << "418.736.205-35";
    QTest::newRow("cpf formatado") << kCpf << "418.736.205-35" << "418.736.205-35";
    QTest::newRow("cnpj minusculo") << kCnpjNovo << "12.abc.345/0001-98" << "12.ABC.345/0001-98";
    QTest::newRow("cnpj bruto") << kCnpjNovo << "48392017000168" << "48.392.017/0001-68";
    // Stored text without its trailing blank still fills the mask's full layout, e.g. "30100-000"
    // reads back as "30100-000 ".
    QTest::newRow("cep lido sem branco final") << kCep << "30100-000" << "30100-000 ";
    QTest::newRow("cep no leiaute") << kCep << "30100-000 " << "30100-000 ";
    // A stored empty value of only literals expands to blanks around them: "-" becomes "     -
    // ".
    QTest::newRow("cep vazio lido") << kCep << "-" << "     -    ";
    QTest::newRow("cep vazio") << kCep << "" << "     -    ";
    QTest::newRow("data vazia lida") << kData << "/  /" << "  /  /    ";
    QTest::newRow("data") << kData << "15/03/1999" << "15/03/1999";
    QTest::newRow("data parcial lida") << kData << "12/  /" << "12/  /    ";
    QTest::newRow("data com branco de edicao") << kData << "12/__/____" << "12/  /    ";
    // A trailing backslash with nothing to escape is kept as a literal, so "12" becomes "12\\".
    QTest::newRow("barra no fim da mascara") << QStringLiteral("00\\") << "12" << "12\\";
}

void TstUiWidgets::setTexto()
{
    QFETCH(QString, mascara);
    QFETCH(QString, entrada);
    QFETCH(QString, texto);

    TMaskEdit e;
    e.setEditMask(mascara);
    QCOMPARE(e.editMask(), mascara);
    // Set on purpose, so that the check after setTexto shows setTexto clears Modified.
    e.setModified(true);
    e.setTexto(entrada);
    QCOMPARE(e.Texto(), texto);
    QVERIFY(!e.Modified());
    // Reading back what was stored gives the same text.
    e.setTexto(e.Texto());
    QCOMPARE(e.Texto(), texto);
}

void TstUiWidgets::semMascara()
{
    Janela<TMaskEdit> j;
    j.campo->setEditMask(kCpf);
    j.campo->setTexto(QStringLiteral("41873620535"));
    // A reopened registration shows the stored number without a mask.
    j.campo->setEditMask(QString());
    QCOMPARE(j.campo->Texto(), QStringLiteral("418.736.205-35"));
    j.campo->setTexto(QStringLiteral(" abc_ "));
    // Without a mask the text is kept verbatim, spaces and "_" included, and is always complete.
    QCOMPARE(j.campo->Texto(), QStringLiteral(" abc_ "));
    QVERIFY(j.campo->completo());
    j.focar();
    QTRY_VERIFY(j.campo->hasFocus());
    j.campo->end(false);
    QTest::keyClicks(j.campo, QStringLiteral("xyz"));
    QCOMPARE(j.campo->Texto(), QStringLiteral(" abc_ xyz"));
    QVERIFY(j.campo->Modified());
    // Called outside try: any exception from an unmasked field fails the test.
    j.campo->ValidateEdit();
}

void TstUiWidgets::edicaoApagarEEscape()
{
    Janela<TMaskEdit> j;
    j.campo->setEditMask(kCpf);
    j.campo->setTexto(QStringLiteral("41873620535"));
    j.focar();
    QTRY_VERIFY(j.campo->hasFocus());

    j.campo->end(false);
    // Backspace from the end blanks positions instead of shortening the text: "5" at 13, "3" at
    // 12, then skips the "-" at 11 and blanks "5" at 10.
    QTest::keyClick(j.campo, Qt::Key_Backspace);
    QTest::keyClick(j.campo, Qt::Key_Backspace);
    QTest::keyClick(j.campo, Qt::Key_Backspace);   // steps over the "-"
    QCOMPARE(j.campo->Texto(), QStringLiteral("418.736.20 -  "));
    QVERIFY(j.campo->Modified());
    // Typing resumes at the blanked position 10, skips the "-" and fills 12 and 13:
    // "418.736.205-99".
    QTest::keyClicks(j.campo, QStringLiteral("599"));
    QCOMPARE(j.campo->Texto(), QStringLiteral("418.736.205-99"));

    // Overwrites in place; selected positions are blanked first.
    j.campo->setSelection(4, 3);
    // The selection covers positions 4 to 6 ("736"); all three are blanked and "1" lands at 4.
    QTest::keyClicks(j.campo, QStringLiteral("1"));
    QCOMPARE(j.campo->Texto(), QStringLiteral("418.1  .205-99"));
    j.campo->setCursorPosition(0);
    // Delete at position 0 blanks the first digit rather than shifting the rest left.
    QTest::keyClick(j.campo, Qt::Key_Delete);
    QCOMPARE(j.campo->Texto(), QStringLiteral(" 18.1  .205-99"));

    // Escape abandons the changes.
    QTest::keyClick(j.campo, Qt::Key_Escape);
    // Escape restores the value last set by setTexto, not the text as it stood before the last
    // keys, and clears Modified.
    QCOMPARE(j.campo->Texto(), QStringLiteral("418.736.205-35"));
    QVERIFY(!j.campo->Modified());
    j.campo->ValidateEdit();
}

void TstUiWidgets::validateEdit_data()
{
    QTest::addColumn<QString>("mascara");
    QTest::addColumn<QString>("inicial");
    QTest::addColumn<QString>("teclas");
    QTest::addColumn<bool>("falha");

    QTest::newRow("cep alterado incompleto") << kCep << "" << "4900" << true;
    // An incomplete value that was loaded but not edited is not refused; only an edited incomplete
    // field throws.
    QTest::newRow("cep intocado incompleto") << kCep << "4900" << "" << false;
    QTest::newRow("cep cinco digitos") << kCep << "" << "49000" << false;
    // Only the first five positions are required; the pending-field check
    // reports the short suffix.
    QTest::newRow("cep sufixo parcial") << kCep << "" << "4900000" << false;
    QTest::newRow("cpf alterado incompleto") << kCpf << "" << "4187362053" << true;
    QTest::newRow("cpf completo") << kCpf << "" << "41873620535" << false;
    // An optional-only mask accepts a single digit.
    QTest::newRow("data parcial") << kData << "" << "1" << false;
}

void TstUiWidgets::validateEdit()
{
    QFETCH(QString, mascara);
    QFETCH(QString, inicial);
    QFETCH(QString, teclas);
    QFETCH(bool, falha);

    Janela<TMaskEdit> j;
    j.campo->setEditMask(mascara);
    j.campo->setTexto(inicial);
    j.focar();
    QTRY_VERIFY(j.campo->hasFocus());
    j.campo->home(false);
    QTest::keyClicks(j.campo, teclas);
    bool lancou = false;
    try {
        j.campo->ValidateEdit();
    } catch (const ErroMascara &e) {
        lancou = true;
        // The message names the Escape key as the way out of the refused edit.
        QCOMPARE(e.texto(), QStringLiteral("Invalid input value.  Use escape key to abandon changes"));
    }
    QCOMPARE(lancou, falha);
    // Leaving the field is not refused by the widget itself.
    j.sair();
    QTRY_VERIFY(j.outro->hasFocus());
}

void TstUiWidgets::textoExternoEntraNoLeiaute()
{
    // Paste through QLineEdit::setText and text typed over a selection of
    // the whole field still end in the mask's layout.
    Janela<TMaskEdit> j;
    j.campo->setEditMask(kCep);
    // QLineEdit::setText goes through the mask too: "49000123" is laid out as "49000-123 ".
    j.campo->setText(QStringLiteral("49000123"));
    QCOMPARE(j.campo->Texto(), QStringLiteral("49000-123 "));
    j.focar();
    QTRY_VERIFY(j.campo->hasFocus());
    j.campo->selectAll();
    QTest::keyClicks(j.campo, QStringLiteral("5"));
    // Typing over a whole selection blanks every position it covered; the text keeps all 10
    // characters of the layout, hyphen included.
    QCOMPARE(j.campo->Texto(), QStringLiteral("5    -    "));
    QCOMPARE(j.campo->text().size(), 10);
}

void TstUiWidgets::data_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("vazia");
    QTest::addColumn<QDate>("esperada");
    QTest::addColumn<bool>("erro");

    QTest::newRow("vazia") << "" << true << QDate() << false;
    QTest::newRow("valida") << "15/03/1999" << false << QDate(1999, 3, 15) << false;
    QTest::newRow("bissexto") << "29/02/2000" << false << QDate(2000, 2, 29) << false;
    QTest::newRow("31 de fevereiro") << "31/02/2001" << false << QDate() << true;
    // A partial date is not empty, yet data() cannot convert it, so it throws.
    QTest::newRow("so o dia") << "12/  /" << false << QDate() << true;
    QTest::newRow("mes 13") << "01/13/2001" << false << QDate() << true;
}

void TstUiWidgets::data()
{
    QFETCH(QString, texto);
    QFETCH(bool, vazia);
    QFETCH(QDate, esperada);
    QFETCH(bool, erro);

    TDateEdit d;
    // TDateEdit sets the date mask itself, so the data rows need no setEditMask.
    QCOMPARE(d.editMask(), kData);
    d.setTexto(texto);
    QCOMPARE(d.vazia(), vazia);
    try {
        QCOMPARE(d.data(), esperada);
        QVERIFY(!erro);
    } catch (const ErroConversao &e) {
        QVERIFY(erro);
        // The message quotes Texto(), the padded text, e.g. "'12/  /    ' is not a valid date".
        QCOMPARE(e.texto(), QStringLiteral("'%1' is not a valid date").arg(d.Texto()));
    }
}

void TstUiWidgets::calendario()
{
    Janela<TDateEdit> j;
    QCOMPARE(j.campo->Texto(), QStringLiteral("  /  /    "));
    j.campo->setData(QDate(2001, 4, 5));
    QCOMPARE(j.campo->Texto(), QStringLiteral("05/04/2001"));
    // Setting the date from code does not count as a user change.
    QVERIFY(!j.campo->Modified());

    // The calendar button is the field's only QToolButton child; it must be visible before it can
    // be clicked.
    QToolButton *b = j.campo->findChild<QToolButton *>();
    QVERIFY(b && b->isVisible());
    QTest::mouseClick(b, Qt::LeftButton);
    QCalendarWidget *cal = j.campo->calendario();
    QVERIFY(cal);
    QTRY_VERIFY(cal->isVisible());
    QCOMPARE(cal->selectedDate(), QDate(2001, 4, 5));
    // Activation is emitted directly instead of clicking a day; the field then takes the date,
    // closes the popup and marks itself modified.
    emit cal->activated(QDate(2002, 12, 31));
    QVERIFY(!cal->isVisible());
    QCOMPARE(j.campo->Texto(), QStringLiteral("31/12/2002"));
    QCOMPARE(j.campo->data(), QDate(2002, 12, 31));
    QVERIFY(j.campo->Modified());

    // F4 in the field opens it too.
    j.focar();
    QTRY_VERIFY(j.campo->hasFocus());
    // F4 opens the same calendar, preselected on the field's current date.
    QTest::keyClick(j.campo, Qt::Key_F4);
    QTRY_VERIFY(cal->isVisible());
    QCOMPARE(cal->selectedDate(), QDate(2002, 12, 31));
    emit cal->activated(QDate(2003, 1, 2));
    QCOMPARE(j.campo->Texto(), QStringLiteral("02/01/2003"));

    // limpar returns the field to all blanks, which vazia reports as empty.
    j.campo->limpar();
    QVERIFY(j.campo->vazia());
    QCOMPARE(j.campo->Texto(), QStringLiteral("  /  /    "));
}

void TstUiWidgets::moedaTeclas_data()
{
    QTest::addColumn<QString>("teclas");
    QTest::addColumn<QString>("editado");
    QTest::addColumn<double>("valor");
    QTest::addColumn<QString>("exibido");

    // C locale: "." separates decimals, "," groups thousands.
    QTest::newRow("virgula vira ponto") << "1500,5" << "1500.5" << 1500.5 << "1,500.50";
    QTest::newRow("ponto") << "150000.00" << "150000.00" << 150000.0 << "150,000.00";
    // Keys are refused once two decimals follow the separator.
    QTest::newRow("terceira decimal recusada") << "1.999" << "1.99" << 1.99 << "1.99";
    // Letters and the minus sign are dropped, leaving "123".
    QTest::newRow("letras recusadas") << "12a-3" << "123" << 123.0 << "123.00";
    QTest::newRow("segundo separador recusado") << "1,2.3" << "1.23" << 1.23 << "1.23";
    // A value of zero displays as empty text, so a lone separator, "0" and nothing all end as "".
    QTest::newRow("so separador") << "," << "." << 0.0 << "";
    QTest::newRow("zero") << "0" << "0" << 0.0 << "";
    QTest::newRow("nada") << "" << "" << 0.0 << "";
}

void TstUiWidgets::moedaTeclas()
{
    QFETCH(QString, teclas);
    QFETCH(QString, editado);
    QFETCH(double, valor);
    QFETCH(QString, exibido);

    Janela<TCurrencyEdit> j;
    QVERIFY(j.campo->alignment() & Qt::AlignRight);
    j.focar();
    QTRY_VERIFY(j.campo->hasFocus());
    QTest::keyClicks(j.campo, teclas);
    QCOMPARE(j.campo->text(), editado);
    QCOMPARE(j.campo->valor(), valor);
    // The spy starts after typing, so the count checks exactly one editingFinished is emitted when
    // focus leaves.
    QSignalSpy terminou(j.campo, &QLineEdit::editingFinished);
    j.sair();
    QCOMPARE(terminou.count(), 1);
    QTRY_VERIFY(!j.campo->hasFocus());
    QCOMPARE(j.campo->text(), exibido);
    QCOMPARE(j.campo->textoExibido(), exibido);

    // Back in the field the plain number is edited again.
    j.focar();
    QTRY_VERIFY(j.campo->hasFocus());
    // Focus in swaps the display text back to the plain stored number for editing.
    QCOMPARE(j.campo->text(), j.campo->textoArmazenado());
}

void TstUiWidgets::moedaArmazenamento_data()
{
    QTest::addColumn<QString>("lido");
    QTest::addColumn<double>("valor");
    QTest::addColumn<QString>("armazenado");
    QTest::addColumn<QString>("exibido");

    QTest::newRow("inteiro") << "150000" << 150000.0 << "150000" << "150,000.00";
    QTest::newRow("uma decimal") << "1500.5" << 1500.5 << "1500.5" << "1,500.50";
    // Loaded text may use "," as decimal or as thousands group; stored text is always the plain
    // number in the current locale.
    QTest::newRow("virgula decimal") << "1500,5" << 1500.5 << "1500.5" << "1,500.50";
    QTest::newRow("brancos") << "  12.34 " << 12.34 << "12.34" << "12.34";
    QTest::newRow("milhar") << "1,500.25" << 1500.25 << "1500.25" << "1,500.25";
    QTest::newRow("milhar sem decimais") << "1,500" << 1500.0 << "1500" << "1,500.00";
    QTest::newRow("vazio") << "" << 0.0 << "" << "";
    // Zero stores as empty text, as it also displays empty.
    QTest::newRow("zero") << "0,00" << 0.0 << "" << "";
    QTest::newRow("centavos") << "0.05" << 0.05 << "0.05" << "0.05";
    QTest::newRow("milhoes") << "1234567.8" << 1234567.8 << "1234567.8" << "1,234,567.80";
}

void TstUiWidgets::moedaArmazenamento()
{
    QFETCH(QString, lido);
    QFETCH(double, valor);
    QFETCH(QString, armazenado);
    QFETCH(QString, exibido);

    TCurrencyEdit c;
    c.carregarTexto(lido);
    QCOMPARE(c.valor(), valor);
    QCOMPARE(c.textoArmazenado(), armazenado);
    QCOMPARE(c.textoExibido(), exibido);
    QCOMPARE(c.text(), exibido);
    // Loading the stored text again yields the same value, so stored text round-trips.
    c.carregarTexto(c.textoArmazenado());
    QCOMPARE(c.valor(), valor);

    for (const char *lixo : {"abc", "12a", "1.2.3", "--1", ".", "1,2,3.4.5"}) {
        // Resets to 7 before each bad input so the check after the throw shows the value is
        // unchanged.
        c.carregarTexto(QStringLiteral("7"));
        // Each of these inputs must throw ErroConversao rather than load a partial number.
        QVERIFY_THROWS_EXCEPTION(ErroConversao, c.carregarTexto(QString::fromLatin1(lixo)));
        QCOMPARE(c.valor(), 7.0);
    }
}

void TstUiWidgets::moedaRegionalBrasil()
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    TCurrencyEdit c;
    c.setValor(1500.5);
    // Under the Brazilian locale the stored text uses "," for decimals and the display "." for
    // thousands.
    QCOMPARE(c.textoArmazenado(), QStringLiteral("1500,5"));
    QCOMPARE(c.textoExibido(), QStringLiteral("1.500,50"));
    c.carregarTexto(QStringLiteral("1500,5"));
    QCOMPARE(c.valor(), 1500.5);
    // A text stored under a "." decimal setting keeps its value.
    c.carregarTexto(QStringLiteral("1500.5"));
    QCOMPARE(c.valor(), 1500.5);
    c.carregarTexto(QStringLiteral("1.500"));
    QCOMPARE(c.valor(), 1500.0);
    c.carregarTexto(QStringLiteral("1.500,25"));
    QCOMPARE(c.valor(), 1500.25);
    c.carregarTexto(QStringLiteral("150000"));
    QCOMPARE(c.textoExibido(), QStringLiteral("150.000,00"));

    Janela<TCurrencyEdit> j;
    j.focar();
    QTRY_VERIFY(j.campo->hasFocus());
    // The typed "." is turned into the locale's "," as it was the comma under the C locale.
    QTest::keyClicks(j.campo, QStringLiteral("12.5"));
    QCOMPARE(j.campo->text(), QStringLiteral("12,5"));
    QCOMPARE(j.campo->textoArmazenado(), QStringLiteral("12,5"));
}

QTEST_MAIN(TstUiWidgets)
#include "tst_ui_widgets.moc"
