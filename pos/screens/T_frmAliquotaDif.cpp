/*
 * Asks which kind of buyer an item is sold to, through four radio buttons whose ids are their
 * positions in the list. The constructor builds the form with the first one checked, and the
 * caller reads the answer with escolha after the form closes.
 */
#include "pos/screens/T_frmAliquotaDif.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

T_frmAliquotaDif::T_frmAliquotaDif(QWidget* owner) : ui::Form(owner)
{
    setObjectName(QStringLiteral("T_frmAliquotaDif"));
    setWindowTitle(QStringLiteral("Alíquota Diferenciada de Acordo com A Classificação Fiscal"));
    setWindowFlag(Qt::Tool);
    auto* grupo = new QGroupBox(QStringLiteral("Produto Com Classificação Fiscal -  VENDA PARA:"), this);
    auto* lg = new QVBoxLayout(grupo);
    RadioGroup1 = new QButtonGroup(this);
    const char* textos[4] = {"Pessoa Júridca DENTRO do Estado (Empresa)", "Pessoa Física DENTRO do Estado",
                             "Pessoa Jurídica FORA DO ESTADO (Empresa)", "Pessoa Física FORA DO ESTADO"};
    for (int i = 0; i < 4; ++i) {
        opcoes[i] = new QRadioButton(QString::fromUtf8(textos[i]), grupo);
        RadioGroup1->addButton(opcoes[i], i);
        lg->addWidget(opcoes[i]);
    }
    // A choice exists from the start, so confirming at once answers 0.
    opcoes[0]->setChecked(true);
    btConfirmar = new QPushButton(QStringLiteral("Confirma"), this);
    connect(btConfirmar, &QPushButton::clicked, this, &QDialog::accept);
    auto* l = new QVBoxLayout(this);
    l->addWidget(grupo);
    l->addWidget(btConfirmar, 0, Qt::AlignRight);
}

int T_frmAliquotaDif::escolha() const
{
    // checkedId gives -1 when no button is checked; qMax turns that into 0, the first option.
    return qMax(0, RadioGroup1->checkedId());
}
