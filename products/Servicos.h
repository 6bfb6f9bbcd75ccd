#pragma once
// What the product catalogue offers the other subsystems. app/ fills it at start-up
// (app::instalarServicosProdutos); a service not installed throws servico::NaoInstalado naming itself.
//
//   if (auto p = produtos::servicos().escolherProduto(this, {})) {
//       txtcodigo->setText(p->field(0, "codigo").asString());
//       preco = p->field(0, "precovenda").asCurrency();
//   }

#include "core/Servico.h"
#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;
class Connection;
struct Sessao;

namespace produtos {

struct OpcoesSeletor {
    // Also find use-and-consumption and fixed-asset items (situacaoinventario "07" and "08").
    bool incluirConsumoEImobilizado = false;
    // Open on the logged-in branch's products at or below their minimum stock.
    bool abaixoEstoqueMinimo = false;
    // The history menu entries ("&Histórico", "&Histórico de compras") and the tabs of the product's
    // actions and of the tools disabled: the picker of a history window finds a product and no more.
    bool semHistoricos = false;
    // " Mostrar apenas " set on "&6-Matéria Prima": the list opens on the branch's raw materials and
    // the quick search finds raw materials.
    bool somenteMateriaPrima = false;
};

// What the register hands the label designer of the printing subsystem for its user-designed labels:
// labels per product when tipoqtd is 1, print prices, tipoqtd (0 stock, 1 qtd, 2 one per product) and the
// layout's id in geradormaster. The designer prints the register's list.
struct EtiquetaGerador {
    int qtd = 1;
    bool imppreco = true;
    int tipoqtd = 2;
    QString idRelatorio;
};

struct Servicos {
    // The product picker: the register shown over the parent. The chosen product comes back as a one-row
    // DataSet with every column of the register's branch row plus deposito, disponivel and precominimo;
    // nothing when the operator closed without choosing. Only Enter on the grid or in the search box
    // picks; Esc, "F&echar" or the close box return nothing.
    std::function<std::optional<DataSet>(QWidget*, const OpcoesSeletor&)> escolherProduto =
        servico::ausente<std::optional<DataSet>(QWidget*, const OpcoesSeletor&)>("produtos: escolher produto");

    // The other way round: the label designer (printing/), which links the catalogue, installed here by
    // app/ so the register's model "Etiqueta personalizada " can run it. Left empty while no designer
    // is installed: the label panel then offers that model disabled.
    std::function<void(QWidget*, const EtiquetaGerador&)> imprimirEtiquetasGerador;
    // What the register needs of stock control, which it does not link: the retention window for the
    // register's selected product (owner, code, description, branch of the register's filter), shown
    // modally with the code locked.
    std::function<void(QWidget*, const QString&, const QString&, const QString&)> reterProduto =
        servico::ausente<void(QWidget*, const QString&, const QString&, const QString&)>("produtos: reter produto");
    // The retained products of the register's selected product (owner, code, branch of the register's
    // filter), shown modally; stock control installs it. Left empty, the menu item stays disabled.
    std::function<void(QWidget*, const QString&, const QString&)> consultarRetidos;
    // The stock count window ("Criar balanço" of the register's "Balanço" drop-down and grid pop-up),
    // shown modally; stock control installs it.
    std::function<void(QWidget*)> criarBalanco = servico::ausente<void(QWidget*)>("produtos: criar balanço");
    // The grade picker (T_frmgradeQtd) for a product of a branch: the grade chosen, empty when the
    // branch has no grade rows of it.
    std::function<QString(QWidget*, const QString&, const QString&)> escolherGrade =
        servico::ausente<QString(QWidget*, const QString&, const QString&)>("produtos: escolher grade");
    // The grade dialog in its goods-receipt mode: spreads a received quantity of a product over its grades
    // as entradagrade rows of the entry (product code, branch, quantity, entry number), shown modally.
    std::function<void(QWidget*, const QString&, const QString&, Currency, qint64)> distribuirGrade =
        servico::ausente<void(QWidget*, const QString&, const QString&, Currency, qint64)>(
            "produtos: distribuir grade");
    // What the product forms need of purchasing: the manufacturers' page of the supplier register, shown
    // modally. Left empty, the manufacturer's "+" stays disabled.
    std::function<void(QWidget*)> abrirFabricantes;
    // The monthly sales of one product (product code, year, branch box text), shown modally over the
    // product edit screen ("&Ver vendas"). Left empty, that button stays disabled.
    std::function<void(QWidget*, const QString&, int, const QString&)> verVendasMensais;
    // The factory's composition window for the register's selected product (code, description, branch
    // of the register's filter), shown modally. Left empty, "&Composição" and the grid menu's "Matéria
    // prima: Composição do produto" stay disabled.
    std::function<void(QWidget*, const QString&, const QString&, const QString&)> composicaoProduto;

    // The product marks ("X" in produtosfilial.marcado) other screens set for the register's "Apenas
    // Marcados": the branch's marks cleared and exactly these codes marked, in one transaction (the rows
    // marked); every mark of the session's branch cleared (the rows cleared).
    std::function<qint64(Connection&, const Sessao&, const QStringList&)> marcarCodigos =
        servico::ausente<qint64(Connection&, const Sessao&, const QStringList&)>("produtos: marcar produtos");
    std::function<qint64(Connection&, const Sessao&)> desmarcarTodos =
        servico::ausente<qint64(Connection&, const Sessao&)>("produtos: desmarcar produtos");
    // The branches an operator may look at (operator, logged-in branch), as the register's branch box
    // lists them.
    std::function<QStringList(Connection&, const QString&, const QString&)> filiaisDoOperador =
        servico::ausente<QStringList(Connection&, const QString&, const QString&)>("produtos: filiais do operador");
};

Servicos& servicos();

} // namespace produtos
