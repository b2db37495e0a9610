/*
 * Modal dialog that edits a registration's activities: the left list shows the activity-file lines
 * of the business group chosen or typed in the combo, and the right list holds the chosen ones,
 * moved across by the arrow buttons, a double click or Enter. The constructor ties the shared
 * ContextoConsulta to this dialog and its left list, which the context's group look-ups append to.
 * On first show the stored activities are loaded and the group choices are cut down by the
 * registration's supply type. Ok writes the right list back to the registration file and closes;
 * the search button opens the search dialog on the same context.
 */
#include "lookup/TfrmFornecimento.h"

#include "data/ArquivoIni.h"
#include "data/LeituraNumerica.h"
#include "lookup/Referencia.h"
#include "lookup/Auxiliar.h"
#include "lookup/TfrmLocalizar.h"
#include "app/Protecao.h"
#include "lookup/ContextoConsulta.h"

#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QSet>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolButton>

namespace {

// The activity reference file, passed to the context's look-ups by file name only.
const char *const kAtividade = "Atividade.txt";

// Arrow for the insert (pointing right, green) and remove (pointing left,
// red) buttons.
QIcon seta(bool paraDireita)
{
    // Drawn on a transparent 20 x 20 pixmap, so the auto-raised tool button shows nothing but the
    // arrow.
    QPixmap px(20, 20);
    px.fill(Qt::transparent);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    // The path points right: a shaft from x 2 to 10 between y 7 and 13, then a head from (10,2)
    // through the tip (18,10) to (10,18).
    QPainterPath c;
    c.moveTo(2, 7);
    c.lineTo(10, 7);
    c.lineTo(10, 2);
    c.lineTo(18, 10);
    c.lineTo(10, 18);
    c.lineTo(10, 13);
    c.lineTo(2, 13);
    c.closeSubpath();
    // The left arrow is the same path mirrored, x becoming 20 - x, so the tip at 18 lands at 2.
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
    // A current row without a highlight, as after clearSelection, counts as no selection, so the
    // arrows act only on an entry shown highlighted.
    const int r = l->currentRow();
    if (r < 0 || !l->item(r)->isSelected())
        return -1;
    return r;
}

// Key of each ATIVIDADEn section that holds the activity code.
const QString kChaveCodigo = QStringLiteral("Codigo");

}

TfrmFornecimento::TfrmFornecimento(QWidget *parent, ContextoConsulta *contexto)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmFornecimento"));
    setWindowTitle(QStringLiteral("Informar Atividades"));
    setFont(Auxiliar::fontePadrao());
    setModal(true);
    // The designed 778 x 445, or at most 90% of the screen with the
    // controls scrolling inside.
    setFixedSize(Janelas::tamanhoNaTela(this, QSize(778, 445)));
    QWidget *pagina = Janelas::paginaRolavel(this, QSize(778, 445));
    Janelas::ajustarRolagem(this);

    rotuloRamo = new QLabel(QStringLiteral("Ramo de Negócio"), pagina);
    rotuloRamo->move(8, 8);

    comboRamo = new QComboBox(pagina);
    // Editable so a group can be typed; NoInsert keeps typed text out of the item list.
    comboRamo->setEditable(true);
    comboRamo->setInsertPolicy(QComboBox::NoInsert);
    // Typed text is taken as it stands ("0" lists every group holding a 0),
    // so no completion may extend it.
    comboRamo->setCompleter(nullptr);
    // Nine visible rows, as many as there are groups, so none needs scrolling.
    comboRamo->setMaxVisibleItems(9);
    comboRamo->setGeometry(8, 24, 353, 21);
    {
        // Signals are blocked while the items are added and the text cleared, so comboRamoChange
        // lists no group before the dialog opens.
        const QSignalBlocker b(comboRamo);
        comboRamo->addItems({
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
        // No group is chosen at the start, so the left list stays empty until one is picked or
        // typed.
        comboRamo->setCurrentIndex(-1);
        comboRamo->setEditText(QString());
    }

    botaoLocalizar = new QPushButton(QStringLiteral("Localizar Atividades"), pagina);
    botaoLocalizar->setGeometry(416, 24, 129, 25);

    divisoria = new QFrame(pagina);
    divisoria->setFrameStyle(QFrame::HLine | QFrame::Raised);
    divisoria->setGeometry(8, 56, 761, 6);

    rotuloAtividadesDoRamo = new QLabel(QStringLiteral("Atividades consideradas no Ramo de Negócio"), pagina);
    rotuloAtividadesDoRamo->move(8, 72);
    rotuloSelecionadas = new QLabel(QStringLiteral("Atividades Selecionadas"), pagina);
    rotuloSelecionadas->move(416, 72);

    listaAtividadesDoRamo = new QListWidget(pagina);
    listaAtividadesDoRamo->setGeometry(8, 88, 353, 345);
    listaSelecionadas = new QListWidget(pagina);
    listaSelecionadas->setGeometry(416, 88, 353, 305);
    for (QListWidget *l : {listaAtividadesDoRamo, listaSelecionadas}) {
        l->setSelectionMode(QAbstractItemView::SingleSelection);
        l->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        l->setWordWrap(false);
    }

    botaoInserir = new QToolButton(pagina);
    botaoInserir->setGeometry(376, 192, 25, 25);
    botaoInserir->setIcon(seta(true));
    botaoExcluir = new QToolButton(pagina);
    botaoExcluir->setGeometry(376, 264, 25, 25);
    botaoExcluir->setIcon(seta(false));
    for (QToolButton *b : {botaoInserir, botaoExcluir}) {
        b->setAutoRaise(true);
        // Without focus the buttons leave the focus, and the highlighted entry, on the list they
        // act on.
        b->setFocusPolicy(Qt::NoFocus);
    }

    btnOk = new QPushButton(QStringLiteral("&Ok"), pagina);
    btnOk->setGeometry(488, 408, 75, 25);
    btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), pagina);
    btnCancelar->setGeometry(624, 408, 75, 25);

    rotuloRamo->setObjectName(QStringLiteral("Label1"));
    comboRamo->setObjectName(QStringLiteral("ComboBox1"));
    botaoLocalizar->setObjectName(QStringLiteral("Button1"));
    divisoria->setObjectName(QStringLiteral("Bevel1"));
    rotuloAtividadesDoRamo->setObjectName(QStringLiteral("Label2"));
    rotuloSelecionadas->setObjectName(QStringLiteral("Label3"));
    listaAtividadesDoRamo->setObjectName(QStringLiteral("ListBox1"));
    botaoInserir->setObjectName(QStringLiteral("spbInserir"));
    botaoExcluir->setObjectName(QStringLiteral("spbExcluir"));
    listaSelecionadas->setObjectName(QStringLiteral("TextListBox2"));
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));

    Janelas::rotular(rotuloRamo, comboRamo);
    Janelas::rotular(rotuloAtividadesDoRamo, listaAtividadesDoRamo);
    Janelas::rotular(rotuloSelecionadas, listaSelecionadas);
    botaoInserir->setAccessibleName(QStringLiteral("Inserir atividade"));
    botaoExcluir->setAccessibleName(QStringLiteral("Excluir atividade"));

    setTabOrder(comboRamo, botaoLocalizar);
    setTabOrder(botaoLocalizar, listaAtividadesDoRamo);
    setTabOrder(listaAtividadesDoRamo, listaSelecionadas);
    setTabOrder(listaSelecionadas, btnOk);
    setTabOrder(btnOk, btnCancelar);

    // The filter sees the combo, its line edit and both lists, both to paint the focus and to keep
    // Enter from reaching a push button.
    for (QWidget *w : {static_cast<QWidget *>(comboRamo), static_cast<QWidget *>(listaAtividadesDoRamo),
                       static_cast<QWidget *>(listaSelecionadas)})
        w->installEventFilter(this);
    // The line edit of an editable combo receives the keys itself, so it needs the filter as well.
    if (comboRamo->lineEdit())
        comboRamo->lineEdit()->installEventFilter(this);

    // currentTextChanged fires on each keystroke in the editable combo as well as on a pick, so
    // the left list follows the typed text.
    connect(comboRamo, &QComboBox::currentTextChanged, this,
            [this] { executarProtegido([this] { comboRamoChange(); }); });
    connect(botaoLocalizar, &QPushButton::clicked, this,
            [this] { executarProtegido([this] { botaoLocalizarClick(); }); });
    connect(botaoInserir, &QToolButton::clicked, this,
            [this] { executarProtegido([this] { botaoInserirClick(); }); });
    connect(botaoExcluir, &QToolButton::clicked, this,
            [this] { executarProtegido([this] { botaoExcluirClick(); }); });
    // A double click moves the entry just as the matching arrow button does.
    connect(listaAtividadesDoRamo, &QListWidget::itemDoubleClicked, this,
            [this] { executarProtegido([this] { botaoInserirClick(); }); });
    connect(listaSelecionadas, &QListWidget::itemDoubleClicked, this,
            [this] { executarProtegido([this] { botaoExcluirClick(); }); });
    connect(btnOk, &QPushButton::clicked, this,
            [this] { executarProtegido([this] { btnOkClick(); }); });
    connect(btnCancelar, &QPushButton::clicked, this,
            [this] { executarProtegido([this] { btnCancelarClick(); }); });

    m_contexto = Auxiliar::contextoOuProprio(contexto, m_contextoProprio, 2);
    // The context then points at this dialog and its left list, and its earlier matches are
    // dropped.
    m_contexto->dialogoAtividades = this;
    m_contexto->listaGrupo = listaAtividadesDoRamo;
    m_contexto->linhasEncontradas = QStringList();
}

TfrmFornecimento::~TfrmFornecimento() = default;

ArquivoIni &TfrmFornecimento::arquivo() { return Auxiliar::arquivoCadastro(contexto(), m_ini); }

void TfrmFornecimento::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Runs once: m_aberto blocks later shows, and spontaneous show events, those coming from the
    // window system, are ignored.
    if (m_aberto || e->spontaneous())
        return;
    m_aberto = true;
    Auxiliar::centralizarNaTela(this);
    executarProtegido([this] { abrir(); });
}

void TfrmFornecimento::abrir()
{
    // The stored activities are loaded first; the combo is then changed with its signals blocked,
    // so no group is listed yet.
    CarregarAtividades();
    const QString tipo = arquivo().lerTexto(QStringLiteral("SISTEMA"), QStringLiteral("CodTpCad"));
    const QSignalBlocker b(comboRamo);
    // Type 0 keeps only group 09: removing index 0 eight times drops 01 to 08, as each removal
    // shifts the rest up. Type 1 drops 09 at index 8; any other value keeps all nine.
    if (tipo == QLatin1String("0")) {
        for (int i = 0; i < 8; ++i)
            comboRamo->removeItem(0);
    } else if (tipo == QLatin1String("1")) {
        comboRamo->removeItem(8);
    }
    comboRamo->setCurrentIndex(-1);
    comboRamo->setEditText(QString());
}

QString TfrmFornecimento::codigoDoItem(const QListWidgetItem *item)
{
    // Entries whose activity left the catalogue carry their stored code as data; other entries
    // give characters 4 to 6 of their line, the columns localizarAtividade matches.
    const QVariant guardado = item->data(Qt::UserRole);
    if (guardado.isValid())
        return guardado.toString();
    return item->text().mid(3, 3);
}

void TfrmFornecimento::CarregarAtividades()
{
    ArquivoIni &ini = arquivo();
    // Without a count nothing is loaded and the selected list stays empty.
    const std::optional<int> qtde = lerContagem(ini, QStringLiteral("SISTEMA"), QStringLiteral("QtdeAtiv"));
    if (!qtde)
        return;
    const int n = ini.limiteNumeradas(QStringLiteral("ATIVIDADE"), *qtde);
    for (int i = 0; i < n; ++i) {
        const QString codigo = ini.lerTexto(QStringLiteral("ATIVIDADE%1").arg(i), kChaveCodigo);
        std::optional<QString> linha;
        // Only the first three characters of the stored code are looked up, against columns 4 to 6
        // of each line.
        linha = contexto().LocalizarAtividade(QString::fromLatin1(kAtividade), codigo.left(3));
        if (linha) {
            listaSelecionadas->addItem(*linha);
        } else {
            // The activity left the catalogue: its code is shown as stored
            // and written back unchanged on Ok.
            auto *item = new QListWidgetItem(codigo);
            item->setData(Qt::UserRole, codigo);
            listaSelecionadas->addItem(item);
        }
    }
}

void TfrmFornecimento::GravarAtividades()
{
    ArquivoIni &ini = arquivo();
    LoteIni lote(ini);
    const int n = listaSelecionadas->count();
    for (int i = 0; i < n; ++i)
        ini.gravarTexto(QStringLiteral("ATIVIDADE%1").arg(i), kChaveCodigo,
                        codigoDoItem(listaSelecionadas->item(i)));
    // The count is written after the sections it covers; CarregarAtividades reads only as many
    // sections as QtdeAtiv gives, so sections past a smaller count are never read again.
    ini.gravarTexto(QStringLiteral("SISTEMA"), QStringLiteral("QtdeAtiv"), QString::number(n));
    lote.concluir();
}

void TfrmFornecimento::retirarJaEscolhidas()
{
    // One pass over each list: a hand-edited activity file may repeat a
    // line many times, and removing entries one by one from the top would
    // rescan the list for every copy.
    QSet<QString> escolhidas;
    // Compared in upper case, so a line differing only in letter case is also taken out of the
    // group's list.
    for (int j = 0; j < listaSelecionadas->count(); ++j)
        escolhidas.insert(Referencia::maiusculas(listaSelecionadas->item(j)->text()));
    QStringList restantes;
    const int n = listaAtividadesDoRamo->count();
    restantes.reserve(n);
    for (int i = 0; i < n; ++i) {
        const QString texto = listaAtividadesDoRamo->item(i)->text();
        if (!escolhidas.contains(Referencia::maiusculas(texto)))
            restantes.append(texto);
    }
    // Nothing was removed: the list and its current row are kept as they are.
    if (restantes.size() == n)
        return;
    listaAtividadesDoRamo->clear();
    listaAtividadesDoRamo->addItems(restantes);
}

void TfrmFornecimento::comboRamoChange()
{
    // Cleared first because ListarGrupo only appends to the list.
    listaAtividadesDoRamo->clear();
    // The first two characters of the combo text are the group; listarGrupo matches by
    // containment, so a typed "0" lists every line whose first two characters hold a 0.
    contexto().ListarGrupo(QString::fromLatin1(kAtividade), comboRamo->currentText().left(2));
    retirarJaEscolhidas();
    // The focus moves to the list and its first entry becomes current, ready for an arrow or
    // Enter.
    listaAtividadesDoRamo->setFocus();
    if (listaAtividadesDoRamo->count() > 0)
        listaAtividadesDoRamo->setCurrentRow(0);
}

void TfrmFornecimento::selecionarAtividade(const QString &linha)
{
    // Exact text match; a line taken out as already chosen, or belonging to another group, leaves
    // nothing highlighted.
    const QList<QListWidgetItem *> achados = listaAtividadesDoRamo->findItems(linha, Qt::MatchExactly);
    if (achados.isEmpty())
        return;
    listaAtividadesDoRamo->setCurrentItem(achados.first());
    listaAtividadesDoRamo->scrollToItem(achados.first());
}

void TfrmFornecimento::botaoInserirClick()
{
    const int r = linhaSelecionada(listaAtividadesDoRamo);
    if (r < 0)
        return;
    // takeItem hands the item itself over, so it moves with its text and its stored code.
    QListWidgetItem *item = listaAtividadesDoRamo->takeItem(r);
    listaSelecionadas->addItem(item);
    // Nothing stays current or selected on the left, so another click does nothing until an entry
    // is picked.
    listaAtividadesDoRamo->setCurrentRow(-1);
    listaAtividadesDoRamo->clearSelection();
}

void TfrmFornecimento::botaoExcluirClick()
{
    const int r = linhaSelecionada(listaSelecionadas);
    if (r >= 0)
        delete listaSelecionadas->takeItem(r);
    // The left list is read again from the file, so the removed activity shows in its group once
    // more.
    comboRamoChange();
    if (listaSelecionadas->count() == 0) {
        // With no activity left, QtdeAtiv is removed from the file right away, before Ok or
        // Cancel.
        arquivo().removerChave(QStringLiteral("SISTEMA"), QStringLiteral("QtdeAtiv"));
        if (listaAtividadesDoRamo->count() > 0)
            listaAtividadesDoRamo->setCurrentRow(0);
    }
}

void TfrmFornecimento::btnOkClick()
{
    // The activities are written only here; Cancel just rejects the dialog.
    GravarAtividades();
    accept();
}

void TfrmFornecimento::btnCancelarClick() { reject(); }

void TfrmFornecimento::botaoLocalizarClick()
{
    // With tipoConsulta 1 the search's matches go to the search dialog's list; that dialog is
    // deleted when it closes, after exec returns.
    contexto().tipoConsulta = 1;
    auto *dlg = new TfrmLocalizar(this, &contexto());
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    dlg->setWindowTitle(QStringLiteral("Localizar Atividade"));
    dlg->exec();
}

bool TfrmFornecimento::eventFilter(QObject *o, QEvent *e)
{
    QWidget *campo = nullptr;
    // The combo's line edit counts as the combo.
    if (o == comboRamo || (comboRamo && o == comboRamo->lineEdit()))
        campo = comboRamo;
    else if (o == listaAtividadesDoRamo || o == listaSelecionadas)
        campo = static_cast<QWidget *>(o);
    // pintarFoco gets only the events of the field itself, not those of the combo's line edit.
    if (campo && o == campo)
        Auxiliar::pintarFoco(campo, e);

    if (campo && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            // Enter belongs to the field: it inserts in the group's list and
            // never reaches a push button of the dialog.
            if (o == listaAtividadesDoRamo)
                executarProtegido([this] { botaoInserirClick(); });
            // The key is consumed in every filtered field, including the combo and the selected
            // list.
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}
