#pragma once
// The accumulated stock cost printouts (stock/CustoAcumulado.h): by product group of one branch and by
// branch of the company, 66 lines of 80 columns, rows in condensed type with quantity, average unit
// cost, cost and share of the total, then the final total.

#include "platform/report/TextReport.h"
#include "stock/CustoAcumulado.h"

#include <QDateTime>

class QWidget;

namespace estoque {

struct CabecalhoCusto {
    QString fantasia;
    QString operador;
    QString filial; // the branch line's text after "Filial: "
    QString titulo; // glb_titulo
    QString versao; // glb_versao
    QDateTime agora;
};

enum class CustoPor { Grupo, Filial };

report::TextReport relatorioCusto(const CustoAcumulado& custo, const CabecalhoCusto& cab, CustoPor por);

// The logged-in session's header for a branch line.
CabecalhoCusto cabecalhoCustoAtual(const QString& filial);

} // namespace estoque
