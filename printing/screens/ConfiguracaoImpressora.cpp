#include "printing/screens/ConfiguracaoImpressora.h"

#include "platform/ui/ModalHook.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace printing {

PrinterSetupDialog::PrinterSetupDialog(const report::PrintOptions& opcoes, QWidget* parent)
    : QDialog(parent), base_(opcoes)
{
    setWindowTitle(QStringLiteral("Rdprint Setup"));
    txtImpressora = new QLineEdit(opcoes.printer, this);
    txtImpressora->setPlaceholderText(QStringLiteral("padrão do sistema"));
    txtCopias = new QSpinBox(this);
    txtCopias->setRange(1, 99);
    txtCopias->setValue(qMax(1, opcoes.copies));
    btnOk = new QPushButton(QStringLiteral("&Ok"), this);
    btnOk->setDefault(true);
    btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);

    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("Impressora:"), txtImpressora);
    campos->addRow(QStringLiteral("Cópias:"), txtCopias);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnOk);
    botoes->addWidget(btnCancelar);
    auto* l = new QVBoxLayout(this);
    l->addLayout(campos);
    l->addLayout(botoes);
}

report::PrintOptions PrinterSetupDialog::opcoes() const
{
    report::PrintOptions o = base_;
    o.printer = txtImpressora->text().trimmed();
    o.copies = txtCopias->value();
    return o;
}

bool configurarImpressora(report::PrintOptions& opcoes, QWidget* parent)
{
    PrinterSetupDialog d(opcoes, parent);
    if (ui::execModal(d) != QDialog::Accepted)
        return false;
    opcoes = d.opcoes();
    return true;
}

} // namespace printing
