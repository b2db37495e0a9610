/*
 * Builds the modal "Localizar Atividade" dialog and ties it to a look-up context, either the
 * caller's or one of its own. Typing or Enter in the search field clears the context's found lines
 * and the result list, then asks the context to search the reference file, passing the
 * registration's CodTpCad. Rows are matched to linhasEncontradas by index, so a row's group is
 * read from its line and shown from Ramos.txt. Ok moves the activity dialog's group combo to that
 * group and stores the line found. done() then hands tipoConsulta back, rebuilds the activity
 * dialog's list and highlights the line.
 */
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
#include <utility>

namespace {

// Result rows are 16 pixels high whatever the style would choose.
class LinhaDe16 : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Only the height is overridden; the width still comes from the style. Together with
    // setUniformItemSizes the list can size every row from this single hint.
    QSize sizeHint(const QStyleOptionViewItem &o, const QModelIndex &i) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(o, i);
        s.setHeight(16);
        return s;
    }
};

// The context's arqReferencia wins whenever it is non-empty; Atividade.txt is used otherwise.
QString arquivoDaConsulta(const ContextoConsulta &c)
{
    if (!c.arqReferencia.isEmpty())
        return c.arqReferencia;
    return QStringLiteral("Atividade.txt");
}

}

// Widget geometries below are in the 737x415 design's pixels, placed on the page built with that
// same size. The context is chosen last, after the result list exists.
TfrmLocalizar::TfrmLocalizar(QWidget *parent, ContextoConsulta *contexto)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmLocalizar"));
    setWindowTitle(QStringLiteral("Localizar Atividade"));
    setFont(Auxiliar::fontePadrao());
    setModal(true);
    setFixedSize(Janelas::tamanhoNaTela(this, QSize(737, 415)));
    QWidget *pagina = Janelas::paginaRolavel(this, QSize(737, 415));
    Janelas::ajustarRolagem(this);

    painelPesquisa = new QFrame(pagina);
    painelPesquisa->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    painelPesquisa->setGeometry(4, 17, 249, 57);
    rotuloPesquisa = new QLabel(QStringLiteral("Parâmetro de Pesquisa"), painelPesquisa);
    rotuloPesquisa->move(5, 8);
    editPesquisa = new QLineEdit(painelPesquisa);
    editPesquisa->setGeometry(6, 26, 238, 21);

    btnOk = new QPushButton(QStringLiteral("&Ok"), pagina);
    btnOk->setGeometry(278, 32, 76, 27);
    btnCancelar = new QPushButton(QStringLiteral("&Canelar"), pagina);
    btnCancelar->setGeometry(385, 32, 76, 27);

    rotuloResultado = new QLabel(QStringLiteral("Resultado da pesquisa"), pagina);
    rotuloResultado->setFrameStyle(QFrame::Panel | QFrame::Raised);
    rotuloResultado->setAlignment(Qt::AlignCenter);
    rotuloResultado->setGeometry(4, 80, 729, 17);

    listaResultado = new QListWidget(pagina);
    listaResultado->setGeometry(4, 96, 729, 244);
    // The result list has its own 13-pixel font rather than the dialog's 8-point default, so the
    // 16-pixel row height fits it.
    QFont fl(QStringLiteral("MS Sans Serif"));
    fl.setPixelSize(13);
    listaResultado->setFont(fl);
    listaResultado->setItemDelegate(new LinhaDe16(listaResultado));
    listaResultado->setUniformItemSizes(true);
    listaResultado->setSelectionMode(QAbstractItemView::SingleSelection);
    listaResultado->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    listaResultado->setWordWrap(false);

    painelRamo = new QFrame(pagina);
    painelRamo->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    painelRamo->setGeometry(4, 348, 729, 49);
    rotuloCodigoRamo = new QLabel(QStringLiteral("Código"), painelRamo);
    rotuloCodigoRamo->move(5, 4);
    rotuloNomeRamo = new QLabel(QStringLiteral("Ramo de Negócio"), painelRamo);
    rotuloNomeRamo->move(61, 4);
    editCodigoRamo = new QLineEdit(painelRamo);
    editCodigoRamo->setGeometry(5, 22, 49, 21);
    editNomeRamo = new QLineEdit(painelRamo);
    editNomeRamo->setGeometry(61, 22, 662, 21);

    // The object names differ from the member names; a lookup of children by name has to use these
    // strings.
    painelPesquisa->setObjectName(QStringLiteral("Panel1"));
    rotuloPesquisa->setObjectName(QStringLiteral("editParametro"));
    editPesquisa->setObjectName(QStringLiteral("editLoc"));
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    rotuloResultado->setObjectName(QStringLiteral("Panel3"));
    listaResultado->setObjectName(QStringLiteral("listboxLocaliza"));
    painelRamo->setObjectName(QStringLiteral("Panel2"));
    rotuloCodigoRamo->setObjectName(QStringLiteral("Label1"));
    rotuloNomeRamo->setObjectName(QStringLiteral("Label2"));
    editCodigoRamo->setObjectName(QStringLiteral("Edit1"));
    editNomeRamo->setObjectName(QStringLiteral("Edit2"));

    Janelas::rotular(rotuloPesquisa, editPesquisa);
    Janelas::rotular(rotuloResultado, listaResultado);
    Janelas::rotular(rotuloCodigoRamo, editCodigoRamo);
    Janelas::rotular(rotuloNomeRamo, editNomeRamo);

    setTabOrder(editPesquisa, btnOk);
    setTabOrder(btnOk, btnCancelar);
    setTabOrder(btnCancelar, listaResultado);
    setTabOrder(listaResultado, editCodigoRamo);
    setTabOrder(editCodigoRamo, editNomeRamo);
    editPesquisa->setFocus();

    // Focus and key events of these four widgets pass through eventFilter, which paints the search
    // field's focus colour and takes over Enter.
    for (QWidget *w : {static_cast<QWidget *>(editPesquisa), static_cast<QWidget *>(listaResultado),
                       static_cast<QWidget *>(editCodigoRamo), static_cast<QWidget *>(editNomeRamo)})
        w->installEventFilter(this);

    // Every keystroke reruns the whole search. Each handler below goes through executarProtegido.
    connect(editPesquisa, &QLineEdit::textChanged, this,
            [this] { executarProtegido([this] { Pesquisar(); }); });
    // Clearing the list reports row -1. Skipping it keeps the group fields as they are while
    // Pesquisar empties the list.
    connect(listaResultado, &QListWidget::currentRowChanged, this, [this](int r) {
        if (r >= 0)
            executarProtegido([this] { listaResultadoClick(); });
    });
    // A click on the row that is already current changes no row, so currentRowChanged alone would
    // miss it.
    connect(listaResultado, &QListWidget::itemClicked, this,
            [this] { executarProtegido([this] { listaResultadoClick(); }); });
    connect(listaResultado, &QListWidget::itemDoubleClicked, this,
            [this] { executarProtegido([this] { btnOkClick(); }); });
    connect(btnOk, &QPushButton::clicked, this,
            [this] { executarProtegido([this] { btnOkClick(); }); });
    connect(btnCancelar, &QPushButton::clicked, this,
            [this] { executarProtegido([this] { btnCancelarClick(); }); });

    // listaPesquisa is pointed at the result list the search works with. linhasEncontradas starts
    // empty so no stale line lines up with a row.
    m_contexto = Auxiliar::contextoOuProprio(contexto, m_contextoProprio, 1);
    m_contexto->listaPesquisa = listaResultado;
    m_contexto->linhasEncontradas = QStringList();
}

TfrmLocalizar::~TfrmLocalizar() = default;

ArquivoIni &TfrmLocalizar::arquivo() { return Auxiliar::arquivoCadastro(contexto(), m_ini); }

void TfrmLocalizar::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Only a show requested by the program re-centres the dialog; a spontaneous show, such as from
    // the window system, keeps its position.
    if (!e->spontaneous())
        Auxiliar::centralizarNaTela(this);
}

// Both the found lines and the list are emptied before searching, which keeps row i and
// linhasEncontradas[i] describing the same activity.
void TfrmLocalizar::Pesquisar()
{
    contexto().linhasEncontradas.clear();
    listaResultado->clear();
    const QString tipo = arquivo().lerTexto(QStringLiteral("SISTEMA"), QStringLiteral("CodTpCad"));
    contexto().PesquisarTexto(arquivoDaConsulta(contexto()), editPesquisa->text(), tipo);
}

// The first two characters of the row's found line are the group code, looked up in Ramos.txt by
// its first 2 characters. If the Ramos line were "07 - Comércio", the fields would get "07" and
// "Comércio" (from index 5 on). No match clears both fields.
void TfrmLocalizar::listaResultadoClick()
{
    const int r = listaResultado->currentRow();
    const QStringList &encontradas = contexto().linhasEncontradas;
    // A row with no found line behind it, or no current row, leaves the group fields untouched.
    if (r < 0 || r >= encontradas.size())
        return;
    const QString grupo = encontradas.at(r).left(2);
    const std::optional<QString> ramo =
        contexto().LocalizarCodigo(QStringLiteral("Ramos.txt"), grupo, 2);
    editCodigoRamo->setText(ramo ? ramo->left(2) : QString());
    editNomeRamo->setText(ramo ? ramo->mid(5) : QString());
}

void TfrmLocalizar::btnOkClick()
{
    const int r = listaResultado->currentRow();
    // Nothing happens unless a row is current and selected and the search text has a non-blank
    // character.
    if (r < 0 || !listaResultado->item(r)->isSelected() || editPesquisa->text().trimmed().isEmpty())
        return;
    // Without an activity dialog in the context, Ok only closes this dialog.
    if (TfrmFornecimento *atividades = contexto().dialogoAtividades) {
        // The group entries of the activity dialog carry the same codes as
        // the reference files, so the entry is found by its code whatever
        // the supply type left in the list.
        QComboBox *grupos = atividades->comboRamo;
        const QString codigo = editCodigoRamo->text();
        int achado = -1;
        // The loop stops at the first entry whose first two characters equal the code. An empty
        // code skips the loop entirely and so also reaches the throw below.
        for (int i = 0; i < grupos->count() && !codigo.isEmpty(); ++i)
            if (grupos->itemText(i).left(2) == codigo) {
                achado = i;
                break;
            }
        // A group the activity dialog does not list means the reference
        // files disagree: an unexpected error, not a date or a number.
        if (achado < 0)
            throw ErroPrograma(QStringLiteral("'%1' is not a valid group").arg(codigo));
        {
            // Selecting the entry from here is not the user's change: the
            // list is rebuilt once, when this dialog closes.
            const QSignalBlocker b(grupos);
            grupos->setCurrentIndex(achado);
        }
        atividades->listaAtividadesDoRamo->setFocus();
        // Once the group is listed, the activity found is the one highlighted.
        contexto().atividadeEncontrada = contexto().linhasEncontradas.value(r);
    }
    // accept() ends in done(), where the list is rebuilt.
    accept();
}

void TfrmLocalizar::btnCancelarClick() { reject(); }

void TfrmLocalizar::done(int r)
{
    // The context pointer is taken before closing, and the deferred work captures that pointer
    // rather than this dialog.
    ContextoConsulta *c = &contexto();
    QDialog::done(r);
    // Hand the delivery back to the activity dialog and rebuild its list
    // for whatever group it now shows.
    executarProtegido([c] {
        c->tipoConsulta = 2;
        // The found line is taken and cleared in one step, so a later close by Cancel does not
        // highlight an old find.
        const QString encontrada = std::exchange(c->atividadeEncontrada, QString());
        if (c->dialogoAtividades) {
            // The list is rebuilt for the group now shown before the line is sought in it; the
            // other way round, the highlight would be lost in the rebuild.
            c->dialogoAtividades->comboRamoChange();
            if (!encontrada.isEmpty())
                c->dialogoAtividades->selecionarAtividade(encontrada);
        }
    });
}

bool TfrmLocalizar::eventFilter(QObject *o, QEvent *e)
{
    if (o == editPesquisa) {
        Auxiliar::pintarFoco(editPesquisa, e);
        // A real entry into the search field clears the group fields, since they describe the
        // previous pick.
        if (Auxiliar::entrouDeFato(e)) {
            editCodigoRamo->clear();
            editNomeRamo->clear();
        }
    }
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            // Enter belongs to the field: it searches in editPesquisa and
            // confirms in the result list; it never clicks a button.
            if (o == editPesquisa)
                executarProtegido([this] { Pesquisar(); });
            else if (o == listaResultado)
                executarProtegido([this] { btnOkClick(); });
            // Enter is consumed for all four watched widgets. In the two group fields it does
            // nothing and never reaches the default button.
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}
