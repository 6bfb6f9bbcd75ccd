// What the payables subsystem offers the others (its list and its entry), and what it needs of the
// configuration (the parameters window on its "Contas a pagar" page), the supplier register and the
// customer picker.
#include "app/Telas.h"

#include "banking/screens/T_frmChequeCons.h"
#include "banking/screens/T_frmContasBanco.h"
#include "banking/screens/T_frmMovCartoes.h"
#include "cash/screens/T_frmConsDesp.h"

#include "config/screens/T_FrmConfigParam.h"
#include "customers/Servicos.h"
#include "payables/Servicos.h"
#include "payables/screens/MenuPagar.h"
#include "payables/screens/T_frmContasInclusao.h"
#include "payables/screens/T_frmContasaPagar.h"
#include "purchasing/screens/ListasCompras.h"
#include "purchasing/screens/MenuCompras.h"
#include "session/T_main.h"

#include <QTabWidget>

namespace app {

void instalarServicosPagar()
{
    auto& s = payables::servicos();
    s.abrirContasPagar = [](QWidget* pai, qint64 cliente) { T_frmContasaPagar::abrir(pai, cliente); };
    s.incluirConta = [](QWidget* pai, const payables::EntradaInclusao& e) { T_frmContasInclusao::abrir(pai, e); };
    s.configurarContasPagar = [](QWidget* pai) {
        T_FrmConfigParam f(pai);
        for (int i = 0; i < f.PageControl1->count(); ++i)
            if (f.PageControl1->tabText(i) == QLatin1String("Contas a pagar"))
                f.PageControl1->setCurrentIndex(i);
        f.showModal();
    };
    // The supplier register as a picker: its current row when it closes is the answer.
    s.escolherFornecedor = [](QWidget* pai, const QString& cnpj) {
        compras::abrirFornecedores(pai, 0, cnpj);
        const DataSet& d = compras::ClientDataSetFor();
        return d.isEmpty() || d.eof() ? QString() : d.field(QStringLiteral("empresa")).asString();
    };
    s.escolherCliente = [](QWidget* pai, qint64& codigo, QString& nome) {
        const auto r = clientes::servicos().escolherCliente(pai, {});
        if (!r.escolhido || r.vazio())
            return false;
        codigo = r.cliente.field(QStringLiteral("codigo")).asInteger();
        nome = r.cliente.field(QStringLiteral("nome")).asString();
        return true;
    };
    // The administrative cash's "&Caixa das Filiais": the period stays the working date the query sets.
    s.abrirCaixaDasFiliais = [](QWidget* pai) {
        T_frmConsDesp f(pai);
        f.BitBtn1->setEnabled(true);
        f.btExcluir->setEnabled(false);
        f.inicio->setEnabled(false);
        f.final->setEnabled(false);
        f.showModal();
    };
    s.abrirChequesReceber = [](QWidget* pai) {
        T_frmChequeCons f(pai);
        f.showModal();
    };
    s.abrirCartoesReceber = [](QWidget* pai) {
        T_frmMovCartoes f(pai);
        f.showModal();
    };
    s.abrirContasBanco = [](QWidget* pai) {
        T_frmContasBanco f(pai);
        f.showModal();
    };
}

void registrarPagar(T_main& m)
{
    payables::registrarMenu(*m.menu, &m);
}

} // namespace app
