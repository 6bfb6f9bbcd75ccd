#pragma once
// Sales by product registration date: the products of a branch registered in a period, with what each
// sold in that branch's closed days from the period's start on (quantity, cost, sale value), the
// sums of the list and the share that compares them with the branch's total sales of the period.
//
//   const auto linhas = vendacadastro::consultar(conexao, {"00001", inicio, fim});
//   const vendacadastro::Totais t = vendacadastro::somar(linhas);
//   const auto p = vendacadastro::participacao(receitaDoPeriodo, t.venda);   // empty: nothing listed

#include "platform/db/Connection.h"
#include "platform/db/Currency.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace vendacadastro {

struct Filtro {
    QString filial; // branch code (first five characters count)
    QDate inicio, fim;
};

struct Linha {
    QString codigo, descricao;
    QDate datacadastro;
    Currency quantidade; // returned units count negative
    Currency custo;
    Currency venda; // units at their price less the discount share
    Currency lucro() const { return venda - custo; }
};

struct Totais {
    Currency quantidade, custo, venda;
};

// The message refusing the period, empty when it is usable: both dates given, the end not before the start.
QString validarPeriodo(const QDate& inicio, const QDate& fim);

// The products of the branch's table registered in the period (a registration date given) and sold
// in that branch since the period's start, by descending description. Throws DbError.
std::vector<Linha> consultar(Connection& c, const Filtro& f);

Totais somar(const std::vector<Linha>& linhas);

// 100 - (period total / listed sales - 1) x 100; empty when nothing was listed (no division).
std::optional<Currency> participacao(Currency totalPeriodo, Currency totalListado);

} // namespace vendacadastro
