#pragma once
// The read-only amount boxes shared by the cash report (T_FrmRelCaixa) and the period totals
// (T_FrmCaixaPer): one labelled box a grid row, and the boxes of both windows filled alike, from the
// till summary or from the period's sums (both carry the same totals under the same names).

#include "platform/db/Currency.h"

#include <QLabel>
#include <QLineEdit>
#include <QString>

class QGridLayout;
class QWidget;

namespace cash::campos {

// A read-only, right-aligned amount box with its label in column 0 of `linha`.
QLineEdit* caixaValor(QWidget* pai, QGridLayout* g, int linha, const QString& legenda);
// Amounts as the cash windows show them: "1,234.50".
QString dinheiro(Currency v);

template <class Janela, class Valores>
void preencherValores(Janela& j, const Valores& v, Currency saldoInicial, int qtdCupons)
{
    j.txtSaldoInicial->setText(dinheiro(saldoInicial));
    j.txtDinheiro->setText(dinheiro(v.Dinheiro));
    j.txtcheque->setText(dinheiro(v.chequesTotal()));
    j.txtCartao->setText(dinheiro(v.cartoesTotal()));
    j.txtTicket->setText(dinheiro(v.ticket));
    j.txtCrediario->setText(dinheiro(v.crediarioTotal()));
    j.txtRecebimento->setText(dinheiro(v.recebimento));
    j.txtSangria->setText(dinheiro(v.sangria));
    j.txtSaldo->setText(dinheiro(v.saldoCaixa));
    j.txtSobraFalta->setText(dinheiro(v.diferenca));
    j.txtOutrasReceitas->setText(dinheiro(v.Receitas));
    j.lblSaldoLiq->setText(dinheiro(v.saldoLiquido()));
    j.txtTotalVendas->setText(dinheiro(v.ReceitaVenda));
    j.txtJurosRecebidos->setText(dinheiro(v.ReceitaJuros));
    j.txtDevolucoes->setText(dinheiro(v.Devolucao));
    j.txtRenegociacoes->setText(dinheiro(v.Renegociacao));
    j.txtPerdao->setText(dinheiro(v.Perdao));
    j.txtDescontoVenda->setText(dinheiro(v.DescontoVenda));
    j.txtDescontoRec->setText(dinheiro(v.descontosRecebimento()));
    j.txtQtdCupons->setText(QString::number(qtdCupons));
    j.txtMediaCupons->setText(dinheiro(v.mediaCupons()));
}

} // namespace cash::campos
