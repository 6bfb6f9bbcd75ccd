// The order form's actions on the whole order: creating it, the supplier picker, the import, closing,
// the supplier's last orders, the expired products and the purchase suggestion.
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/Sessao.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"
#include "purchasing/PedidoCompraEdicao.h"
#include "purchasing/Servicos.h"
#include "purchasing/Sugestao.h"
#include "purchasing/screens/ListasCompras.h"
#include "purchasing/screens/T_FrmFornecedores.h"
#include "purchasing/screens/T_FrmSugestao.h"
#include "purchasing/screens/T_frmPedCompra.h"
#include "purchasing/screens/T_frmPedCompraModelo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace tela_pedido {
// Runs the steps that concern the order as a whole and leaves their outcome in aberto_, fechado_
// and itens_, which the item actions rely on. Creating, importing and closing make their
// pedido_compra call inside ui::comErroMostrado and leave when it returns false, so numbers and
// items shown come from a call that went through. A refusal is a separate outcome, a Recusa value
// that recusado() turns into an early return. Closing an order and choosing a past one both end in
// btAbrirClick, while the suggestion feeds its product into txtcodigoExit as if it had been typed.
Connection& cx();
}
using namespace tela_pedido;

void T_frmPedCompra::montarPainelImportacao()
{
    pnlImportacao = new QFrame(this);
    pnlImportacao->setObjectName(QStringLiteral("pnlImportacao"));
    pnlImportacao->setFrameShape(QFrame::Panel);
    auto* v = new QVBoxLayout(pnlImportacao);
    v->addWidget(ui::Form::rotuloTitulo(QStringLiteral("Importação de ítens para pedido"), pnlImportacao));
    // Radio buttons with the same parent exclude each other, so having rgOrigem as parent of both
    // makes the origin a single choice. One is checked from the start, and btnImportarClick needs
    // to look at rbDicionario alone.
    auto* rgOrigem = new QGroupBox(QStringLiteral("Selecione a origem da importação "), pnlImportacao);
    auto* vr = new QVBoxLayout(rgOrigem);
    rbCadastro = new QRadioButton(QStringLiteral("Cadastro de produtos (último fornecedor do ítem)"), rgOrigem);
    rbDicionario = new QRadioButton(
        QStringLiteral("Dicionário de código (recomendado para aqueles que importam NF-e na entrada)"), rgOrigem);
    rbCadastro->setChecked(true);
    vr->addWidget(rbCadastro);
    vr->addWidget(rbDicionario);
    v->addWidget(rgOrigem);
    auto* b = new QHBoxLayout;
    btnImportar = ui::Form::botaoNomeado(pnlImportacao, "btnImportar", QStringLiteral("Importar"));
    btnFecharImportacao = ui::Form::botaoNomeado(pnlImportacao, "btnFecharImportacao", QStringLiteral("Fechar"));
    b->addWidget(btnImportar);
    b->addWidget(btnFecharImportacao);
    b->addStretch();
    v->addLayout(b);
    pnlImportacao->hide();
    connect(btnImportar, &QPushButton::clicked, this, &T_frmPedCompra::btnImportarClick);
    connect(btnFecharImportacao, &QPushButton::clicked, pnlImportacao, &QWidget::hide);
}

// Creates an order for the supplier named in the combo and leaves the form ready for keying items.
// When items are on the screen the old order is cleared first, supplier included, and an empty
// supplier name stops at the check further down.
void T_frmPedCompra::btCriarClick()
{
    // An order on the screen: its supplier is not carried into the next one.
    if (!itens_.isEmpty()) {
        itens_ = DataSet();
        modelo_->setDataSet(itens_);
        txtfornecedor->setEditText(QString());
        txtCNPJ->clear();
        // Zero means no order, so the item actions stop reaching the one just cleared.
        aberto_ = 0;
        habilitarItens();
        lblTotalPedido->setText(QStringLiteral("R$ 0.00"));
        lblTotalItens->setText(QStringLiteral("0.00"));
        lblInfoFilial->clear();
    }
    TxtNumeroEnter();
    const QString fornecedor = txtfornecedor->currentText().trimmed();
    int linha = -1;
    // The name must match a row exactly, because the supplier's code comes from that row. The loop
    // runs to the end: with the same name at rows 2 and 5, linha ends as 5.
    for (int i = 0; i < fornecedores_.recordCount(); ++i)
        if (fornecedores_.field(i, QStringLiteral("empresa")).asString() == fornecedor)
            linha = i;
    if (fornecedor.isEmpty() || linha < 0) {
        aviso(QStringLiteral("Selecione um fornecedor !"), u'A');
        txtCNPJ->setFocus();
        return;
    }
    if (!T_frmMensagens::Pergunta(QStringLiteral("Criar novo pedido de compra ") + glb_operador + QStringLiteral(" ?")))
        return;
    qint64 numero = 0;
    if (!ui::comErroMostrado([&] {
            numero = pedido_compra::criar(cx(), sessaoAtual(), fornecedor,
                                          fornecedores_.field(linha, QStringLiteral("codigo")).asInteger(),
                                          txtobs->toPlainText());
        }))
        return;
    // The current row has to follow the chosen supplier, because btnImportarClick and
    // btnAddFilialClick take the supplier from currentRow and not from the combo's text.
    fornecedores_.setCurrentRow(linha);
    TxtNumero->setText(CompletaZeros(QString::number(numero), 5));
    // From here on the item actions act on the new order. The number is set only after criar went
    // through, so a failed call or a refused question never leaves a number that was not created.
    aberto_ = numero;
    fechado_ = false;
    setWindowTitle(QStringLiteral("TOLV.net"));
    habilitarItens();
    recarregarItens();
    // Runs after TxtNumero is filled, because the expired products lookup is given that text
    // together with the supplier and the branch.
    btacertoClick();
    btsugestao->setEnabled(true);
    btIncluirClick();
}

void T_frmPedCompra::btProcuraFornClick()
{
    {
        // The inner block destroys the picker before its result is read. The result is in the set
        // returned by compras::ClientDataSetFor(), which does not belong to the window.
        T_FrmFornecedores f(this);
        f.showModal();
    }
    const DataSet& d = compras::ClientDataSetFor();
    // No current row means there is nothing to take, and the form keeps the supplier it had.
    if (d.isEmpty() || d.eof())
        return;
    // The list is reloaded before the name is set, so a supplier missing from the list held until
    // now can still be found in it.
    carregarFornecedores();
    txtfornecedor->setEditText(d.field(QStringLiteral("empresa")).asString());
    txtfornecedorSelect();
    // Written after txtfornecedorSelect, so the CNPJ of the picker's row is the one that stays in
    // the field.
    txtCNPJ->setText(d.field(QStringLiteral("cgc")).asString());
    txtobs->setFocus();
}

void T_frmPedCompra::btnImportarClick()
{
    if (!T_frmMensagens::Pergunta(QStringLiteral("Confirma a importação dos itens?")))
        return;
    pedido_compra::Fornecedor f;
    // The current row is kept within the list: with 10 suppliers, row 10 becomes 9 and row -1
    // becomes 0. An empty list gives -1, and f then goes to importar with its default values.
    const int l = fornecedores_.isEmpty() ? -1 : qBound(0, fornecedores_.currentRow(), fornecedores_.recordCount() - 1);
    if (l >= 0) {
        f.codigo = fornecedores_.field(l, QStringLiteral("codigo")).asInteger();
        f.empresa = fornecedores_.field(l, QStringLiteral("empresa")).asString();
        f.cnpj = fornecedores_.field(l, QStringLiteral("cgc")).asString();
    }
    pedido_compra::Recusa r{};
    if (!ui::comErroMostrado([&] {
            r = pedido_compra::importar(cx(), sessaoAtual(), aberto_,
                                        rbDicionario->isChecked() ? pedido_compra::Origem::Dicionario
                                                                  : pedido_compra::Origem::Cadastro,
                                        f);
        }))
        return;
    if (recusado(int(r)))
        return;
    recarregarItens();
    aviso(itens_.isEmpty() ? QStringLiteral("Nenhum item foi adicionado.") : QStringLiteral("Itens adicionados com sucesso!"),
          u'I');
    pnlImportacao->hide();
    DBGrid1->setFocus();
}

// Closes the open order after a confirmation. The screen is not patched here: btAbrirClick opens
// the order again, so the closed state is taken from what was stored.
void T_frmPedCompra::btnEncerrarClick()
{
    if (!T_frmMensagens::Pergunta(QStringLiteral("Confirmar encerramento do pedido ?")))
        return;
    pedido_compra::Recusa r{};
    if (!ui::comErroMostrado([&] { r = pedido_compra::encerrar(cx(), aberto_); }))
        return;
    if (recusado(int(r)))
        return;
    btAbrirClick();
}

// The supplier's expired products still pending, shown for this order when there are any.
void T_frmPedCompra::btacertoClick()
{
    // Emptied and hidden first, so the notice of a previous supplier does not remain when this
    // lookup finds nothing or fails.
    Label12->clear();
    Label12->hide();
    // Stays false when the lookup fails, which then counts as no expired products and does not
    // stop btCriarClick, where this call is one step among others.
    bool ha = false;
    ui::comErroMostrado([&] {
        ha = compras::servicos().produtosVencidosDoPedido(this, txtfornecedor->currentText(), cbofilial->currentText(),
                                                          TxtNumero->text());
    });
    if (ha) {
        Label12->setText(QStringLiteral("(Fornecedor com produtos vencidos )"));
        Label12->show();
    }
}

// The purchase suggestion (the last result again when there is one) and its chosen product carried
// into the item entry.
void T_frmPedCompra::btsugestaoClick()
{
    QString codigo;
    // A valid dataTrabalho marks a filter already used, so its result is shown again; without one,
    // the window that asks for the filter opens.
    if (sugestao::ultimoFiltro().dataTrabalho.isValid()) {
        T_Frmsugestao2 r(sugestao::ultimoResultado(), this);
        r.showModal();
        codigo = r.codigoEscolhido;
    } else {
        T_FrmSugestao s(this);
        s.showModal();
        codigo = s.codigoEscolhido;
    }
    // The suggestion can be consulted with no order or with a closed one, but its product goes
    // into the item panel only when an open order can receive it.
    if (codigo.isEmpty() || aberto_ == 0 || fechado_)
        return;
    pnlAlt->hide();
    pnlImportacao->hide();
    pnlQtd->show();
    // Has to come before the code is set, because it empties txtcodigo as well.
    limparDigitacao();
    txtcodigo->setText(codigo);
    if (!txtcodigoExit())
        return;
    if (chkFiliais->isChecked())
        gridFiliais->setFocus();
    else {
        txtQtd->setFocus();
        txtQtd->selectAll();
    }
}

void T_frmPedCompra::btConsultaPedidosClick()
{
    const QString fornecedor = txtfornecedor->currentText().trimmed();
    if (fornecedor.isEmpty() || filialDoCombo().trimmed().isEmpty()) {
        aviso(QStringLiteral("Nenhum fornecedor ou filial selecionado(s)"), u'A');
        return;
    }
    DataSet d;
    if (!ui::comErroMostrado([&] { d = pedido_compra::ultimos50(cx(), fornecedor, filialDoCombo()); }))
        return;
    T_frmPedidosCompraAbertos f(d, this);
    f.showModal();
    // Closing the window without a choice leaves escolhido at its initial 0, and the order on the
    // screen is not touched.
    if (f.escolhido <= 0)
        return;
    TxtNumero->setText(CompletaZeros(QString::number(f.escolhido), 5));
    btAbrirClick();
}
