#pragma once
// The ICMS tax situation codes (CST) as the fiscal screens list them: the normal regime's, and the
// Simples Nacional's (CSOSN) in two runs, since screens word the 300 and 400 entries differently.
#include <QStringList>

namespace tabelasFiscais {

// "00 - Tributada Integralmente" to "90 - Outras".
const QStringList& cstIcmsNormal();
// "101 - ..." to "203 - ...".
const QStringList& csosnAte203();
// "500 - ..." and "900 - Outros.".
const QStringList& csosnDe500();

} // namespace tabelasFiscais
