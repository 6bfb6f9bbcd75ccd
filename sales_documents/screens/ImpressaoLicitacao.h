#pragma once
// The 80-column printouts of the tender proposals and of the DAV list: the proposal (header memo at the
// top and footer memo at the bottom of every page, four lines per item with its prices in words, page
// totals and the total in words), the open proposals, and the DAV summary of the last search.

#include "platform/db/DataSet.h"
#include "platform/report/TextReport.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace documentos::impressao {

// The branch's row of filiais (fantasia, endereco, bairro, cidade, estado, cep, telefone1, telefone2) as
// the printouts' heads read it.
struct Empresa {
    QString fantasia, endereco, bairro, cidade, estado, cep, telefone1, telefone2;
};
Empresa empresaDe(const DataSet& filiais);

struct Proposta {
    int numero = 0;
    QString operador, filial, cabecalho, rodape;
    Currency total;
};
report::TextReport proposta(const Empresa& e, const Proposta& p, const DataSet& itens);

report::TextReport licitacoesAbertas(const Empresa& e, const DataSet& abertas, const QString& operador,
                                     const QString& filial, const QDate& data, const QDateTime& agora);

// The DAV summary; linhas empty (no search since the window opened) prints only the page frame.
report::TextReport resumoDavs(const Empresa& e, const QString& titulo, const DataSet& linhas, const QDate& inicio,
                              const QDate& fim, const QString& operador, const QDate& hoje);

} // namespace documentos::impressao
