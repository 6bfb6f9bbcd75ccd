#pragma once
// What the printouts of the cash summary show besides the summary: the header (trade name, operator,
// workstation, opening and closing times) and the texts of the management report on the fiscal printer.

#include "cash/Caixa.h"
#include "cash/ResumoCaixa.h"

#include <QDateTime>
#include <QStringList>

class Connection;
struct Sessao;

namespace cash {

struct CabecalhoCaixa {
    TipoEscopo escopo = TipoEscopo::Operador;
    QString fantasia;   // the branch's trade name
    QString operador;   // the logged-in operator
    QString ip;         // the workstation key
    QString abertura;   // opening time of the register
    QString fechamento; // closing time (set by the till closing)
    QDateTime agora;    // the workstation's date and time
    QString titulo;     // the program's title, for the page foot
    QString versao;     // the program's version
};

// The header for a session: the trade name of its branch, its operator and workstation, the
// register's opening time, the workstation's date and time, the program's title and version.
CabecalhoCaixa cabecalhoCaixa(Connection& c, const Sessao& s, TipoEscopo escopo, const ResumoCaixa& r,
                              const QString& titulo, const QString& versao);

// The texts of the management report, one per call of the printer library, in order.
QStringList textosGerencial(const ResumoCaixa& r, const CabecalhoCaixa& cab);

// The money mask of the printouts ("###,###,##0.00"), and an amount through it.
const QString& mascaraCaixa();
QString moedaCaixa(Currency valor);

} // namespace cash
