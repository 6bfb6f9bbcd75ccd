#pragma once
// The CNPJ look-up: the registration data the federal revenue prints on its proof-of-registration
// page, each value on the line after its label. The consultation itself needs a person at the
// revenue's captcha-guarded site, out of this program's reach: it sits behind ConsultaCNPJ, whose
// installed form is manual (the operator types the data, or pastes the proof page's text, which
// lerComprovante reads). No network is used.

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

namespace rfb {

// The nine fields, in the order of the form's bottom panel.
struct DadosRFB {
    QString nome, inscricao, endereco, numero, complemento, cep, bairro, municipio, uf;
};
// The label under which the proof page prints each field ("NOME EMPRESARIAL", ...), by field order.
const std::array<QString, 9>& rotulos();
QString& campo(DadosRFB& d, int i);

// Reads the page text: for each line equal (trimmed) to a label, the field takes the next line, trimmed
// (empty after the last line); a label seen again overwrites. Fields whose label is absent stay as they
// are in `dados`.
void lerComprovante(const QString& texto, DadosRFB& dados);

// The look-up: CNPJ digits in, the data or nothing (not found) out.
using ConsultaCNPJ = std::function<std::optional<DadosRFB>(const QString& cnpj)>;
// The installed consultation: none reaches the revenue from here, so it always answers "not found"
// and the form opens its fields for typing.
ConsultaCNPJ& consulta();

} // namespace rfb
