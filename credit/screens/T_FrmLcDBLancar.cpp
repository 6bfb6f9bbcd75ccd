// The credit posting screen's plan confirmation (also by "Á vista" and the interest-table road) and its
// "&Lançar": the checks on the customer, with their releases, and the recording.
#include "credit/screens/T_FrmLcDB.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/access/Access.h"
#include "credit/Servicos.h"
#include "customers/Servicos.h"
#include "fiscal/CupomFiscal.h"
#include "fiscal/RetornoECF.h"
#include "fiscal/Servicos.h"
#include "pos/CreditoCliente.h"
#include "platform/db/Connection.h"
#include "platform/ui/CampoNumerico.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

// Turns the typed value and options into an instalment plan for the workstation, then records that
// plan as a credit posting. The interest-table button fills the same fields from a chosen row and
// then runs the plan confirmation, so both roads meet in one set of checks. The confirmation
// writes the plan, tells the fiscal printer about it and puts the resulting amounts back in the
// fields. The posting looks for the workstation's plan first, so it can only follow a
// confirmation. Between the two steps the form keeps the session's branch, the payment type, the
// class and the dependant.
void T_FrmLcDB::BitBtn3Click()
{
    const QString codFilial = cbofilial->currentText().left(5).trimmed();
    if (codFilial.isEmpty()) {
        T_frmMensagens::Mensagem(QStringLiteral("Escolha uma filial !"), u'C', {mbOk});
        cbofilial->setFocus();
        return;
    }
    bool existe = false;
    // A failed query ends here with its own error shown, so the "not registered" message below is
    // kept for a query that ran and found no row.
    if (!ui::comErroMostrado([&] {
            existe = _dm().ConnecDm.scalar(QStringLiteral("select 1 from filiais where codigofilial=:f"),
                                           {{QStringLiteral("f"), codFilial}})
                         .isValid();
        }))
        return;
    if (!existe) {
        T_frmMensagens::Mensagem(QStringLiteral("Filial não está cadastrada!"), u'E', {mbOk});
        cbofilial->setFocus();
        return;
    }
    // Both the plan and the posting receive sessao_, so the branch chosen here is the one they
    // work with. It stays set even if a later check stops the confirmation.
    sessao_.filial = codFilial;
    if (!glb_caixaAberto) {
        T_frmMensagens::Mensagem(QStringLiteral("Caixa fechado !"), u'E', {mbOk});
        return;
    }
    // An empty class box leaves txtclasse alone, which keeps the class that SpeedButton1Click
    // copied from the interest-table row.
    if (!CboClass2->currentText().trimmed().isEmpty())
        txtclasse->setText(CboClass2->currentText().left(4));
    // Without a chosen interest-table row the first test is false, so field(0) is never read on an
    // empty set.
    const bool entradaObrigatoria =
        !juros_.isEmpty() && juros_.field(0, QStringLiteral("entradaobrigatoria")).asString() == QLatin1String("S");
    if (entradaObrigatoria && ui::valorDoCampo(entrada).isZero() && !ChkDH->isChecked() && !chkentrada->isChecked()) {
        T_frmMensagens::Mensagem(QStringLiteral("Entrada é obrigatória !"), u'I', {mbOk});
        txtValor->setEnabled(true);
        txtValor->setText(QStringLiteral("0.00"));
        txtValor->setFocus();
        return;
    }
    // The type starts again from "CR" on each confirmation, and later tests override earlier ones:
    // with a cheque box and CHkCA both ticked the result is "CA", and ChkDH beats them all.
    tipopagamento = QStringLiteral("CR");
    if (ChkCH->isChecked() || ChkCH2->isChecked())
        tipopagamento = QStringLiteral("CH");
    if (CHkCA->isChecked())
        tipopagamento = QStringLiteral("CA");
    if (ChkDH->isChecked())
        tipopagamento = QStringLiteral("DH");
    if (valor() <= Currency()) {
        txtValor->setFocus();
        return;
    }
    const bool perClasse = parametros_.cf.texto(QStringLiteral("PerClasse")) == QLatin1String("S");
    if (perClasse && codigoClasse().isEmpty()) {
        T_frmMensagens::Mensagem(QStringLiteral("Parâmetro da configuração não permite lançamento sem escolha da "
                                                "classificação !"),
                                 u'I', {mbOk});
        return;
    }
    // A count that is no number is refused here, before anything is written.
    const int n = TxtParcel->currentText().trimmed().toInt();
    // toInt gives 0 for text such as "3x", which is refused here. A sale at sight skips the test,
    // and std::max below then turns an empty count into 1.
    if (!ChkDH->isChecked() && n <= 0) {
        T_frmMensagens::Mensagem(QStringLiteral("Informe o número de parcelas !"), u'I', {mbOk});
        TxtParcel->setFocus();
        return;
    }
    // The rate counts only while its field is enabled; text left in a disabled field is taken as
    // zero.
    const Currency taxaMes = taxajuros->isEnabled() ? ui::valorDoCampo(taxajuros) : Currency();
    Panel2->setEnabled(false);
    const Currency limite = parametros_.cf.valor(QStringLiteral("limitevalor"));
    // The limit applies only when the class is compulsory and the limit is above zero. With
    // 500.00, a value of 500.00 passes and 500.01 stops.
    if (perClasse && limite > Currency() && valor() > limite) {
        QApplication::beep();
        QApplication::beep();
        T_frmMensagens::Mensagem(QStringLiteral("Atenção") + sessao_.operador +
                                     QStringLiteral(" O valor limite nas configurações para venda é de (Conf. Limite de "
                                                    "valor por produto na venda) :'") +
                                     limite.format(u"##0.00") + QStringLiteral("'!!!"),
                                 u'I', {mbOk});
        return;
    }
    credito::PlanoCredito p;
    p.cliente = codigo_;
    p.nome = nome_;
    p.valor = valor();
    p.parcelas = std::max(1, n);
    // A chosen period wins over the typed interval. Typed "10" stays 10, while an empty,
    // non-numeric or negative text becomes 0 and then 30 just below.
    p.intervalo = rdSemanal->isChecked()     ? 7
                  : rdQuinzenal->isChecked() ? 15
                  : rdMensal->isChecked()    ? 30
                                             : std::max(0, TxtIntervalo->text().toInt());
    if (p.intervalo == 0)
        p.intervalo = 30;
    p.dataLancamento = txtData->date();
    p.primeiroVencimento = DataVenc->date();
    p.diasCorridos = parametros_.cf.texto(QStringLiteral("diascorridosvencimentos")) == QLatin1String("S");
    p.tipo = tipopagamento;
    p.aVista = ChkDH->isChecked();
    p.comEntrada = chkentrada->isChecked();
    p.entrada = ui::valorDoCampo(entrada);
    p.codigoEntrada = CboEntrada->currentText().left(2);
    p.entradaObrigatoria = entradaObrigatoria;
    p.taxaMes = taxaMes;
    p.emCheque = ChkCH2->isChecked();
    p.banco = TxtBanco->currentText();
    p.agencia = TxtAgencia->text();
    p.nomeCheque = TxtNome->text();
    p.primeiroCheque = TxtCheque->text().toLongLong();
    credito::ResultadoPlano r;
    // This must succeed before the printer and the grid are touched: on an error the method ends,
    // so no payment is registered for a plan that was not built.
    if (!ui::comErroMostrado([&] { r = credito::montarPlano(_dm3().ConnecDm3, sessao_, p); }))
        return;
    // The instalments' value is the sale's store credit: the payment it is on the workstation's fiscal
    // printer, as the payment screen's instalments register it.
    if (!p.aVista)
        registrarCrediarioNaImpressora(p.comEntrada ? p.valor - r.entrada : p.valor);
    pnlCheque->hide();
    Panel5->show();
    recarregarPlano();
    // The fields now take the plan's own figures. BitBtn1Click reads the entry back from its
    // field, so what is posted follows the plan and not the text typed before it.
    txtValor->setText(r.valor.format(u"##0.00"));
    entrada->setText(r.entrada.format(u"##0.00"));
    txtVrParcel->setText(r.parcela.format(u"##0.00"));
    // The question comes only for a customer with dependants.
    bool temDependentes = false;
    // The result is ignored on purpose of flow: if the query fails, temDependentes stays false and
    // the confirmation ends without the question.
    ui::comErroMostrado([&] { temDependentes = pos::temDependentes(_dm().ConnecDm, codigo_); });
    // A single space stands for no dependant. It is set again each time so that a choice from an
    // earlier confirmation does not carry over.
    dependente = QStringLiteral(" ");
    if (!ChkDH->isChecked() && temDependentes)
        dependente = [&] {
            const QString d = clientes::servicos().escolherDependente(this, codigo_, nome_);
            return d.isEmpty() ? QStringLiteral(" ") : d;
        }();
    DBGrid1->setFocus();
}

void T_FrmLcDB::SpeedButton1Click()
{
    if (valor() <= Currency()) {
        QApplication::beep();
        T_frmMensagens::Mensagem(QStringLiteral("Digite o valor do lançamento !"), u'E', {mbOk});
        txtValor->setFocus();
        return;
    }
    txtValor->setEnabled(false);
    GroupBox1->setEnabled(false);
    // The choice replaces the earlier row even when it comes back empty, so a cancelled choice
    // also drops the former row's compulsory entry.
    juros_ = credito::servicos().escolherTabelaJuros(this);
    if (juros_.isEmpty())
        return;
    txtclasse->setText(juros_.field(0, QStringLiteral("classe")).asString());
    TxtIntervalo->setText(juros_.field(0, QStringLiteral("intervalo")).asString());
    // A count of zero or less in the row becomes 1, which also keeps the division below from
    // dividing by zero.
    const int n = std::max<int>(1, int(juros_.field(0, QStringLiteral("parcelas")).asInteger()));
    const Currency v = credito::valorPelaTabela(valor(), juros_.field(0, QStringLiteral("juros")).asCurrency(),
                                                juros_.field(0, QStringLiteral("coeficiente")).asCurrency(), n);
    txtValor->setText(v.format(u"##0.00"));
    TxtParcel->setEditText(QString::number(n));
    // This is a plain division, 300.00 in 3 giving 100.00; a successful confirmation overwrites it
    // with the plan's own instalment.
    txtVrParcel->setText((v / std::int64_t(n)).format(u"##0.00"));
    BitBtn3Click();
}

void T_FrmLcDB::BitBtn1Click()
{
    Connection& c = _dm().ConnecDm;
    bool plano = false;
    std::optional<credito::ClienteLancamento> k;
    // The customer is read again at this point, so the checks below do not depend on the row the
    // form was opened with.
    if (!ui::comErroMostrado([&] {
            plano = credito::temPlano(c, sessao_.estacao);
            k = credito::lerClienteLancamento(c, codigo_);
        }))
        return;
    if (!plano || !k) {
        T_frmMensagens::Mensagem(QStringLiteral("Nenhum parcelamento na tabela, tente novamente!"), u'C', {mbOk});
        BitFecharClick();
        return;
    }
    if (k->ativo == QLatin1String("N")) {
        T_frmMensagens::Mensagem(QStringLiteral("Cliente desativado!"), u'C', {mbOk});
        BitFecharClick();
        return;
    }
    acesso::PedidoRemoto pedido;
    pedido.cliente = true;
    pedido.codCli = QString::number(codigo_);
    pedido.descCli = nome_;
    // The order of the tests matters: an operator who holds the right is never asked, and a
    // release is requested only for a restricted customer. A refused release sends the operator
    // back through BitFecharClick.
    if (!acesso::temDireito(QStringLiteral("clirestricao")) && k->restritiva == QLatin1String("S") &&
        !acesso::pedirLiberacao(QStringLiteral("clirestricao"), QStringLiteral("Cliente com restrição: ") + k->situacao,
                                pedido)) {
        BitFecharClick();
        return;
    }
    bool atraso = false;
    // The query runs inside the condition and fills atraso, so it has to stand before the test of
    // atraso.
    if (!acesso::temDireito(QStringLiteral("cliinadimplente")) &&
        ui::comErroMostrado([&] { atraso = credito::clienteEmAtraso(c, codigo_); }) && atraso &&
        !acesso::pedirLiberacao(QStringLiteral("cliinadimplente"), QStringLiteral("Inadimplente: ") + nome_, pedido)) {
        BitFecharClick();
        return;
    }
    BitBtn1->setEnabled(false);
    // A net value already set is kept; only zero falls back to the posting's value. It later
    // enters the calculation of the charges.
    if (Vlrliquido.isZero())
        Vlrliquido = valor();
    credito::DadosLancamento d;
    if (!ui::comErroMostrado([&] { d.excesso = credito::excessoCredito(c, codigo_, valor()); }))
        return;
    // The optional holds an amount only when the credit balance is exceeded. The operator recorded
    // is the current one if he holds "clisaldo"; otherwise it is glb_operadorLiberacao, read only
    // after the release was granted.
    if (d.excesso) {
        Credito = *d.excesso;
        QApplication::beep();
        T_frmMensagens::Mensagem(QStringLiteral("Valor ultrapassou o saldo de crédito do cliente ! "), u'I', {mbOk});
        Ultrapassado = true;
        d.operadorLiberacao = sessao_.operador;
        if (!acesso::temDireito(QStringLiteral("clisaldo"))) {
            if (!acesso::pedirLiberacao(QStringLiteral("clisaldo"), QStringLiteral("Liberar saldo insuficiente de cliente"),
                                        pedido))
                return;
            d.operadorLiberacao = glb_operadorLiberacao;
        }
    }
    bool semBanco = false;
    if (!ui::comErroMostrado([&] { semBanco = credito::chequeSemBanco(c, sessao_.estacao); }))
        return;
    if (semBanco) {
        T_frmMensagens::Mensagem(QStringLiteral("Preencha todos os campos dos cheques !"), u'C', {mbOk});
        return;
    }
    Panel2->setEnabled(true);
    d.cliente = *k;
    d.dpfinanceiro = dpfinanceiro;
    d.classe = codigoClasse();
    d.observacao = Memo1->toPlainText().left(250);
    d.cpfCheque = txtcpfcheque->text();
    d.dependente = dependente;
    d.parcelasTexto = TxtParcel->currentText().trimmed();
    d.dataLancamento = txtData->date();
    d.valor = valor();
    d.entrada = ui::valorDoCampo(entrada);
    d.liquido = Vlrliquido;
    d.cartao = CHkCA->isChecked();
    d.cheque = ChkCH->isChecked() || ChkCH2->isChecked();
    d.emCheque = ChkCH2->isChecked();
    // The gross is the value plus the entry as the fields now show them: 250.00 and 50.00 give
    // 300.00.
    Vlrbruto = d.valor + d.entrada;
    Encargos = credito::encargosLancamento(d.valor, d.entrada, d.liquido);
    VlrDesconto = Currency();
    try {
        // Only FalhaLancamento is handled here. Any other exception leaves the method before
        // documento is assigned, so the success message depends on a returned number.
        documento = credito::gravarLancamento(_dm3().ConnecDm3, sessao_, d);
    } catch (const credito::FalhaLancamento& f) {
        // Nothing was written: the operator may press "Lançar" again.
        T_frmMensagens::Mensagem(f.mensagem, u'E', {mbOk});
        BitBtn1->setEnabled(true);
        return;
    }
    Ultrapassado = false;
    T_frmMensagens::Mensagem(QStringLiteral(" Lançamento efetuado com sucesso !\r\r\nDocumento:'") +
                                 QString::number(documento) + QLatin1Char('\''),
                             u'I', {mbOk});
    Encargos = VlrDesconto = RateioEncargos = Currency();
    // The document list's reprint of the new document: its printouts offered one by one.
    if (credito::servicos().reimprimirDocumento)
        credito::servicos().reimprimirDocumento(this, documento);
    close();
}

// Registers the amount on the coupon open at the workstation and returns nothing, so the caller
// goes on in the same way whether or not a payment was sent.
void T_FrmLcDB::registrarCrediarioNaImpressora(Currency valor)
{
    // Only the first character of the model counts: "01" gives "0", which like an empty setting
    // means no printer to register on. An entry covering the whole value leaves 0.00 and also
    // stops here.
    const QString modelo = parametros_.ecf.texto(QStringLiteral("modelo")).trimmed().left(1);
    if (valor <= Currency() || modelo.isEmpty() || modelo == QLatin1String("0"))
        return;
    // This screen opens no coupon: the payment goes only on one the workstation has open; with none
    // the printer would refuse it.
    if (!CupomFiscalAbertoECF(fiscal::impressora()))
        return;
    // An exception from the printer is shown and goes no further; the plan, already built by then,
    // stays as it is.
    ui::comErroMostrado(
        [&] { fiscal::mostrar(EfetuarPagamentoCupom(fiscal::impressora(), QStringLiteral("Crediario"), valor)); });
}
