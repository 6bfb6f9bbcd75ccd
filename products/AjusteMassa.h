#pragma once
// The mass adjustment of the product register: the same NCM, ICMS, PIS, COFINS, CFOP pair, group or
// subgroup written into every product the operator marked ("X") in the logged-in branch's table. The
// blocks asked for and the audit row are one transaction: a failure leaves every product as it was.

#include "platform/db/Currency.h"

#include <QString>
#include <QStringList>
#include <optional>

class Connection;
struct Sessao;

namespace ajusteMassa {

struct Icms {
    QString origem; // list entry ("0 - Nacional"): its first character is written
    QString cst;    // list entry ("40 - Isenta"): its first two characters
    Currency aliquota, aliquotaST, margemST;
};

struct PisCofins {
    QString cstSaida, cstEntrada; // list entries ("01|..."): their first two characters
    Currency aliquotaSaida, aliquotaEntrada;
    QString natureza; // nature-of-revenue entry ("000 -"): its first three characters
};

// A block not set writes nothing.
struct Ajuste {
    std::optional<QString> ncm;
    std::optional<Icms> icms;
    std::optional<PisCofins> pis, cofins;
    std::optional<QString> cfopEntrada, cfopSaida; // CFOP block: both set; list entries, first 5 characters
    std::optional<QString> grupo, subgrupo;
};

// Applies the blocks in the order NCM, ICMS, PIS, COFINS, CFOP, group, subgroup and writes the audit
// row ("Ajuste em massa", the summary as its remark). Returns the summary: one line per block with the
// number of marked products it matched. Throws DbError, having written nothing.
QString aplicar(Connection& c, const Sessao& s, const Ajuste& a);

// A rate as the adjustment writes it: "." as decimal separator, no trailing zeros ("17", "12.5").
QString textoNumero(Currency v);

// The ICMS CSTs offered ("00 - Tributada Integralmente" ... "NN - Sem classificação Fiscal").
QStringList cstsIcms();
// CSTs whose normal ICMS rate is 0 and not typed.
bool cstSemAliquota(const QString& cst);

// The first 100 operations of nfoperacao of the kind ('E' or 'S'), each as its code, a blank and its
// description.
QStringList cfops(Connection& c, QChar tipo);
// Whether tabelacstpiscofins has rows, and its nature-of-revenue entries ("code-description") of an
// output CST (the first two characters of the block's CST), ordered by that text.
bool temNaturezas(Connection& c);
QStringList naturezas(Connection& c, const QString& cst);
// Group names; the subgroups of a group by name; whether a name is a registered group.
QStringList grupos(Connection& c);
QStringList subgrupos(Connection& c, const QString& grupo);
bool grupoExiste(Connection& c, const QString& grupo);
// "Padrão Simples Nacional" is offered to branches whose filiais.tipoempresa begins with 7, 8 or 9.
bool simplesNacional(Connection& c, const QString& filial);

} // namespace ajusteMassa
