#pragma once
// The customer analysis charts' counts: one grouped query per chart over clientes (only one row per
// group reaches the workstation), the groups gathered into the chart's points: age bands, income bands,
// sex, marital status, and one point per city, type and situation. Titles and the foot as the window
// shows them.

#include "platform/db/Connection.h"

#include <QString>
#include <vector>

namespace clientes {

enum class GraficoClientes { FaixaEtaria, Renda, Sexo, EstadoCivil, Cidade, Tipo, Situacao };
constexpr int NumeroGraficosClientes = 7;

struct PontoAnalise {
    QString rotulo;
    qint64 valor = 0;
};

struct AnaliseClientes {
    bool vazio = true; // the query found no row: the chart keeps its previous title and foot
    QString titulo;
    QString rodape; // the customers counted + " clientes pesquisados"
    std::vector<PontoAnalise> pontos;
};

// `filial`: a branch code or "Todas"; `escolha`: the branch choice as shown, for the titles.
AnaliseClientes analisarClientes(Connection& c, GraficoClientes g, const QString& filial, const QString& escolha);

} // namespace clientes
