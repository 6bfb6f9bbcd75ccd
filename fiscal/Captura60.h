#pragma once
// The rows a Z reduction captured from the printer writes into the registers 60M and 60A. A reduction
// is known by its printer's serial number, its register number and its reduction counter (CRZ): two
// printers that answer the same register number (a terminal whose maker was changed the same day, two
// workstations numbered alike) each keep their own rows, and a capture never changes another printer's.
// The printer's reports are read by ImportarTipo60Mestre / ImportarTipo60Analitico (DiaFiscal.h).

#include "fiscal/Registros60.h"
#include "platform/db/Currency.h"

#include <QDate>
#include <QString>
#include <vector>

class Connection;

namespace fiscal {

// The master report and the summary map of one reduction.
struct Reducao60M {
    QString tipo, subtipo;
    QDate data; // the movement date
    QString hora;
    QString serie, ecf, modeloDocumento;
    QString cooInicial, cooFinal, crz, cro;
    Currency vendaBruta, totalGeral, vendaLiquida, gtInicial;
    QString filial;
};

// Writes the reduction's 60M row, unless that printer's reduction (serial, register, CRZ) has one
// already; true when this call wrote it. One transaction under the claim of the printer's reductions,
// so that two captures of one reduction at once write it once.
bool gravarReducao60M(Connection& c, const Reducao60M& r);

// The analytic report of one reduction: its totalisers, as the printer names them ("1700", "ISS",
// "CANC", "DESC" ...).
struct Reducao60A {
    QString tipo, subtipo;
    QDate data;
    QString hora;
    QString serie, ecf, crz;
    QString filial;
    std::vector<Totalizador60A> totalizadores;
};

// The ICMS base and tax of a reduction's rate totalisers (those not beginning with "F", "I" or "N",
// and not "CANC", "DESC" or "ISS"; "1700" is 17.00 %).
struct ICMSDaReducao {
    Currency base, icms;
};
ICMSDaReducao icmsDosTotalizadores(const std::vector<Totalizador60A>& totalizadores);

// Writes the totalisers of the reduction not yet written (each with the reduction's CRZ), and gives the
// reduction's own 60M row (same serial, register and CRZ) its ICMS base and tax; another printer's row
// is never touched. One transaction under the same claim as gravarReducao60M.
void gravarReducao60A(Connection& c, const Reducao60A& r);

} // namespace fiscal
