#include "lookup/TfrmFornecimento.h"

#include "data/ArquivoIni.h"
#include "data/Erros.h"
#include "lookup/Referencia.h"
#include "lookup/Auxiliar.h"
#include "lookup/TfrmLocalizar.h"
#include "app/Protecao.h"
#include "lookup/ContextoConsulta.h"

#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolButton>

namespace {

const char *const kAtividade = "Atividade.txt";

// Arrow for the insert (pointing right, green) and remove (pointing left,
// red) buttons.
QIcon seta(bool paraDireita)
{
    QPixmap px(20, 20);
    px.fill(Qt::transparent);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath c;
    c.moveTo(2, 7);
    c.lineTo(10, 7);
    c.lineTo(10, 2);
    c.lineTo(18, 10);
    c.lineTo(10, 18);
    c.lineTo(10, 13);
    c.lineTo(2, 13);
    c.closeSubpath();
    if (!paraDireita) {
        p.translate(20, 0);
        p.scale(-1, 1);
    }
    const QColor cor = paraDireita ? QColor(0, 128, 0) : QColor(176, 0, 0);
    p.setPen(QPen(cor.darker(150), 1));
    p.setBrush(cor);
    p.drawPath(c);
    p.end();
    return QIcon(px);
}

// The entry is "selected" the way the user sees it: current and highlighted.
int linhaSelecionada(const QListWidget *l)
{
    const int r = l->currentRow();
    if (r < 0 || !l->item(r)->isSelected())
        return -1;
    return r;
}

const QString kChaveCodigo = QStringLiteral("Codigo");

}

TfrmFornecimento::TfrmFornecimento(QWidget *parent, ContextoConsulta *contexto)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmFornecimento"));
    setWindowTitle(QStringLiteral("Informar Atividades"));
    setFont(Auxiliar::fontePadrao());
    setFixedSize(778, 445);
    setModal(true);

    Label1 = new QLabel(QStringLiteral("Ramo de Negócio"), this);
    Label1->move(8, 8);

    ComboBox1 = new QComboBox(this);
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    // Typed text is taken as it stands ("0" lists every group holding a 0),
    // so no completion may extend it.
    ComboBox1->setCompleter(nullptr);
    ComboBox1->setMaxVisibleItems(9);
    ComboBox1->setGeometry(8, 24, 353, 21);
    {
        const QSignalBlocker b(ComboBox1);
        ComboBox1->addItems({
            QStringLiteral("01 - ESTUDOS E PROJETOS"),
            QStringLiteral("02 - SERVIÇOS TÉCNICOS  E ASSESSORIA EM ENGENHARIA"),
            QStringLiteral("03 - OBRAS CIVIS"),
            QStringLiteral("04 - OBRAS DE INFRA-ESTRUTURA"),
            QStringLiteral("05 - OBRAS D'ARTE E OBRAS ESPECIAIS"),
            QStringLiteral("06 - SERVIÇOS TÉCNICOS E DE APOIO ADMINSITRATIVO"),
            QStringLiteral("07 - ASSESSORIAS ADMINISTRATIVAS"),
            QStringLiteral("08 - SERVIÇOS DE ASSISTÊNCIA TÉCNICA E MANUTENÇÃO"),
            QStringLiteral("09 - FORNECIMENTO DE BENS"),
        });
        ComboBox1->setCurrentIndex(-1);
        ComboBox1->setEditText(QString());
    }

    Button1 = new QPushButton(QStringLiteral("Localizar Atividades"), this);
    Button1->setGeometry(416, 24, 129, 25);

    Bevel1 = new QFrame(this);
    Bevel1->setFrameStyle(QFrame::HLine | QFrame::Raised);
    Bevel1->setGeometry(8, 56, 761, 6);

    Label2 = new QLabel(QStringLiteral("Atividades consideradas no Ramo de Negócio"), this);
    Label2->move(8, 72);
    Label3 = new QLabel(QStringLiteral("Atividades Selecionadas"), this);
    Label3->move(416, 72);

    ListBox1 = new QListWidget(this);
    ListBox1->setGeometry(8, 88, 353, 345);
    TextListBox2 = new QListWidget(this);
    TextListBox2->setGeometry(416, 88, 353, 305);
    for (QListWidget *l : {ListBox1, TextListBox2}) {
        l->setSelectionMode(QAbstractItemView::SingleSelection);
        l->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        l->setWordWrap(false);
    }

    spbInserir = new QToolButton(this);
    spbInserir->setGeometry(376, 192, 25, 25);
    spbInserir->setIcon(seta(true));
    spbExcluir = new QToolButton(this);
    spbExcluir->setGeometry(376, 264, 25, 25);
    spbExcluir->setIcon(seta(false));
    for (QToolButton *b : {spbInserir, spbExcluir}) {
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
    }

    btnOk = new QPushButton(QStringLiteral("&Ok"), this);
    btnOk->setGeometry(488, 408, 75, 25);
    btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    btnCancelar->setGeometry(624, 408, 75, 25);

    Label1->setObjectName(QStringLiteral("Label1"));
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    Button1->setObjectName(QStringLiteral("Button1"));
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3->setObjectName(QStringLiteral("Label3"));
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    spbInserir->setObjectName(QStringLiteral("spbInserir"));
    spbExcluir->setObjectName(QStringLiteral("spbExcluir"));
    TextListBox2->setObjectName(QStringLiteral("TextListBox2"));
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));

    setTabOrder(ComboBox1, Button1);
    setTabOrder(Button1, ListBox1);
    setTabOrder(ListBox1, TextListBox2);
    setTabOrder(TextListBox2, btnOk);
    setTabOrder(btnOk, btnCancelar);

    for (QWidget *w : {static_cast<QWidget *>(ComboBox1), static_cast<QWidget *>(ListBox1),
                       static_cast<QWidget *>(TextListBox2)})
        w->installEventFilter(this);
    if (ComboBox1->lineEdit())
        ComboBox1->lineEdit()->installEventFilter(this);

    connect(ComboBox1, &QComboBox::currentTextChanged, this,
            [this] { executarProtegido([this] { ComboBox1Change(); }); });
    connect(Button1, &QPushButton::clicked, this,
            [this] { executarProtegido([this] { Button1Click(); }); });
    connect(spbInserir, &QToolButton::clicked, this,
            [this] { executarProtegido([this] { spbInserirClick(); }); });
    connect(spbExcluir, &QToolButton::clicked, this,
            [this] { executarProtegido([this] { spbExcluirClick(); }); });
    connect(ListBox1, &QListWidget::itemDoubleClicked, this,
            [this] { executarProtegido([this] { spbInserirClick(); }); });
    connect(TextListBox2, &QListWidget::itemDoubleClicked, this,
            [this] { executarProtegido([this] { spbExcluirClick(); }); });
    connect(btnOk, &QPushButton::clicked, this,
            [this] { executarProtegido([this] { btnOkClick(); }); });
    connect(btnCancelar, &QPushButton::clicked, this,
            [this] { executarProtegido([this] { btnCancelarClick(); }); });

    if (!contexto) {
        m_contextoProprio = std::make_unique<ContextoConsulta>();
        m_contextoProprio->tipoConsulta = 2;
        contexto = m_contextoProprio.get();
    }
    m_contexto = contexto;
    m_contexto->dialogoAtividades = this;
    m_contexto->listaGrupo = ListBox1;
    m_contexto->linhasEncontradas = QStringList();
}

TfrmFornecimento::~TfrmFornecimento() = default;

ArquivoIni &TfrmFornecimento::arquivo() { return Auxiliar::arquivoCadastro(contexto(), m_ini); }

void TfrmFornecimento::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (m_aberto || e->spontaneous())
        return;
    m_aberto = true;
    Auxiliar::centralizarNaTela(this);
    executarProtegido([this] { abrir(); });
}

void TfrmFornecimento::abrir()
{
    CarregarAtividades();
    const QString tipo = arquivo().lerTexto(QStringLiteral("SISTEMA"), QStringLiteral("CodTpCad"));
    const QSignalBlocker b(ComboBox1);
    if (tipo == QLatin1String("0")) {
        for (int i = 0; i < 8; ++i)
            ComboBox1->removeItem(0);
    } else if (tipo == QLatin1String("1")) {
        ComboBox1->removeItem(8);
    }
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->setEditText(QString());
}

QString TfrmFornecimento::codigoDoItem(const QListWidgetItem *item)
{
    const QVariant guardado = item->data(Qt::UserRole);
    if (guardado.isValid())
        return guardado.toString();
    return item->text().mid(3, 3);
}

void TfrmFornecimento::CarregarAtividades()
{
    ArquivoIni &ini = arquivo();
    const QString qtde = ini.lerTexto(QStringLiteral("SISTEMA"), QStringLiteral("QtdeAtiv"));
    if (qtde.isEmpty())
        return;
    const int n = ini.limiteNumeradas(QStringLiteral("ATIVIDADE"), paraInteiro(qtde));
    for (int i = 0; i < n; ++i) {
        const QString codigo = ini.lerTexto(QStringLiteral("ATIVIDADE%1").arg(i), kChaveCodigo);
        std::optional<QString> linha;
        linha = contexto().LocalizarAtividade(QString::fromLatin1(kAtividade), codigo.left(3));
        if (linha) {
            TextListBox2->addItem(*linha);
        } else {
            // The activity left the catalogue: its code is shown as stored
            // and written back unchanged on Ok.
            auto *item = new QListWidgetItem(codigo);
            item->setData(Qt::UserRole, codigo);
            TextListBox2->addItem(item);
        }
    }
}

void TfrmFornecimento::GravarAtividades()
{
    ArquivoIni &ini = arquivo();
    LoteIni lote(ini);
    const int n = TextListBox2->count();
    for (int i = 0; i < n; ++i)
        ini.gravarTexto(QStringLiteral("ATIVIDADE%1").arg(i), kChaveCodigo,
                        codigoDoItem(TextListBox2->item(i)));
    ini.gravarTexto(QStringLiteral("SISTEMA"), QStringLiteral("QtdeAtiv"), QString::number(n));
    lote.concluir();
}

int TfrmFornecimento::IndiceDoItem() const
{
    for (int i = 0; i < ListBox1->count(); ++i) {
        const QString a = Referencia::maiusculas(ListBox1->item(i)->text());
        for (int j = 0; j < TextListBox2->count(); ++j)
            if (Referencia::maiusculas(TextListBox2->item(j)->text()) == a)
                return i;
    }
    return 1000;
}

void TfrmFornecimento::ComboBox1Change()
{
    ListBox1->clear();
    contexto().ListarGrupo(QString::fromLatin1(kAtividade), ComboBox1->currentText().left(2));
    for (int p = IndiceDoItem(); p != 1000; p = IndiceDoItem())
        delete ListBox1->takeItem(p);
    ListBox1->setFocus();
    if (ListBox1->count() > 0)
        ListBox1->setCurrentRow(0);
}

void TfrmFornecimento::spbInserirClick()
{
    const int r = linhaSelecionada(ListBox1);
    if (r < 0)
        return;
    QListWidgetItem *item = ListBox1->takeItem(r);
    TextListBox2->addItem(item);
    ListBox1->setCurrentRow(-1);
    ListBox1->clearSelection();
}

void TfrmFornecimento::spbExcluirClick()
{
    const int r = linhaSelecionada(TextListBox2);
    if (r >= 0)
        delete TextListBox2->takeItem(r);
    ComboBox1Change();
    if (TextListBox2->count() == 0) {
        arquivo().removerChave(QStringLiteral("SISTEMA"), QStringLiteral("QtdeAtiv"));
        if (ListBox1->count() > 0)
            ListBox1->setCurrentRow(0);
    }
}

void TfrmFornecimento::btnOkClick()
{
    GravarAtividades();
    accept();
}

void TfrmFornecimento::btnCancelarClick() { reject(); }

void TfrmFornecimento::Button1Click()
{
    contexto().tipoConsulta = 1;
    auto *dlg = new TfrmLocalizar(this, &contexto());
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    dlg->setWindowTitle(QStringLiteral("Localizar Atividade"));
    dlg->exec();
}

bool TfrmFornecimento::eventFilter(QObject *o, QEvent *e)
{
    QWidget *campo = nullptr;
    if (o == ComboBox1 || (ComboBox1 && o == ComboBox1->lineEdit()))
        campo = ComboBox1;
    else if (o == ListBox1 || o == TextListBox2)
        campo = static_cast<QWidget *>(o);
    if (campo && o == campo)
        Auxiliar::pintarFoco(campo, e);

    if (campo && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            // Enter belongs to the field: it inserts in the group's list and
            // never reaches a push button of the dialog.
            if (o == ListBox1)
                executarProtegido([this] { spbInserirClick(); });
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}
