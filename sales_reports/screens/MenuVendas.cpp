/*
 * Opens the seller and sales screens from the menu, and lets other screens run the same reports by
 * filling a form's controls in code and calling its button handler.
 */
#include "sales_reports/screens/MenuVendas.h"

#include "core/access/screens/MenuPrincipal.h"
#include "sales_reports/screens/T_FrmVendedores.h"
#include "sales_reports/screens/T_frmRelVendasProdutos.h"
#include "sales_reports/screens/T_frmVendasMensal.h"

#include <QDateEdit>
#include <QComboBox>
#include <QSpinBox>

namespace vendas {

void registrarMenu(acesso::MenuPrincipal& menu, QWidget* janela)
{
    menu.registrar(QStringLiteral("Action5"), [janela] {
        T_FrmVendedores f(janela);
        f.showModal();
    });
    menu.registrar(QStringLiteral("RelVenda"), [janela] {
        T_frmRelVendasProdutos f(janela);
        f.showModal();
    });
    menu.registrar(QStringLiteral("Action61"), [janela] {
        T_frmVendasMensal f(janela);
        f.showModal();
    });
}

void vendasPorProdutoPeriodo(QWidget* dono, const QDate& inicio, const QDate& fim, const QString& filial,
                             const QString& operador)
{
    // Created without being shown: every control keeps its designed default.
    T_frmRelVendasProdutos f(dono);
    f.txtDatai->setDate(inicio);
    f.txtDataf->setDate(fim);
    // An empty branch or operator leaves the box at its default. Only the first five characters,
    // the branch code, are used.
    if (!filial.isEmpty())
        f.cboFilial->setCurrentText(filial.left(5));
    if (!operador.isEmpty())
        f.cboOperador->setCurrentText(operador);
    f.btImprimirClick();
}

void vendasPorProdutoDoDia(QWidget* dono, const QDate& data)
{
    T_frmRelVendasProdutos f(dono);
    // Makes the report's filter() ask for the open day even with its box unticked, so it must be
    // set before the run.
    f.ArQVenda = QStringLiteral("venda");
    f.txtDatai->setDate(data);
    f.txtDataf->setDate(data);
    f.btImprimirClick();
}

void vendasMensaisDoProduto(QWidget* dono, const QString& codigo, int ano, const QString& filial)
{
    T_frmVendasMensal f(dono);
    f.codigo = codigo;
    f.txtAno->setValue(ano);
    f.cboFilial->setCurrentText(filial);
    // The sales are processed with the fields already filled and before the window is shown.
    f.btProcessaVendasClick();
    f.showModal();
}

} // namespace vendas
