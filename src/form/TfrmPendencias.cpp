/*
 * A non-modal dialog that lists what a registration form still lacks and takes the user to the
 * matching field. The list comes from the form's listarPendencias(). m_itens keeps the same
 * Pendencia values in the same order as the list rows, so a row index picks its item. Activating
 * an item or pressing "Ir" hands that item to the form's irParaPendencia(). The form's gravado
 * signal rebuilds the list, and its fechado signal closes the dialog. Every slot body runs inside
 * executarProtegido.
 */
#include "form/TfrmPendencias.h"

#include "app/Janelas.h"
#include "app/Protecao.h"
#include "form/TfrmCadastro.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TfrmPendencias::TfrmPendencias(TfrmCadastro *form, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint),
      m_form(form)
{
    setObjectName(QStringLiteral("frmPendencias"));
    setWindowTitle(QStringLiteral("Pendências do Cadastro"));
    // Not modal, so the form stays usable while the dialog is open and the list can follow each
    // gravado.
    setModal(false);

    rotuloSituacao = new QLabel(this);
    rotuloSituacao->setObjectName(QStringLiteral("lblSituacao"));
    rotuloSituacao->setWordWrap(true);
    listaPendencias = new QListWidget(this);
    listaPendencias->setObjectName(QStringLiteral("lstPendencias"));
    listaPendencias->setAccessibleName(QStringLiteral("Pendências"));
    rotuloSituacao->setBuddy(listaPendencias);
    botaoIr = new QPushButton(QStringLiteral("&Ir para o campo"), this);
    botaoIr->setObjectName(QStringLiteral("btnIr"));
    // Keeps this button from becoming the dialog's default, so Enter in the list activates the
    // item without also pressing a button.
    botaoIr->setAutoDefault(false);
    botaoFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    botaoFechar->setObjectName(QStringLiteral("btnFechar"));
    botaoFechar->setAutoDefault(false);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(botaoIr);
    botoes->addWidget(botaoFechar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(rotuloSituacao);
    layout->addWidget(listaPendencias, 1);
    layout->addLayout(botoes);
    resize(420, 300);

    // The row is taken from the activated item itself, not from the current row.
    connect(listaPendencias, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
        executarProtegido([this, item] { irPara(listaPendencias->row(item)); });
    });
    // currentRow() is -1 when no row is current; irPara ignores that.
    connect(botaoIr, &QPushButton::clicked, this,
            [this] { executarProtegido([this] { irPara(listaPendencias->currentRow()); }); });
    connect(botaoFechar, &QPushButton::clicked, this, &QDialog::close);
    // With no form, no signals are connected and the list stays empty.
    if (m_form) {
        connect(m_form, &TfrmCadastro::gravado, this, [this] { executarProtegido([this] { atualizar(); }); });
        connect(m_form, &TfrmCadastro::fechado, this, &QDialog::close);
    }
    // Fills the list before the dialog is first shown.
    atualizar();
}

// The situation text for an empty list.
QString TfrmPendencias::textoSemPendencias()
{
    return QStringLiteral("Nenhuma pendência: o cadastro pode ser impresso e salvo.");
}

void TfrmPendencias::atualizar()
{
    // Read before clear() so the selection survives the rebuild.
    const int linha = listaPendencias->currentRow();
    // m_form is a QPointer, so it is null both when no form was given and after the form is
    // destroyed; either case gives an empty list.
    m_itens = m_form ? m_form->listarPendencias() : QList<Pendencia>();
    listaPendencias->clear();
    for (const Pendencia &p : m_itens)
        listaPendencias->addItem(p.rotulo);
    if (m_itens.isEmpty()) {
        rotuloSituacao->setText(textoSemPendencias());
    } else {
        rotuloSituacao->setText(m_itens.size() == 1
                                    ? QStringLiteral("Falta preencher 1 item para imprimir e salvar o cadastro:")
                                    : QStringLiteral("Faltam preencher %1 itens para imprimir e salvar o cadastro:")
                                          .arg(m_itens.size()));
        // Clamps the old row into the new list: row 4 with 3 items left selects row 2, and -1
        // (nothing selected) selects row 0. The list is not empty here, so the upper bound is
        // never negative.
        listaPendencias->setCurrentRow(qBound(0, linha, int(m_itens.size()) - 1));
    }
    // "Ir" is disabled while there is nothing to go to.
    botaoIr->setEnabled(!m_itens.isEmpty());
}

void TfrmPendencias::irPara(int linha)
{
    // Drops -1 from currentRow(), rows past the current list, and a form that is gone.
    if (!m_form || linha < 0 || linha >= m_itens.size())
        return;
    m_form->irParaPendencia(m_itens.at(linha));
}
