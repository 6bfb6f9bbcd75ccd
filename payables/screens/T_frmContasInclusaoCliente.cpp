// The customer a credit is owed to ("Cliente Haver:"): picked from the customer list, the creditor
// becomes that customer and the supplier boxes close; typing a name that is not the picked customer's
// is refused, so the code written with the instalments always belongs to the name shown.
#include "payables/Servicos.h"
#include "payables/screens/T_frmContasInclusao.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

void fecharFornecedor(QLineEdit* cnpj, QLineEdit* empresa, QPushButton* buscarCnpj, bool fechado)
{
    cnpj->setEnabled(!fechado);
    empresa->setEnabled(!fechado);
    buscarCnpj->setEnabled(!fechado);
}

} // namespace

void T_frmContasInclusao::spClienteClick()
{
    if (!payables::servicos().escolherCliente)
        return;
    qint64 codigo = 0;
    QString nome;
    if (!payables::servicos().escolherCliente(this, codigo, nome) || codigo <= 0)
        return;
    clienteHaver_ = codigo;
    nomeClienteHaver_ = nome.left(50);
    txtNome->setText(nomeClienteHaver_);
    txtEmpresa->setText(nomeClienteHaver_.left(txtEmpresa->maxLength()));
    fecharFornecedor(txtCNPJ, txtEmpresa, btProcuraFor, true);
}

void T_frmContasInclusao::txtNomeEnter()
{
    fecharFornecedor(txtCNPJ, txtEmpresa, btProcuraFor, false);
}

void T_frmContasInclusao::txtNomeExit()
{
    const QString nome = txtNome->text().trimmed();
    if (nome.isEmpty()) {
        clienteHaver_ = 0;
        nomeClienteHaver_.clear();
        return;
    }
    if (clienteHaver_ > 0 && nome.compare(nomeClienteHaver_.trimmed(), Qt::CaseInsensitive) == 0) {
        txtEmpresa->setText(nomeClienteHaver_.left(txtEmpresa->maxLength()));
        fecharFornecedor(txtCNPJ, txtEmpresa, btProcuraFor, true);
        return;
    }
    clienteHaver_ = 0;
    nomeClienteHaver_.clear();
    txtNome->clear();
    aviso(QStringLiteral("Cliente não foi encontrado !"), QLatin1Char('I'));
}
