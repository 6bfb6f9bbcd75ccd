// The entry form's item keying: "&Digitar" and "Alterar ite&m" open the item dialog on the open entry.
#include "core/DataModules.h"
#include "platform/ui/CampoNumerico.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"
#include "purchasing/screens/ListasCompras.h"
#include "purchasing/screens/T_FrmDicCod.h"
#include "purchasing/screens/T_FrmEntrada.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

// Opens the item and code dialogs with a snapshot of the entry, then reloads the grid and the sum
// once they close. contextoItens gathers the header, the supplier row kept in
// compras::ClientDataSetFor() and the percentages. Its soma callback captures the form, so the
// context must not outlive it; the dialogs here are modal and local, which keeps that true.
ContextoEntrada T_FrmEntrada::contextoItens()
{
    ContextoEntrada e;
    const entrada::Cabecalho h = cabecalho();
    e.numero = TxtNumero->text().toLongLong();
    e.filial = cboFilial->currentText().left(5);
    e.fornecedor = h.fornecedor;
    e.cnpj = txtCNPJ->text().remove(QRegularExpression(QStringLiteral("[^0-9]")));
    e.nf = h.nf;
    e.cfop = txtCfopEnt->currentText();
    const DataSet& f = compras::ClientDataSetFor();
    // A supplier counts as a person when its row has a cpf that is not blank; without a current
    // row the answer is false.
    e.fornecedorPessoa = !f.isEmpty() && !f.eof() && f.hasField(QStringLiteral("cpf")) &&
                         !f.field(QStringLiteral("cpf")).asString().trimmed().isEmpty();
    e.lancada = !cabecalho_.isEmpty() && entrada::deLinha(cabecalho_).lancadaX();
    e.totalProdutos = h.valorProdutos;
    e.despesas = h.despesas;
    e.icmsSubst = h.icmsSubst;
    e.rateios.PercFrete = percentuais.PercFrete;
    e.rateios.PercDespesas = percentuais.PercDespesas;
    e.rateios.percSeguro = percentuais.percSeguro;
    e.rateios.PercDesconto = percentuais.percDesconto;
    e.rateios.PercSubst = percentuais.PercSubst;
    // Lets the dialog refresh the form behind it and get the new sum of the items. The order
    // matters: the rows are reloaded before soma runs, and Label19 is read last.
    e.soma = [this] {
        recarregarItens();
        soma();
        return ui::valorDigitado(Label19->text()).value_or(Currency());
    };
    return e;
}

// An empty item passed to the dialog means a new one, where SpAlterarClick passes the stored row.
void T_FrmEntrada::btDigitarClick()
{
    T_frmEntradaItens d(contextoItens(), {}, this);
    d.showModal();
    recarregarItens();
    soma();
}

void T_FrmEntrada::SpAlterarClick()
{
    if (itens_.isEmpty()) {
        aviso(QStringLiteral("Nenhum item na tabela! "), u'C');
        return;
    }
    // With no current cell the row is -1, which qMax turns into the first item; the list is known
    // not to be empty here.
    const int linha = qMax(0, DBGrid1->currentIndex().row());
    DataSet item;
    if (!ui::comErroMostrado([&] {
            // The item is read again by its inc, because the grid may be older than the table.
            item = _dm4().ConnecDm4.select(
                QStringLiteral("select * from entradas where inc=:inc"),
                {{QStringLiteral("inc"), itens_.field(linha, QStringLiteral("inc")).asInteger()}});
        }))
        return;
    if (item.isEmpty()) {
        aviso(QStringLiteral("O item já não está na entrada."), u'C');
        recarregarItens();
        return;
    }
    T_frmEntradaItens d(contextoItens(), item, this);
    d.showModal();
    recarregarItens();
    soma();
}

// The dialog gets the item's inc together with the header and recalculation data, since
// atualizarEntrada is set and the entry's item is concerned too.
void T_FrmEntrada::btnDicionarioClick()
{
    if (itens_.isEmpty()) {
        aviso(QStringLiteral("Nenhum item na tabela! "), u'C');
        return;
    }
    const int linha = qMax(0, DBGrid1->currentIndex().row());
    T_frmCadDicCodigo d(this);
    d.atualizarEntrada = true;
    d.itemEntrada.inc = itens_.field(linha, QStringLiteral("inc")).asInteger();
    d.itemEntrada.cabecalho = cabecalho();
    d.itemEntrada.recalculo = recalculo();
    d.cnpjcpfFornecedor = txtCNPJ->text().remove(QRegularExpression(QStringLiteral("[^0-9]")));
    d.lblFornecedor->setText(txtfornecedor->currentText());
    d.filial = cboFilial->currentText();
    d.txtCodFornecedor->setText(itens_.field(linha, QStringLiteral("codfornecedor")).asString());
    d.showModal();
    recarregarItens();
    soma();
}
