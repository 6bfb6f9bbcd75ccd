// The item dialog's writes: the item (new, altered, or the fiscal correction of a posted entry's item)
// with its checks, and the import of a purchase order's items.
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Sessao.h"
#include "platform/ui/CampoNumerico.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"
#include "purchasing/ItensEntrada.h"
#include "purchasing/screens/T_frmEntradaItens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tela_itens_gravar {

Connection& cx()
{
    return _dm4().ConnecDm4;
}

// Shorthand for reading an amount from an edit. Every figure taken from an input field passes
// through here, so btincluirClick compares and stores the same Currency that the field parser
// returns.
Currency val(const QLineEdit* e)
{
    return ui::valorDoCampo(e);
}

// The edit's minimum date stands for "no date" and becomes a null QDate. limparParaProximo resets
// both dates to that minimum, so an untouched field is saved as empty and not as a very old day.
QDate dataDe(const QDateEdit* d)
{
    return d->date() == d->minimumDate() ? QDate() : d->date();
}

} // namespace tela_itens_gravar
using namespace tela_itens_gravar;

// Runs the checks in order, fills one Linha from the fields and the product row, then either
// updates the item and closes the dialog or inserts it and clears the form for the next one. Each
// failed check or write returns early, with the typed values still in place for another try.
void T_frmEntradaItens::btincluirClick()
{
    // The calculated cost is worked out only when it is still zero. The price check below and the
    // saved line both depend on it, so a failed calculation stops here.
    if (custocalculado.zero() && !calcularCustoCalculado())
        return;
    if (txtCfopEnt->currentText().trimmed().isEmpty() || cboCST->currentText().trimmed().isEmpty()) {
        aviso(QStringLiteral("Escolher um Código de Situação Tributária e CFOP de entrada válidos!"), u'C');
        gbPreco->setEnabled(true);
        txtcusto->setFocus();
        return;
    }
    gbPreco->setEnabled(true);
    const custo_item::Produto prod = produtoAtual();
    const QString codigo = txtcodigo->text();
    // Both readers take row 0 of the product and fall back to zero or an empty string when no
    // product is loaded, so the Linha can be filled without testing produto_ at each use.
    auto pv = [&](const char* n) {
        return produto_.isEmpty() ? Currency() : produto_.field(0, QLatin1String(n)).asCurrency();
    };
    auto pt = [&](const char* n) {
        return produto_.isEmpty() ? QString() : produto_.field(0, QLatin1String(n)).asString();
    };
    const Currency cc = custocalculado.moeda();
    // True only when altering an item of an entry already posted. Such an item skips the price and
    // grid checks and goes to corrigirFiscal instead of alterar.
    const bool lancada = alteraritem && e_.lancada;
    // With a calculated cost of 12.00 and a price of 10.00 the warning appears, and equal values
    // pass. Only estcusto_ turns it into a refusal; otherwise the save goes on after the message.
    // Products whose tipo starts with 2 are exempt.
    if (!lancada && cc > val(txtpreco) && !pt("tipo").startsWith(u'2')) {
        aviso(QStringLiteral("O preço de venda da mercadoria está menor que o custo calculado, verifique !"), u'C');
        if (estcusto_) {
            txtpreco->setFocus();
            txtpreco->selectAll();
            return;
        }
    }
    if (!lancada) {
        // An empty optional means there is no grid sum to compare, so the check is skipped. A sum
        // of 8 against a typed quantity of 10 stops the save.
        std::optional<Currency> soma;
        if (!ui::comErroMostrado([&] { soma = itens_entrada::somaGrade(cx(), e_.numero, codigo, e_.filial); }))
            return;
        if (soma && *soma != val(txtqtd)) {
            aviso(QStringLiteral("Quantidade distribuída incorretamente nas grades !"), u'I');
            txtqtd->setFocus();
            return;
        }
    }

    itens_entrada::Linha l;
    l.filial = e_.filial;
    l.codigo = codigo;
    l.descricao = pt("descricao");
    l.fornecedor = e_.fornecedor;
    l.codfornecedor = txtcodfor->text().trimmed();
    l.nf = e_.nf;
    l.unidade = pt("unidade");
    l.grupo = pt("grupo");
    l.subgrupo = pt("subgrupo");
    l.quantidade = val(txtqtd);
    l.qtdprateleiras = val(txtprat);
    l.qtddeposito = val(txtdep);
    l.custo = val(txtcusto);
    l.custocalculado = cc;
    l.ultcusto = pv("custo");
    l.precovenda = val(txtpreco);
    l.precoanterior = pv("precovenda");
    l.precoatacado = val(txtPrecoAtacado);
    l.icmsentrada = val(txticms);
    l.ipi = val(txtIPI);
    l.margemlucro = val(txtmargem);
    l.frete = val(frete);
    // Uses the quantity and cost set a few lines above, so this assignment has to stay after them.
    l.customedio = custo_item::customedioNovo(prod, l.quantidade, l.custo);
    l.margemsemfinanciamento = pv("margemsemfinanciamento");
    l.icms = pv("icms");
    l.percentualRedBaseCalcICMS = val(reducaoBaseCalculo);
    l.valorunitario = val(txtVlrUnitario);
    l.totaldesconto = val(txtDesconto);
    l.totalitem = val(txtTotal);
    l.bcicms = val(TxtvlrBC);
    l.bcicmsST = val(txtBaseicmsSt);
    l.valoricmsST = val(txtIcmsSt);
    l.valorICMS = val(vlrICMS);
    l.pis = val(aliqPIS);
    l.cofins = val(aliqCOFINS);
    l.outrasdespesas = val(txtDespesas);
    l.icmsst = val(aliqICMSST);
    l.mva = val(txtMVA);
    l.lote = txtlote->text();
    // These four columns take only the leading characters of the combo text: 3 for the CST, 5 for
    // the CFOP, 2 for PIS and COFINS. A CFOP entry starting with "1.102" is stored as exactly
    // that, so the combo texts must keep the code in front.
    l.tributacao = cboCST->currentText().left(3);
    l.cfopentrada = txtCfopEnt->currentText().left(5);
    l.cstpis = cstPIS->currentText().left(2);
    l.cstcofins = cstCOFINS->currentText().left(2);
    l.vencimento = dataDe(txtvencimento);
    l.fabricacao = dataDe(txtFabricacao);
    // The package size is never below 1: a product value of 0 gives 1 and 12 gives 12. With the
    // box unchecked it is 1 whatever the product says.
    l.embalagem =
        chkUsaUnidadeEmbalagem->isChecked()
            ? int(qMax<qint64>(1, produto_.isEmpty() ? 1 : produto_.field(0, QStringLiteral("embalagem")).asInteger()))
            : 1;

    if (alteraritem) {
        const qint64 inc = item_.field(0, QStringLiteral("inc")).asInteger();
        bool feito = false;
        if (!ui::comErroMostrado([&] {
                feito = lancada ? itens_entrada::corrigirFiscal(cx(), inc, l) : itens_entrada::alterar(cx(), inc, l);
            }))
            return;
        // No exception but no row changed either: the item is gone or the entry has been closed
        // meanwhile. The dialog stays open and still in alteration mode.
        if (!feito) {
            aviso(QStringLiteral("O ítem não existe mais ou a entrada já foi encerrada !"), u'C');
            return;
        }
        // The callback is optional, so it is tested before the call. Its returned sum is not
        // needed here.
        if (e_.soma)
            e_.soma();
        alteraritem = false;
        accept();
        return;
    }
    const bool registrar = CadDic == QLatin1String("S");
    if (!ui::comErroMostrado([&] { itens_entrada::incluir(cx(), sessaoAtual(), e_.numero, l, registrar, e_.cnpj); }))
        return;
    // The flag is turned off only after a successful insert. If incluir fails, CadDic is still "S"
    // and the next attempt passes registrar again.
    CadDic = QStringLiteral("N");
    codigoComGrade_.clear();
    limparParaProximo();
}

// Called after an insert only; an alteration closes the dialog instead.
void T_frmEntradaItens::limparParaProximo()
{
    txtcodfor->setFocus();
    txtcodigo->clear();
    txtcodfor->clear();
    txtlote->clear();
    txtvencimento->setDate(txtvencimento->minimumDate());
    txtFabricacao->setDate(txtFabricacao->minimumDate());
    txtprat->setText(QStringLiteral("0"));
    txtdep->setText(QStringLiteral("0"));
    txtqtd->setText(QStringLiteral("0"));
    txtTotal->setText(QStringLiteral("0.00"));
    txtcusto->setText(QStringLiteral("0.00"));
    // The rates stay as the next item's defaults; the amounts worked out from this item's total (its
    // discount, ICMS base and value, ST base and value) would be wrong for the next one: they start over.
    txtVlrUnitario->setText(QStringLiteral("0.000"));
    for (QLineEdit* w : {txtDesconto, TxtvlrBC, vlrICMS, txtBaseicmsSt, txtIcmsSt})
        w->setText(QStringLiteral("0.00"));
    Label23->clear();
    // Dropping the product row makes btincluirClick's readers return zero and empty text, so
    // nothing of the previous product can slip into the next line.
    produto_ = DataSet();
    btincluir->setEnabled(false);
    // Without a callback the sum counts as zero. Reaching the total exactly, such as 500.00 of
    // 500.00, already shows the notice, which blocks nothing.
    const Currency soma = e_.soma ? e_.soma() : Currency();
    if (soma >= e_.totalProdutos)
        aviso(QStringLiteral("Lançamentos atingiram o total dos produtos da nota !"), u'C');
}

void T_frmEntradaItens::btimportarClick()
{
    if (!T_frmMensagens::Mensagem(QStringLiteral("Confirma importação de ítens ?"), u'Q', {mbSim, mbNao}))
        return;
    itens_entrada::ImportacaoPedido p;
    p.numero = e_.numero;
    p.pedido = txtpedido->text().toLongLong();
    p.filial = e_.filial;
    p.fornecedor = e_.fornecedor;
    p.codfornecedor = txtcodfor->text().trimmed();
    p.nf = e_.nf;
    p.icmsPedido = val(icmspedido);
    // Refreshes rateios_ from the entry's current expenses, ST and product total; it must run
    // before the three percentages are copied into p.
    custo_item::recalcularRateios(rateios_, e_.despesas, e_.icmsSubst, e_.totalProdutos);
    p.PercFrete = rateios_.PercFrete;
    p.PercDespesas = rateios_.PercDespesas;
    p.PercSubst = rateios_.PercSubst;
    int n = 0;
    // An exception leaves through this return with the button still enabled, while a result of 0
    // means no item was imported and gets its own message below.
    if (!ui::comErroMostrado([&] { n = itens_entrada::importarPedido(cx(), sessaoAtual(), p); }))
        return;
    if (n == 0)
        aviso(QStringLiteral("Só é possível importar pedido de compra quando não houver itens incluídos !"), u'I');
    btimportar->setEnabled(false);
    if (e_.soma)
        e_.soma();
}
