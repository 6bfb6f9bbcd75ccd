// The customer record's company look-up at the federal revenue, offered for a legal-person customer
// type: what the look-up found fills the name, CNPJ and address boxes.
#include "customers/Servicos.h"
#include "customers/screens/T_FrmCadClientes.h"

#include <QComboBox>
#include <QLineEdit>

void T_FrmCadClientes::consultarReceita()
{
    if (!clientes::telasReferencia().consultarReceita)
        return;
    const std::optional<clientes::DadosEmpresa> d = clientes::telasReferencia().consultarReceita(this);
    if (!d)
        return;
    TxtNome->setText(d->nome);
    MaskCnpj->setText(d->cnpj);
    TxtEndereco->setText(d->endereco);
    txtnumero->setText(d->numero);
    TxtCep->setText(QString(d->cep).remove(QLatin1Char('.')).remove(QLatin1Char('-')));
    TxtBairro->setText(d->bairro);
    txtCidade->setCurrentText(d->municipio);
    TxtEstado->setCurrentText(d->uf);
}
