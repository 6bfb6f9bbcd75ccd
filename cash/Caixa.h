#pragma once
// The till ledger's fixed words and the scope of a cash report.
//
// A register is the set of caixa rows of one operator in one branch. The cash report sums one
// register ("O"), the rows this workstation wrote ("T") or every register of the branch ("F"); the
// scope is always limited to one branch. Scope conditions reach SQL as bound values only.

#include "platform/db/SqlText.h"

#include <QString>

struct Sessao;

namespace cash {

// Departments of the ledger (caixa.dpfinanceiro).
inline const QString dpSaldoInicial = QStringLiteral("Saldo inicial");
inline const QString dpDiferenca = QStringLiteral("Diferenca");
inline const QString dpVenda = QStringLiteral("Venda");
inline const QString dpServicos = QStringLiteral("Servicos");
inline const QString dpCrediario = QStringLiteral("Crediario");

enum class TipoEscopo { Operador, Terminal, Filial };

// "O" one operator's register, "T" this workstation's rows, anything else the whole branch.
TipoEscopo tipoEscopoDe(const QString& tiporel);
QString letraDoEscopo(TipoEscopo tipo);

struct EscopoCaixa {
    TipoEscopo tipo = TipoEscopo::Filial;
    QString operador; // the register's operator (scope "O")
    QString ip;       // the workstation key (scope "T")
    QString filial;   // the branch (every scope)

    // The scope of a session: its operator, workstation and branch.
    static EscopoCaixa daSessao(const Sessao& s, const QString& tiporel);

    // Conditions " and operador=:esc_operador ... and codigofilial=:esc_filial" for a table whose
    // workstation column is given (caixa: enderecoip; movdespesas, movreceitas, venda: id); appends
    // the values to params. The column prefix qualifies the columns ("c." or empty).
    QString condicao(Params& params, const QString& colunaTerminal = QStringLiteral("enderecoip"),
                     const QString& prefixo = QString()) const;
};

} // namespace cash
