/*
 * Works out a gross margin and a sale price from the cost set by the caller and the percentages in
 * the fields. calcular() reads the fields, passes them to precos::formarMargem and writes both
 * results back. It runs when the mode box is clicked, when editing of the gross margin ends and on
 * accepting, so a change to another field shows in the results only at the next of these.
 */
#include "products/screens/T_frmMargLucro.h"

#include "core/DataModules.h"
#include "core/Parametros.h"
#include "platform/ui/CampoNumerico.h"
#include "platform/ui/T_frmMensagens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The starting text "0.00" matters for COFINS and PIS: FormShow takes a zero there as not yet
// filled in.
QLineEdit* campoPercentual(QWidget* pai)
{
    auto* e = new QLineEdit(QStringLiteral("0.00"), pai);
    ui::Form::makeAmountField(e);
    ui::campoNumerico(e, ui::TipoNumero::Decimal);
    e->setAlignment(Qt::AlignRight);
    return e;
}

} // namespace

T_frmMargLucro::T_frmMargLucro(QWidget* owner) : ui::Form(owner)
{
    setWindowTitle(QStringLiteral("Formação da Margem de Lucro Bruta"));
    setFocusColouring(true);
    auto* v = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    MargemLiquida = campoPercentual(this);
    MargemLiquida->setStyleSheet(QStringLiteral("background:lime"));
    cboIcms = new QComboBox(this);
    cboIcms->addItems({QStringLiteral("17.00"), QStringLiteral("7.00"), QStringLiteral("12.00"),
                       QStringLiteral("25.00"), QStringLiteral("27.00"), QStringLiteral("00.00")});
    cofins = campoPercentual(this);
    pis = campoPercentual(this);
    despesas = campoPercentual(this);
    margemBruta = campoPercentual(this);
    margemBruta->setStyleSheet(QStringLiteral("font-weight:bold"));
    Venda = campoPercentual(this);
    Venda->setEnabled(false);
    chkTipMarg = new QCheckBox(QStringLiteral("Cálcular Margem por Dentro"), this);
    f->addRow(QStringLiteral("Margem Líquida (%):"), MargemLiquida);
    f->addRow(QStringLiteral("ICMS:"), cboIcms);
    f->addRow(QStringLiteral("COFINS (%):"), cofins);
    f->addRow(QStringLiteral("PIS (%):"), pis);
    f->addRow(QStringLiteral("Outras Despesas (%):"), despesas);
    f->addRow(QStringLiteral("Margem de Lucro Bruta (%):"), margemBruta);
    f->addRow(QStringLiteral("Preço Venda R$:"), Venda);
    f->addRow(QString(), chkTipMarg);
    v->addLayout(f);
    auto* b = new QHBoxLayout;
    btAceitar = new QPushButton(QStringLiteral("&Aceitar"), this);
    btCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    b->addWidget(btAceitar);
    b->addWidget(btCancelar);
    v->addLayout(b);
    connect(btAceitar, &QPushButton::clicked, this, &T_frmMargLucro::btAceitarClick);
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // clicked is emitted for the user's action and not for setChecked(), so a caller can set the
    // mode before showing the dialog without starting a computation.
    connect(chkTipMarg, &QCheckBox::clicked, this, [this] { calcular(); });
    // The computed margin replaces whatever was typed here. setText() does not emit
    // editingFinished, so calcular() does not trigger itself.
    connect(margemBruta, &QLineEdit::editingFinished, this, [this] { calcular(); });
}

// The text holds two decimals, so a value such as 1.654 comes back from ler() as 1.65.
void T_frmMargLucro::definir(QLineEdit* e, Currency v)
{
    e->setText(v.format(u"##0.00"));
}
Currency T_frmMargLucro::ler(const QLineEdit* e)
{
    return Currency::fromString(e->text());
}

void T_frmMargLucro::showEvent(QShowEvent* e)
{
    ui::Form::showEvent(e);
    FormShow();
}

void T_frmMargLucro::FormShow()
{
    // Show events can arrive again for the same dialog; the flag keeps a zero the user typed on
    // purpose from being replaced then.
    if (mostrado_)
        return;
    mostrado_ = true;
    // A rate the caller filled in before showing is kept: "3.00" stays, while "0.00" takes the
    // configured one.
    if (ler(cofins).isZero())
        definir(cofins, parametrosAtuais().cf.valor(QStringLiteral("cofins")));
    if (ler(pis).isZero())
        definir(pis, parametrosAtuais().cf.valor(QStringLiteral("pis")));
}

precos::ResultadoFormacao T_frmMargLucro::calcular()
{
    QString icms = cboIcms->currentText();
    if (icms.isEmpty())
        icms = QStringLiteral("0");
    // The members are filled by position and six of them are amounts in a row, so two swapped
    // values would still compile and give a wrong margin.
    precos::Formacao f{custo,    ler(MargemLiquida), Currency::fromString(icms), ler(cofins),
                       ler(pis), ler(despesas),      chkTipMarg->isChecked()};
    auto r = precos::formarMargem(f);
    definir(margemBruta, r.margemBruta);
    Venda->setText(r.venda.format(u"##0.00"));
    // The callback may be unset, and calling an empty std::function throws, hence the second test.
    if (acao == u"cadastrar" && aoCalcular)
        aoCalcular(r.margemBruta);
    return r;
}

void T_frmMargLucro::btAceitarClick()
{
    // Computing again here brings in percentages edited since the last computation, so the caller
    // reads a margin that matches the fields. An invalid result keeps the dialog open only in the
    // mode chosen by chkTipMarg.
    auto r = calcular();
    if (chkTipMarg->isChecked() && !r.valido) {
        T_frmMensagens::Mensagem(precos::mensagemMargemPorDentro(), u'C', {mbOk});
        return;
    }
    accept();
}
