// The product catalogue's services, filled from its screens.
#include "app/Telas.h"

#include "cash/screens/T_FrmFecdiario.h"
#include "products/EstoqueProduto.h"
#include "products/ListasFiltro.h"
#include "customers/Servicos.h"
#include "products/Servicos.h"
#include "products/screens/SeletorProduto.h"
#include "products/screens/T_frmgradeQtd.h"
#include "services/screens/T_frmcomposicao.h"
#include "stock/Servicos.h"
#include "stock/screens/MenuEstoque.h"
#include "stock/screens/T_frmAssistenciaInc.h"
#include "stock/screens/T_frmrelBalancoDiario.h"

#include <QLabel>
#include <QLineEdit>

namespace app {

void instalarServicosProdutos()
{
    produtos::servicos().escolherProduto = [](QWidget* dono, const produtos::OpcoesSeletor& opcoes) {
        return produtos::escolherProduto(dono, opcoes);
    };
    // The register's retention: stock control's window with the product code locked.
    produtos::servicos().reterProduto = [](QWidget* dono, const QString& codigo, const QString& descricao,
                                           const QString& filial) {
        T_frmAssistenciaInc w(dono);
        w.txtcodigo->setText(codigo);
        w.txtcodigo->setEnabled(false);
        w.lblProduto->setText(descricao);
        w.filial = filial;
        w.showModal();
    };
    // The register's "&Consultar produtos em Consiganção ou na Assistência": the retained products of
    // its selected product, with its branch choice for the repair of a retained quantity.
    produtos::servicos().consultarRetidos = &estoque::abrirRetidosDoRegistro;
    // The retention and consultation windows' customer picker.
    estoque::servicos().escolherCliente = [](QWidget* dono) -> std::optional<estoque::ClienteEscolhido> {
        const auto r = clientes::servicos().escolherCliente(dono, {});
        if (!r.escolhido || r.vazio())
            return std::nullopt;
        return estoque::ClienteEscolhido{r.cliente.field(QStringLiteral("codigo")).asString(),
                                         r.cliente.field(QStringLiteral("nome")).asString()};
    };
    // The register's "Criar balanço": the stock count window.
    produtos::servicos().criarBalanco = [](QWidget* dono) { estoque::abrirBalanco(dono); };
    // The daily closing's "Im&primir Balanço Diário do Estoque".
    T_FrmFecdiario::balancoDiario = &estoque::imprimirBalancoDiario;
    // The grade picker for the stock documents' entry panel.
    produtos::servicos().escolherGrade = [](QWidget* dono, const QString& codigo, const QString& filial) {
        T_frmgradeQtd d(dono);
        d.codigo = codigo;
        d.codigofilial = filial.left(5);
        d.showModal();
        return d.gradeEscolhida();
    };
    // The grade distribution of a goods-receipt item.
    produtos::servicos().distribuirGrade = [](QWidget* dono, const QString& codigo, const QString& filial,
                                              Currency quantidade, qint64 entrada) {
        T_frmgradeQtd d(dono);
        d.codigo = codigo;
        d.codigofilial = filial.left(5);
        d.quantidade = quantidade;
        d.entradaNumero = QString::number(entrada);
        d.origem = QStringLiteral("Entrada");
        d.pnlEntrada->setVisible(true);
        d.showModal();
    };
    // The marks and branch list other subsystems' screens use (the registry check).
    produtos::servicos().marcarCodigos = &estoque::marcarCodigos;
    produtos::servicos().desmarcarTodos = &estoque::desmarcarTodos;
    produtos::servicos().filiaisDoOperador = &produtos::filiaisDoOperador;
    // The register's "&Composição": the factory's composition of the selected product.
    produtos::servicos().composicaoProduto = [](QWidget* dono, const QString& codigo, const QString& descricao,
                                                const QString& filial) {
        T_frmcomposicao f(codigo, descricao, filial.left(5), dono);
        f.showModal();
    };
}

} // namespace app
