#pragma once
// What the banking screens use of the others, filled by app/ at start-up (app::instalarServicosBanking):
// the banks register of the configuration, and the remittance layouts of the outside boleto component.
//
//   banking::servicos().cadastroBancos(this);   // the account register's bank button

#include "core/Servico.h"

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace banking {

// What the boleto component is given of the selected account before it lists its remittance layouts.
struct ContaRemessa {
    QString CodigoAgencia;
    QString NumeroContaCorrente;
    QString CodigoCedente;
    QString InicioNossoNumero;
    QString FimNossoNumero;
    QString ProximoNossoNumero;
};

struct Servicos {
    // The banks register T_FrmBancos, shown modally; the caller reads the banks again afterwards.
    std::function<void(QWidget*)> cadastroBancos = servico::ausente<void(QWidget*)>("configuração: bancos");
    // The boleto component's collection LayoutsArquivoRemessa for an account, items 0 to Count - 1.
    std::function<QStringList(const ContaRemessa&)> LayoutsArquivoRemessa =
        servico::ausente<QStringList(const ContaRemessa&)>("cobrança: layouts de remessa");
};

Servicos& servicos();

} // namespace banking
