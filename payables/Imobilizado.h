#pragma once
// Fixed assets without their windows: the groups and sub-groups (linked by description), the asset
// register (number proposal and check, insert, alteration, deletion), the selection of the control
// screen (depreciation of every active asset, totals, list), the notice of maintenances due and the
// depreciation formula.
//
// The accumulated depreciation is kept per unit, as the asset's value is. The list shows each asset's
// depreciation of its whole quantity (`depreciacaototal`, to the cent), and the totals are the sums of
// what the rows show: two units of 500.00 at 20 % after a year show 200.00 on their row, and the
// totals 1000.00, 200.00 and "Valor Ativos Corrigidos" 800.00.

#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"

#include <QDate>
#include <QString>
#include <QStringList>

class Connection;
struct Sessao;

namespace imobilizado {

// The situations of an asset; a new one is always the first.
const QStringList& situacoes();
inline QString ativo()
{
    return QStringLiteral("Ativo");
}

// ---- depreciation ----
// Straight line on one unit: valor x taxaAno / 100 / 365 for each day, rounded to the cent, kept
// between 0 (days before the acquisition) and the value. The stored procedure DepreciarImobilizados
// computes the same for every active asset.
Currency depreciacaoAcumulada(Currency valor, Currency taxaAno, qint64 dias);

// ---- branches ----
// "CodigoFilial descricao" of every branch, by code.
QStringList itensFiliais(Connection& c);
// The item of one branch ("00001 Matriz"); the code alone for an unknown branch.
QString itemFilial(Connection& c, const QString& codigo);
// The trade name printed at the top of the printouts; empty for an unknown branch.
QString fantasiaFilial(Connection& c, const QString& codigo);

// ---- groups and sub-groups ----
DataSet grupos(Connection& c);                          // inc, descricao, in the order inserted
DataSet subgrupos(Connection& c, const QString& grupo); // inc, grupo, descricao of a group
QStringList descricoes(const DataSet& lista);           // the descricao column
bool descricaoNaLista(const DataSet& lista, const QString& descricao);
void inserirGrupo(Connection& c, const QString& descricao);
void inserirSubgrupo(Connection& c, const QString& grupo, const QString& descricao);
// An alteration or deletion of a row that is gone meanwhile throws DbError.
void alterarGrupo(Connection& c, qint64 inc, const QString& descricao);
void alterarSubgrupo(Connection& c, qint64 inc, const QString& descricao);
void excluirGrupo(Connection& c, qint64 inc);
void excluirSubgrupo(Connection& c, qint64 inc);

// ---- the register ----
struct Ativo {
    qint64 inc = 0; // row being altered; 0 for a new asset
    QString filial, numero, descricao, grupo, subgrupo;
    QString situacao = ativo();
    Currency quantidade, valor, taxa;
    QDate aquisicao, garantia, manutencao; // an invalid date is stored as NULL
    QString obs;
};
// The asset of a row of the list.
Ativo deLinha(const DataSet& lista, int linha);

// The proposal for a new number: the number of the branch's last row inserted plus one; "1" when the
// branch has none or that number is not a whole number.
QString proporNumero(Connection& c, const QString& filial);
// Whether another asset of the branch (not the row `inc`) has the number.
bool numeroEmUso(Connection& c, const QString& filial, const QString& numero, qint64 inc = 0);
// The refusal of a save ("" when the four boxes are filled).
QString recusa(const Ativo& a, bool alteracao);

enum class Gravacao { Gravada, NumeroEmUso };
// Inserts a new asset (situation "Ativo", the session's operator, the server's date as registration
// date). The branch's unique number key decides between two workstations saving one number at once.
Gravacao inserir(Connection& c, const Sessao& s, const Ativo& a);
// Writes the boxes over row a.inc; a row gone meanwhile throws DbError.
Gravacao alterar(Connection& c, const Ativo& a);
// Deletes one asset; a row gone meanwhile throws DbError.
void excluir(Connection& c, qint64 inc);

// ---- the control screen ----
struct Filtro {
    QString filial;    // branch code; empty: every branch
    QString grupo;     // empty: every group
    QString subgrupo;  // empty: every sub-group
    QDate inicio, fim; // registration period (data)
    QString numero;    // empty: every number
};
struct Totais {
    Currency aquisicao;   // sum of quantity x value, each to the cent
    Currency depreciacao; // sum of the rows' depreciacaototal
    Currency corrigido;   // aquisicao - depreciacao
};

// Recomputes the depreciation of every active asset of every branch (procedure DepreciarImobilizados).
void depreciar(Connection& c);
// The active assets of the filter: their totals and their rows by number (as text), then description,
// each row with its depreciacaototal (quantity x accumulated depreciation, to the cent).
Totais totais(Connection& c, const Filtro& f);
DataSet listar(Connection& c, const Filtro& f);

// The active assets whose next maintenance falls from today to 30 days ahead (server's date), of one
// branch (empty: all), by branch, number and description.
DataSet manutencoesPrevistas(Connection& c, const QString& filial);
// The notice's text for n assets due.
QString textoAviso(int n);

// The grid's columns in their order (the fields a sort may use).
const QStringList& colunasGrade();
// Sorts the rows of the list by one of its fields (numbers as numbers, dates as dates, texts without
// regard to case), keeping the order of equal rows.
void ordenar(DataSet& lista, const QString& campo);

} // namespace imobilizado
