#pragma once
// The loyalty printouts: the prize list (66 lines of 80 columns, the company page head), the two-copy
// redemption receipt (55 columns, 20 characters per inch) and the dependant's authorisation.

#include "customers/Premios.h"
#include "platform/report/TextReport.h"

#include <QDateTime>

namespace impressao_fidelidade {

struct Cabecalho {
    QString fantasia, operador, titulo, versao, filial, cidade;
    QDate dataTrabalho;
    QDateTime agora;
};

// The prizes from row `primeira` to the end of the list.
report::TextReport listaPremios(const DataSet& premios, int primeira, const Cabecalho& cab);

// The receipt of a redemption; `avancoLinhas` is ecf.avancolinhas.
report::TextReport reciboPremio(const clientes::Resgate& r, const Cabecalho& cab, int avancoLinhas);

// The management report's lines of a redemption on the fiscal printer.
QStringList linhasRelatorioGerencial(const clientes::Resgate& r, const Cabecalho& cab, const QString& contaTexto,
                                     const QString& subcontaTexto);

// The authorisation of a dependant: the customer's code and name, the dependant's row.
report::TextReport autorizacaoDependente(qint64 codigoCliente, const QString& cliente, const DataSet& dependente,
                                         int linha, const Cabecalho& cab);

} // namespace impressao_fidelidade
