#pragma once
// The tax-rule presets (table cof, shared by every branch): list, include, change, delete. A preset is
// applied to an invoice by the invoice entry (TributosNota.h, aplicarPreset).

#include "platform/db/Connection.h"

#include <QString>

namespace notas {

// A preset as the panel holds it: the texts of the boxes whole (the stored codes are cut from them).
struct PresetCof {
    QString descricao, tipo, operacao, serie, cfop, csticms;
    Currency picms, picmsst, mvaicmsst, predbcicms, predbcicmsst;
    QString cstpis;
    Currency ppis;
    QString cstcofins;
    Currency pcofins;
    QString cstipi;
    Currency pipi;
};

// Every preset, by description.
DataSet presetsCof(Connection& c);
// The stored form: description upper case, the type's first letter, the first three characters of
// the series and of the ICMS code, the first five of the CFOP, the first two of the PIS, COFINS and IPI
// codes. Returns the new id.
qint64 incluirPreset(Connection& c, const PresetCof& p);
// False when the preset was deleted meanwhile.
bool alterarPreset(Connection& c, qint64 id, const PresetCof& p);
void excluirPreset(Connection& c, qint64 id);

} // namespace notas
