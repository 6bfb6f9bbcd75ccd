#pragma once
// The branch's pre-sales as a list to act on: filtered by period, state, status and operator; marked;
// the marked open ones recorded as sales one by one (each whole or not at all, through the checkout's
// recording, no payment screen, no fiscal coupon); one turned into a DAV; a manager's discount; one or
// all open pre-sales deleted with their stock reservations given back.
//
//   const auto lista = documentos::prevenda::listar(c, s.filial, filtro);
//   const auto achados = documentos::prevenda::verificarLote(c, fonte, s, lista);
//   const int doc = documentos::prevenda::fecharPreVenda(c, fonte, s, 42);

#include "core/Sessao.h"
#include "platform/db/Connection.h"
#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"
#include "sales_documents/RetomadaPreVenda.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace documentos::prevenda {

// The list's source: the pre-sale tables, their lines read from the origin database of the branch's
// settings (empty: the logged-in one).
Fonte fonteDaLista(Connection& c, const DataSet& cf);

enum class Estado { Abertas, Finalizadas, Canceladas };
struct FiltroLista {
    QDate inicio, fim;
    Estado estado = Estado::Abertas;
    QString status;   // empty: any ("Todos")
    QString operador; // empty: any ("Todos")
    bool selecionadas = false;
    bool soComCupom = false; // after the DAV printing: only pre-sales with a coupon number
};
// One row per pre-sale of the branch: its header columns, somavalor (sum of its payment lines) and
// dias (days since its date, 0 without one), in number order.
DataSet listar(Connection& c, const QString& filial, const FiltroLista& f);

// Toggles the mark of one pre-sale ('S' <-> 'N'; any other value becomes 'S').
void alternarMarca(Connection& c, qint64 numero);
// Marks or unmarks every pre-sale of the branch in the period, whatever its state.
void marcarPeriodo(Connection& c, const QString& filial, const QDate& inicio, const QDate& fim, bool marcar);

// The findings of a batch before it is closed: items going negative, customers without the balance,
// customers in a restrictive situation; the lines as the operator reads them.
struct Constatacoes {
    QStringList linhas;
    bool negativo = false, saldo = false, restricao = false;
};
// For the listed pre-sales (rows of listar): stores each item's stock before and after the sale on the
// item line, then gathers the findings.
Constatacoes verificarLote(Connection& c, const Fonte& f, const Sessao& s, const DataSet& lista);

// The workstation has a sale in progress (its coupon open or items keyed): its work rows must not be
// used as staging.
bool vendaEmAndamento(Connection& c, const QString& estacao);
// The message of that refusal.
QString vendaEmAndamentoMensagem();

// Records one open pre-sale as a sale, in one transaction: claims it for the workstation (refused when
// another holds it or it was finished meanwhile: DbError with the operator's message), copies its lines
// into the workstation's work rows, writes the document header and calls FinalizarVenda through the
// checkout's recording, marks it finished and leaves no work rows. Returns the document number.
int fecharPreVenda(Connection& c, const Fonte& f, const Sessao& s, qint64 numero);

// Turns one pre-sale into a DAV, in one transaction: the header copied (this workstation, today), the
// number from the insert's own key, the lines moved through FinalizarDAV, the pre-sale given the DAV's
// number. Returns the DAV; 0 when the pre-sale already had one (jaTinha receives it).
int transformarEmDAV(Connection& c, const Sessao& s, qint64 numero, int* jaTinha = nullptr);

// The manager's discount on a pre-sale: the header's value lowered and its discount set, the whole
// discount off its earliest-due payment line (the others' cleared); one transaction.
void descontoGerencialPreVenda(Connection& c, qint64 numero, Currency desconto);

// Deletes one open pre-sale, header and lines, in one transaction; with devolverReserva, the stock it
// reserved (quantity x packing, per product) is given back first. False when it no longer exists.
bool excluir(Connection& c, const Sessao& s, qint64 numero, bool devolverReserva);
// Deletes every open pre-sale of the branch with their lines, giving back their reservations, and
// writes an audit row; finished pre-sales keep their lines. Returns the number deleted.
int excluirTodas(Connection& c, const Sessao& s);

} // namespace documentos::prevenda
