#pragma once
// The LMC fuel book's days (lmccontrole, one row per fuel and date): creating them, listing them, the
// sheet's save with its restrictions.

#include "fuel/FolhaLmc.h"
#include "platform/db/Connection.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace postos {

// VerificaLMC: makes sure the day row of that fuel and date exists and returns its id. The row is
// looked up in lmccontrole alone (a fuel without a product row still has one day row), and its unique
// key makes two workstations creating it at once end with one row.
int VerificaLMC(Connection& c, const QString& codigoProduto, const QDate& data);

// The list's "Incluir dia de movimentação": creates the day of that fuel and date; false (nothing
// written) when the day exists already.
bool incluirDiaLMC(Connection& c, const QString& codigoProduto, const QDate& data);
QString mensagemDiaExistente();

// cdsLMCControle: the days with their fuel's description (every column of lmccontrole plus descricao),
// in date and fuel order. Every day of every fuel, or the days of one fuel between two dates
// (inclusive).
DataSet diasLMC(Connection& c);
DataSet diasLMC(Connection& c, const QString& codigoProduto, const QDate& de, const QDate& ate);
// One day by id (empty when it does not exist).
DataSet diaLMC(Connection& c, int id);

// The fuel lists of the LMC windows: one item per fuel held in some tank, "codigo - descricao", by code.
QStringList itensCombustiveis(Connection& c);
// The fuel code of a list item: the text before "-" without trailing blanks.
QString codigoDoItem(const QString& item);

// VerificaRestricoesLMC: reads the day, appends to `texto` each item still missing (opening stock,
// closing stock, pump price) or makes it "Sem restrições.", and stores it as the day's restrictions.
void VerificaRestricoesLMC(Connection& c, int lmcId, QString& texto);

// The sheet's "Salvar" for a day: its items computed from its lines and the pump price, written with
// the restrictions, in one transaction. Throws DbError when the day no longer exists.
struct FolhaSalva {
    TotaisFolhaLmc totais;
    QString restricoes;
};
FolhaSalva salvarFolhaLMC(Connection& c, int lmcId, Currency precoBomba);

} // namespace postos
