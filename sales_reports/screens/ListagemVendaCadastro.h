#pragma once
// The listing of sales by product registration date: per product its code and description, the
// registration date, quantity, cost, sale value and profit (rows 8 to 59, "continua..." on the row
// due after them); the totals, the branch's sales of the period, the listed sales and their share.
// The totals block moves to a new page when it would reach the footer, which carries the stock
// keeper's signature line above the rule and the page number. Accents dropped.

#include "platform/report/TextReport.h"
#include "sales_reports/VendaCadastroProduto.h"

#include <QDateTime>
#include <optional>
#include <vector>

namespace vendacadastro {

struct CabecalhoListagem {
    QString fantasia;  // trade name of the logged-in branch
    QString filial;    // the branch box's text
    QString usuario;   // the operator's name
    QDate inicio, fim; // the registration period
    QDateTime agora;
    QString rodapeTitulo, rodapeVersao;
};

report::TextReport listagem(const std::vector<Linha>& linhas, Currency totalPeriodo, const CabecalhoListagem& c);

} // namespace vendacadastro
