#pragma once
// The credit printouts drawn on text reports: the customer's statement (expanded, reduced, boleto
// and thermal), the list of settled receipts and the list of paid instalments. Each builder returns
// the finished report, which mostrarImpressao shows in the preview (or hands to a test's output).

#include "credit/Estorno.h"
#include "credit/Extrato.h"
#include "credit/Recibo.h"
#include "platform/db/DataSet.h"
#include "platform/report/Printing.h"
#include "platform/report/TextReport.h"

#include <QDateTime>
#include <QStringList>
#include <functional>
#include <optional>

namespace credito {

// What every printout head takes: the branch, the operator, the moment, the workstation's ecf options.
struct CabecalhoImpressao {
    Empresa empresa;
    QString operador;
    QString filial;
    QDateTime agora;
    QString titulo; // product title and version, for page footers
    int avancoLinhas = 0;
    bool usaGerenciador = true;
    bool setup = false;
    QString modeloImpressora; // ecf.modeloimpressora ("5": the thermal mini printer)
};
// The logged-in branch and workstation.
CabecalhoImpressao cabecalhoImpressao();

// The statement as shown, for its printouts.
struct ExtratoImpresso {
    CabecalhoImpressao cab;
    DataSet cliente; // one clientes row
    DataSet parcelas;
    Totais totais;
    bool atrasados = false;   // "Imprimir atrasados"
    bool debitoFilial = false;
    bool itens = false;                      // the sale items under the instalments
    std::optional<QStringList> observacao;   // the customer's observation, when asked for
    std::function<DataSet(qint64)> itensDe;  // the item rows of a document (codigo, produto, quantidade, preco, total)
};

report::TextReport extratoExpandido(const ExtratoImpresso& e);
report::TextReport extratoBoleto(const ExtratoImpresso& e);
report::TextReport extratoReduzido(const ExtratoImpresso& e);
// The thermal statement on the mini printer (MP2032 stand-in).
void extratoTermico(const ExtratoImpresso& e);
// The items of a sale document under its instalment, from line `linha` (advanced), in 17 cpi; past
// line 60 "Continua..." and a new page.
void ImpItens(report::TextReport& r, int& linha, const DataSet& itens);

// "Contas pagas": the settled receipts of a customer.
report::TextReport relatorioContasPagas(const CabecalhoImpressao& cab, const QString& cliente, const DataSet& lista,
                                        const TotaisRecebidos& t);
// "Documentos pagos": the paid instalments of a customer over a period.
report::TextReport relatorioDocumentosPagos(const CabecalhoImpressao& cab, const QString& cliente,
                                            const QString& periodo, const DataSet& parcelas, Currency pago,
                                            Currency renegociado, Currency perdoado);

// Shows the report in the preview ("Prévia de impressão") with the workstation's print options.
void mostrarImpressao(const report::TextReport& r, const CabecalhoImpressao& cab, const QString& titulo);
// Where the printouts go instead of the preview (tests); empty restores the preview.
void definirSaidaImpressao(std::function<void(const report::TextReport&)> saida);

// The items of a sale document as the statement prints them: venda on the working date, vendaarquivo
// before it, vendaexclusao for a reversed document.
DataSet itensDocumento(Connection& c, qint64 documento, QDate dataTrabalho);

} // namespace credito
