/*
 * Turns the pasted text of a registration page into a DadosRFB by matching label lines, and holds
 * the replaceable look-up function. rotulos and campo share one index, 0 to 8, which ties each
 * label to its field.
 */
#include "purchasing/PesquisaRFB.h"

namespace rfb {

const std::array<QString, 9>& rotulos()
{
    static const std::array<QString, 9> r = {
        QStringLiteral("NOME EMPRESARIAL"), QStringLiteral("NÚMERO DE INSCRIÇÃO"), QStringLiteral("LOGRADOURO"),
        QStringLiteral("NÚMERO"),           QStringLiteral("COMPLEMENTO"),         QStringLiteral("CEP"),
        QStringLiteral("BAIRRO/DISTRITO"),  QStringLiteral("MUNICÍPIO"),           QStringLiteral("UF"),
    };
    return r;
}

QString& campo(DadosRFB& d, int i)
{
    // Must keep the order of rotulos; i is not checked.
    QString* c[] = {&d.nome, &d.inscricao, &d.endereco,  &d.numero, &d.complemento,
                    &d.cep,  &d.bairro,    &d.municipio, &d.uf};
    return *c[i];
}

void lerComprovante(const QString& texto, DadosRFB& dados)
{
    QString t = texto;
    // The pair goes first: replacing '\r' alone would turn "\r\n" into two breaks and put an empty
    // line after each label.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList linhas = t.split(QLatin1Char('\n'));
    for (int i = 0; i < linhas.size(); ++i) {
        const QString linha = linhas[i].trimmed();
        for (int f = 0; f < 9; ++f)
            if (rotulos()[f] == linha)
                campo(dados, f) = i + 1 < linhas.size() ? linhas[i + 1].trimmed() : QString();
    }
}

ConsultaCNPJ& consulta()
{
    // Returned by reference, so assigning to consulta() replaces the look-up for later callers.
    static ConsultaCNPJ c = [](const QString&) { return std::optional<DadosRFB>(); };
    return c;
}

} // namespace rfb
