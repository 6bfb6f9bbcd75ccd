#pragma once
// The printouts of the losses: the closed loss protocol (items and the signature lines) and the losses
// report, all products or one ("RELATÓRIO DE PRODUTOS PERDIDOS/DOADOS").

#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"
#include "platform/report/TextReport.h"

#include <QDate>
#include <QDateTime>

namespace estoque {

struct ImpressaoProtocolo {
    QString fantasia;
    QString operador;
    QDateTime agora;
    qint64 numero = 0;
    QDate data; // the protocol's date
    QString cfop;
    QString descricaoCfop;
    DataSet itens; // produtosperdas rows in list order
};

report::TextReport imprimirProtocolo(const ImpressaoProtocolo& d);

struct ImpressaoRelPerdas {
    QString fantasia;
    QString operador;
    QDateTime agora;
    QString filial; // the branch box's text
    QDate inicio, fim;
    bool todos = true;     // "Mostrar Todos": the list of every product, else one product's
    QString tipo;          // line 5: the type letter, or "Consignados "
    QString cfopDescricao; // by CFOP: line 6
    bool porCfop = false;
    QString rodapeTitulo, rodapeVersao;
    DataSet linhas;
    Currency custos, customedio, perdas;
};

report::TextReport imprimirRelatorioPerdas(const ImpressaoRelPerdas& d);

} // namespace estoque
