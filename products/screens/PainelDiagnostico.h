#pragma once
// The product register's stock diagnosis (pnlDiagnostico, "Diagnóstico do estoque"): the sums of the
// stock of the register's last filter (diagnostico::calcular) shown over the grid, and their printout
// "Relatório de Diagnóstico de estoque".

#include "products/DiagnosticoEstoque.h"

#include <QDateTime>
#include <QFrame>

class QLabel;
class QPushButton;
class T_FrmProdutos;

namespace report {
class TextReport;
}

class PainelDiagnostico : public QFrame {
    Q_OBJECT
public:
    explicit PainelDiagnostico(T_FrmProdutos& registro);

    // "&Diagnóstico ": the right, the sums, the panel shown.
    bool abrir();
    void btImprimirClick();

    QLabel* lblQuantidade;
    QLabel* lblCustoFornecedor;
    QLabel* lblCustoMedio;
    QLabel* lblCustoFinal;
    QLabel* lblValorVenda;
    QPushButton* btFechar;
    QPushButton* btImprimir;

    diagnostico::Diagnostico valores;

    // The printout's text (80 columns, 66 lines) for the branch's trade name, the operator and the moment.
    static void imprimir(report::TextReport& r, const diagnostico::Diagnostico& d, const QString& quantidadeTexto,
                         const QString& fantasia, const QString& operador, const QDateTime& agora,
                         const QString& titulo, const QString& versao);

private:
    T_FrmProdutos& f_;
};
