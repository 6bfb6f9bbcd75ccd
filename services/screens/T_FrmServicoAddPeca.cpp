/*
 * Dialog that adds parts to the quotation or service order whose item table and number it was
 * opened with. A part is loaded from a typed code or from the product search, and its price, cost,
 * tax and stock figures stay in members that the later checks and the final insert read. Leaving
 * the code, quantity or unit price field runs that field's check, which may ask for a release and,
 * if refused, clears the part or restores its price. BitBtn1Click then inserts the item and has
 * the owning T_FrmServico refresh the document, while the dialog stays ready for the next part.
 */
#include "services/screens/T_FrmServicoAddPeca.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Parametros.h"
#include "core/SqlHeads.h"
#include "core/access/Access.h"
#include "platform/ui/T_frmMensagens.h"
#include "products/Servicos.h"
#include "services/Oficina.h"
#include "services/screens/CamposItemOficina.h"
#include "services/screens/T_FrmServico.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

using oficina::Tipo;

T_FrmServicoAddPeca::T_FrmServicoAddPeca(T_FrmServico* servico, const QString& tabela, const QString& numero)
    : ui::Form(servico), Tabela(tabela), Numero(numero), servico_(servico)
{
    setObjectName(QStringLiteral("T_FrmServicoAddPeca"));
    setWindowTitle(QStringLiteral("Adicionar peças"));
    setFocusColouring(true);
    auto* g = new QGridLayout(this);
    montarCamposItem(this, g, QStringLiteral("Código"), 4);
    // One unit is the starting quantity, so the stock tests made right after a search compare
    // against 1.00 unless the user typed something else.
    txtQuantidade->setText(QStringLiteral("1.00"));
    lblSaldo = new QLabel(QStringLiteral("0"), this);
    lblSaldo->setObjectName(QStringLiteral("lblSaldo"));
    g->addWidget(new QLabel(QStringLiteral("Saldo")), 0, 2);
    g->addWidget(lblSaldo, 0, 3);
    for (QLineEdit* e : {txtCodigo, txtQuantidade, txtUnitario})
        e->installEventFilter(this);
    connect(BitBtn1, &QPushButton::clicked, this, &T_FrmServicoAddPeca::BitBtn1Click);
}

// The item table's name decides the kind of document: an order needs a release for missing stock,
// while any table other than the order's is handled as a quotation, which is only informed.
bool T_FrmServicoAddPeca::ordem() const
{
    return Tabela == oficina::tabelaItens(Tipo::Servico);
}

// Focus is set from a zero timer because the callers run while a focus change is still being
// delivered, and a direct setFocus there would tangle with it. The QPointer covers a widget
// destroyed before the timer fires, and using the dialog as context drops the call if the dialog
// itself goes first.
void T_FrmServicoAddPeca::focarDepois(QWidget* w)
{
    QPointer<QWidget> alvo(w);
    QTimer::singleShot(0, this, [alvo] {
        if (alvo)
            alvo->setFocus();
    });
}

bool T_FrmServicoAddPeca::eventFilter(QObject* watched, QEvent* event)
{
    // Qt has already switched focusWidget to the receiving widget when FocusOut arrives, so moving
    // to BitBtn2 skips the exit checks and their messages.
    if (event->type() == QEvent::FocusOut && focoEntreCampos(event) && QApplication::focusWidget() != BitBtn2) {
        if (watched == txtCodigo)
            txtCodigoExit();
        else if (watched == txtQuantidade)
            txtQuantidadeExit();
        else if (watched == txtUnitario)
            txtUnitarioExit();
    }
    return ui::Form::eventFilter(watched, event);
}

// The request carries the code and description read from the fields, so it has to be made before
// recusarProduto clears them.
bool T_FrmServicoAddPeca::liberar(const QString& coluna, const QString& texto)
{
    acesso::PedidoRemoto r;
    r.produto = true;
    r.codPrd = txtCodigo->text();
    r.descPrd = txtDescricao->text();
    return acesso::pedirLiberacao(coluna, texto, r);
}

// Reads row 0 without testing for it, so callers must rule out an empty result first. The unit
// price is written before calcularSubtotal so that the subtotal uses the new part's price.
void T_FrmServicoAddPeca::preencher(const DataSet& p)
{
    txtCodigo->setText(p.field(0, QStringLiteral("codigo")).asString());
    txtDescricao->setText(p.field(0, QStringLiteral("descricao")).asString());
    precoCadastro_ = p.field(0, QStringLiteral("precovenda")).asCurrency();
    txtUnitario->setText(precoCadastro_.format(u"##0.00"));
    aliquota_ = p.field(0, QStringLiteral("icms")).asCurrency();
    custo_ = p.field(0, QStringLiteral("custo")).asCurrency();
    disponivel_ = p.field(0, QStringLiteral("disponivel")).asCurrency();
    estoque_ = p.field(0, QStringLiteral("quantidade")).asCurrency();
    tipoProduto_ = p.field(0, QStringLiteral("tipo")).asString();
    lblSaldo->setText(disponivel_.format(u"##0.00"));
    tributacaoAtual_ = p.field(0, QStringLiteral("tributacao")).asString();
    calcularSubtotal();
}

// Empties the part and zeroes the quantity; with no code, the other exit checks skip their tests
// and BitBtn1Click refuses to add.
void T_FrmServicoAddPeca::recusarProduto()
{
    txtUnitario->setText(QStringLiteral("0.00"));
    txtQuantidade->setText(QStringLiteral("0.00"));
    txtCodigo->clear();
    txtDescricao->clear();
    Pendencia = false;
    focarDepois(txtCodigo);
}

bool T_FrmServicoAddPeca::VerificarTipoProduto(const QString& tipo)
{
    // A type whose first character is 1 marks a service, so "1" and "10" are both refused here.
    if (!tipo.startsWith(QLatin1Char('1')))
        return true;
    T_frmMensagens::Mensagem(QStringLiteral("O item selecionado é um serviço!"), QLatin1Char('I'), {mbOk});
    recusarProduto();
    return false;
}

void T_FrmServicoAddPeca::txtCodigoExit()
{
    const QString codigo = txtCodigo->text().trimmed();
    const bool estNegativo = acesso::temDireito(QStringLiteral("estnegativo"));
    // A typed code must match exactly within the current branch; an unknown one is cleared and the
    // focus returns. Only the product type is checked on this path, since an order's stock is
    // tested when the quantity field is left.
    if (!codigo.isEmpty()) {
        const DataSet p = _dm12().connection().select(
            SelectProdutosCampos() + tabelaProdutos() + QStringLiteral(" where codigo=:c and codigofilial=:f"),
            {{QStringLiteral("c"), codigo}, {QStringLiteral("f"), glb_filial}});
        if (p.isEmpty()) {
            txtCodigo->clear();
            txtDescricao->clear();
            focarDepois(txtCodigo);
            return;
        }
        preencher(p);
        if (VerificarTipoProduto(tipoProduto_))
            txtQuantidade->selectAll();
        return;
    }
    // An empty code opens the product search; cancelling it, or choosing a row without a code,
    // brings the focus back to the code field.
    const std::optional<DataSet> p = produtos::servicos().escolherProduto(this, {});
    if (!p || p->isEmpty() || p->field(0, QStringLiteral("codigo")).asString().trimmed().isEmpty()) {
        focarDepois(txtCodigo);
        return;
    }
    preencher(*p);
    if (!VerificarTipoProduto(tipoProduto_))
        return;
    Pendencia = estoque_ <= Currency();
    // Orders are measured against the available balance, not the stock quantity. With 0 available
    // and 1.00 requested, a user without the estnegativo right needs a release; if granted, the
    // item goes on with Pendencia set, and if refused, the part is cleared.
    if (disponivel_ < quantidade() && !estNegativo && ordem()) {
        Pendencia = true;
        if (!liberar(QStringLiteral("estnegativo"), QStringLiteral("Liberar estoque negativo "))) {
            recusarProduto();
            return;
        }
    }
    // Quotations compare the stock quantity instead and only show a notice; no release is asked
    // and the part stays selected.
    if (estoque_ < quantidade() && !estNegativo && !ordem())
        T_frmMensagens::Mensagem(
            QStringLiteral("Orçamento ficará na pendência porque o item\n\rselecionado tem estoque menor ou igual a zero!"),
            QLatin1Char('I'), {mbOk});
}

void T_FrmServicoAddPeca::txtQuantidadeExit()
{
    calcularSubtotal();
    // Only an order with a part chosen, too little available and a user lacking the right goes
    // further. With 2 available, a quantity of 2 passes and 3 asks for a release. Pendencia is set
    // before asking, so a granted release keeps it for the insert, while a refusal resets it
    // through recusarProduto.
    if (txtCodigo->text().trimmed().isEmpty() || !ordem() || disponivel_ >= quantidade() ||
        acesso::temDireito(QStringLiteral("estnegativo")))
        return;
    Pendencia = true;
    if (!liberar(QStringLiteral("estnegativo"), QStringLiteral("Liberar estoque negativo ")))
        recusarProduto();
}

// Two independent checks, each with its own release. With a registered price of 50.00 and a cost
// of 40.00, typing 45.00 meets only the first, while 35.00 meets both; a price equal to the limit
// passes. A refusal puts the registered price back, recomputes the subtotal and returns the focus.
bool T_FrmServicoAddPeca::ValidarPrecoPeca()
{
    const Currency preco = unitario();
    // Lowering the price without a release takes both the branch setting and the user's own right;
    // either one alone is not enough.
    const bool podeAlterar = parametrosAtuais().cf.sim(QStringLiteral("alterarpreco")) &&
                             acesso::temDireito(QStringLiteral("venalterarpreco"));
    auto voltar = [this] {
        txtUnitario->setText(precoCadastro_.format(u"##0.00"));
        calcularSubtotal();
        focarDepois(txtUnitario);
    };
    if (preco < precoCadastro_ && !podeAlterar) {
        T_frmMensagens::Mensagem(QStringLiteral("Valor do produto menor que o do cadastro!!"), QLatin1Char('I'), {mbOk});
        if (!liberar(QStringLiteral("gerente"), QStringLiteral("Liberação digitar preço na venda"))) {
            voltar();
            return false;
        }
    }
    if (preco < custo_) {
        T_frmMensagens::Mensagem(QStringLiteral("Preço de venda abaixo do custo !"), QLatin1Char('I'), {mbOk});
        // The below-cost warning above appears even for users who hold the right; the right only
        // spares them the release.
        if (!acesso::temDireito(QStringLiteral("estvenderabaixocusto")) &&
            !liberar(QStringLiteral("estvenderabaixocusto"), QStringLiteral("Vender com preço abaixo do custo"))) {
            voltar();
            return false;
        }
    }
    return true;
}

void T_FrmServicoAddPeca::txtUnitarioExit()
{
    calcularSubtotal();
    // The result can be ignored here because a refusal has already restored the price and
    // requested the focus.
    if (!txtCodigo->text().trimmed().isEmpty())
        ValidarPrecoPeca();
}

void T_FrmServicoAddPeca::BitBtn1Click()
{
    const QString codigo = txtCodigo->text().trimmed();
    if (codigo.isEmpty()) {
        txtCodigo->setFocus();
        return;
    }
    if (quantidade() <= Currency()) {
        txtQuantidade->setFocus();
        return;
    }
    calcularSubtotal();
    const Tipo tipo = ordem() ? Tipo::Servico : Tipo::Orcamento;
    Connection& c = _dm12().connection();
    const int numero = Numero.toInt();
    // Tested before the confirmation so the user isn't asked about a part the document already
    // holds. adicionarItem can still report a duplicate, which is handled below.
    if (oficina::itemExiste(c, tipo, numero, codigo)) {
        T_frmMensagens::Mensagem(QStringLiteral("Produto já adicionado nesta O.S!"), QLatin1Char('I'), {mbOk});
        return;
    }
    if (!T_frmMensagens::Mensagem(QStringLiteral("Confirma item?"), QLatin1Char('Q'), {mbSim, mbNao}))
        return;
    oficina::Item item;
    item.codigo = codigo;
    item.descricao = txtDescricao->text();
    item.tipo = QStringLiteral("P");
    item.tributacao = tributacaoAtual_;
    item.quantidade = quantidade();
    item.unitario = unitario();
    item.aliquota = aliquota_;
    const bool reservar = parametrosAtuais().cf.sim(QStringLiteral("abaterestoqueprevenda"));
    // On a duplicate or a closed document the fields are left as they are; only a successful
    // insert reaches the clearing below.
    switch (oficina::adicionarItem(c, sessaoAtual(), tipo, numero, item, Pendencia, reservar)) {
    case oficina::ResultadoItem::Duplicado:
        T_frmMensagens::Mensagem(QStringLiteral("Produto já adicionado nesta O.S!"), QLatin1Char('I'), {mbOk});
        return;
    case oficina::ResultadoItem::Fechado:
        T_frmMensagens::Mensagem(ordem() ? QStringLiteral("O.S já encerrada! O ítem não foi adicionado.")
                                         : QStringLiteral("Orcamento já encaminhado! O ítem não foi adicionado."),
                                 QLatin1Char('E'), {mbOk});
        return;
    case oficina::ResultadoItem::Adicionado:
        break;
    }
    txtCodigo->clear();
    txtDescricao->clear();
    txtUnitario->setText(QStringLiteral("0.00"));
    txtSubtotal->setText(QStringLiteral("0.00"));
    lblSaldo->setText(QStringLiteral("0"));
    // Reset so that one part's pending mark doesn't carry over to the next one added in the same
    // dialog.
    Pendencia = false;
    // The owner recomputes, saves and reloads the document's tab, so this runs only once the item
    // has been inserted.
    servico_->itemAdicionado(tipo);
    txtCodigo->setFocus();
}
