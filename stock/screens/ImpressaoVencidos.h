#pragma once
// The printouts of the expired products: one document's items ("Acompanhamento de Produtos Vencidos -
// N.º") and the follow-up's list ("ACOMPANHAMENTO DE PRODUTOS VENCIDOS DA FILIAL").

#include "platform/db/DataSet.h"
#include "platform/report/TextReport.h"

#include <QDate>
#include <QDateTime>

namespace estoque {

struct ImpressaoVencidos {
    QString fantasia;
    QString operador;
    QString filial; // the document's branch, or the follow-up's branch box text
    QDate data;     // glb_data
    QDateTime agora;
    QString numero; // the document (empty: the follow-up's list)
    QDate inicio, fim;
    QString fornecedor, lote, situacao; // the follow-up's filters
    QString rodapeTitulo, rodapeVersao;
    DataSet itens;
};

report::TextReport imprimirDocumentoVencidos(const ImpressaoVencidos& d);
report::TextReport imprimirAcompanhamentoVencidos(const ImpressaoVencidos& d);

} // namespace estoque
