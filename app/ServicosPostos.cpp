// The fuel station's links to the other subsystems: the checkout's payment screen for the selected
// fuellings (a hidden item screen carries the amount), the step the recording of a sale of "postos"
// runs to mark exactly that sale's fuellings sold, and the fiscal-printer menu (F7 on the monitor).
#include "app/Telas.h"

#include "core/DataModules.h"
#include "fiscal/screens/T_FrmMenuECF.h"
#include "fuel/Abastecimentos.h"
#include "fuel/Servicos.h"
#include "fuel/screens/MenuPostos.h"
#include "pos/GravacaoVenda.h"
#include "pos/screens/T_PDV2.h"
#include "pos/screens/T_PDV3.h"
#include "session/T_main.h"

#include <QLineEdit>

namespace app {

namespace {

// The fuellings of the sale on the payment screen now (one payment screen at a time per program).
std::vector<int>& idsEmPagamento()
{
    static std::vector<int> ids;
    return ids;
}

} // namespace

bool pagarAbastecimentos(QWidget* pai, const postos::VendaAbastecimentos& v)
{
    T_PDV2 itens(pai);
    itens.hide();
    itens.txtsoma->setText(v.total.format(u"######0.00"));
    T_PDV3 f(itens.txtsoma, &itens);
    if (!f.criadoComSucesso())
        return false;
    f.txtdesconto->setText(Currency().format(u"######0.00"));
    f.txtdesconto->setEnabled(false);
    f.total->setText(v.total.format(u"######0.00"));
    f.dinheiro->setText(v.total.format(u"######0.00"));
    f.vendedor = QStringLiteral("001");
    f.dpfinanceiro = QStringLiteral("postos");
    f.Ecf = v.ecf.isEmpty() ? QStringLiteral("0") : v.ecf;
    idsEmPagamento() = v.ids();
    f.FormShow();
    f.showModal();
    idsEmPagamento().clear();
    if (!f.gravada)
        postos::AbastecimentoFinalizado() = false;
    return f.gravada;
}

void instalarServicosPostos()
{
    postos::servicos().pagarAbastecimentos = &pagarAbastecimentos;
    postos::servicos().menuFiscal = [](QWidget* pai) {
        T_FrmMenuECF f(pai);
        f.showModal();
    };
    pos::definirPassoAposGravacao(QStringLiteral("postos"), [](Connection& c, const pos::CabecalhoVenda&, int documento,
                                                               const QString&, const QString& operador) {
        postos::UpdateAbastecimento(c, idsEmPagamento(), documento, QStringLiteral("S"), operador);
        postos::AbastecimentoFinalizado() = true;
    });
}

void registrarPostos(T_main& m)
{
    postos::registrarMenu(*m.menu, &m);
}

} // namespace app
