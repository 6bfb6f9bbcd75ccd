/*
 * Discounts post-dated cheques at a monthly rate, either the one in idCheque or the marked ones,
 * as DescontarTodos says. Both members have to be set before the form is shown, since FormShow
 * loads the single cheque's value and due date into valor_ and vencimento_. Leaving the date field
 * previews the discount from those two; confirming does not use the preview but calls
 * descontos::descontar with the rate and date in the fields. The total it returns goes back to the
 * register, when there is one.
 */
#include "banking/screens/T_frmDescCheque.h"

#include "banking/Descontos.h"
#include "banking/screens/GradeRecebiveis.h"
#include "banking/screens/T_frmChequeCons.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "platform/db/DataSet.h"
#include "platform/ui/CampoNumerico.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/SaidaDoCampo.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace descontos = banking::descontos;

// The register is both the owner of the window and the target of the write-back; with null the
// form still works and only the cheques are written.
T_frmDescCheque::T_frmDescCheque(T_frmChequeCons* cadastro) : ui::Form(cadastro), cadastro_(cadastro)
{
    setWindowTitle(QStringLiteral("Manutenção de cheques"));
    setWindowFlag(Qt::Tool);
    setFocusColouring(true);
    auto* raiz = new QVBoxLayout(this);
    lblTitulo = rotuloTitulo(QStringLiteral("Desconto de cheque"), this);
    raiz->addWidget(lblTitulo);
    auto* f = new QFormLayout;
    txtJuros = campoNomeado(this, "txtJuros", 8);
    ui::campoNumerico(txtJuros, ui::TipoNumero::Decimal);
    makeAmountField(txtJuros);
    f->addRow(QStringLiteral("Taxa mensal de Juros :"), txtJuros);
    txtDataDesconto = new QDateEdit(this);
    txtDataDesconto->setObjectName(QStringLiteral("txtDataDesconto"));
    txtDataDesconto->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    f->addRow(QStringLiteral("Data do desconto :"), txtDataDesconto);
    txtVencCheque = campoNomeado(this, "txtVencCheque", 10);
    f->addRow(QStringLiteral("Vencimento do Cheque :"), txtVencCheque);
    lblDias = new QLabel(QStringLiteral("Dias : 0"), this);
    lblDias->setObjectName(QStringLiteral("lblDias"));
    f->addRow(lblDias);
    txtValorCheques = campoNomeado(this, "txtValorCheques", 15);
    TxtValorDesconto = campoNomeado(this, "TxtValorDesconto", 15);
    TxtTotalLiquido = campoNomeado(this, "TxtTotalLiquido", 15);
    f->addRow(QStringLiteral("Valor dos cheques :"), txtValorCheques);
    f->addRow(QStringLiteral("Valor do desconto :"), TxtValorDesconto);
    f->addRow(QStringLiteral("Valor Total líquido :"), TxtTotalLiquido);
    // These fields show results only. Without focus they also stay out of the tab order, which
    // runs from rate to date to the confirm button.
    for (QLineEdit* e : {txtVencCheque, txtValorCheques, TxtValorDesconto, TxtTotalLiquido}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    raiz->addLayout(f);
    auto* botoes = new QHBoxLayout;
    rxdepositar = botaoNomeado(this, "rxdepositar", QStringLiteral("Confirmar Desconto"));
    btFechar = botaoNomeado(this, "btFechar", QStringLiteral("&Fechar"));
    botoes->addWidget(rxdepositar);
    botoes->addWidget(btFechar);
    raiz->addLayout(botoes);
    setTabOrder(txtJuros, txtDataDesconto);
    setTabOrder(txtDataDesconto, rxdepositar);
    setTabOrder(rxdepositar, btFechar);

    // Leaving the rate only reformats it; the preview is worked out on leaving the date. The tab
    // order puts the date second, so the rate is already there by then.
    new ui::SaidaDoCampo(txtJuros, [this] { txtJurosExit(); });
    new ui::SaidaDoCampo(txtDataDesconto, [this] { txtDataDescontoExit(); });
    connect(rxdepositar, &QPushButton::clicked, this, [this] { rxdepositarClick(); });
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
}

// Accepts the field with or without the percent sign, so it can be called before or after
// txtJurosExit. Text that cannot be read as a number counts as a zero rate.
Currency T_frmDescCheque::taxa() const
{
    // The rate stands as "3.00%" once its field is left.
    QString t = txtJuros->text();
    t.remove(QLatin1Char('%'));
    return ui::valorDigitado(t).value_or(Currency());
}

// A typed 3 becomes "3.00%". Leaving the field again changes nothing, because taxa() strips the
// sign before reading.
void T_frmDescCheque::txtJurosExit()
{
    txtJuros->setText(taxa().format(u"#,##0.00") + QLatin1Char('%'));
}

void T_frmDescCheque::FormShow()
{
    txtDataDesconto->setDate(glb_data);
    txtJuros->setText(QStringLiteral("0.00%"));
    // With several cheques there is no single value or due date to show, so the amounts stand at
    // zero; their discount total is known only after descontar has run.
    if (DescontarTodos == 1) {
        lblTitulo->setText(QStringLiteral("Desconto de Cheque - Todos cheques marcados "));
        valor_ = Currency();
        vencimento_ = QDate();
        txtVencCheque->clear();
    } else {
        lblTitulo->setText(QStringLiteral("Desconto de Cheque - Apenas cheque selecionado"));
        ui::comErroMostrado([this] {
            const DataSet d = _dm6().ConnecDm6.select(
                QStringLiteral("select valorcheque, vencimento from cheques where id = :id"),
                {{QStringLiteral("id"), idCheque}});
            // A cheque that is not found gives a zero value and a null date, and the null date
            // shows as an empty due date field.
            valor_ = d.isEmpty() ? Currency() : d.field(QStringLiteral("valorcheque")).asCurrency();
            vencimento_ = d.isEmpty() ? QDate() : d.field(QStringLiteral("vencimento")).asDate();
        });
        txtVencCheque->setText(vencimento_.toString(QStringLiteral("dd/MM/yyyy")));
    }
    txtValorCheques->setText(valor_.format(u"##0.00"));
    TxtValorDesconto->setText(QStringLiteral("0.00"));
    TxtTotalLiquido->setText(valor_.format(u"##0.00"));
    txtJuros->setFocus();
    txtJuros->selectAll();
}

void T_frmDescCheque::txtDataDescontoExit()
{
    // valor_ and vencimento_ describe a single cheque, so there is nothing to preview for the
    // marked ones.
    if (DescontarTodos != 0)
        return;
    const descontos::Previa p = descontos::previa(valor_, taxa(), txtDataDesconto->date(), vencimento_);
    lblDias->setText(QStringLiteral("Dias : ") + QString::number(p.dias));
    TxtValorDesconto->setText(p.desconto.format(u"##0.00"));
    TxtTotalLiquido->setText(p.liquido.format(u"##0.00"));
}

// Returns true once the cheques are written, with the dialog accepted. On an error the wrapper
// shows the message and the form stays open with its fields intact, so the operator can try again.
bool T_frmDescCheque::rxdepositarClick()
{
    Currency total;
    const bool feito = ui::comErroMostrado([&] {
        Connection& c = _dm6().ConnecDm6;
        total = descontos::descontar(c, glb_ip, DescontarTodos == 1, idCheque, taxa(), txtDataDesconto->date());
        c.close();
    });
    if (!feito)
        return false;
    if (!cadastro_) {
        accept();
        return true;
    }
    cadastro_->txtdescontos->setText(total.format(u"##0.00"));
    cadastro_->grpdespesa->setVisible(true);
    // The expense chart of the pass-on is read for the logged-in branch.
    QComboBox* filial = cadastro_->cboFilial;
    // Matches by prefix, so an item may carry more text after the branch. A missing branch is
    // appended and selected as the last item: with three items the new one gets index 3.
    int i = filial->findText(glb_filial, Qt::MatchStartsWith);
    if (i < 0) {
        filial->addItem(glb_filial);
        i = filial->count() - 1;
    }
    filial->setCurrentIndex(i);
    accept();
    return true;
}
