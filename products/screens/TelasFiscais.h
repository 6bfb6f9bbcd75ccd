#pragma once
// The windows of the fiscal registers that the product forms open (the NCM picker, the fiscal classes,
// the PIS/COFINS suspension codes). They belong to the configuration, which the product catalogue does
// not reach: app/ installs them at start-up. A window not installed leaves its button disabled.

#include <QString>
#include <functional>

class QWidget;

namespace produtos {

struct TelasFiscais {
    // The NCM table shown over the form as a picker: the chosen NCM code, "" when none was chosen.
    std::function<QString(QWidget*)> escolherNcm;
    // The fiscal-class register, shown modally.
    std::function<void(QWidget*)> classesFiscais;
    // The PIS/COFINS suspension-code table, shown modally (it offers to load an empty table).
    std::function<void(QWidget*)> tabelaPisCofins;
    // The fiscal operations (CFOP) register, shown modally.
    std::function<void(QWidget*)> operacoesFiscais;
};

TelasFiscais& telasFiscais();

} // namespace produtos
