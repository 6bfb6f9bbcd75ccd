/*
 * Takes cheques one after another for a single customer and stores each with the interest charged
 * on it. The path runs from the typed value, rate and formula to the exit of the due date, which
 * computes the charge into encargo_ and enables the launch button. The button's click gathers the
 * fields, has them validated, writes the cheque and puts the window back to its starting state.
 * The click does no calculation of its own, so the due date's exit has to come before it.
 */
#include "credit/screens/T_frmlcfact.h"

#include "core/DataModules.h"
#include "core/ValidaCPFCNPJ.h"
#include "credit/Factoring.h"
#include "platform/db/Connection.h"
#include "platform/ui/CampoNumerico.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/SaidaDoCampo.h"
#include "platform/ui/T_frmMensagens.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

// The session is held by value from construction on, so the working date and workstation used for
// the cheques are those current when the window was created.
T_frmlcfact::T_frmlcfact(qint64 codigoCliente, const QString& nomeCliente, QWidget* owner)
    : ui::Form(owner), codigo_(codigoCliente), nome_(nomeCliente), sessao_(sessaoAtual())
{
    setObjectName(QStringLiteral("T_frmlcfact"));
    setWindowTitle(QStringLiteral("VO Rudavara"));
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(rotuloTitulo(QStringLiteral("Lançamentos"), this));
    auto* cab = new QHBoxLayout;
    cab->addWidget(new QLabel(QStringLiteral("Código:"), this));
    lblCodigo = new QLabel(QString::number(codigoCliente), this);
    lblCodigo->setObjectName(QStringLiteral("lblCodigo"));
    cab->addWidget(lblCodigo);
    cab->addWidget(new QLabel(QStringLiteral("Nome:"), this));
    lblNome = new QLabel(nomeCliente, this);
    lblNome->setObjectName(QStringLiteral("lblNome"));
    cab->addWidget(lblNome, 1);
    raiz->addLayout(cab);

    auto* f = new QFormLayout;
    TxJurosMes = valorNomeado(this, "TxJurosMes");
    f->addRow(QStringLiteral("Taxa Juros (%)"), TxJurosMes);
    rdjuros1 = new QRadioButton(QStringLiteral("Juros compostos"), this);
    rdjuros1->setObjectName(QStringLiteral("rdjuros1"));
    rdjuros1->setChecked(true);
    rxjuros2 = new QRadioButton(QStringLiteral("Juros simples"), this);
    rxjuros2->setObjectName(QStringLiteral("rxjuros2"));
    auto* formula = new QHBoxLayout;
    formula->addWidget(rdjuros1);
    formula->addWidget(rxjuros2);
    f->addRow(formula);
    TxtValor = valorNomeado(this, "TxtValor");
    f->addRow(QStringLiteral("Valor R$:"), TxtValor);
    TxtVencimento = new QDateEdit(this);
    TxtVencimento->setObjectName(QStringLiteral("TxtVencimento"));
    TxtVencimento->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    f->addRow(QStringLiteral("Vencimento:"), TxtVencimento);
    lblencargos = new QLabel(QStringLiteral("0.00"), this);
    lblencargos->setObjectName(QStringLiteral("lblencargos"));
    f->addRow(QStringLiteral("Juros R$:"), lblencargos);
    lblliquido = new QLabel(QStringLiteral("0.00"), this);
    lblliquido->setObjectName(QStringLiteral("lblliquido"));
    f->addRow(QStringLiteral("Líquido:"), lblliquido);
    raiz->addLayout(f);

    auto* dados = new QGroupBox(QStringLiteral("Dados"), this);
    auto* fd = new QFormLayout(dados);
    cbobanco = new QComboBox(dados);
    cbobanco->setObjectName(QStringLiteral("cbobanco"));
    cbobanco->setEditable(true);
    fd->addRow(QStringLiteral("Banco:"), cbobanco);
    txtagencia = campoNomeado(dados, "txtagencia", 8);
    fd->addRow(QStringLiteral("Agência:"), txtagencia);
    ContaCH = campoNomeado(dados, "ContaCH", 15);
    fd->addRow(QStringLiteral("Conta:"), ContaCH);
    txtcpf = campoNomeado(dados, "txtcpf", 14);
    // Only digits get in, and an empty field is accepted too. txtcpfExit relies on this, as it
    // tells the two kinds of number apart by their length alone.
    txtcpf->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), txtcpf));
    fd->addRow(QStringLiteral("CPF/CNPJ:"), txtcpf);
    txtnomech = campoNomeado(dados, "txtnomech", 40);
    fd->addRow(QStringLiteral("Nome:"), txtnomech);
    nrcheque = campoNomeado(dados, "nrcheque", 9);
    nrcheque->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), nrcheque));
    fd->addRow(QStringLiteral("Cheque Nr.:"), nrcheque);
    raiz->addWidget(dados);

    auto* botoes = new QHBoxLayout;
    btlancar = botaoNomeado(this, "btlancar", QStringLiteral("Lançar"));
    // Stays disabled until TxtVencimentoExit has computed a charge; enabled from the start, a
    // click could store a cheque with a charge of zero.
    btlancar->setEnabled(false);
    btFechar = botaoNomeado(this, "btFechar", QStringLiteral("&Fechar"));
    botoes->addWidget(btlancar);
    botoes->addWidget(btFechar);
    raiz->addLayout(botoes);

    new ui::SaidaDoCampo(TxtVencimento, [this] { TxtVencimentoExit(); });
    new ui::SaidaDoCampo(txtcpf, [this] { txtcpfExit(); });
    connect(btlancar, &QPushButton::clicked, this, [this] { btlancarClick(); });
    connect(btFechar, &QPushButton::clicked, this, [this] { close(); });
}

void T_frmlcfact::primeiraExibicao()
{
    TxtVencimento->setDate(sessao_.data);
    ui::comErroMostrado([&] {
        const DataSet b = _dm3().ConnecDm3.select(QStringLiteral("select descricao from bancos order by descricao"));
        for (int i = 0; i < b.recordCount(); ++i)
            cbobanco->addItem(b.field(i, QStringLiteral("descricao")).asString());
        // Qt makes the first item added to an empty combo box the current one, so without this the
        // first bank of the list would be proposed for each cheque.
        cbobanco->setCurrentIndex(-1);
    });
    TxJurosMes->setFocus();
    TxJurosMes->selectAll();
}

void T_frmlcfact::TxtVencimentoExit()
{
    // Going to the close button must not raise a message that pulls the focus back, and with no
    // value there is nothing to charge. The second case also covers the window just after a
    // launch, when the value is 0.00 again.
    if (btFechar->hasFocus() || ui::valorDoCampo(TxtValor).isZero())
        return;
    const QDate venc = TxtVencimento->date();
    // A cheque due on the working date itself passes and is charged for 0 days.
    if (venc < sessao_.data) {
        T_frmMensagens::Mensagem(QStringLiteral("Data inferior a data atual !"), u'C', {mbOk});
        TxtVencimento->setFocus();
        return;
    }
    const Currency v = ui::valorDoCampo(TxtValor);
    // The term is counted in calendar days from the working date: 20/05/2026 to 19/06/2026 is 30
    // days.
    encargo_ = credito::encargoFactoring(v, int(sessao_.data.daysTo(venc)), ui::valorDoCampo(TxJurosMes),
                                         rxjuros2->isChecked() ? credito::FormulaFactoring::Simples
                                                               : credito::FormulaFactoring::Compostos);
    lblencargos->setText(encargo_.format(u"##0.00"));
    lblliquido->setText((v - encargo_).format(u"##0.00"));
    btlancar->setEnabled(true);
}

void T_frmlcfact::txtcpfExit()
{
    if (btFechar->hasFocus())
        return;
    const QString t = txtcpf->text().trimmed();
    // Eleven digits are checked as a CPF; every other length, an empty field included, goes to the
    // CNPJ check and gets its message.
    const bool cpf = t.size() == 11;
    if (cpf ? ValidaCPF(t) : ValidaCNPJ(t))
        return;
    T_frmMensagens::Mensagem(cpf ? QStringLiteral("CPF Errado!") : QStringLiteral("CNPJ Errado!"), u'E', {mbOk});
    txtcpf->setFocus();
}

void T_frmlcfact::btlancarClick()
{
    credito::ChequeFactoring ch;
    ch.banco = cbobanco->currentText();
    ch.agencia = txtagencia->text();
    ch.conta = ContaCH->text();
    ch.cheque = nrcheque->text();
    ch.nome = txtnomech->text();
    ch.cpfCnpj = txtcpf->text();
    ch.valor = ui::valorDoCampo(TxtValor);
    ch.vencimento = TxtVencimento->date();
    ch.taxa = ui::valorDoCampo(TxJurosMes);
    ch.encargo = encargo_;
    // An empty text means the cheque is accepted. Otherwise the text is shown and the fields stay
    // as typed for correction.
    mensagem = credito::validarChequeFactoring(ch);
    if (!mensagem.isEmpty()) {
        T_frmMensagens::Mensagem(mensagem, u'I', {mbOk});
        return;
    }
    // When the write fails the method ends here, before anything is cleared, so the operator can
    // launch the same cheque again without retyping it.
    if (!ui::comErroMostrado([&] {
            credito::gravarChequeFactoring(_dm3().ConnecDm3, sessao_, {codigo_, nome_}, dpFinanceiro, ch);
        }))
        return;
    for (QLineEdit* e : {txtagencia, ContaCH, txtcpf, txtnomech, nrcheque})
        e->clear();
    cbobanco->setCurrentIndex(-1);
    // The bank may be text typed by hand that is no item of the list, so the edit text is emptied
    // as well as the selection.
    cbobanco->setEditText(QString());
    TxtValor->setText(QStringLiteral("0.00"));
    TxtVencimento->setDate(sessao_.data);
    lblencargos->setText(QStringLiteral("0.00"));
    lblliquido->setText(QStringLiteral("0.00"));
    // The charge is zeroed and the button disabled together, so the next cheque has to pass
    // through the due date's exit before it can be launched.
    encargo_ = Currency();
    btlancar->setEnabled(false);
    TxtValor->setFocus();
    TxtValor->selectAll();
}
