#include "lookup/TfrmLocalizar.h"

#include "data/ArquivoIni.h"
#include "data/Erros.h"
#include "lookup/Auxiliar.h"
#include "lookup/TfrmFornecimento.h"
#include "app/Protecao.h"
#include "lookup/ContextoConsulta.h"

#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QStyledItemDelegate>

namespace {

// Result rows are 16 pixels high whatever the style would choose.
class LinhaDe16 : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem &o, const QModelIndex &i) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(o, i);
        s.setHeight(16);
        return s;
    }
};

QString arquivoDaConsulta(const ContextoConsulta &c)
{
    if (!c.arqReferencia.isEmpty())
        return c.arqReferencia;
    return QStringLiteral("Atividade.txt");
}

}

TfrmLocalizar::TfrmLocalizar(QWidget *parent, ContextoConsulta *contexto)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmLocalizar"));
    setWindowTitle(QStringLiteral("Localizar Atividade"));
    setFont(Auxiliar::fontePadrao());
    setFixedSize(737, 415);
    setModal(true);

    Panel1 = new QFrame(this);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setGeometry(4, 17, 249, 57);
    editParametro = new QLabel(QStringLiteral("Parâmetro de Pesquisa"), Panel1);
    editParametro->move(5, 8);
    editLoc = new QLineEdit(Panel1);
    editLoc->setGeometry(6, 26, 238, 21);

    btnOk = new QPushButton(QStringLiteral("&Ok"), this);
    btnOk->setGeometry(278, 32, 76, 27);
    btnCancelar = new QPushButton(QStringLiteral("&Canelar"), this);
    btnCancelar->setGeometry(385, 32, 76, 27);

    Panel3 = new QLabel(QStringLiteral("Resultado da pesquisa"), this);
    Panel3->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel3->setAlignment(Qt::AlignCenter);
    Panel3->setGeometry(4, 80, 729, 17);

    listboxLocaliza = new QListWidget(this);
    listboxLocaliza->setGeometry(4, 96, 729, 244);
    QFont fl(QStringLiteral("MS Sans Serif"));
    fl.setPixelSize(13);
    listboxLocaliza->setFont(fl);
    listboxLocaliza->setItemDelegate(new LinhaDe16(listboxLocaliza));
    listboxLocaliza->setUniformItemSizes(true);
    listboxLocaliza->setSelectionMode(QAbstractItemView::SingleSelection);
    listboxLocaliza->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    listboxLocaliza->setWordWrap(false);

    Panel2 = new QFrame(this);
    Panel2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel2->setGeometry(4, 348, 729, 49);
    Label1 = new QLabel(QStringLiteral("Código"), Panel2);
    Label1->move(5, 4);
    Label2 = new QLabel(QStringLiteral("Ramo de Negócio"), Panel2);
    Label2->move(61, 4);
    Edit1 = new QLineEdit(Panel2);
    Edit1->setGeometry(5, 22, 49, 21);
    Edit2 = new QLineEdit(Panel2);
    Edit2->setGeometry(61, 22, 662, 21);

    Panel1->setObjectName(QStringLiteral("Panel1"));
    editParametro->setObjectName(QStringLiteral("editParametro"));
    editLoc->setObjectName(QStringLiteral("editLoc"));
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    Panel3->setObjectName(QStringLiteral("Panel3"));
    listboxLocaliza->setObjectName(QStringLiteral("listboxLocaliza"));
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2->setObjectName(QStringLiteral("Label2"));
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit2->setObjectName(QStringLiteral("Edit2"));

    setTabOrder(editLoc, btnOk);
    setTabOrder(btnOk, btnCancelar);
    setTabOrder(btnCancelar, listboxLocaliza);
    setTabOrder(listboxLocaliza, Edit1);
    setTabOrder(Edit1, Edit2);
    editLoc->setFocus();

    for (QWidget *w : {static_cast<QWidget *>(editLoc), static_cast<QWidget *>(listboxLocaliza),
                       static_cast<QWidget *>(Edit1), static_cast<QWidget *>(Edit2)})
        w->installEventFilter(this);

    connect(editLoc, &QLineEdit::textChanged, this,
            [this] { executarProtegido([this] { Pesquisar(); }); });
    connect(listboxLocaliza, &QListWidget::currentRowChanged, this, [this](int r) {
        if (r >= 0)
            executarProtegido([this] { listboxLocalizaClick(); });
    });
    connect(listboxLocaliza, &QListWidget::itemClicked, this,
            [this] { executarProtegido([this] { listboxLocalizaClick(); }); });
    connect(listboxLocaliza, &QListWidget::itemDoubleClicked, this,
            [this] { executarProtegido([this] { btnOkClick(); }); });
    connect(btnOk, &QPushButton::clicked, this,
            [this] { executarProtegido([this] { btnOkClick(); }); });
    connect(btnCancelar, &QPushButton::clicked, this,
            [this] { executarProtegido([this] { btnCancelarClick(); }); });

    if (!contexto) {
        m_contextoProprio = std::make_unique<ContextoConsulta>();
        m_contextoProprio->tipoConsulta = 1;
        contexto = m_contextoProprio.get();
    }
    m_contexto = contexto;
    m_contexto->listaPesquisa = listboxLocaliza;
    m_contexto->linhasEncontradas = QStringList();
}

TfrmLocalizar::~TfrmLocalizar() = default;

ArquivoIni &TfrmLocalizar::arquivo() { return Auxiliar::arquivoCadastro(contexto(), m_ini); }

void TfrmLocalizar::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!e->spontaneous())
        Auxiliar::centralizarNaTela(this);
}

void TfrmLocalizar::Pesquisar()
{
    contexto().linhasEncontradas.clear();
    listboxLocaliza->clear();
    const QString tipo = arquivo().lerTexto(QStringLiteral("SISTEMA"), QStringLiteral("CodTpCad"));
    contexto().PesquisarTexto(arquivoDaConsulta(contexto()), editLoc->text(), tipo);
}

void TfrmLocalizar::listboxLocalizaClick()
{
    const int r = listboxLocaliza->currentRow();
    const QStringList &encontradas = contexto().linhasEncontradas;
    if (r < 0 || r >= encontradas.size())
        return;
    const QString grupo = encontradas.at(r).left(2);
    const std::optional<QString> ramo =
        contexto().LocalizarCodigo(QStringLiteral("Ramos.txt"), grupo, 2);
    Edit1->setText(ramo ? ramo->left(2) : QString());
    Edit2->setText(ramo ? ramo->mid(5) : QString());
}

void TfrmLocalizar::btnOkClick()
{
    const int r = listboxLocaliza->currentRow();
    if (r < 0 || !listboxLocaliza->item(r)->isSelected() || editLoc->text().trimmed().isEmpty())
        return;
    if (TfrmFornecimento *atividades = contexto().dialogoAtividades) {
        // The group entries of the activity dialog carry the same codes as
        // the reference files, so the entry is found by its code whatever
        // the supply type left in the list.
        QComboBox *grupos = atividades->ComboBox1;
        const QString codigo = Edit1->text();
        int achado = -1;
        for (int i = 0; i < grupos->count() && !codigo.isEmpty(); ++i)
            if (grupos->itemText(i).left(2) == codigo) {
                achado = i;
                break;
            }
        if (achado < 0)
            throw ErroConversao(QStringLiteral("'%1' is not a valid group").arg(codigo));
        {
            // Selecting the entry from here is not the user's change: the
            // list is rebuilt once, when this dialog closes.
            const QSignalBlocker b(grupos);
            grupos->setCurrentIndex(achado);
        }
        atividades->ListBox1->setFocus();
    }
    accept();
}

void TfrmLocalizar::btnCancelarClick() { reject(); }

void TfrmLocalizar::done(int r)
{
    ContextoConsulta *c = &contexto();
    QDialog::done(r);
    // Hand the delivery back to the activity dialog and rebuild its list
    // for whatever group it now shows.
    executarProtegido([c] {
        c->tipoConsulta = 2;
        if (c->dialogoAtividades)
            c->dialogoAtividades->ComboBox1Change();
    });
}

bool TfrmLocalizar::eventFilter(QObject *o, QEvent *e)
{
    if (o == editLoc) {
        Auxiliar::pintarFoco(editLoc, e);
        if (Auxiliar::entrouDeFato(e)) {
            Edit1->clear();
            Edit2->clear();
        }
    }
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            // Enter belongs to the field: it searches in editLoc and
            // confirms in the result list; it never clicks a button.
            if (o == editLoc)
                executarProtegido([this] { Pesquisar(); });
            else if (o == listboxLocaliza)
                executarProtegido([this] { btnOkClick(); });
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}
