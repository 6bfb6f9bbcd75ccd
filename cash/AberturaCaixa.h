#pragma once
// The postings of the till opening: the opening float ("SI") with its difference line, the supplies
// ("SU"), the float change, the deletion of a supply, and the audit rows. Plain functions over a
// connection; the window T_FrmAberCaixa reads its fields, calls them and shows the result.
//
// The register is the session operator's lines in the session's branch. Rows carry the workstation
// key of the session and, on float and supply lines, the program version; dates and times are the
// server's.

#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class Connection;
class LinhaParametros;
struct Sessao;

namespace cash {

// First character of the workstation's ecf.modelo ('0' when there is no row or no printer).
QChar modeloEcfCaixa(const LinhaParametros& ecf);
bool temImpressoraFiscal(const LinhaParametros& ecf);

// The fiscal-printer operations the till uses: by default the fiscal printer operations of the
// workstation's model (AberturaDiaECF, AbrirGavetaECF, the Bematech management report); tests may put
// others in their place. An unset one does nothing.
struct OperacoesEcfCaixa {
    std::function<bool(Currency)> aberturaDia; // opens the fiscal day with the amount as cash supply
    std::function<void()> abrirGaveta;         // opens the cash drawer
    // Prints the texts as one management (non-fiscal) report, one library call per text, then closes
    // the report and reports the printer's answer.
    std::function<void(const QStringList&)> relatorioGerencial;
};
OperacoesEcfCaixa& operacoesEcf();
OperacoesEcfCaixa operacoesEcfPadrao();

// Whether the operator has a register open in the branch (any line of his in caixa).
bool caixaAberto(Connection& c, const QString& operador, const QString& filial);

// The operator's opening float in the branch; nothing when he has no float line.
std::optional<Currency> saldoInicialDoOperador(Connection& c, const QString& operador, const QString& filial);

// A preset float repeats a "Saldo inicial" line (float or supply) of any register written today.
bool floatRepetidoHoje(Connection& c, Currency valor);

enum class ResultadoAbertura {
    Aberto,        // the float line and the difference line were written
    JaAberto,      // the operator already has a float line in the branch: nothing was written
    DiaEncerrado,  // the branch's day of the server's date is closed: nothing was written
    FloatRepetido, // a preset float repeats a "Saldo inicial" line of today: nothing was written
};

// Opens the register of the session's operator in its branch: the float line ("SI"; a supply line "SU" when
// suprimento), the procedure criarinventario and the difference line, all in one transaction, under the
// branch's day claim (cash/DiaDaFilial.h) that the daily closing takes too: an opening waits while its
// branch closes and then finds the day closed. A second float for a register already open is refused; a
// supply given when opening is added to the open register without a second difference line. With
// valorPreDefinido (the float came preset from the previous closing) the amount is refused when a line of
// today already has it in any branch (floatRepetidoHoje), checked under the claim of the amount that every
// opening writing that amount takes, whatever its branch, so two openings at once cannot both pass. A conflict with another workstation is tried again. Throws DbError (and writes nothing) when a
// statement fails.
ResultadoAbertura abrirCaixa(Connection& c, const Sessao& s, const QString& versao, Currency valor,
                             bool suprimento = false, bool valorPreDefinido = false);

// A supply line of the register. Throws DbError when the insert fails.
void lancarSuprimento(Connection& c, const Sessao& s, const QString& versao, Currency valor);

// Sets the float of the session operator's register in its branch; returns the number of float lines
// changed (0 when the operator has no float line in the branch).
qint64 alterarSaldoInicial(Connection& c, const Sessao& s, Currency valor);

// The operator's supply lines in the branch: tipopagamento, valor, horaabertura.
DataSet suprimentosDoOperador(Connection& c, const QString& operador, const QString& filial);

// Deletes the session operator's supply lines of its branch with the given time; returns the rows deleted.
qint64 excluirSuprimento(Connection& c, const Sessao& s, const QString& horaabertura);

// The audit row of a confirmation by the operator: "abertura de caixa".
void auditarAbertura(Connection& c, const QString& operador);
// The audit row of a float change asked by the operator: usuario the operator who released it (the
// operator himself when he holds the right), usuariosolicitante the operator.
void auditarAlteracaoSaldo(Connection& c, const QString& operador, const QString& liberadoPor, Currency anterior,
                           const QString& novoDigitado);

// The confirmation question of a typed float or supply, with the amount in words the screen wrote.
QString perguntaValorInicial(Currency valor, const QString& porExtenso);

} // namespace cash
