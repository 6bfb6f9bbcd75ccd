/*
 * Builds the shared item fields into a dialog's grid, reads quantity and price back from their
 * text, and shows the product as the subtotal. montarCamposItem must run first, because the other
 * methods dereference the pointers it fills. Only the Cancelar button is connected here, so the
 * dialog that inherits the fields decides when calcularSubtotal runs and what OK does.
 */
#include "services/screens/CamposItemOficina.h"

#include "platform/ui/CampoMaiusculo.h"
#include "platform/ui/Form.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

void CamposItemOficina::montarCamposItem(ui::Form* tela, QGridLayout* g, const QString& rotuloCodigo, int colunas)
{
    txtCodigo = ui::Form::campoNomeado(tela, "txtCodigo", 14);
    QLineEdit* codigo = txtCodigo;
    ui::campoMaiusculo(codigo);
    txtDescricao = ui::Form::campoNomeado(tela, "txtDescricao");
    txtDescricao->setReadOnly(true);
    // Without focus neither Tab nor a click stops here; setText from code still fills the field.
    txtDescricao->setFocusPolicy(Qt::NoFocus);
    txtDescricao->setMinimumWidth(360);
    txtQuantidade = ui::Form::valorNomeado(tela, "txtQuantidade");
    txtUnitario = ui::Form::valorNomeado(tela, "txtUnitario");
    txtSubtotal = ui::Form::valorNomeado(tela, "txtSubtotal");
    txtSubtotal->setReadOnly(true);
    txtSubtotal->setFocusPolicy(Qt::NoFocus);
    g->addWidget(new QLabel(rotuloCodigo), 0, 0);
    g->addWidget(txtCodigo, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Descrição")), 1, 0);
    // The description spans the columns right of its caption, so `colunas` must be at least 2.
    g->addWidget(txtDescricao, 1, 1, 1, colunas - 1);
    g->addWidget(new QLabel(QStringLiteral("Quantidade")), 2, 0);
    g->addWidget(txtQuantidade, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Valor Unitário")), 3, 0);
    g->addWidget(txtUnitario, 3, 1);
    g->addWidget(new QLabel(QStringLiteral("Subtotal")), 4, 0);
    g->addWidget(txtSubtotal, 4, 1);
    auto* b = new QHBoxLayout;
    BitBtn1 = ui::Form::botaoNomeado(tela, "BitBtn1", QStringLiteral("OK"));
    BitBtn2 = ui::Form::botaoNomeado(tela, "BitBtn2", QStringLiteral("Cancelar"));
    b->addWidget(BitBtn1);
    b->addWidget(BitBtn2);
    g->addLayout(b, 5, 0, 1, colunas);
    QObject::connect(BitBtn2, &QPushButton::clicked, tela, &QDialog::reject);
    QWidget::setTabOrder(txtCodigo, txtQuantidade);
    QWidget::setTabOrder(txtQuantidade, txtUnitario);
    QWidget::setTabOrder(txtUnitario, BitBtn1);
    QWidget::setTabOrder(BitBtn1, BitBtn2);
    txtCodigo->setFocus();
}

Currency CamposItemOficina::quantidade() const
{
    // Text that does not parse counts as zero, so a half-typed number gives a zero subtotal
    // instead of an error.
    return Currency::parse(txtQuantidade->text()).value_or(Currency());
}

Currency CamposItemOficina::unitario() const
{
    return Currency::parse(txtUnitario->text()).value_or(Currency());
}

void CamposItemOficina::calcularSubtotal()
{
    // The product is rounded, not the factors: 3 x 1.333 = 3.999 shows as 4.00.
    txtSubtotal->setText((quantidade() * unitario()).rounded(2).format(u"##0.00"));
}
