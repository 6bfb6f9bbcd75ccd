/*
 * Restricts a line edit to the shape of a number and reads its text as a Currency.
 */
#include "platform/ui/CampoNumerico.h"

#include "platform/ui/CliqueDeEntrada.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace ui {

void campoNumerico(QLineEdit* campo, TipoNumero tipo)
{
    // The validator matches the whole text, and each part is optional, so an empty field passes
    // all three patterns.
    static const QRegularExpression inteiro(QStringLiteral("\\d*"));
    static const QRegularExpression decimal(QStringLiteral("\\d*[.,]?\\d*"));
    static const QRegularExpression comSinal(QStringLiteral("-?\\d*[.,]?\\d*"));
    const QRegularExpression& re = tipo == TipoNumero::Inteiro   ? inteiro
                                   : tipo == TipoNumero::Decimal ? decimal
                                                                 : comSinal;
    campo->setValidator(new QRegularExpressionValidator(re, campo));
    marcarCampoDeValor(campo);
}

std::optional<Currency> valorDigitado(const QString& texto)
{
    // The comma becomes a point before parsing: 12,50 is parsed as 12.50.
    return Currency::parse(QString(texto).replace(QLatin1Char(','), QLatin1Char('.')).trimmed());
}

Currency valorDoCampo(const QLineEdit* campo)
{
    // Text that does not parse gives a default Currency; valorDigitado keeps that case apart.
    return valorDigitado(campo->text()).value_or(Currency());
}

} // namespace ui
