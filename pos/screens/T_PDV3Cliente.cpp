// What the cheque and store-credit panels do alike with the payment's customer and instalments: the
// customer's city, phone, credit and balance shown, the credit checked against the amount (a
// supervisor releasing the excess), the customer taken for the sale, and the instalment plan and its
// work rows.

#include "pos/screens/T_PDV3.h"

#include "core/Globals.h"
#include "core/Parametros.h"
#include "core/access/Access.h"
#include "platform/ui/T_frmMensagens.h"
#include "pos/ParcelasPagamento.h"
#include "pos/VendaAtual.h"
#include "pos/screens/GlobaisVenda.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

void T_PDV3::mostrarCreditoCliente(const pos::ClienteCredito& cli, QLabel* credito, QLabel* saldo)
{
    Edit10->setText(cli.cidade);
    Edit11->setText(cli.telefone);
    credito->setText(cli.credito.format(u"##0.00"));
    saldo->setText((cli.saldo - cli.debito).format(u"##0.00"));
}

bool T_PDV3::conferirCreditoCliente(const pos::ClienteCredito& cli, const Currency& valor, bool crediario,
                                    const QString& textoLiberacao)
{
    const Parametros& par = parametrosAtuais();
    Credito = pos::creditoDisponivel(cli, par.cf.texto(QStringLiteral("abatercreditocompraCH")) != QLatin1String("N"));
    if (!(valor > Credito))
        return true;
    T_frmMensagens::Mensagem(pos::mensagemCreditoInsuficiente(glb_operador, cli.nome, Credito, valor, crediario),
                             QLatin1Char('I'), {mbOk});
    ultrapassado = true;
    // A pre-sale is free of the restriction unless the configuration asks for it.
    if (glb_preVenda == 1 && par.cf.texto(QStringLiteral("restricaoprevenda")) != QLatin1String("S"))
        return true;
    glb_operadorLiberacao = glb_operador;
    return acesso::temDireito(QStringLiteral("clisaldo")) || liberarCliente(QStringLiteral("clisaldo"), textoLiberacao);
}

void T_PDV3::assumirCliente(const pos::ClienteCredito& cli)
{
    cliente = cli.nome;
    codcliente = cli.codigo;
    nomeCliente = cli.nome;
    codigoCliente = QString::number(cli.codigo);
    cpfCliente = cli.cpf;
    cnpjCliente = cli.cnpj;
}

pos::PlanoParcelas T_PDV3::planoParcelas(pos::RegraVencimento regra, const Currency& valor, int parcelas,
                                         const QDate& primeiroVencimento, const QLineEdit* intervalo) const
{
    pos::PlanoParcelas p;
    p.regra = regra;
    p.valor = valor;
    p.parcelas = parcelas;
    p.primeiroVencimento = primeiroVencimento;
    p.dataTrabalho = glb_data;
    p.intervalo = intervalo->text().trimmed().isEmpty() ? 30 : intervalo->text().toInt();
    p.diasCorridos = parametrosAtuais().cf.texto(QStringLiteral("diascorridosvencimentos")) == QLatin1String("S");
    p.travarparcelas = Travarparcelas;
    p.devido = valorDevido();
    p.outrosPagamentos = pos::somaPagamentos(pagamento) - valor;
    p.primeiroCheque = txtcheque->text().trimmed().toLongLong();
    return p;
}

void T_PDV3::gravarLinhasParcelas(pos::LinhaParcelas l, const std::vector<pos::ParcelaPagamento>& linhas)
{
    l.comEncargos = !custorepassado && pagamento.dinheiro == Currency();
    l.encargos = pagamento.encargos;
    l.desconto = valorCampo(txtdesconto);
    l.manter = Travarparcelas;
    l.banco = TxtBanco->currentText().left(15);
    l.agencia = txtagencia->text().left(8);
    l.nomeCheque = txtnomech->text();
    pos::gravarParcelas(pos::conexaoVendas(), sessaoAtual(), l, linhas);
    // The charges go with the first instalments written; later ones of the sale carry none.
    if (l.comEncargos)
        custorepassado = true;
}
